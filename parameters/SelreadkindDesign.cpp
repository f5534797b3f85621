#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selreadkind.h"

namespace {

const design::ChoiceDesign kSelReadKindWindow = {"SelReadKindForm", "Select Read Kind", "Select Read Kind",
                                      {380, 150}, 4, 20};

const design::ButtonRow<TSelReadKindForm> kSelReadKindButtons[] = {
    {&TSelReadKindForm::OKTransparentButton, "OKTransparentButton", "OK", design::Glyph::Ok,
     nullptr},
};

} // namespace

TSelReadKindForm::TSelReadKindForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = new QVBoxLayout;
    PlaceDesign(kSelReadKindWindow, choice, design::ButtonColumn(this, kSelReadKindButtons));
}
