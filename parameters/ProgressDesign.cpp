/*
 * Builds the progress window from constant tables that pair each widget's member pointer with its
 * name, text, glyph and click handler. The design helpers create the widgets and fill in the
 * members, and the constructor then sets sizes and arranges the layouts. A command replaces the
 * starting texts and the bar's range before it shows the window.
 */
#include "app/design/DesignRows.h"
#include "app/design/WindowFrame.h"
#include "parameters/Progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

using design::Glyph;

const design::WindowDesign kProgressWindow = {"ProgressForm", "Processing", {400, 130}};

// The command's own button, shown as a picture of what is being done.
const design::ButtonRow<TProgressForm> kPicture[] = {
    {&TProgressForm::TransparentButton1, "TransparentButton1", "", Glyph::None, nullptr},
};

const design::Row<TProgressForm, QLabel> kLabels[] = {
    {&TProgressForm::InfoLabel, "InfoLabel", "Reading parameters from ", Glyph::None, nullptr},
    {&TProgressForm::ParaLabel, "ParaLabel", "", Glyph::None, nullptr},
};

const design::ButtonRow<TProgressForm> kProgressButtons[] = {
    {&TProgressForm::CancelTransparentButton, "CancelTransparentButton", "Cancel", Glyph::Cancel,
     &TProgressForm::CancelTransparentButtonClick},
};

} // namespace

// The picture, the two lines of text and Cancel across the top; the bar along the bottom.
TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addLayout(design::Column(this, kPicture));
    // The member is null until design::Column has built the row, so this must come after it.
    TransparentButton1->setFixedSize(56, 56);
    QVBoxLayout* lines = design::Column(this, kLabels);
    for (QLabel* line : {InfoLabel, ParaLabel})
        line->setMinimumSize(240, 20);
    // Takes up the spare height, which keeps both text lines at the top.
    lines->addStretch();
    top->addLayout(lines, 1);
    top->addLayout(design::ButtonColumn(this, kProgressButtons));
    ReadingProgressBar = new QProgressBar(this);
    ReadingProgressBar->setObjectName(QStringLiteral("ReadingProgressBar"));
    ReadingProgressBar->setFixedHeight(18);
    // Only a starting range; SaveParameterWorkbook sets its own from the number of rows.
    ReadingProgressBar->setMaximum(1000);
    ReadingProgressBar->setTextVisible(false);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 16);
    window->setSpacing(0);
    window->addLayout(top);
    window->addStretch();
    window->addWidget(ReadingProgressBar);
    design::Frame(this, kProgressWindow);
}
