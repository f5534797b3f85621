// The parameter and comparison workbooks, laid out cell by cell on the shared workbook layer,
// and the window's "Save" in workbook format with its progress window.
#include "parameters/ParameterWorkbook.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterFileSave.h"
#include "parameters/Progress.h"

#include "app/texts/Logo.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/AtomicFile.h"
#include "platform/Workbook.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <optional>

using platform::TWorkbookFormat;
using platform::TWorkbookSheet;
using platform::TWorkbookWriter;

namespace paramfile {

// Only the upper end is checked, so c must not be negative. A default TFileRow has no cells and
// reads as empty at every column, which the writers below rely on for an empty table.
QString CellOf(const TFileRow& row, int c)
{
    return c < int(row.Cells.size()) ? row.Cells[c] : QString();
}

namespace {

// The same text as kTitleMark in ParameterTableMarks.h. The two must change together, because the
// title rows built here are recognised in the window's tables by that mark.
const QString kBookTitleMark = QStringLiteral("*****");
const QString kBookEmptyMark = QStringLiteral("####");
// Cell A1 with exactly this text is how ParseWorkbook tells a comparison from a parameter
// workbook, so with another caption here, comparisons already saved would be parsed as parameter
// tables.
const QString kComparisonCaption = QStringLiteral("Comparison Type:");
constexpr int kComparisonFirstRow = 10; // the comparison rows, below their row count in row 9
// Row i of "Drive Info" gets name i. The reader goes by row number and ignores these names, so a
// new order here needs the same order in LayParameterWorkbook and ParseWorkbook.
const char* const kDriveInfoNames[8] = {"Model",  "Version",  "Rated Current", "Rated Voltage",
                                        "HP",     "Drive ID", "Group Number",  "Function Number"};
// Default palette indexes: 2 white, 6 yellow, 14 teal, 15 grey.
const TWorkbookFormat kHeaderFormat{false, 14, 2};
const TWorkbookFormat kChangedFormat{false, 6, -1};
const TWorkbookFormat kCompareTitleFormat{true, 15, -1};
const TWorkbookFormat kBold{true, -1, -1};

void Put(TWorkbookWriter& book, int sheet, int row, int col, const QString& text,
         const TWorkbookFormat& fmt = {})
{
    // An empty field is no cell, or a filled or bold cell holding nothing where it has a format.
    if (text.isEmpty() && fmt.FillIndex < 0 && fmt.FontIndex < 0 && !fmt.Bold)
        return;
    if (text.isEmpty())
        book.WriteBlank(sheet, row, col, fmt);
    else
        book.WriteText(sheet, row, col, text, fmt);
}

// Columns 1 to 9 take their titles from row 0 of the table, the others have fixed captions. The
// caller picks the row, 0 on a series-0 sheet and 2 on a group sheet, and ParseWorkbook reads the
// titles back from the same rows.
void PutHeader(TWorkbookWriter& book, int sheet, int row, const TFileRow& titles)
{
    Put(book, sheet, row, 0, QStringLiteral("Check"), kHeaderFormat);
    for (int c = 1; c <= 9; ++c)
        Put(book, sheet, row, c, CellOf(titles, c), kHeaderFormat);
    Put(book, sheet, row, 10, QStringLiteral("Address"), kHeaderFormat);
    Put(book, sheet, row, 11, QStringLiteral("Dot"), kHeaderFormat);
    Put(book, sheet, row, 12, QStringLiteral("Run Set"), kHeaderFormat);
}

void PutParameterRow(TWorkbookWriter& book, int sheet, int row, const TFileRow& r)
{
    // SheetRow takes only "V" as ticked; any other text in column 0 reads as not ticked.
    Put(book, sheet, row, 0, r.Checked ? QStringLiteral("V") : QStringLiteral("X"));
    for (int c = 1; c <= 12; ++c) {
        // The value in column 5 is compared with the default in column 6 as text, so "1.0" against
        // "1.00" is marked as changed.
        const bool changed = c == 5 && CellOf(r, 5) != CellOf(r, 6);
        Put(book, sheet, row, c, CellOf(r, c), changed ? kChangedFormat : TWorkbookFormat{});
    }
}

// Turns zero-based indexes into the name a spreadsheet shows, for the error texts: row 5, column 1
// becomes B6.
QString CellName(int row, int col)
{
    return QString(QChar(u'A' + col)) + QString::number(row + 1);
}

// Writes *value only on success and *error only on failure, so a caller can return its result at
// once with the error already in it.
bool WholeCell(const TWorkbookSheet& sheet, int row, int col, int low, int high, int* value,
               QString* error, const char* what)
{
    bool ok = false;
    const QString text = sheet.Text(row, col).trimmed();
    const int v = text.toInt(&ok, 10);
    // toInt also reports failure for an empty cell, a fraction such as "3.5" and a number too
    // large for int, so these are refused like a value outside the bounds. Both bounds are
    // themselves allowed.
    if (!ok || v < low || v > high) {
        *error = QStringLiteral("sheet \"%1\" cell %2: %3 \"%4\" is not a whole number from %5 to %6")
                     .arg(sheet.Name, CellName(row, col), QString::fromLatin1(what), text)
                     .arg(low).arg(high);
        return false;
    }
    *value = v;
    return true;
}

// The row comes out with kParameterColumns cells whatever the sheet holds. Column 0 goes into
// Checked and not into Cells[0]. A title row is read with check false, as its column 0 holds a
// caption and no tick.
TFileRow SheetRow(const TWorkbookSheet& sheet, int row, bool check)
{
    TFileRow r;
    r.Cells.assign(kParameterColumns, QString());
    r.Checked = check && sheet.Text(row, 0) == QStringLiteral("V");
    for (int c = 1; c < kParameterColumns; ++c) {
        const QString text = sheet.Text(row, c);
        r.Cells[c] = text == kBookEmptyMark ? QString() : text;
    }
    return r;
}

TParsedFile ParseComparisonBook(const TWorkbookSheet& sheet)
{
    TParsedFile out;
    TComparisonTable table;
    table.Kind = sheet.Text(0, 1);
    for (int i = 0; i < 6; ++i) {
        table.InfoTitles << sheet.Text(2 + i, 0);
        table.Info[0] << sheet.Text(2 + i, 1);
        table.Info[1] << sheet.Text(2 + i, 2);
    }
    // A count beyond the rows the sheet holds would only build empty rows (a damaged or crafted
    // file could ask for a million); rows start below the count's own row.
    const int present = std::max(1, std::min(1000000, sheet.RowCount - kComparisonFirstRow));
    int count = 0;
    // The count includes the comparison's own title row, so 0 is refused. Too large a count is
    // refused as well, not cut down: with a RowCount of 25 there are 15 rows from row 10 on, and a
    // count of 20 ends in an error.
    if (!WholeCell(sheet, 9, 1, 1, present, &count, &out.Error, "the row count"))
        return out;
    for (int r = 0; r < count; ++r) {
        TFileRow row;
        row.Cells.assign(kComparisonColumns, QString());
        // Cell c stands in sheet column c - 1, as LayComparisonWorkbook wrote it; Cells[0] stays
        // empty.
        for (int c = 1; c < kComparisonColumns; ++c)
            row.Cells[c] = sheet.Text(kComparisonFirstRow + r, c - 1);
        table.Rows.push_back(std::move(row));
    }
    out.Comparison = std::move(table);
    return out;
}

} // namespace

// The order of the sheets is part of the format: ParseWorkbook takes the series and the group
// sizes from the first sheet and looks for group g on the sheet with index g + 1.
void LayParameterWorkbook(TWorkbookWriter& book, const TParameterTable& table,
                          const QString& seriesZeroSheet,
                          const std::function<void(const TFileRow&)>& onRow)
{
    const int info = book.AddSheet(QStringLiteral("Drive Info"));
    for (int i = 0; i < 8; ++i)
        Put(book, info, i, 0, QString::fromLatin1(kDriveInfoNames[i]));
    for (int i = 0; i < 5; ++i)
        Put(book, info, i, 1, table.Labels.value(i));
    Put(book, info, 5, 1, QString::number(table.Series));
    Put(book, info, 6, 1, QString::number(table.GroupSizes.size()));
    // The sizes run to the right from column B, group 0 in B8 and group 1 in C8. A size is one
    // less than the number of parameter rows of its group, which the reader allows for.
    for (size_t g = 0; g < table.GroupSizes.size(); ++g)
        Put(book, info, 7, 1 + int(g), QString::number(table.GroupSizes[g]));
    // Series, group count and sizes are hidden from the user but must stay in the file, since
    // without them ParseWorkbook refuses it.
    for (int row = 5; row <= 7; ++row)
        book.HideRow(info, row);
    book.SetColumnWidth(info, 0, 15);

    const TFileRow titles = table.Rows.empty() ? TFileRow{} : table.Rows[0];
    if (table.Series == 0) {
        const int sheet = book.AddSheet(seriesZeroSheet);
        PutHeader(book, sheet, 0, titles);
        int row = 1;
        for (size_t r = 1; r < table.Rows.size(); ++r) {
            // Title rows are left out and the sheet row advances only for rows written. The
            // parameters therefore stand without gaps from row 1, where the reader takes them as
            // one run.
            if (CellOf(table.Rows[r], 1) == kBookTitleMark)
                continue;
            PutParameterRow(book, sheet, row++, table.Rows[r]);
            if (onRow)
                onRow(table.Rows[r]);
        }
        // Hidden columns are still read back by SheetRow. Column 10 is the register address by
        // which written values are matched to their rows, so it must not be dropped.
        book.HideColumn(sheet, 10);
        book.HideColumn(sheet, 11);
        book.HideColumn(sheet, 12);
        book.SetColumnWidth(sheet, 3, 20);
        return;
    }
    std::vector<int> sheets;
    // The sheet is named before it is added to the list, so the first one is "Group 0". The group
    // title stands in row 0, the column titles in row 2 and the parameters from row 3 on;
    // ParseWorkbook reads these same rows.
    auto openGroup = [&](const QString& title) {
        const int sheet = book.AddSheet(QStringLiteral("Group %1").arg(sheets.size()));
        book.Merge(sheet, 0, 0, 0, 9, title, kBold);
        PutHeader(book, sheet, 2, titles);
        book.HideColumn(sheet, 10);
        book.HideColumn(sheet, 11);
        book.HideColumn(sheet, 12);
        book.SetColumnWidth(sheet, 3, 20);
        sheets.push_back(sheet);
    };
    int row = 3;
    for (size_t r = 1; r < table.Rows.size(); ++r) {
        const TFileRow& gridRow = table.Rows[r];
        if (CellOf(gridRow, 1) == kBookTitleMark) {
            openGroup(CellOf(gridRow, 3));
            row = 3;
            continue;
        }
        // Parameter rows ahead of the first title row get a sheet without a title, so that
        // sheets.back() always has a sheet to give.
        if (sheets.empty())
            openGroup(QString());
        PutParameterRow(book, sheets.back(), row++, gridRow);
        if (onRow)
            onRow(gridRow);
    }
    // Every group the count announces has its sheet, so the reader finds them all.
    while (sheets.size() < table.GroupSizes.size())
        openGroup(QString());
}

void LayComparisonWorkbook(TWorkbookWriter& book, const TComparisonTable& table)
{
    const int sheet = book.AddSheet(QStringLiteral("Sheet1"));
    Put(book, sheet, 0, 0, kComparisonCaption);
    Put(book, sheet, 0, 1, table.Kind);
    for (int i = 0; i < 6; ++i) {
        Put(book, sheet, 2 + i, 0, table.InfoTitles.value(i));
        Put(book, sheet, 2 + i, 1, table.Info[0].value(i));
        Put(book, sheet, 2 + i, 2, table.Info[1].value(i));
    }
    Put(book, sheet, 9, 0, QStringLiteral("CompareRow"));
    Put(book, sheet, 9, 1, QString::number(table.Rows.size()));
    book.HideRow(sheet, 9);
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const TFileRow& row = table.Rows[r];
        // Row 0 is tested first, so it gets the title format whatever its cells hold. Ordinary
        // rows have no format, and Put then leaves their empty cells out.
        const TWorkbookFormat fmt = r == 0 ? kCompareTitleFormat
            : CellOf(row, 1) == kBookTitleMark ? kHeaderFormat : TWorkbookFormat{};
        for (int c = 1; c < kComparisonColumns; ++c)
            Put(book, sheet, kComparisonFirstRow + int(r), c - 1, CellOf(row, c), fmt);
    }
    book.SetColumnWidth(sheet, 2, 20);
}

// Checks go from the first sheet outwards: the series, the group count, each size, then the number
// of sheets. The table is moved into the result only at the end, so a failed check returns an
// Error and no partly filled table.
TParsedFile ParseWorkbook(const platform::TWorkbook& book)
{
    TParsedFile out;
    if (book.Sheets.empty()) {
        out.Error = QStringLiteral("the workbook has no sheet");
        return out;
    }
    const TWorkbookSheet& first = book.Sheets[0];
    if (first.Text(0, 0) == kComparisonCaption)
        return ParseComparisonBook(first);

    TParameterTable table;
    for (int i = 0; i < 5; ++i)
        table.Labels << first.Text(i, 1);
    int groups = 0;
    if (!WholeCell(first, 5, 1, 0, 255, &table.Series, &out.Error, "the series")
        || !WholeCell(first, 6, 1, 0, kMaxGroups, &groups, &out.Error, "the group count"))
        return out;
    for (int g = 0; g < groups; ++g) {
        int size = 0;
        if (!WholeCell(first, 7, 1 + g, 0, 65535, &size, &out.Error, "the group size"))
            return out;
        table.GroupSizes.push_back(size);
    }
    // Series 0 needs "Drive Info" and one parameter sheet, any other series one sheet per group
    // besides it: 3 groups need 4 sheets. Further sheets are ignored.
    const size_t needed = table.Series == 0 ? 2 : size_t(groups) + 1;
    if (book.Sheets.size() < needed) {
        out.Error = QStringLiteral("the workbook has %1 sheets, %2 are needed")
                        .arg(book.Sheets.size()).arg(needed);
        return out;
    }
    // A group holds its size + 1 parameter rows; whatever stands below them on the sheet (a
    // note a user typed there) is no parameter, and a sheet that holds fewer rows gives no more
    // than it holds.
    const auto rowsBelow = [](const TWorkbookSheet& sheet, int first, int count) {
        // With first 3 and count 10, a RowCount of 20 gives 10 rows, 8 gives 5, and 2 gives 0
        // instead of a negative number.
        return std::clamp(sheet.RowCount - first, 0, count);
    };
    if (table.Series == 0) {
        const TWorkbookSheet& sheet = book.Sheets[1];
        table.Rows.push_back(SheetRow(sheet, 0, false));
        int count = 0;
        // One sheet holds all groups, so their rows are added up: sizes 4 and 2 make 5 + 3 = 8
        // rows.
        for (int size : table.GroupSizes)
            count += size + 1;
        for (int r = 1, n = rowsBelow(sheet, 1, count); r <= n; ++r)
            table.Rows.push_back(SheetRow(sheet, r, true));
    } else {
        table.Rows.push_back(groups > 0 ? SheetRow(book.Sheets[1], 2, false) : TFileRow{});
        // Without groups there is no sheet to take titles from; the empty row 0 still gets its
        // full width, like the other rows of the table.
        if (table.Rows[0].Cells.empty())
            table.Rows[0].Cells.assign(kParameterColumns, QString());
        // Puts back the title row that the writer turned into a sheet of its own. The mark fills
        // columns 1 to 11 first and the group's title then replaces it in column 3, so the order
        // of these steps matters.
        for (int g = 0; g < groups; ++g) {
            const TWorkbookSheet& sheet = book.Sheets[size_t(g) + 1];
            TFileRow title;
            title.Cells.assign(kParameterColumns, QString());
            for (int c = 1; c <= 11; ++c)
                title.Cells[c] = kBookTitleMark;
            title.Cells[3] = sheet.Text(0, 0);
            table.Rows.push_back(std::move(title));
            for (int r = 3, n = rowsBelow(sheet, 3, table.GroupSizes[size_t(g)] + 1); r < 3 + n; ++r)
                table.Rows.push_back(SheetRow(sheet, r, true));
        }
    }
    out.Parameters = std::move(table);
    return out;
}

// What a parameter workbook may hold: a table of up to 42 groups takes some tens of thousands
// of cells on 43 sheets, so a book is refused far below the general bound, past 1,048,576 cells
// or shared strings, 16 M characters of text or 256 sheets, within a few hundred MB.
static platform::TWorkbookLimits ParameterBookLimits()
{
    platform::TWorkbookLimits limits;
    limits.Cells = 1048576;
    limits.Strings = 1048576;
    limits.TextChars = 16ll * 1024 * 1024;
    limits.Sheets = 256;
    return limits;
}

TParsedFile ReadWorkbookFile(const QString& path, const QString& decimalSep)
{
    TParsedFile out;
    QByteArray bytes;
    QString why;
    switch (platform::ReadWorkbookFile(path, &bytes, &why)) {
    case platform::TWorkbookFileRead::Unopened:
        // Only the flag is set and the reason is dropped, so a caller must test Unreadable as well
        // as Error.
        out.Unreadable = true;
        return out;
    case platform::TWorkbookFileRead::Refused:
        out.Error = path + QStringLiteral(": ") + why;
        return out;
    case platform::TWorkbookFileRead::Ok:
        break;
    }
    try {
        // Only the first character of the separator counts; an empty one means a point, and at(0)
        // must not be called on it.
        const QChar sep = decimalSep.isEmpty() ? QChar(u'.') : decimalSep.at(0);
        return ParseWorkbook(platform::ReadWorkbookBytes(bytes, sep, path, ParameterBookLimits()));
    } catch (const platform::EWorkbookError& e) {
        out.Error = e.Message;
    }
    return out;
}

} // namespace paramfile

// Source 0 saves the drive table, 2 the comparison and any other value the file table. False means
// the user gave no name or the save failed, and a failure has already been reported here.
bool TParameterForm::SaveParameterWorkbook(int source)
{
    const QString name = paramfile::AskSaveName(this, paramfile::kWorkbookFormat);
    if (name.isEmpty())
        return false;
    TProgressForm* progress = ProgressForm;
    int done = 0;
    auto step = [&](const paramfile::TFileRow& row) {
        if (!progress)
            return;
        progress->ReadingProgressBar->setValue(++done);
        progress->ParaLabel->setText(QStringLiteral("Process Pr ") + paramfile::CellOf(row, 1)
                                     + QStringLiteral(":  ") + paramfile::CellOf(row, 3));
    };
    TWorkbookWriter book;
    QString info;
    int rows = 0;
    // Exactly one of the two gets filled, and the later steps go by which one it is.
    std::optional<paramfile::TParameterTable> table;
    std::optional<paramfile::TComparisonTable> comparison;
    if (source == 2) {
        comparison = ComparisonTableOf();
        info = QStringLiteral("Saving Comparison information ...");
        rows = int(comparison->Rows.size());
    } else {
        table = ParameterTableOf(source == 0);
        info = QStringLiteral("Saving parameters from ") + table->Labels.value(0) + QStringLiteral(" ...");
        rows = int(table->Rows.size());
    }
    if (progress) {
        progress->InfoLabel->setText(info);
        progress->ParaLabel->clear();
        // Row 0 holds the column titles and is never reported to step, so 101 rows give a maximum
        // of 100. The lower limit of 1 matters because a QProgressBar with minimum and maximum
        // both 0 shows a busy indicator.
        progress->ReadingProgressBar->setMaximum(std::max(rows - 1, 1));
        progress->ReadingProgressBar->setValue(0);
        progress->TransparentButton1->SetGlyph(SaveTransparentButton->Glyph());
        progress->show();
    }
    try {
        if (comparison)
            paramfile::LayComparisonWorkbook(book, *comparison);
        else
            paramfile::LayParameterWorkbook(book, *table,
                                            source == 0 ? QStringLiteral("Parameter")
                                                        : QStringLiteral("Group 0"),
                                            step);
        // Inside the try with the laying out, so a workbook error from either step hides the
        // progress window and is reported the same way.
        book.Save(name);
    } catch (const platform::EWorkbookError& e) {
        if (progress)
            progress->hide();
        paramfile::ReportSaveFailure(name, e.Message);
        return false;
    }
    if (progress)
        progress->hide();
    return true;
}
