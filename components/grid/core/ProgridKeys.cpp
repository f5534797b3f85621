// The grid's own keys, on top of the framework grid's navigation: the static editors (check
// boxes, radio groups, cell buttons) on Space and Enter, Home/End by Navigation.HomeEndKey, Tab
// through TabEdit, walking over declared fixed cells, the clipboard keys, Insert and Delete of
// rows, Ctrl+A, the disjunct row and column selection sets, and the typed characters that reach
// the grid itself (not its editor).
//
// A key event passes WMKeyDown and then, unless a step swallowed it, WMChar with the character
// it types. WMChar runs after OnKeyPress (the handler speaks first, as for every typed
// character), so it sees the character as the handler left it.
#include "components/grid/core/Progrid.h"

#include <QKeyEvent>
#include <QLocale>
#include <algorithm>

namespace {

platform::TShiftState KeysShiftOf(Qt::KeyboardModifiers mods)
{
    platform::TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= platform::ssShift;
    if (mods & Qt::AltModifier)
        s |= platform::ssAlt;
    if (mods & Qt::ControlModifier)
        s |= platform::ssCtrl;
    return s;
}

// Sets a flag for the length of a scope, so that a nested call knows where it came from.
class TKeysFlagScope {
public:
    explicit TKeysFlagScope(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    ~TKeysFlagScope() { FFlag = FOld; }
    TKeysFlagScope(const TKeysFlagScope&) = delete;
    TKeysFlagScope& operator=(const TKeysFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

// --- column counts ---------------------------------------------------------------------------
int TProStringGrid::FixedColsVis() const
{
    // A node grid without fixed columns keeps its glyphs in column 0, which keys never enter.
    return FixedCols() == 0 && HasNodes() ? 1 : FixedCols();
}

int TProStringGrid::NumFixedRightVis() const
{
    if (NumHiddenColumns() == 0)
        return FixedRightCols();
    const int all = GetAllColCount();
    int shown = 0;
    for (int c = std::max(0, all - FixedRightCols()); c < all; ++c)
        if (!IsHiddenColumn(c))
            ++shown;
    return shown;
}

int TProStringGrid::GetEditLimit() const
{
    return MaxEditLength();
}

// --- key down --------------------------------------------------------------------------------
void TProStringGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The control's own key event comes first, for keys from the grid and from its editors alike;
    // a key the handler clears goes no further.
    if (OnKeyDown)
        OnKeyDown(this, Key, KeysShiftOf(Shift));
    if (Key == 0)
        return;
    TBaseGrid::KeyDown(Key, Shift);
}

void TProStringGrid::FireKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, KeysShiftOf(Shift));
}

bool TProStringGrid::WMKeyDown(QKeyEvent& Message)
{
    int key = Message.key();
    const Qt::KeyboardModifiers mods = Message.modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const int enterLeftCol = LeftCol();
    FKeySelection = Selection();

    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        StaticEditKey(key);
    if (HomeEndKeyDown(key, mods))
        return false;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && HasOption(goTabs) && !ctrl && !alt) {
        TabEdit(shift || key == Qt::Key_Backtab);
        return false;
    }
    if (Navigation()->SkipFixedCells() && SkipFixedCellsKey(key))
        return false;

    key = HandleKey(key, mods); // the framework's key handling, with OnKeyDown first
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) &&
        HasOption(goRowSelect) && Navigation()->KeepHorizScroll())
        SetLeftCol(enterLeftCol);
    if (SelectionRectangle() && Selection() != FKeySelection) {
        // The rectangle is drawn around the selection: both the old and the new one change.
        RepaintRect(FKeySelection);
        RepaintRect(Selection());
        FKeySelection = Selection();
    }
    if (key == 0)
        return false;

    if (Navigation()->AllowClipboardShortCuts() && ClipboardKey(key, mods))
        return false;
    if (key == Qt::Key_Insert && Navigation()->AllowInsertRow() && !shift && !ctrl && !alt) {
        InsertRowKey();
        return true;
    }
    if (key == Qt::Key_A && ctrl && (HasOption(goRangeSelect) || HasOption(goRowSelect))) {
        const int right = ColCount() - FixedRightCols() - 1;
        const int bottom = RowCount() - FixedFooters() - 1;
        if (right >= FixedColsVis() && bottom >= FixedRows())
            SetSelection({FixedColsVis(), FixedRows(), right, bottom});
        return false;
    }
    DisjunctSelectKey(key, mods);
    if (key == Qt::Key_Delete && Navigation()->AllowDeleteRow() && !alt)
        DeleteRowKey();
    return true;
}

void TProStringGrid::StaticEditKey(int Key)
{
    const int col = RemapCol(Col());
    const int row = Row();
    if (col < 0 || row < 0 || row >= RowCount() || !HasStaticEdit(col, row))
        return;
    if (!HasOption(goEditing) && !MouseActions()->RangeSelectAndEdit())
        return;
    bool canEdit = true;
    GetCellReadOnly(col, row, canEdit);
    if (!canEdit)
        return;
    const TCellType type = GetCellType(col, row);
    const bool space = Key == Qt::Key_Space;
    if (space && (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox)) {
        ToggleCheck(col, row, false);
        bool state = false;
        GetCheckBoxState(col, row, state);
        if (OnCheckBoxClick)
            OnCheckBoxClick(this, col, row, state);
    } else if (space && type == ctRadio) {
        ToggleRadio(col, row, false);
        int index = -1;
        GetRadioIdx(col, row, index);
        if (OnRadioClick)
            OnRadioClick(this, col, row, index);
    } else if (type == ctButton) {
        if (OnButtonClick)
            OnButtonClick(this, col, row);
    }
    RepaintCell(Col(), row);
}

bool TProStringGrid::HomeEndKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (Key != Qt::Key_Home && Key != Qt::Key_End)
        return false;
    const bool home = Key == Qt::Key_Home;
    if (Navigation()->HomeEndKey() == heFirstLastRow) {
        int row = FixedRows();
        if (!home)
            row = FloatingFooter()->Visible() && RowCount() > 2 ? RowCount() - 2 : RowCount() - 1 - FixedFooters();
        // A grid of fixed rows only has no row to go to.
        if (row >= FixedRows() && row <= RowCount() - 1 - FixedFooters()) {
            SetRow(row);
            SelectBaseCell();
            if (MouseActions()->DisjunctRowSelect()) {
                ClearRowSelect();
                SelectToRowSelect(false);
            }
        }
        FireKeyDown(Key, Shift);
        return true;
    }
    if (!HasOption(goRowSelect))
        return false;
    if (ColCount() > FixedColsVis()) {
        SetCol(home ? FixedColsVis() : ColCount() - 1);
        SelectBaseCell();
        SetLeftCol(home ? FixedColsVis() : ColCount() - VisibleColCount());
    }
    FireKeyDown(Key, Shift);
    return true;
}

bool TProStringGrid::SkipFixedCellsKey(int Key)
{
    const int col = Col();
    const int row = Row();
    switch (Key) {
    case Qt::Key_Left: {
        if (col <= FixedCols() || !IsFixed(col - 1, row))
            return false;
        int c = col - 1;
        while (c >= FixedCols() && IsFixed(c, row))
            --c;
        if (c >= FixedCols())
            SetCol(c);
        return true;
    }
    case Qt::Key_Right: {
        const int last = ColCount() - FixedRightCols() - 1;
        if (col + 1 > last || !IsFixed(col + 1, row))
            return false;
        int c = col + 1;
        while (c <= last && IsFixed(c, row))
            ++c;
        if (c <= last)
            SetCol(c);
        return true;
    }
    case Qt::Key_Up: {
        if (row <= FixedRows() || !IsFixed(col, row - 1))
            return false;
        int r = row - 1;
        while (r >= FixedRows() && IsFixed(col, r))
            --r;
        if (r >= FixedRows())
            SetRow(r);
        return true;
    }
    case Qt::Key_Down: {
        const int last = RowCount() - FixedFooters() - 1;
        if (RowCount() <= row + 1 || row + 1 > last || !IsFixed(col, row + 1))
            return false;
        int r = row + 1;
        while (r <= last && IsFixed(col, r))
            ++r;
        if (r <= last)
            SetRow(r);
        return true;
    }
    default:
        return false;
    }
}

bool TProStringGrid::ClipboardKey(int Key, Qt::KeyboardModifiers Shift)
{
    const bool shift = Shift & Qt::ShiftModifier;
    const bool ctrl = Shift & Qt::ControlModifier;
    // Which command, then a plain switch (no member pointer: GCC's sanitizers check a call
    // through one wrongly).
    enum { Cut, Paste, Copy } command;
    if ((ctrl && Key == Qt::Key_X) || (shift && !ctrl && Key == Qt::Key_Delete))
        command = Cut;
    else if ((ctrl && Key == Qt::Key_V) || (shift && !ctrl && Key == Qt::Key_Insert))
        command = Paste;
    else if (ctrl && (Key == Qt::Key_C || Key == Qt::Key_Insert))
        command = Copy;
    else
        return false;
    const TClipboardEvent& ask = command == Cut ? OnClipboardCut : command == Paste ? OnClipboardPaste : OnClipboardCopy;
    bool allow = true;
    if (ask)
        ask(this, allow);
    if (!allow)
        return true;
    switch (command) {
    case Cut: CutSelectionToClipboard(); break;
    case Paste: PasteSelectionFromClipboard(); break;
    case Copy: CopySelectionToClipboard(); break;
    }
    return true;
}

void TProStringGrid::InsertRowKey()
{
    bool allow = true;
    QueryInsertRow(Row(), allow);
    if (!allow)
        return;
    if (FixedRowAlways() && RowCount() <= GetFixedRowsEx()) {
        // Only the heading row: the new row goes below it whatever the insert position, so the
        // heading stays on top, and the heading is a fixed row again once a data row exists.
        const int heading = GetFixedRowsEx();
        DoInsertRow(heading);
        if (FixedRows() < heading && RowCount() > heading)
            SetFixedRows(heading);
        SetRow(1);
    } else if (Navigation()->InsertPosition() == pInsertBefore) {
        // The cursor stays at its index, on the new row, as it does after the row inserted after.
        const int row = Row();
        DoInsertRow(row);
        SetRow(row);
    } else {
        const int row = Row() + 1;
        DoInsertRow(row);
        SetRow(row);
    }
    CalcFooter(-1);
}

void TProStringGrid::DeleteRowKey()
{
    // The heading row of a FixedRowAlways grid is no data row, even while it is the only row.
    if (RowCount() - FixedFooters() - GetFixedRowsEx() < 1)
        return;
    const int row = Row();
    // The cursor stands on a data row whenever one exists; anything else deletes nothing.
    if (row < FixedRows() || row >= RowCount() - FixedFooters())
        return;
    bool allow = true;
    if (OnCanDeleteRow)
        OnCanDeleteRow(this, row, allow);
    if (!allow)
        return;
    DoDeleteRow(row);
    CalcFooter(-1);
}

void TProStringGrid::DisjunctSelectKey(int Key, Qt::KeyboardModifiers Shift)
{
    const bool shift = Shift & Qt::ShiftModifier;
    const bool ctrl = Shift & Qt::ControlModifier;
    const bool rows = MouseActions()->DisjunctRowSelect();
    const bool cols = MouseActions()->DisjunctColSelect();
    if (!rows && !cols)
        return;
    const bool persistent = rows && MouseActions()->RowSelectPersistent();
    const int row = persistent ? RemapRowInv(Row()) : Row();
    const bool rowValid = row >= 0 && row < RowCount() + NumHiddenRows();
    const bool colValid = Col() >= 0 && Col() < ColCount();
    if (IsGridNavigationKey(Key)) {
        if (rows) {
            if (!shift && !ctrl)
                ClearRowSelect();
            if (shift)
                SelectToRowSelect(true);
            else if (rowValid)
                SetRowSelect(row, true);
        }
        if (cols) {
            if (!shift && !ctrl)
                ClearColSelect();
            if (shift)
                SelectToColSelect(true);
            else if (colValid)
                SetColSelect(Col(), true);
        }
    } else if (Key == Qt::Key_Space) {
        if (rows && rowValid)
            SetRowSelect(row, !GetRowSelect(row));
        if (cols && colValid)
            SetColSelect(Col(), !GetColSelect(Col()));
    }
}

// --- Tab -------------------------------------------------------------------------------------
void TProStringGrid::TabEdit(bool Backward)
{
    if (OnKeyDown) {
        int key = Qt::Key_Tab;
        OnKeyDown(this, key, Backward ? platform::ssShift : 0);
        if (key != Qt::Key_Tab)
            return;
    }
    const int firstCol = FixedColsVis();
    const int lastCol = ColCount() - NumFixedRightVis() - 1;
    const int firstRow = FixedRows();
    const int lastRow = RowCount() - FixedFooters() - 1;
    if (lastCol < firstCol || lastRow < firstRow)
        return; // no data cell to go to
    int col = Col();
    int row = Row();
    bool atEnd = false;
    if (!Backward) {
        // A merged block is passed in one step: the next cell is the one after its last line.
        const TGridRect block = DisplayBlock(col, row);
        if (Navigation()->TabAdvanceDirection() == adTopBottom) {
            if (block.Bottom + 1 > lastRow) {
                row = firstRow;
                if (col >= lastCol) {
                    col = firstCol;
                    atEnd = true;
                } else {
                    ++col;
                }
            } else {
                row = block.Bottom + 1;
            }
        } else if (block.Right + 1 > lastCol) {
            col = firstCol;
            if (row >= lastRow) {
                row = firstRow;
                atEnd = true;
            } else {
                ++row;
            }
        } else {
            col = block.Right + 1;
        }
    } else if (Navigation()->TabAdvanceDirection() == adTopBottom) {
        if (row <= firstRow) {
            row = lastRow;
            col = col <= firstCol ? lastCol : col - 1;
        } else {
            --row;
        }
    } else if (col <= firstCol) {
        col = lastCol;
        row = row <= firstRow ? lastRow : row - 1;
    } else {
        --col;
    }
    FocusCell(col, row, true);
    SelectBaseCell();
    if (atEnd && Navigation()->TabToNextAtEnd() && parentWidget()) {
        // The Tab goes on to the next control of the window, as if the grid kept no Tab.
        QAbstractScrollArea::focusNextPrevChild(true);
        return;
    }
    if (Navigation()->AlwaysEdit())
        setFocus();
}

bool TProStringGrid::focusNextPrevChild(bool next)
{
    // With goTabs the grid keeps Tab and Shift+Tab for moving between its cells.
    if (HasOption(goTabs))
        return false;
    return TBaseGrid::focusNextPrevChild(next);
}

// --- typed characters ------------------------------------------------------------------------
void TProStringGrid::GridKeyChar(QKeyEvent& Message)
{
    // Ctrl+C, Ctrl+V and Ctrl+X type no character here (TypedChar gives none with Ctrl), so the
    // clipboard keys never also open the editor.
    QChar typed = TypedChar(Message);
    if (typed.isNull())
        return;
    FKeyFromKeypad = Message.modifiers() & Qt::KeypadModifier;
    TKeysFlagScope fromGrid(FCharFromGrid);
    HandleChar(typed);
}

bool TProStringGrid::WMChar(QChar& Key)
{
    const int col = RemapCol(Col());
    const int row = Row();
    const bool onCell = col >= 0 && row >= 0 && row < RowCount() && Col() < ColCount();
    const bool staticEdit = onCell && HasStaticEdit(col, row);
    if (MouseActions()->RangeSelectAndEdit() && onCell && !staticEdit && IsEditable(col, row) && !EditorMode()) {
        FLastTypedChar = Key;
        SetOptions(Options() | goEditing);
        // What a press on the current cell would do: the range selection shrinks to it, so the
        // editor opens on that cell.
        FocusCell(Col(), row, true);
    }
    if (Key == QLatin1Char('.') && FKeyFromKeypad && ExcelStyleDecimalSeparator())
        Key = QLocale().decimalPoint().at(0);
    if (staticEdit && Key.unicode() != 13)
        return false;
    if (HasOption(goEditing) && (Key.unicode() >= 32 || Key.unicode() == 8)) {
        FLastTypedChar = Key;
        if (!EditorMode() && !staticEdit) {
            EditStartChar = Key; // a control opened by this key takes it as its first character
            ShowEditorChar(Key);
            EditStartChar = QChar();
            return false;
        }
    }
    return true;
}

// --- dialog characters -----------------------------------------------------------------------
bool TProStringGrid::CMDialogChar(QKeyEvent& Message)
{
    // With Alt the window's accelerators answer; a plain character is the grid's to type.
    if (Message.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = Message.text();
    return text.size() == 1 && text[0].isPrint();
}

bool TProStringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && CMDialogChar(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return TBaseGrid::event(event);
}

void TProStringGrid::ApplyEditLimit()
{
    TInplaceEdit* editor = InplaceEditor();
    if (!editor)
        return;
    const int limit = GetEditLimit();
    // A stored text longer than the limit stays whole: the limit holds for typing, never cuts
    // (a line edit cuts the text it is given to its maximum length).
    const int length = int(GetEditText(Col(), Row()).size());
    editor->setMaxLength(limit > 0 ? std::max(limit, length) : 32767);
}
