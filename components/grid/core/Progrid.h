#pragma once
// TProStringGrid: the string grid the program's windows place. It adds to the base grid its
// settings objects, fonts and header lists, the overridable cell queries through which drawing,
// editing, printing and export learn about a cell, column layout saving, wide-text cells, text
// placing and line counts, and the floating footer.
//
// The windows use: Cells / SetCells (GetCellEx / SetCellEx), ColCount / RowCount and their
// setters, FixedCols / FixedRows, ColWidths / RowHeights, Col / Row, SaveColSizes and the
// settings objects, check boxes (AddCheckBox, GetCheckBoxState, SetCheckBoxState and the
// OnCheckBoxMouseUp event), hiding (HideRow, UnHideRowsAll, HideColumn, UnHideColumn), the
// real row and column of the current cell (GetRealRow, GetRealCol), SelectRows, and the events
// OnGetCellColor, OnDblClickCell, OnKeyPress and OnSelectCell.
//
// Cell events report the cell as the accessors take it: real column, displayed row, so that a
// handler can pass them straight to Cells, GetCheckBoxState and the like.
//
// Indexes: Cells / GetCellEx take a real column and a displayed row (a hidden row is skipped:
// the rows below answer one number lower); GetCellsEx / SetCellsEx take real columns and real
// rows; RowCount, ColCount, Row, Col, widths and heights count displayed rows and columns.
// A hidden row leaves the store whole (texts, property objects, decorations, height) and is kept
// in a list sorted by real index; a hidden column stays in the store at its real index.
#include "components/grid/core/Basegrid.h"
#include "components/grid/core/GridHTMLParts.h"
#include "components/grid/core/ProgridScroller.h"
#include "components/grid/core/ProgridSettings.h"
#include "components/grid/core/ProgridSupport.h"
#include "components/grid/core/Proobj.h"
#include "platform/Controls.h"

class TProStringGridCheck;
class QHelpEvent;
class QPainter;
class QPrinter;
class QIODevice;
class QLabel;
class QMouseEvent;
class TEditLink;
struct THTMLDrawArgs;
struct THTMLDrawResult;
struct TEditControlPlace;

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TGridLook { glStandard, glSoft, glClassic, glZor, glXP };
enum TScrollType { ssNormal, ssFlat, ssEncarta };
enum TSortStyle { ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase, ssShortDateEU,
                  ssShortDateUS, ssCustom, ssFinancial, ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML,
                  ssImages, ssCheckBox, ssUnicode };
enum TCellBorder : int { cbTop = 1, cbLeft = 2, cbRight = 4, cbBottom = 8 };
using TCellBorders = int;
enum TGridBorderStyle { bsNone, bsSingle };



// --- find options (ProgridFind.cpp) ----------------------------------------------------------
// The twelve find options; a TFindParameters value holds any of them (bit n = option n).
enum TFindParameter : quint16 {
    fnMatchCase = 1u << 0,
    fnMatchFull = 1u << 1,
    fnMatchRegular = 1u << 2,
    fnDirectionLeftRight = 1u << 3,
    fnMatchStart = 1u << 4,
    fnFindInCurrentRow = 1u << 5,
    fnFindInCurrentCol = 1u << 6,
    fnIncludeFixed = 1u << 7,
    fnAutoGoto = 1u << 8,
    fnIgnoreHTMLTags = 1u << 9,
    fnBackward = 1u << 10,
    fnIncludeHiddenColumns = 1u << 11,
};
using TFindParameters = quint16;
// --- end of find options ---------------------------------------------------------------------

// --- HTML export and clipboard ---------------------------------------------------------------
// What a paste reports to PasteNotify: whether the cells came from a cut or a copy.
enum TClipOperation { coCut, coCopy };

// What GetVisualProperties gives one cell, for the callers that need a cell's look outside the
// grid's own paint (editors, printing, export, hit tests). A field the grid does not set for the
// cell keeps the value the caller seeded it with.
struct TCellVisuals {
    TGridDrawState State = 0;
    TGridBrush Brush;
    TColor ColorTo = platform::clNone;
    TGridFont Font;
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
};
// --- end of HTML export and clipboard ----------------------------------------------------------

class TProStringGrid : public TBaseGrid {
public:
    // Events: sender first; cell clicks pass the row before the column, decorations the column first.
    using TGridColorEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, TGridDrawState AState,
                                               TGridBrush& ABrush, TGridFont& AFont)>;
    using TGridBorderEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, QPen& APen,
                                                TCellBorders& Borders)>;
    using TGridAlignEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, TAlignment& HAlign,
                                               TVAlignment& VAlign)>;
    using TGridFormatEvent = std::function<void(TProStringGrid* Sender, int ACol, TSortStyle& AStyle,
                                                QString& aPrefix, QString& aSuffix)>;
    using TGetEditorTypeEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, TEditorType& AEditor)>;
    using TRowColBoolEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, bool& Value)>;
    using TCheckTextEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, QString& Value)>;
    using TGridHintEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, QString& HintStr)>;
    using TNotifyEvent = std::function<void(TProStringGrid* Sender)>;

    explicit TProStringGrid(QWidget* parent = nullptr);
    ~TProStringGrid() override;

    // --- cells as the windows see them -------------------------------------------------------
    QString Cells(int ACol, int ARow) { return GetCellEx(ACol, ARow); }
    void SetCells(int ACol, int ARow, const QString& Value) { SetCellEx(ACol, ARow, Value); }
    void* Objects(int ACol, int ARow) const { return GetObjectEx(ACol, ARow); }
    void SetObjects(int ACol, int ARow, void* Object) { SetObjectEx(ACol, ARow, Object); }
    QString GetWideCells(int ACol, int ARow) const;
    void SetWideCells(int ACol, int ARow, const QString& Value);
    bool IsWideCell(int ACol, int ARow) const;

    // --- settings objects (owned) ------------------------------------------------------------
    TPrintSettings* PrintSettings() const { return FPrintSettings.get(); }
    THTMLSettings* HTMLSettings() const { return FHTMLSettings.get(); }
    TBands* Bands() const { return FBands.get(); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    TColumnSize* ColumnSize() const { return FColumnSize.get(); }
    TCellNode* CellNode() const { return FCellNode.get(); }
    TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping.get(); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    TGrouping* Grouping() const { return FGrouping.get(); }
    TBackGround* BackGround() const { return FBackGround.get(); }
    TFilter* Filter() const { return FFilter.get(); }
    TSortSettings* SortSettings() const { return FSortSettings.get(); }
    TDragDropSettings* DragDropSettings() const { return FDragDropSettings.get(); }
    TControlLook* ControlLook() const { return FControlLook.get(); }
    TFloatingFooter* FloatingFooter() const { return FFloatingFooter.get(); }

    // --- fonts and lists ---------------------------------------------------------------------
    platform::Font& FixedFont() { return FFixedFont; }
    platform::Font& ActiveCellFont() { return FActiveCellFont; }
    const QStringList& ColumnHeaders() const { return FColumnHeaders; }
    void SetColumnHeaders(const QStringList& value);
    const QStringList& RowHeaders() const { return FRowHeaders; }
    void SetRowHeaders(const QStringList& value);
    const QStringList& LookupItems() const { return FLookupItems; }
    void SetLookupItems(const QStringList& value) { FLookupItems = value; }

    // --- auxiliary objects -------------------------------------------------------------------
    TFooterPanel* FooterPanel() const { return FFooterPanel; }
    TControlList& ControlList() { return FControlList; }
    TSortIndexList& SortIndexes() { return FSortIndexes; }
    TIntList& ColumnOrder() { return FColumnOrder; }
    std::vector<std::unique_ptr<TGridItem>>& GridItems() { return FGridItems; }
    // Created on first use.
    TArrowWindow* ArrowWindow(TArrowDirection direction);
    TPopupButton* PopupButton();
    TProRichEdit* RichEdit();       // renders rich-text cells
    TProRichEdit* RichEditor();     // edits rich-text cells
    bool ColumnVisible(int ACol) const { return GetVisibleCol(ACol); }
    void SetColumnVisible(int ACol, bool Visible) { SetVisibleCol(ACol, Visible); }

    // --- behaviour properties ----------------------------------------------------------------
    GRID_PROPERTY(bool, EnhRowColMove, true)
    GRID_PROPERTY(bool, EnableWheel, true)
    GRID_PROPERTY(bool, EnableHTML, true)
    GRID_PROPERTY(bool, IntelliZoom, true)
    GRID_PROPERTY(bool, HideFocusRect, false)
    GRID_PROPERTY(bool, FixedAsButtons, false)
    GRID_PROPERTY(bool, AutoSize, false)
    bool IntegralHeight() const { return FIntegralHeight; } // set by SetIntegralHeight
    GRID_PROPERTY(bool, FixedRowAlways, false)
    GRID_PROPERTY(bool, FixedColAlways, false)
    GRID_PROPERTY(bool, URLShow, false)
    GRID_PROPERTY(bool, URLEdit, false) // a right click edits a URL cell
    GRID_PROPERTY(bool, Flat, false)
    GRID_PROPERTY(int, FixedRightCols, 0)
    GRID_PROPERTY(int, FixedFooters, 0)
    GRID_PROPERTY(TGridBorderStyle, BorderStyle, bsSingle)
    GRID_PROPERTY(QString, FloatFormat, QStringLiteral("%.2f"))
    GRID_PROPERTY(QChar, PasswordChar, QLatin1Char('*'))
    GRID_PROPERTY(QString, CheckTrue, QStringLiteral("Y"))
    GRID_PROPERTY(QString, CheckFalse, QStringLiteral("N"))
    GRID_PROPERTY(int, WheelScrollLines, 3)
    GRID_PROPERTY(bool, IsWinXP, false)
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v) { FWordWrap = v; InvalidateGrid(); }
    bool Multilinecells() const { return FMultilinecells; }
    void SetMultilinecells(bool v) { FMultilinecells = v; InvalidateGrid(); }
    bool ShowSelection() const { return FShowSelection; }
    void SetShowSelection(bool v) { FShowSelection = v; InvalidateGrid(); }
    bool ActiveCellShow() const { return FActiveCellShow; }
    void SetActiveCellShow(bool v) { FActiveCellShow = v; InvalidateGrid(); }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment v) { FVAlignment = v; InvalidateGrid(); }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor v) { FHintColor = v; }
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor v) { FSelectionColor = v; InvalidateGrid(); }
    TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(TColor v) { FSelectionTextColor = v; InvalidateGrid(); }
    TColor URLColor() const { return FURLColor; }
    void SetURLColor(TColor v) { FURLColor = v; InvalidateGrid(); }
    TColor ActiveCellColor() const { return FActiveCellColor; }
    void SetActiveCellColor(TColor v) { FActiveCellColor = v; InvalidateGrid(); }
    TGridLook Look() const { return FLook; }
    void SetLook(TGridLook v) { FLook = v; InvalidateGrid(); }

    // --- events ------------------------------------------------------------------------------
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    TGetEditorTypeEvent OnGetEditorType;
    TRowColBoolEvent OnIsFixedCell;
    TRowColBoolEvent OnCanEditCell;
    TRowColBoolEvent OnIsPasswordCell;
    TCheckTextEvent OnGetCheckTrue;
    TCheckTextEvent OnGetCheckFalse;
    TGridHintEvent OnGridHint;
    TNotifyEvent OnResize;
    using TCheckBoxEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, bool State)>;
    using TRadioEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, int AIdx)>;
    using TCanAddRowEvent = std::function<void(TProStringGrid* Sender, bool& CanAdd)>;
    using TCanInsertRowEvent = std::function<void(TProStringGrid* Sender, int ARow, bool& CanInsert)>;
    using TCellsChangedEvent = std::function<void(TProStringGrid* Sender, const TGridRect& R)>;
    using TNodeEvent = std::function<void(TProStringGrid* Sender, int ARow, int ARowReal)>;
    TCheckBoxEvent OnCheckBoxClick;
    // Fired at the left release over a data cell with a check box, with the box's state then.
    TCheckBoxEvent OnCheckBoxMouseUp;
    TRadioEvent OnRadioClick;
    TRadioEvent OnRadioMouseUp;
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;
    TCellsChangedEvent OnCellsChanged;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;
    std::function<void(TProStringGrid* Sender, int ARow)> OnEndRowSize;
    using TClickCellEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol)>;
    using TKeyPressEvent = std::function<void(TProStringGrid* Sender, QChar& Key)>;
    using TSelectCellEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
    // After a double click on a cell (the base cell of a block).
    TClickCellEvent OnDblClickCell;
    // At a left press on a cell (fixed cells included), after the grid has moved its cursor.
    TClickCellEvent OnClickCell;
    // When the keyboard focus leaves the grid for another control (not for its own editor).
    TNotifyEvent OnExit;
    // Every typed character (Enter 13, Escape 27 and Backspace 8 included), from the grid or its
    // in-place editor, before the grid acts on it; the handler may change it, or make it null
    // to discard it.
    TKeyPressEvent OnKeyPress;
    // Before the cursor moves to a cell; CanSelect false keeps it where it is.
    TSelectCellEvent OnSelectCell;

    // --- selections (ProgridSelect.cpp); display rows -----------------------------------------
    // Selects ACount rows from ARow over the data columns; ARow = RowCount (one past the last
    // row) leaves no row selected. With MouseActions.DisjunctRowSelect the rows go into the
    // row-selection set instead (real rows with RowSelectPersistent).
    void SelectRows(int ARow, int ACount);
    // The row-selection set; rows outside 0 .. RowCount + NumHiddenRows - 1 raise EProGridError.
    bool GetRowSelect(int ARow);
    void SetRowSelect(int ARow, bool Value);
    int GetRowSelectCount() const;
    void ClearRowSelect();
    // The column-selection set of MouseActions.DisjunctColSelect, by display column; columns
    // outside 0 .. ColCount - 1 raise EProGridError.
    bool GetColSelect(int ACol);
    void SetColSelect(int ACol, bool Value);
    int GetColSelectCount() const;
    void ClearColSelect();

    // --- cell queries (one road for drawing, editing, printing and export) -------------------
    virtual void GetCellHint(int ACol, int ARow, QString& AHint);
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TGridFont& AFont);
    virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TGridFont& AFont);
    virtual void GetCellBorder(int ACol, int ARow, QPen& APen, TCellBorders& Borders);
    virtual void GetCellPrintBorder(int ACol, int ARow, QPen& APen, TCellBorders& Borders);
    virtual void GetCellAlign(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetColFormat(int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix);
    virtual void GetCellEditor(int ACol, int ARow, TEditorType& AEditor);
    virtual void GetCellFixed(int ACol, int ARow, bool& IsFixed);
    virtual void GetCellReadOnly(int ACol, int ARow, bool& CanEdit);
    virtual void GetCellPassword(int ACol, int ARow, bool& IsPassword);
    virtual QString GetCheckTrue(int ACol, int ARow);
    virtual QString GetCheckFalse(int ACol, int ARow);
    virtual bool GetFilter(int ACol);
    // Alignment of a cell as drawn: horizontal in the low byte, vertical in the high byte.
    int GetCellAlignment(int ACol, int ARow);

    // --- real and display indexes (ProgridHidden.cpp) ----------------------------------------
    // Display column -> real column, and back; real row -> display row, and back.
    int RemapCol(int ACol) const override;
    int RemapColInv(int ACol) const override;
    int RemapRow(int ARow) const;
    int RemapRowInv(int ARow) const;
    int RealColIndex(int ACol) const { return RemapCol(ACol); }
    int DisplColIndex(int ACol) const { return RemapColInv(ACol); }
    int DisplRowIndex(int ARow) const { return RemapRow(ARow); }
    int RealRowIndex(int ARow) const { return RemapRowInv(ARow); }
    int GetRealCol() const { return RemapCol(Col()); }
    int GetRealRow() const { return RemapRowInv(Row()); }

    // --- hidden columns ----------------------------------------------------------------------
    void HideColumn(int ACol) { HideColumns(ACol, ACol); }
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ACol) { UnHideColumns(ACol, ACol); }
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll();
    bool IsHiddenColumn(int ACol) const;
    int NumHiddenColumns() const { return static_cast<int>(FHiddenCols.size()); }
    bool GetVisibleCol(int ACol) const { return !IsHiddenColumn(ACol); }
    void SetVisibleCol(int ACol, bool Value);

    // --- hidden rows (real indexes) ----------------------------------------------------------
    void HideRow(int ARow) { HideRows(ARow, ARow); }
    void HideRows(int FromRow, int ToRow);
    void HideRowsEx(int FromRow, int ToRow) { HideRows(FromRow, ToRow); }
    // Hides the rows of an ascending list in one pass.
    void HideRowList(const TIntList& List);
    void HideRowList(const std::vector<int>& List);
    void UnHideRow(int ARow) { UnHideRows(ARow, ARow); }
    void UnHideRows(int FromRow, int ToRow);
    void UnHideRowsAll();
    void UnHideRowList() { UnHideRowsAll(); }
    bool IsHiddenRow(int ARow) const;
    int NumHiddenRows() const { return static_cast<int>(FGridItems.size()); }
    // The kept row of a hidden real row, or null.
    const TGridItem* HiddenRow(int ARow) const;

    // --- cells by real index -----------------------------------------------------------------
    QString GetCellsEx(int ACol, int ARow);
    void SetCellsEx(int ACol, int ARow, const QString& Value);
    int GetAllColCount() const { return ColCount() + NumHiddenColumns(); }
    int GetAllRowCount() const { return RowCount() + NumHiddenRows(); }
    int GetAllColWidths(int ACol) const;
    void SetAllColWidths(int ACol, int Value);
    int GetRowCountEx() const { return RowCount(); }
    void SetRowCountEx(int Value);
    int GetColCountEx() const { return ColCount(); }
    void SetColCountEx(int Value);

    // --- output range of files, clipboard and printing (display indexes) ---------------------
    // With OutputFixedCells the whole grid; otherwise the data cells only, without the fixed
    // rows and columns, the right fixed columns and the footer rows. Hidden rows and columns are
    // not displayed and so never in the range. The counts never fall below 0: a grid that is all
    // fixed cells has an empty range (end before start), not a negative size.
    GRID_PROPERTY(bool, OutputFixedCells, true)
    int GetSaveStartCol() const;
    int GetSaveStartRow() const;
    int GetSaveEndCol() const;
    int GetSaveEndRow() const;
    int GetSaveColCount() const;
    int GetSaveRowCount() const;
    // Per-cell colours (display column). Clearing a colour (clNone) frees the property object
    // only when nothing else is kept in it: a check box, a merge or a font survive.
    TColor Colors(int ACol, int ARow) const;
    void SetColors(int ACol, int ARow, TColor Value);
    TColor FontColors(int ACol, int ARow) const;
    void SetFontColors(int ACol, int ARow, TColor Value);
    void SetRowColor(int ARow, TColor AColor);
    void SetRowFontColor(int ARow, TColor AColor);

    // --- structure (ProgridRows.cpp); display indexes ----------------------------------------
    virtual void InsertRows(int ARow, int ACount);
    virtual void RemoveRows(int ARow, int ACount);
    virtual void RemoveRowsEx(int ARow, int ACount);
    void RemoveRowsInternal(int ARow, int ACount) { RemoveRows(ARow, ACount); }
    void AddRow();
    virtual void InsertCols(int ACol, int ACount);
    virtual void RemoveCols(int ACol, int ACount);
    void AddColumn() { InsertCols(ColCount(), 1); }
    // Rectangles of real columns and displayed rows.
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearRows(int ARow, int ACount);
    void ClearCols(int ACol, int ACount);
    void ClearNormalRows(int ARow, int ACount);
    void ClearNormalCols(int ACol, int ACount);
    void ClearNormalCells();
    void Clear();
    void ClearSelection();
    void RemoveDuplicates(int ACol, bool Flag);
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void HideSelectedRows();
    void HideUnSelectedRows();
    void MergeColumnCells(int ACol, bool All);
    void SplitColumnCells(int ACol);
    void MergeRowCells(int ARow, bool All);
    void SplitRowCells(int ARow);
    void SplitAllCells();
    void MergeCols(int ACol1, int ACol2);
    bool IsCell(const QString& Text, int& ACol, int& ARow);
    virtual void CellsChanged(const TGridRect& R);
    // A counted lock during which nothing is painted.
    void BeginUpdate();
    void EndUpdate();
    // No cell is asked to repaint under the lock: EndUpdate repaints the whole grid (a load of a
    // million cells would otherwise work out a million cell rectangles for nothing).
    void RepaintCell(int ACol, int ARow) override;

    // --- editability and the combo list (ProgridEdit.cpp) ------------------------------------
    bool IsEditable(int ACol, int ARow);
    bool IsFixed(int ACol, int ARow) const override;
    bool IsPassword(int ACol, int ARow);
    virtual void UpdateEditingCell(int ACol, int ARow, const QString& Value);
    bool ForcedEdit() const { return FForcedEdit; }
    void SetForcedEdit(bool Value) { FForcedEdit = Value; }
    void ClearComboString();
    void AddComboString(const QString& S);
    void AddComboStringObject(const QString& S, void* AObject);
    bool RemoveComboString(const QString& S);
    bool SetComboSelectionString(const QString& S);
    void SetComboSelection(int Idx) { FComboSelection = Idx; }
    int ComboSelection() const { return FComboSelection; }
    int GetComboCount() const { return static_cast<int>(FComboItems.size()); }
    const QStringList& ComboItems() const { return FComboItems; }
    void* ComboObject(int Index) const;

    // --- decorations (ProgridDecor.cpp) ------------------------------------------------------
    virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
    virtual TCellType GetCellType(int ACol, int ARow);
    TCellGraphic* CreateCellGraphic(int ACol, int ARow);
    void FreeCellGraphic(int ACol, int ARow);
    void RemoveCellGraphic(int ACol, int ARow, TCellType CellType);
    void AddCheckBox(int ACol, int ARow, bool State, bool Data);
    bool HasCheckBox(int ACol, int ARow);
    bool HasDataCheckBox(int ACol, int ARow);
    bool GetCheckBoxState(int ACol, int ARow, bool& State);
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    virtual bool ToggleCheck(int ACol, int ARow, bool FromUser);
    void ToggleCheckBox(int ACol, int ARow) { ToggleCheck(ACol, ARow, false); }
    bool IsInCheckBox(int ACol, int ARow, int X, int Y);
    void RemoveCheckBox(int ACol, int ARow);
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList* Options);
    QStringList* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    bool IsRadio(int ACol, int ARow);
    bool GetRadioIdx(int ACol, int ARow, int& Idx);
    void SetRadioIdx(int ACol, int ARow, int Idx);
    QStringList* GetRadioStrings(int ACol, int ARow);
    void ToggleRadio(int ACol, int ARow, bool FromUser);
    void RemoveRadio(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctRadio); }
    void AddBitmap(int ACol, int ARow, QImage* ABitmap, bool Transparent, TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* GetBitmap(int ACol, int ARow);
    void RemoveBitmap(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctBitmap); }
    void AddPicture(int ACol, int ARow, QImage* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                    TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                          TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* GetPicture(int ACol, int ARow);
    void RemovePicture(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctPicture); }
    void AddFilePicture(int ACol, int ARow, TFilePicture* APicture, bool Transparent, TStretchMode StretchMode,
                        int Padding, TCellHAlign HAlign, TCellVAlign VAlign);
    TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                    TCellHAlign HAlign, TCellVAlign VAlign);
    TFilePicture* GetFilePicture(int ACol, int ARow);
    void RemoveFilePicture(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctFilePicture); }
    void AddIcon(int ACol, int ARow, QImage* AIcon, TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* CreateIcon(int ACol, int ARow, TCellHAlign HAlign, TCellVAlign VAlign);
    void RemoveIcon(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctIcon); }
    void AddImageIdx(int ACol, int ARow, int Idx, TCellHAlign HAlign, TCellVAlign VAlign);
    bool GetImageIdx(int ACol, int ARow, int& Idx);
    void RemoveImageIdx(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctImageList); }
    void AddDataImage(int ACol, int ARow, int Idx, TCellHAlign HAlign, TCellVAlign VAlign);
    bool HasDataImage(int ACol, int ARow);
    void RemoveDataImage(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctDataImage); }
    TIntList* AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign HAlign, TCellVAlign VAlign);
    void RemoveMultiImage(int ACol, int ARow);
    void AddProgress(int ACol, int ARow, TColor Color, TColor FontColor);
    void AddProgressEx(int ACol, int ARow, TColor Color, TColor TextColor, TColor ColorTo, TColor TextColorTo);
    void RemoveProgress(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctProgress); }
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    void SetProgressPie(int ACol, int ARow, int Value);
    void RemoveProgressPie(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctProgressPie); }
    void AddComment(int ACol, int ARow, const QString& Comment);
    bool IsComment(int ACol, int ARow, QString& Comment);
    void RemoveComment(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctComment); }
    void AddMarker(int ACol, int ARow, int From, int Len);
    void GetMarker(int ACol, int ARow, int& From, int& Len);
    void RemoveMarker(int ACol, int ARow);
    void AddButton(int ACol, int ARow, int BW, int BH, const QString& Caption, TCellHAlign HAlign,
                   TCellVAlign VAlign);
    void AddBitButton(int ACol, int ARow, int BW, int BH, const QString& Caption, QImage* Glyph,
                      TCellHAlign HAlign, TCellVAlign VAlign);
    QImage* CreateBitButton(int ACol, int ARow, int BW, int BH, const QString& Caption, TCellHAlign HAlign,
                            TCellVAlign VAlign);
    bool HasButton(int ACol, int ARow);
    QRect ButtonRect(int ACol, int ARow);
    void SetButtonText(int ACol, int ARow, const QString& Caption);
    void PushButton(int ACol, int ARow, bool Down);
    void RemoveButton(int ACol, int ARow);
    void AddRotated(int ACol, int ARow, int AAngle, const QString& S);
    bool IsRotated(int ACol, int ARow, int& AAngle);
    void SetRotated(int ACol, int ARow, int AAngle);
    void RemoveRotated(int ACol, int ARow) { RemoveCellGraphic(ACol, ARow, ctRotated); }
    bool HasDataCell(int ACol, int ARow);
    bool HasStaticEdit(int ACol, int ARow);
    void QueryAddRow(bool& CanAdd);
    void QueryInsertRow(int ARow, bool& CanInsert);
    const QList<QImage>* GridImages() const { return FGridImages; }
    void SetImages(const QList<QImage>* Value) { FGridImages = Value; }

    // --- tree nodes (ProgridNodes.cpp); ARow is a displayed row ------------------------------
    void AddNode(int ARow, int Span);
    void AddSummary(int ARow);
    void RemoveNode(int ARow);
    void RemoveAllNodes();
    bool IsNode(int ARow);
    bool IsSummary(int ARow);
    bool GetNodeState(int ARow);
    void SetNodeState(int ARow, bool Contracted);
    int GetNodeLevel(int ARow);
    int GetNodeSpan(int ARow);
    void SetNodeSpan(int ARow, int Span);
    int GetNodeSpanType(int ARow);
    int GetParentRow(int ARow);
    bool InNodeRect(int ARow, int X);
    void ExpandNode(int ARow);
    void ContractNode(int ARow);
    void ExpandAll();
    void ContractAll();
    void InsertChildRow(int ARow);
    void RemoveChildRow(int ARow);
    int NodeCount() const { return FNodeCount; }
    bool HasNodes() const override { return FNodeCount > 0; }
    // Recalculates and repaints a cell (the footer hooks in here).
    virtual void UpdateCell(int ACol, int ARow);
    // The text of a cell as saved to files.
    virtual QString SaveCell(int ACol, int ARow);

    // --- sorting (ProgridSort.cpp); display rows, real columns ------------------------------
    // Each sort decodes every row's key once, decides the order on an index vector exactly as
    // the row-swapping quicksort would, then moves the rows in one pass (texts, objects,
    // heights, selection flags and the cross-reference entries). Nothing changes before the
    // order is known, so an exception from an event handler leaves the grid as it was.
    using TCustomCompareEvent = std::function<void(TProStringGrid* Sender, const QString& Str1,
                                                   const QString& Str2, int& Res)>;
    using TRawCompareEvent = std::function<void(TProStringGrid* Sender, int ACol, int Row1, int Row2, int& Res)>;
    // The rows passed are the rows as they stand before the sort moves anything.
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    int Compare(int ACol, int ARow1, int ARow2);
    int CompareLine(int ACol, int ARow1, int ARow2);
    int CompareLineIndexed(int AIdx, int ARow1, int ARow2);
    bool SortLine(int ACol, int ARow1, int ARow2);
    void SortByColumn(int ACol);
    void QuickSort(int ACol, int Left, int Right);
    void QuickSortIndexed(int Left, int Right);
    virtual void QSort();
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QUnSort();
    virtual void SortSwapRows(int ARow1, int ARow2);
    void InitSortXRef();
    TIntList& SortXRef() { return FSortXRef; }
    // The row a display row had when the cross-reference list was set up, and back.
    int UnSortedRowIndex(int ARow) const;
    int SortedRowIndex(int ARow) const;

    // --- typed cells, statistics, numbering, sizing to contents, swapping (ProgridStats.cpp) --
    // Ints and Floats read an empty cell as 0; any other text that is not a number raises
    // EProGridError ("Cell does not contain integer value", "Cell does not contain a float
    // value"). Floats are written with FloatFormat; a format that does not fit one number falls
    // back to "%.2f" rather than failing or reading memory it was not given.
    int GetInts(int ACol, int ARow);
    void SetInts(int ACol, int ARow, int Value);
    double GetFloats(int ACol, int ARow);
    void SetFloats(int ACol, int ARow, double Value);
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    double ColumnMin(int ACol, int FromRow, int ToRow);
    double ColumnMax(int ACol, int FromRow, int ToRow);
    double RowSum(int ARow, int FromCol, int ToCol);
    double RowAvg(int ARow, int FromCol, int ToCol);
    double RowMin(int ARow, int FromCol, int ToCol);
    double RowMax(int ARow, int FromCol, int ToCol);
    // The selection as text: tab between cells, CR LF between rows.
    QString SelectedText();
    GRID_PROPERTY(bool, NumberingReverse, false)
    GRID_PROPERTY(int, NumberingOffset, 0)
    GRID_PROPERTY(int, NumberingSkip, 0)
    GRID_PROPERTY(int, MinColWidth, 0)
    GRID_PROPERTY(int, MaxColWidth, 0)
    GRID_PROPERTY(int, MinRowHeight, 0)
    GRID_PROPERTY(int, MaxRowHeight, 0)
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    void AutoSizeCol(int ACol) { SizeToWidth(ACol, false); }
    void SizeToWidth(int ACol, bool OnlyGrow);
    void AutoSizeRows(bool DoFixedRows, int Padding);
    void AutoSizeRow(int ARow) { SizeToHeight(ARow, false); }
    void SizeToHeight(int ARow, bool OnlyGrow);
    void SizeToLines(int ARow, int Lines, int Padding);
    void SwapColumns(int ACol1, int ACol2);
    void SwapRows(int ARow1, int ARow2);

    // --- decoration sizes for the text layout (ProgridGraphic.cpp) ----------------------------
    // The cell's decoration (null when none) with its pixel size W x H, whether the cell's text
    // still shows beside it, and its alignments. ACol is a real column.
    TCellGraphic* GetGraphicDetails(int ACol, int ARow, int& W, int& H, bool& DisplText, TCellHAlign& HA,
                                    TCellVAlign& VA);

    // --- decoration drawing (ProgridDecorDraw.cpp) -------------------------------------------
    // Where a decoration of W x H goes in the working rectangle R by its alignments; TextWidth is
    // the measured text width (0 when not measured) and TextAlign the text's own alignment.
    static QPoint DecorationOrigin(const QRect& R, TCellHAlign HA, TCellVAlign VA, int W, int H, int TextWidth,
                                   TAlignment TextAlign);
    // The name of the check-box bitmap a bitmap style draws ("ASGCHK01".."08"); empty for the
    // styles drawn through QStyle, from the user's glyphs or in code.
    static QString CheckGlyphName(TControlStyle Style, bool Checked, bool Enabled);
    // Draws the check-box glyph of the control style in a CheckSize square centred in R.
    void DrawCheckGlyph(QPainter* Canvas, const QRect& R, bool Checked, bool Enabled);
    // Draws the node glyph of a ctNode decoration at display row ARow; R is the cell rectangle.
    void DrawNodeGlyph(QPainter* Canvas, int ARow, const QRect& R, const TCellGraphic* G);
    // The name of the radio bitmap a bitmap style draws ("ASGRAD01".."08"); empty otherwise.
    static QString RadioGlyphName(TControlStyle Style, bool On, bool Enabled);
    // Draws the radio glyph of the control style in a RadioSize square centred in R.
    void DrawRadioGlyph(QPainter* Canvas, const QRect& R, bool On, bool Enabled);
    // The squares of a radio group's buttons in the working rectangle R (one per item, in item
    // order) and where each caption starts; the same layout draws and hit-tests the group.
    std::vector<QRect> RadioButtonBoxes(int ACol, int ARow, const QRect& R, std::vector<QPoint>* CaptionAt = nullptr);
    // The decoration step of one cell after its text: G is the cell's decoration with its size
    // W x H from GetGraphicDetails, R the working rectangle of the cell (one pixel outside the
    // cell), TextWidth the width the text step kept (0 when not measured) and TextAlign the text's
    // alignment. ACol is a real column. Node glyphs are drawn by DrawNodeGlyph.
    void DrawCellDecoration(QPainter* Canvas, int ACol, int ARow, const QRect& R, TCellGraphic* G, int W, int H,
                            int TextWidth, TAlignment TextAlign, TGridDrawState AState);
    // The colour of a comment's corner triangle; clNone draws none.
    TColor CommentColor() const { return FCommentColor; }
    void SetCommentColor(TColor Value) { FCommentColor = Value; InvalidateGrid(); }

    // --- column layout -----------------------------------------------------------------------
    // Saving and loading go through the registered column store (GridColumnStore.h).
    void SaveColSizes();
    void LoadColSizes();
    void SaveColPositions();
    void LoadColPositions();
    void SetColumnOrder();
    void ResetColumnOrder();

    // --- text position and line counts -------------------------------------------------------
    // Moves R's Left and Top to where Text, rotated by Angle degrees, starts in its alignment.
    void CalcTextPos(QRect& R, int Angle, const QString& Text, TAlignment HAlign, TVAlignment VAlign);
    static void RotatedTextPos(QRect& R, TAlignment HAlign, TVAlignment VAlign, int A, int B, int C, int D,
                               int Angle);
    int MaxLinesInRow(int ARow);
    int MaxLinesInGrid();
    int MaxCharsInCol(int ACol);

    // --- life cycle --------------------------------------------------------------------------
    // Called by the owner once the design properties are set (headers, saved widths, options).
    virtual void Loaded();
    // Places the grid, rounding the height to whole rows when IntegralHeight is set.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int UpdateCount() const { return FUpdateCount; }
    // Skips the next Invalidate once.
    void SkipNextInvalidate() { FSkipInvalidate = true; }
    void Invalidate();
    // Places the footer panel at the bottom edge after the floating footer changed.
    void UpdateFooterPanel();

    // --- painting, filter, cell drawing, rich text and cell checks -----------------------------
    // (ProgridPaint.cpp, ProgridFilter.cpp, ProgridCellDraw.cpp, ProgridRich.cpp, ProgridCheck.cpp)
    using TGridBorderPropEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, QPen& LeftPen,
                                                    QPen& TopPen, QPen& RightPen, QPen& BottomPen)>;
    using TFloatFormatEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, bool& IsFloat,
                                                 QString& FloatFormat)>;
    using TAutoRowEvent = std::function<void(TProStringGrid* Sender, int ARow)>;
    using TFilterProgressEvent = std::function<void(TProStringGrid* Sender, int Progress)>;
    using TCustomCellDrawEvent = std::function<void(TProStringGrid* Sender, QPainter* Canvas, int ACol, int ARow,
                                                    TGridDrawState AState, QRect ARect, bool Printing)>;
    using TSelectionChangedEvent = std::function<void(TProStringGrid* Sender, int ALeft, int ATop, int ARight,
                                                      int ABottom)>;
    TGridBorderPropEvent OnGetCellBorderProp;
    TFloatFormatEvent OnGetFloatFormat;
    TAutoRowEvent OnAutoInsertRow;
    TAutoRowEvent OnAutoDeleteRow;
    TFilterProgressEvent OnFilterProgress;
    TNotifyEvent OnRichEditSelectionChange;
    TCustomCellDrawEvent OnCustomCellDraw;
    TSelectionChangedEvent OnSelectionChanged;
    GRID_PROPERTY(bool, EnhTextSize, false)
    GRID_PROPERTY(bool, URLFull, false)
    GRID_PROPERTY(bool, AutoNumAlign, false)
    GRID_PROPERTY(bool, SelectionRectangle, false)
    GRID_PROPERTY(bool, SelectionResizer, false)
    GRID_PROPERTY(bool, SelectionRTFKeep, false)
    GRID_PROPERTY(TColor, SelectionRectangleColor, platform::clBlack)
    GRID_PROPERTY(int, MaxEditLength, 0)
    // How files save a cell: the displayed text (else the stored one), HTML tags kept.
    GRID_PROPERTY(bool, SaveDisplayText, true)
    GRID_PROPERTY(bool, SaveKeepsHTML, true)
    // The glZor/glXP fixed-cell gradient, top to bottom.
    TColor ZorGradFrom() const { return platform::ColorToRGB(FLookColor); }
    TColor ZorGradTo() const { return platform::ColorToRGB(FLookColorTo); }
    // FixedRows and FixedCols as the dimension properties give them: 1 for a grid without fixed
    // rows (columns) while FixedRowAlways (FixedColAlways) is set; setting FixedRows remembers it.
    int GetFixedRowsEx() const { return FixedRows() == 0 && FixedRowAlways() ? 1 : FixedRows(); }
    void SetFixedRowsEx(int Value);
    int GetFixedColsEx() const { return FixedCols() == 0 && FixedColAlways() ? 1 : FixedCols(); }
    void SetFixedColsEx(int Value) { SetFixedCols(Value); }
    int GetDefRowHeightEx() const { return DefaultRowHeight(); }
    void SetDefRowHeightEx(int Value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(int Value) { FFixedRowHeight = Value; }
    int FixedColWidth() const { return ColCount() > 0 ? ColWidths(0) : 0; }
    // The text margins of a cell (XYOffset once the scrolling setters hold it).
    QPoint CellTextMargins() const;
    // Rows that fail the filter are hidden while it is on; switching it off shows exactly the rows
    // it hid (rows hidden otherwise, such as contracted nodes, stay hidden).
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool Value);
    virtual bool MatchFilter(int ARow);
    void FilterRow(int ARow);
    void ApplyFilter();
    // Hooks around selection, editing, automatic row insertion and deletion, and cell texts.
    virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    // The caret of the open editor moved (text, caret position, caret index); (-1, -1) and -1
    // when the edit ends.
    virtual void EditProgress(const QString& /*AText*/, QPoint /*APos*/, int /*ACaret*/) {}
    virtual void DoInsertRow(int ARow);
    virtual void DoDeleteRow(int ARow);
    virtual QString CalcCell(int ACol, int ARow);
    virtual void LoadCell(int ACol, int ARow, const QString& Value);
    // The text as drawn: the cell text, or the number in the float format OnGetFloatFormat gives.
    virtual QString GetFormattedCell(int ACol, int ARow);
    // Size of a cell's text in pixels (HTML, rich text, wide and plain; wrapped at the column
    // width when ByColumnWidth; the bounding box of a rotated text).
    QSize GetCellTextSize(int ACol, int ARow, bool ByColumnWidth);
    // The bounding box of a w x h text turned by Angle degrees, with a 12-pixel margin.
    static QSize RotatedTextSize(int w, int h, int Angle);
    // The cells, then, while the current cell is edited, a frame around it.
    void Paint() override;
    void DrawSortIndicator(QPainter* Canvas, int X, int Y, int ACol);
    void DrawSizingLine(QPainter* Canvas, int X);
    // Loads the cell's rich text into the rendering control; RTFPaint draws it into R.
    void CellToRich(int ACol, int ARow, TProRichEdit* Rich);
    void RTFPaint(int ACol, int ARow, QPainter* Canvas, const QRect& R);
    // The cell checker (not owned); CheckCells is true when no cell of the range changed.
    TProStringGridCheck* CellChecker() const { return FCellChecker; }
    void SetCellChecker(TProStringGridCheck* Value) { FCellChecker = Value; }
    bool CheckCells(int ACol1, int ARow1, int ACol2, int ARow2);
    bool CheckCell(int ACol, int ARow);

private:
    void DrawCellText(QPainter* Canvas, int ACol, int ARow, QRect& R, TGridDrawState AState, int RealCol,
                      TColor SavedBrush, TColor SavedFontColor, int GraphicW, int GraphicH, bool DisplText,
                      TCellHAlign GraphicHA, TCellVAlign GraphicVA, int& TextWidth);
    void DrawCellBorders(QPainter* Canvas, int ACol, int ARow, QRect R);
    void DrawFixedEdges(QPainter* Canvas, int ACol, int ARow, QRect R);
    void DrawTreeLines(QPainter* Canvas, int ARow, QRect R);
    void DrawBackGroundBitmap(QPainter* Canvas, int ACol, int ARow, const QRect& R);
    bool SortGlyphShown(int ACol, int ARow);
    // Shows the real rows the filter hid; they are ascending.
    void UnHideFilterRows();
    // Draws the outer frame of the soft, Zor and XP looks after the frame's own paint.
    friend class TFrameOutline;
    void PaintFrameOutline(QPainter* Canvas);
    QObject* FFrameOutline = nullptr;
    TProStringGridCheck* FCellChecker = nullptr;
    bool FFilterActive = false;
    int FFilterFixedRows = 0;
    std::vector<int> FFilterRows; // real rows the filter hid, ascending
    int FFixedRowHeight = 21;

public:
    // --- drawing hooks -----------------------------------------------------------------------
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TGridBrush& ABrush, TColor& AColorTo, TGridFont& AFont, TAlignment& HA,
                             TVAlignment& VA, bool& WW) override;
    // The same look as one value, starting from Seed.
    TCellVisuals CellVisuals(int ACol, int ARow, bool Print, bool Select, bool Remap, TCellVisuals Seed = {});
    void DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State) override;
    // Draws one cell with the grid's colours and fonts outside the grid's own paint (footer).
    void PaintFooterCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState State);

    // --- grouping and footer calculation (ProgridGroup.cpp) ----------------------------------
    // Group sorts by the column, puts a header row (a node) before each run of equal texts and,
    // with Grouping.Summary, a summary row after it, and removes the column; UnGroup puts the
    // column back and takes the header and summary rows away (the rows stay in group order).
    // GroupColumn is -1 while the grid is not grouped.
    int GroupColumn() const { return FGroupColumn; }
    void SetGroupColumn(int ACol);
    void Group(int ACol);
    void UnGroup();
    // Each group's result over its data rows goes to its summary row with Summary, else to its
    // header row.
    void GroupSum(int ACol);
    void GroupAvg(int ACol);
    void GroupMin(int ACol);
    void GroupMax(int ACol);
    void GroupCount(int ACol);
    // The footer row's cells by the calculation kept in each one (visible fsFixedLastRow
    // footer only); -1 for every column.
    void CalcFooter(int ACol);
    virtual void DoCalcFooter(int ACol);
    void UpdateFooter();
    void FloatFooterUpdate() override;
    TColor ColorsTo(int ACol, int ARow) const;
    void SetColorsTo(int ACol, int ARow, TColor Value);

    // --- scrolling and column stretching (ProgridScroll.cpp) ----------------------------------
    // Brings a cell into view, putting it near the middle when it was outside; nothing for a
    // cell beyond the grid.
    void ScrollInView(int ACol, int ARow);
    // Makes the column (-1: the last) fill the client width left by the others, with
    // ColumnSize.Stretch set; a column at or beyond ColCount raises EProGridError.
    void StretchColumn(int ACol);
    void StretchRightColumn() { StretchColumn(ColCount() - 1); }

    // --- scroll bars, size notifications, appearance setters (ProgridScrollBars.cpp, ProgridSizing.cpp, ProgridLooks.cpp)
    // The bars count whole rows and columns. Without ScrollSynch (or goThumbTracking) the cells
    // follow a dragged thumb only when it is let go; ScrollHints shows "Col : n" / "Row : n"
    // beside the pointer while a thumb is dragged, n the first line the grid would then show
    // (OnScrollHint may change the text). ScrollProportional sizes each thumb by the visible
    // share of the lines. There is no flat scroll-bar library here: ScrollType, ScrollColor and
    // ScrollWidth are kept and the standard bars stay.
    using TScrollHintEvent = std::function<void(TProStringGrid* Sender, int ARow, QString& HintStr)>;
    using TColumnSizeEvent = std::function<void(TProStringGrid* Sender, int ACol)>;
    using TUpdateColumnSizeEvent = std::function<void(TProStringGrid* Sender, int ACol, int& AWidth)>;
    TScrollHintEvent OnScrollHint;
    // After the user sized a column (at the release); OnEndRowSize is its row counterpart.
    TColumnSizeEvent OnEndColumnSize;
    TUpdateColumnSizeEvent OnUpdateColumnSize;
    TScrollType ScrollType() const { return FScrollType; }
    void SetScrollType(TScrollType Value);
    TColor ScrollColor() const { return FScrollColor; }
    void SetScrollColor(TColor Value);
    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int Value);
    bool ScrollSynch() const { return FScrollSynch; }
    void SetScrollSynch(bool Value);
    TScrollHintType ScrollHints() const { return FScrollHints; }
    void SetScrollHints(TScrollHintType Value) { FScrollHints = Value; }
    bool ScrollProportional() const { return FScrollProportional; }
    void SetScrollProportional(bool Value);
    void UpdateHScroller();
    void UpdateVScroller();
    // The flat scroll-bar calls; without the library FlatInit leaves the flag clear and the
    // others do nothing.
    bool FlatScrollBars() const { return FFlatInit; }
    void FlatInit() { FFlatInit = false; }
    void FlatDone() { FFlatInit = false; }
    void FlatUpdate() {}
    void UpdateType() {}
    void UpdateColor() {}
    void UpdateWidth() {}
    void UpdateHScrollBar() {}
    void UpdateVScrollBar() {}
    // The scroll hint while it shows (created on first use), else null.
    QWidget* ScrollHintWindow() const { return FScrollHintShowing ? FScrollHintWindow : nullptr; }
    // The user sized a column: UpdateColSize may change the width (OnUpdateColumnSize); sizing
    // to contents asks UpdateAutoColSize the same way.
    virtual void UpdateColSize(int ACol, int& AWidth);
    virtual void UpdateAutoColSize(int ACol, int& AWidth);
    // Notifiers told of every CellsChanged rectangle (not owned; each kept once).
    void RegisterNotifier(TGridChangeNotifier* ANotifier);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    const std::vector<TGridChangeNotifier*>& Notifiers() const { return FNotifiers; }
    // Whether a viewport point lies within 3 pixels of an edge the user may drag to size.
    bool InSizeZone(int X, int Y) const;
    // The cell under a screen point (-1 outside the cells).
    void ScreenToCell(const QPoint& Pt, int& ACol, int& ARow) const;
    // A component going away: the grid forgets it when it is its images or its cell checker.
    enum TOperation { opInsert, opRemove };
    void Notification(const void* AComponent, TOperation Operation);
    // Appearance: each stores and repaints what shows it.
    const QImage& RowIndicator() const { return FRowIndicator; }
    void SetRowIndicator(const QImage& Value);
    void SetBackGround(const TBackGround& Value);
    GRID_PROPERTY(bool, Hovering, false)
    void SetActiveCellFont(const platform::Font& Value);
    QPoint XYOffset() const { return FXYOffset; }
    void SetXYOffset(const QPoint& Value);
    TColor ArrowColor() const;
    void SetArrowColor(TColor Value);

protected:
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void ScrollBarsUpdated() override;
    // The mouse handling's sizing state: noted at a press that starts sizing, closed at the
    // release (OnEndColumnSize / OnEndRowSize, UpdateColSize).
    void NoteUserSizing(int X, int Y);
    void EndUserSizing();
    // With ColumnSize.Stretch, the stretch column again after the counts changed.
    void StretchOnSizeChange();
    // Draws the row indicator on column 0 of the current row, at the start of the reading
    // direction, and takes its width off R.
    void DrawRowIndicator(QPainter* Canvas, int ACol, int ARow, QRect& R);

private:
    void InitScrollBars();
    void ScrollThumbMoved(Qt::Orientation Bar, int Value);
    void ScrollThumbReleased();
    void ApplyThumbTracking();
    void ScaleAllLines(bool Cols);
    TProportionalScroll ScrollerFigures(bool Vertical) const;
    TScrollType FScrollType = ssNormal;
    TColor FScrollColor = platform::clNone;
    int FScrollWidth = 16;
    bool FScrollSynch = false;
    TScrollHintType FScrollHints = shNone;
    bool FScrollProportional = false;
    bool FFlatInit = false;
    bool FScrollBarsWired = false;
    QWidget* FScrollHintWindow = nullptr;
    bool FScrollHintShowing = false;
    std::vector<TGridChangeNotifier*> FNotifiers;
    QImage FRowIndicator;
    QPoint FXYOffset{0, 0};
    TColor FArrowColor = platform::clLime;
    // The line the user is sizing (-1: none), its size and every line's size at the press.
    int FSizingCol = -1;
    int FSizingRow = -1;
    int FSizingStart = 0;
    std::vector<int> FSizingStartSizes;
    bool FScalingLines = false;

public:
    // --- end of the scroll bars, size notifications and appearance setters ----------------------

    // --- cell accessors, zoom and version (ProgridAccess.cpp) ---------------------------------
    QString GetStrippedCell(int ACol, int ARow);
    QString GetCurrentCell();
    void SetCurrentCell(const QString& Value);
    // The cell of the row that was ARow before sorting; a row the cross-reference list does not
    // hold reads as empty and is not written.
    QString GetUnSortedCell(int ACol, int ARow);
    void SetUnSortedCell(int ACol, int ARow, const QString& Value);
    // Zoom level -10..10, added to the font size of drawn cells; a step that would leave the
    // range does nothing; widths and heights grow by the step while they stay positive.
    int ZoomLevel() const { return FZoomLevel; }
    void Zoom(int Step);
    static int GetVersionNr() { return 0x02060000; }
    static QString GetVersionString();

    // --- in-place editor control, cell controls, panning, combo notifications -----------------
    // (ProgridInplace.cpp, ProgridCellControls.cpp, ProgridPan.cpp)
    // The editor opens through ShowInplaceEdit (never over a check box, radio or button: those
    // cells are edited by their decoration) and closes through HideInplaceEdit, which writes the
    // text back, lets the cell's edit control write its value (HideEditControl) and selects the
    // current cell again. The framework's keys, double click and always-show option come here.
    using TEllipsClickEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, QString& S)>;
    using TComboChangeEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, int AItemIndex,
                                                 const QString& ASelection)>;
    using TComboObjectChangeEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow,
                                                       int AItemIndex, void* AObject)>;
    using TComboCloseUpEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol)>;
    TNotifyEvent OnEditingDone;
    TEllipsClickEvent OnEllipsClick;
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    TComboCloseUpEvent OnComboCloseUp;
    void ShowInplaceEdit() override;
    void HideInplaceEdit() override;
    // An editor ends the edit on a key: the editor closes; Tab and the arrows move the cursor as
    // the grid's own keys do; Enter advances (AdvanceEdit forward, backward with Shift).
    void DoneInplaceEdit(int Key, Qt::KeyboardModifiers Shift);
    bool DoneInplaceEditRunning() const { return FDoneInplaceEdit; }
    // An edit has ended (the default editor lost the focus): OnEditingDone.
    void DoneEditing();
    // An ellipsis button of an editor was pressed: OnEllipsClick may change the text.
    virtual QString EllipsClick(const QString& Value);
    // Moves the cursor on from (ACol, ARow) to the next editable cell in Navigation's advance
    // order (Force: even without AdvanceOnEnter; Show: open its editor; Forward false: back),
    // wrapping, adding a row or column at the end with AdvanceInsert; OnCellChanging may veto.
    // With no editable cell the cursor stays.
    virtual void AdvanceEdit(int ACol, int ARow, bool Force, bool Show, bool Forward);
    // The edit control of a cell (combo, spin, date picker, button editor) writes its value back
    // and hides, and OnEditingDone fires (ProgridEditors.cpp).
    virtual void HideEditControl(int ACol, int ARow);
    // What an editor's events pass through first (installed by SubclassEditor, removed by
    // UnsubclassEditor): with goTabs the editor keeps Tab, which ends the edit and moves the
    // cursor, instead of losing the focus to the next control. True when the event was taken.
    bool SubclassProc(QObject* Editor, QEvent* Message);
    void SubclassEditor(QWidget* Editor);
    void UnsubclassEditor(QWidget* Editor);
    // A combo box that edits a cell (in-place editor) or stands in one (cell control) reports
    // its selection, typed text and list closing through OnComboChange, OnComboObjectChange and
    // OnComboCloseUp.
    void ConnectComboEditor(QComboBox* Combo, bool CellControl);
    // The incremental lookup text that typing collects; the navigation keys clear it.
    const QString& LookupText() const { return FLookupText; }
    // Controls placed in cells (real column, real row). The grid becomes the control's parent
    // (so it deletes a control still placed when it goes) and keeps it on its cell while rows
    // and columns scroll, hide, show and change size (every paint of the cells puts the
    // controls back on their cells). A control deleted while placed leaves its cell empty.
    QWidget* GetCellControls(int ACol, int ARow) const;
    void SetCellControls(int ACol, int ARow, QWidget* Control);
    void CellControlsUpdate();
    int CellControlCount() const { return FCellControlCount; }
    // Middle-button panning: a press starts it, any button or key ends it; while it runs the
    // cursor moves one cell per 10 ms tick towards the pointer, outside a dead zone of 5 pixels.
    enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
    GRID_PROPERTY(TIntelliPan, IntelliPan, ipVertical)
    bool Panning() const { return FPanning; }
    QPoint PanOrigin() const { return FPanOrigin; }
    // One pan step towards the pointer's last position (the timer's tick).
    void PanTimerTick();
    void StopPanning();
    // The glyph at the pan origin: drawn when panning starts and after each step, erased when
    // a step scrolls and when panning ends.
    void DrawIntelliFocusPoint();
    void EraseIntelliFocusPoint();
    // The focus-point glyph ("INTLI1" vertical, "INTLI2" horizontal, "INTLI3" both) and the pan
    // cursor for a direction (dx, dy in -1..1), drawn in code.
    static QImage IntelliFocusGlyph(TIntelliPan Pan);
    static QImage PanCursorImage(int dx, int dy);

protected:
    TInplaceEdit* CreateEditor() override;
    void TopLeftChanged() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The key released (after KeyUp's own work the framework's runs).
    virtual void KeyUp(int& Key, Qt::KeyboardModifiers Shift);

private:
    bool PanMousePress(QMouseEvent* event);
    void StartPanning(QPoint Origin);
    QObject* FEditorHook = nullptr;
    QWidget* FFocusPoint = nullptr;
    QTimer* FPanTimer = nullptr;
    QCursor FSavedPanCursor;
    bool FSavedPanMouseTracking = false;
    int FPanDirection = 4;
    bool FPanning = false;
    QPoint FPanOrigin;
    QPoint FPanPoint;
    bool FEditorShown = false;
    bool FDoneInplaceEdit = false;
    QString FLookupText;
    int FCellControlCount = 0;
    // Hears of placed controls being deleted; a member, so that it stops listening before the
    // grid's children (the controls among them) are deleted.
    std::unique_ptr<QObject> FCellControlWatch;
    int FSavedLeftCol = 1;
    int FSavedTopRow = 1;

public:
    // --- end of the in-place editor control ------------------------------------------------------

    // --- dates and times, print tables, selections, repaints, fills (ProgridTyped.cpp) -------
    // Dates and times (platform::TDateTime values) in the platform's short date and time
    // formats. A date of 0 or below is written as an empty cell unless KeepZeroDates is set
    // (clear at construction). A text that is no date or time raises platform::EConvertError.
    GRID_PROPERTY(bool, KeepZeroDates, false)
    double GetDates(int ACol, int ARow);
    void SetDates(int ACol, int ARow, double Value);
    double GetTimes(int ACol, int ARow);
    void SetTimes(int ACol, int ARow, double Value);
    // The column widths and offsets printing worked out. Columns 0..511 are always valid and a
    // wider grid's columns are covered too; any other column raises EProGridError "Columns is
    // not in valid range". Entries not yet filled read 0.
    int GetPrintColWidth(int ACol) const;
    int GetPrintColOffset(int ACol) const;
    void SetPrintColWidth(int ACol, int Value);
    void SetPrintColOffset(int ACol, int Value);
    // Selects ACount columns from ACol over the data rows, or with MouseActions.DisjunctColSelect
    // puts them into the column-selection set.
    void SelectCols(int ACol, int ACount);
    // The cursor goes to (ToCol, ToRow), the selection spans the rectangle.
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    // The selection rectangle copied into the row (column) selection set: rows inside become
    // set; with All, rows outside become clear, else they are left as they are.
    void SelectToRowSelect(bool All);
    void SelectToColSelect(bool All);
    // HideSelection moves the selection off the grid and keeps it; UnHideSelection puts it back,
    // cut to the grid, or selects the first normal cell when the grid shrank past its corner.
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const { return FSelectionHidden; }
    // Repaint requests by cell coordinates; RepaintRect ignores a rectangle with a negative
    // coordinate and repaints everything when a corner cell is off screen.
    void RepaintRect(const TGridRect& R);
    void RepaintRow(int ARow) { InvalidateRow(ARow); }
    void RepaintCol(int ACol) { InvalidateCol(ACol); }
    // The header cells (column in row 0, row in column 0) of the old and the new current cell.
    void UpdateActiveCells(int OldCol, int OldRow, int NewCol, int NewRow);
    // Fills of the normal cells, or of every cell with Fixed; each ends in CellsLoaded.
    // RandomFill writes 0 .. Max-1 (0 when Max is not positive); LinearFill writes "row:col".
    void TextFill(bool Fixed, const QString& Text);
    void RandomFill(bool Fixed, int Max);
    void LinearFill(bool Fixed);
    // After cells were loaded in bulk.
    virtual void CellsLoaded(); // all footers again (ProgridValidate.cpp)

private:
    // The cells the fills and checks cover: every cell with Fixed, else the normal cells.
    TGridRect RangeRule(bool Fixed) const;
    std::vector<int> FPrintColWidths;
    std::vector<int> FPrintColOffsets;
    TGridRect FSavedSelection{};
    bool FSelectionHidden = false;

public:
    // --- end of ProgridTyped.cpp ----------------------------------------------------------------

    // --- control values, cell texts, headers, merged columns, selected cells -------------------
    // (ProgridCellText.cpp, ProgridHeaders.cpp, ProgridCellGraphic.cpp, ProgridSelectDraw.cpp)
    // The VALUE of the named form control inside the cell's HTML text; empty when there is none.
    // SetCtrlVal rewrites the cell only when the cell holds that control.
    QString GetCtrlVal(int ACol, int ARow, const QString& Name);
    void SetCtrlVal(int ACol, int ARow, const QString& Name, const QString& Value);
    // Highlights (tag "hi") and marks (tag "e") around every match of Text in the visible text of
    // cells; the Un... forms take the tags out again. Col and Row forms cover the range rule's
    // rows (columns); with Fixed every cell, else the normal ones. MarkCells and UnMarkCells are
    // the common workers over a rectangle of real columns and displayed rows.
    QString HilightText(bool DoCase, const QString& Text, const QString& Find);
    QString UnHilightText(const QString& Text);
    QString MarkText(bool DoCase, const QString& Text, const QString& Find);
    QString UnMarkText(const QString& Text);
    void HilightInCell(bool DoCase, int ACol, int ARow, const QString& Text);
    void HilightInCol(bool Fixed, bool DoCase, int ACol, const QString& Text);
    void HilightInRow(bool Fixed, bool DoCase, int ARow, const QString& Text);
    void HilightInGrid(bool Fixed, bool DoCase, const QString& Text);
    void UnHilightInCell(int ACol, int ARow);
    void UnHilightInCol(bool Fixed, int ACol);
    void UnHilightInRow(bool Fixed, int ARow);
    void UnHilightInGrid(bool Fixed);
    void MarkInCell(bool DoCase, int ACol, int ARow, const QString& Text);
    void MarkInCol(bool Fixed, bool DoCase, int ACol, const QString& Text);
    void MarkInRow(bool Fixed, bool DoCase, int ARow, const QString& Text);
    void MarkInGrid(bool Fixed, bool DoCase, const QString& Text);
    void UnMarkInCell(int ACol, int ARow);
    void UnMarkInCol(bool Fixed, int ACol);
    void UnMarkInRow(bool Fixed, int ARow);
    void UnMarkInGrid(bool Fixed);
    void MarkCells(const QString& Text, const QString& Tag, bool DoCase, int FromCol, int FromRow, int ToCol,
                   int ToRow);
    void UnMarkCells(const QString& Tag, int FromCol, int FromRow, int ToCol, int ToRow);
    // CheckCells over the range rule; true when no cell changed (or no checker is linked).
    bool CheckCol(bool Fixed, int ACol);
    bool CheckRow(bool Fixed, int ARow);
    bool CheckGrid(bool Fixed);

    // The image index list of a ctImages cell (else null); the image of a ctImageList cell, an
    // identity of a ctBitmap or ctIcon cell's picture, -1 for other cells.
    TIntList* GetCellImages(int ACol, int ARow);
    int GetCellImageIdx(int ACol, int ARow);
    // The decoration's size in pixels; (0, 0) for a cell without one. A decoration drawn under
    // non-empty text takes no width. The print size is for a cell of Width x Height printed at
    // Scale (pictures divided by it).
    virtual QSize GetCellGraphicSize(int ACol, int ARow);
    virtual QSize GetPrintGraphicSize(int ACol, int ARow, int Width, int Height, double Scale);
    // The indent of a row's column-0 text in a node grid: its node level times CellNode.NodeIndent
    // (0 without nodes or without a property object in that cell).
    int NodeIndent(int ARow) const override;

    // Column headers go into row 0 (with fixed rows), row headers into column 0 (with fixed
    // columns), each entry after CLFToLF. SetColumnHeaders empties row 0 first; ColHeaderChanged
    // (RowHeaderChanged) is the change of an entry in place.
    void ClearColumnHeaders();
    void ShowColumnHeaders();
    void ColHeaderChanged();
    virtual void UpdateColHeaders() {}
    void ClearRowHeaders();
    void ShowRowHeaders();
    void RowHeaderChanged();
    virtual void UpdateRowHeaders() {}
    // Columns whose runs of equal cells are merged: any change of the list splits every merged
    // column cell and merges the listed columns again, in order, the first one whatever the others
    // do and each next one only within the blocks of the columns before it.
    TIntList& MergedColumns();
    void MergedColumnsChanged();
    void UndoColumnMerge();
    void ApplyColumnMerge();
    void SetFixedFont(const platform::Font& Value);
    void FixedFontChanged() { InvalidateGrid(); }
    void MultiImageChanged(TIntList* Sender, int ACol, int ARow);
    void RichSelChange();

    // The list of selected cells of MouseActions.DisjunctCellSelect (display column and row):
    // setting a cell adds it when absent, clearing removes it; either repaints the cell.
    bool SelectedCells(int ACol, int ARow) const;
    void SetSelectedCells(int ACol, int ARow, bool Value);
    int SelectedCellsCount() const { return static_cast<int>(FSelectedCells.size()); }
    QPoint SelectedCell(int Index) const;
    void ClearSelectedCells();

private:
    // Calls Fn(real column, row) for every cell of a range of display columns and rows.
    void ForCells(const TGridRect& Range, const std::function<void(int, int)>& Fn);
    // The selection colours of GetVisualProperties' selection step, and the override of the text
    // step that gives the normal colours back to a cell outside the disjunct selection sets.
    void SelectionVisuals(int ACol, int ARow, int SelRow, bool Print, bool Select, bool Fixed,
                          TGridDrawState& AState, TGridBrush& ABrush, TGridFont& AFont);
    bool DisjunctUnselected(int ACol, int ARow, bool Fixed) const;
    std::unique_ptr<TIntList> FMergedColumns;
    std::vector<QPoint> FSelectedCells;

public:
    // --- end of control values, cell texts, headers, merged columns, selected cells ---------------

    // --- search and find (ProgridFind.cpp) -------------------------------------------------------
    // The first data row whose key-column text (tags stripped, upper-cased) starts with s, or -1.
    // The key column is the sort column while its indicator shows, else column 1; s is compared
    // as given, so the caller passes it upper-cased.
    int Search(const QString& s);
    // Whether one cell matches the stored find text under the stored options. A find text of two
    // double-quote marks matches an empty cell; an empty find text matches nothing unless the
    // text is a pattern (fnMatchRegular).
    bool MatchCell(int col, int row, bool wide);
    // The next matching cell after start in scan order (column in x, row in y), or (-1, -1);
    // start (-1, -1) begins at the first cell (the last with fnBackward). A hit is stored in
    // FindPos; a miss leaves FindPos alone. Every call stores its options and texts.
    QPoint Find(QPoint& start, const QString& s, TFindParameters params);
    QPoint FindWide(QPoint& start, const QString& s, TFindParameters params);
    QPoint FindInternal(QPoint& start, const QString& s, const QString& ws, bool wide, TFindParameters params);
    // Find from (-1, -1), and Find from FindPos with the stored text and options (an 8-bit
    // search: a wide search continues by FindWide from FindPos). Both store hit or miss in
    // FindPos, so repeated FindNext calls cycle through the hits with one miss between rounds.
    QPoint FindFirst(const QString& s, TFindParameters params);
    QPoint FindNext();
    TFindParameters FindParams() const { return FFindParams; }
    QString FindText() const { return FFindText; }
    QString FindTextWide() const { return FFindTextWide; }
    QPoint FindPos() const { return FFindPos; }

private:
    // fnAutoGoto: row first, then column; realCol when the hit's column is a stored index.
    void GotoFound(QPoint hit, bool realCol);
    TFindParameters FFindParams = 0;
    QString FFindText;
    QString FFindTextWide;
    QPoint FFindPos{-1, -1};

public:
    // --- end of search and find --------------------------------------------------------------------

    // --- per-cell fonts, alignment, objects by real row, cursor, wheel (ProgridCellProps.cpp) ---
    // The object of a cell by real row. A hidden row keeps it as the CellObject of the property
    // object in its kept row (created on writing); a shown row reads the cell's object slot.
    void* GetObjectsEx(int ACol, int ARow) const;
    void SetObjectsEx(int ACol, int ARow, void* Object);
    // The viewport's cursor; setting it also makes it the cursor the grid returns to after the
    // temporary cursors of sizing and moving.
    Qt::CursorShape GetCursorEx() const;
    void SetCursorEx(Qt::CursorShape Value);
    Qt::CursorShape NormalCursor() const { return FNormalCursor; }
    // Per-cell properties (display column). Getters of a cell without property object give the
    // not-set value (empty style, size 0, no name, taLeftJustify, not read-only); setters create
    // the object, repaint the cell (not for ReadOnly) and free an object left holding nothing.
    TFontStyles FontStyles(int ACol, int ARow) const;
    void SetFontStyles(int ACol, int ARow, TFontStyles Value);
    int FontSizes(int ACol, int ARow) const;
    void SetFontSizes(int ACol, int ARow, int Value);
    QString FontNames(int ACol, int ARow) const;
    void SetFontNames(int ACol, int ARow, const QString& Value);
    TAlignment Alignments(int ACol, int ARow) const;
    void SetAlignments(int ACol, int ARow, TAlignment Value);
    bool ReadOnly(int ACol, int ARow) const;
    void SetReadOnly(int ACol, int ARow, bool Value);
    // The two colours of the glZor/glXP fixed-cell gradient, stored as RGB.
    void SetZorGradFrom(TColor Value);
    void SetZorGradTo(TColor Value);

protected:
    // Ctrl+wheel zooms by the wheel lines with IntelliZoom; otherwise, with EnableWheel, the
    // wheel moves Row by the wheel lines within the data rows (a grid of only its fixed row
    // ignores it); without EnableWheel the framework's one-row step runs.
    void wheelEvent(QWheelEvent* event) override;
    // The framework's wheel steps; with goRowSelect and Navigation.KeepHorizScroll LeftCol stays.
    void DoMouseWheelDown() override;
    void DoMouseWheelUp() override;

private:
    // One wheel turn of Lines rows (negative: up); true when the turn was taken.
    bool WheelRows(int Lines);
    template <typename T>
    void SetCellProp(int ACol, int ARow, T TCellProperties::*field, const T& Value, bool Repaint);
    Qt::CursorShape FNormalCursor = Qt::ArrowCursor;

public:
    // --- end of ProgridCellProps.cpp ----------------------------------------------------------

private:
    int FZoomLevel = 0;
    bool FStretched = false;
    void GroupCalc(int ACol, int Kind);
    void StyleGroupRow(int ARow, int TextCol, bool Header);
    void InsertEmptyRows(const std::vector<int>& Positions);
    int FGroupColumn = -1;
    int FGroupWidth = 0;
    int FGroupTextCol = 1; // where Group wrote the headers' texts, counted without the group column
    QString FGroupHeader;

protected:
    bool SelectCell(int ACol, int ARow) override;
    void KeyPress(QChar& Key) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;
    int RealRowOf(int ARow) const override { return RemapRowInv(ARow); }
    int DisplayRowOf(int ARealRow) const override { return RemapRow(ARealRow); }
    TGridRowData* HiddenRowData(int ARealRow, bool Create) const override;
    // The 500 ms tick of blinking text and hovering.
    virtual void BlinkTimerTick();

private:
    void SetCellColor(int ACol, int ARow, TColor TCellProperties::*field, TColor Value);
    void CreateWnd();
    // Hides the given real rows (ascending) in one pass.
    void HideRealRows(const std::vector<int>& rows);
    // Items [first, last) of the hidden list go back into the grid in one pass.
    void RestoreItems(size_t first, size_t last);
    // Number of hidden rows whose real index is below ARow.
    int HiddenBelow(int ARow) const;
    // Merged blocks crossing the row boundary at ARow (from a row above it into ARow).
    std::vector<TGridRect> BlocksCrossing(int ARow) const;
    void RemergeAfterInsert(const std::vector<TGridRect>& blocks, int ARow, int ACount);
    void RemergeAfterRemove(const std::vector<TGridRect>& blocks, int ARow, int ACount);
    // The real rows of displayed rows ARow .. ARow+ACount-1.
    std::vector<int> RealRows(int ARow, int ACount) const;
    TCellGraphic* NewGraphic(int ACol, int ARow, TCellType CellType, TCellHAlign HAlign, TCellVAlign VAlign);
    TCellGraphic* BaseGraphic(int ACol, int ARow);
    void ContractRows(int R);
    int NodeEnd(int R);
    // Whether a row is in the row-selection set, without growing it.
    bool RowPicked(int ARow) const;
    // Whether display row ARow is in the row-selection set (looked up by real row when persistent).
    bool DisplayRowPicked(int ARow) const;
    bool ColPicked(int ACol) const;
    // Keeps the row-selection set on its rows: ACount unpicked entries go in at display row ARow
    // (inserted rows); the entries of the removed display rows (real rows Reals) go out.
    void InsertRowSelect(int ARow, int ACount);
    // Removes or hides the normal rows whose row-selection flag equals Picked.
    void RemovePickedRows(bool Picked);
    void HidePickedRows(bool Picked);
    void RemoveRowSelect(int ARow, int ACount, const std::vector<int>& Reals);
    std::vector<int> FHiddenCols;   // real indexes of hidden columns, ascending
    std::vector<int> FSavedWidths;  // widths of hidden columns by real index
    bool FForcedEdit = false;
    QStringList FComboItems;
    std::vector<void*> FComboObjects;
    int FComboSelection = -1;
    const QList<QImage>* FGridImages = nullptr;
    int FNodeCount = 0;
    std::vector<char> FRowSelect; // the row-selection set, one flag a row
    std::vector<char> FColSelect; // the column-selection set, one flag a display column
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TColumnSize> FColumnSize;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TGrouping> FGrouping;
    std::unique_ptr<TBackGround> FBackGround;
    std::unique_ptr<TFilter> FFilter;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    platform::Font FFixedFont;
    platform::Font FActiveCellFont;
    QStringList FColumnHeaders;
    QStringList FRowHeaders;
    QStringList FLookupItems;
    TFooterPanel* FFooterPanel = nullptr; // child widget
    TControlList FControlList;
    TSortIndexList FSortIndexes;
    TIntList FSortXRef{0, 0};  // row index before sorting of the row now at position i
    int FSortSign = 1;
    // Moves rows first.. into order (offsets into the range) with everything a sort moves.
    friend class TGridSorter;
    void ApplySortOrder(int ACol, int First, const std::vector<int>& Order, bool TrackCursor, int SavedRow);
    TIntList FColumnOrder{0, 0};
    std::vector<std::unique_ptr<TGridItem>> FGridItems;
    std::array<TArrowWindow*, 4> FArrows{};
    TPopupButton* FPopupButton = nullptr;
    TProRichEdit* FRichEdit = nullptr;
    TProRichEdit* FRichEditor = nullptr;
    // Colours of the popup button and the glZor look (white and button face until Loaded).
    TColor FLookColor = platform::clWhite;
    TColor FLookColorTo = platform::clBtnFace;
    QTimer* FBlinkTimer = nullptr;
    bool FWindowCreated = false;
    bool FSkipInvalidate = false;
    int FUpdateCount = 0;
    int FRememberedFixedRows = 1;
    int FRememberedRowHeight = 21;
    bool FWordWrap = true;
    bool FMultilinecells = false;
    bool FShowSelection = true;
    bool FActiveCellShow = false;
    TVAlignment FVAlignment = vtaTop;
    TColor FHintColor = platform::clInfoBk;
    TColor FSelectionColor = 0xEACAB6;
    TColor FSelectionTextColor = platform::clBlack;
    TColor FURLColor = platform::clBlue;
    TColor FActiveCellColor = platform::clGray;
    TGridLook FLook = glXP;
    // Decoration drawing
    TColor FCommentColor = platform::clRed;

public:
    // Keyboard handling (ProgridKeys.cpp)
    // Keys reaching the grid itself run WMKeyDown: Space toggles a check box or radio group and
    // Enter or Space presses a cell button (editable cells only), Home/End by
    // Navigation.HomeEndKey, Tab by TabEdit (with goTabs), arrows over declared fixed cells with
    // Navigation.SkipFixedCells, the clipboard keys with Navigation.AllowClipboardShortCuts, Insert
    // and Delete of rows with AllowInsertRow / AllowDeleteRow, Ctrl+A, and the disjunct row and
    // column selection sets. Plain characters typed into the grid never trigger the window's
    // shortcuts (CMDialogChar); with Alt they do.
    using TClipboardEvent = std::function<void(TProStringGrid* Sender, bool& Allow)>;
    using TCanDeleteRowEvent = std::function<void(TProStringGrid* Sender, int ARow, bool& CanDelete)>;
    using TKeyDownEvent = std::function<void(TProStringGrid* Sender, int& Key, platform::TShiftState Shift)>;
    // Each asked before its clipboard key acts; Allow false leaves the cells as they are.
    TClipboardEvent OnClipboardPaste;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardCopy;
    // Before Delete removes the current row.
    TCanDeleteRowEvent OnCanDeleteRow;
    // Every key going down on the grid or its editor (Key a Qt key code), before the grid acts
    // on it; a handler that sets Key to 0 stops the key.
    TKeyDownEvent OnKeyDown;
    // Enter or Space on a cell button of an editable cell, or a click released over a pressed
    // cell button (real column).
    std::function<void(TProStringGrid* Sender, int ACol, int ARow)> OnButtonClick;
    // The keypad's decimal key types the locale's decimal separator.
    GRID_PROPERTY(bool, ExcelStyleDecimalSeparator, false)
    // Moves to the next cell (the previous with Backward) in Navigation.TabAdvanceDirection,
    // wrapping over rows or columns; a merged block is passed in one step forward. Forward from
    // the last data cell with TabToNextAtEnd the focus goes on to the next control. The control's
    // OnKeyDown hears the Tab first and may stop it.
    void TabEdit(bool Backward);
    // The first column a key moves to: FixedCols, or 1 for a node grid without fixed columns.
    int FixedColsVis() const;
    // The right fixed columns that are shown.
    int NumFixedRightVis() const;
    // The longest text the in-place editor takes (MaxEditLength; 0 no limit).
    int GetEditLimit() const;
    // The clipboard keys' actions; the clipboard service fills them in, until then they do nothing.
    void CutSelectionToClipboard();
    void PasteSelectionFromClipboard();
    void CopySelectionToClipboard();
    // The character that last opened the editor by typing.
    QChar LastTypedChar() const { return FLastTypedChar; }
    // Whether a key event is a plain character the grid keeps from the window's shortcuts.
    bool CMDialogChar(QKeyEvent& Message);

protected:
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    bool focusNextPrevChild(bool next) override;
    // A key on the grid; false when a step swallowed it, so it types no character.
    bool WMKeyDown(QKeyEvent& Message);
    // The character a key on the grid types, through KeyPress (OnKeyPress first) to WMChar.
    void GridKeyChar(QKeyEvent& Message);
    // True when the framework's character handling is to follow.
    bool WMChar(QChar& Key);
    // Plain characters typed on the grid are claimed before the window's shortcuts see them.
    bool event(QEvent* event) override;
    // Keeps the in-place editor to GetEditLimit without cutting the current cell's longer text.
    void ApplyEditLimit();

private:
    void FireKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void StaticEditKey(int Key);
    bool HomeEndKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool SkipFixedCellsKey(int Key);
    bool ClipboardKey(int Key, Qt::KeyboardModifiers Shift);
    void InsertRowKey();
    void DeleteRowKey();
    void DisjunctSelectKey(int Key, Qt::KeyboardModifiers Shift);
    QChar FLastTypedChar;
    TGridRect FKeySelection{};
    bool FCharFromGrid = false;
    bool FKeyFromKeypad = false;
    // --- pointer moves, row and column moving, sizing state and hints ---------------------------
    // (ProgridPointer.cpp, ProgridMoving.cpp, ProgridHints.cpp)
    // MouseMove runs for every pointer move over the cells: drag selection of whole rows and
    // columns, the grid's own sizing of fixed columns (MouseActions.SizeFixedCol), the selection's
    // resize handle, starting a drag of the selection's text (DragDropSettings.OleDropSource),
    // the moving of rows and columns with the drag picture, arrows and auto-scroll
    // (EnhRowColMove), the mouse-select mode and its cursors, anchors under the pointer and the
    // sizing hint (HintShowSizing). A cursor set from outside the grid (SetCursorEx) ends the
    // special select mode. Hints (a QEvent::ToolTip) come from ShowHintProc.
public:
    enum TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
    // Where and how a cell hint shows (ShowHintProc's var hint information).
    struct TGridHintInfo {
        QPoint CursorPos;   // viewport point the hint is for
        QPoint HintPos;     // screen point of the hint's top-left corner
        QRect CursorRect;   // viewport rectangle the hint stays valid in (the hint cell)
        TColor HintColor = platform::clInfoBk;
    };
    using TAllowColEvent = std::function<void(TProStringGrid* Sender, int ACol, bool& Allow)>;
    using TAllowRowEvent = std::function<void(TProStringGrid* Sender, int ARow, bool& Allow)>;
    using TAnchorEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, const QString& Anchor)>;
    using TAnchorHintEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, QString& Anchor)>;
    using TOleDragEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, QString& Data, bool& Allow)>;
    // Before a column (row) may be sized: asked whenever a pointer would start sizing it.
    std::function<void(TProStringGrid* Sender, int ACol, bool& Allow)> OnColumnSize;
    TAllowRowEvent OnRowSize;
    // On every pointer move while a column (row) is being moved; a refusal ends the move.
    TAllowColEvent OnColumnMove;
    TAllowRowEvent OnRowMove;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    // A drag of the selection is about to start from the pressed cell; a refusal selects a range.
    TOleDragEvent OnOleDrag;
    std::function<void(TProStringGrid* Sender, int DropCol)> OnOleDragStart;
    // The drag ended (not when cancelled) with its effect: 1 copied, 2 moved.
    std::function<void(TProStringGrid* Sender, int OLEEffect)> OnOleDragStop;
    GRID_PROPERTY(bool, HintShowCells, false)
    GRID_PROPERTY(bool, HintShowLargeText, false)
    GRID_PROPERTY(bool, HintShowSizing, false)
    GRID_PROPERTY(bool, HTMLHint, false)
    GRID_PROPERTY(bool, AnchorHint, false)
    static constexpr int DragCancelled = 0x40101;
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    TMouseSelectMode MouseSelectMode() const { return FMouseState.SelectMode; }
    // Invalidates the union of the rectangles of R's top-left and bottom-right cells.
    void InvalidateGridRect(const TGridRect& R);
    // The hint for the pointer at HintInfo.CursorPos; CanShow false when there is none.
    void ShowHintProc(QString& HintStr, bool& CanShow, TGridHintInfo& HintInfo);
    // The hint windows while they show (created on first use), else null.
    QLabel* SizingHintWindow() const;
    QLabel* CellHintWindow() const;
    QWidget* DragPictureWindow() const;
    // The viewport x of the line the grid's own fixed-column sizing shows (-1: none).
    int FixedSizingLineX() const { return FMouseState.FixedColSizing ? FMouseState.FixedColSizeX : -1; }
    // The select cursors drawn in code: 8010 row, 8011 column, 8012 whole grid and resize handle.
    static QImage SelectCursorImage(int Id);
    // Whether the last release ended a move of a row or column with EnhRowColMove.
    bool RowColMoved() const { return FRowColMoved; }

protected:
    using TBaseGrid::CalcSizingState;
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The cursor for the select mode and what lies under the pointer.
    void WMSetCursor();
    // The grid's cursor was changed: from outside (not by MouseMove) it ends the select mode.
    void CMCursorChanged();
    // A hint is asked for; true when one shows.
    bool CMHintShow(QHelpEvent* event);
    // The pointer left the viewport: the cell hint and the anchor end.
    void PointerLeft();
    // The drags the grid starts as a drop source: the effect (1 copy, 2 move) or DragCancelled.
    virtual int StartTextDoDragDrop(const QString& Text);
    virtual int StartColDoDragDrop(int ACol);

private:
    void DragSelectLines(int X, int Y);
    void TrackFixedColBorder(int X, int Y);
    bool OnResizeHandle(int X, int Y);
    void StartOleDrag(int X, int Y);
    bool AskMoveAllowed();
    void AutoScrollMoving(int X, int Y);
    void ShowMovePicture(int X, int Y);
    void ShowHeaderDragPicture(int ACol, int X, int Y);
    QLabel* DragPictureLabel();
    void HideMovePicture();
    void TrackAnchor(int X, int Y);
    void ShowSizingHint(int X, int Y);
    void RecomputeSelectMode(int X, int Y);
    void FollowMovedColumn(int realFrom, int realTo);
    QLabel* HintLabel(QLabel*& slot);
    bool FCursorSet = false;       // MouseMove set the mode or cursor since the last cursor change
    bool FCursorByGrid = false;    // cursor changes made while this is set are the grid's own
    QWidget* FFixedSizingLine = nullptr;
    QLabel* FSizingHint = nullptr;
    QLabel* FCellHint = nullptr;
    QLabel* FDragPicture = nullptr;
    int FArrowPos = -1;            // drop position the arrows show (-1: none)
    TGridCoord FAnchorCell{-1, -1};
    bool FRowColMoved = false;
    bool FColumnSizing = false;    // a column (row) is being sized by the pointer
    bool FRowSizing = false;
    Qt::MouseButtons FMoveButtons;

public:
    // --- end of pointer moves, moving, sizing state and hints ------------------------------------

    // --- validation, focus, update lock, blink timer, resizing, declared events --------------------
    // (ProgridValidate.cpp, ProgridFocus.cpp, ProgridUpdate.cpp, ProgridResize.cpp)
public:
    using TCellValidateEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, QString& Value,
                                                  bool& Valid)>;
    // An edit ends: the handler may change the value and refuse it (Valid false), which puts the
    // value back (or keeps the changed one) and opens the editor on the cell again. Not fired
    // when the text did not change.
    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    // When the keyboard focus comes into the grid from another control (not from its editor).
    TNotifyEvent OnEnter;

    // Declared for the editors, the clipboard, printing, files and drag and drop to fire.
    using TChangingEvent = std::function<void(TProStringGrid* Sender, int OldIndex, int NewIndex, bool& Allow)>;
    using TCellChangingEvent = std::function<void(TProStringGrid* Sender, int OldRow, int OldCol, int NewRow,
                                                  int NewCol, bool& Allow)>;
    using TAutoColEvent = std::function<void(TProStringGrid* Sender, int ACol)>;
    using TOleDropEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, const QString& Data,
                                             bool& Allow)>;
    using TOleDragOverEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, bool& Allow)>;
    using TOleDropColEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, int DropCol)>;
    using TOleDroppedEvent = std::function<void(TProStringGrid* Sender, const TGridRect& ARect)>;
    using TBeforeCellPasteEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, QString& Value,
                                                     bool& Allow)>;
    using TPrintStartEvent = std::function<void(TProStringGrid* Sender, int NrOfPages, int& FromPage, int& ToPage)>;
    using TPrintCancelEvent = std::function<void(TProStringGrid* Sender, int PageNr, bool& Cancel)>;
    using TPrintPageEvent = std::function<void(TProStringGrid* Sender, QPainter* Canvas, int PageNr, int PageXSize,
                                               int PageYSize)>;
    using TPrintNewPageEvent = std::function<void(TProStringGrid* Sender, int ARow, bool& NewPage)>;
    using TPrintPageDoneEvent = std::function<void(TProStringGrid* Sender, QPainter* Canvas, int LastRow,
                                                   int LastRowOffset, int LastPage, int PageXSize, int PageYSize)>;
    using TPrintColumnWidthEvent = std::function<void(TProStringGrid* Sender, int ACol, int& Width)>;
    using TPrintRowHeightEvent = std::function<void(TProStringGrid* Sender, int ARow, int& Height)>;
    using TFitToPageEvent = std::function<void(TProStringGrid* Sender, double& ScaleFactor, bool& Allow)>;
    using TGridProgressEvent = std::function<void(TProStringGrid* Sender, qint16 Progress)>;
    using TGetEditorPropEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, TEditLink* AEditLink)>;
    using TSpinClickEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
    using TFloatSpinClickEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, double AValue,
                                                    bool UpDown)>;
    // AValue a date-time value (platform::TDateTime: days since 1899-12-30).
    using TDateTimeSpinClickEvent = std::function<void(TProStringGrid* Sender, int ACol, int ARow, double AValue,
                                                       bool UpDown)>;
    using TCustomCellSizeEvent = std::function<void(TProStringGrid* Sender, QPainter* Canvas, int ACol, int ARow,
                                                    QSize& ASize, bool Printing)>;
    TChangingEvent OnRowChanging;
    TChangingEvent OnColChanging;
    TCellChangingEvent OnCellChanging;
    TAutoRowEvent OnAutoAddRow;
    TAutoColEvent OnAutoInsertCol;
    TOleDropEvent OnOleDrop;
    TOleDragOverEvent OnOleDragOver;
    TOleDropColEvent OnOleDropCol;
    TOleDroppedEvent OnOleDropped;
    TOleDropEvent OnOleDropFile;
    TBeforeCellPasteEvent OnClipboardBeforePasteCell;
    TBeforeCellPasteEvent OnClipboardBeforePasteWideCell;
    TPrintStartEvent OnPrintStart;
    TPrintCancelEvent OnPrintCancel;
    TPrintPageEvent OnPrintPage;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TFitToPageEvent OnFitToPage;
    TGridProgressEvent OnFileProgress;
    TGetEditorPropEvent OnGetEditorProp;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TCustomCellSizeEvent OnCustomCellSize;

    // Validation of an ended edit. InitValidate captures a cell (display column) and its texts;
    // showing the in-place editor captures its cell and arms the validation, which the next
    // edit end (every write-back of the editor) runs once. Each returns whether the value was
    // taken; they store the value themselves.
    virtual void InitValidate(int ACol, int ARow);
    virtual bool ValidateCell(const QString& NewValue);
    virtual bool ValidateCellWide(const QString& NewValue);
    bool ValidateArmed() const { return FValidateArmed; }
    // A refused edit ended by the focus going elsewhere: going to another control of the window,
    // the editor opens again on the refused cell and takes the focus back; going to another
    // window, the editor stays open on the refused cell without the focus, and ValidationStatus
    // (also the grid's status tip, sent to a status bar above it) says the value was refused
    // until the next edit there is taken.
    void KeepRefusedEdit(QWidget* FocusGoneTo);
    QString ValidationStatus() const { return FValidationStatus; }

    // The update lock: BeginUpdate / EndUpdate count on every call, visible or not; the cells
    // are not drawn while the count is above 0. Redrawing is switched off by BeginUpdate on a
    // visible grid and back on whenever the count reaches 0 (the whole grid and its frame are
    // repainted then when visible), so a grid hidden between the two calls paints when shown.
    // StartUpdate / ResetUpdate raise the count and clear it without any redraw switching.
    void StartUpdate() { ++FUpdateCount; }
    void ResetUpdate() { FUpdateCount = 0; }
    bool GetLockFlag() const { return FUpdateCount != 0; }
    void SetLockFlag(bool Value);
    bool LockFlag() const { return GetLockFlag(); }

    // The 500 ms tick: with Hovering the cell under the pointer becomes current; with
    // EnableBlink the blink phase toggles and the visible cells holding "<BLI" are repainted.
    GRID_PROPERTY(bool, EnableBlink, false)
    bool BlinkPhase() const { return FBlinkPhase; }
    // With SizeWithForm the grid grows and shrinks with its window (not under a layout).
    GRID_PROPERTY(bool, SizeWithForm, false)
    // The in-place editor shows HTML tags with EditWithTags, else the visible text only.
    GRID_PROPERTY(bool, EditWithTags, false)
    void SetIntegralHeight(bool Value);
    // The window's resize, as the grid hears it when it is installed on its window.
    void GridResize(QWidget* Sender);
    // Rich text of a rich-text control as a cell keeps it.
    QString RichToString(TProRichEdit* Rich);
    void RichToCell(int ACol, int ARow, TProRichEdit* Rich);
    // The footer panel's painter while it paints, else null.
    QPainter* GetFooterCanvas() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void DoEnter();
    virtual void DoExit();
    // The size step of resizeEvent: the stretch column, the bars and the synchronised widths.
    void WMSize();
    // The framework editor's write-back goes through ValidateCell while a validation is armed.
    void EditWriteBack(int ACol, int ARow, const QString& Value) override;

private:
    void InstallWindowHooks();
    // Captures the cell the in-place editor has just opened on and arms its validation.
    void ArmValidate();
    // The steps ValidateCell and ValidateCellWide share; `wide` picks the event, the checker and
    // undo (8-bit only), and how the cell is written and read back.
    bool ValidateEdit(const QString& NewValue, bool wide);
    void FocusChanged(QWidget* Old, QWidget* Now);
    bool RepaintBlinkCell(int ACol, int ARow);
    void HoverTick();
    int FValidateCol = -1;
    int FValidateRow = -1;
    QString FValidateText;
    QString FValidateWideText;
    bool FValidateArmed = false;
    bool FValidating = false;
    QString FValidationStatus;
    void SetValidationStatus(const QString& Text);
    bool FFocusInside = false;
    bool FFocusHooked = false;
    bool FBlinkPhase = false;
    bool FIntegralHeight = false;
    int FPrevWidth = -1;
    QSize FPrevFormSize;
    QObject* FFormHook = nullptr;
    QMetaObject::Connection FFocusConnection; // the application's focusChanged
    std::vector<QPointer<QObject>> FComboHooks; // the close-up hooks on the combos' lists

public:
    // --- end of validation, focus, update lock, blink timer, resizing -----------------------------
public:
    // Mouse presses, releases and click sorting (ProgridMouse.cpp)
    // A left press goes through WMLButtonDown by hit region (node glyphs, radio groups, cell
    // buttons, anchors, check boxes, whole-row/column/grid selection, fixed cells, the framework
    // press), a release through WMLButtonUp (button clicks, the check-box and radio mouse-up
    // events, click sorting), a double click through WMLButtonDblClk (auto-size on a header
    // border, OnDblClickCell), the right button through WMRButtonDown / WMRButtonUp. Cells in
    // events are real column and displayed row, as everywhere. No handler's exception leaves a
    // mouse event: a sort that throws during a click sort leaves the rows and the sort settings
    // as they were and the capture released.
    // What the grid remembers between mouse messages; pointer moves read and set it too
    // (TMouseSelectMode is declared with the pointer moves above).
    struct TGridMouseState {
        TMouseSelectMode SelectMode = msNormal;  // set by pointer moves, cleared by each left release
        QPoint DownPos{-1, -1};                  // press point (viewport)
        TGridCoord DownCell{-1, -1};             // display cell under the press
        int DownColWidth = 0;                    // its width and height at the press
        int DownRowHeight = 0;
        QPoint DownOffsetTopLeft;                // press point minus the cell's top-left corner
        QPoint DownOffsetBottomRight;            // press point minus its bottom-right corner
        TGridCoord ButtonCell{-1, -1};           // pressed cell button (real column, row)
        bool ButtonCaptured = false;
        bool FixedCellPressed = false;           // a fixed cell drawn sunken
        QRect FixedCellPressedRect;
        bool FixedColSizeOnBorder = false;       // own fixed-column sizing
        int FixedColSizeCol = -1;
        bool FixedColSizing = false;
        int FixedColSizeX = -1;
        int DragSelectAnchor = -1;               // row (row selection) or column (column selection)
        int MovingIndex = -1;                    // header column or fixed-column row pressed
        bool MouseIsDown = false;
        bool OleDragCandidate = false;
        bool DeselectOnRelease = false;
        bool SelectionCleared = false;
        bool HTMLButtonPressed = false;
        TGridCoord HTMLButtonCell{-1, -1};
        bool PasteOnRelease = false;
        bool SizedByDblClick = false;
        bool Moved = false;
        bool Sized = false;
        int LeftColAtDown = 0;
        TGridRect OldSelection;                  // the selection before a resize-handle drag
        QString LastAnchor;                      // anchor under the pointer
        TGridCoord HintCell{-1, -1};
        bool SizingHintShowing = false;
        TGridRect LastSelectionRect{-1, -1, -1, -1};
        qint64 ClickSortMs = 0;                  // duration of the last click sort
    };
    TGridMouseState& MouseState() { return FMouseState; }
    const TGridMouseState& MouseState() const { return FMouseState; }
    qint64 ClickSortDuration() const { return FMouseState.ClickSortMs; }

    using TClickSortEvent = std::function<void(TProStringGrid* Sender, int ACol)>;
    using TCanSortEvent = std::function<void(TProStringGrid* Sender, int ACol, bool& DoSort)>;
    using TNodeAllowEvent = std::function<void(TProStringGrid* Sender, int ARow, int ARowReal, bool& Allow)>;
    using TAnchorClickEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, const QString& Anchor,
                                                 bool& AutoHandle)>;
    using TControlEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, const QString& CtrlID,
                                             const QString& CtrlType, const QString& CtrlVal)>;
    using TControlComboEvent = std::function<void(TProStringGrid* Sender, int ARow, int ACol, const QString& CtrlID,
                                                  const QString& CtrlVal, QStringList& Values, bool& Edit)>;
    using TSelectionResizeEvent = std::function<void(TProStringGrid* Sender, const TGridRect& OldSelection,
                                                     const TGridRect& NewSelection)>;
    using TGridMouseEvent = std::function<void(TProStringGrid* Sender, Qt::MouseButton Button,
                                               Qt::KeyboardModifiers Shift, int X, int Y)>;
    TClickSortEvent OnClickSort;
    TCanSortEvent OnCanSort;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TClickCellEvent OnRightClickCell;
    TAnchorClickEvent OnAnchorClick;
    TControlEvent OnControlClick;
    TControlEvent OnControlEditDone;
    TControlComboEvent OnControlComboList;
    TSelectionResizeEvent OnSelectionResize;
    TNotifyEvent OnClick;
    TGridMouseEvent OnMouseDown;

    // Opens the fixed-cell editor on a fixed cell (display column) unless it is read-only.
    void StartFixedEdit(int ACol, int ARow);
    QLineEdit* FixedCellEditor() const { return FFixedEdit; }
    // Chooses the radio item at (X, Y) relative to the cell's top-left corner.
    void HandleRadioClick(int ACol, int ARow, int X, int Y);
    // Closes the HTML form-control editor, writing its text into the control's value.
    void ControlExit(QWidget* Sender);
    // Whether a scheme may be handed to the desktop: http, https, ftp and mailto only.
    static bool DesktopMayOpen(const QString& Anchor);

protected:
    void WMLButtonDown(QMouseEvent* Message);
    void WMLButtonUp(QMouseEvent* Message);
    void WMLButtonDblClk(QMouseEvent* Message);
    void WMRButtonDown(QMouseEvent* Message);
    void WMRButtonUp(QMouseEvent* Message);
    // The framework's press and release, followed by SelectionChanged when the selection moved;
    // fixed cells start their editor on the click FixedRowsEdit / FixedColsEdit name.
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void Click();
    // Opens an anchor: "CELL://R<row>C<col>" moves the cursor, the desktop opens the others it
    // may open. Anchor text as found in the cell.
    virtual void AnchorClick(int ARow, int ACol, const QString& Anchor);

private:
    // Click sorting at a release on the sort row (display column); false when nothing sorted.
    bool ClickSort(int ACol, Qt::KeyboardModifiers Shift);
    // The anchor under a viewport point in a cell (real column, display row), or empty.
    QString AnchorAt(int RealCol, int ARow, const QRect& CellR, int X, int Y, THTMLDrawResult* Hit = nullptr);
    // Runs the framework press or release for a synthesised button event.
    void FrameworkMouse(QEvent::Type Type, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    TGridMouseState FMouseState;
    QLineEdit* FFixedEdit = nullptr;       // created on first use
    TGridCoord FFixedEditCell{-1, -1};
    QLineEdit* FHTMLEdit = nullptr;        // the HTML EDIT control's editor, created on first use
    TGridCoord FHTMLControlCell{-1, -1};
    QString FHTMLControlID;
    QString FHTMLControlType;
    bool FHeaderNodeContracted = false;    // NodeAllExpandContract's state when no header node is stored

public:
    // --- end of mouse presses, releases and click sorting ------------------------------------

    // --- editing state -------------------------------------------------------------------------
    // Shared by the editor dispatch, the default editor, the cursor advance and the editor
    // controls: which editor the cell being edited has, whether a special control or the default
    // editor is open, the character that started the edit (null for none), the cell's text when
    // the edit began, and the guards that keep the cursor moves of an advance and a suspended
    // editing option apart from the user's own moves.
    TEditorType EditorType = edNormal;
    bool EditControlActive = false;
    bool InplaceEditShown = false;
    QChar EditStartChar;
    QString OldCellText;
    bool EditingSuspended = false;
    bool EditShowBlocked = false;
    bool AdvancingCell = false;
    bool CaretFromClick = false;
    // Completion while typing from LookupItems; LookupHistory adds every edited text to them.
    GRID_PROPERTY(bool, Lookup, false)
    GRID_PROPERTY(bool, LookupCaseSensitive, false)
    GRID_PROPERTY(bool, LookupHistory, false)
    // The custom editor of edCustom cells, assigned by the grid's user and not owned.
    // A link destroyed before the grid is let go of.
    TEditLink* EditLink() const;
    void SetEditLink(TEditLink* Value);

    // --- CSV, text and binary files ---
    // Bodies in io/ (GridCsv, GridTextFiles, GridBinary). Every reader parses the whole input
    // before it changes a cell and raises EProGridError naming the file when it cannot; every
    // file is written whole or not at all. FieldDelimiter #0 writes "," and detects on reading.
    GRID_PROPERTY(QChar, FieldDelimiter, QChar())
    GRID_PROPERTY(bool, QuoteAllFields, false)
    GRID_PROPERTY(bool, QuoteEmptyFields, true)
    GRID_PROPERTY(bool, TildeLineBreaks, false)
    GRID_PROPERTY(bool, OemConvert, false)
    GRID_PROPERTY(bool, SaveIncludesHidden, false)
    // The save range's name in the file operations (OutputFixedCells).
    bool SaveIncludesFixed() const { return OutputFixedCells(); }
    void SetSaveIncludesFixed(bool Value) { SetOutputFixedCells(Value); }
    void SaveToCSV(const QString& FileName);
    void AppendToCSV(const QString& FileName);
    void LoadFromCSV(const QString& FileName);
    void InsertFromCSV(const QString& FileName);
    void OutputToCSV(const QString& FileName, bool Append);
    void InputFromCSV(const QString& FileName, bool Insert);
    void SaveToFile(const QString& FileName);
    void LoadFromFile(const QString& FileName);
    void SaveToStream(QIODevice& Stream);
    void LoadFromStream(QIODevice& Stream);
    void SaveToFixed(const QString& FileName, TIntList* ColumnWidths);
    void LoadFromFixed(const QString& FileName, TIntList* ColumnPositions);
    void SaveToASCII(const QString& FileName);
    // Rect: inclusive cell indexes (display rows, real columns).
    void SaveRectToBinStream(const TGridRect& Rect, QIODevice& Stream);
    void SaveToBinStream(QIODevice& Stream);
    void SaveToBinFile(const QString& FileName);
    void LoadAtPointFromBinStream(const QPoint& Point, QIODevice& Stream);
    void LoadFromBinStream(QIODevice& Stream);
    void LoadFromBinFile(const QString& FileName);
    // The node-row count from column 0's decorations, after cells were loaded with them.
    void RecountNodeRows();

    // --- workbooks, Access and documents ---
    // Bodies in io/ (GridWorkbook, GridAccess, GridDocument). Failures raise EProGridError
    // naming the file; a file that cannot be read changes nothing, a failed write keeps the old
    // file. GetXLSSheets hands the caller its own list.
    QStringList GetXLSSheets(const QString& FileName);
    void LoadFromXLS(const QString& FileName);
    void LoadFromXLSSheet(const QString& FileName, const QString& SheetName);
    void LoadXLS(const QString& FileName, const QString& SheetName);
    void SaveToXLS(const QString& FileName);
    void SaveToXLSSheet(const QString& FileName, const QString& SheetName);
    void SaveXLS(const QString& FileName, const QString& SheetName);
    void LoadFromMDBTable(const QString& FileName, const QString& Table);
    void LoadFromMDBSQL(const QString& FileName, const QString& SQL);
    void SaveToDOC(const QString& FileName);

private:
    QPointer<TEditLink> FEditLink; // cleared when the link is destroyed first

public:
    // --- HTML hints and pictures ---
    // UseHTMLHints shows the grid's hints (GetCellHint, OnGridHint) as measured, framed HTML in
    // the grid's own hint window, created on first use. PictureContainer (not owned; forgotten
    // when it is destroyed) names pictures for HTML cells; PictureCache holds the pictures they
    // load by address, created on first use (null without the HTML feature).
    bool UseHTMLHints() const { return FUseHTMLHints; }
    void SetUseHTMLHints(bool Value);
    TPictureContainer* PictureContainer() const { return FPictureContainer; }
    void SetPictureContainer(TPictureContainer* Value);
    THTMLPictureCache* PictureCache();
    // The HTML hint window while it shows, else null.
    QWidget* HTMLHintWindow() const;

private:
    // Shows Hint in the HTML hint window; false when UseHTMLHints is off or there is none.
    bool ShowHTMLHint(const QString& Hint, const TGridHintInfo& Info);
    void HideHTMLHint();
    bool FUseHTMLHints = false;
    TPictureContainer* FPictureContainer = nullptr;
    QMetaObject::Connection FPictureContainerWatch;
    std::unique_ptr<THTMLPictureCache, TGridPictureCacheDeleter> FPictureCache;
    QWidget* FHTMLHintWindow = nullptr;

public:
    // --- printing ---
    // Bodies in print/ (pages, header and footer, cells, entry points) and io/ (the stored page
    // set-up). Lengths are 0.1 mm with y growing upwards; the fields below belong to one job at
    // a time and are read by the print events' handlers.
    TGridRect PrintGridRect{};            // display columns Left..Right, rows Top..Bottom to print
    QRect PrintPageRect;                  // the page area (0.1 mm, or preview pixels before a count)
    int PrintPageFrom = 1;                // the page range that is drawn
    int PrintPageTo = 1;
    int PrintPageNum = 0;                 // pages of the last job or preview count
    double PrintScale = 1.0;              // font scale while a row is measured or drawn
    QRect PrintArea;                      // (0, 0, W, H) of the page being built
    std::vector<int> PrintColWidths;      // print width of each display column, without spacing
    std::vector<int> PrintColX;           // left edge of each display column (one more entry)
    int PrintColStart = 0;
    int PrintColEnd = 0;
    int PrintWidth = 0;
    void Print();
    void PrintSelection();
    void PrintRect(const TGridRect& GridRect);
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(QPainter* Canvas, const QRect& DisplayRect);
    void PrintPreviewRect(QPainter* Canvas, const QRect& DisplayRect, const TGridRect& GridRect);
    void PrintPreviewSelection(QPainter* Canvas, const QRect& DisplayRect);
    void PrintPreviewSelectedRows(QPainter* Canvas, const QRect& DisplayRect);
    void PrintPreviewSelectedCols(QPainter* Canvas, const QRect& DisplayRect);
    void SetPreviewPage(int Page) { PrintPageFrom = Page; PrintPageTo = Page; }
    void PrintDraw(QPainter* Canvas, const QRect& Rect);
    void PrintDrawRect(QPainter* Canvas, const QRect& Rect, const TGridRect& GridRect);
    // The printer jobs go to; by default one for the system's default printer, made on first use.
    QPrinter* Printer();
    void SetPrinter(std::shared_ptr<QPrinter> Value) { FPrinter = std::move(Value); }
    // Font height on the page (negative: character height) of a point size, and back.
    int MapFontHeight(int Size) const;
    static int MapFontSize(int Height);
    void SavePrintSettings(const QString& FileName, const QString& Section);
    void LoadPrintSettings(const QString& FileName, const QString& Section);

private:
    // Shared so that the core need not know how a printer is destroyed.
    std::shared_ptr<QPrinter> FPrinter;
    // --- HTML cells: controls and drawing state ------------------------------------------------
public:
    // A press on an embedded control of an HTML cell: closes an open control editor, presses a
    // BUTTON, toggles a CHECK, fires OnControlClick, and opens the grid's edit or combo on an
    // EDIT or COMBO control's rectangle.
    void HTMLControlClick(int RealCol, int ARow, const THTMLDrawResult& Hit);

private:
    // The grid's part of a cell's renderer arguments: blink phase, owner, selection colours kept,
    // the pressed HTML button.
    void HTMLCellArgs(int RealCol, int ARow, bool SelectionColors, THTMLDrawArgs& Args);
    // Hides the open control editor and gives its text.
    QString HTMLControlEditorValue(const QString& Kind);
    QComboBox* FHTMLCombo = nullptr; // the COMBO control's editor, created on first use

public:
    // --- HTML export and clipboard --------------------------------------------------------------
    // (html/GridHtmlExport.cpp, io/GridClipboard.cpp; PasteInCell and PasteNotify in
    // ProgridClipboard.cpp.) Forwarders to the export and the clipboard features; the program
    // links both. Display indexes unless said otherwise.
    // HTML and XHTML by HTMLSettings, appended to an existing file with AppendToHTML; XML with one
    // element per saved row and cell (FieldDescr may be null). A file that cannot be written
    // raises EProGridError "Cannot Create file " + name and keeps the old file.
    void SaveToHTML(const QString& FileName);
    void AppendToHTML(const QString& FileName);
    void OutputToHTML(const QString& FileName, bool Append);
    void SaveToXML(const QString& FileName, const QString& ListDescr, const QString& RecordDescr,
                   const QStringList* FieldDescr);
    // The clipboard: tab-separated text always, the top-left cell's rich text with
    // Navigation.AllowRTFClipboard, the cells with their properties with AllowFmtClipboard.
    // The pastes return the number of cells (fields) pasted.
    void CopyToClipBoard();
    void CutToClipboard();
    int PasteFromClipboard();
    int PasteFunc(int ACol, int ARow);
    int PasteText(int ACol, int ARow, const QString& Text);
    // (columns, rows) of a tab-separated text: the most fields in a line, the lines ended by CR.
    QPoint PasteSize(const QString& Text) const;
    // Stores a pasted value in the cell (ACol mapped with RemapCol).
    virtual void PasteInCell(int ACol, int ARow, const QString& Value);
    // After a paste: where the cells came from ((-1, -1) when not from this grid), where they went.
    virtual void PasteNotify(QPoint From, const TGridRect& To, TClipOperation Operation);
    void CopyFunc(const TGridRect& Rect, bool Disjunct);
    void CopyRTFFunc(int ACol, int ARow);
    void CopyBinFunc(const TGridRect& Rect);
    GRID_PROPERTY(bool, ClipboardMultiLineQuoted, false)
    // The top-left cell of the last copy and whether it was a cut.
    GRID_PROPERTY(QPoint, ClipboardOrigin, QPoint(-1, -1))
    GRID_PROPERTY(TClipOperation, LastClipOperation, coCopy)
    // --- end of HTML export and clipboard -------------------------------------------------------

public:
    // --- editor dispatch (ProgridEditors.cpp) ---
    // Whether the default editor may appear on the current cell. Starting an edit takes the
    // cell's text as OldCellText and its editor type (OnGetEditorType); a control type opens its
    // control instead (ShowEditControl) and the answer is false. A check box, radio or button
    // cell never opens an editor; an open control keeps the default editor away.
    bool CanEditShow() const override;
    // Places, fills and shows the control of EditorType over the cell (display column).
    void ShowEditControl(int ACol, int ARow);
    // HideEditControl for the current cell.
    void HideCellEdit();
    // Starts editing the current cell as pressing F2 would (posted to the grid).
    void ShowCellEdit();
    // Puts OldCellText back into the current cell.
    virtual void RestoreCache();
    // The default editor's types are edNormal, edDataCheckBox, edNumeric, edPositiveNumeric,
    // edFloat, edCapital, edMixedCase, edPassword, edLowerCase and edUpperCase; the rest open a
    // control of their own.
    static bool IsControlEditor(TEditorType Type);
    // The grid's control for an editor type, or null while none was created.
    QWidget* EditControl(TEditorType Type);
    // A control leaving its cell: Text goes into the current cell (wide with Wide) and is
    // validated. False when refused: the cell holds what validation left, the control stays
    // open and its next value is checked again.
    bool EditControlValidate(const QString& Text, bool Wide);
    // The character that started the edit (EditStartChar), posted to a control as a typed key.
    void PostEditStartChar(QWidget* Control);
    // The text an editor starts from for a cell (display column): the base grid's edit text.
    QString CellEditText(int ACol, int ARow) { return GetEditText(ACol, ARow); }

private:
    bool StartCellEdit();
    void ShowRichEditControl(const TEditControlPlace& Place);
    // Closes an open control without writing when its cell left the grid.
    void CloseEditControlOutside();
    int FEditControlCol = -1; // the cell the open control writes to (real column)
    int FEditControlRow = -1;
    bool FEditControlRefused = false; // the value the last control wrote back was refused

public:
    // --- default editor, cursor advance and edit links ---------------------------------------
    // (ProgridInplaceEdit.cpp, ProgridAdvance.cpp, ProgridEditLink.cpp)
    // The edCustom cell's link control: ShowEditLinkControl creates and places it (in the cell or
    // in a popup), fills it and focuses it; HideEditLinkControl writes GetEditorValue back and
    // takes it down. Neither does anything without an EditLink.
    void ShowEditLinkControl(int ACol, int ARow);
    void HideEditLinkControl(int ACol, int ARow);
    // The incremental search text that typing on a sorted, non-editable grid collects.
    const QString& SearchText() const { return FLookupText; }

private:
    friend class TProInplaceEdit;
    friend class TGridTransEdit;
    friend class TEditLink;
    // Validates the open default editor's text before the cursor leaves (what its write-back
    // would do): an unchanged text or one no validation waits for passes; a refused one is put
    // back (the editor reopens on the cell); a taken one is shown as validation stored it.
    bool ValidateOpenEditor();
    // One step of the advance order from (ACol, ARow), wrapping, adding a row or column at the
    // end with Navigation.AdvanceInsert unless one was added already (Inserted).
    void AdvanceStep(int& ACol, int& ARow, bool Forward, bool& Inserted);
    Qt::KeyboardModifiers FEditKeyShift; // the modifiers of the key the editor last passed on
    QObject* FEditLinkHook = nullptr;
    QWidget* FEditLinkPopup = nullptr;
    bool FEditLinkActive = false; // a link control is shown and not yet written back

public:
    // --- drag and drop (ProgridDragDrop.cpp; the drag objects and the drop target in dnd/) ---
    // The cells being dragged out of the grid, set when a text drag starts. A drop into this
    // grid that inserts rows at or above them moves them down, so that the move of a drag
    // within the grid removes the rows that were dragged.
    TGridRect DragSelection() const { return FDragSelection; }
    void SetDragSelection(const TGridRect& Value) { FDragSelection = Value; }

private:
    // Loaded: the accept settings go to a registered drop target.
    void DragDropLoaded();
    TGridRect FDragSelection{-1, -1, -1, -1};
};
