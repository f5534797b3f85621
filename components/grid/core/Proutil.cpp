/*
 * Searches, classifies and converts the texts of grid cells, and turns short dates into date
 * values. Routines that take their text as a non-const reference change it in place, and the
 * others return a new one. Numbers and local dates are read through the platform's format
 * settings, so the same text can be classed or parsed differently when those settings change. Most
 * conversions come in pairs, one for writing and one for reading back, and they treat CR as the
 * mark of a line break, with LF only accompanying it. Case folding covers the letters A to Z
 * alone, so accented letters compare as they stand.
 */
#include "components/grid/core/Proutil.h"

#include <QDate>
#include <QLocale>
#include <QRect>
#include <QStringConverter>
#include <cerrno>
#include <cmath>
#include <iconv.h>
#include <unordered_map>
#include <vector>

namespace {
const QChar CR(13);
const QChar LF(10);

const platform::FormatSettings& Locale()
{
    return platform::DefaultFormatSettings();
}

// Upper-cases a to z only, as the routines of this unit do.
QChar UpAZ(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}
QChar LowAZ(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}
QString UpperAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = UpAZ(c);
    return r;
}
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Accepts a whole number only when nothing surrounds it. QString::toInt skips outer white space by
// itself, so " 12" has to be turned down beforehand. An empty or padded text leaves value
// untouched.
bool StrictInt(const QString& s, int& value)
{
    bool ok = false;
    const QString t = s;
    if (t.isEmpty() || t.trimmed() != t)
        return false;
    value = t.toInt(&ok);
    return ok;
}
} // namespace

namespace {
// Turns the exception for an impossible date, such as 30 February, into false. The exception comes
// before the assignment, so date then keeps its old value.
bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    try {
        date = platform::EncodeDate(year, month, day);
        return true;
    } catch (const platform::EConvertError&) {
        return false;
    }
}
} // namespace

// --- searching and counting ------------------------------------------------------------------
int VarPos(const QString& sub, const QString& text, int& position)
{
    // Unlike VarCharPos, this writes position on a miss too, as 0. The explicit test is needed
    // because indexOf finds an empty text at index 0, which would read as a hit at position 1.
    position = sub.isEmpty() ? 0 : int(text.indexOf(sub)) + 1;
    return position;
}

int CharPos(QChar ch, const QString& text)
{
    return int(text.indexOf(ch)) + 1;
}

int VarCharPos(QChar ch, const QString& text, int& position)
{
    const int p = CharPos(ch, text);
    // On a miss position keeps what the caller had in it, so test the returned value and not
    // position.
    if (p > 0)
        position = p;
    return p;
}

// Folds only the text, so ch must be passed in upper case: "B" finds both "b" and "B", while "b"
// finds neither. As in VarCharPos, a miss leaves position alone.
int VarCharPosNC(QChar ch, const QString& text, int& position)
{
    for (int i = 0; i < text.size(); ++i) {
        if (UpAZ(text[i]) == ch) {
            position = i + 1;
            return i + 1;
        }
    }
    return 0;
}

// Case-insensitive search in which only text is folded, so sub must already be in upper case.
// Folding replaces characters one for one, so the position found also holds in the original text.
int FIPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    return int(UpperAZ(text).indexOf(sub)) + 1;
}

int StrPosWide(const QString& sub, const QString& text)
{
    if (sub.isEmpty() || sub.size() > text.size())
        return 0;
    return int(text.indexOf(sub)) + 1;
}

// The order of text decides, not that of set: "b,;" searched with ";," gives the comma. The null
// character stands for no hit.
QChar FirstChar(const QString& set, const QString& text)
{
    for (QChar c : text)
        if (set.contains(c))
            return c;
    return QChar(0);
}

int NumChar(QChar ch, const QString& text) { return int(text.count(ch)); }
int NumCharInStr(QChar ch, const QString& text) { return int(text.count(ch)); }

// Finds a character that stands singly, as opposed to doubled as an escape. Runs are measured and
// judged at the first different character: in "a&&b&c" the run of two is passed over at "b", and
// the run of one is reported at "c" as position 5.
int SinglePos(QChar ch, const QString& text, int& position)
{
    int run = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == ch) {
            ++run;
            if (i == text.size() - 1) {
                position = i + 1;
                return position;
            }
        } else {
            if (run % 2 == 1) {
                position = i; // 1-based position of the run's last character
                return position;
            }
            // Without this reset, separate runs would add up and their parity would mean nothing.
            run = 0;
        }
    }
    position = 0;
    return 0;
}

int NumSingleChar(QChar ch, const QString& text)
{
    QString rest = text;
    int count = 0;
    int p = 0;
    while (SinglePos(ch, rest, p) > 0) {
        ++count;
        // Cuts through the character just found, so the next search starts behind it. "a&b&c"
        // shrinks to "b&c", then to "c", which gives 2.
        rest.remove(0, p);
    }
    return count;
}

// Takes the part before the separator off the front of text: "a;b" returns "a" and leaves "b".
// When no separator is left the result is empty and text is unchanged, so the caller picks up the
// last part from text itself. An empty result can also mean an empty part, as with ";b".
QString GetToken(QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return {};
    const qsizetype p = text.indexOf(separator);
    if (p < 0)
        return {};
    const QString token = text.left(p);
    text.remove(0, p + 1);
    return token;
}

// --- numbers, limits and cells ---------------------------------------------------------------
int CheckLimits(int value, int minimum, int maximum)
{
    // Equal limits mean no limits at all. Otherwise each limit counts only from 1 upwards: with 0
    // and 5, a value of 9 becomes 5 but -3 stays -3.
    if (minimum == maximum)
        return value;
    if (value < minimum && minimum >= 1)
        value = minimum;
    if (value > maximum && maximum >= 1)
        value = maximum;
    return value;
}

// All four edges belong to the rectangle, so one with Left equal to Right is still one column
// wide.
bool IsInGridRect(const TGridRect& rect, int col, int row)
{
    return col >= rect.Left && col <= rect.Right && row >= rect.Top && row <= rect.Bottom;
}

// Reads names of the form R2C3, in either case. The row comes first in the name but second in the
// coordinate, so R12C3 gives column 3, row 12. On failure cell is left as it was.
bool NameToCell(const QString& name, TGridCoord& cell)
{
    const QString s = UpperAZ(name);
    if (s.size() < 4 || s[0] != QLatin1Char('R'))
        return false;
    const qsizetype c = s.indexOf(QLatin1Char('C'), 1);
    if (c < 0)
        return false;
    int row = 0;
    int col = 0;
    if (!StrictInt(s.mid(1, c - 1), row) || !StrictInt(s.mid(c + 1), col))
        return false;
    cell = {col, row};
    return true;
}

QString RectString(const QRect& r)
{
    return QStringLiteral("[%1:%2][%3:%4]").arg(r.left()).arg(r.top()).arg(RectRight(r)).arg(RectBottom(r));
}

// --- classification --------------------------------------------------------------------------
TTextType TextType(const QString& text, bool allowHTML)
{
    // The added space never decides a kind; it only makes the size 1 for an empty text. The tests
    // run in order and the first match wins, so a text starting with "=" is a formula even if it
    // holds tags. ttURL is not returned here; IsURL answers that separately.
    const QString copy = text + QLatin1Char(' ');
    if (copy.size() <= 1)
        return ttText;
    if (copy.startsWith(QLatin1Char('=')))
        return ttFormula;
    if (copy.startsWith(kWideTextMarker))
        return ttUnicode;
    if (copy.startsWith(QLatin1String("{\\")))
        return ttRTF;
    if (allowHTML && (text.contains(QLatin1String("</")) || text.contains(QLatin1String("<B")) ||
                      text.contains(QLatin1String("<I"))))
        return ttHTML;
    return ttText;
}

// Digits and a minus alone give atNumeric; once a separator occurs the best result is atFloat.
// With "," for thousands and "." for decimals, "1234" is atNumeric, "1,234.5" is atFloat and
// "1.2.3" is atString. An empty text is atString.
TAutoType IsType(const QString& text)
{
    if (text.isEmpty())
        return atString;
    const QChar th = Locale().ThousandSeparator;
    const QChar dec = Locale().DecimalSeparator;
    bool allDigits = true;
    bool isNumber = true;
    int lastTh = -1;
    int decimals = 0;
    int minus = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int pos = i + 1;
        const bool digitOrMinus = IsDigit(c) || c == QLatin1Char('-');
        if (!digitOrMinus)
            allDigits = false;
        if (!digitOrMinus && c != th && c != dec)
            isNumber = false;
        if (c == th) {
            // Separators must lie at least three positions apart: "1,234,567" has them at 2 and 6
            // and passes, "1,2,3" has them at 2 and 4 and fails. Starting lastTh at -1 makes a
            // separator in first place fail as well, since 1 - (-1) is 2.
            if (pos - lastTh < 3)
                isNumber = false;
            lastTh = pos;
        }
        if (c == dec)
            ++decimals;
        if (c == QLatin1Char('-'))
            ++minus;
    }
    if (minus > 1 || decimals > 1)
        return atString;
    return allDigits ? atNumeric : (isNumber ? atFloat : atString);
}

bool IsURL(const QString& text)
{
    return text.contains(QLatin1String("://")) || text.contains(QLatin1String("mailto:"));
}

// Everything up to and including the protocol mark goes, also any words in front of it. "mailto:"
// is looked for only when "://" is absent.
void StripURLProtocol(QString& text)
{
    qsizetype p = text.indexOf(QLatin1String("://"));
    if (p >= 0) {
        text.remove(0, p + 3);
        return;
    }
    p = text.indexOf(QLatin1String("mailto:"));
    if (p >= 0)
        text.remove(0, p + 7);
}

// --- conversions -----------------------------------------------------------------------------
QString CSVQuotes(const QString& text)
{
    QString r = text;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return r;
}

// Adds the outer quotes but does not double inner ones, so CSVQuotes has to run first; run
// afterwards, it would double the enclosing quotes too.
void LineFeedsToCSV(QString& text)
{
    text.replace(QLatin1String("\r\n"), QString(LF));
    text = QLatin1Char('"') + text + QLatin1Char('"');
}

// Expects bare LF breaks, as LineFeedsToCSV leaves them. A CR LF already in the text would end up
// with two CRs.
void CSVToLineFeeds(QString& text)
{
    if (text.contains(LF))
        text.replace(LF, QLatin1String("\r\n"));
}

QString LineFeedsToXLS(const QString& text)
{
    QString r = text;
    r.remove(CR);
    return r;
}

QString CRToLF(const QString& text) { return LineFeedsToXLS(text); }

// CR LF becomes a single "~" because the LF is dropped and only the CR is translated.
// JavaToLineFeeds restores it, but it also makes a break of a tilde that belonged to the text.
void LineFeedsToJava(QString& text)
{
    text.replace(CR, QLatin1Char('~'));
    text.remove(LF);
}

void JavaToLineFeeds(QString& text)
{
    text.replace(QLatin1Char('~'), QLatin1String("\r\n"));
}

// Looks for the two characters backslash and n, and writes a lone CR, which GetNextLine and
// LinesInText accept as a full break.
void CLFToLF(QString& text)
{
    text.replace(QLatin1String("\\n"), QString(CR));
}

QString LFToCLF(const QString& text)
{
    QString r = text;
    r.replace(CR, QLatin1String("\\n"));
    r.remove(LF);
    return r;
}

// Keeps a cell with line breaks on one line of the file by storing CR as TAB and LF as backspace.
// FileToLf reverses this.
QString LfToFile(const QString& text)
{
    if (!text.contains(CR))
        return text;
    QString r = text;
    r.replace(CR, QChar(9));
    r.replace(LF, QChar(8));
    return r;
}

QString FileToLf(const QString& text, bool multiLine)
{
    QString r = text;
    // The backspace shows that breaks were encoded. Without one, a TAB is the text's own and must
    // stay, so the order matters: replacing the backspaces before this test would lose the
    // evidence.
    if (r.contains(QChar(8))) {
        r.replace(QChar(9), CR);
        r.replace(QChar(8), LF);
    }
    if (multiLine)
        return r;
    return GetNextLine(r, false);
}

// Takes the first line off text together with its CR and an LF directly behind it: "a", CR, LF,
// "b" returns "a" and leaves "b". Without multiLine the rest is thrown away, so a loop over the
// text ends after one line. A lone LF does not split.
QString GetNextLine(QString& text, bool multiLine)
{
    const qsizetype p = text.indexOf(CR);
    if (p < 0) {
        const QString line = text;
        text.clear();
        return line;
    }
    const QString line = text.left(p);
    qsizetype cut = p + 1;
    if (cut < text.size() && text[cut] == LF)
        ++cut;
    if (multiLine)
        text.remove(0, cut);
    else
        text.clear();
    return line;
}

// Counts by CR, in step with GetNextLine, so an empty text has one line and a closing CR adds an
// empty one.
int LinesInText(const QString& text, bool multiLine)
{
    return multiLine ? 1 + int(text.count(CR)) : 1;
}

// Undoes doubling: each pair becomes one character and one without a partner vanishes, so "a&&b&c"
// gives "a&bc". Pairs are taken from the left, so of three in a row one remains.
QString DoubleToSingleChar(QChar ch, const QString& text)
{
    if (text.isEmpty() || !text.contains(ch))
        return text;
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != ch) {
            r += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == ch) {
            r += ch;
            ++i;
        } // a single one is dropped
    }
    return r;
}

namespace {

// What XML 1.0 can carry: TAB, LF, CR and the characters from space up, but for surrogates
// standing alone and U+FFFE, U+FFFF.
bool XmlCarries(char32_t cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

} // namespace

QString XmlCarriedText(const QString& text)
{
    QString r;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const bool carried = pair || (!c.isSurrogate() && XmlCarries(c.unicode()));
        // Copying starts only at the first character that must be replaced; a text without one is
        // returned as it came.
        if (!carried && !changed) {
            r = text.left(i);
            changed = true;
        }
        if (changed) {
            r += carried ? c : QChar(QChar::ReplacementCharacter);
            if (pair)
                r += text[i + 1];
        }
        // Steps over the low half of a pair, which would otherwise be looked at alone and replaced
        // as a stray surrogate.
        if (pair)
            ++i;
    }
    return changed ? r : text;
}

QString HTMLLineBreaks(const QString& text, QLatin1String LineBreak)
{
    // The markup rules apply to the text as passed in; the line breaks are inserted afterwards,
    // so that a "<br>" of our own is never escaped into visible text.
    QString r = text;
    // The ampersand has to go first, or it would escape the ampersands of the entities written by
    // the lines below. The bracket tests look at text and not at r, so they judge what the cell
    // held: in "a < b" the bracket is escaped, while a text with both brackets keeps them.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    if (!text.contains(QLatin1Char('>')))
        r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    if (!text.contains(QLatin1Char('<')))
        r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(CR, LineBreak);
    return r;
}

// The lowest byte is red and is written first, so 0x000080FF gives "FF8000". The top byte is
// ignored and no "#" is put in front.
QString HTMLColor(quint32 color)
{
    return QStringLiteral("%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void StringToPassword(QString& text, QChar ch)
{
    text.fill(ch);
}

// The OEM code page's bytes are held one character per byte (codes 0 to 255).
void StringToOem(QString& text)
{
    iconv_t cd = iconv_open("CP437", "UTF-8");
    if (cd == iconv_t(-1))
        return;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Converts one character at a time, so one that cannot be converted costs only itself. A
        // surrogate pair goes in as a unit and yields one "?" instead of two.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray one = text.mid(i, len).toUtf8();
        i += len - 1;
        char buf[8];
        char* inp = one.data();
        size_t inLeft = size_t(one.size());
        char* outp = buf;
        size_t outLeft = sizeof buf;
        const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outp - buf == 1;
        // Puts the converter back into its initial state, so that a failed character cannot affect
        // the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A character the OEM code page lacks becomes "?", as the platform's conversion does.
        result += ok ? QChar(static_cast<unsigned char>(buf[0])) : QLatin1Char('?');
    }
    iconv_close(cd);
    text = result;
}

void OemToString(QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += char(c.unicode() <= 0xFF ? c.unicode() : '?');
    iconv_t cd = iconv_open("UTF-8", "CP437");
    if (cd == iconv_t(-1))
        return;
    // No character of this code page needs more than three bytes in UTF-8, so four per input byte
    // always suffice. The unused tail is cut off below by means of outLeft.
    QByteArray out(bytes.size() * 4 + 4, '\0');
    char* inp = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* outp = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - qsizetype(outLeft));
    text = QString::fromUtf8(out);
}

// Capitalises the first letter of each word and lowers the rest, a word starting after a blank,
// apostrophe, comma, hyphen or full stop. Output grows by one character per input character, so
// pos counts in both r and text.
QString ShiftCase(const QString& text)
{
    static const QString separators = QStringLiteral(" ',-.");
    QString r;
    r.reserve(text.size());
    bool capitalise = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (separators.contains(c)) {
            capitalise = true;
            r += c;
        } else if (capitalise) {
            r += UpAZ(c);
            capitalise = false;
        } else {
            r += LowAZ(c);
        }
        const qsizetype pos = i + 1; // 1-based position of this character
        // Raises the letter after "Mc", at the start here and after a blank below: "mcdonald"
        // becomes "McDonald".
        if (r == QLatin1String("Mc"))
            capitalise = true;
        if (pos >= 3 && r.mid(pos - 3, 3) == QLatin1String(" Mc"))
            capitalise = true;
        // Keeps a closing II or III in capitals. In "george iii", of 10 characters, the first "i"
        // is at position 8, which is not below 10 - 2, so the next is raised too, and " II" then
        // raises the third.
        if (pos >= text.size() - 2) {
            if ((pos >= 2 && r.mid(pos - 2, 2) == QLatin1String(" I")) ||
                (pos >= 3 && r.mid(pos - 3, 3) == QLatin1String(" II")))
                capitalise = true;
        }
    }
    return r;
}

// Reduces a displayed number to digits with "." as decimal point, whatever the locale. With ","
// for thousands, "(1,234.50)" gives "-1234.50": the brackets mean negative, the loop drops the
// opening one and the closing one ends the scan.
QString RemoveSeps(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QChar th = Locale().ThousandSeparator;
    const QChar dec = Locale().DecimalSeparator;
    QString s = text.trimmed();
    bool negative = s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'));
    // Drops leading signs and currency marks but remembers a minus, which is put back once at the
    // end. The last character is kept, so the loop cannot empty the text.
    while (s.size() >= 2 && !IsDigit(s[0]) && s[0] != th && s[0] != dec) {
        if (s[0] == QLatin1Char('-'))
            negative = true;
        s.remove(0, 1);
    }
    QString r;
    for (QChar c : s) {
        // Must come before the test for "." below; where the full stop separates thousands,
        // "1.234,5" would otherwise keep it.
        if (c == th)
            continue;
        if (c == dec)
            r += QLatin1Char('.');
        else if (IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.'))
            r += c;
        else
            break;
    }
    return negative ? QLatin1Char('-') + r : r;
}

QString FixDecimalSeparator(const QString& text)
{
    QString r = text;
    if (Locale().DecimalSeparator == QLatin1Char(',')) {
        const qsizetype p = r.indexOf(QLatin1Char(','));
        if (p >= 0)
            r[p] = QLatin1Char('.');
    }
    return r;
}

QString StringListToText(const QStringList& list)
{
    return list.join(QString());
}

// Writes each UTF-16 unit as two characters below 256, high byte first: the euro sign, 0x20AC,
// becomes 0x20 and 0xAC after the marker.
QString EncodeWideStr(const QString& text)
{
    QString r = kWideTextMarker;
    r.reserve(2 + text.size() * 2);
    for (QChar c : text) {
        r += QChar(c.unicode() >> 8);
        r += QChar(c.unicode() & 0xFF);
    }
    return r;
}

QString DecodeWideStr(const QString& text)
{
    if (!text.startsWith(kWideTextMarker))
        return text; // already a wide text here: the store keeps Unicode
    QString r;
    // Starts behind the two characters of the marker; half a unit left over at the end is ignored.
    for (qsizetype i = 2; i + 1 < text.size(); i += 2)
        r += QChar(char16_t(((text[i].unicode() & 0xFF) << 8) | (text[i + 1].unicode() & 0xFF)));
    return r;
}

// --- dates -----------------------------------------------------------------------------------
namespace {
// Returns 0 when the text does not have three numeric fields, but lets the exception for an
// impossible date through. "3/4/24" is 4 March 2024 with monthFirst and 3 April 2024 without.
TDateTime ShortDate(const QString& text, bool monthFirst)
{
    QChar sep;
    for (QChar c : {QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('-')}) {
        if (text.contains(c)) {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return 0;
    const qsizetype p1 = text.indexOf(sep);
    const qsizetype p2 = text.indexOf(sep, p1 + 1);
    if (p2 < 0)
        return 0;
    int a = 0, b = 0, y = 0;
    if (!StrictInt(text.left(p1), a) || !StrictInt(text.mid(p1 + 1, p2 - p1 - 1), b) ||
        !StrictInt(text.mid(p2 + 1), y))
        return 0;
    // Expects a year of two digits: 25 becomes 2025 and 26 becomes 1926.
    y += (y >= 0 && y <= 25) ? 2000 : 1900;
    return monthFirst ? platform::EncodeDate(y, a, b) : platform::EncodeDate(y, b, a);
}
} // namespace

TDateTime StrToShortdateUS(const QString& text) { return ShortDate(text, true); }
TDateTime StrToShortDateEU(const QString& text) { return ShortDate(text, false); }

// Takes the order of the fields from the locale's short-date format, and the year exactly as
// written, with no century added. Failure is reported as false, and date is then unchanged.
bool StrToShortDateLocal(const QString& text, TDateTime& date)
{
    const QString fmt = Locale().ShortDateFormat.toUpper();
    const qsizetype pd = fmt.indexOf(QLatin1Char('D'));
    const qsizetype pm = fmt.indexOf(QLatin1Char('M'));
    const qsizetype py = fmt.indexOf(QLatin1Char('Y'));
    if (pd < 0 || pm < 0 || py < 0)
        return false;
    const QChar sep = Locale().DateSeparator;
    const qsizetype s1 = text.indexOf(sep);
    if (s1 < 0)
        return false;
    const qsizetype s2 = text.indexOf(sep, s1 + 1);
    if (s2 < 0)
        return false;
    const QString fields[3] = {text.left(s1), text.mid(s1 + 1, s2 - s1 - 1), text.mid(s2 + 1)};
    // Rank of each letter among the three positions gives its field.
    auto rank = [&](qsizetype p) { return int(p > pd) + int(p > pm) + int(p > py); };
    int day = 0, month = 0, year = 0;
    // With the format yyyy-mm-dd the letters stand at 0, 5 and 8, so the year has rank 0, the
    // month 1 and the day 2, and "2024-03-15" is read accordingly.
    if (!StrictInt(fields[rank(pd)], day) || !StrictInt(fields[rank(pm)], month) ||
        !StrictInt(fields[rank(py)], year))
        return false;
    if (day > 31 || month > 12)
        return false;
    TDateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        return false;
    date = d;
    return true;
}

// Moves a date by exactly one of years, months or days. When none or more than one of them is
// non-zero, span is added instead and the three are ignored.
TDateTime GetNextDate(TDateTime date, quint16 years, quint16 months, quint16 days, TDateTime span)
{
    int year = 0, month = 0, day = 0;
    platform::DecodeDate(date, year, month, day);
    // EncodeDate yields a whole day, so the time of day is saved here and added back after a step
    // by years or months.
    const double fraction = date - std::floor(date);
    if (days != 0 && years == 0 && months == 0)
        return date + days;
    if (years != 0 && months == 0 && days == 0)
        return platform::EncodeDate(year + years, month, day) + fraction;
    // The day number is kept, so a step from 31 January to February raises EConvertError. One year
    // at most is carried, which fits steps of up to 12 months: October plus 5 is 15, hence March
    // of the next year.
    if (months != 0 && years == 0 && days == 0) {
        int y = year;
        int m = month + months;
        if (m == 0) {
            m = 12;
            --y;
        } else if (m > 12) {
            m -= 12;
            ++y;
        }
        return platform::EncodeDate(y, m, day) + fraction;
    }
    return date + span;
}
