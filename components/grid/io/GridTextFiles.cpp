/*
 * Turns a grid into text in four layouts and reads three of them back. The Format methods build
 * the full text in memory from SaveCell, and the Save methods hand the bytes to a file or stream.
 * Loading decodes and checks its input first and changes the grid only afterwards, between
 * BeginUpdate and EndUpdate. FirstCol, LastCol and RealCol hold the column rule shared by the
 * file, stream and fixed-width writers, while the ASCII layout walks the displayed columns itself.
 * The TProStringGrid members at the end run each operation on a temporary TGridTextFiles, which
 * holds nothing but a reference to the grid.
 */
#include "components/grid/io/GridTextFiles.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/io/GridFileSupport.h"
#include "components/grid/io/GridTextFormat.h"
#include "platform/TextFile.h"

#include <QIODevice>
#include <algorithm>

namespace {

// Widths beyond this are no column width a grid can show: such a line is skipped.
constexpr qint64 kMaxTextFileColWidth = 32767;

// A text without a CR LF comes back whole; "ab\r\ncd" gives "ab".
QString FirstLineOf(const QString& text)
{
    const qsizetype p = text.indexOf(QStringLiteral("\r\n"));
    return p < 0 ? text : text.left(p);
}

} // namespace

int TGridTextFiles::FirstCol() const
{
    return FGrid.GetSaveStartCol();
}

// With hidden columns saved, the loops run over real indexes, so the end moves out by the number
// of hidden columns: an end of 4 with 2 hidden gives 6.
int TGridTextFiles::LastCol() const
{
    return FGrid.GetSaveEndCol() + (FGrid.SaveIncludesHidden() ? FGrid.NumHiddenColumns() : 0);
}

// When hidden columns are saved the loop index is already the real one, and mapping it again could
// fetch another column's text.
int TGridTextFiles::RealCol(int Col) const
{
    return FGrid.SaveIncludesHidden() ? Col : FGrid.RemapCol(Col);
}

// --- grid text file and stream ----------------------------------------------------------------
QByteArray TGridTextFiles::FormatFile()
{
    TProStringGrid& g = FGrid;
    // The header counts the saved columns and rows only, while the width and cell lines carry
    // absolute grid indexes. LoadFromFile depends on this: it shifts the counts by the fixed part
    // left out, but not the lines.
    const int savedCols = g.GetSaveColCount() + (g.SaveIncludesHidden() ? g.NumHiddenColumns() : 0);
    QString text = gridtext::HeaderLine(savedCols, g.GetSaveRowCount());
    for (int c = FirstCol(); c <= LastCol(); ++c)
        text += gridtext::WidthLine(c, g.SaveIncludesHidden() ? g.GetAllColWidths(c) : g.ColWidths(c));
    gridfile::TFileProgress progress(g);
    const int firstRow = g.GetSaveStartRow();
    for (int r = firstRow; r <= g.GetSaveEndRow(); ++r) {
        for (int c = FirstCol(); c <= LastCol(); ++c) {
            const QString cell = g.SaveCell(RealCol(c), r);
            // Empty cells get no line, so loading the file does not touch them.
            if (!cell.isEmpty())
                gridtext::AppendCellLine(text, c, r, cell);
        }
        progress.Report(gridfile::Percent(r, g.GetSaveRowCount() - 1));
    }
    return text.toUtf8();
}

// Unlike the grid text file, the stream numbers its cells from the start of the save range, while
// its width lines cover the whole grid by absolute column. LoadFromStream undoes just the cell
// part: with a save start of 1, column 3 is written as 2 and read back as 2 + 1.
QByteArray TGridTextFiles::FormatStream()
{
    TProStringGrid& g = FGrid;
    QString text = gridtext::HeaderLine(g.GetSaveColCount(), g.GetSaveRowCount());
    for (int c = 0; c < g.ColCount(); ++c)
        text += gridtext::WidthLine(c, g.ColWidths(c));
    for (int r = g.GetSaveStartRow(); r <= g.GetSaveEndRow(); ++r)
        for (int c = FirstCol(); c <= LastCol(); ++c) {
            const QString cell = g.SaveCell(RealCol(c), r);
            if (!cell.isEmpty())
                gridtext::AppendCellLine(text, c - g.GetSaveStartCol(), r - g.GetSaveStartRow(), cell);
        }
    return text.toUtf8();
}

void TGridTextFiles::SaveToFile(const QString& FileName)
{
    // The text is complete before the write begins, so an exception while formatting leaves an
    // existing file as it was.
    gridfile::WriteWholeFile(FileName, FormatFile(), QStringLiteral("Cannot Create "));
}

void TGridTextFiles::SaveToStream(QIODevice& Stream)
{
    const QByteArray bytes = FormatStream();
    // A short write and an error result of -1 both differ from the size, so either one throws.
    if (Stream.write(bytes) != bytes.size())
        throw EProGridError(QStringLiteral("Cannot write grid stream"));
}

namespace {

// Applies parsed grid-text records: counts from the header (plus the offset), widths and cells
// inside the grid, texts back to line breaks. Everything is checked before the first change.
void ApplyGridTextRecords(TProStringGrid& g, const gridtext::TGridTextRecords& records, int colOffset,
                          int rowOffset, bool mapCols, const QString& corrupt)
{
    // The counts stay 64 bits wide until the size check has passed; cut to int first, a header
    // count of 4294967298 would turn into 2 and look valid. Without a header the grid keeps its
    // present size.
    qint64 cols = g.ColCount();
    qint64 rows = g.RowCount();
    if (records.HasHeader) {
        if (records.Cols < 0 || records.Rows < 0)
            throw EProGridError(corrupt);
        cols = records.Cols + colOffset;
        rows = records.Rows + rowOffset;
    }
    if (cols <= 0 || rows <= 0 || cols > gridfile::kMaxFileCols || rows > gridfile::kMaxFileRows)
        throw EProGridError(corrupt);
    gridfile::TFileProgress progress(g);
    g.BeginUpdate();
    g.SetColCount(int(cols));
    g.SetRowCount(int(rows));
    for (const gridtext::TWidthLine& w : records.Widths) {
        // A width line that does not fit is dropped alone; the rest of the input still loads.
        const qint64 col = w.Col + colOffset;
        if (col >= 0 && col < cols && w.Width >= 0 && w.Width <= kMaxTextFileColWidth)
            g.SetColWidths(int(col), int(w.Width));
    }
    for (const gridtext::TCellLine& cell : records.Cells) {
        const qint64 col = cell.Col + colOffset;
        const qint64 row = cell.Row + rowOffset;
        if (col < 0 || row < 0 || col >= cols || row >= rows)
            continue;
        // Without hidden columns the lines name displayed columns, so the index goes through the
        // same mapping that RealCol applied on saving. The range check above used the new counts,
        // which is why the grid is resized before this loop.
        g.LoadCell(mapCols ? g.RemapCol(int(col)) : int(col), int(row), FileToLf(cell.Text, g.Multilinecells()));
        progress.Report(gridfile::Percent(row, rows - 1));
    }
    g.EndUpdate();
    g.CellsChanged(TGridRect{0, 0, g.ColCount(), g.RowCount()});
    g.CellsLoaded();
}

} // namespace

void TGridTextFiles::LoadFromFile(const QString& FileName)
{
    TProStringGrid& g = FGrid;
    const QByteArray bytes = gridfile::ReadWholeFile(FileName, QStringLiteral("Cannot open file ") + FileName);
    const QString corrupt = QStringLiteral("File contains no data or corrupt file ") + FileName;
    const QString text = gridfile::DecodeFileText(bytes, false);
    if (text.isEmpty() || !gridfile::LooksLikeText(text))
        throw EProGridError(corrupt);
    const gridtext::TGridTextRecords records = gridtext::ParseGridText(text);
    const int startCol = g.SaveIncludesFixed() ? 0 : g.FixedCols();
    const int startRow = g.SaveIncludesFixed() ? 0 : g.FixedRows();
    // The header counts are shifted by the start; cell and width lines hold grid indexes.
    gridtext::TGridTextRecords shifted = records;
    if (shifted.HasHeader) {
        // A negative count stays -1 instead of being shifted, so that ApplyGridTextRecords still
        // refuses it: -1 plus 2 fixed columns would otherwise pass as 1 column. A valid count of 4
        // with 1 fixed column left out gives 5.
        shifted.Cols = records.Cols < 0 ? -1 : records.Cols + startCol;
        shifted.Rows = records.Rows < 0 ? -1 : records.Rows + startRow;
    }
    ApplyGridTextRecords(g, shifted, 0, 0, !g.SaveIncludesHidden(), corrupt);
}

void TGridTextFiles::LoadFromStream(QIODevice& Stream)
{
    TProStringGrid& g = FGrid;
    const QString corrupt = QStringLiteral("Stream contains no data or corrupt data");
    const QString text = gridfile::DecodeFileText(Stream.readAll(), false);
    if (!gridfile::LooksLikeText(text))
        throw EProGridError(corrupt);
    gridtext::TGridTextRecords records = gridtext::ParseGridText(text);
    const int startCol = g.GetSaveStartCol();
    const int startRow = g.GetSaveStartRow();
    // This check must come before the shift, because adding the start could lift a negative count
    // to a valid one.
    if (records.HasHeader && (records.Cols < 0 || records.Rows < 0))
        throw EProGridError(corrupt);
    // Widths are of all columns (absolute); cells are relative to the save range.
    gridtext::TGridTextRecords shifted = records;
    if (shifted.HasHeader) {
        shifted.Cols += startCol;
        shifted.Rows += startRow;
    }
    for (gridtext::TCellLine& cell : shifted.Cells) {
        cell.Col += startCol;
        cell.Row += startRow;
    }
    ApplyGridTextRecords(g, shifted, 0, 0, !g.SaveIncludesHidden(), corrupt);
}

// --- fixed width ------------------------------------------------------------------------------
QByteArray TGridTextFiles::FormatFixed(TIntList& Widths)
{
    TProStringGrid& g = FGrid;
    // Completes the caller's list in place: widths already there are kept, and the missing ones
    // are added in column order, so that entry 0 belongs to the first saved column. With 4 saved
    // columns and 2 given widths, the last two are measured. The extra 1 leaves a blank between a
    // column's longest text and the next column.
    for (int c = FirstCol(); c <= LastCol(); ++c)
        if (c - FirstCol() >= Widths.Count())
            Widths.Add(g.MaxCharsInCol(c) + 1);
    QString text;
    for (int r = g.GetSaveStartRow(); r <= g.GetSaveEndRow(); ++r) {
        for (int c = FirstCol(); c <= LastCol(); ++c)
            // A fixed-width line cannot hold a line break: a multi-line cell gives its first line.
            text += gridtext::FixedField(FirstLineOf(g.SaveCell(RealCol(c), r)), Widths.GetInteger(c - FirstCol()));
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

// Widths may be null, and then all widths are measured into a local list. A list passed in holds
// the widths used after the call, so passing it again keeps them instead of measuring anew.
void TGridTextFiles::SaveToFixed(const QString& FileName, TIntList* Widths)
{
    TIntList local(0, 0);
    TIntList& widths = Widths ? *Widths : local;
    gridfile::WriteWholeFile(FileName, FormatFixed(widths), QStringLiteral("Cannot Create file "));
}

void TGridTextFiles::LoadFromFixed(const QString& FileName, TIntList* Positions)
{
    TProStringGrid& g = FGrid;
    const QString notFound = QStringLiteral("File ") + FileName + QStringLiteral(" not found");
    const QByteArray bytes = gridfile::ReadWholeFile(FileName, notFound);
    const QString corrupt = QStringLiteral("File contains no data or corrupt file ") + FileName;
    const QString text = gridfile::DecodeFileText(bytes, false);
    // Two positions are the least that enclose one field, since the last position only marks where
    // the last field ends.
    if (!gridfile::LooksLikeText(text) || !Positions || Positions->Count() < 2)
        throw EProGridError(corrupt);
    std::vector<int> positions;
    for (int i = 0; i < Positions->Count(); ++i)
        positions.push_back(Positions->GetInteger(i));
    const QStringList lines = platform::SplitLines(text);
    // N positions give N - 1 columns after the fixed ones: positions 1, 11 and 21 in a grid with 1
    // fixed column make 3 columns.
    const qint64 cols = qint64(g.FixedCols()) + Positions->Count() - 1;
    const int startCol = g.GetSaveStartCol();
    const int startRow = g.GetSaveStartRow();
    const qint64 lastRow = qint64(startRow) + lines.size();
    // The row limit is checked on the larger of the needed and the present count, because the grid
    // is never made shorter below.
    if (cols > gridfile::kMaxFileCols || std::max<qint64>(lastRow, g.RowCount()) > gridfile::kMaxFileRows)
        throw EProGridError(corrupt);
    g.BeginUpdate();
    g.SetColCount(int(cols));
    // Rows are only added. Rows below the last line read stay in the grid with their texts,
    // whereas the column count is set exactly.
    if (g.RowCount() < lastRow)
        g.SetRowCount(int(lastRow));
    int row = startRow;
    for (const QString& line : lines) {
        const QStringList fields = gridtext::FixedFields(line, positions);
        // A short line still yields a field for each column, so its missing cells are loaded as
        // empty texts. Fields beyond the last column are dropped.
        for (int i = 0; i < fields.size() && startCol + i < g.ColCount(); ++i)
            g.LoadCell(startCol + i, row, fields[i]);
        ++row;
    }
    g.EndUpdate();
    g.CellsChanged(TGridRect{0, 0, g.ColCount(), g.RowCount()});
    g.CellsLoaded();
}

// --- ASCII ------------------------------------------------------------------------------------
namespace {

// Only the low byte of the alignment tells left, right or centre. Left-aligned text comes back
// unpadded, as the caller fills up to the next column, and a text wider than the column is never
// cut.
QString AlignAsciiText(QString text, int alignment, int width)
{
    const int horizontal = alignment & 0xFF;
    if (horizontal == int(taRightJustify)) {
        if (text.size() < width)
            text = QString(width - text.size(), u' ') + text;
    } else if (horizontal == int(taCenter)) {
        // Blanks are added in pairs, so the result can be one wider than the column: "ab" in width
        // 5 grows to 4 and then to 6. The extra blank takes the place of the separator between
        // columns.
        while (text.size() < width)
            text = u' ' + text + u' ';
    }
    return text;
}

} // namespace

// Covers the whole grid, fixed part included, whatever the save range is. Each row gives one line
// of first lines, followed by as many continuation lines as its tallest cell needs.
QByteArray TGridTextFiles::FormatASCII()
{
    TProStringGrid& g = FGrid;
    const int cols = g.ColCount();
    std::vector<int> width(size_t(std::max(0, cols)));
    std::vector<int> start(size_t(std::max(0, cols)));
    for (int c = 0; c < cols; ++c) {
        width[size_t(c)] = g.MaxCharsInCol(c);
        // Each column starts one blank after the end of the one before: widths 5, 3 and 4 give
        // starts 0, 6 and 10.
        start[size_t(c)] = c == 0 ? 0 : start[size_t(c - 1)] + width[size_t(c - 1)] + 1;
    }
    QString out;
    QStringList continuation;
    for (int r = 0; r < g.RowCount(); ++r) {
        QString line;
        for (int c = 0; c < cols; ++c) {
            const QString text = g.SaveCell(g.RemapCol(c), r);
            const int alignment = g.GetCellAlignment(c, r);
            QString first = text;
            const qsizetype br = text.indexOf(QStringLiteral("\r\n"));
            if (br >= 0) {
                first = text.left(br);
                // Without multi-line cells the text after the first break is left out of the file.
                if (g.Multilinecells()) {
                    const QStringList more = text.mid(br + 2).split(QStringLiteral("\r\n"));
                    for (qsizetype k = 0; k < more.size(); ++k) {
                        // Entry k collects line k + 2 of the cells in this row, across all
                        // columns, and is created by the first cell that is tall enough.
                        if (k >= continuation.size())
                            continuation.append(QString());
                        QString& cont = continuation[k];
                        // Fills up to this column's start, past columns that have no text on this
                        // line; without it the text would slide left under another column.
                        if (cont.size() < start[size_t(c)])
                            cont += QString(start[size_t(c)] - cont.size(), u' ');
                        cont += AlignAsciiText(more[k], alignment, width[size_t(c)]);
                    }
                }
            }
            first = AlignAsciiText(first, alignment, width[size_t(c)]);
            line += first;
            // The 1 is the separator blank. A centred text one wider than its column gives 0 here,
            // so the next column still begins at its start.
            const int pad = width[size_t(c)] - int(first.size()) + 1;
            if (pad > 0)
                line += QString(pad, u' ');
        }
        out += line + QStringLiteral("\r\n");
        for (const QString& cont : continuation)
            out += cont + QStringLiteral("\r\n");
        // The lines belong to one row only; left in place they would be printed again under the
        // next row.
        continuation.clear();
    }
    return out.toUtf8();
}

void TGridTextFiles::SaveToASCII(const QString& FileName)
{
    const gridfile::TWaitCursor hourglass;
    gridfile::WriteWholeFile(FileName, FormatASCII(), QStringLiteral("Cannot create file "));
}

// --- the grid's members -------------------------------------------------------------------------
void TProStringGrid::SaveToFile(const QString& FileName) { TGridTextFiles(*this).SaveToFile(FileName); }
// The two loads from a named file run inside WithinMemory; the stream load and the saves are
// called directly.
void TProStringGrid::LoadFromFile(const QString& FileName)
{
    gridfile::WithinMemory(FileName, [&] { TGridTextFiles(*this).LoadFromFile(FileName); });
}
void TProStringGrid::SaveToStream(QIODevice& Stream) { TGridTextFiles(*this).SaveToStream(Stream); }
void TProStringGrid::LoadFromStream(QIODevice& Stream) { TGridTextFiles(*this).LoadFromStream(Stream); }
void TProStringGrid::SaveToFixed(const QString& FileName, TIntList* ColumnWidths)
{
    TGridTextFiles(*this).SaveToFixed(FileName, ColumnWidths);
}
// The positions are required here, unlike the widths in SaveToFixed: a null list is refused with
// EProGridError.
void TProStringGrid::LoadFromFixed(const QString& FileName, TIntList* ColumnPositions)
{
    gridfile::WithinMemory(FileName, [&] { TGridTextFiles(*this).LoadFromFixed(FileName, ColumnPositions); });
}
void TProStringGrid::SaveToASCII(const QString& FileName) { TGridTextFiles(*this).SaveToASCII(FileName); }
