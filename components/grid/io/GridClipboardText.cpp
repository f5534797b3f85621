#include "components/grid/io/GridClipboardText.h"

namespace {

bool IsClipLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The end of the quoted field that starts at `start` (a double quote): the index just past its
// closing quote when that quote is followed by a TAB, a line break or the end of the text and
// the quoted part holds a line break; else -1.
qsizetype ClipQuotedFieldEnd(const QString& text, qsizetype start)
{
    bool hasBreak = false;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                ++i; // a doubled quote inside the field
                continue;
            }
            const bool atEnd = i + 1 == text.size() || text[i + 1] == QLatin1Char('\t') || IsClipLineBreak(text[i + 1]);
            return atEnd && hasBreak ? i + 1 : -1;
        }
        if (IsClipLineBreak(c))
            hasBreak = true;
    }
    return -1;
}

// The inside of a quoted multi-line field: quotes made single, every line break CR LF.
QString ClipUnquoteMultiLine(QStringView inner)
{
    QString r;
    r.reserve(inner.size() + 8);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == QLatin1Char('"')) {
            r += c;
            if (i + 1 < inner.size() && inner[i + 1] == QLatin1Char('"'))
                ++i;
        } else if (c == QLatin1Char('\r')) {
            r += QLatin1String("\r\n");
            if (i + 1 < inner.size() && inner[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            r += QLatin1String("\r\n");
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace

QList<TPasteLine> SplitPasteText(const QString& Text)
{
    QList<TPasteLine> lines;
    TPasteLine line;
    qsizetype i = 0;
    const qsizetype n = Text.size();
    bool lineOpen = false;
    while (i < n) {
        lineOpen = true;
        // One field.
        QString field;
        const qsizetype quotedEnd = Text[i] == QLatin1Char('"') ? ClipQuotedFieldEnd(Text, i) : -1;
        if (quotedEnd > 0) {
            field = ClipUnquoteMultiLine(QStringView(Text).mid(i + 1, quotedEnd - i - 2));
            i = quotedEnd;
        } else {
            const qsizetype from = i;
            while (i < n && Text[i] != QLatin1Char('\t') && !IsClipLineBreak(Text[i]))
                ++i;
            field = Text.mid(from, i - from);
        }
        if (i < n && Text[i] == QLatin1Char('\t')) {
            line.Fields << field;
            ++i;
            if (i == n)
                break; // an empty last field at the very end is no field
            continue;
        }
        line.Fields << field;
        if (i < n) { // a line break
            if (Text[i] == QLatin1Char('\r') && i + 1 < n && Text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            line.EndedByBreak = true;
        }
        lines << line;
        line = TPasteLine();
        lineOpen = false;
    }
    if (lineOpen)
        lines << line;
    return lines;
}

QPoint PasteTextSize(const QString& Text)
{
    int cols = 0, rows = 0;
    for (const TPasteLine& l : SplitPasteText(Text)) {
        cols = std::max(cols, int(l.Fields.size()));
        if (l.EndedByBreak)
            ++rows;
    }
    return {cols, rows};
}

QString QuoteCopiedCell(const QString& Text)
{
    if (!Text.contains(QLatin1Char('\r')) && !Text.contains(QLatin1Char('\n')))
        return Text;
    // Every break becomes one LF, a lone CR too: removing it would join the lines.
    QString r = Text;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
