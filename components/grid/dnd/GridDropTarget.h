#pragma once
// TGridDropTarget: what is dropped on a string grid becomes grid changes. Dragged text is pasted
// at the cell under the pointer with the grid's PasteText (into new rows with OleInsertRows) and
// exactly the pasted cells are selected; rich text goes into one cell; a dragged column is
// reported (OnOleDropCol) and moves nothing; a single dropped CSV or workbook file (by its final
// extension, any case: .csv, .xls, .xlsx) is loaded with the grid's own reader. While a drag
// hovers it scrolls one row at the top and bottom edges, lets OnOleDragOver veto the place and
// shows the arrow markers.
//
// Callers rely on: a drag from the grid itself is refused over the cells it carries; a refused drop (OnOleDrop clearing Allow, or a place outside the cells)
// changes nothing and OnOleDropped reports the grid's current selection; a missing file, a list
// of several files or a file of another kind loads nothing; a file that cannot be read changes
// nothing, its error is kept in LastDropError and shown in an "Error" box once the drop has ended.
// Events carry the real column, as the grid's cell events do.
#include "components/grid/dnd/Psgdd.h"

class TProStringGrid;

class TGridDropTarget : public TASGDropTarget {
public:
    // A child of the grid.
    explicit TGridDropTarget(TProStringGrid& AGrid);
    TProStringGrid& Grid;
    // Why the last dropped file was not loaded (empty after a load that worked).
    QString LastDropError;

protected:
    void DropText(QPoint Point, const QString& Text) override;
    void DropCol(QPoint Point, int Col) override;
    void DropRTF(QPoint Point, const QString& RTF) override;
    void DropFiles(QPoint Point, const QStringList& Files) override;
    void DragMouseMove(QPoint Point, bool& Allow, TDropFormats DropFormats) override;
    void DragMouseLeave() override;

private:
    // The cell under a screen point; RealCol the column as events carry it (-1 outside).
    void CellAt(QPoint Point, int& ACol, int& ARow, int& RealCol) const;
    void LoadDroppedFile(const QString& FileName, bool Csv);
    // A paste of Cols x Rows at the cell would land on the cells this grid's own running drag
    // carries (with OleInsertRows: the new rows would split them), so the move that ends the
    // drag would clear or remove what was pasted.
    bool OntoOwnDrag(int ACol, int ARow, int Cols, int Rows) const;
    void ShowMarkers(int ACol, int ARow, bool ColDrag);
    // Hides the left, down and (with Up) up arrows and (with Picture) the column-drag picture.
    void HideMarkers(bool Up, bool Picture);
};
