// Validation of an ended edit, the edit-text hooks of the in-place editor, the notifications of
// changed cells, and rich text stored back into a cell.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/BasegridUndo.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Psgcheck.h"

#include <QTextDocument>

void TProStringGrid::InitValidate(int ACol, int ARow)
{
    FValidateCol = ACol;
    FValidateRow = ARow;
    const bool inside = ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount();
    FValidateText = inside ? GetGridCell(RemapCol(ACol), ARow) : QString();
    FValidateWideText = inside ? GetWideCells(RemapCol(ACol), ARow) : QString();
}

void TProStringGrid::ArmValidate()
{
    // The cell is captured here rather than only when the cursor last entered a cell: the keys
    // move the cursor without capturing, and a stale capture would validate (and write) the
    // wrong cell.
    InitValidate(Col(), Row());
    FValidateArmed = true;
}

bool TProStringGrid::ValidateCell(const QString& NewValue)
{
    if (!FValidateArmed || FValidating)
        return true;
    FValidateArmed = false;
    FValidating = true;
    bool valid = true;
    const int col = FValidateCol;
    const int row = FValidateRow;
    const int realCol = RemapCol(col);
    if (NewValue != FValidateText) {
        UpdateCell(col, row);
        QString value = NewValue;
        if (FCellChecker && FCellChecker->AutoCorrect)
            value = FCellChecker->Correct(realCol, row, value);
        const QString offered = value;
        if (OnCellValidate)
            OnCellValidate(this, realCol, row, value, valid);
        const bool changedByHandler = value != offered;
        if (FCellChecker && FCellChecker->AutoMarkError)
            value = FCellChecker->MarkError(realCol, row, value);
        if (UndoRedo())
            UndoRedo()->RegisterChange(realCol, row, FValidateText, value);
        if (!valid) {
            if (EditorMode())
                CancelEditor();
            SetCellEx(realCol, row, changedByHandler ? value : FValidateText);
            // Told once the cell holds its text, so that footers and listeners read the new one.
            CellsChanged({col, row, col, row});
            MoveCurrent(col, row, true, true);
            FValidating = false;
            ShowInplaceEdit(); // arms the validation again on the refused cell
            if (!changedByHandler && Col() != col && InplaceEditor())
                InplaceEditor()->update();
        } else {
            SetCellEx(realCol, row, value);
            CellsChanged({col, row, col, row});
        }
        FValidateText = GetGridCell(realCol, row);
    }
    const bool rearmed = FValidateArmed;
    InitValidate(Col(), Row());
    FValidateArmed = rearmed;
    FValidating = false;
    return valid;
}

bool TProStringGrid::ValidateCellWide(const QString& NewValue)
{
    if (!FValidateArmed || FValidating)
        return true;
    FValidateArmed = false;
    FValidating = true;
    bool valid = true;
    const int col = FValidateCol;
    const int row = FValidateRow;
    const int realCol = RemapCol(col);
    if (NewValue != FValidateWideText) {
        UpdateCell(col, row);
        QString value = NewValue;
        if (OnCellValidateWide)
            OnCellValidateWide(this, realCol, row, value, valid);
        const bool changedByHandler = value != NewValue;
        if (!valid) {
            if (EditorMode())
                CancelEditor();
            SetWideCells(realCol, row, changedByHandler ? value : FValidateWideText);
            CellsChanged({col, row, col, row});
            MoveCurrent(col, row, true, true);
            FValidating = false;
            ShowInplaceEdit();
            if (!changedByHandler && Col() != col && InplaceEditor())
                InplaceEditor()->update();
        } else {
            SetWideCells(realCol, row, value);
            CellsChanged({col, row, col, row});
        }
        FValidateWideText = GetWideCells(realCol, row);
    }
    const bool rearmed = FValidateArmed;
    InitValidate(Col(), Row());
    FValidateArmed = rearmed;
    FValidating = false;
    return valid;
}

void TProStringGrid::EditWriteBack(int ACol, int ARow, const QString& Value)
{
    // Text the editor was given and got back unchanged is no edit: writing it would drop the
    // tags GetEditText stripped, and validating it would report a change that was not made.
    if (Value == GetEditText(ACol, ARow)) {
        if (FValidateArmed && !FValidating) {
            FValidateArmed = false;
            InitValidate(Col(), Row());
        }
        return;
    }
    if (FValidateArmed && !FValidating && ACol == FValidateCol && ARow == FValidateRow) {
        ValidateCell(Value);
        return;
    }
    FValidateArmed = false;
    SetEditText(ACol, ARow, Value);
}

QString TProStringGrid::GetEditText(int ACol, int ARow)
{
    const int realCol = RemapCol(ACol);
    if (QLineEdit* editor = InplaceEditor()) {
        const bool right = TAlignment(GetCellAlignment(realCol, ARow) & 0xFF) == taRightJustify;
        editor->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    const QString text = GetCellEx(realCol, ARow);
    if (EditWithTags() || !text.contains(QLatin1Char('<')))
        return text;
    return HTMLStrip(text);
}

void TProStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    SetCellEx(RemapCol(ACol), ARow, Value);
}

void TProStringGrid::CellsLoaded()
{
    CalcFooter(-1);
}

QString TProStringGrid::RichToString(TProRichEdit* Rich)
{
    if (!Rich || Rich->document()->isEmpty())
        return QString();
    return WriteRtfSubset(*Rich->document());
}

void TProStringGrid::RichToCell(int ACol, int ARow, TProRichEdit* Rich)
{
    SetCellEx(ACol, ARow, RichToString(Rich));
}
