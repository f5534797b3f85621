#include "app/design/ChoiceDialog.h"

#include "app/design/DesignRows.h"
#include "app/design/DialogBanner.h"
#include "app/design/DropDown.h"
#include "components/ui/Uigradient.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace design {

namespace {
constexpr int kRim = 12; // around the choice and the buttons, below the banner
} // namespace

ChoiceDialog::ChoiceDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

void ChoiceDialog::PlaceDesign(const ChoiceDesign& design, QLayout* choice, QLayout* buttons)
{
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(QString::fromLatin1(design.title));
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    UiGradient1 = Banner(this, QString::fromLatin1(design.banner), UiLabel1);
    window->addWidget(UiGradient1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(kRim + design.indent, kRim, kRim, kRim);
    body->setSpacing(design.gap);
    body->addLayout(choice, 1);
    body->addLayout(buttons);
    buttons->setAlignment(Qt::AlignVCenter);
    window->addLayout(body, 1);
    // The height the design gives beyond what the controls need goes below them, so the
    // design's size is the least the window takes and the controls sit where it puts them.
    const int spare = design.size.height() - window->minimumSize().height();
    if (spare > 0) {
        body->setContentsMargins(kRim + design.indent, kRim, kRim, kRim + spare);
        window->invalidate(); // the window's layout keeps the sizes it had worked out
    }
    resize(design.size.expandedTo(window->minimumSize()));
}

void ChoiceDialog::Close()
{
    done(platform::mrCancel); // the class library's Close of a modal window
}

namespace {
const ButtonRow<ListChoiceDialog> kListButtons[] = {
    {&ListChoiceDialog::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &ListChoiceDialog::OKTransparentButtonClick},
};
} // namespace

ListChoiceDialog::ListChoiceDialog(QWidget* parent, Qt::WindowFlags flags,
                                   const ChoiceDesign& design)
    : ChoiceDialog(parent, flags)
{
    // The list is built before the button, so that it comes first in the tab order.
    QLayout* choice = ListColumn(this, "ParameterComboBox", ParameterComboBox);
    PlaceDesign(design, choice, ButtonColumn(this, kListButtons));
}

void ListChoiceDialog::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

QVBoxLayout* ListColumn(QWidget* form, const char* name, QComboBox*& list)
{
    list = new QComboBox(form);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumSize(200, 24);
    BoundedDropDown(list);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    return Centred(column);
}

} // namespace design
