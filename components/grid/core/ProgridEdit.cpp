// Editability queries of TProStringGrid, the item list of its in-place combo editor, the
// check-box and radio clicks.
//
// Check boxes: a press on the box of an editable cell toggles it and fires OnCheckBoxClick; the
// release over a data cell with a box fires OnCheckBoxMouseUp with the box's state then. Grids
// with whole-row selection (goRowSelect: the program's check-box grids) edit no cell in place, so
// their press toggles nothing: the release reports the state from before the click and the
// window's handler does the toggling.
#include "components/grid/core/Progrid.h"

#include <QMouseEvent>
#include <utility>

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

void TProStringGrid::UpdateEditingCell(int ACol, int ARow, const QString& Value)
{
    if (EditorMode() && InplaceEditor() && Col() == RemapColInv(ACol) && Row() == ARow)
        InplaceEditor()->setText(Value);
    SetCellEx(ACol, ARow, Value);
}

// --- combo list ------------------------------------------------------------------------------
void TProStringGrid::ClearComboString()
{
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
    return Index >= 0 && Index < GetComboCount() ? FComboObjects[static_cast<size_t>(Index)] : nullptr;
}

// --- check-box and radio clicks --------------------------------------------------------------
void TProStringGrid::mousePressEvent(QMouseEvent* event)
{
    if (NotePointerPress(event))
        return;
    if (event->button() == Qt::LeftButton) {
        const int x = int(event->position().x());
        const int y = int(event->position().y());
        NoteUserSizing(x, y);
        TGridCoord c = MouseCoord(x, y);
        if (c.X >= 0 && c.Y >= 0) {
            const int real = BaseCell(RemapCol(c.X), c.Y).X;
            c = DisplayBaseCell(c.X, c.Y);
            const bool dataCell = c.X >= FixedCols() && c.Y >= FixedRows();
            const bool editable = (HasOption(goEditing) || MouseActions()->RangeSelectAndEdit()) &&
                                  !HasOption(goRowSelect) && IsEditable(real, c.Y);
            if (dataCell && editable && HasCheckBox(real, c.Y) && IsInCheckBox(real, c.Y, x, y)) {
                HideEditor();
                setFocus(Qt::MouseFocusReason);
                ToggleCheck(real, c.Y, true);
                bool state = false;
                GetCheckBoxState(real, c.Y, state);
                if (!Navigation()->AlwaysEdit())
                    FocusCell(c.X, c.Y, true);
                if (OnCheckBoxClick)
                    OnCheckBoxClick(this, real, c.Y, state);
                return;
            }
            if (dataCell && editable && IsRadio(real, c.Y)) {
                HideEditor();
                FocusCell(c.X, c.Y, true);
                ToggleRadio(real, c.Y, true);
                int idx = -1;
                GetRadioIdx(real, c.Y, idx);
                if (OnRadioClick)
                    OnRadioClick(this, real, c.Y, idx);
                return;
            }
        }
        TBaseGrid::mousePressEvent(event);
        if (c.X >= 0 && c.Y >= 0 && OnClickCell) {
            const TGridCoord base = BaseCell(RemapCol(c.X), c.Y);
            OnClickCell(this, base.Y, base.X);
        }
        return;
    }
    TBaseGrid::mousePressEvent(event);
}

void TProStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool sizing = GridState() == gsColSizing || GridState() == gsRowSizing;
    const bool moving = GridState() == gsRowMoving || GridState() == gsColMoving;
    NotePointerRelease(event);
    TBaseGrid::mouseReleaseEvent(event);
    if (sizing)
        EndUserSizing();
    if (event->button() != Qt::LeftButton || sizing)
        return;
    TGridCoord c = MouseCoord(int(event->position().x()), int(event->position().y()));
    if (moving)
        return; // a row or column dragged by its fixed cell: no box hears of the release
    // The program's check-box grids keep their boxes in the fixed column and set
    // SortSettings.FixedCols so that a release there reports the box.
    if (c.Y < FixedRows() || c.Y < 0 || c.X < 0 || (c.X < FixedCols() && !SortSettings()->FixedCols()))
        return;
    const int real = BaseCell(RemapCol(c.X), c.Y).X;
    c = DisplayBaseCell(c.X, c.Y);
    bool state = false;
    if (GetCheckBoxState(real, c.Y, state)) {
        if (OnCheckBoxMouseUp)
            OnCheckBoxMouseUp(this, real, c.Y, state);
        return;
    }
    int idx = -1;
    if (GetRadioIdx(real, c.Y, idx) && OnRadioMouseUp)
        OnRadioMouseUp(this, real, c.Y, idx);
}
