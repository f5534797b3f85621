#include "components/grid/io/GridCsvFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <QVarLengthArray>

namespace gridcsv {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';

// Whether every byte is ASCII, eight at a time: the common file, valid UTF-8 without a longer look.
bool CsvAllAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (uchar(p[i]) >= 0x80)
            return false;
    return true;
}

// One code unit of either kind of text; bytes beyond ASCII never equal a character sought here.
inline char16_t CsvUnit(QStringView text, qsizetype i) { return text[i].unicode(); }
inline char16_t CsvUnit(QByteArrayView text, qsizetype i) { return uchar(text[i]); }
inline qsizetype CsvFind(QStringView text, char16_t c, qsizetype from) { return text.indexOf(QChar(c), from); }
inline qsizetype CsvFind(QByteArrayView text, char16_t c, qsizetype from)
{
    const void* hit = std::memchr(text.data() + from, char(c), size_t(text.size() - from));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

// Doubled quotes made single, lone ones dropped (in one pass, unlike a repeated search), into
// `out`, which has room for all of `text`; the number of units written. A byte goes out as the
// byte it was, or as the character of an ASCII byte.
template <typename View, typename Unit> qsizetype CsvUndoubleInto(View text, Unit* out)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (CsvUnit(text, i) != u'"')
            out[n++] = Unit(CsvUnit(text, i));
        else if (i + 1 < text.size() && CsvUnit(text, i + 1) == u'"') {
            out[n++] = Unit(u'"');
            ++i;
        }
    }
    return n;
}

// The undoubled characters as text: for text, or for bytes that are all ASCII (nothing to decode).
template <typename View> QString CsvUndoubledText(View chars)
{
    QString r(chars.size(), Qt::Uninitialized);
    r.truncate(CsvUndoubleInto(chars, reinterpret_cast<char16_t*>(r.data())));
    return r;
}

QString CsvUndoubleQuotes(QStringView text)
{
    if (!text.contains(kQuote))
        return text.toString();
    return CsvUndoubledText(text);
}

// The closing quote of a quoted field starting after its opening quote at `from`: the first
// quote that is not part of a doubled pair, or a quote in the last position; -1 when none.
template <typename View> qsizetype CsvClosingQuote(View line, qsizetype from)
{
    qsizetype run = 0;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (CsvUnit(line, i) == u'"') {
            ++run;
            if (i == line.size() - 1)
                return i;
        } else {
            if (run % 2 == 1)
                return i - 1;
            run = 0;
        }
    }
    return -1;
}

// UTF-8 bytes as text. The decoder drops a byte-order mark at the start of what it is given,
// which for a field would lose a character the file holds: leading marks are kept here.
QString CsvUtf8Text(QByteArrayView bytes)
{
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    qsizetype marks = 0;
    while (bytes.size() >= 3 * (marks + 1) && std::memcmp(bytes.data() + 3 * marks, kMark, 3) == 0)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(bytes);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(bytes.sliced(3 * marks));
}

// Doubled quotes made single and lone ones dropped, on the bytes, then decoded.
QString CsvUndoubleQuotes(QByteArrayView bytes)
{
    if (!std::memchr(bytes.data(), '"', size_t(bytes.size())))
        return CsvUtf8Text(bytes);
    // Nothing to decode and no byte-order mark to keep: undoubled straight into the text.
    if (CsvAllAscii(bytes))
        return CsvUndoubledText(bytes);
    QVarLengthArray<char, 256> r(bytes.size());
    return CsvUtf8Text(QByteArrayView(r.data(), CsvUndoubleInto(bytes, r.data())));
}

QString CsvRestoreBreaks(QString field, bool tilde)
{
    if (tilde) {
        if (field.contains(u'~'))
            field.replace(u'~', QStringLiteral("\r\n"));
    } else if (field.contains(kLF)) {
        // A CR LF already there (a file from elsewhere) stays one line break.
        field.replace(QStringLiteral("\r\n"), QString(kLF));
        field.replace(kLF, QStringLiteral("\r\n"));
    }
    return field;
}

} // namespace

void AppendCsvField(QString& out, QStringView text, const TCsvWriteOptions& options)
{
    bool hasQuote = false, hasBreak = false, hasDelimiter = false, hasTilde = false;
    for (QChar c : text) {
        if (c == kQuote)
            hasQuote = true;
        else if (c == kCR || c == kLF)
            hasBreak = true;
        else if (c == options.Delimiter)
            hasDelimiter = true;
        else if (c == u'~')
            hasTilde = true;
    }
    const bool tilde = options.TildeLineBreaks;
    const bool quote = options.QuoteAllFields || hasQuote || hasDelimiter || (!tilde && hasBreak) ||
                       (tilde && (text == u"^" || hasTilde));
    if (!quote && text.isEmpty()) {
        if (options.TildeLineBreaks)
            out += u'^';
        else if (options.QuoteEmptyFields)
            out += QStringLiteral("\"\"");
        return;
    }
    if (!hasQuote && !hasBreak) {
        if (quote)
            out += kQuote;
        out += text;
        if (quote)
            out += kQuote;
        return;
    }
    if (quote)
        out += kQuote;
    // Quotes doubled; every break, CR LF or a lone CR or LF, becomes one LF (or one "~" outside
    // quotes, where the reader takes "~" for a break), so the reader's restoring rule gives it back.
    const QChar lineBreak = tilde && !quote ? QChar(u'~') : kLF;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kQuote) {
            out += kQuote;
            out += kQuote;
        } else if (c == kCR) {
            out += lineBreak;
            if (i + 1 < text.size() && text[i + 1] == kLF)
                ++i;
        } else if (c == kLF) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    if (quote)
        out += kQuote;
}

QString FormatCsvField(const QString& text, const TCsvWriteOptions& options)
{
    QString out;
    AppendCsvField(out, text, options);
    return out;
}

QStringList SplitCsvLines(const QString& text)
{
    QStringList lines;
    TCsvLines walker(text);
    QStringView line;
    while (walker.Next(&line))
        lines.append(line.toString());
    return lines;
}

int CountSingleChars(QChar ch, const QString& text)
{
    int count = 0;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == ch) {
            ++run;
        } else {
            if (run % 2 == 1)
                ++count;
            run = 0;
        }
    }
    if (run > 0)
        ++count;
    return count;
}

QChar DetectCsvDelimiter(const QString& line1, const QString& line2)
{
    QChar found;
    int best = 0;
    // Pass 1 single occurrences, pass 2 plain ones: the counts of both lines must agree.
    for (int pass = 0; pass < 2 && found.isNull(); ++pass) {
        for (char16_t c : kDelimiterCandidates) {
            const QChar ch(c);
            const int a = pass == 0 ? CountSingleChars(ch, line1) : int(line1.count(ch));
            const int b = pass == 0 ? CountSingleChars(ch, line2) : int(line2.count(ch));
            if (a == b && a > best) {
                found = ch;
                best = a;
            }
        }
    }
    if (!found.isNull())
        return found;
    for (char16_t c : kDelimiterCandidates) {
        const QChar ch(c);
        const int a = int(line1.count(ch));
        const int b = int(line2.count(ch));
        if (a > best || b > best) {
            found = ch;
            best = std::max(a, b);
        }
    }
    return found;
}

QStringList ParseCsvLine(QStringView line, QChar delimiter, bool tildeLineBreaks)
{
    QStringList fields;
    TCsvLineFields walker(line, delimiter, tildeLineBreaks);
    QString field;
    while (walker.Next(&field))
        fields.append(std::move(field));
    return fields;
}

namespace {

QString CsvLineText(QStringView line) { return line.toString(); }
QString CsvLineText(QByteArrayView line) { return CsvUtf8Text(line); }

// The delimiter for a text: the given one, else the one detected from its first two lines.
template <typename View> QChar CsvTextDelimiter(View text, QChar fieldDelimiter)
{
    if (!fieldDelimiter.isNull())
        return fieldDelimiter;
    TCsvLinesOf<View> lines(text);
    View first[2];
    int seen = 0;
    while (seen < 2 && lines.Next(&first[seen]))
        ++seen;
    if (seen == 0)
        return QChar();
    return DetectCsvDelimiter(CsvLineText(first[0]), CsvLineText(first[1]));
}

template <typename View> TCsvShape MeasureCsvText(View text, QChar fieldDelimiter)
{
    TCsvShape shape;
    shape.Delimiter = CsvTextDelimiter(text, fieldDelimiter);
    TCsvLinesOf<View> lines(text);
    View line;
    while (lines.Next(&line)) {
        ++shape.Lines;
        TCsvLineFieldsOf<View> fields(line, shape.Delimiter, false);
        int count = 0;
        while (fields.Next(nullptr))
            ++count;
        shape.MaxFields = std::max(shape.MaxFields, count);
    }
    return shape;
}

} // namespace

TCsvRecords ParseCsv(const QString& text, QChar fieldDelimiter, bool tildeLineBreaks)
{
    TCsvRecords records;
    records.Delimiter = CsvTextDelimiter(QStringView(text), fieldDelimiter);
    TCsvLines lines(text);
    QStringView line;
    while (lines.Next(&line)) {
        records.Rows.push_back(ParseCsvLine(line, records.Delimiter, tildeLineBreaks));
        records.MaxFields = std::max(records.MaxFields, int(records.Rows.back().size()));
    }
    return records;
}

TCsvShape MeasureCsv(QStringView text, QChar fieldDelimiter) { return MeasureCsvText(text, fieldDelimiter); }
TCsvShape MeasureCsv(QByteArrayView utf8, QChar fieldDelimiter) { return MeasureCsvText(utf8, fieldDelimiter); }

TCsvRecords ParseCsvUtf8(QByteArrayView utf8, QChar fieldDelimiter, bool tildeLineBreaks)
{
    TCsvRecords records;
    const TCsvShape shape = MeasureCsv(utf8, fieldDelimiter);
    records.Delimiter = shape.Delimiter;
    records.MaxFields = shape.MaxFields;
    TCsvUtf8Lines lines(utf8);
    QByteArrayView line;
    TCsvTextCache texts;
    while (lines.Next(&line)) {
        TCsvUtf8LineFields fields(line, shape.Delimiter, tildeLineBreaks, &texts);
        QStringList row;
        QString field;
        while (fields.Next(&field))
            row.append(field);
        records.Rows.push_back(row);
    }
    return records;
}

bool CsvReadsUtf8Directly(QByteArrayView bytes, QChar fieldDelimiter)
{
    return fieldDelimiter.unicode() < 0x80 && !bytes.startsWith("\xEF\xBB\xBF") &&
           (CsvAllAscii(bytes) || bytes.isValidUtf8());
}

// --- lines and fields one at a time ---
namespace {

// The first index from `from` whose byte may cut a line (CR, LF or a quote), eight bytes at a
// time while eight are left: most of a file is field text, which this passes over without
// looking at each byte. In a word holding such a byte the lowest flagged byte is the first of
// them (the test flags a wrong byte only above a right one).
qsizetype CsvSkipFieldBytes(QByteArrayView text, qsizetype from)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const auto has = [](quint64 word, char c) {
        const quint64 x = word ^ (kOnes * uchar(c));
        return (x - kOnes) & ~x & kHighs;
    };
    const char* data = text.data();
    while (from + 8 <= text.size()) {
        quint64 word;
        std::memcpy(&word, data + from, 8);
        if (const quint64 found = has(word, '\r') | has(word, '\n') | has(word, '"'))
            return from + std::countr_zero(found) / 8;
        from += 8;
    }
    return from;
}
qsizetype CsvSkipFieldBytes(QStringView, qsizetype from) { return from; }

} // namespace

template <typename View> bool TCsvLinesOf<View>::Next(View* line)
{
    const qsizetype n = FText.size();
    const qsizetype start = FPos;
    if (start >= n)
        return false;
    qsizetype quotes = 0;
    for (qsizetype i = start; i < n; ++i) {
        i = CsvSkipFieldBytes(FText, i);
        if (i >= n)
            break;
        const char16_t c = CsvUnit(FText, i);
        if (c > u'"') // above all three characters looked for: the common case in one test
            continue;
        if (c == u'"') {
            ++quotes;
            continue;
        }
        if (c != u'\r' && c != u'\n')
            continue;
        const bool crlf = c == u'\r' && i + 1 < n && CsvUnit(FText, i + 1) == u'\n';
        if (!crlf && quotes % 2 == 1)
            continue;
        *line = FText.sliced(start, i - start);
        FPos = i + (crlf ? 2 : 1);
        return true;
    }
    *line = FText.sliced(start);
    FPos = n;
    return true;
}

namespace {

// A field's text from its characters in the line: quotes undoubled, line breaks restored. Under
// tilde line breaks a lone "^" is the empty text: for a field ended by the delimiter the check
// looks at the undoubled text, for the last field of a line at the text as it stands.
// A field with nothing to undo or decode: ASCII without a quote or a line break (and, under tilde
// line breaks, without "~" or "^"). Most fields are such; they are copied as they stand in one
// pass, where the general path searches them three times and decodes them as UTF-8.
template <typename View> bool CsvPlainField(View chars, bool tilde)
{
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char16_t c = CsvUnit(chars, i);
        if (c >= 0x80 || c == u'"' || c == u'\n' || c == u'\r' || (tilde && (c == u'~' || c == u'^')))
            return false;
    }
    return true;
}
QString CsvPlainText(QStringView chars) { return chars.toString(); }
QString CsvPlainText(QByteArrayView chars) { return QString::fromLatin1(chars); }

// Under tilde line breaks "~" is a break only outside quotes: a quoted field keeps its "~" and
// holds its breaks as LF, as without tilde line breaks.
template <typename View>
void CsvFieldText(View chars, bool tilde, bool quoted, bool caretAfterUndoubling, bool caretAsItStands, QString* out,
                  TCsvTextCache* cache)
{
    if (!out)
        return;
    if (CsvPlainField(chars, tilde)) {
        *out = cache ? cache->Text(chars) : CsvPlainText(chars);
        return;
    }
    if (tilde && caretAsItStands && chars.size() == 1 && CsvUnit(chars, 0) == u'^') {
        out->clear();
        return;
    }
    QString field = CsvUndoubleQuotes(chars);
    if (tilde && caretAfterUndoubling && field == u"^")
        field.clear();
    *out = CsvRestoreBreaks(std::move(field), tilde && !quoted);
}

} // namespace

template <typename View> bool TCsvLineFieldsOf<View>::Next(QString* field)
{
    const qsizetype n = FLine.size();
    if (FPos >= n)
        return false;
    const qsizetype p = FNoDelimiter ? -1 : CsvFind(FLine, FDelimiter, FPos);
    if (p < 0) {
        // The last field: the rest of the line, without its enclosing quotes.
        View rest = FLine.sliced(FPos);
        FPos = n;
        const bool quoted = CsvUnit(rest, 0) == u'"';
        if (quoted)
            rest = rest.sliced(1);
        if (!rest.isEmpty() && CsvUnit(rest, rest.size() - 1) == u'"')
            rest = rest.first(rest.size() - 1);
        CsvFieldText(rest, FTilde, quoted, false, !quoted, field, FCache);
        return true;
    }
    if (CsvUnit(FLine, FPos) != u'"') {
        CsvFieldText(FLine.sliced(FPos, p - FPos), FTilde, false, true, false, field, FCache);
        FPos = p + 1;
        return true;
    }
    const qsizetype q = CsvClosingQuote(FLine, FPos + 1);
    if (q < 0) {
        // No closing quote: the field is the rest of the line.
        CsvFieldText(FLine.sliced(FPos + 1), FTilde, true, false, false, field, FCache);
        FPos = n;
        return true;
    }
    CsvFieldText(FLine.sliced(FPos + 1, q - FPos - 1), FTilde, true, false, false, field, FCache);
    const qsizetype after = CsvFind(FLine, FDelimiter, q + 1);
    FPos = after < 0 ? n : after + 1;
    return true;
}

template class TCsvLinesOf<QStringView>;
template class TCsvLinesOf<QByteArrayView>;
template class TCsvLineFieldsOf<QStringView>;
template class TCsvLineFieldsOf<QByteArrayView>;

// --- texts shared between fields ---
namespace {

// The table's size and the longest text it holds: longer texts seldom repeat, and hashing them
// costs what copying them does.
constexpr quint32 kCsvCacheSlots = 1u << 12;
constexpr qsizetype kCsvCacheChars = 24;

// FNV-1a over the code units.
template <typename View> quint32 CsvTextHash(View chars)
{
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < chars.size(); ++i)
        h = (h ^ CsvUnit(chars, i)) * 16777619u;
    return h;
}
// Whether a stored text holds exactly these characters (short texts: a plain loop beats the
// general comparison's dispatch).
template <typename View> bool CsvSameText(const QString& text, View chars)
{
    if (text.size() != chars.size())
        return false;
    const QChar* stored = text.constData();
    for (qsizetype i = 0; i < chars.size(); ++i)
        if (stored[i].unicode() != CsvUnit(chars, i))
            return false;
    return true;
}

} // namespace

TCsvTextCache::TCsvTextCache() : FSlots(kCsvCacheSlots) {}

template <typename View> QString TCsvTextCache::Shared(View chars)
{
    if (chars.size() > kCsvCacheChars)
        return CsvPlainText(chars);
    const quint32 hash = CsvTextHash(chars);
    TSlot& slot = FSlots[hash & (kCsvCacheSlots - 1)];
    if (slot.Hash == hash && CsvSameText(slot.Text, chars)) {
        slot.Met = true;
        return slot.Text;
    }
    if (slot.Candidate != hash) {
        slot.Candidate = hash;
        return CsvPlainText(chars);
    }
    if (slot.Met) {
        slot.Met = false;
        return CsvPlainText(chars);
    }
    slot.Text = CsvPlainText(chars);
    slot.Hash = hash;
    return slot.Text;
}

QString TCsvTextCache::Text(QByteArrayView latin1) { return Shared(latin1); }
QString TCsvTextCache::Text(QStringView chars) { return Shared(chars); }

// --- the byte writer ---
TCsvByteWriter::TCsvByteWriter(const TCsvWriteOptions& options)
    : FOptions(options), FDelimiter(char(options.Delimiter.unicode()))
{
    FKinds.fill(0);
    FKinds[u'"'] |= kCsvKindQuote;
    FKinds[u'\r'] |= kCsvKindBreak;
    FKinds[u'\n'] |= kCsvKindBreak;
    if (options.TildeLineBreaks)
        FKinds[u'~'] |= kCsvKindTilde;
    if (Supports(options))
        FKinds[options.Delimiter.unicode()] |= kCsvKindDelimiter;
}

bool TCsvByteWriter::Supports(const TCsvWriteOptions& options)
{
    return options.Delimiter.unicode() < 0x80;
}

void TCsvByteWriter::Reserve(qsizetype bytes)
{
    if (bytes > FBytes.size())
        FBytes.resize(bytes);
}

char* TCsvByteWriter::Room(qsizetype bytes)
{
    if (FUsed + bytes > FBytes.size())
        FBytes.resize(std::max({FUsed + bytes, FBytes.size() * 2, qsizetype(4096)}));
    return FBytes.data() + FUsed;
}

QByteArray TCsvByteWriter::Take()
{
    FBytes.resize(FUsed);
    FUsed = 0;
    return std::move(FBytes);
}

void TCsvByteWriter::Raw(QByteArrayView bytes)
{
    std::copy_n(bytes.data(), bytes.size(), Room(bytes.size()));
    FUsed += bytes.size();
}

void TCsvByteWriter::EndLine()
{
    char* out = Room(2);
    out[0] = '\r';
    out[1] = '\n';
    FUsed += 2;
    FLineStarted = false;
}

void TCsvByteWriter::Field(QStringView text)
{
    const qsizetype n = text.size();
    // Worst case: the delimiter, two quotes and every character doubled.
    char* const begin = Room(2 * n + 3);
    char* out = begin;
    if (FLineStarted)
        *out++ = FDelimiter;
    FLineStarted = true;
    // Copied as it stands on the chance that it needs nothing more, which is the common case;
    // what the characters call for is gathered on the way.
    const char16_t* src = text.utf16();
    unsigned kinds = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c >= 0x80) {
            // Beyond ASCII: the text writer's field, encoded.
            FUsed += out - begin;
            FScratch.clear();
            AppendCsvField(FScratch, text, FOptions);
            Raw(FScratch.toUtf8());
            return;
        }
        kinds |= FKinds[c];
        out[i] = char(c);
    }
    const bool hasQuote = kinds & kCsvKindQuote;
    const bool hasBreak = kinds & kCsvKindBreak;
    const bool tilde = FOptions.TildeLineBreaks;
    const bool quote = FOptions.QuoteAllFields || hasQuote || (kinds & (kCsvKindDelimiter | kCsvKindTilde)) ||
                       (!tilde && hasBreak) || (tilde && text == u"^");
    if (!quote && n == 0) {
        if (tilde)
            *out++ = '^';
        else if (FOptions.QuoteEmptyFields) {
            *out++ = '"';
            *out++ = '"';
        }
    } else if (!hasQuote && !hasBreak) {
        if (quote) {
            std::memmove(out + 1, out, size_t(n));
            out[0] = '"';
            out[n + 1] = '"';
            out += n + 2;
        } else {
            out += n;
        }
    } else {
        // As the text writer: quotes doubled, each break (CR LF, CR or LF) one LF, or one "~"
        // outside quotes.
        const char lineBreak = tilde && !quote ? '~' : '\n';
        if (quote)
            *out++ = '"';
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = src[i];
            if (c == u'"') {
                *out++ = '"';
                *out++ = '"';
            } else if (c == u'\r') {
                *out++ = lineBreak;
                if (i + 1 < n && src[i + 1] == u'\n')
                    ++i;
            } else if (c == u'\n') {
                *out++ = lineBreak;
            } else {
                *out++ = char(c);
            }
        }
        if (quote)
            *out++ = '"';
    }
    FUsed += out - begin;
}

} // namespace gridcsv
