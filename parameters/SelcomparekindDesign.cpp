/*
 * Builds the comparison kind window by handing its constant design to ListChoiceDialog, which does
 * the rest.
 */
#include "parameters/Selcomparekind.h"

namespace {

const design::ChoiceDesign kSelCompKindWindow = {"SelCompKindForm", "Select Compare Kind", "Comparison Type",
                                      {320, 130}, 4, 20};

} // namespace

TSelCompKindForm::TSelCompKindForm(QWidget* parent)
    : ListChoiceDialog(parent, Qt::Dialog, kSelCompKindWindow)
{
}
