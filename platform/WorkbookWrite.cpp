// The .xlsx writer on libxlsxwriter. Cells, merges and row/column settings are gathered first;
// Save checks every sheet name and number, builds the whole workbook into a temporary file and,
// only when libxlsxwriter finished without error, writes it to the target through the atomic
// writer. Texts are handed over in the format's escaped form (EncodeXstring), so the library finds
// nothing left to escape and every text reads back as written. Two things the library cannot
// write are put into its sheet parts afterwards: a number that its 16 significant digits would
// change (0.30000000000000004, the largest double, which "%.16G" rounds past the range) gets the
// shortest text that reads back as the same double, and an empty text an inline string of no
// characters (the library writes an empty text as a blank cell).
#include "platform/AtomicFile.h"
#include "platform/Workbook.h"
#include "platform/WorkbookParts.h"
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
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
        enum class TKind { Text, EmptyText, Blank, Number, Boolean } Kind = TKind::Text;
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

QString CodePoint(char16_t u)
{
    return QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
}

// Whether the UTF-16 unit at i is half of a surrogate pair that is not whole.
bool LoneSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// A character the XML of a sheet name cannot carry so that it reads back.
bool UnwritableInName(const QString& name, qsizetype i)
{
    const char16_t u = name[i].unicode();
    return u < 0x20 || u == 0xFFFE || u == 0xFFFF || LoneSurrogate(name, i);
}

// The name as a message can show it: each character it cannot carry as "<U+0001>".
QString ShownSheetName(const QString& name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i)
        shown += UnwritableInName(name, i) ? QLatin1Char('<') + CodePoint(name[i].unicode()) + QLatin1Char('>')
                                           : QString(name[i]);
    return shown;
}

// The shortest text that reads back as the value ("0.30000000000000004", "1.7976931348623157E+308").
QByteArray ExactNumberText(double value)
{
    return workbook_parts::NumberText(value, QLatin1Char('.')).toLatin1();
}

// Whether the library's own text of the number ("%.16G": 16 significant digits, correctly
// rounded) reads back as the same double.
bool LibraryKeepsNumber(double value)
{
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16);
    if (written.ec != std::errc())
        return false;
    double back = 0;
    const auto read = std::from_chars(text, written.ptr, back);
    return read.ec == std::errc() && read.ptr == written.ptr && back == value;
}

// What is put into a sheet part after the library wrote it: a cell's number text, or an empty
// inline string where the library wrote a blank cell.
struct TCellPatch {
    QByteArray Number; // empty: an empty text
};
using TSheetPatches = std::map<std::pair<int, int>, TCellPatch>;

// The sheet part with its patches in place. The library writes each cell as <c r="B3" ...> in
// row order, so each patched cell is found by its reference, searching on from the last; a cell
// not found as expected fails the save rather than leaving a number or a text changed.
QByteArray PatchSheetPart(const QByteArray& xml, const TSheetPatches& patches, const QString& fileName,
                          const QString& sheetName)
{
    QByteArray out;
    out.reserve(xml.size() + qsizetype(patches.size()) * 40);
    qsizetype from = 0;
    for (const auto& [place, patch] : patches) {
        const QString cellName = workbook_parts::CellName(place.first, place.second);
        const auto fail = [&] {
            Fail(fileName, QStringLiteral("cannot write sheet \"%1\" cell %2 (the library wrote it otherwise)")
                               .arg(sheetName, cellName));
        };
        const QByteArray start = "<c r=\"" + cellName.toLatin1() + '"';
        const qsizetype at = xml.indexOf(start, from);
        if (at < 0)
            fail();
        const qsizetype tagEnd = xml.indexOf('>', at);
        if (tagEnd < 0)
            fail();
        if (patch.Number.isEmpty()) {
            // <c r="B3" s="1"/> becomes <c r="B3" s="1" t="inlineStr"><is><t></t></is></c>.
            if (xml[tagEnd - 1] != '/')
                fail();
            out += QByteArrayView(xml).sliced(from, tagEnd - 1 - from);
            out += " t=\"inlineStr\"><is><t></t></is></c>";
            from = tagEnd + 1;
        } else {
            // <c r="B3"><v>0.3</v></c>: the text between <v> and </v> is replaced.
            const QByteArrayView rest = QByteArrayView(xml).sliced(tagEnd + 1);
            if (xml[tagEnd - 1] == '/' || !rest.startsWith("<v>"))
                fail();
            const qsizetype valueEnd = xml.indexOf("</v>", tagEnd + 4);
            if (valueEnd < 0)
                fail();
            out += QByteArrayView(xml).sliced(from, tagEnd + 4 - from);
            out += patch.Number;
            from = valueEnd;
        }
    }
    out += QByteArrayView(xml).sliced(from);
    return out;
}

// The archive again with each patched sheet part replaced; the other parts go over unchanged.
QByteArray PatchArchive(const QByteArray& archive, const std::map<int, TSheetPatches>& sheets,
                        const std::vector<QString>& sheetNames, const QString& fileName)
{
    TZipReader reader(archive);
    if (!reader.IsOpen())
        Fail(fileName, QStringLiteral("cannot make the workbook (its archive cannot be read back)"));
    std::map<QString, int> patched;
    for (const auto& entry : sheets)
        patched.emplace(QStringLiteral("xl/worksheets/sheet%1.xml").arg(entry.first + 1), entry.first);
    TZipWriter writer;
    const QList<TZipEntry> entries = reader.Entries();
    size_t found = 0;
    for (int i = 0; i < entries.size(); ++i) {
        QByteArray data;
        if (reader.Read(i, MaxWorkbookFileBytes, &data) != TZipReader::TResult::Ok)
            Fail(fileName, QStringLiteral("cannot make the workbook (its part %1 cannot be read back)").arg(entries[i].Name));
        if (const auto it = patched.find(entries[i].Name); it != patched.end()) {
            data = PatchSheetPart(data, sheets.at(it->second), fileName, sheetNames[size_t(it->second)]);
            ++found;
        }
        if (!writer.Add(entries[i].Name, data, entries[i].Method == 0 ? 0 : 8))
            Fail(fileName, QStringLiteral("cannot make the workbook (its archive cannot be written)"));
    }
    if (found != patched.size())
        Fail(fileName, QStringLiteral("cannot make the workbook (a sheet's part is missing)"));
    QByteArray bytes = writer.Finish();
    if (bytes.isEmpty())
        Fail(fileName, QStringLiteral("cannot make the workbook (its archive cannot be written)"));
    return bytes;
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

bool InMerge(const TWorkbookWriter::TSheet& s, int row, int col)
{
    return std::any_of(s.Merges.begin(), s.Merges.end(), [&](const auto& m) {
        return row >= m.FirstRow && row <= m.LastRow && col >= m.FirstCol && col <= m.LastCol;
    });
}

// Builds the sheet in the library's workbook; *patches gets what must be put into its part after.
void BuildSheet(lxw_workbook* book, TFormats& formats, const TWorkbookWriter::TSheet& s, const QString& fileName,
                TSheetPatches* patches)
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
        // A merge written over a cell replaces it: what it held is not patched in again.
        if (cell.Kind == TKind::Number) {
            e = worksheet_write_number(ws, row, col, cell.Value, nullptr);
            if (!LibraryKeepsNumber(cell.Value) && !InMerge(s, place.first, place.second))
                (*patches)[place] = {ExactNumberText(cell.Value)};
        } else if (cell.Kind == TKind::EmptyText) {
            e = worksheet_write_blank(ws, row, col, formats.Get(cell.Format));
            if (!InMerge(s, place.first, place.second))
                (*patches)[place] = {};
        } else if (cell.Kind == TKind::Blank) {
            e = worksheet_write_blank(ws, row, col, formats.Get(cell.Format));
        } else if (cell.Kind == TKind::Boolean)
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

QString WorkbookSheetNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("a sheet needs a name");
    const QString quoted = QStringLiteral("the sheet name \"%1\"").arg(ShownSheetName(name));
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (LoneSurrogate(name, i))
            return QStringLiteral("%1 holds a lone surrogate (%2), which a workbook cannot carry")
                .arg(quoted, CodePoint(name[i].unicode()));
        if (UnwritableInName(name, i))
            return QStringLiteral("%1 holds %2, which a sheet name cannot carry").arg(quoted, CodePoint(name[i].unicode()));
    }
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar c : name)
        if (forbidden.contains(c))
            return QStringLiteral("%1 holds \"%2\", which a sheet name cannot hold").arg(quoted, c);
    if (name.size() > 31)
        return QStringLiteral("%1 is longer than 31 characters").arg(quoted);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("%1 starts or ends with an apostrophe").arg(quoted);
    return {};
}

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
    TSheet::TText cell {text, fmt};
    // The library writes a text of no characters as a blank cell, or as nothing: it is given
    // its own kind so that it reads back as a text.
    if (text.isEmpty())
        cell.Kind = TSheet::TText::TKind::EmptyText;
    SheetAt(sheet).Cells[{row, col}] = cell;
}

void TWorkbookWriter::WriteEmptyText(int sheet, int row, int col)
{
    WriteText(sheet, row, col, QString());
}

void TWorkbookWriter::WriteBlank(int sheet, int row, int col, const TWorkbookFormat& fmt)
{
    TSheet::TText cell {QString(), fmt};
    cell.Kind = TSheet::TText::TKind::Blank;
    SheetAt(sheet).Cells[{row, col}] = cell;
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

int TWorkbookWriter::CopySheet(const TWorkbookSheet& sheet, QChar decimalSep)
{
    using K = enum TWorkbookCell::Kind;
    const int index = AddSheet(sheet.Name);
    for (const auto& cell : sheet.Cells) {
        if (cell.Kind == K::Number) {
            // The reader's text of a number reads back as the same double.
            QString text = cell.Text;
            text.replace(decimalSep, QLatin1Char('.'));
            bool ok = false;
            const double value = text.toDouble(&ok);
            if (ok)
                WriteNumber(index, cell.Row, cell.Col, value);
            else
                WriteText(index, cell.Row, cell.Col, cell.Text);
        } else if (cell.Kind == K::Boolean) {
            WriteBoolean(index, cell.Row, cell.Col, cell.Text == QLatin1String("TRUE"));
        } else if (cell.Kind == K::Empty) {
            continue;
        } else if (cell.Text.isEmpty()) {
            WriteEmptyText(index, cell.Row, cell.Col);
        } else {
            WriteText(index, cell.Row, cell.Col, cell.Text); // a text, or an error value's text
        }
    }
    return index;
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
        if (const QString problem = WorkbookSheetNameProblem(s->Name); !problem.isEmpty())
            Fail(fileName, problem);
        if (seen.contains(s->Name.toLower()))
            Fail(fileName, QStringLiteral("the sheet name \"%1\" is used twice").arg(s->Name));
        seen.insert(s->Name.toLower());
    }
    // No cell holds a NaN or an infinity: the library would write "NAN" or "INF", which no
    // reader takes.
    for (const auto& s : Sheets)
        for (const auto& [place, cell] : s->Cells)
            if (cell.Kind == TSheet::TText::TKind::Number && !std::isfinite(cell.Value))
                Fail(fileName, QStringLiteral("sheet \"%1\" cell %2: %3 is no number a workbook can hold")
                                   .arg(s->Name, workbook_parts::CellName(place.first, place.second),
                                        QLatin1String(std::isnan(cell.Value) ? "NaN"
                                                                      : cell.Value > 0 ? "infinity" : "minus infinity")));

    // The library writes the workbook into the system's temporary folder (where it keeps its
    // parts anyway); the whole file then goes to the target through the atomic writer, so that
    // a failure there gives the system's reason ("No space left on device"), not the library's
    // "ZIP_ERRNO", and the old file stays.
    QTemporaryFile temp(QDir(QDir::tempPath()).filePath(QStringLiteral("torquin-workbook.XXXXXX")));
    if (!temp.open())
        Fail(fileName, QStringLiteral("cannot make the workbook (%1)").arg(temp.errorString()));
    temp.close();
    const QString tempName = temp.fileName();
    std::map<int, TSheetPatches> patches; // by sheet index
    {
        TXlsxBook book(QFile::encodeName(tempName));
        if (!book.Book)
            Fail(fileName, QStringLiteral("cannot start the workbook"));
        TFormats formats(book.Book);
        for (size_t i = 0; i < Sheets.size(); ++i) {
            TSheetPatches sheetPatches;
            BuildSheet(book.Book, formats, *Sheets[i], fileName, &sheetPatches);
            if (!sheetPatches.empty())
                patches.emplace(int(i), std::move(sheetPatches));
        }
        Check(book.Close(), fileName, QStringLiteral("the workbook"));
    }
    QByteArray bytes;
    QString why;
    if (!ReadRegularFile(tempName, &bytes, &why))
        Fail(fileName, QStringLiteral("cannot make the workbook (%1)").arg(why));
    if (!patches.empty()) {
        std::vector<QString> names;
        for (const auto& s : Sheets)
            names.push_back(s->Name);
        bytes = PatchArchive(bytes, patches, names, fileName);
    }
    AtomicFileWriter file(fileName);
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        Fail(fileName, file.Reason());
}

} // namespace platform
