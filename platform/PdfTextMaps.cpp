#include "platform/PdfTextMaps.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace platform {
namespace {

// Code points that a character map may give for a glyph in place of the character it was drawn
// for: their compatibility form is that character.
bool StandsForAnother(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) // CJK radicals supplement, Kangxi radicals
        || c == 0x2329 || c == 0x232A   // angle brackets, for 〈 〉
        || (c >= 0xFB00 && c <= 0xFB06); // Latin ligatures: ff, fi, fl ...
}

QString FromHex(const QString& hex)
{
    QString text;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        text += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
    return text;
}

QString ToHex(const QString& text)
{
    QString hex;
    for (const QChar unit : text)
        hex += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// The text a map gives (UTF-16 in hex), each stand-in replaced by what it stands for.
QString Mended(const QString& hex)
{
    QString text;
    for (const char32_t c : FromHex(hex).toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        text += StandsForAnother(c) ? one.normalized(QString::NormalizationForm_KC) : one;
    }
    return ToHex(text);
}

bool NeedsMending(const QString& hex)
{
    const QList<uint> codes = FromHex(hex).toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint c) { return StandsForAnother(c); });
}

// One "begin...end" section of a map, rewritten entry by entry. A range that gives its first
// code point only ("<a> <b> <first>") is written as a list where a code point in it needs mending.
QString MendSection(const QString& kind, const QString& body, bool* changed)
{
    static const QRegularExpression token(QStringLiteral(R"(<([0-9A-Fa-f]+)>|\[|\])"));
    QStringList tokens;
    for (auto t = token.globalMatch(body); t.hasNext();) {
        const auto m = t.next();
        tokens << m.captured(0);
    }
    const auto hexOf = [](const QString& t) { return t.mid(1, t.size() - 2); };
    QString out = QStringLiteral("\n");
    if (kind == QLatin1String("bfchar")) {
        for (qsizetype i = 0; i + 1 < tokens.size(); i += 2) {
            *changed = *changed || NeedsMending(hexOf(tokens[i + 1]));
            out += tokens[i] + QLatin1Char(' ') + QLatin1Char('<') + Mended(hexOf(tokens[i + 1]))
                 + QStringLiteral(">\n");
        }
        return out;
    }
    for (qsizetype i = 0; i + 2 < tokens.size();) {
        const QString from = tokens[i], to = tokens[i + 1];
        out += from + QLatin1Char(' ') + to + QLatin1Char(' ');
        if (tokens[i + 2] == QLatin1String("[")) {
            qsizetype j = i + 3;
            QStringList list;
            for (; j < tokens.size() && tokens[j] != QLatin1String("]"); ++j) {
                *changed = *changed || NeedsMending(hexOf(tokens[j]));
                list << QLatin1Char('<') + Mended(hexOf(tokens[j])) + QLatin1Char('>');
            }
            out += QLatin1Char('[') + list.join(QLatin1Char(' ')) + QStringLiteral("]\n");
            i = j + 1;
            continue;
        }
        const uint a = hexOf(from).toUInt(nullptr, 16), b = hexOf(to).toUInt(nullptr, 16);
        const uint first = hexOf(tokens[i + 2]).toUInt(nullptr, 16);
        bool mend = false;
        for (uint g = a; g <= b && !mend; ++g)
            mend = StandsForAnother(first + (g - a));
        if (!mend) {
            out += tokens[i + 2] + QLatin1Char('\n');
        } else {
            *changed = true;
            QStringList list;
            for (uint g = a; g <= b; ++g)
                list << QLatin1Char('<') + Mended(ToHex(QString(QChar(char16_t(first + (g - a))))))
                            + QLatin1Char('>');
            out += QLatin1Char('[') + list.join(QLatin1Char(' ')) + QStringLiteral("]\n");
        }
        i += 3;
    }
    return out;
}

// A character map's text with every section mended; the same text when nothing needs it.
QByteArray MendMap(const QByteArray& map)
{
    static const QRegularExpression section(QStringLiteral(R"(begin(bfchar|bfrange)(.*?)end\1)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromLatin1(map);
    QString out;
    qsizetype done = 0;
    bool changed = false;
    for (auto s = section.globalMatch(text); s.hasNext();) {
        const auto m = s.next();
        bool mended = false;
        const QString body = MendSection(m.captured(1), m.captured(2), &mended);
        changed = changed || mended;
        out += text.mid(done, m.capturedStart(2) - done) + (mended ? body : m.captured(2));
        done = m.capturedEnd(2);
    }
    if (!changed)
        return map;
    out += text.mid(done);
    return out.toLatin1();
}

// One object of the file ("n 0 obj ... endobj"), its character map mended if it is one. Qt
// writes a map as an uncompressed stream: "<< /Length n >>\nstream\n" and n bytes.
QByteArray MendObject(const QByteArray& object)
{
    if (!object.contains("/CIDInit /ProcSet findresource"))
        return object;
    static const QRegularExpression head(QStringLiteral(R"(<<\s*/Length\s+(\d+)\s*>>\s*stream\r?\n)"));
    const auto m = head.match(QString::fromLatin1(object));
    if (!m.hasMatch())
        return object; // compressed, or written otherwise: left as it is
    const qsizetype start = m.capturedEnd(0);
    const qsizetype length = m.captured(1).toLongLong();
    if (start + length > object.size())
        return object;
    const QByteArray map = object.mid(start, length);
    const QByteArray mended = MendMap(map);
    if (mended == map)
        return object;
    return object.left(m.capturedStart(1)) + QByteArray::number(mended.size())
         + object.mid(m.capturedEnd(1), start - m.capturedEnd(1)) + mended + object.mid(start + length);
}

} // namespace

bool MendTextMaps(const QByteArray& pdf, QByteArray* mended, QString* error)
{
    // The cross-reference table: "xref", "0 n", then n entries of 20 bytes ("offset gen n").
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    static const QRegularExpression size(QStringLiteral(R"(^0 (\d+)\r?\n)"));
    const auto sizeMatch = xref < 0 ? QRegularExpressionMatch()
                                    : size.match(QString::fromLatin1(pdf.mid(xref + 6, 32)));
    const qsizetype trailer = pdf.indexOf("trailer", xref < 0 ? 0 : xref);
    if (xref < 0 || !sizeMatch.hasMatch() || trailer < 0) {
        *error = QStringLiteral("the PDF has no cross-reference table where Qt writes it");
        return false;
    }
    const int count = sizeMatch.captured(1).toInt();
    const qsizetype entries = xref + 6 + sizeMatch.capturedLength(0);
    QList<std::pair<qsizetype, int>> objects; // offset, object number
    for (int n = 1; n < count; ++n) {
        const QByteArray entry = pdf.mid(entries + 20 * qsizetype(n), 20);
        if (entry.size() < 18 || entry[17] != 'n')
            continue;
        const qsizetype offset = entry.left(10).toLongLong();
        if (offset <= 0 || offset > xref
            || !pdf.mid(offset, 16).startsWith(QByteArray::number(n) + " 0 obj")) {
            *error = QStringLiteral("the PDF's object %1 is not where its table says").arg(n);
            return false;
        }
        objects.append({offset, n});
    }
    std::sort(objects.begin(), objects.end());
    if (objects.isEmpty()) {
        *error = QStringLiteral("the PDF holds no objects");
        return false;
    }

    // The objects in their order in the file, each up to where the next starts.
    QByteArray out = pdf.left(objects.first().first);
    QList<qsizetype> moved(count, 0);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const qsizetype start = objects[i].first;
        const qsizetype end = i + 1 < objects.size() ? objects[i + 1].first : xref + 1;
        moved[objects[i].second] = out.size();
        out += MendObject(pdf.mid(start, end - start));
    }
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
    for (int n = 1; n < count; ++n)
        out += QByteArray::number(moved[n]).rightJustified(10, '0')
             + (moved[n] > 0 ? " 00000 n \n" : " 65535 f \n");
    const qsizetype startxref = pdf.indexOf("startxref", trailer);
    if (startxref < 0) {
        *error = QStringLiteral("the PDF has no startxref");
        return false;
    }
    out += pdf.mid(trailer, startxref - trailer) + "startxref\n" + QByteArray::number(newXref)
         + " \n%%EOF\n";
    *mended = out;
    return true;
}

} // namespace platform
