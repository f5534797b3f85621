/*
 * Turns a rectangle of grid cells into the binary cell stream and puts such a stream back into a
 * grid. Saving runs through Records, which copies texts, properties and decorations into plain
 * records, and Format, which has EncodeGridBin turn them into bytes. Loading runs the other way:
 * the bytes are read whole, DecodeGridBin accepts or refuses them, and Apply alone writes the
 * cells. The grid's own stream and file members are thin calls into TGridBinary. Loading a whole
 * stream or file ends with a recount of the node rows, which must come after Apply has set the
 * cell types.
 */
#include "components/grid/io/GridBinary.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridFileSupport.h"
#include "platform/NumberFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <algorithm>

// GridBinaryFormat.cpp keeps its own copies of the numbers that carry an object, and its reader
// refuses a type above 21. If the enum were renumbered without this check, a saved radio cell (9)
// could come back as another decoration.
static_assert(ctBitmap == 0 && ctIcon == 1 && ctRadio == 9 && ctImages == 11 && ctPicture == 12 &&
                  ctFilePicture == 13 && ctBitButton == 18 && ctSummary == 21,
              "the binary cell stream stores decoration types by these values");

namespace {

// Encodes the image as PNG in memory. A null pointer or a null image gives empty bytes, which
// ApplyBinGraphic takes as no image and so creates none.
QByteArray BinImageBytes(const QImage* image)
{
    if (!image || image->isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image->save(&buffer, "PNG");
    return bytes;
}

// Objects handed in by the grid's user (CellCreated clear) travel too when they are the kind
// the decoration always owns (the image indexes); other such objects stay behind, and then so
// does the whole decoration record, so HasGraphic is set only when a record follows.
bool BinGraphicSaved(const TCellGraphic& g)
{
    switch (g.CellType) {
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton: return g.CellCreated;
    default: return true;
    }
}

// Copies the plain fields first and then only the object that CellType selects. An object that is
// missing leaves its part of the record empty.
gridbin::TGridGraphicIO BinGraphicRecord(const TCellGraphic& g)
{
    gridbin::TGridGraphicIO r;
    r.CellType = g.CellType;
    r.CellVAlign = g.CellVAlign;
    r.CellHAlign = g.CellHAlign;
    r.CellIndex = g.CellIndex;
    r.CellTransparent = g.CellTransparent;
    r.CellCreated = g.CellCreated;
    r.CellBoolean = g.CellBoolean;
    r.CellAngle = g.CellAngle;
    r.CellValue = g.CellValue;
    r.CellErrFrom = g.CellErrFrom;
    r.CellErrLen = g.CellErrLen;
    r.CellText = g.CellText;
    r.Color = g.Color();
    r.FontColor = g.FontColor();
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
    case ctPicture: r.Image = BinImageBytes(g.Bitmap()); break;
    case ctIcon: r.Image = BinImageBytes(g.Icon()); break;
    case ctRadio:
        if (g.RadioStrings())
            r.Strings = *g.RadioStrings();
        break;
    case ctImages:
        if (g.Images())
            r.IndexText = g.Images()->GetStrValue();
        break;
    case ctFilePicture:
        if (g.FilePicture()) {
            r.FileName = g.FilePicture()->Filename();
            r.FileWidth = g.FilePicture()->Width();
            r.FileHeight = g.FilePicture()->Height();
        }
        break;
    default: break;
    }
    return r;
}

gridbin::TGridCellPropIO BinPropRecord(const TCellProperties& p)
{
    gridbin::TGridCellPropIO r;
    r.IsBaseCell = p.IsBaseCell;
    r.CellSpanX = p.CellSpanX;
    r.CellSpanY = p.CellSpanY;
    r.OwnerCol = p.OwnerCol;
    r.OwnerRow = p.OwnerRow;
    r.Alignment = p.Alignment;
    r.BorderColor = p.BorderColor;
    r.BorderWidth = p.BorderWidth;
    r.BrushColor = p.BrushColor;
    r.BrushColorTo = p.BrushColorTo;
    r.BrushStyle = p.BrushStyle;
    r.FontColor = p.FontColor;
    r.FontName = p.FontName;
    r.FontSize = p.FontSize;
    r.FontStyle = p.FontStyle;
    r.Editor = p.Editor;
    r.ReadOnly = p.ReadOnly;
    r.VAlignment = p.VAlignment;
    r.WordWrap = p.WordWrap;
    r.NodeLevel = p.NodeLevel;
    return r;
}

// The cell's own property object keeps its owner, its cell object and its control: a pointer
// does not travel.
void ApplyBinProp(TCellProperties& p, const gridbin::TGridCellPropIO& r)
{
    p.IsBaseCell = r.IsBaseCell;
    p.CellSpanX = r.CellSpanX;
    p.CellSpanY = r.CellSpanY;
    // The decoder does not check these numbers against their enums, so a clamp comes before each
    // cast: an alignment of 7 becomes 2, and -1 becomes 0.
    p.Alignment = TAlignment(std::clamp(r.Alignment, 0, 2));
    p.BorderColor = r.BorderColor;
    p.BorderWidth = r.BorderWidth;
    p.BrushColor = r.BrushColor;
    p.BrushColorTo = r.BrushColorTo;
    p.BrushStyle = Qt::BrushStyle(std::clamp(r.BrushStyle, 0, int(Qt::ConicalGradientPattern)));
    p.FontColor = r.FontColor;
    p.FontName = r.FontName;
    p.FontSize = r.FontSize;
    p.FontStyle = r.FontStyle;
    p.Editor = TEditorType(std::clamp(r.Editor, 0, int(edUniComboList)));
    p.ReadOnly = r.ReadOnly;
    p.VAlignment = TVAlignment(std::clamp(r.VAlignment, 0, 2));
    p.WordWrap = r.WordWrap;
    p.NodeLevel = r.NodeLevel;
}

void ApplyBinGraphic(TProStringGrid& grid, TCellGraphic& g, const gridbin::TGridGraphicIO& r, int ACol, int ARow)
{
    // No clamp is needed for decoded records, because GetBinGraphic has already refused a type
    // outside 0 to 21. The two alignments below have no such check there.
    g.CellType = TCellType(r.CellType);
    g.CellVAlign = TCellVAlign(std::clamp(r.CellVAlign, 0, int(vaFull)));
    g.CellHAlign = TCellHAlign(std::clamp(r.CellHAlign, 0, int(haFull)));
    g.CellIndex = r.CellIndex;
    g.CellTransparent = r.CellTransparent;
    g.CellBoolean = r.CellBoolean;
    g.CellAngle = r.CellAngle;
    g.CellValue = r.CellValue;
    g.CellErrFrom = r.CellErrFrom;
    g.CellErrLen = r.CellErrLen;
    g.CellText = r.CellText;
    g.SetColors(r.Color, r.FontColor);
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
    case ctPicture:
        if (!r.Image.isEmpty())
            *g.CreateImage() = QImage::fromData(r.Image, "PNG");
        break;
    case ctIcon:
        if (!r.Image.isEmpty())
            *g.CreateIcon() = QImage::fromData(r.Image, "PNG");
        break;
    case ctRadio: *g.CreateStrings() = r.Strings; break;
    case ctImages: {
        // The list is filled before OnChange is set, so reading the indexes cannot call back into
        // the grid.
        auto ints = std::make_unique<TIntList>(ACol, ARow);
        try {
            ints->SetStrValue(r.IndexText);
        } catch (const platform::EConvertError&) {
            // The indexes before the first that is no number stay.
        }
        // Later changes to the list repaint the cell, as for a list the grid made itself.
        ints->OnChange = [&grid](TIntList* Sender, int c, int r) { grid.MultiImageChanged(Sender, c, r); };
        g.SetInts(std::move(ints));
        break;
    }
    case ctFilePicture: {
        TFilePicture* picture = g.CreateFilePicture();
        try {
            picture->SetFileName(r.FileName);
        } catch (const std::exception&) {
            // A picture file missing here keeps its name and draws nothing.
        }
        break;
    }
    default: break;
    }
    // What the stream recreated belongs to the decoration.
    g.CellCreated = r.CellCreated || g.CellCreated;
}

// Widths of 64, 80 and 64 become "64,80,64", which Apply splits at the commas again.
QString BinJoinSizes(const std::vector<int>& sizes)
{
    QStringList parts;
    for (int s : sizes)
        parts.append(QString::number(s));
    return parts.join(u',');
}

} // namespace

// With SaveIncludesFixed off, the rectangle starts behind the fixed cells: 10 columns with 1 fixed
// give columns 1 to 9. Bounds are inclusive, so a grid without data rows gives a Bottom one less
// than Top, which Records turns into a row count of 0.
TGridRect TGridBinary::SaveRect() const
{
    const TProStringGrid& g = FGrid;
    const bool all = g.SaveIncludesFixed();
    return TGridRect{all ? 0 : g.FixedCols(), all ? 0 : g.FixedRows(), g.ColCount() - 1, g.RowCount() - 1};
}

// A grid's address means something only inside its own process, and another process may have a
// grid at the same address, so both numbers must match. The address is compared, never followed.
bool TGridBinary::StreamFromGrid(const gridbin::TGridPropIO& Prop, const TProStringGrid& Grid)
{
    return Prop.ProcessID == QCoreApplication::applicationPid() && Prop.ID == quint64(quintptr(&Grid));
}

// Walks the rectangle row by row, left to right, and keeps only cells with text or properties.
// Apply depends on this order, since it takes the first record as the anchor of a partial stream.
gridbin::TGridBinRecords TGridBinary::Records(const TGridRect& Rect)
{
    TProStringGrid& g = FGrid;
    gridbin::TGridBinRecords records;
    gridbin::TGridPropIO& prop = records.Prop;
    prop.ColCount = std::max(0, Rect.Right - Rect.Left + 1);
    prop.RowCount = std::max(0, Rect.Bottom - Rect.Top + 1);
    std::vector<int> widths, heights;
    // Sizes are written for every column and row of the rectangle, even where it reaches past the
    // grid. Those places get the default size, so an entry's position still tells which column or
    // row it belongs to.
    for (int c = Rect.Left; c <= Rect.Right; ++c)
        widths.push_back(c >= 0 && c < g.ColCount() ? g.ColWidths(c) : g.DefaultColWidth());
    for (int r = Rect.Top; r <= Rect.Bottom; ++r)
        heights.push_back(r >= 0 && r < g.RowCount() ? g.RowHeights(r) : g.DefaultRowHeight());
    prop.ColWidths = BinJoinSizes(widths);
    prop.RowHeights = BinJoinSizes(heights);
    const int fixedCols = g.SaveIncludesFixed() ? 0 : g.FixedCols();
    const int fixedRows = g.SaveIncludesFixed() ? 0 : g.FixedRows();
    // The area counts as the whole grid when its size equals the grid's without the fixed cells
    // that were left out. With 10 columns, 1 of them fixed and not saved, a width of 9 matches,
    // and rows are tested likewise. FixedCols then records 1, and Apply restores 1 + 9 = 10
    // columns.
    prop.FullGrid = prop.ColCount == g.ColCount() - fixedCols && prop.RowCount == g.RowCount() - fixedRows;
    if (prop.FullGrid) {
        prop.FixedCols = Rect.Left;
        prop.FixedRows = Rect.Top;
    }
    prop.ProcessID = QCoreApplication::applicationPid();
    prop.ID = quint64(quintptr(&g));
    gridfile::TFileProgress progress(g);
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            if (r < 0 || c < 0 || r >= g.RowCount() || c >= g.GetAllColCount())
                continue;
            const QString text = g.GetCellEx(c, r);
            const bool hasProp = g.HasCellProperties(c, r);
            // A cell with neither is left out of the stream. On a partial load the cell under such
            // a gap keeps its content; a full load has cleared the grid beforehand.
            if (text.isEmpty() && !hasProp)
                continue;
            gridbin::TGridCellIO cell;
            cell.Col = c;
            cell.Row = r;
            cell.Cell = text;
            cell.HasProp = hasProp;
            if (hasProp) {
                TCellProperties* p = g.GetCellProperties(c, r);
                gridbin::TGridCellPropIO& prop = cell.Prop.Make();
                prop = BinPropRecord(*p);
                const TCellGraphic* graphic = p->GraphicObject.get();
                // The encoder writes a decoration record, and the decoder expects one, exactly
                // when this flag is set, so it must agree with whether cell.Graphic is filled
                // below.
                prop.HasGraphic = graphic && graphic->CellType != ctEmpty && BinGraphicSaved(*graphic);
                if (prop.HasGraphic)
                    cell.Graphic.Make() = BinGraphicRecord(*graphic);
            }
            records.Cells.push_back(std::move(cell));
        }
        progress.Report(gridfile::Percent(r - Rect.Top, std::max(1, Rect.Bottom - Rect.Top)));
    }
    return records;
}

QByteArray TGridBinary::Format(const TGridRect& Rect)
{
    return gridbin::EncodeGridBin(Records(Rect));
}

void TGridBinary::Apply(const gridbin::TGridBinRecords& Records, const QPoint& Point)
{
    TProStringGrid& g = FGrid;
    const gridbin::TGridPropIO& prop = Records.Prop;
    g.BeginUpdate();
    if (prop.FullGrid) {
        g.Clear();
        // The counts must be set before sizes and cells, because the loops below drop whatever
        // lies outside the grid.
        g.SetRowCount(prop.FixedRows + prop.RowCount);
        g.SetColCount(prop.FixedCols + prop.ColCount);
        const QStringList widths = prop.ColWidths.split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < widths.size() && prop.FixedCols + i < g.ColCount(); ++i) {
            bool ok = false;
            const int w = widths[i].toInt(&ok);
            // An entry that is no number or is negative leaves its column at the present width,
            // and later entries still fall on their own columns.
            if (ok && w >= 0)
                g.SetColWidths(prop.FixedCols + i, w);
        }
        const QStringList heights = prop.RowHeights.split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < heights.size() && prop.FixedRows + i < g.RowCount(); ++i) {
            bool ok = false;
            const int h = heights[i].toInt(&ok);
            if (ok && h >= 0)
                g.SetRowHeights(prop.FixedRows + i, h);
        }
    }
    // A full stream keeps its stored indexes, moved only by Point. In a partial one the first
    // record lands on Point and the others keep their distance to it: records at (3,5) and (4,6)
    // placed at (1,1) go to (1,1) and (2,2).
    QPoint base(0, 0);
    if (!prop.FullGrid && !Records.Cells.empty())
        base = QPoint(Records.Cells.front().Col, Records.Cells.front().Row);
    for (const gridbin::TGridCellIO& cell : Records.Cells) {
        // Computed in 64 bits, since the sum of two int values could overflow before the bounds
        // test sees it.
        const qint64 col = qint64(cell.Col) + Point.x() - base.x();
        const qint64 row = qint64(cell.Row) + Point.y() - base.y();
        if (col < 0 || row < 0 || col >= g.GetAllColCount() || row >= g.RowCount())
            continue;
        const int c = int(col), r = int(row);
        g.SetCellEx(c, r, cell.Cell);
        if (!cell.HasProp)
            continue;
        if (TCellProperties* p = g.GetCellProperties(c, r)) {
            ApplyBinProp(*p, cell.Prop.Value());
            if (cell.Prop.Value().HasGraphic)
                if (TCellGraphic* graphic = g.CreateCellGraphic(c, r))
                    ApplyBinGraphic(g, *graphic, cell.Graphic.Value(), c, r);
        }
    }
    g.EndUpdate();
    g.CellsChanged(TGridRect{0, 0, g.ColCount(), g.RowCount()});
    g.CellsLoaded();
}

// Reads from the device's current position to its end, then decodes and applies. When decoding is
// refused, the exception leaves before Apply, with the device already read through.
void TGridBinary::LoadAtPoint(const QPoint& Point, QIODevice& Stream)
{
    // A sequential device has no position to return to, so all its bytes are used up. On others, a
    // stream of 40 bytes begun at position 100 leaves the device at 140.
    const qint64 start = Stream.isSequential() ? 0 : Stream.pos();
    const QByteArray bytes = Stream.readAll();
    gridbin::TGridBinRecords records;
    QString why;
    qint64 consumed = 0;
    if (!gridbin::DecodeGridBin(bytes, &records, &why, &consumed))
        throw EProGridError(QStringLiteral("Cannot read grid cells: ") + why);
    // What follows the stream is left for the caller.
    if (!Stream.isSequential())
        Stream.seek(start + consumed);
    Apply(records, Point);
}

void TGridBinary::SaveToFile(const QString& FileName)
{
    gridfile::WriteWholeFile(FileName, Format(SaveRect()), QStringLiteral("Cannot Create file "));
}

// The decoder's reason is not passed on; the message names the file instead. Bytes after the
// stream are ignored.
void TGridBinary::LoadFromFile(const QString& FileName)
{
    const QByteArray bytes = gridfile::ReadWholeFile(FileName, QStringLiteral("Cannot open file ") + FileName);
    gridbin::TGridBinRecords records;
    QString why;
    if (!gridbin::DecodeGridBin(bytes, &records, &why))
        throw EProGridError(QStringLiteral("File contains no data or corrupt file ") + FileName);
    Apply(records, QPoint(0, 0));
    RecountNodes();
}

// --- the grid's members -------------------------------------------------------------------------
void TProStringGrid::SaveRectToBinStream(const TGridRect& Rect, QIODevice& Stream)
{
    // All bytes are built before the first is written. A short write raises an error, though part
    // of the stream may already be on the device.
    const QByteArray bytes = TGridBinary(*this).Format(Rect);
    if (Stream.write(bytes) != bytes.size())
        throw EProGridError(QStringLiteral("Cannot write grid cells"));
}

void TProStringGrid::SaveToBinStream(QIODevice& Stream)
{
    SaveRectToBinStream(TGridBinary(*this).SaveRect(), Stream);
}

void TProStringGrid::SaveToBinFile(const QString& FileName) { TGridBinary(*this).SaveToFile(FileName); }

void TProStringGrid::LoadAtPointFromBinStream(const QPoint& Point, QIODevice& Stream)
{
    TGridBinary(*this).LoadAtPoint(Point, Stream);
}

// Adds to LoadAtPoint the recount of node rows, which LoadAtPointFromBinStream leaves out.
void TProStringGrid::LoadFromBinStream(QIODevice& Stream)
{
    TGridBinary binary(*this);
    binary.LoadAtPoint(QPoint(0, 0), Stream);
    binary.RecountNodes();
}

void TProStringGrid::LoadFromBinFile(const QString& FileName)
{
    gridfile::WithinMemory(FileName, [&] { TGridBinary(*this).LoadFromFile(FileName); });
}

void TGridBinary::RecountNodes()
{
    FGrid.RecountNodeRows();
}

// Counts the ctNode cells in column 0 from the first data row on and replaces the old count even
// when none is found. The column is repainted only if there are nodes.
void TProStringGrid::RecountNodeRows()
{
    int nodes = 0;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (GetCellType(0, r) == ctNode)
            ++nodes;
    FNodeCount = nodes;
    if (nodes > 0)
        RepaintCol(0);
}
