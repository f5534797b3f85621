// Editability queries of TProStringGrid and the item list of its in-place combo editor. The
// check-box and radio clicks are the mouse's (ProgridMouse.cpp).
#include "components/grid/core/Progrid.h"

#include <utility>

// Any one of the three grid-wide switches opens the way, after which each cell test can only
// refuse. ACol is a real column here, whereas IsFixed takes a displayed one.
bool TProStringGrid::IsEditable(int ACol, int ARow)
{
    if (!HasOption(goEditing) && !MouseActions()->RangeSelectAndEdit() && !FForcedEdit)
        return false;
    if (!IsBaseCell(ACol, ARow))
        return false;
    bool canEdit = true;
    GetCellReadOnly(ACol, ARow, canEdit);
    if (!canEdit)
        return false;
    bool fixed = false;
    GetCellFixed(ACol, ARow, fixed);
    return !fixed;
}

bool TProStringGrid::IsFixed(int ACol, int ARow) const
{
    auto* self = const_cast<TProStringGrid*>(this);
    const TGridCoord base = BaseCell(RemapCol(ACol), ARow);
    // The limits count from the far end: with 10 rows and 2 footers, rows 8 and 9 are fixed. The
    // base column is a real index, so hidden columns are added back: 6 columns, 1 fixed right and
    // 2 hidden make columns from 7 on fixed.
    if (base.Y >= RowCount() - FixedFooters() || base.X >= ColCount() - FixedRightCols() + NumHiddenColumns())
        return true;
    bool fixed = false;
    self->GetCellFixed(base.X, base.Y, fixed);
    return fixed;
}

bool TProStringGrid::IsPassword(int ACol, int ARow)
{
    bool password = false;
    GetCellPassword(ACol, ARow, password);
    return password;
}

// Writes the cell and, if the in-place editor stands on it, the editor's text too, so that the two
// agree. Col() is a displayed column, hence the mapping of ACol before the comparison.
void TProStringGrid::UpdateEditingCell(int ACol, int ARow, const QString& Value)
{
    if (EditorMode() && InplaceEditor() && Col() == RemapColInv(ACol) && Row() == ARow)
        InplaceEditor()->setText(Value);
    SetCellEx(ACol, ARow, Value);
}

// --- combo list ------------------------------------------------------------------------------
void TProStringGrid::ClearComboString()
{
    // Texts and objects are parallel lists, so every change must touch both. The objects are not
    // deleted here.
    FComboItems.clear();
    FComboObjects.clear();
}

void TProStringGrid::AddComboString(const QString& S)
{
    AddComboStringObject(S, nullptr);
}

void TProStringGrid::AddComboStringObject(const QString& S, void* AObject)
{
    FComboItems.append(S);
    FComboObjects.push_back(AObject);
}

bool TProStringGrid::RemoveComboString(const QString& S)
{
    // With duplicate texts only the first one is removed.
    const qsizetype i = FComboItems.indexOf(S);
    if (i < 0)
        return false;
    FComboItems.removeAt(i);
    FComboObjects.erase(FComboObjects.begin() + i);
    return true;
}

bool TProStringGrid::SetComboSelectionString(const QString& S)
{
    const qsizetype i = FComboItems.indexOf(S);
    if (i < 0)
        return false;
    FComboSelection = static_cast<int>(i);
    return true;
}

void* TProStringGrid::ComboObject(int Index) const
{
    // Null means either an index out of range or an item added without an object.
    return Index >= 0 && Index < GetComboCount() ? FComboObjects[static_cast<size_t>(Index)] : nullptr;
}
