#pragma once
// TProStringGrid: the string grid the program's windows place. It adds to the base grid its
// settings objects, fonts and header lists, the overridable cell queries through which drawing,
// editing, printing and export learn about a cell, column layout saving, wide-text cells, text
// placing and line counts, and the floating footer.
//
// The windows use: Cells / SetCells (GetCellEx / SetCellEx), ColCount / RowCount and their
// setters, FixedCols / FixedRows, ColWidths / RowHeights, Col / Row, SaveColSizes and the
// settings objects; later parts add check boxes, hiding, SelectRows and SaveToCSV.
#include "components/grid/Basegrid.h"
#include "components/grid/ProgridSettings.h"
#include "components/grid/ProgridSupport.h"
#include "components/grid/Proobj.h"

#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TGridLook { glStandard, glSoft, glClassic, glXP, glZor };
enum TScrollType { ssNormal, ssFlat, ssEncarta };
enum TSortStyle { ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase, ssShortDateEU,
                  ssShortDateUS, ssCustom, ssFinancial, ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML,
                  ssImages, ssCheckBox, ssUnicode };
enum TCellBorder : int { cbTop = 1, cbLeft = 2, cbRight = 4, cbBottom = 8 };
using TCellBorders = int;
enum TGridBorderStyle { bsNone, bsSingle };

// The number of columns whose visibility the grid tracks (0 .. 512).
inline constexpr int kMaxColumnFlags = 513;

class TProStringGrid : public TBaseGrid {
public:
    // Events: sender first; cell events pass the row before the column where the Part says so.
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
    bool ColumnVisible(int ACol) const;
    void SetColumnVisible(int ACol, bool Visible);

    // --- behaviour properties ----------------------------------------------------------------
    GRID_PROPERTY(bool, EnhRowColMove, true)
    GRID_PROPERTY(bool, EnableWheel, true)
    GRID_PROPERTY(bool, EnableHTML, true)
    GRID_PROPERTY(bool, IntelliZoom, true)
    GRID_PROPERTY(bool, HideFocusRect, false)
    GRID_PROPERTY(bool, FixedAsButtons, false)
    GRID_PROPERTY(bool, AutoSize, false)
    GRID_PROPERTY(bool, IntegralHeight, false)
    GRID_PROPERTY(bool, FixedRowAlways, false)
    GRID_PROPERTY(bool, FixedColAlways, false)
    GRID_PROPERTY(bool, URLShow, false)
    GRID_PROPERTY(bool, Flat, false)
    GRID_PROPERTY(int, FixedRightCols, 0)
    GRID_PROPERTY(int, FixedFooters, 0)
    GRID_PROPERTY(TGridBorderStyle, BorderStyle, bsSingle)
    GRID_PROPERTY(QString, FloatFormat, QStringLiteral("%.2f"))
    GRID_PROPERTY(TScrollType, ScrollType, ssNormal)
    GRID_PROPERTY(TColor, ScrollColor, platform::clNone)
    GRID_PROPERTY(int, ScrollWidth, 16)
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
    std::function<void(TProStringGrid* Sender, int ARow)> OnEndRowSize;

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
    // Real and display columns (hidden columns come with the hiding code; none here).
    int RemapCol(int ACol) const { return ACol; }
    int RemapColInv(int ACol) const { return ACol; }
    // Recalculates and repaints a cell (the footer hooks in here).
    virtual void UpdateCell(int ACol, int ARow);
    // The text of a cell as saved to files.
    virtual QString SaveCell(int ACol, int ARow);

    // --- column layout -----------------------------------------------------------------------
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

    // --- drawing hooks -----------------------------------------------------------------------
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TGridBrush& ABrush, TColor& AColorTo, TGridFont& AFont, TAlignment& HA,
                             TVAlignment& VA, bool& WW) override;
    void DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State) override;
    // Draws one cell with the grid's colours and fonts outside the grid's own paint (footer).
    void PaintFooterCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState State);

protected:
    void ColumnMoved(int fromIndex, int toIndex) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The 500 ms tick of blinking text and hovering.
    virtual void BlinkTimerTick() {}

private:
    void CreateWnd();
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
    TIntList FColumnOrder{0, 0};
    std::vector<std::unique_ptr<TGridItem>> FGridItems;
    std::array<TArrowWindow*, 4> FArrows{};
    TPopupButton* FPopupButton = nullptr;
    TProRichEdit* FRichEdit = nullptr;
    TProRichEdit* FRichEditor = nullptr;
    // Colours of the popup button and the glZor look (white and button face until Loaded).
    TColor FLookColor = platform::clWhite;
    TColor FLookColorTo = platform::clBtnFace;
    std::array<bool, kMaxColumnFlags> FColumnVisible;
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
};
