#include "components/grid/io/GridCsv.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/io/GridCsvFormat.h"
#include "components/grid/io/GridFileSupport.h"

#include <algorithm>

QByteArray TGridCsv::Format()
{
    TProStringGrid& g = FGrid;
    gridcsv::TCsvWriteOptions options;
    options.Delimiter = g.FieldDelimiter().isNull() ? QChar(u',') : g.FieldDelimiter();
    options.QuoteAllFields = g.QuoteAllFields();
    options.QuoteEmptyFields = g.QuoteEmptyFields();
    options.TildeLineBreaks = g.TildeLineBreaks();
    const bool hidden = g.SaveIncludesHidden();
    const int firstCol = g.GetSaveStartCol();
    const int lastCol = g.GetSaveEndCol() + (hidden ? g.NumHiddenColumns() : 0);
    gridfile::TFileProgress progress(g);
    // One row at a time into the bytes: the row's text keeps its room from row to row.
    QByteArray bytes;
    QString row;
    for (int r = g.GetSaveStartRow(); r <= g.GetSaveEndRow(); ++r) {
        row.clear();
        for (int c = firstCol; c <= lastCol; ++c) {
            if (c > firstCol)
                row += options.Delimiter;
            gridcsv::AppendCsvField(row, g.SaveCell(hidden ? c : g.RemapCol(c), r), options);
        }
        row += QStringLiteral("\r\n");
        bytes += gridfile::EncodeFileText(row, g.OemConvert());
        // Room for the whole file from the first row's size, so the bytes are not moved again
        // and again as they grow (a guess only: never beyond 256 MB, as one long first row
        // says little of the others).
        if (r == g.GetSaveStartRow())
            bytes.reserve(qsizetype(std::min<qint64>(qint64(bytes.size()) * g.GetSaveRowCount() * 5 / 4, 1 << 28)));
        progress.Report(gridfile::Percent(r, g.RowCount() - 1));
    }
    return bytes;
}

void TGridCsv::Output(const QString& FileName, bool Append)
{
    const QString error = QStringLiteral("Cannot Create file ");
    QByteArray bytes = Append ? gridfile::ExistingBytes(FileName, error) : QByteArray();
    bytes += Format();
    gridfile::WriteWholeFile(FileName, bytes, error);
}

void TGridCsv::Input(const QString& FileName, bool Insert)
{
    TProStringGrid& g = FGrid;
    const QByteArray bytes = gridfile::ReadWholeFile(FileName, QStringLiteral("Cannot open file "));
    const QString text = gridfile::DecodeFileText(bytes, g.OemConvert());
    const QString corrupt = QStringLiteral("File contains no data or corrupt file ") + FileName;
    if (text.isEmpty() || !gridfile::LooksLikeText(text))
        throw EProGridError(corrupt);
    // The detected delimiter serves this read only: FieldDelimiter is never changed.
    const gridcsv::TCsvRecords records = gridcsv::ParseCsv(text, g.FieldDelimiter(), g.TildeLineBreaks());

    const int startCol = g.SaveIncludesFixed() ? 0 : g.FixedCols();
    const int startRow = g.SaveIncludesFixed() ? 0 : g.FixedRows();
    const bool footer = g.FloatingFooter()->Visible() && g.RowCount() > 0;
    int row = Insert ? g.RowCount() : startRow;
    if (footer && Insert)
        --row;
    const qint64 lines = qint64(records.Rows.size());
    const qint64 finalRows = row + lines + g.FixedFooters();
    const qint64 neededCols = std::max<qint64>(g.ColCount(), qint64(startCol) + records.MaxFields);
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
    for (const QStringList& fields : records.Rows) {
        for (int i = 0; i < fields.size(); ++i)
            g.LoadCell(startCol + i, row, fields[i]);
        ++row;
        ++done;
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
void TProStringGrid::InputFromCSV(const QString& FileName, bool Insert) { TGridCsv(*this).Input(FileName, Insert); }
