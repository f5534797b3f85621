#pragma once
// Spreadsheet workbooks, read and written as values. Reading takes an .xlsx (a zip archive) or a
// legacy .xls (anything else) whatever the file's extension says, and hands back every sheet in
// workbook order with each cell that was stored, as text: numbers in their shortest decimal form
// with the caller's decimal separator, booleans, errors and empty cells told apart by kind; a
// formula as its cached result; a number whose format shows a date or time as "2024-03-05",
// "06:30:00" or "2024-03-05 14:07:30", alike from both kinds. A
// sheet's size comes from the cells that hold values, never from a size the file declares.
// Any failure throws EWorkbookError whose message names the file and says what went wrong where;
// nothing half-read ever reaches the caller. Writing builds a whole .xlsx in memory (texts with
// number format "@"; numbers and booleans of their own kind) and writes it in one go: a failed save keeps the old file and leaves
// no temporary file behind. What the writer writes, the reader reads back as it was given: a
// sheet name, a text or a number that the format cannot carry so is refused before anything is
// written, with the reason.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

// A workbook that could not be read or written; Message names the file.
class EWorkbookError : public std::runtime_error {
public:
    explicit EWorkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

struct TWorkbookCell {
    int Row = 0; // 0-based
    int Col = 0; // 0-based
    enum class Kind { Text, Number, Boolean, Error, Empty } Kind = Kind::Empty;
    // Text: the string, or a date or time; Number: shortest decimal text; Boolean: "TRUE"/"FALSE";
    // Error: the error's text ("#DIV/0!"); Empty: "".
    QString Text;
};

struct TWorkbookSheet {
    QString Name;
    // Sorted by row, then column; at most one cell per place.
    std::vector<TWorkbookCell> Cells;
    // One past the last row and column holding a value (Empty cells do not count).
    int RowCount = 0;
    int ColCount = 0;

    const TWorkbookCell* Cell(int row, int col) const; // nullptr when absent
    QString Text(int row, int col) const;              // "" when absent
};

struct TWorkbook {
    std::vector<TWorkbookSheet> Sheets;
    int ActiveSheet = 0; // index into Sheets
};

// What one read may build in total, so that a file of a few hundred KB cannot claim gigabytes:
// cells (every cell element or record the file stores, a place stored twice counted twice, and a
// sheet's cells once more for every further sheet that shows the same part), shared strings,
// characters of text built (numbers' texts included; a shared string is counted once however
// many cells show it) and sheets. A book beyond one is refused ("too large: more than N cells").
// The defaults are far below what a sheet can address (1,048,576 x 16,384) and keep a book read
// whole within some 500 MB: 4,194,304 cells of a short text take about 100 bytes each.
struct TWorkbookLimits {
    qint64 Cells = 4194304;
    qint64 Strings = 4194304;
    qint64 TextChars = 64ll * 1024 * 1024;
    qint64 Sheets = 1024;
};

// A workbook file is read only when its first bytes are a workbook's (an .xlsx archive or the
// compound file of an .xls) and it is no larger than this: 256 MB, the most the .xls reader takes
// and far more than any archive of the cells the limits above allow.
constexpr qint64 MaxWorkbookFileBytes = 256ll * 1024 * 1024;

// A workbook file's bytes, checked by its first bytes and its size before it is read whole.
// Unopened: the file cannot be opened (or is no regular file); Refused: it is no workbook or too
// large. *why says why, without the file's name.
enum class TWorkbookFileRead { Ok, Unopened, Refused };
TWorkbookFileRead ReadWorkbookFile(const QString& fileName, QByteArray* bytes, QString* why);

TWorkbook ReadWorkbook(const QString& fileName, QChar decimalSep, const TWorkbookLimits& limits = {});
// The same from bytes already in memory; nameForErrors stands for the file in messages. Memory
// that runs out on the way is a refusal like any other ("too large: not enough memory").
TWorkbook ReadWorkbookBytes(const QByteArray& bytes, QChar decimalSep, const QString& nameForErrors,
                            const TWorkbookLimits& limits = {});

// Bold, fill and font colour of a written cell. Colours are indexes of the spreadsheet's default
// 56-colour palette (1 000000, 2 FFFFFF, 6 FFFF00, 14 008080, 15 C0C0C0 ...); -1 or an index
// outside 1-56 leaves the colour unset.
struct TWorkbookFormat {
    bool Bold = false;
    int FillIndex = -1;
    int FontIndex = -1;
    bool operator<(const TWorkbookFormat& o) const;
};

// The RGB (0xRRGGBB) of a default palette index, or -1 when the index is outside 1-56.
int WorkbookPaletteRgb(int index);

// Why a sheet of this name cannot be written, in words that quote the name ("the sheet name
// \"a<U+0001>b\" holds U+0001, which a sheet name cannot carry"), or "" when it can. Refused: an
// empty name, one over 31 characters, one starting or ending with an apostrophe, one holding any
// of []:*?/\, a control character (U+0000-U+001F, tab, line feed and carriage return included),
// U+FFFE, U+FFFF or a lone surrogate. A tab, line feed or carriage return is refused rather than
// written: the name is an XML attribute, where the library writes such a character as it stands
// and every reader turns it into a space, so the sheet would come back under another name (and
// spreadsheet programs refuse them in a sheet name too).
QString WorkbookSheetNameProblem(const QString& name);

class TWorkbookWriter {
public:
    TWorkbookWriter();
    ~TWorkbookWriter();
    TWorkbookWriter(const TWorkbookWriter&) = delete;
    TWorkbookWriter& operator=(const TWorkbookWriter&) = delete;

    // Sheets are written in the order they are added; returns the sheet's index. A name the
    // format refuses (WorkbookSheetNameProblem, or a repeat ignoring case) makes Save fail
    // before anything is written.
    int AddSheet(const QString& name);
    // sheet must be an index AddSheet returned; rows and columns are 0-based. A text reads back
    // as a text, one of no characters too, whichever empty string the caller holds (a null
    // QString, as a default value gives it, or ""). WriteEmptyText is WriteText of "".
    void WriteText(int sheet, int row, int col, const QString& text, const TWorkbookFormat& fmt = {});
    void WriteEmptyText(int sheet, int row, int col);
    // A cell that holds nothing but its format (a filled or bold cell): it reads back as no cell.
    void WriteBlank(int sheet, int row, int col, const TWorkbookFormat& fmt);
    // A number or a boolean as its own kind, in the general format: what a sheet carried over
    // from a workbook read before keeps. A number is written as the shortest text that reads
    // back as the same double (17 digits where 16 would change it; the largest double stays in
    // range); a NaN or an infinity, which no cell holds, makes Save fail.
    void WriteNumber(int sheet, int row, int col, double value);
    void WriteBoolean(int sheet, int row, int col, bool value);
    // A sheet read before, added under its own name with its cells as they were read: numbers
    // and booleans of their own kind (the sheet read with decimalSep), texts (empty ones too)
    // as texts, error values as their texts; Empty cells are left out. Read back, the sheet
    // holds the same cells, errors as texts. Returns the sheet's index.
    int CopySheet(const TWorkbookSheet& sheet, QChar decimalSep = QLatin1Char('.'));
    void Merge(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
               const TWorkbookFormat& fmt = {});
    void HideRow(int sheet, int row);
    void HideColumn(int sheet, int col);
    void SetColumnWidth(int sheet, int col, double width); // in characters, as the spreadsheet counts
    // Writes the workbook to fileName atomically; throws EWorkbookError naming the file and
    // saying why, and the old file stays byte for byte. A name ending in ".xls" is refused: this
    // writer makes only .xlsx.
    void Save(const QString& fileName);

    struct TSheet;

private:
    TSheet& SheetAt(int sheet);
    std::vector<std::unique_ptr<TSheet>> Sheets;
};

} // namespace platform
