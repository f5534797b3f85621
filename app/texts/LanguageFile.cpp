/*
 * Turns the lines of a language file into the text tables and back. One table of sections drives
 * both ways: the reader looks up each line among the headers and, on a match, fetches the values
 * by their distance from that header, while the exporter walks the same table and lays the blocks
 * out at those distances. A count changed in the table reaches both, but a change of spacing has
 * to be made in ReadWindow and FormatLanguageLines together. Failures leave as exceptions, and
 * values stored before them stay in place.
 */
#include "app/texts/LanguageFile.h"

#include <algorithm>

#include <limits>

namespace langfile {
namespace {

enum class Kind { Language, Window, Series, Message };

// The counts must not exceed 20, the size of the FORMTEXTS arrays, as the loops index them without
// a check. texts is null outside the window rows, so it may be applied only after kind has been
// tested.
struct Section {
    const char* header;
    Kind kind;
    FORMTEXTS LANGUAGETABLES::*texts; // window sections
    int buttons, hints, labels;       // window sections
    // The first item is slot x 9, so slot 8 fills items 72..80. No row has slot 7, so items 63..71
    // are neither read nor written here.
    int slot;                         // series sections
};

// The reader's table, in the order the headers are compared.
constexpr Section kSections[] = {
    {"[Language]", Kind::Language, nullptr, 0, 0, 0, 0},
    {"[Main Form]", Kind::Window, &LANGUAGETABLES::MainText, 10, 10, 15, 0},
    {"[ComSetup Form]", Kind::Window, &LANGUAGETABLES::ComSetupText, 2, 2, 9, 0},
    {"[QSource Form]", Kind::Window, &LANGUAGETABLES::QSourceText, 1, 1, 2, 0},
    {"[QuickSetup Form]", Kind::Window, &LANGUAGETABLES::QuickSetupText, 3, 3, 15, 0},
    {"[Parameter Form]", Kind::Window, &LANGUAGETABLES::ParameterText, 8, 8, 5, 0},
    {"[Trend Form]", Kind::Window, &LANGUAGETABLES::TrendText, 15, 15, 18, 0},
    {"[Harrowtype]", Kind::Series, nullptr, 0, 0, 0, 0},
    {"[Wickettype]", Kind::Series, nullptr, 0, 0, 0, 1},
    {"[Quilltype]", Kind::Series, nullptr, 0, 0, 0, 2},
    {"[Tansytype]", Kind::Series, nullptr, 0, 0, 0, 3},
    {"[Corveltype]", Kind::Series, nullptr, 0, 0, 0, 4},
    {"[Pennontype]", Kind::Series, nullptr, 0, 0, 0, 5},
    {"[Rooktype]", Kind::Series, nullptr, 0, 0, 0, 6},
    {"[Rooklettype]", Kind::Series, nullptr, 0, 0, 0, 8},
    {"[Corvantype]", Kind::Series, nullptr, 0, 0, 0, 9},
    {"[Monitor Form]", Kind::Window, &LANGUAGETABLES::MonitorText, 6, 6, 0, 0},
    {"[AutoTuning Form]", Kind::Window, &LANGUAGETABLES::AutoTuningText, 5, 5, 17, 0},
    {"[PID Form]", Kind::Window, &LANGUAGETABLES::PIDText, 5, 5, 15, 0},
    {"[Message]", Kind::Message, nullptr, 0, 0, 0, 0},
};

// These go by position into MsgStr[0..36] without a look at their keys.
constexpr int kMessageCount = 37;
// The texts after the messages that a file may lack (one written before they were added): each
// is read only from a line with its own key right after the texts before it, and keeps what it
// held otherwise; an export writes them.
constexpr int kLaterTexts = 1;
constexpr int kSeriesItems = 9;

// The value at a fixed distance from a header; raises when that line lies past the end.
QString ValueAt(const QStringList& lines, qsizetype header, qsizetype offset)
{
    const qsizetype index = header + offset;
    if (index >= lines.size())
        throw LanguageFileError(QStringLiteral("line %1 is past the end of the file (%2 lines)")
                                    .arg(index + 1).arg(lines.size()).toStdString());
    return ValueOf(lines.at(index));
}

quint8 LangIdAt(const QStringList& lines, qsizetype header)
{
    const qsizetype index = header + 1;
    if (index >= lines.size())
        throw LanguageFileError("the \"[Language]\" line is the last line");
    const QString& line = lines.at(index);
    const qsizetype eq = line.indexOf(u'=');
    const int value = StrToInt(eq < 0 ? line : line.mid(eq + 1));
    // Tested before the narrowing, since quint8(256) would quietly become 0.
    if (value < 0 || value > 255)
        throw LanguageFileError(QStringLiteral("language code %1 is out of range")
                                    .arg(value).toStdString());
    return quint8(value);
}

// "MsgStr07" for the seventh message.
QString MessageKey(int number)
{
    return QStringLiteral("MsgStr%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Purely positional, with one line skipped between the groups: for "[ComSetup Form]" (2, 2, 9) the
// buttons are at offsets 3..4, the hints at 6..7 and the labels at 9..17. Keys are not compared,
// so one line too many or too few shifts every text after it in the block.
void ReadWindow(const QStringList& lines, qsizetype h, const Section& s, FORMTEXTS& texts)
{
    texts.Caption = ValueAt(lines, h, 1);
    for (int k = 0; k < s.buttons; ++k)
        texts.Button[k] = ValueAt(lines, h, 3 + k);
    for (int k = 0; k < s.hints; ++k)
        texts.Hint[k] = ValueAt(lines, h, 4 + s.buttons + k);
    for (int k = 0; k < s.labels; ++k)
        texts.Label[k] = ValueAt(lines, h, 5 + s.buttons + s.hints + k);
}

void ReadSection(const QStringList& lines, qsizetype h, const Section& s, LANGUAGETABLES& t)
{
    switch (s.kind) {
    case Kind::Language:
        t.LangID = LangIdAt(lines, h);
        break;
    case Kind::Window:
        ReadWindow(lines, h, s, t.*(s.texts));
        break;
    case Kind::Series:
        for (int k = 0; k < kSeriesItems; ++k)
            t.SeriesMonitorItems[s.slot * kSeriesItems + k] = ValueAt(lines, h, 1 + k);
        break;
    case Kind::Message:
        for (int k = 0; k < kMessageCount; ++k)
            t.MsgStr[k] = ValueAt(lines, h, 1 + k);
        // For k = 37 the line is h + 38 and must start with "MsgStr38=". The bounds test comes
        // first, so that a file ending after the 37 messages is accepted instead of raising as
        // ValueAt would.
        for (int k = kMessageCount; k < kMessageCount + kLaterTexts; ++k) {
            const qsizetype index = h + 1 + k;
            if (index >= lines.size() || !lines.at(index).startsWith(MessageKey(k + 1) + u'='))
                break;
            t.MsgStr[k] = ValueOf(lines.at(index));
        }
        break;
    }
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Takes ASCII digits only; QChar::isDigit would let digits of other scripts through.
bool IsDigitOf(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    return base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
}

} // namespace

const QStringList& SectionHeaders()
{
    // Built once, at the first call. The position of a header here is also its index in kSections,
    // which ReadLanguageLines relies on, so the list must not be sorted or filtered.
    static const QStringList headers = [] {
        QStringList list;
        for (const Section& s : kSections)
            list << QString::fromLatin1(s.header);
        return list;
    }();
    return headers;
}

QString ValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    QString value = eq < 0 ? line : line.mid(eq + 1);
    value.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return value;
}

// Works from left to right, each step moving i past what it recognised: "-$1F" sets negative, then
// base 16, leaves the digits "1F" and gives -31.
int StrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // The "0x" test needs two characters, so a lone "0" stays decimal and gives zero.
    int base = 10;
    if (i < text.size() && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0'
               && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    const QString digits = text.mid(i);
    // Each character is tested because toLongLong by itself would accept blanks around the number
    // or a second sign, as in "5 " or "--5". A bare "$" or "0x" leaves no digits and fails here
    // too.
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && IsDigitOf(c, base);
    const qlonglong magnitude = ok ? digits.toLongLong(&ok, base) : 0;
    // The sign is applied in 64 bits before the range test: -2147483648 is a valid int although
    // its magnitude is above the int maximum.
    const qlonglong value = negative ? -magnitude : magnitude;
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw LanguageFileError(QStringLiteral("'%1' is not a valid integer value")
                                    .arg(text).toStdString());
    return int(value);
}

void ReadLanguageLines(const QStringList& lines, LANGUAGETABLES& tables)
{
    const QStringList& headers = SectionHeaders();
    // Headers are compared as whole lines, case included, so one with a trailing blank counts as
    // ordinary text.
    const bool anySection = std::any_of(lines.begin(), lines.end(), [&headers](const QString& line) {
        return headers.contains(line);
    });
    if (!anySection)
        throw LanguageFormatError("no language section");
    // Moves on by one line, not by one block. A header that stands inside a block cut short is
    // therefore stored as a value there and still opens its own section, and a repeated section
    // overwrites the earlier one.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype which = headers.indexOf(lines.at(i));
        if (which >= 0)
            ReadSection(lines, i, kSections[which], tables);
    }
    tables.LangLoaded = 1;
}

QStringList FormatLanguageLines(const LANGUAGETABLES& t)
{
    QStringList lines;
    // An entry must fill exactly one line or the positions after it would shift, hence the escaped
    // line breaks. The text is appended after arg() has run, so a "%1" inside a message is left
    // alone.
    auto entry = [&lines](const QString& key, int number, const QString& value) {
        QString text = value;
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        lines << key + QStringLiteral("%1=").arg(number, 2, 10, QLatin1Char('0')) + text;
    };
    auto window = [&](const Section& s) {
        const FORMTEXTS& f = t.*(s.texts);
        lines << QString::fromLatin1(s.header);
        QString caption = f.Caption;
        lines << QStringLiteral("Caption=") + caption.replace(QLatin1Char('\n'),
            QLatin1String("\\n"));
        // This blank line and the two after the buttons and hints fill the offsets that ReadWindow
        // skips: 2, 3 + buttons and 4 + buttons + hints.
        lines << QString();
        for (int k = 0; k < s.buttons; ++k)
            entry(QStringLiteral("Button"), k + 1, f.Button[k]);
        lines << QString();
        for (int k = 0; k < s.hints; ++k)
            entry(QStringLiteral("Hint"), k + 1, f.Hint[k]);
        lines << QString();
        // "[Monitor Form]" has no labels, so the blank line after its hints already ends the
        // block.
        if (s.labels > 0) {
            for (int k = 0; k < s.labels; ++k)
                entry(QStringLiteral("Label"), k + 1, f.Label[k]);
            lines << QString();
        }
    };
    // The "[Language]" row matches neither branch, so reading an export back leaves LangID as it
    // was. The messages are written after the loop, with no blank line to close them.
    for (const Section& s : kSections) {
        if (s.kind == Kind::Window) {
            window(s);
        } else if (s.kind == Kind::Series) {
            lines << QString::fromLatin1(s.header);
            for (int k = 0; k < kSeriesItems; ++k)
                entry(QStringLiteral("Label"), k + 1,
                    t.SeriesMonitorItems[s.slot * kSeriesItems + k]);
            lines << QString();
        }
    }
    lines << QStringLiteral("[Message]");
    for (int k = 0; k < kMessageCount + kLaterTexts; ++k)
        entry(QStringLiteral("MsgStr"), k + 1, t.MsgStr[k]);
    return lines;
}

quint8 ReadProjectLangID(const QStringList& lines, quint8 current)
{
    quint8 id = current;
    // The scan goes on after a match, so a bad earlier section raises even when a later one is
    // good.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i) == QLatin1String("[Language]"))
            id = LangIdAt(lines, i);
    return id;
}

QString LanguageFileFor(int langId)
{
    // Listed in code order, counted from 1: code 4 takes kFiles[3]. Moving a name would change
    // which file a stored code opens.
    static const char* const kFiles[] = {"Lang_CHT.txt", "Lang_CHS.txt", "Lang_DE.txt",
                                         "Lang_EN.txt",  "Lang_FR.txt",  "Lang_JA.txt",
                                         "Lang_KO.txt",  "Lang_PO.txt",  "Lang_RU.txt",
                                         "Lang_SP.txt"};
    const char* file = langId >= 1 && langId <= 10 ? kFiles[langId - 1] : "Lang_EN.txt";
    return QStringLiteral("Language file/") + QLatin1String(file);
}

} // namespace langfile
