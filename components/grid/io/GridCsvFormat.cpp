#include "components/grid/io/GridCsvFormat.h"

#include <algorithm>

namespace gridcsv {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';

// Doubled quotes made single, lone ones dropped (in one pass, unlike a repeated search).
QString CsvUndoubleQuotes(QStringView text)
{
    if (!text.contains(kQuote))
        return text.toString();
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kQuote)
            r += text[i];
        else if (i + 1 < text.size() && text[i + 1] == kQuote) {
            r += kQuote;
            ++i;
        }
    }
    return r;
}

// The closing quote of a quoted field starting after its opening quote at `from`: the first
// quote that is not part of a doubled pair, or a quote in the last position; -1 when none.
qsizetype CsvClosingQuote(QStringView line, qsizetype from)
{
    qsizetype run = 0;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == kQuote) {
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
    bool hasQuote = false, hasBreak = false, hasDelimiter = false;
    for (QChar c : text) {
        if (c == kQuote)
            hasQuote = true;
        else if (c == kCR || c == kLF)
            hasBreak = true;
        else if (c == options.Delimiter)
            hasDelimiter = true;
    }
    const bool quote = options.QuoteAllFields || hasQuote || hasDelimiter ||
                       (!options.TildeLineBreaks && hasBreak) || (options.TildeLineBreaks && text == u"^");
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
    // Quotes doubled; every break, CR LF or a lone CR or LF, becomes one LF (or one "~"), so the
    // reader's single restoring rule gives it back.
    const QChar lineBreak = options.TildeLineBreaks ? QChar(u'~') : kLF;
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

namespace {

// Calls each(line) for every line of text, as SplitCsvLines cuts them, without copying, until
// it returns false.
template <typename Each> void ForEachCsvLine(QStringView text, Each each)
{
    qsizetype start = 0;
    qsizetype quotes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == kQuote) {
            ++quotes;
            continue;
        }
        if (c != kCR && c != kLF)
            continue;
        const bool crlf = c == kCR && i + 1 < n && text[i + 1] == kLF;
        if (!crlf && quotes % 2 == 1)
            continue;
        if (!each(text.mid(start, i - start)))
            return;
        if (crlf)
            ++i;
        start = i + 1;
        quotes = 0;
    }
    if (start < n)
        each(text.mid(start));
}

} // namespace

QStringList SplitCsvLines(const QString& text)
{
    QStringList lines;
    ForEachCsvLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return true;
    });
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
    const qsizetype n = line.size();
    qsizetype pos = 0;
    while (!delimiter.isNull() && pos < n) {
        qsizetype p = line.indexOf(delimiter, pos);
        if (p < 0)
            break;
        QString field;
        qsizetype next = p + 1;
        if (line[pos] != kQuote) {
            field = CsvUndoubleQuotes(line.mid(pos, p - pos));
            if (tildeLineBreaks && field == QStringLiteral("^"))
                field.clear();
        } else {
            const qsizetype q = CsvClosingQuote(line, pos + 1);
            if (q < 0) {
                // No closing quote: the field is the rest of the line.
                field = CsvUndoubleQuotes(line.mid(pos + 1));
                next = n;
            } else {
                field = CsvUndoubleQuotes(line.mid(pos + 1, q - pos - 1));
                p = line.indexOf(delimiter, q + 1);
                next = p < 0 ? n : p + 1;
            }
        }
        fields.append(CsvRestoreBreaks(std::move(field), tildeLineBreaks));
        pos = next;
    }
    if (pos < n) {
        QStringView rest = line.mid(pos);
        const bool quoted = rest.startsWith(kQuote);
        if (quoted)
            rest = rest.mid(1);
        if (rest.endsWith(kQuote))
            rest.chop(1);
        if (tildeLineBreaks && !quoted && rest == u"^")
            fields.append(QString());
        else
            fields.append(CsvRestoreBreaks(CsvUndoubleQuotes(rest), tildeLineBreaks));
    }
    return fields;
}

TCsvRecords ParseCsv(const QString& text, QChar fieldDelimiter, bool tildeLineBreaks)
{
    TCsvRecords records;
    records.Delimiter = fieldDelimiter;
    if (records.Delimiter.isNull()) {
        QStringView first[2];
        int seen = 0;
        ForEachCsvLine(text, [&](QStringView line) {
            first[seen++] = line;
            return seen < 2;
        });
        if (seen > 0)
            records.Delimiter = DetectCsvDelimiter(first[0].toString(), first[1].toString());
    }
    ForEachCsvLine(text, [&](QStringView line) {
        records.Rows.push_back(ParseCsvLine(line, records.Delimiter, tildeLineBreaks));
        records.MaxFields = std::max(records.MaxFields, int(records.Rows.back().size()));
        return true;
    });
    return records;
}

} // namespace gridcsv
