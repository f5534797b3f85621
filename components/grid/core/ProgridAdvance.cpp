// The cursor advance after an edit (AdvanceEdit) and the grid's typed characters: Escape puts the
// edited cell back, Enter advances, and typing on a sorted grid that is not edited searches.
#include "components/grid/core/Progrid.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

void AdvanceSendClick(QWidget* target, QPoint p)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, p, target->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

} // namespace

void TProStringGrid::AdvanceStep(int& ACol, int& ARow, bool Forward, bool& Inserted)
{
    const int span = ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount()
                         ? std::max(0, CellSpan(RemapCol(ACol), ARow).X)
                         : 0;
    const int lastCol = GetColCountEx() - 1 - FixedRightCols();
    const int lastRow = GetRowCountEx() - 1 - FixedFooters();
    const int firstCol = FixedColsVis();
    const int firstRow = GetFixedRowsEx();
    const bool leftRight = Navigation()->AdvanceDirection() == adLeftRight;
    const bool insert = Navigation()->AdvanceInsert() && !Inserted;
    if (Forward && leftRight) {
        if (ACol + span < GetColCountEx() - 1 - NumFixedRightVis()) {
            ACol += 1 + span;
        } else if (ARow < lastRow) {
            ACol = firstCol;
            ++ARow;
        } else if (insert) {
            Inserted = true;
            bool canAdd = true;
            QueryAddRow(canAdd);
            ACol = firstCol;
            if (canAdd) {
                AddRow();
                ++ARow;
                if (OnAutoAddRow)
                    OnAutoAddRow(this, GetRowCountEx() - 1 - FixedFooters());
            }
        } else {
            ARow = firstRow;
            ACol = firstCol;
        }
    } else if (Forward) {
        if (ARow < lastRow) {
            ++ARow;
            return;
        }
        if (ACol < lastCol) {
            ARow = firstRow;
            ACol += 1 + span;
            if (ACol >= GetColCountEx())
                ACol = firstCol;
        } else if (insert) {
            Inserted = true;
            SetColCountEx(GetColCountEx() + 1);
            ACol += 1 + span;
            ARow = firstRow;
            if (OnAutoInsertCol)
                OnAutoInsertCol(this, GetColCountEx() - 1 - FixedRightCols());
        } else {
            ARow = firstRow;
            ACol = firstCol;
        }
        InvalidateGrid();
    } else if (leftRight) {
        if (ACol > firstCol) {
            --ACol;
        } else if (ARow > firstRow) {
            --ARow;
            ACol = lastCol;
        } else {
            ARow = lastRow;
            ACol = lastCol;
        }
    } else {
        if (ARow > firstRow) {
            --ARow;
        } else if (ACol > firstCol) {
            --ACol;
            ARow = lastRow;
        } else {
            ACol = lastCol;
            ARow = lastRow;
        }
    }
}

void TProStringGrid::AdvanceEdit(int ACol, int ARow, bool Force, bool Show, bool Forward)
{
    if (!Navigation()->AdvanceOnEnter() && !Force)
        return;
    if (MouseActions()->RangeSelectAndEdit() && !HasOption(goEditing))
        SetOptions(Options() | goEditing);
    const int oldCol = ACol;
    const int oldRow = ARow;
    EditStartChar = QChar();
    // The next editable cell in advance order. One full pass visits every cell once, so a grid
    // with no editable cell stops there and the cursor stays; a row or column added at the end
    // is added once.
    const qint64 pass = qint64(ColCount()) * RowCount() + 2;
    bool inserted = false;
    bool found = false;
    for (qint64 i = 0; i < pass; ++i) {
        AdvanceStep(ACol, ARow, Forward, inserted);
        if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
            break;
        if (IsEditable(RemapCol(ACol), ARow)) {
            found = true;
            break;
        }
    }
    if (!found || (ACol == oldCol && ARow == oldRow))
        return;

    bool allow = true;
    if (OnCellChanging)
        OnCellChanging(this, oldRow, oldCol, ARow, ACol, allow);
    AdvancingCell = true;
    if (allow)
        MoveCurrent(ACol, ARow, true, true);
    else
        SelectCell(oldCol, oldRow);
    AdvancingCell = false;
    if (Col() != ACol || Row() != ARow)
        return; // refused: by the handler, or by validation of the edit being left

    const bool staticEdit = HasStaticEdit(RemapCol(ACol), ARow);
    if (!Show && !staticEdit)
        return;
    if (!staticEdit) {
        if (!EditorMode())
            ShowInplaceEdit();
        return;
    }
    // A check box or button in the new cell is treated as clicked at its top-left corner. The
    // cursor goes back to the old cell first and then on again, so the move into the cell is
    // a change of cell for everything that watches one.
    AdvancingCell = true;
    if (oldCol >= 0 && oldRow >= 0 && oldCol < ColCount() && oldRow < RowCount()) {
        MoveCurrent(oldCol, oldRow, true, true);
        MoveCurrent(ACol, ARow, true, true);
    }
    const QRect r = CellRect(ACol, ARow);
    if (!HasStaticEdit(RemapCol(oldCol), oldRow) && oldCol < ColCount() && oldRow < RowCount())
        AdvanceSendClick(viewport(), r.topLeft() + QPoint(2, 2));
    if (Navigation()->AdvanceDirection() == adTopBottom)
        HideEditor();
    AdvancingCell = false;
    if (OnCellChanging) {
        bool ignored = true;
        OnCellChanging(this, oldRow, oldCol, Row(), Col(), ignored);
    }
    TEditorType oldType = edNormal;
    if (oldCol < ColCount() && oldRow < RowCount())
        GetCellEditor(RemapCol(oldCol), oldRow, oldType);
    if (TProStringGrid::IsControlEditor(oldType))
        HideEditor();
}

bool TProStringGrid::ValidateOpenEditor()
{
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || !EditorMode())
        return true;
    const QString text = editor->text();
    if (text == GetEditText(Col(), Row()) || !FValidateArmed || FValidateCol != Col() || FValidateRow != Row())
        return true;
    if (!ValidateCell(text))
        return false;
    if (!EditorMode())
        return true;
    // The editor may stay open (an arrow moving inside a text of several lines): it shows what
    // validation stored, keeps its caret when that is what it holds, and the next change is
    // validated again.
    const QString stored = GetEditText(Col(), Row());
    if (editor->text() != stored)
        editor->setText(stored);
    ArmValidate();
    return true;
}

void TProStringGrid::KeyPress(QChar& Key)
{
    // The handler speaks first: a discarded key opens no editor and moves nothing.
    if (OnKeyPress)
        OnKeyPress(this, Key);
    if (Key.isNull())
        return;
    const ushort key = Key.unicode();
    if (key == 27) {
        if (HasOption(goEditing) && (InplaceEditShown || EditorMode()))
            RestoreCache();
    } else if (key == 13) {
        // A character from the editor ends an edit: it advances in any case (forward, backward
        // with Shift, the next cell's editor open); on the grid itself only a cell edited by
        // its decoration advances.
        const bool fromEditor = !FCharFromGrid;
        const int col = Col();
        const int row = Row();
        const int realCol = RemapCol(col);
        // The editor's text is validated first: refused, it is put back and the key dropped, so
        // the editor stays open on its cell.
        if (fromEditor && !ValidateOpenEditor()) {
            Key = QChar();
            return;
        }
        if (fromEditor || HasStaticEdit(realCol, row)) {
            if (fromEditor && EditorMode())
                AdvanceEdit(col, row, false, true, !(FEditKeyShift & Qt::ShiftModifier));
            else
                AdvanceEdit(col, row, false, false, true);
            const bool moved = Col() != col || Row() != row;
            if (moved || (realCol < ColCount() && row < RowCount() && HasStaticEdit(realCol, Row()))) {
                Key = QChar();
                return;
            }
        }
    } else if (!HasOption(goEditing) && Navigation()->AutoGotoWhenSorted()) {
        if (!Navigation()->AutoGotoIncremental())
            FLookupText = QString(Key);
        else if (key == 8)
            FLookupText.chop(1);
        else
            FLookupText += Key;
        const int found = Search(FLookupText.toUpper());
        if (found != -1)
            MoveCurrent(Col(), found, true, true);
    }
    // A character typed on the grid itself (not in its editor) passes the grid's own rules.
    if (!FCharFromGrid || WMChar(Key))
        TBaseGrid::KeyPress(Key);
}
