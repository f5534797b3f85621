/*
 * Builds the wait box as an icon beside one text, with a title bar but no close button, and a wait
 * cursor over the whole window. The text comes from a table that names the member to fill.
 */
#include "app/design/DesignRows.h"
#include "app/design/DialogIcon.h"
#include "app/design/WindowFrame.h"
#include "project/Initial.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

using design::Glyph;

const design::WindowDesign kInitialWindow = {"InitialForm", "Config the settings", {330, 80}};

const design::Row<TInitialForm, QLabel> kText[] = {
    {&TInitialForm::Label1, "Label1", "Config the settings. Please wait a moment ...",
     Glyph::None, nullptr},
};

} // namespace

// No border icons: the sequence that showed the window closes it.
TInitialForm::TInitialForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setCursor(Qt::WaitCursor);
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(16, 20, 10, 20);
    window->setSpacing(12);
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxInformation);
    window->addWidget(Image1, 0, Qt::AlignVCenter);
    // Column() fills Label1 through the table's member pointer, so it must run before Label1 is
    // used below.
    window->addLayout(design::Column(this, kText), 1);
    Label1->setWordWrap(true);
    design::Frame(this, kInitialWindow);
}
