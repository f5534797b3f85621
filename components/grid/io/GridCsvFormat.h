#pragma once
// The grid's CSV text as pure functions on Qt Core: one field written under the grid's quoting
// options (as text, or straight into a file's bytes), the lines of a file, the delimiter guessed
// from its first two lines, and a line cut into fields. The grid's reader measures the whole
// text with these before it touches a cell, then walks it again field by field into the cells;
// the fuzz target drives them without a grid.
//
// What callers rely on: a field written by FormatCsvField and read by ParseCsvLine under the
// same delimiter and line-break option comes back as it was (line breaks as CR LF); the byte
// writer writes exactly FormatCsvField's text in UTF-8; the line and field walkers cut exactly
// as SplitCsvLines and ParseCsvLine do (those are built on them); every function is linear in
// its input, so a 20 MB line costs what reading it costs.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace gridcsv {

// The candidates tried when the grid's FieldDelimiter is #0, in the order ties are decided.
inline constexpr char16_t kDelimiterCandidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

struct TCsvWriteOptions {
    QChar Delimiter = u',';
    bool QuoteAllFields = false;
    bool QuoteEmptyFields = true;
    bool TildeLineBreaks = false;
};

// One field as it stands in the file: quotes doubled; quoted when asked for, when it holds a
// quote or the delimiter, or when it holds a line break (written as LF inside the quotes, or as
// "~" under TildeLineBreaks); an empty text as "^", two quotes or nothing. Under TildeLineBreaks
// "~" stands for a break only outside quotes: a field holding "~" (or "^" alone) is quoted, and
// a quoted field writes its breaks as LF.
QString FormatCsvField(const QString& text, const TCsvWriteOptions& options);
// The same, appended to out (the writer's loop, without a text per field).
void AppendCsvField(QString& out, QStringView text, const TCsvWriteOptions& options);

// Lines end at CR LF; a lone LF or CR ends a line only outside a quoted field, so a multi-line
// cell stays one line. A line end at the very end adds no empty line.
QStringList SplitCsvLines(const QString& text);

// The number of single occurrences of ch: runs of odd length, and a run that ends the text.
int CountSingleChars(QChar ch, const QString& text);

// The delimiter of a file from its first two lines (second empty for a one-line file), in three
// passes: equal counts of single occurrences, equal plain counts, the largest count in either
// line. A null QChar when no candidate occurs.
QChar DetectCsvDelimiter(const QString& line1, const QString& line2);

// The fields of one line; a null delimiter makes the line one field. Line breaks in a field come
// back as CR LF (an unquoted field's "~" becomes CR LF under tildeLineBreaks, and an unquoted
// lone "^" is empty; a quoted field keeps its "~" and "^"). A
// line ending with the delimiter has no empty last field; a quoted field without its closing
// quote is the rest of the line.
QStringList ParseCsvLine(QStringView line, QChar delimiter, bool tildeLineBreaks);

// A whole file's records.
struct TCsvRecords {
    QChar Delimiter;                 // the delimiter used (detected or given), null for none
    std::vector<QStringList> Rows;   // one entry a line, empty lines included
    int MaxFields = 0;
};

// fieldDelimiter null means detect it from the first two lines.
TCsvRecords ParseCsv(const QString& text, QChar fieldDelimiter, bool tildeLineBreaks);

// --- streaming writer and reader ---
// What a character calls for in a field the byte writer writes (bits).
inline constexpr quint8 kCsvKindQuote = 1;
inline constexpr quint8 kCsvKindBreak = 2;
inline constexpr quint8 kCsvKindDelimiter = 4;
inline constexpr quint8 kCsvKindTilde = 8; // a literal "~" under tilde line breaks

// A whole file's bytes built field by field: each field as FormatCsvField writes it, in UTF-8,
// the delimiter between the fields of a line and CR LF after each line. Texts of plain ASCII are
// written byte by byte without an intermediate text, which is what keeps a large save cheap.
class TCsvByteWriter {
public:
    explicit TCsvByteWriter(const TCsvWriteOptions& options);
    // Whether the writer can write under these options: a delimiter outside ASCII is written
    // through the text writer instead.
    static bool Supports(const TCsvWriteOptions& options);
    void Field(QStringView text);
    void EndLine();
    // Bytes the caller encoded itself (a whole line), appended as they are.
    void Raw(QByteArrayView bytes);
    void Reserve(qsizetype bytes);
    qsizetype Size() const { return FUsed; }
    // What is written so far; Clear empties it and keeps the room (for writing in pieces).
    QByteArrayView Bytes() const { return QByteArrayView(FBytes.constData(), FUsed); }
    void Clear() { FUsed = 0; }
    QByteArray Take();

private:
    char* Room(qsizetype bytes);

    TCsvWriteOptions FOptions;
    char FDelimiter;
    // What each ASCII character calls for in a field (kCsvKind... bits).
    std::array<quint8, 128> FKinds;
    QByteArray FBytes;
    qsizetype FUsed = 0;
    bool FLineStarted = false;
    QString FScratch;
};

// The readers below work on decoded text (QStringView) or straight on the bytes of a valid UTF-8
// file (QByteArrayView): the characters that cut lines and fields are ASCII, which never stands
// inside a longer UTF-8 sequence, so both cut the same places, and the UTF-8 reader spares a
// file's whole decoded copy. Under UTF-8 the delimiter must be ASCII (CsvReadsUtf8Directly).

// The lines of a text one at a time, cut as SplitCsvLines cuts them, without copying.
template <typename View> class TCsvLinesOf {
public:
    explicit TCsvLinesOf(View text) : FText(text) {}
    bool Next(View* line);

private:
    View FText;
    qsizetype FPos = 0;
};
using TCsvLines = TCsvLinesOf<QStringView>;
using TCsvUtf8Lines = TCsvLinesOf<QByteArrayView>;

// Field texts that repeat in a file (a unit, a flag, a word of a column) made once and shared by
// every field that holds them, so that a large load allocates far fewer texts: a direct-mapped
// table of short texts. A text takes a slot only when it comes to the slot a second time in a
// row (by hash): texts met once (numbers) then cost no more than their own copy, and do not
// replace, and so release, the older texts the grid holds, which are no longer in the cache. A
// slot's text that was met again since it last kept its place is kept once more when a new text
// claims the slot, so that a run of other texts does not push out one that repeats. Text gives
// what a fresh copy of the characters gives (Latin-1 for bytes).
class TCsvTextCache {
public:
    TCsvTextCache();
    QString Text(QByteArrayView latin1);
    QString Text(QStringView chars);

private:
    struct TSlot {
        QString Text;
        quint32 Hash = 0;      // of Text, so that most texts that differ are told apart without reading it
        quint32 Candidate = 0; // of the last text that came to the slot and was not kept
        bool Met = false;
    };
    template <typename View> QString Shared(View chars);

    std::vector<TSlot> FSlots;
};

// The fields of one line one at a time, as ParseCsvLine gives them. Next with a null field skips
// the field without building its text (for counting). With a cache, fields with nothing to undo
// take their texts from it.
template <typename View> class TCsvLineFieldsOf {
public:
    TCsvLineFieldsOf(View line, QChar delimiter, bool tildeLineBreaks, TCsvTextCache* cache = nullptr)
        : FLine(line), FDelimiter(delimiter.unicode()), FNoDelimiter(delimiter.isNull()), FTilde(tildeLineBreaks),
          FCache(cache)
    {
    }
    bool Next(QString* field);

private:
    View FLine;
    char16_t FDelimiter;
    bool FNoDelimiter;
    bool FTilde;
    TCsvTextCache* FCache;
    qsizetype FPos = 0;
};
using TCsvLineFields = TCsvLineFieldsOf<QStringView>;
using TCsvUtf8LineFields = TCsvLineFieldsOf<QByteArrayView>;

// Whether a file's bytes can be read as UTF-8 without decoding them first: valid UTF-8 that does
// not open with a byte-order mark (whose removal the decoder decides), read with an ASCII or a
// detected delimiter.
bool CsvReadsUtf8Directly(QByteArrayView bytes, QChar fieldDelimiter);

// The delimiter a text is read with (fieldDelimiter, or detected from the first two lines when
// it is null), and what the text asks of a grid: its lines and the most fields on one line.
struct TCsvShape {
    QChar Delimiter;
    qint64 Lines = 0;
    int MaxFields = 0;
};
TCsvShape MeasureCsv(QStringView text, QChar fieldDelimiter);
TCsvShape MeasureCsv(QByteArrayView utf8, QChar fieldDelimiter);

// The records of a valid UTF-8 file's bytes as the byte reader cuts them, texts shared through a
// TCsvTextCache as the load shares them, for checking it against ParseCsv (the load itself fills
// the grid from the same walkers without a record list).
TCsvRecords ParseCsvUtf8(QByteArrayView utf8, QChar fieldDelimiter, bool tildeLineBreaks);

} // namespace gridcsv
