// The default in-place editor: the character rules by editor type, validation before the cursor
// leaves, walking out with the arrows, completion, the clipboard and the caret reports; and the
// edit of fixed cells.
#include "components/grid/core/ProgridInplaceEdit.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/FormatSettings.h"
#include "platform/MessageBeep.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>

namespace {

// Tells backspace, tab, Enter and Escape from printable characters, so that FilterChar's rules for
// each editor type do not refuse or recase them.
bool InplaceIsControlChar(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || u == 9 || u == 13 || u == 27;
}

} // namespace

TProInplaceEdit::TProInplaceEdit(TProStringGrid* grid) : TInplaceEdit(grid), FProGrid(grid) {}

// The editor's own limit wins when it is above zero, otherwise the grid's applies. Callers test
// the result for being above zero, so zero or less means no limit.
int TProInplaceEdit::EffectiveLengthLimit() const
{
    return LengthLimit > 0 ? LengthLimit : FProGrid->GetEditLimit();
}

// True puts the text at the right edge and false at the left; vertically it is centred in both
// cases.
void TProInplaceEdit::SetVAlign(bool Value)
{
    FVAlign = Value;
    setAlignment((Value ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TProInplaceEdit::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    SetWordWrapping(Value);
}

// A cell of 80 by 20 gives an editor of 79 by 19, and a cell of zero width gives zero rather than
// -1.
QRect TProInplaceEdit::BoundsFor(const QRect& cell) const
{
    // One pixel short of the cell's right and bottom edges.
    return QRect(cell.left(), cell.top(), std::max(0, cell.width() - 1), std::max(0, cell.height() - 1));
}

// --- showing and the focus -------------------------------------------------------------------
void TProInplaceEdit::showEvent(QShowEvent* event)
{
    TProStringGrid* g = FProGrid;
    // An edit the dispatch did not start itself (the framework's own keys and clicks) still
    // learns its cell's editor type and old text, which Escape and the rules below need.
    if (!g->EditControlActive) {
        g->OldCellText = g->GetCurrentCell();
        g->EditorType = edNormal;
        g->GetCellEditor(g->RemapCol(g->Col()), g->Row(), g->EditorType);
    }
    // A password is one line showing the grid's password character; other texts wrap with the
    // grid's WordWrap.
    SetPasswordCharacter(g->PasswordChar());
    // Depends on EditorType, so it has to follow the GetCellEditor call above.
    setEchoMode(g->EditorType == edPassword ? QLineEdit::Password : QLineEdit::Normal);
    SetWordWrap(g->WordWrap());
    // Each showing starts with completion armed, even if Backspace disarmed it in the previous
    // edit.
    LookupArmed = true;
    // setMaxLength cuts a longer text, so the limit gives way to what is already there: with a
    // limit of 10 and a text of 12 characters, 12 is set.
    if (LengthLimit > 0)
        setMaxLength(std::max<int>(LengthLimit, int(text().size())));
    if (FVAlign)
        SetVAlign(true);
    setTextMargins(2, 2, 2, 0);
    UpdateContents();
    TInplaceEdit::showEvent(event);
}

void TProInplaceEdit::UpdateContents()
{
    // The editor looks like the cell it stands in: the cell's colour and font.
    TProStringGrid* g = FProGrid;
    if (g->Col() >= g->ColCount() || g->Row() >= g->RowCount())
        return;
    // The grid's own colour and font are the starting look that CellVisuals is given for this
    // cell.
    TCellVisuals seed;
    seed.Brush.Color = g->Color();
    seed.ColorTo = seed.Brush.Color;
    seed.Font = g->Font();
    const TCellVisuals look = g->CellVisuals(g->Col(), g->Row(), false, false, true, seed);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, GridQColor(look.Brush.Color));
    pal.setColor(QPalette::Text, GridQColor(look.Font.Color));
    setPalette(pal);
    setFont(GridQFont(look.Font));
}

void TProInplaceEdit::focusInEvent(QFocusEvent* event)
{
    TInplaceEdit::focusInEvent(event);
    TProStringGrid* g = FProGrid;
    // A mask without a click starts with its first position selected, and the caret rules below
    // are skipped.
    if (!inputMask().isEmpty() && !g->CaretFromClick && g->Navigation()->ImproveMaskSel()) {
        setSelection(0, 1);
        return;
    }
    if (!g->Navigation()->EditSelectAll())
        setCursorPosition(int(text().size()));
    if (g->CaretFromClick) {
        // The pointer's present position places the caret, overriding the move to the end above.
        // The flag is cleared only if the pointer is inside the editor; otherwise it stays set.
        const QPoint p = mapFromGlobal(QCursor::pos());
        if (p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height()) {
            setCursorPosition(cursorPositionAt(p));
            g->CaretFromClick = false;
        }
    }
}

void TProInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    TInplaceEdit::focusOutEvent(event);
    // The window losing its activation (a popup, another window, the window closing) leaves the
    // editor as it is; only focus going to another control ends the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    TProStringGrid* g = FProGrid;
    g->EditStartChar = QChar();
    // The comparison is case-sensitive, so "Abc" and "abc" are stored as two entries, while a
    // repeated text adds nothing.
    if (g->LookupHistory() && !g->LookupItems().contains(text())) {
        QStringList items = g->LookupItems();
        items.append(text());
        g->SetLookupItems(items);
    }
    // Held by QPointer because validation and closing the editor can run handlers that destroy the
    // widget; it is tested again before it gets the focus. Focus moving to the grid or one of its
    // children does not count as leaving.
    QPointer<QWidget> next = QApplication::focusWidget();
    if (isVisible() && next && next != g && !g->isAncestorOf(next)) {
        // A refused text goes back to what validation left and the edit goes on in the refused
        // cell, as after the keys and a click; an accepted one is written and the editor closes.
        if (!g->ValidateOpenEditor()) {
            g->KeepRefusedEdit(next);
            return;
        }
        g->HideInplaceEdit();
        g->InplaceEditShown = false;
        g->EditControlActive = false;
        g->SelectCell(g->Col(), g->Row());
        // Closing the editor and selecting the cell can move the focus, so the control the user
        // went to gets it back.
        if (next && !next->hasFocus())
            next->setFocus(Qt::OtherFocusReason);
    }
    // The final report carries the cell's text rather than the editor's, with -1 for position and
    // caret. A refused edit returns earlier and does not send it.
    g->EditProgress(g->GetCurrentCell(), QPoint(-1, -1), -1);
}

// --- keys --------------------------------------------------------------------------------------
void TProInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    TProStringGrid* g = FProGrid;
    g->FEditKeyShift = event->modifiers();
    // The clipboard keys are taken before everything else, so that the grid's clipboard handlers
    // are asked first and QLineEdit does not act on them itself.
    if (event->matches(QKeySequence::Copy)) {
        WMCopy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        WMCut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        WMPaste();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    // After a deletion, DoChange must not complete the text again, or the removed characters would
    // come straight back on the key's release. The arrows and Enter leave the flag as it was.
    case Qt::Key_Delete: LookupArmed = false; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: break;
    default: LookupArmed = true; break;
    }
    // Each step returns true when it has consumed the key, which stops the later ones. Validation
    // and line breaks come first, then walking out and row sizing, then typed characters; what
    // remains goes to the base editor.
    if (WMKeyDown(*event) || KeyDown(*event) || WMChar(*event))
        return;
    TInplaceEdit::keyPressEvent(event);
}

// Reloads the editor from the grid after a refusal and places the selection or caret as for a
// fresh edit.
void TProInplaceEdit::ShowRefused()
{
    // Validation has put the cell's text back (and reopened the editor on it).
    TProStringGrid* g = FProGrid;
    setText(g->GetEditText(g->Col(), g->Row()));
    if (g->Navigation()->EditSelectAll())
        selectAll();
    else
        setCursorPosition(int(text().size()));
    update();
}

// Returns true if the cursor may leave the cell. On a refusal the editor already shows the
// restored text when this returns.
bool TProInplaceEdit::ValidateBeforeLeaving()
{
    if (FProGrid->ValidateOpenEditor())
        return true;
    ShowRefused();
    return false;
}

bool TProInplaceEdit::WMKeyDown(QKeyEvent& Message)
{
    TProStringGrid* g = FProGrid;
    const auto mods = Message.modifiers() & ~Qt::KeypadModifier;
    switch (Message.key()) {
    case Qt::Key_Escape:
        // The old text is put back before the key travels on, so whatever handles Escape next
        // finds the original value in the editor.
        setText(g->OldCellText);
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mods & (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        // An accepted text returns false, so the key goes on to move the cursor; a refused one
        // consumes it and the cursor stays.
        return !ValidateBeforeLeaving();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((mods & Qt::ControlModifier) && g->Navigation()->LineFeedOnEnter()) {
            insert(QStringLiteral("\r\n"));
            return true;
        }
        return false;
    default:
        // Enter is validated where the edit's write-back validates it: after the grid and its
        // OnKeyPress have heard it, so that a handler that drops Enter keeps the edit going.
        return false;
    }
}

// Moves the edit to the neighbouring column when an arrow is pressed at the text's edge. False
// means there is no column to go to and the key continues normally.
bool TProInplaceEdit::WalkOut(bool Forward)
{
    TProStringGrid* g = FProGrid;
    const int col = g->Col();
    const int row = g->Row();
    const int next = Forward ? col + 1 : col - 1;
    // Fixed columns are not entered. With 10 columns and one fixed at the right, the last column
    // to walk from is 7, because 8 already meets the limit 10 - 1 - 1.
    if (Forward ? col >= g->GetColCountEx() - 1 - g->FixedRightCols() : col <= g->FixedCols())
        return false;
    if (g->HasStaticEdit(g->RemapCol(next), row)) {
        // A check box or button next door: only a text that validates leaves this cell.
        if (g->ValidateOpenEditor()) {
            g->HideInplaceEdit();
            g->MoveCurrent(next, row, true, true);
        }
        // The key is consumed even when validation refused the text, so it has no further effect
        // in this cell.
        return true;
    }
    // AdvanceEdit follows the grid's configured direction, which may not be sideways. It is
    // switched to left-right for this one call and then restored.
    const TAdvanceDirection saved = g->Navigation()->AdvanceDirection();
    g->Navigation()->SetAdvanceDirection(adLeftRight);
    g->AdvanceEdit(col, row, true, true, Forward);
    g->Navigation()->SetAdvanceDirection(saved);
    return true;
}

bool TProInplaceEdit::KeyDown(QKeyEvent& Message)
{
    TProStringGrid* g = FProGrid;
    const auto mods = Message.modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (Message.key()) {
    case Qt::Key_Right:
        // Anywhere but behind the last character, or with a selection, the arrow keeps its
        // ordinary work inside the text.
        if (plain && !hasSelectedText() && cursorPosition() == text().size() && g->Navigation()->CursorWalkEditor())
            return WalkOut(true);
        return false;
    case Qt::Key_Left:
        if (plain && !hasSelectedText() && cursorPosition() == 0 && g->Navigation()->CursorWalkEditor())
            return WalkOut(false);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((mods & (Qt::ControlModifier | Qt::ShiftModifier)) && g->SizeWhileTyping()->Height() && g->Multilinecells()) {
            const int row = g->Row();
            // Counted with one more line break appended, so the row is sized for the line about to
            // be started and not just for those already typed.
            const int lines = LinesInText(text() + QStringLiteral("\r\n "), true);
            if (lines >= g->MaxLinesInRow(row))
                g->SizeToLines(row, lines, 2 * g->CellTextMargins().y());
            else
                g->AutoSizeRow(row);
            if (g->OnEndRowSize)
                g->OnEndRowSize(g, row);
        }
        return false;
    default:
        return false;
    }
}

// Applies the editor type's rule to one character and returns it, perhaps recased, or a null QChar
// when it is to be dropped. Editor types without a case here accept no characters.
QChar TProInplaceEdit::FilterChar(QChar Key)
{
    TProStringGrid* g = FProGrid;
    const ushort u = Key.unicode();
    const bool control = InplaceIsControlChar(Key);
    const QString t = text();
    // A typed character replaces the selection, so the selection's start is where it will land.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const auto refuse = [] {
        platform::MessageBeep(0);
        return QChar();
    };
    switch (g->EditorType) {
    case edNormal:
    case edPassword:
    case edDataCheckBox:
        return Key;
    case edNumeric:
        if (control || (u >= '0' && u <= '9'))
            return Key;
        if (u == '-' && !t.contains(QLatin1Char('-')) && caret == 0)
            return Key;
        return refuse();
    case edPositiveNumeric:
        if (control || (u >= '0' && u <= '9'))
            return Key;
        return refuse();
    case edFloat: {
        const platform::FormatSettings& fs = platform::DefaultFormatSettings();
        const bool allowed = control || (u >= '0' && u <= '9') || u == ',' || u == '-' || u == '.';
        if (!allowed)
            return QChar(); // silently
        // Grouping marks are dropped, except where the locale uses the same character for
        // decimals.
        if (Key == fs.ThousandSeparator && Key != fs.DecimalSeparator)
            return QChar();
        if (Key == fs.DecimalSeparator) {
            const int at = int(t.indexOf(fs.DecimalSeparator));
            // A second decimal separator is allowed if the first is about to be replaced. In
            // "12.5" with ".5" selected, the separator at 2 lies within 2 to 4, so typing another
            // one passes.
            const bool inSelection = hasSelectedText() && at >= selectionStart() && at < selectionEnd();
            if (at >= 0 && !inSelection)
                return QChar();
            return Key;
        }
        if (u == '-') {
            const int at = int(t.indexOf(QLatin1Char('-')));
            const bool inSelection = hasSelectedText() && at >= selectionStart() && at < selectionEnd();
            // A minus is taken at the very start of a text that has none, or when it replaces the
            // one in the selection.
            if ((caret == 0 && at < 0) || inSelection)
                return Key;
            return refuse();
        }
        if (u == '.' || u == ',')
            return QChar(); // a separator this locale does not use
        return Key;
    }
    case edCapital:
    case edUpperCase:
        // Case conversion can yield more than one character, as with the German sharp s; the first
        // is kept, because one key gives one character.
        return control ? Key : QLocale().toUpper(QString(Key)).at(0);
    case edLowerCase:
        return control ? Key : QLocale().toLower(QString(Key)).at(0);
    case edMixedCase:
        return Key;
    default:
        return QChar();
    }
}

// Handles a typed character from limit check to insertion. True means the key is finished with,
// whether the character was inserted or dropped; false passes it to the base editor.
bool TProInplaceEdit::WMChar(QKeyEvent& Message)
{
    TProStringGrid* g = FProGrid;
    QChar typed = TStringGrid::TypedChar(Message);
    if (typed.isNull())
        return false;
    // Must come before FilterChar, which would otherwise drop the keypad's point in a locale with
    // a decimal comma.
    if (typed == QLatin1Char('.') && (Message.modifiers() & Qt::KeypadModifier) && g->ExcelStyleDecimalSeparator())
        typed = platform::DefaultFormatSettings().DecimalSeparator;
    const ushort u = typed.unicode();
    const int limit = EffectiveLengthLimit();
    // A full text swallows further characters. A selection lifts this, since typing replaces it,
    // and Backspace, Enter and Escape still get through.
    if (limit > 0 && text().size() >= limit && !hasSelectedText() && u != 8 && u != 27 && u != 13)
        return true;
    // With LineFeedOnEnter, Enter in a text type is a line break in the text, nothing more.
    if (u == 13 && g->Navigation()->LineFeedOnEnter()) {
        switch (g->EditorType) {
        case edNormal:
        case edCapital:
        case edMixedCase:
        case edLowerCase:
        case edUpperCase: insert(QStringLiteral("\r\n")); return true;
        default: break;
        }
    }
    // Enter, Escape and Backspace keep the framework's handling (the grid hears them there).
    if (u == 8 || u == 13 || u == 27)
        return false;
    const QChar filtered = FilterChar(typed);
    if (filtered.isNull())
        return true;
    // The grid hears the character after filtering and may exchange it or drop it by returning
    // null.
    const QChar key = g->HandleChar(filtered);
    if (key.isNull())
        return true;
    if (g->EditorType == edMixedCase) {
        // The caret is noted before the insertion because setText, needed to recase the whole
        // text, sends it to the end. Typing at position 2 therefore leaves it at 3.
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        insert(QString(key));
        setText(ShiftCase(text()));
        setCursorPosition(caret + 1);
        return true;
    }
    insert(QString(key));
    // A masked editor that is full and has its caret at the end moves on as Enter would.
    if (g->Navigation()->AdvanceAuto() && !inputMask().isEmpty() && hasAcceptableInput()
        && cursorPosition() >= displayText().size())
        g->HandleChar(QChar(13));
    return true;
}

void TProInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    TProStringGrid* g = FProGrid;
    // Without this return, completion would run after a mere caret movement and alter the text.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        return;
    TInplaceEdit::keyReleaseEvent(event);
    // The base handling may have closed the editor; completion and sizing apply to an open one
    // only.
    if (!isVisible())
        return;
    DoChange();
    if (g->SizeWhileTyping()->Width())
        g->SizeToWidth(g->RemapCol(g->Col()), true);
    if (g->SizeWhileTyping()->Height() && g->WordWrap()) {
        g->AutoSizeRow(g->Row());
        if (g->OnEndRowSize)
            g->OnEndRowSize(g, g->Row());
    }
    const int caret = cursorPosition();
    if (caret > 0)
        g->EditProgress(text(), cursorRect().topLeft(), caret);
}

// Completes the text before the caret from the first lookup item that starts with it and selects
// the added part, so the next character typed replaces it.
void TProInplaceEdit::DoChange()
{
    TProStringGrid* g = FProGrid;
    // An existing selection is left alone; it may be the tail of an earlier completion.
    if (!LookupArmed || hasSelectedText() || !g->Lookup() || g->LookupItems().isEmpty())
        return;
    const bool exact = g->LookupCaseSensitive();
    const QString current = text();
    const int n = cursorPosition();
    const QString prefix = (exact ? current : current.toUpper()).left(n);
    for (const QString& item : g->LookupItems()) {
        const QString cmp = exact ? item : item.toUpper();
        if (!cmp.startsWith(prefix))
            continue;
        // The typed part keeps its own letter case: with the item "Berlin" and "ber" typed, a
        // case-insensitive lookup gives "berlin" with "lin" selected. Text behind the caret is
        // replaced.
        const QString completed = current.left(n) + item.mid(n, 255);
        setText(completed);
        setSelection(n, int(completed.size()) - n);
        return;
    }
}

void TProInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    TInplaceEdit::mouseDoubleClickEvent(event);
    TProStringGrid* g = FProGrid;
    // The handler takes the row before the column, and the column is the display index, not
    // remapped to a real one.
    if (g->OnDblClickCell)
        g->OnDblClickCell(g, g->Row(), g->Col());
}

// --- clipboard ---------------------------------------------------------------------------------
void TProInplaceEdit::WMCopy()
{
    // Copying goes ahead unless the handler clears this flag; WMCut works the same way.
    bool allow = true;
    if (FProGrid->OnClipboardCopy)
        FProGrid->OnClipboardCopy(FProGrid, allow);
    if (allow)
        copy();
}

void TProInplaceEdit::WMCut()
{
    bool allow = true;
    if (FProGrid->OnClipboardCut)
        FProGrid->OnClipboardCut(FProGrid, allow);
    if (allow)
        cut();
}

void TProInplaceEdit::WMPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        PasteChecked(data->text());
}

// Builds the text as it would be after the paste, checks it, and only then changes the editor, so
// a rejected paste leaves text and selection untouched.
void TProInplaceEdit::PasteChecked(QString pasted)
{
    TProStringGrid* g = FProGrid;
    bool allow = true;
    if (g->OnClipboardBeforePasteCell)
        g->OnClipboardBeforePasteCell(g, g->RemapCol(g->Col()), g->Row(), pasted, allow);
    const int limit = EffectiveLengthLimit();
    // Too long a paste is rejected whole rather than cut. The combined text is measured again
    // below, less the selection it replaces: limit 5, text "abcd" with "cd" selected and "xyz"
    // pasted makes exactly 5 and passes.
    if (limit > 0 && pasted.size() > limit)
        return;
    const bool replacing = hasSelectedText();
    const int start = replacing ? selectionStart() : cursorPosition();
    const int removed = replacing ? int(selectedText().size()) : 0;
    QString result = text();
    result.replace(start, removed, pasted);
    if (limit > 0 && result.size() > limit)
        return;
    // Receives the flag as the first handler left it and may change it, so the decision is read
    // only after both have run.
    if (g->OnClipboardPaste)
        g->OnClipboardPaste(g, allow);
    if (!allow)
        return;
    // The rules look at the whole resulting text, not just the pasted part, since characters valid
    // on their own can make an invalid number together.
    switch (g->EditorType) {
    case edNumeric:
    case edPositiveNumeric:
        if (IsType(result) != atNumeric)
            return;
        break;
    case edFloat:
        if (IsType(result) != atNumeric && IsType(result) != atFloat)
            return;
        break;
    case edMixedCase: result = ShiftCase(result); break;
    case edLowerCase: result = QLocale().toLower(result); break;
    case edUpperCase: result = QLocale().toUpper(result); break;
    default: break;
    }
    setText(result);
    // setText drops the selection and moves the caret to the end. The pasted part is selected
    // again if it replaced a selection; otherwise the caret goes right behind it.
    if (replacing)
        setSelection(start, int(pasted.size()));
    else
        setCursorPosition(start + int(pasted.size()));
}

// --- the fixed-cell edit -----------------------------------------------------------------------
TGridTransEdit::TGridTransEdit(TProStringGrid* grid) : QLineEdit(grid->viewport()), Grid(grid)
{
    setFrame(false);
    hide();
}

void TGridTransEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter is swallowed here and does not end the edit; losing the focus does, through DoExit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QLineEdit::keyPressEvent(event);
}

void TGridTransEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing its activation keeps the edit open.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        DoExit();
}

// Closes the edit and writes its text to the cell. Hiding a focused widget makes it lose the
// focus, which calls this again; the visibility test ends that second call before it writes.
void TGridTransEdit::DoExit()
{
    if (!isVisible())
        return;
    hide();
    // The row is checked again because the grid may have lost rows while the edit was open.
    if (Grid && EditCol >= 0 && EditRow >= 0 && EditRow < Grid->RowCount())
        Grid->SetCells(EditCol, EditRow, text());
    // Forgets the cell, so a later exit cannot write to it unless a new one has been set.
    EditCol = EditRow = -1;
}
