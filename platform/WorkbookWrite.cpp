// The .xlsx writer on libxlsxwriter. Cells, merges and row/column settings are gathered first;
// Save builds the whole workbook into a temporary file and, only when libxlsxwriter finished
// without error, writes it to the target through the atomic writer. Texts are handed over in the format's
// escaped form (EncodeXstring), so the library finds nothing left to escape and every text reads
// back as written.
#include "platform/AtomicFile.h"
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace platform {

struct TWorkbookWriter::TSheet {
    QString Name;
    struct TText {
        QString Text;
        TWorkbookFormat Format;
        enum class TKind { Text, Number, Boolean } Kind = TKind::Text;
        double Value = 0; // the number, or 1/0 for a boolean
    };
    std::map<std::pair<int, int>, TText> Cells;
    struct TMerge {
        int FirstRow, FirstCol, LastRow, LastCol;
        TText Text;
    };
    std::vector<TMerge> Merges;
    std::set<int> HiddenRows;
    struct TColumn {
        double Width = LXW_DEF_COL_WIDTH;
        bool Hidden = false;
    };
    std::map<int, TColumn> Columns;
};

namespace {

using workbook_parts::Fail;

// Owns the libxlsxwriter workbook until it is closed (which writes it).
class TXlsxBook {
public:
    explicit TXlsxBook(const QByteArray& path)
    {
        lxw_workbook_options options{};
        Book = workbook_new_opt(path.constData(), &options);
    }
    ~TXlsxBook()
    {
        if (Book)
            workbook_close(Book);
    }
    lxw_error Close()
    {
        lxw_error e = workbook_close(Book);
        Book = nullptr;
        return e;
    }
    lxw_workbook* Book = nullptr;
};

bool ValidSheetName(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return false;
    for (QChar c : name)
        if (forbidden.contains(c))
            return false;
    return true;
}

class TFormats {
public:
    explicit TFormats(lxw_workbook* book) : Book(book) {}
    lxw_format* Get(const TWorkbookFormat& f)
    {
        auto it = Made.find(f);
        if (it != Made.end())
            return it->second;
        lxw_format* fmt = workbook_add_format(Book);
        format_set_num_format(fmt, "@");
        if (f.Bold)
            format_set_bold(fmt);
        if (const int rgb = WorkbookPaletteRgb(f.FillIndex); rgb >= 0) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, lxw_color_t(rgb));
        }
        if (const int rgb = WorkbookPaletteRgb(f.FontIndex); rgb >= 0)
            format_set_font_color(fmt, lxw_color_t(rgb));
        Made.emplace(f, fmt);
        return fmt;
    }

private:
    lxw_workbook* Book;
    std::map<TWorkbookFormat, lxw_format*> Made;
};

void Check(lxw_error e, const QString& fileName, const QString& what)
{
    if (e != LXW_NO_ERROR)
        Fail(fileName, QStringLiteral("cannot write %1 (%2)").arg(what, QString::fromUtf8(lxw_strerror(e))));
}

// The same for one cell or merge: its place is put into words only when it failed, since
// building that text for every cell cost a tenth of a save.
void CheckAt(lxw_error e, const QString& fileName, const QString& where,
             const char* what, int row, int col)
{
    if (e != LXW_NO_ERROR)
        Check(e, fileName, where + QLatin1String(what) + workbook_parts::CellName(row, col));
}

void BuildSheet(lxw_workbook* book, TFormats& formats, const TWorkbookWriter::TSheet& s, const QString& fileName)
{
    lxw_worksheet* ws = workbook_add_worksheet(book, s.Name.toUtf8().constData());
    if (!ws)
        Fail(fileName, QStringLiteral("cannot add the sheet \"%1\"").arg(s.Name));
    const QString where = QStringLiteral("sheet \"%1\"").arg(s.Name);
    for (const auto& [col, c] : s.Columns) {
        lxw_row_col_options options{};
        options.hidden = c.Hidden ? 1 : 0;
        Check(worksheet_set_column_opt(ws, lxw_col_t(col), lxw_col_t(col), c.Width, nullptr, &options), fileName, where);
    }
    for (int row : s.HiddenRows) {
        lxw_row_col_options options{};
        options.hidden = 1;
        Check(worksheet_set_row_opt(ws, lxw_row_t(row), LXW_DEF_ROW_HEIGHT, nullptr, &options), fileName, where);
    }
    using TKind = TWorkbookWriter::TSheet::TText::TKind;
    for (const auto& [place, cell] : s.Cells) {
        const auto row = lxw_row_t(place.first);
        const auto col = lxw_col_t(place.second);
        lxw_error e = LXW_NO_ERROR;
        if (cell.Kind == TKind::Number)
            e = worksheet_write_number(ws, row, col, cell.Value, nullptr);
        else if (cell.Kind == TKind::Boolean)
            e = worksheet_write_boolean(ws, row, col, cell.Value != 0 ? 1 : 0, nullptr);
        else
            e = worksheet_write_string(ws, row, col, workbook_parts::EncodeXstring(cell.Text).toUtf8().constData(),
                                       formats.Get(cell.Format));
        CheckAt(e, fileName, where, " cell ", place.first, place.second);
    }
    for (const auto& m : s.Merges) {
        CheckAt(worksheet_merge_range(ws, lxw_row_t(m.FirstRow), lxw_col_t(m.FirstCol), lxw_row_t(m.LastRow),
                                      lxw_col_t(m.LastCol), workbook_parts::EncodeXstring(m.Text.Text).toUtf8().constData(),
                                      formats.Get(m.Text.Format)),
                fileName, where, " merge at ", m.FirstRow, m.FirstCol);
    }
}

} // namespace

TWorkbookWriter::TWorkbookWriter() = default;
TWorkbookWriter::~TWorkbookWriter() = default;

int TWorkbookWriter::AddSheet(const QString& name)
{
    auto sheet = std::make_unique<TSheet>();
    sheet->Name = name;
    Sheets.push_back(std::move(sheet));
    return int(Sheets.size()) - 1;
}

TWorkbookWriter::TSheet& TWorkbookWriter::SheetAt(int sheet)
{
    if (sheet < 0 || sheet >= int(Sheets.size()))
        throw EWorkbookError(QStringLiteral("no sheet %1 was added to the workbook").arg(sheet));
    return *Sheets[size_t(sheet)];
}

void TWorkbookWriter::WriteText(int sheet, int row, int col, const QString& text, const TWorkbookFormat& fmt)
{
    SheetAt(sheet).Cells[{row, col}] = {text, fmt};
}

void TWorkbookWriter::WriteNumber(int sheet, int row, int col, double value)
{
    TSheet::TText cell;
    cell.Kind = TSheet::TText::TKind::Number;
    cell.Value = value;
    SheetAt(sheet).Cells[{row, col}] = cell;
}

void TWorkbookWriter::WriteBoolean(int sheet, int row, int col, bool value)
{
    TSheet::TText cell;
    cell.Kind = TSheet::TText::TKind::Boolean;
    cell.Value = value ? 1 : 0;
    SheetAt(sheet).Cells[{row, col}] = cell;
}

void TWorkbookWriter::Merge(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                            const TWorkbookFormat& fmt)
{
    SheetAt(sheet).Merges.push_back({firstRow, firstCol, lastRow, lastCol, {text, fmt}});
}

void TWorkbookWriter::HideRow(int sheet, int row)
{
    SheetAt(sheet).HiddenRows.insert(row);
}

void TWorkbookWriter::HideColumn(int sheet, int col)
{
    SheetAt(sheet).Columns[col].Hidden = true;
}

void TWorkbookWriter::SetColumnWidth(int sheet, int col, double width)
{
    SheetAt(sheet).Columns[col].Width = width;
}

void TWorkbookWriter::Save(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        Fail(fileName, QStringLiteral("only .xlsx workbooks can be written"));
    if (Sheets.empty())
        Fail(fileName, QStringLiteral("a workbook needs at least one sheet"));
    QSet<QString> seen;
    for (const auto& s : Sheets) {
        if (!ValidSheetName(s->Name))
            Fail(fileName, QStringLiteral("\"%1\" cannot name a sheet").arg(s->Name));
        if (seen.contains(s->Name.toLower()))
            Fail(fileName, QStringLiteral("the sheet name \"%1\" is used twice").arg(s->Name));
        seen.insert(s->Name.toLower());
    }

    // The library writes the workbook into the system's temporary folder (where it keeps its
    // parts anyway); the whole file then goes to the target through the atomic writer, so that
    // a failure there gives the system's reason ("No space left on device"), not the library's
    // "ZIP_ERRNO", and the old file stays.
    QTemporaryFile temp(QDir(QDir::tempPath()).filePath(QStringLiteral("torquin-workbook.XXXXXX")));
    if (!temp.open())
        Fail(fileName, QStringLiteral("cannot make the workbook (%1)").arg(temp.errorString()));
    temp.close();
    const QString tempName = temp.fileName();
    {
        TXlsxBook book(QFile::encodeName(tempName));
        if (!book.Book)
            Fail(fileName, QStringLiteral("cannot start the workbook"));
        TFormats formats(book.Book);
        for (const auto& s : Sheets)
            BuildSheet(book.Book, formats, *s, fileName);
        Check(book.Close(), fileName, QStringLiteral("the workbook"));
    }
    QByteArray bytes;
    QString why;
    if (!ReadRegularFile(tempName, &bytes, &why))
        Fail(fileName, QStringLiteral("cannot make the workbook (%1)").arg(why));
    AtomicFileWriter file(fileName);
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        Fail(fileName, file.Reason());
}

} // namespace platform
