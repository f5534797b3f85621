// The .xlsx writer on libxlsxwriter. Cells, merges and row/column settings are gathered first;
// Save builds the whole workbook into a temporary file and, only when libxlsxwriter finished
// without error, writes it to the target through the atomic writer. Texts are handed over in the format's
// escaped form (EncodeXstring), so the library finds nothing left to escape and every text reads
// back as written.
#include "platform/AtomicFile.h"
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"
#include "platform/XlsxWriterLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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
using workbook_parts::TXlsxWriterLibrary;

// Owns the libxlsxwriter workbook until it is closed (which writes it).
class TXlsxBook {
public:
    TXlsxBook(const TXlsxWriterLibrary& x, const QByteArray& path) : X(x)
    {
        lxw_workbook_options options{};
        Book = X.WorkbookNewOpt(path.constData(), &options);
    }
    ~TXlsxBook()
    {
        if (Book)
            X.WorkbookClose(Book);
    }
    lxw_error Close()
    {
        lxw_error e = X.WorkbookClose(Book);
        Book = nullptr;
        return e;
    }
    const TXlsxWriterLibrary& X;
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
    TFormats(const TXlsxWriterLibrary& x, lxw_workbook* book) : X(x), Book(book) {}
    lxw_format* Get(const TWorkbookFormat& f)
    {
        auto it = Made.find(f);
        if (it != Made.end())
            return it->second;
        lxw_format* fmt = X.WorkbookAddFormat(Book);
        X.FormatSetNumFormat(fmt, "@");
        if (f.Bold)
            X.FormatSetBold(fmt);
        if (const int rgb = WorkbookPaletteRgb(f.FillIndex); rgb >= 0) {
            X.FormatSetPattern(fmt, LXW_PATTERN_SOLID);
            X.FormatSetBgColor(fmt, lxw_color_t(rgb));
        }
        if (const int rgb = WorkbookPaletteRgb(f.FontIndex); rgb >= 0)
            X.FormatSetFontColor(fmt, lxw_color_t(rgb));
        Made.emplace(f, fmt);
        return fmt;
    }

private:
    const TXlsxWriterLibrary& X;
    lxw_workbook* Book;
    std::map<TWorkbookFormat, lxw_format*> Made;
};

void Check(const TXlsxWriterLibrary& X, lxw_error e, const QString& fileName, const QString& what)
{
    if (e != LXW_NO_ERROR)
        Fail(fileName, QStringLiteral("cannot write %1 (%2)").arg(what, QString::fromUtf8(X.Strerror(e))));
}

// The same for one cell or merge: its place is put into words only when it failed, since
// building that text for every cell cost a tenth of a save.
void CheckAt(const TXlsxWriterLibrary& X, lxw_error e, const QString& fileName, const QString& where,
             const char* what, int row, int col)
{
    if (e != LXW_NO_ERROR)
        Check(X, e, fileName, where + QLatin1String(what) + workbook_parts::CellName(row, col));
}

void BuildSheet(const TXlsxWriterLibrary& X, lxw_workbook* book, TFormats& formats, const TWorkbookWriter::TSheet& s, const QString& fileName)
{
    lxw_worksheet* ws = X.WorkbookAddWorksheet(book, s.Name.toUtf8().constData());
    if (!ws)
        Fail(fileName, QStringLiteral("cannot add the sheet \"%1\"").arg(s.Name));
    const QString where = QStringLiteral("sheet \"%1\"").arg(s.Name);
    for (const auto& [col, c] : s.Columns) {
        lxw_row_col_options options{};
        options.hidden = c.Hidden ? 1 : 0;
        Check(X, X.WorksheetSetColumnOpt(ws, lxw_col_t(col), lxw_col_t(col), c.Width, nullptr, &options), fileName, where);
    }
    for (int row : s.HiddenRows) {
        lxw_row_col_options options{};
        options.hidden = 1;
        Check(X, X.WorksheetSetRowOpt(ws, lxw_row_t(row), LXW_DEF_ROW_HEIGHT, nullptr, &options), fileName, where);
    }
    using TKind = TWorkbookWriter::TSheet::TText::TKind;
    for (const auto& [place, cell] : s.Cells) {
        const auto row = lxw_row_t(place.first);
        const auto col = lxw_col_t(place.second);
        lxw_error e = LXW_NO_ERROR;
        if (cell.Kind == TKind::Number)
            e = X.WorksheetWriteNumber(ws, row, col, cell.Value, nullptr);
        else if (cell.Kind == TKind::Boolean)
            e = X.WorksheetWriteBoolean(ws, row, col, cell.Value != 0 ? 1 : 0, nullptr);
        else
            e = X.WorksheetWriteString(ws, row, col, workbook_parts::EncodeXstring(cell.Text).toUtf8().constData(),
                                       formats.Get(cell.Format));
        CheckAt(X, e, fileName, where, " cell ", place.first, place.second);
    }
    for (const auto& m : s.Merges) {
        CheckAt(X, X.WorksheetMergeRange(ws, lxw_row_t(m.FirstRow), lxw_col_t(m.FirstCol), lxw_row_t(m.LastRow),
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
        const auto& x = TXlsxWriterLibrary::Load(fileName);
        TXlsxBook book(x, QFile::encodeName(tempName));
        if (!book.Book)
            Fail(fileName, QStringLiteral("cannot start the workbook"));
        TFormats formats(x, book.Book);
        for (const auto& s : Sheets)
            BuildSheet(x, book.Book, formats, *s, fileName);
        Check(x, book.Close(), fileName, QStringLiteral("the workbook"));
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
