#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selparaprint.h"

namespace {

const design::ChoiceDesign kWindow = {"SelParaPrintForm", "Select",
                                      "Select Parameter Source to Print", {320, 130}, 4, 20};

const design::ButtonRow<TSelParaPrintForm> kButtons[] = {
    {&TSelParaPrintForm::OKTransparentButton, "OKTransparentButton", "OK", design::Glyph::Ok,
     &TSelParaPrintForm::OKTransparentButtonClick},
};

} // namespace

// No close box in the title bar: OK is the only way out.
TSelParaPrintForm::TSelParaPrintForm(QWidget* parent)
    : ChoiceDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::ListColumn(this, "ParameterComboBox", ParameterComboBox);
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
}
