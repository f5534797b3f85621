// The mark-up language's tables (entities, colour names) and its text-level rules.
#include "components/grid/html/HTMLTags.h"

#include <array>

namespace htmllang {
namespace {

struct TEntityRow {
    const char* Name;
    char16_t Char;     // the character it becomes; 0 for "&amp;"
};

// "&amp;" becomes "&&" so that the mnemonic drawing shows one "&".
constexpr std::array<TEntityRow, 9> kEntities = {{
    {"&amp;", 0},
    {"&quot;", u'"'},
    {"&sect;", u'\u00A7'},
    {"&permil;", u'\u2030'},
    {"&reg;", u'\u00AE'},
    {"&copy;", u'\u00A9'},
    {"&para;", u'\u00B6'},
    {"&trade;", u'\u2122'},
    {"&euro;", u'\u20AC'},
}};

// Names are stored in lower case because NamedColor lowers the name it looks for. Red is the
// lowest byte of a plain colour: clred is 0x0000FF and clblue 0xFF0000.
struct TColorRow {
    const char* Name;
    platform::TColor Value;
};

// The size has to equal the number of rows. With a larger one the spare rows would have a null
// name, which an empty colour name would match.
constexpr std::array<TColorRow, 40> kColorNames = {{
    {"clred", 0x0000FF},           {"clblack", 0x000000},          {"clblue", 0xFF0000},
    {"clgreen", 0x008000},         {"claqua", 0xFFFF00},           {"clyellow", 0x00FFFF},
    {"clfuchsia", 0xFF00FF},       {"clwhite", 0xFFFFFF},          {"cllime", 0x00FF00},
    {"clsilver", 0xC0C0C0},        {"clgray", 0x808080},           {"clolive", 0x008080},
    {"clnavy", 0x800000},          {"clpurple", 0x800080},         {"clteal", 0x808000},
    {"clmaroon", 0x000080},        {"clbackground", 0x80000001},   {"clactivecaption", 0x80000002},
    {"clinactivecaption", 0x80000003}, {"clmenu", 0x80000004},     {"clwindow", 0x80000005},
    {"clwindowframe", 0x80000006}, {"clmenutext", 0x80000007},     {"clwindowtext", 0x80000008},
    {"clcaptiontext", 0x80000009}, {"clactiveborder", 0x8000000A}, {"clinactiveborder", 0x8000000B},
    {"clappworkspace", 0x8000000C}, {"clhighlight", 0x8000000D},   {"clhighlighttext", 0x8000000E},
    {"clbtnface", 0x8000000F},     {"clbtnshadow", 0x80000010},    {"clgraytext", 0x80000011},
    {"clbtntext", 0x80000012},     {"clinactivecaptiontext", 0x80000013},
    {"clbtnhighlight", 0x80000014}, {"cl3ddkshadow", 0x80000015},  {"cl3dlight", 0x80000016},
    {"clinfotext", 0x80000017},    {"clinfobk", 0x80000018},
}};

// A hex digit as the language reads it: below "A" its digit value, else its distance from "A"
// plus 10 (so letters past "F" still give a number).
int HexDigitValue(QChar c)
{
    // Letters must already be in upper case: "A" gives 10, but "a" would give 42.
    const ushort u = c.unicode();
    return u < 'A' ? int(u) - '0' : int(u) - 'A' + 10;
}

// Replaces every occurrence (any case) of From by To; true when anything changed.
bool ReplaceAllNoCase(QString& text, QLatin1StringView From, QStringView To)
{
    if (text.indexOf(From, 0, Qt::CaseInsensitive) < 0)
        return false;
    text.replace(QString(From), To.toString(), Qt::CaseInsensitive);
    return true;
}

} // namespace

// Works on single UTF-16 units, so the result has exactly the length of the input. AttributeValue
// depends on this when it uses positions from the upper-case tag in the original one.
QString UpperSame(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Surrogates and characters that grow when upper-cased stay as they are.
        d[i] = c.isSurrogate() ? c : c.toUpper();
    }
    return out;
}

platform::TColor HexColor(QStringView upperValue)
{
    int pairs[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // The pairs start at positions 1, 3 and 5, behind the "#". An incomplete pair ends the
        // loop and the rest stay 0, so "#FF8" gives 255, 0, 0.
        const qsizetype at = 1 + 2 * k;
        if (at + 1 >= upperValue.size())
            break;
        // The mask keeps each part within a byte even for characters that are not hex digits: "ZZ"
        // is 35 * 16 + 35 = 595, which becomes 83.
        pairs[k] = (HexDigitValue(upperValue[at]) * 16 + HexDigitValue(upperValue[at + 1])) & 0xFF;
    }
    return platform::RGB(pairs[0], pairs[1], pairs[2]);
}

// An unknown name gives black, the same value as "clblack"; only Found tells the two apart, and it
// may be null.
platform::TColor NamedColor(const QString& name, bool* Found)
{
    const QString lower = name.toLower();
    for (const TColorRow& row : kColorNames)
        if (lower == QLatin1StringView(row.Name)) {
            if (Found)
                *Found = true;
            return row.Value;
        }
    if (Found)
        *Found = false;
    return platform::clBlack;
}

platform::TColor ColorValue(QStringView value)
{
    // The "#" must be the very first character; with a space before it the value is looked up as a
    // name.
    if (value.startsWith(QLatin1Char('#')))
        return HexColor(UpperSame(value));
    return NamedColor(value.toString());
}

// The word is matched anywhere from From on, even inside a longer one, so a caller has to choose a
// word or start that excludes others. Value is written only on success.
bool AttributeValue(const QString& Tag, const QString& UpperTag, QStringView Word, QString& Value, qsizetype From)
{
    const qsizetype at = UpperTag.indexOf(Word, From);
    if (at < 0)
        return false;
    // The next quoted string after the word is the value; the characters between them are not
    // checked. An attribute therefore needs both quotes to be read correctly.
    const qsizetype q1 = Tag.indexOf(QLatin1Char('"'), at + Word.size());
    if (q1 < 0)
        return false;
    const qsizetype q2 = Tag.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0)
        return false;
    Value = Tag.mid(q1 + 1, q2 - q1 - 1);
    return true;
}

// Reads leading spaces, one optional quote, a sign and ASCII digits, and ignores what follows:
// "12pt" gives 12. Without a digit it returns false and leaves value unchanged.
bool LeadingNumber(QStringView text, qint64& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('"'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    // Digits stop counting once the number has reached 1,000,000,000, so the largest result is
    // 9,999,999,999, which fits qint64 but not a 32-bit int.
    const qsizetype first = i;
    qint64 v = 0;
    // Digits past what any size can mean are read but no longer change the value.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        if (v < 1'000'000'000)
            v = v * 10 + (text[i].unicode() - '0');
    if (i == first)
        return false;
    value = negative ? -v : v;
    return true;
}

QString ReplaceEntities(QString text)
{
    // Every replacement is shorter than its entity, so the passes end.
    bool changed = true;
    // A replacement can complete another entity, so the table is run until nothing changes:
    // "&amp;amp;" becomes "&&amp;" in the first round and "&&&" in the second.
    while (changed) {
        changed = false;
        for (const TEntityRow& e : kEntities) {
            const char16_t one[1] = {e.Char};
            const QStringView to = e.Char ? QStringView(one, 1) : QStringView(u"&&");
            changed |= ReplaceAllNoCase(text, QLatin1StringView(e.Name), to);
        }
    }
    return text;
}

// These three entities are not in the table of ReplaceEntities, so they are still spelled out in
// prepared text. A "<" written as an entity therefore cannot be taken there for the start of a
// tag.
QString ReplacePieceEntities(QString piece)
{
    if (!piece.contains(QLatin1Char('&')))
        return piece;
    // Each replacement shortens the piece, so the repetition ends.
    bool changed = true;
    while (changed) {
        changed = ReplaceAllNoCase(piece, QLatin1StringView("&nbsp;"), u" ");
        changed |= ReplaceAllNoCase(piece, QLatin1StringView("&lt;"), u"<");
        changed |= ReplaceAllNoCase(piece, QLatin1StringView("&gt;"), u">");
    }
    return piece;
}

QString PrepareText(const QString& text)
{
    QString s = text.contains(QLatin1Char('&')) ? ReplaceEntities(text) : text;
    // Carriage returns become line breaks and line feeds vanish, so "a\r\nb" gives one break,
    // while a line feed alone joins its neighbours: "a\nb" becomes "ab".
    if (s.contains(QLatin1Char('\r')))
        s.replace(QLatin1Char('\r'), QLatin1StringView("<BR>"));
    s.remove(QLatin1Char('\n'));
    // Takes the brackets off the first such tag, so that its content stays as text: "<#x>" becomes
    // "#x". After the first removal, hash is the position of the "#", from where the closing
    // bracket is sought.
    const qsizetype hash = s.indexOf(QLatin1StringView("<#"));
    if (hash >= 0) {
        s.remove(hash, 1);
        const qsizetype gt = s.indexOf(QLatin1Char('>'), hash);
        if (gt >= 0)
            s.remove(gt, 1);
    }
    return s;
}

} // namespace htmllang
