#pragma once
// The framework string grid the grid component stands on: a widget on QAbstractScrollArea that
// keeps a sparse table of texts with one object slot per cell, column widths and row heights,
// fixed rows and columns, a current cell and a selection, and paints only the visible cells.
//
// Contract (what TBaseGrid and TProStringGrid rely on):
// - Indexes are 0-based; columns and rows below FixedCols/FixedRows are fixed and never scroll.
// - Scrolling is by whole cells: TopRow and LeftCol are the first scrolling row and column shown;
//   the scroll bars count rows and columns, not pixels.
// - Positions come from prefix sums of the sizes (plus GridLineWidth after every line), so
//   CellRect, MouseToCell and scrolling cost no walk over all rows.
// - Paint calls the virtual DrawCell once for every visible cell (fixed cells first), with the
//   cell's client rectangle (Right and Bottom exclusive) and its draw state; Canvas() is the
//   painter during that call. Nothing is allocated per cell.
// - The current cell (Col, Row) and an anchor span the Selection; SelectCell may veto a move.
//   With goRowSelect the selection covers whole rows.
// - The texts and slots of the store survive count changes: lowering ColCount or RowCount and
//   raising it again shows the old texts, as the framework grid does.
// - Sizing: with goColSizing or goRowSizing a drag on a border in the fixed area resizes that
//   column or row (GridState is gsColSizing or gsRowSizing meanwhile). CalcSizingState decides,
//   at the press and while the pointer hovers, whether a point starts sizing.
// - Moving: with goRowMoving a press on a fixed-column cell of a data row, and with goColMoving a
//   press on a header cell of a data column, followed by a drag enters gsRowMoving (gsColMoving);
//   MovePos follows the pointer over the data rows (columns), and the release moves the line from
//   MoveIndex to MovePos through MoveRow (MoveColumn), which calls RowMoved (ColumnMoved). A
//   descendant that returns the state to gsNormal while moving (SetGridState) ends the move.
// - The in-place editor (TInplaceEdit, multi-line) is created on first use through the virtual
//   CreateEditor, placed over the current cell (where its BoundsFor puts it), fed by
//   GetEditText and written back through EditWriteBack (SetEditText here) when it closes
//   (Escape closes it without writing).
// - Keys: a key first goes to KeyDown (navigation); a typed character then goes to KeyPress,
//   from the grid and from its in-place editor alike. Enter opens or closes the editor, Escape
//   closes it unwritten, and a printable character opens it with that character; a KeyPress
//   override that empties the character stops all of that.
// - SetSelection with a rectangle that holds no cell of the grid (one past the last row or
//   column) selects nothing: Selection() is then the cell (ColCount, RowCount) and the cursor
//   stays where it was, until it next moves.
#include "components/grid/core/GridAxis.h"
#include "components/grid/core/GridStore.h"
#include "components/grid/core/GridTypes.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

class QKeyEvent;
class QPainter;
class TStringGrid;

enum TGridOption : quint32 {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
using TGridOptions = quint32;

enum TGridDrawStateFlag : int { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

// The framework's in-place editor: a multi-line plain-text edit that wants Return and hands the
// navigation keys back to its grid. Callers treat it as a line edit: the members below are the
// ones a line edit offers, and every position counts characters of text(), in which a line break
// is the cell's own (CR LF unless the text given used LF or CR alone).
// - text() of an edit that changed nothing is exactly the text setText gave.
// - Up on a line after the first moves the caret in the editor; Up on the first line and Down
//   on any line go to the grid, as PageUp and PageDown do. Tab goes to the grid with goTabs and
//   otherwise moves the focus on to the window's next control, as from a line edit.
// - Line mode (a password, or an input mask) is one line: a line edit inside takes the keys,
//   the focus and the text, so a password shows PasswordCharacter() and never a line break.
class TInplaceLine;

class TInplaceEdit : public QPlainTextEdit {
public:
    explicit TInplaceEdit(TStringGrid* grid);
    TStringGrid* Grid() const { return FGrid; }

    QString text() const;
    void setText(const QString& text);
    QString displayText() const;
    // Replaces the selection (or inserts at the caret), cut to maxLength as typing is.
    void insert(const QString& text);
    void selectAll();
    void deselect();
    int cursorPosition() const;
    void setCursorPosition(int position);
    bool hasSelectedText() const;
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection
    int selectionEnd() const;   // -1 without a selection
    void setSelection(int start, int length);
    int cursorPositionAt(const QPoint& pos) const;
    QRect cursorRect() const;
    int maxLength() const { return FMaxLength; }
    void setMaxLength(int length);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    Qt::Alignment alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);
    void setTextMargins(int left, int top, int right, int bottom);
    QMargins textMargins() const { return FTextMargins; }
    // Wrapping at the editor's width instead of scrolling sideways (never in line mode).
    bool WordWrapping() const { return FWrap; }
    void SetWordWrapping(bool wrap);
    // The zero-based line of the caret and the number of lines, as laid out (wrapped lines count).
    int CaretLine() const;
    int LineCount() const;
    // Line mode and what only it offers.
    bool IsLineMode() const;
    QLineEdit::EchoMode echoMode() const;
    void setEchoMode(QLineEdit::EchoMode mode);
    QChar PasswordCharacter() const { return FPasswordChar; }
    void SetPasswordCharacter(QChar ch);
    QString inputMask() const;
    void setInputMask(const QString& mask);
    bool hasAcceptableInput() const;
    void copy();
    void cut();
    void paste();

    // Where the editor stands over the cell rectangle it is given.
    virtual QRect BoundsFor(const QRect& cell) const { return cell; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    // The edit's own handling of a key (the line edit's in line mode).
    void DefaultKeyPress(QKeyEvent* event);
    // Text that comes from outside the keyboard: the context menu's Paste and a drop. A grid's
    // editor runs its own paste rules on it; this one inserts it.
    virtual void InsertFromOutside(const QString& Text) { insert(Text); }

private:
    friend class TInplaceLine;
    void SetLineMode(bool on);
    // Tab without goTabs: the focus goes to the control before or after the grid.
    bool FocusControlAfterGrid(bool forward);
    TInplaceLine* Line();
    int DocPos(int index) const;
    int TextIndex(int pos) const;
    QString Joined(const QString& plain) const;
    TStringGrid* FGrid;
    TInplaceLine* FLine = nullptr; // made when line mode is first needed
    QString FGiven;                // the text setText gave, while nothing has changed it
    QString FBreak = QStringLiteral("\r\n");
    QMargins FTextMargins;
    int FMaxLength = 32767;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool FWrap = false;
    bool FPassword = false;
    QChar FPasswordChar = QLatin1Char('*');
};

class TStringGrid : public QAbstractScrollArea {
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Dimensions.
    int ColCount() const { return FCols.Count(); }
    void SetColCount(int value);
    int RowCount() const { return FRows.Count(); }
    void SetRowCount(int value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FCols.DefaultSize(); }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FRows.DefaultSize(); }
    void SetDefaultRowHeight(int value);
    int ColWidths(int col) const { return FCols.Size(col); }
    void SetColWidths(int col, int value);
    int RowHeights(int row) const { return FRows.Size(row); }
    void SetRowHeights(int row, int value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    bool HasOption(TGridOption o) const { return (FOptions & o) != 0; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);

    // Cells: stored texts and object slots, without any redirection.
    QString Cells(int col, int row) const { return FStore.Text(col, row); }
    void SetCells(int col, int row, const QString& value);
    TGridStore& Store() { return FStore; }
    const TGridStore& Store() const { return FStore; }

    // Current cell, selection and scrolling.
    int Col() const { return FCurrent.X; }
    void SetCol(int value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int value);
    void FocusCell(int col, int row, bool moveAnchor);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int value);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridState GridState() const { return FGridState; }
    // The column (row) being sized in gsColSizing (gsRowSizing), else -1.
    int SizingIndex() const { return FSizingIndex; }

    // Geometry in viewport coordinates. CellRect is empty for a cell that is not on screen.
    // Laid out right to left (layoutDirection), column 0 stands at the right edge: CellRect and
    // MouseCoord give and take mirrored x; positions (ColPos) stay left to right.
    bool RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    // A rectangle of the left-to-right layout where the right-to-left layout shows it.
    QRect MirrorRect(const QRect& r) const;
    QRect CellRect(int col, int row) const;
    void MouseToCell(int x, int y, int& col, int& row) const;
    TGridCoord MouseCoord(int x, int y) const;
    // Left edge of a column and top edge of a row as if nothing were scrolled.
    qint64 ColPos(int col) const { return FCols.Start(col) + qint64(col) * FGridLineWidth; }
    qint64 RowPos(int row) const { return FRows.Start(row) + qint64(row) * FGridLineWidth; }
    // Client x of the first scrolling column and y of the first scrolling row.
    int ScrollOriginX() const { return int(ColPos(FFixedCols)); }
    int ScrollOriginY() const { return int(RowPos(FFixedRows)); }

    // Store and display columns part once a descendant hides columns (a hidden column keeps its
    // cells in the store at its own index); the framework hides none.
    virtual int RemapCol(int ACol) const { return ACol; }    // display -> store
    virtual int RemapColInv(int ACol) const { return ACol; } // store -> display

    // Repaint requests. RepaintCell takes a display cell (a descendant widens it to a merged
    // block); RepaintRealCell repaints the display cell showing a stored cell, and nothing while
    // that cell's column is hidden.
    virtual void RepaintCell(int ACol, int ARow) { InvalidateCell(ACol, ARow); }
    void RepaintRealCell(int ACol, int ARow);
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);
    void InvalidateGrid();

    // The painter while a paint is running, else null.
    QPainter* Canvas() const { return FCanvas; }

    // In-place editor.
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool value);
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    void ShowEditor();
    void ShowEditorChar(QChar ch);
    void HideEditor();
    void CancelEditor();
    // The editor as Enter, typing, F2, a double click and the always-show option open and close
    // it; a descendant puts its editor control in between.
    virtual void ShowInplaceEdit() { ShowEditor(); }
    virtual void HideInplaceEdit() { HideEditor(); }

    // Row and column structure (cells, sizes and the cursor follow).
    void InsertRowsAt(int row, int count);
    void DeleteRowsAt(int row, int count);
    // Moves a display column: ColumnMoved does the moving, then the grid repaints.
    void MoveColumn(int fromIndex, int toIndex);
    // Display columns only (widths, count and cursor); the store's columns are the caller's,
    // since hidden columns make store and display indexes differ.
    void InsertColumnLines(int col, int count);
    void RemoveColumnLines(int col, int count);
    // Moves a row: RowMoved does the moving, then the grid repaints.
    void MoveRow(int fromIndex, int toIndex);
    // Where the line at x ends up when the line at from moves to to: the moved line lands at to,
    // the lines between close up by one towards from.
    static int LineAfterMove(int x, int from, int to);
    // The line being moved (gsRowMoving / gsColMoving) and where the release would put it.
    int MoveIndex() const { return FMoveIndex; }
    int MovePos() const { return FMovePos; }
    // Rows first.. take the rows first+order[i] (texts, slots and heights): the one step a sort
    // needs after deciding its order. order must be a permutation of 0..order.size()-1.
    void ReorderRows(int first, const std::vector<int>& order);
    // Takes the rows at the given ascending indexes out of the grid in one pass (texts, slots and
    // heights) and hands them over; the rows below close up and the cursor stays on its row.
    struct TRowSet {
        std::vector<std::unique_ptr<TGridRowData>> Rows;
        std::vector<int> Heights;
    };
    TRowSet TakeRowSet(const std::vector<int>& rows);
    // Puts rows back in one pass so that row i ends at positions[i] (ascending, final indexes).
    void PutRowSet(const std::vector<int>& positions, TRowSet set);

    // Scrolls so that the cell is fully visible.
    void ScrollToCell(int col, int row);
    // Key handling as the keyboard reaches it (editors hand keys back here); returns the key as
    // KeyDown left it (0 when a handler swallowed it).
    int HandleKey(int key, Qt::KeyboardModifiers shift);
    // A typed character as the keyboard reaches it; returns it as KeyPress left it (null when
    // discarded), so that an editor inserts what the grid let through.
    QChar HandleChar(QChar key);
    // The character a key event types for KeyPress: Enter, Escape, Backspace or a printable
    // character without Ctrl or Alt; null for any other key.
    static QChar TypedChar(const QKeyEvent& event);

protected:
    virtual void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState);
    virtual bool SelectCell(int ACol, int ARow);
    virtual void TopLeftChanged() {}
    virtual void SizeChanged(int /*oldColCount*/, int /*oldRowCount*/) {}
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    virtual bool CanEditShow() const;
    // Where the in-place editor goes for a cell (a merged block covers more than one cell).
    virtual QRect EditorCellRect(int ACol, int ARow) const { return CellRect(ACol, ARow); }
    virtual TInplaceEdit* CreateEditor();
    // Deletes the in-place editor without writing its text back and leaves editor mode: a
    // descendant's destructor ends editing so while it is still whole.
    void DestroyEditor();
    virtual QString GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const QString& Value);
    // The in-place editor's text going back into the cell as the editor closes (SetEditText
    // here). A descendant that refuses the text may open the editor again from inside it; the
    // editor then stays open and a cursor move that closed it does not happen.
    virtual void EditWriteBack(int ACol, int ARow, const QString& Value) { SetEditText(ACol, ARow, Value); }
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(QChar& Key);
    virtual void DoMouseWheelDown();
    virtual void DoMouseWheelUp();
    virtual void Paint();
    // Whether a press at (X, Y) starts sizing a column or row (goColSizing / goRowSizing: within
    // 3 pixels of a border in the fixed area); Index is the line being sized, SizingPos the
    // border's position and SizingOfs the point's distance from it.
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs);
    TGridState CalcSizingState(int X, int Y, int& Index);
    // Do the moving of MoveColumn and MoveRow: the texts and slots, the size and the cursor go
    // with the line. A descendant that does not call them refuses the move.
    virtual void ColumnMoved(int fromIndex, int toIndex);
    virtual void RowMoved(int fromIndex, int toIndex);
    // The parts of a move, for descendants that move some of them only.
    void MoveColumnData(int fromIndex, int toIndex) { FStore.MoveCol(RemapCol(fromIndex), RemapCol(toIndex)); }
    void MoveColumnSize(int fromIndex, int toIndex) { FCols.Move(fromIndex, toIndex); }
    void MoveRowData(int fromIndex, int toIndex) { FStore.MoveRow(fromIndex, toIndex); }
    void MoveRowSize(int fromIndex, int toIndex) { FRows.Move(fromIndex, toIndex); }
    // The cursor (and anchor) stays on its row (column) when rows (columns) move.
    void MoveRowCursor(int fromIndex, int toIndex);
    void MoveColumnCursor(int fromIndex, int toIndex);
    // A descendant ends a gesture (a refused move returns to gsNormal).
    void SetGridState(TGridState value) { FGridState = value; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Moves the cursor (asking SelectCell) and, with moveAnchor, the selection anchor too.
    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void UpdateScrollBars();
    // Called at the end of every UpdateScrollBars, for a descendant that shapes the bars further.
    virtual void ScrollBarsUpdated() {}
    // Row changes that come in runs (rows hidden, shown, inserted or removed one at a time) sync
    // the scroll bars once, when the event loop next runs: every range change of a scroll bar
    // posts an event, which costs more than the row change itself.
    void UpdateScrollBarsLater();
    void UpdateEditorGeometry();
    int MaxTopRow() const;
    int MaxLeftCol() const;

    TGridStore FStore;

private:
    void DrawRegion(QPainter& p, int firstCol, int lastCol, int firstRow, int lastRow,
                    const QRect& clip);
    int LastVisibleCol() const;
    int LastVisibleRow() const;
    void ClampCursor();

    TGridAxis FCols{64};
    TGridAxis FRows{24};
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FGridLineWidth = 1;
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TColor FColor = platform::clWindow;
    TColor FFixedColor = platform::clBtnFace;
    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridCoord FTopLeft{1, 1};
    TGridState FGridState = gsNormal;
    QPainter* FCanvas = nullptr;
    TInplaceEdit* FInplaceEdit = nullptr;
    bool FEditorMode = false;
    bool FSyncingScrollBars = false;
    bool FScrollBarsPending = false;
    bool FSelectionOff = false; // the selection lies outside the grid: nothing is selected
    int FSizingIndex = -1;
    int FSizingOrigin = 0; // pixel where the sized line starts
    // Moving: the state a press offers (entered at the first drag), the line and the press point.
    TGridState FMoveOffered = gsNormal;
    int FMoveIndex = -1;
    int FMovePos = -1;
    QPoint FMovePress;
};
