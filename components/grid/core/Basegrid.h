#pragma once
// The layer between the framework string grid and TProStringGrid: per-cell property objects,
// merged cells, grid lines drawn by the grid itself, the cell drawing pipeline, merge-aware text
// access and navigation, and the link to an undo/redo component.
//
// Merge encoding: a cell without properties, or with both spans -1, is plain. The base (top-left)
// cell of a W x H block has IsBaseCell true and spans (W-1, H-1); every covered cell has
// IsBaseCell false and spans equal to its offset from the base. The text lives in the base cell.
//
// Columns: the text, property and merge accessors take store (real) columns, where the property
// objects live; geometry, drawing, selection and navigation take display columns and find a
// cell's properties through RemapCol. A block's spans count store columns, so a hidden column
// inside a block takes no room on screen.
//
// Rows: a descendant may take rows out of the store to hide them (RealRowOf, DisplayRowOf and
// HiddenRowData tell which). A block's vertical span counts real rows too, so a covered cell finds
// its base cell whatever rows are hidden, and a base cell in a hidden row keeps the block's text.
#include "components/grid/core/CellProperties.h"
#include "components/grid/core/Stringgrid.h"

#include <QPointer>
#include <functional>

#include "components/grid/core/BasegridUndo.h"

class TBaseGrid : public TStringGrid {
public:
    using TGetDisplTextEvent = std::function<void(TBaseGrid* Sender, int ACol, int ARow, QString& Value)>;

    explicit TBaseGrid(QWidget* parent = nullptr);
    ~TBaseGrid() override;

    // Published settings.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; InvalidateGrid(); }
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value) { FGridLineWidth = value; InvalidateGrid(); }
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor value) { FGridLineColor = value; InvalidateGrid(); }
    TGetDisplTextEvent OnGetDisplText;
    TProGridUndoRedo* UndoRedo() const { return FUndoRedo.data(); }
    void SetUndoRedo(TProGridUndoRedo* component);

    int PaintCount() const { return FPaintCount; }
    bool LastRowFooter() const { return FLastRowFooter; }
    void SetLastRowFooter(bool value) { FLastRowFooter = value; }
    int DisplRowCount() const { return FDisplRowCount; }
    void SetDisplRowCount(int value) { FDisplRowCount = value; }
    const TGridFont& Font() const { return FFont; }
    void SetFont(const TGridFont& value) { FFont = value; InvalidateGrid(); }

    // Cell text and objects, following merges.
    QString GetCellEx(int ACol, int ARow);
    void SetCellEx(int ACol, int ARow, const QString& Value);
    void* GetObjectEx(int ACol, int ARow) const;
    void SetObjectEx(int ACol, int ARow, void* Object);
    TCellGraphic* GetGraphicObjectEx(int ACol, int ARow) const;
    // The cell takes the decoration (an empty text stays empty); null removes it.
    void SetGraphicObjectEx(int ACol, int ARow, std::unique_ptr<TCellGraphic> Object);
    // Raw access: stored text and the object slot itself, no redirection.
    QString GetGridCell(int ACol, int ARow) const { return FStore.Text(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const QString& Value) { FStore.SetText(ACol, ARow, Value); }
    TCellProperties* GetGridObject(int ACol, int ARow) const { return FStore.Object(ACol, ARow); }
    // The slot takes the object (the one it held is freed); null empties it.
    void SetGridObject(int ACol, int ARow, std::unique_ptr<TCellProperties> Value)
    {
        FStore.SetObject(ACol, ARow, std::move(Value));
    }

    // Property objects.
    TCellProperties* GetCellProperties(int ACol, int ARow);
    bool HasCellProperties(int ACol, int ARow) const { return FStore.Object(ACol, ARow) != nullptr; }
    void SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Props);
    void ClearPropCell(int ACol, int ARow);
    void ClearPropRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearPropRow(int ARow);
    void ClearProps();

    // Merges.
    virtual void MergeCells(int ACol, int ARow, int Width, int Height);
    virtual void SplitCells(int ACol, int ARow);
    TGridCoord BaseCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    bool IsBaseCellEx(int ACol, int ARow, int& BCol, int& BRow) const;
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    TGridCoord CellSpan(int ACol, int ARow) const;
    TGridCoord CellExt(int ACol, int ARow) const;
    TGridRect FullCell(int ACol, int ARow) const;
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;

    // Geometry (display columns).
    // The display cells covered by the block shown at a display cell; the cell itself when plain.
    TGridRect DisplayBlock(int ACol, int ARow) const;
    TGridCoord DisplayBaseCell(int ACol, int ARow) const
    {
        const TGridRect b = DisplayBlock(ACol, ARow);
        return {b.Left, b.Top};
    }
    QRect CellRect(int ACol, int ARow) const;
    QRect GetCellRect(int ACol, int ARow) const;
    TGridCoord CellSize(int ACol, int ARow) const;
    int FixedColsWidth() const { return ScrollOriginX(); }
    int FixedRowsHeight() const { return ScrollOriginY(); }
    void RepaintCell(int ACol, int ARow) override;
    void RepaintFixedMergedCols();
    void RepaintFixedMergedRows();

    // Selection (display columns).
    bool IsSelected(int ACol, int ARow) const;
    void SelectBaseCell();

    // Row and column copies for inserting and removing.
    void CopyCols(int ToCol, int FromCol);
    void CopyRows(int ToRow, int FromRow);
    void NilCol(int ACol);
    void NilRow(int ARow);
    void NilCell(int ACol, int ARow);

    // Hooks a descendant refines.
    virtual bool IsFixed(int ACol, int ARow) const;
    virtual int NodeIndent(int ARow) const;
    virtual bool HasNodes() const;
    virtual void DrawGridCell(QPainter* Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State);
    virtual void FloatFooterUpdate() {}
    virtual void GetDisplText(int ACol, int ARow, QString& Value);
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                     bool Remap, TGridBrush& ABrush, TColor& AColorTo, TGridFont& AFont,
                                     TAlignment& HA, TVAlignment& VA, bool& WW);

protected:
    // Hidden rows, for a descendant that hides rows by taking them out of the store.
    virtual int RealRowOf(int ARow) const { return ARow; } // display -> real
    // real -> display; a hidden row gives the display row of the next shown one.
    virtual int DisplayRowOf(int ARealRow) const { return ARealRow; }
    // The stored row of a hidden real row (created when Create is set), or null when it is shown.
    virtual TGridRowData* HiddenRowData(int /*ARealRow*/, bool /*Create*/) const { return nullptr; }

    void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void Paint() override;
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void DoMouseWheelDown() override;
    void DoMouseWheelUp() override;
    void TopLeftChanged() override;
    QRect EditorCellRect(int ACol, int ARow) const override { return CellRect(ACol, ARow); }

    // The canvas brush and font while a cell is drawn (the framework canvas' state).
    TGridBrush CanvasBrush;
    TGridFont CanvasFont;

private:
    // The base cell of the block at (ACol, ARow) as (column, real row); the cell itself when plain.
    TGridCoord RealBase(int ACol, int ARow) const;
    // The base cell's properties, from the store or from a hidden row.
    const TCellProperties* BaseProps(int ACol, int ARow) const;
    // The display rows the block at (ACol, ARow) covers, from its first shown row to its last.
    void BlockRows(int ACol, int ARow, int& Top, int& Bottom) const;

    // Draws a plain cell, or a block from its top-left display cell.
    void DrawCellContent(int ACol, int ARow, TGridDrawState AState);

    bool FDefaultDrawing = false;
    int FGridLineWidth = 1;
    TColor FGridLineColor = platform::clSilver;
    // Starts at 1 so that a new property object (stamp 0) never counts as drawn already.
    int FPaintCount = 1;
    bool FLastRowFooter = false;
    int FDisplRowCount = 0;
    TGridFont FFont;
    QPointer<TProGridUndoRedo> FUndoRedo;
};
