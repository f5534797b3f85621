#include "parameters/Selparaprint.h"

namespace {

const design::ChoiceDesign kSelParaPrintWindow = {"SelParaPrintForm", "Select",
                                      "Select Parameter Source to Print", {320, 130}, 4, 20};

} // namespace

// No close box in the title bar: OK is the only way out.
TSelParaPrintForm::TSelParaPrintForm(QWidget* parent)
    : ListChoiceDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                       kSelParaPrintWindow)
{
}
