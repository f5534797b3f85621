#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "parameters/Selcomparekind.h"

namespace {

const design::ChoiceDesign kWindow = {"SelCompKindForm", "Select Compare Kind", "Comparison Type",
                                      {320, 130}, 4, 20};

const design::ButtonRow<TSelCompKindForm> kButtons[] = {
    {&TSelCompKindForm::OKTransparentButton, "OKTransparentButton", "OK", design::Glyph::Ok,
     &TSelCompKindForm::OKTransparentButtonClick},
};

} // namespace

TSelCompKindForm::TSelCompKindForm(QWidget* parent)
    : ChoiceDialog(parent)
{
    // The choice is built before the buttons, so that it comes first in the tab order.
    QLayout* choice = design::ListColumn(this, "ParameterComboBox", ParameterComboBox);
    PlaceDesign(kWindow, choice, design::ButtonColumn(this, kButtons));
}
