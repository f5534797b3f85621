// Validation of an ended edit, the edit-text hooks of the in-place editor, the notifications of
// changed cells, and rich text stored back into a cell.
#include "components/grid/core/Progrid.h"
#include "components/grid/core/BasegridUndo.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Psgcheck.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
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
    return ValidateEdit(NewValue, false);
}

bool TProStringGrid::ValidateCellWide(const QString& NewValue)
{
    return ValidateEdit(NewValue, true);
}

bool TProStringGrid::ValidateEdit(const QString& NewValue, bool wide)
{
    if (!FValidateArmed || FValidating)
        return true;
    FValidateArmed = false;
    FValidating = true;
    bool valid = true;
    const int col = FValidateCol;
    const int row = FValidateRow;
    const int realCol = RemapCol(col);
    QString& before = wide ? FValidateWideText : FValidateText;
    const auto store = [&](const QString& text) {
        if (wide)
            SetWideCells(realCol, row, text);
        else
            SetCellEx(realCol, row, text);
    };
    if (NewValue != before) {
        UpdateCell(col, row);
        QString value = NewValue;
        if (!wide && FCellChecker && FCellChecker->AutoCorrect)
            value = FCellChecker->Correct(realCol, row, value);
        const QString offered = value;
        if (wide && OnCellValidateWide)
            OnCellValidateWide(this, realCol, row, value, valid);
        else if (!wide && OnCellValidate)
            OnCellValidate(this, realCol, row, value, valid);
        const bool changedByHandler = value != offered;
        if (!wide && FCellChecker && FCellChecker->AutoMarkError)
            value = FCellChecker->MarkError(realCol, row, value);
        // Only what the cell comes to hold is a change to undo: a refused value never enters the
        // list (a Redo would write it without asking), a value the handler put in its place does.
        const QString stored = valid || changedByHandler ? value : before;
        if (!wide && UndoRedo() && stored != before)
            UndoRedo()->RegisterChange(realCol, row, before, stored);
        if (!valid) {
            if (EditorMode())
                CancelEditor();
            store(stored);
            // Told once the cell holds its text, so that footers and listeners read the new one.
            CellsChanged({col, row, col, row});
            MoveCurrent(col, row, true, true);
            FValidating = false;
            ShowInplaceEdit(); // arms the validation again on the refused cell
            if (!changedByHandler && Col() != col && InplaceEditor())
                InplaceEditor()->update();
        } else {
            store(value);
            CellsChanged({col, row, col, row});
            SetValidationStatus(QString());
        }
        before = wide ? GetWideCells(realCol, row) : GetGridCell(realCol, row);
    }
    const bool rearmed = FValidateArmed;
    InitValidate(Col(), Row());
    FValidateArmed = rearmed;
    FValidating = false;
    return valid;
}

void TProStringGrid::KeepRefusedEdit(QWidget* FocusGoneTo)
{
    if (!EditorMode())
        ShowInplaceEdit();
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || !EditorMode())
        return;
    if (FocusGoneTo && FocusGoneTo->window() != window()) {
        // The focus is not taken back from another window: the open editor marks the cell.
        SetValidationStatus(QStringLiteral("Value refused in column %1, row %2").arg(Col()).arg(Row()));
        return;
    }
    if (!editor->hasFocus())
        editor->setFocus(Qt::OtherFocusReason);
}

void TProStringGrid::SetValidationStatus(const QString& Text)
{
    if (Text == FValidationStatus)
        return;
    FValidationStatus = Text;
    setStatusTip(Text);
    QStatusTipEvent tip(Text);
    QCoreApplication::sendEvent(this, &tip);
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
    if (TInplaceEdit* editor = InplaceEditor()) {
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
