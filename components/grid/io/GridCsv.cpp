#include "components/grid/io/GridCsv.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridCsvFormat.h"
#include "components/grid/io/GridFileSupport.h"

#include <algorithm>
#include <vector>

namespace {

// The grid's columns in the order they are written: real indexes, or displayed ones mapped.
std::vector<int> CsvSaveColumns(TProStringGrid& g)
{
    const bool hidden = g.SaveIncludesHidden();
    const int firstCol = g.GetSaveStartCol();
    const int lastCol = g.GetSaveEndCol() + (hidden ? g.NumHiddenColumns() : 0);
    std::vector<int> cols;
    for (int c = firstCol; c <= lastCol; ++c)
        cols.push_back(hidden ? c : g.RemapCol(c));
    return cols;
}

// Room for the whole file from the first row's size, so the bytes are not moved again and again
// as they grow (a guess only: never beyond 256 MB, as one long first row says little of the
// others).
qsizetype CsvFileSizeGuess(qsizetype firstRowBytes, int rows)
{
    return qsizetype(std::min<qint64>(qint64(firstRowBytes) * rows * 5 / 4, 1 << 28));
}

gridcsv::TCsvWriteOptions CsvWriteOptionsOf(TProStringGrid& g)
{
    gridcsv::TCsvWriteOptions options;
    options.Delimiter = g.FieldDelimiter().isNull() ? QChar(u',') : g.FieldDelimiter();
    options.QuoteAllFields = g.QuoteAllFields();
    options.QuoteEmptyFields = g.QuoteEmptyFields();
    options.TildeLineBreaks = g.TildeLineBreaks();
    return options;
}

// The bytes a save hands to the file at a time: large enough that the calls cost nothing, small
// enough to stay in the cache and to keep the disk busy while the rows are formatted.
constexpr qsizetype kCsvPieceBytes = 256 * 1024;

} // namespace

void TGridCsv::WriteRows(gridcsv::TCsvByteWriter& writer, const std::function<void(int)>& afterRow)
{
    TProStringGrid& g = FGrid;
    const gridcsv::TCsvWriteOptions options = CsvWriteOptionsOf(g);
    const std::vector<int> cols = CsvSaveColumns(g);
    const bool direct = !g.OemConvert() && gridcsv::TCsvByteWriter::Supports(options);
    gridfile::TFileProgress progress(g);
    QString row;
    for (int r = g.GetSaveStartRow(); r <= g.GetSaveEndRow(); ++r) {
        if (direct) {
            // UTF-8 written straight from the cells' texts.
            for (int c : cols)
                writer.Field(g.SaveCell(c, r));
            writer.EndLine();
        } else {
            // The OEM code page, or a delimiter beyond ASCII: the row as text, then its bytes (the
            // text keeps its room from row to row).
            row.clear();
            for (size_t i = 0; i < cols.size(); ++i) {
                if (i > 0)
                    row += options.Delimiter;
                gridcsv::AppendCsvField(row, g.SaveCell(cols[i], r), options);
            }
            row += QStringLiteral("\r\n");
            writer.Raw(gridfile::EncodeFileText(row, g.OemConvert()));
        }
        afterRow(r);
        if (progress.Wanted()) // the percentage only for a listener: a large save has many rows
            progress.Report(gridfile::Percent(r, g.RowCount() - 1));
    }
}

QByteArray TGridCsv::Format()
{
    gridcsv::TCsvByteWriter writer(CsvWriteOptionsOf(FGrid));
    const int firstRow = FGrid.GetSaveStartRow();
    WriteRows(writer, [&](int r) {
        if (r == firstRow)
            writer.Reserve(CsvFileSizeGuess(writer.Size(), FGrid.GetSaveRowCount()));
    });
    return writer.Take();
}

void TGridCsv::Output(const QString& FileName, bool Append)
{
    const QString error = QStringLiteral("Cannot Create file ");
    const QByteArray old = Append ? gridfile::ExistingBytes(FileName, error) : QByteArray();
    gridfile::TFileInPieces file(FileName, error);
    file.Write(old);
    gridcsv::TCsvByteWriter writer(CsvWriteOptionsOf(FGrid));
    writer.Reserve(kCsvPieceBytes + 4096);
    WriteRows(writer, [&](int) {
        if (writer.Size() >= kCsvPieceBytes) {
            file.Write(writer.Bytes());
            writer.Clear();
        }
    });
    file.Write(writer.Bytes());
    file.Commit();
}

namespace {

bool CsvHasNul(QStringView text) { return text.contains(QChar(0)); }
bool CsvHasNul(QByteArrayView bytes) { return bytes.contains('\0'); }

} // namespace

void TGridCsv::Input(const QString& FileName, bool Insert)
{
    const QByteArray bytes = gridfile::ReadWholeFile(FileName, QStringLiteral("Cannot open file ") + FileName);
    // A UTF-8 file is read from its bytes; any other is decoded whole first.
    if (!FGrid.OemConvert() && gridcsv::CsvReadsUtf8Directly(bytes, FGrid.FieldDelimiter()))
        InputText(QByteArrayView(bytes), FileName, Insert);
    else
        InputText(QStringView(gridfile::DecodeFileText(bytes, FGrid.OemConvert())), FileName, Insert);
}

template <typename View> void TGridCsv::InputText(View text, const QString& FileName, bool Insert)
{
    TProStringGrid& g = FGrid;
    const QString corrupt = QStringLiteral("File contains no data or corrupt file ") + FileName;
    if (text.isEmpty() || CsvHasNul(text))
        throw EProGridError(corrupt);
    // The whole text is measured (a full pass of the tokeniser) before a cell changes; the cells
    // are then filled in a second pass, field by field, with no record list in between. The
    // detected delimiter serves this read only: FieldDelimiter is never changed.
    const bool tilde = g.TildeLineBreaks();
    const gridcsv::TCsvShape shape = gridcsv::MeasureCsv(text, g.FieldDelimiter());

    const int startCol = g.SaveIncludesFixed() ? 0 : g.FixedCols();
    const int startRow = g.SaveIncludesFixed() ? 0 : g.FixedRows();
    const bool footer = g.FloatingFooter()->Visible() && g.RowCount() > 0;
    int row = Insert ? g.RowCount() : startRow;
    if (footer && Insert)
        --row;
    const qint64 lines = shape.Lines;
    const qint64 finalRows = row + lines + g.FixedFooters();
    const qint64 neededCols = std::max<qint64>(g.ColCount(), qint64(startCol) + shape.MaxFields);
    if (finalRows > gridfile::kMaxFileRows || neededCols > gridfile::kMaxFileCols)
        throw EProGridError(corrupt);

    QStringList footerTexts;
    if (footer && Insert) {
        const int last = g.RowCount() - 1;
        for (int c = 0; c < g.GetAllColCount(); ++c)
            footerTexts.append(g.Cells(c, last));
        g.NilRow(last);
    }
    g.BeginUpdate();
    if (g.ColCount() < neededCols)
        g.SetColCount(int(neededCols));
    if (g.RowCount() < finalRows)
        g.SetRowCount(int(finalRows));
    gridfile::TFileProgress progress(g);
    qint64 done = 0;
    gridcsv::TCsvLinesOf<View> walker(text);
    View line;
    QString field;
    gridcsv::TCsvTextCache texts;
    while (walker.Next(&line)) {
        gridcsv::TCsvLineFieldsOf<View> fields(line, shape.Delimiter, tilde, &texts);
        for (int c = startCol; fields.Next(&field); ++c)
            g.LoadCell(c, row, field);
        ++row;
        ++done;
        if (progress.Wanted())
            progress.Report(gridfile::Percent(done, lines));
    }
    g.SetRowCount(int(finalRows));
    if (footer) {
        const int last = g.RowCount() - 1;
        g.NilRow(last);
        for (int c = 0; c < footerTexts.size() && c < g.GetAllColCount(); ++c)
            g.SetCells(c, last, footerTexts[c]);
    }
    g.EndUpdate();
    g.CellsChanged(TGridRect{0, 0, g.ColCount(), g.RowCount()});
    g.CellsLoaded();
}

// --- the grid's members -------------------------------------------------------------------------
void TProStringGrid::SaveToCSV(const QString& FileName) { OutputToCSV(FileName, false); }
void TProStringGrid::AppendToCSV(const QString& FileName) { OutputToCSV(FileName, true); }
void TProStringGrid::LoadFromCSV(const QString& FileName) { InputFromCSV(FileName, false); }
void TProStringGrid::InsertFromCSV(const QString& FileName) { InputFromCSV(FileName, true); }
void TProStringGrid::OutputToCSV(const QString& FileName, bool Append) { TGridCsv(*this).Output(FileName, Append); }
void TProStringGrid::InputFromCSV(const QString& FileName, bool Insert)
{
    gridfile::WithinMemory(FileName, [&] { TGridCsv(*this).Input(FileName, Insert); });
}
