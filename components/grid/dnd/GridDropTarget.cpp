#include "components/grid/dnd/GridDropTarget.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/dnd/GridDropSource.h"
#include "components/grid/io/GridClipboardText.h"
#include "platform/DialogService.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>

namespace {

// The cells a paste of Text fills: its widest line's fields by its lines (a last line without a
// line break counts: the paste writes it).
struct TDropPasteSize {
    int Cols = 0;
    int Rows = 0;
};

TDropPasteSize DropPasteSizeOf(const QString& Text)
{
    TDropPasteSize size;
    const QList<TPasteLine> lines = SplitPasteText(Text);
    for (const TPasteLine& l : lines)
        size.Cols = std::max(size.Cols, int(l.Fields.size()));
    size.Rows = int(lines.size());
    return size;
}

constexpr int kDropArrowAbove = 8; // the down arrow's top above a column drop's header cell
constexpr int kDropArrowLeft = 10; // the left arrow's left before a text drop's row

} // namespace

TGridDropTarget::TGridDropTarget(TProStringGrid& AGrid) : TASGDropTarget(&AGrid), Grid(AGrid) {}

void TGridDropTarget::CellAt(QPoint Point, int& ACol, int& ARow, int& RealCol) const
{
    Grid.ScreenToCell(Point, ACol, ARow);
    RealCol = ACol >= 0 ? Grid.RemapCol(ACol) : ACol;
}

bool TGridDropTarget::OntoOwnDrag(int ACol, int ARow, int Cols, int Rows) const
{
    if (TGridDropSource::DraggingGrid() != &Grid)
        return false;
    const TGridRect s = Grid.DragSelection();
    if (Grid.DragDropSettings()->OleInsertRows())
        return ARow > s.Top && ARow <= s.Bottom;
    const bool rows = ARow <= s.Bottom && ARow + Rows - 1 >= s.Top;
    const bool cols = Grid.HasOption(goRowSelect) || (ACol <= s.Right && ACol + Cols - 1 >= s.Left);
    return rows && cols;
}

void TGridDropTarget::DragMouseMove(QPoint Point, bool& Allow, TDropFormats Formats)
{
    int col = -1, row = -1, real = -1;
    CellAt(Point, col, row, real);
    Allow = Allow && col >= 0 && row >= 0;
    const bool colDrag = Formats.Contains(dfCol);
    // At the edges the grid scrolls one row, so that a text can be dropped anywhere.
    if (!colDrag && Allow) {
        if (row == 0 && Grid.FixedRows() < Grid.TopRow())
            Grid.SetTopRow(Grid.TopRow() - 1);
        else if (row == Grid.TopRow() + Grid.VisibleRowCount())
            Grid.SetTopRow(Grid.TopRow() + 1);
    }
    if (colDrag) {
        // A column lands on a header cell of a data column.
        if (!(row < Grid.FixedRows() && col >= Grid.FixedCols()))
            Allow = false;
    } else if (row < Grid.FixedRows() && !(Grid.RowCount() == 1 && Grid.FixedRowAlways())) {
        Allow = false;
    } else if (OntoOwnDrag(col, row, 1, 1)) {
        Allow = false;
    }
    if (Grid.OnOleDragOver)
        Grid.OnOleDragOver(&Grid, row, real, Allow);
    if (Allow)
        ShowMarkers(col, row, colDrag);
    else
        HideMarkers(true, false);
}

void TGridDropTarget::ShowMarkers(int ACol, int ARow, bool ColDrag)
{
    QWidget* vp = Grid.viewport();
    if (ColDrag) {
        const QRect r = Grid.CellRect(ACol, ARow);
        TArrowWindow* down = Grid.ArrowWindow(arrDown);
        TArrowWindow* up = Grid.ArrowWindow(arrUp);
        down->move(vp->mapToGlobal(QPoint(r.left(), r.top() - kDropArrowAbove)));
        up->move(vp->mapToGlobal(QPoint(r.left(), r.top() + r.height())));
        down->show();
        up->show();
        return;
    }
    const int row = ARow == 0 && Grid.FixedRowAlways() ? 1 : ARow;
    const int col = Grid.DragDropSettings()->OleEntireRows() ? Grid.FixedCols() : ACol;
    const QRect r = Grid.CellRect(col, row);
    TArrowWindow* left = Grid.ArrowWindow(arrLeft);
    left->move(vp->mapToGlobal(QPoint(r.left() - kDropArrowLeft, r.top())));
    left->show();
}

void TGridDropTarget::HideMarkers(bool Up, bool Picture)
{
    Grid.ArrowWindow(arrLeft)->hide();
    Grid.ArrowWindow(arrDown)->hide();
    if (Up)
        Grid.ArrowWindow(arrUp)->hide();
    if (Picture)
        if (QWidget* picture = Grid.DragPictureWindow())
            picture->hide();
}

void TGridDropTarget::DragMouseLeave()
{
    HideMarkers(true, false);
}

void TGridDropTarget::DropText(QPoint Point, const QString& Text)
{
    int col = -1, row = -1, real = -1;
    CellAt(Point, col, row, real);
    TDragDropSettings* dd = Grid.DragDropSettings();
    const TDropPasteSize size = DropPasteSizeOf(Text);
    if (Grid.HasOption(goRowSelect)) {
        col = dd->OleEntireRows() ? 0 : Grid.FixedCols();
        real = Grid.RemapCol(col);
    }
    // A grid that takes no paste (PasteText's own rule) gets no new rows either.
    const bool pastes = Grid.HasOption(goEditing) || Grid.Navigation()->AllowClipboardAlways()
                        || Grid.MouseActions()->RangeSelectAndEdit();
    bool allow = pastes && !OntoOwnDrag(col, row, size.Cols, size.Rows);
    if (allow && Grid.OnOleDrop)
        Grid.OnOleDrop(&Grid, row, real, Text, allow);
    // A refused drop reports the selection as it stands.
    TGridRect dropped = Grid.Selection();
    if (allow && col >= 0 && row >= 0 && size.Rows > 0) {
        if (row == 0 && Grid.FixedRowAlways() && Grid.RowCount() == 1)
            row = 1;
        if (dd->OleInsertRows()) {
            // The view stays where it was (one row further down when scrolled).
            int top = Grid.TopRow();
            if (top > Grid.FixedRows())
                ++top;
            Grid.InsertRows(row, size.Rows);
            if (top > 0)
                Grid.SetTopRow(top);
            // Cells dragged out of this grid below the new rows moved down with them: the move
            // that ends the drag removes or clears them where they are now.
            TGridRect source = Grid.DragSelection();
            if (source.Top >= 0 && row <= source.Top) {
                source.Top += size.Rows;
                source.Bottom += size.Rows;
                Grid.SetDragSelection(source);
            }
        }
        Refused = true;
        if (Grid.PasteText(col, row, Text) > 0) {
            // Exactly the cells the paste wrote (it grew the grid first where it may).
            const TGridRect written{std::max(col, Grid.FixedCols()), row,
                                    std::min(col + size.Cols - 1, Grid.ColCount() - 1),
                                    std::min(row + size.Rows - 1, Grid.RowCount() - 1)};
            Refused = false;
            if (written.Right >= written.Left && written.Bottom >= written.Top) {
                Grid.SetSelection(written);
                dropped = Grid.Selection();
            }
        }
    } else {
        Refused = true;
    }
    HideMarkers(false, true);
    if (Grid.OnOleDropped)
        Grid.OnOleDropped(&Grid, dropped);
}

void TGridDropTarget::DropRTF(QPoint Point, const QString& RTF)
{
    int col = -1, row = -1, real = -1;
    CellAt(Point, col, row, real);
    bool allow = true;
    if (Grid.OnOleDrop)
        Grid.OnOleDrop(&Grid, row, real, RTF, allow);
    if (allow && col >= 0 && row >= 0)
        Grid.SetCells(real, row, RTF);
    else
        Refused = true;
    HideMarkers(false, false);
}

void TGridDropTarget::DropCol(QPoint Point, int Col)
{
    int col = -1, row = -1, real = -1;
    CellAt(Point, col, row, real);
    if (DropFormats.Contains(dfCol)) {
        Grid.ArrowWindow(arrDown)->hide();
        Grid.ArrowWindow(arrUp)->hide();
        if (QWidget* picture = Grid.DragPictureWindow())
            picture->hide();
    }
    if (Grid.OnOleDropCol)
        Grid.OnOleDropCol(&Grid, row, real, Col);
}

void TGridDropTarget::DropFiles(QPoint Point, const QStringList& Files)
{
    HideMarkers(false, false);
    // One file only; several (or a name that is no file here) drop nothing.
    if (Files.size() != 1 || !QFileInfo(Files.front()).isFile())
        return;
    const QString& name = Files.front();
    bool allow = true;
    if (Grid.OnOleDropFile) {
        int col = -1, row = -1, real = -1;
        CellAt(Point, col, row, real);
        Grid.OnOleDropFile(&Grid, row, real, name, allow);
    }
    // The final extension decides: "report.xls.csv" is a CSV file, read once.
    const QString ext = QFileInfo(name).suffix().toLower();
    const bool csv = ext == QLatin1String("csv");
    if (!allow || !(csv || ext == QLatin1String("xls") || ext == QLatin1String("xlsx")))
        return;
    if (Grid.OnOleDrop)
        Grid.OnOleDrop(&Grid, -1, -1, name, allow);
    if (allow)
        LoadDroppedFile(name, csv);
}

void TGridDropTarget::LoadDroppedFile(const QString& FileName, bool Csv)
{
    // A drop has no caller to raise an error to; the readers change nothing when they fail.
    LastDropError.clear();
    try {
        if (Csv)
            Grid.LoadFromCSV(FileName);
        else
            Grid.LoadFromXLS(FileName);
    } catch (const EProGridError& e) {
        LastDropError = e.Message();
    } catch (const std::exception& e) {
        LastDropError = QString::fromLocal8Bit(e.what());
    }
    if (LastDropError.isEmpty())
        return;
    // The engineer hears why the file did not load, once the drop has ended: a box shown inside
    // the drop would keep the dragging program waiting for its answer.
    QPointer<TProStringGrid> grid(&Grid);
    QTimer::singleShot(0, &Grid, [grid, message = LastDropError] {
        if (grid)
            platform::DialogService::MessageDlg(message, QStringLiteral("Error"), platform::MsgDlgType::mtError,
                                                platform::mbOK, grid);
    });
}
