/*
 * Builds the flat combo, whose list shows eight rows before scrolling.
 */
#include "components/grid/editors/Psgcombo.h"

TASGCustomCombo::TASGCustomCombo(QWidget* parent) : TFlatCombo<QComboBox>(editors::FlatComboVariant::Ascg, parent)
{
    setMaxVisibleItems(8); // DropDownCount
}
