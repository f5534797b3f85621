// TStringGrid: showing, hiding and placing the in-place editor.
#include "components/grid/core/Stringgrid.h"

#include <QKeyEvent>
#include <utility>

// Runs the one in-place editor that serves the current cell. ShowEditor creates it on first use,
// fills it from GetEditText and places it; HideEditor hands its text to EditWriteBack, while
// CancelEditor closes it without writing. FEditorMode says whether an edit is open, which is
// separate from whether the widget is visible.
bool TStringGrid::CanEditShow() const
{
    return HasOption(goEditing) && !HasOption(goRowSelect) && FCurrent.X >= FFixedCols &&
           FCurrent.Y >= FFixedRows && FCurrent.X < ColCount() && FCurrent.Y < RowCount();
}

TInplaceEdit* TStringGrid::CreateEditor()
{
    return new TInplaceEdit(this); // parented to the viewport
}

QString TStringGrid::GetEditText(int ACol, int ARow)
{
    return FStore.Text(ACol, ARow);
}

void TStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    SetCells(ACol, ARow, Value);
}

void TStringGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TStringGrid::ShowEditor()
{
    if (!CanEditShow())
        return;
    // Scrolling comes first, because UpdateEditorGeometry hides the editor of a cell that has no
    // rectangle on the viewport.
    ScrollToCell(FCurrent.X, FCurrent.Y);
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    if (!FInplaceEdit)
        return;
    FInplaceEdit->setText(GetEditText(FCurrent.X, FCurrent.Y));
    FInplaceEdit->selectAll();
    // Must be set before UpdateEditorGeometry, which does nothing outside editor mode.
    FEditorMode = true;
    UpdateEditorGeometry();
    FInplaceEdit->show();
    FInplaceEdit->setFocus();
}

void TStringGrid::ShowEditorChar(QChar ch)
{
    ShowInplaceEdit();
    if (FEditorMode && FInplaceEdit)
        FInplaceEdit->setText(QString(ch));
}

void TStringGrid::HideEditor()
{
    if (!FEditorMode)
        return;
    // Cleared before the write-back, so a nested HideEditor returns at once and a true value
    // afterwards can only mean the editor was opened again.
    FEditorMode = false;
    if (FInplaceEdit) {
        // Read before hiding, since a hidden widget loses the focus.
        const bool hadFocus = FInplaceEdit->hasFocus();
        EditWriteBack(FCurrent.X, FCurrent.Y, FInplaceEdit->text());
        if (FEditorMode)
            return; // the text was refused and the editor opened again on its cell
        FInplaceEdit->hide();
        if (hadFocus)
            setFocus();
    }
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TStringGrid::DestroyEditor()
{
    FEditorMode = false;
    // The member is already null while the editor's destructor runs.
    delete std::exchange(FInplaceEdit, nullptr);
}

void TStringGrid::CancelEditor()
{
    if (!FEditorMode)
        return;
    FEditorMode = false;
    if (FInplaceEdit) {
        const bool hadFocus = FInplaceEdit->hasFocus();
        FInplaceEdit->hide();
        if (hadFocus)
            setFocus();
    }
}

void TStringGrid::UpdateEditorGeometry()
{
    if (!FEditorMode || !FInplaceEdit)
        return;
    // A cell scrolled out of view only hides the widget; FEditorMode stays set, so a later call
    // shows it again with its text.
    if (TStringGrid::CellRect(FCurrent.X, FCurrent.Y).isEmpty()) {
        FInplaceEdit->hide();
        return;
    }
    const QRect r = EditorCellRect(FCurrent.X, FCurrent.Y);
    FInplaceEdit->setGeometry(FInplaceEdit->BoundsFor(r));
    FInplaceEdit->show();
}
