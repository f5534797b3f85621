// TStringGrid: the in-place editor, its line edit, and showing, hiding and placing it.
#include "components/grid/core/Stringgrid.h"

#include <QKeyEvent>

TInplaceEdit::TInplaceEdit(TStringGrid* grid) : QLineEdit(grid->viewport()), FGrid(grid)
{
    setFrame(false);
    hide();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        FGrid->HandleKey(event->key(), event->modifiers());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (FGrid->HandleKey(event->key(), event->modifiers()) != 0)
            FGrid->HandleChar(TStringGrid::TypedChar(*event));
        return;
    default:
        break;
    }
    // Typed characters pass the grid first, which may change or discard them.
    const QChar typed = TStringGrid::TypedChar(*event);
    if (!typed.isNull()) {
        const QChar key = FGrid->HandleChar(typed);
        if (key.isNull())
            return;
        if (key != typed) {
            insert(QString(key));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool TStringGrid::CanEditShow() const
{
    return HasOption(goEditing) && !HasOption(goRowSelect) && FCurrent.X >= FFixedCols &&
           FCurrent.Y >= FFixedRows && FCurrent.X < ColCount() && FCurrent.Y < RowCount();
}

QLineEdit* TStringGrid::CreateEditor()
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
    ScrollToCell(FCurrent.X, FCurrent.Y);
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    if (!FInplaceEdit)
        return;
    FInplaceEdit->setText(GetEditText(FCurrent.X, FCurrent.Y));
    FInplaceEdit->selectAll();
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
    FEditorMode = false;
    if (FInplaceEdit) {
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
    if (TStringGrid::CellRect(FCurrent.X, FCurrent.Y).isEmpty()) {
        FInplaceEdit->hide();
        return;
    }
    const QRect r = EditorCellRect(FCurrent.X, FCurrent.Y);
    FInplaceEdit->setGeometry(r);
    FInplaceEdit->show();
}
