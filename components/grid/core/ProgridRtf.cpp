// The rich-text subset reader: a tokenizer over the text, a stack of character formats by group,
// and runs of text with one format inserted at once.
#include "components/grid/core/ProgridRtf.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <vector>

namespace {

// Destinations whose contents are not text of the document.
constexpr std::array kSkippedDestinations = {
    "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr", "headerf",
    "footerl", "footerr", "footerf", "footnote", "annotation", "field", "fldinst", "listtable",
    "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles",
    "datastore", "xmlnstbl", "mmathPr", "filetbl", "revtbl", "pntext", "pntxta", "pntxtb", "bkmkstart",
    "bkmkend", "shp", "nonshppict", "userprops", "docvar", "template", "title", "author", "operator"};

// Windows-1252 for the bytes 80h..9Fh; the others are Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps a byte from a \'hh escape to its character: 95h picks table entry 15h (21), while E9h is
// returned unchanged as U+00E9.
QChar Cp1252(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kCp1252High[size_t(byte - 0x80)]);
    return QChar(byte);
}

// Decides what Char and Word do with their input: add to the document, fill one of the two tables,
// or drop it.
enum class Dest { Text, FontTable, ColorTable, Skip };

struct State {
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    // \fs24 is stored as 24 and becomes 12 points in Format.
    int HalfPoints = 0;  // 0: the document's default size
    // Number from the font table, looked up when a run is written; -1 matches no entry.
    int Font = -1;
    int Color = 0;       // index into the colour table; 0 is the automatic colour
    int UcSkip = 1;      // fallback characters after \uN
    Dest Destination = Dest::Text;
};

// Run walks the text once and hands each character or control to the current destination. Text
// gathers in FRun, and Flush writes it with the format on top of the stack, so Flush has to come
// before that format changes. An object serves for one Run, as the stack and tables aren't reset,
// and the text passed in must outlive it.
class Reader {
public:
    Reader(const QString& rtf, QTextDocument& doc) : FText(rtf), FDoc(doc), FCursor(&doc) {}

    void Run()
    {
        FDoc.clear();
        FCursor = QTextCursor(&FDoc);
        // This base state keeps Top() valid outside any group; EndGroup doesn't pop it.
        FStack.push_back(State{});
        qsizetype i = 0;
        const qsizetype n = FText.size();
        while (i < n) {
            const QChar ch = FText[i];
            if (ch == QLatin1Char('{')) {
                Flush();
                // Groups past the depth limit are just counted, so that their closing braces don't
                // pop states belonging to outer groups.
                if (FStack.size() < size_t(kRtfMaxDepth))
                    FStack.push_back(FStack.back());
                else
                    ++FOverflow;
                FPendingSkip = 0;
                ++i;
            } else if (ch == QLatin1Char('}')) {
                // Written before the group's state is popped, or the text would take the outer
                // group's format.
                Flush();
                EndGroup();
                FPendingSkip = 0;
                ++i;
            } else if (ch == QLatin1Char('\\')) {
                i = ControlAt(i);
            } else {
                // Raw line breaks merely lay out the source; paragraphs come from \par.
                if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
                    Char(ch);
                ++i;
            }
        }
        // Writes what follows the last control, including text in a group that was left unclosed.
        Flush();
    }

private:
    State& Top() { return FStack.back(); }

    void EndGroup()
    {
        if (FOverflow > 0) {
            --FOverflow;
            return;
        }
        // Closes an entry such as {\f1 Courier} that has no semicolon. The parent is checked so
        // that this happens for a group nested in the font table, not for the table itself. After
        // a semicolon the name is already empty and nothing is added.
        if (Top().Destination == Dest::FontTable && FStack.size() >= 2 &&
            FStack[FStack.size() - 2].Destination == Dest::FontTable)
            EndFontName();
        // Surplus closing braces are ignored.
        if (FStack.size() > 1)
            FStack.pop_back();
    }

    // A character of the current destination; a fallback character after \uN is dropped.
    void Char(QChar ch)
    {
        if (FPendingSkip > 0) {
            --FPendingSkip;
            return;
        }
        switch (Top().Destination) {
        case Dest::Text: FRun += ch; break;
        case Dest::FontTable:
            if (ch == QLatin1Char(';'))
                EndFontName();
            else
                FFontName += ch;
            break;
        case Dest::ColorTable:
            if (ch == QLatin1Char(';')) {
                // An entry without components is stored as an invalid colour to keep the
                // numbering. In ";\red255\green0\blue0;" the first semicolon fills index 0 and the
                // second puts red at 1, where \cf1 finds it.
                FColors.push_back(FColorSet ? QColor(FRed, FGreen, FBlue) : QColor());
                FRed = FGreen = FBlue = 0;
                FColorSet = false;
            }
            break;
        case Dest::Skip: break;
        }
    }

    // Stores a name only with a number and some text; a later name for the same number replaces
    // the earlier one.
    void EndFontName()
    {
        if (FFontNumber >= 0 && !FFontName.trimmed().isEmpty())
            FFonts.insert(FFontNumber, FFontName.trimmed());
        FFontName.clear();
    }

    // Weight, italic, underline and strikeout are set either way, while size, family and colour
    // are left to the document unless the state gives a usable value. Tables are consulted here,
    // so they must be read before the text that refers to them.
    QTextCharFormat Format()
    {
        const State& s = Top();
        QTextCharFormat f;
        f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.Italic);
        f.setFontUnderline(s.Underline);
        f.setFontStrikeOut(s.Strike);
        if (s.HalfPoints > 0)
            f.setFontPointSize(s.HalfPoints / 2.0);
        if (const auto it = FFonts.constFind(s.Font); it != FFonts.cend())
            f.setFontFamilies({*it});
        // Index 0, an index past the table and an entry without components leave the text in the
        // default colour.
        if (s.Color > 0 && s.Color < int(FColors.size()) && FColors[size_t(s.Color)].isValid())
            f.setForeground(FColors[size_t(s.Color)]);
        return f;
    }

    void Flush()
    {
        if (FRun.isEmpty())
            return;
        FCursor.insertText(FRun, Format());
        FRun.clear();
    }

    // Reads the control at i (a backslash) and returns the index after it.
    qsizetype ControlAt(qsizetype i)
    {
        const qsizetype n = FText.size();
        // A lone backslash at the end of the text finishes the loop in Run.
        if (i + 1 >= n)
            return n;
        const QChar c = FText[i + 1];
        if (!IsAsciiLetter(c))
            return Symbol(i + 1);
        qsizetype j = i + 1;
        // Takes at most 32 letters; the rest of a longer word is read as text.
        while (j < n && IsAsciiLetter(FText[j]) && j - i <= 32)
            ++j;
        const QString word = FText.mid(i + 1, j - i - 1);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // The minus belongs to the control only if a digit follows; otherwise it stays in the
        // text.
        if (j < n && FText[j] == QLatin1Char('-') && j + 1 < n && FText[j + 1].isDigit()) {
            negative = true;
            ++j;
        }
        while (j < n && FText[j] >= QLatin1Char('0') && FText[j] <= QLatin1Char('9')) {
            hasParam = true;
            // Further digits are consumed but not added, so the value stays at or below 999999999
            // and fits an int.
            if (param < 100000000)
                param = param * 10 + (FText[j].unicode() - '0');
            ++j;
        }
        // One space ends the control and is swallowed; a second one is text.
        if (j < n && FText[j] == QLatin1Char(' '))
            ++j;
        Word(word, hasParam, int(negative ? -param : param));
        return j;
    }

    static bool IsAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    qsizetype Symbol(qsizetype at)
    {
        const QChar c = FText[at];
        switch (c.unicode()) {
        case '\'': {
            bool ok = false;
            const int byte = FText.mid(at + 1, 2).toInt(&ok, 16);
            // Both digits must be there, since mid() would return a single digit at the end of the
            // text and that would still convert.
            if (ok && at + 2 < FText.size())
                Char(Cp1252(byte));
            return std::min(FText.size(), at + 3);
        }
        case '*':
            Flush();
            // The rest of the group is dropped, whatever destination word follows, because Word
            // ignores words under Skip.
            Top().Destination = Dest::Skip;
            break;
        case '~': Char(QChar(0x00A0)); break;
        case '_': Char(QChar(0x2011)); break;
        case '-': break;
        case '\r':
        // A backslash before a line break acts as \par. With CR LF the LF is left for Run, which
        // ignores it, so one paragraph results.
        case '\n': Word(QStringLiteral("par"), false, 0); break;
        default: Char(c); break; // \\ \{ \} and anything else taken as itself
        }
        return at + 1;
    }

    void Word(const QString& w, bool hasParam, int p)
    {
        State& s = Top();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || p != 0;
        // The tables come first because they give words another meaning: \f names the entry being
        // defined there, but selects a font in text.
        if (s.Destination == Dest::ColorTable) {
            // FColorSet tells an explicit black, with three zeros, from an entry without
            // components.
            if (w == QLatin1String("red")) { FRed = std::clamp(p, 0, 255); FColorSet = true; }
            else if (w == QLatin1String("green")) { FGreen = std::clamp(p, 0, 255); FColorSet = true; }
            else if (w == QLatin1String("blue")) { FBlue = std::clamp(p, 0, 255); FColorSet = true; }
            return;
        }
        if (s.Destination == Dest::FontTable) {
            if (w == QLatin1String("f"))
                FFontNumber = p;
            return;
        }
        if (s.Destination == Dest::Skip)
            return;
        if (w == QLatin1String("fonttbl")) { Flush(); s.Destination = Dest::FontTable; return; }
        if (w == QLatin1String("colortbl")) { Flush(); s.Destination = Dest::ColorTable; FColors.clear(); return; }
        for (const char* d : kSkippedDestinations)
            if (w == QLatin1String(d)) {
                Flush();
                s.Destination = Dest::Skip;
                return;
            }
        // The pending run goes in first, or it would land in the new paragraph.
        if (w == QLatin1String("par")) { Flush(); FCursor.insertBlock(); return; }
        if (w == QLatin1String("line")) { Char(QChar(QChar::LineSeparator)); return; }
        if (w == QLatin1String("tab")) { Char(QLatin1Char('\t')); return; }
        if (w == QLatin1String("u")) {
            const int code = p < 0 ? p + 65536 : p;
            if (code > 0 && code < 0x10000)
                FRun += QChar(char16_t(code));
            FPendingSkip = s.UcSkip;
            return;
        }
        if (w == QLatin1String("uc")) { s.UcSkip = std::clamp(p, 0, 16); return; }
        if (w == QLatin1String("emdash")) { Char(QChar(0x2014)); return; }
        if (w == QLatin1String("endash")) { Char(QChar(0x2013)); return; }
        if (w == QLatin1String("bullet")) { Char(QChar(0x2022)); return; }
        if (w == QLatin1String("lquote")) { Char(QChar(0x2018)); return; }
        if (w == QLatin1String("rquote")) { Char(QChar(0x2019)); return; }
        if (w == QLatin1String("ldblquote")) { Char(QChar(0x201C)); return; }
        if (w == QLatin1String("rdblquote")) { Char(QChar(0x201D)); return; }
        // Format changes end the run written so far.
        State next = s;
        if (w == QLatin1String("b")) next.Bold = on;
        else if (w == QLatin1String("i")) next.Italic = on;
        else if (w == QLatin1String("ul")) next.Underline = on;
        else if (w == QLatin1String("ulnone")) next.Underline = false;
        else if (w == QLatin1String("strike")) next.Strike = on;
        else if (w == QLatin1String("fs")) next.HalfPoints = hasParam ? std::clamp(p, 2, 3276) : 0;
        else if (w == QLatin1String("f")) next.Font = p;
        else if (w == QLatin1String("cf")) next.Color = std::max(0, p);
        else if (w == QLatin1String("plain")) {
            // \plain resets the character format but leaves UcSkip alone.
            next.Bold = next.Italic = next.Underline = next.Strike = false;
            next.HalfPoints = 0;
            next.Font = -1;
            next.Color = 0;
        } else
            return; // unknown words change nothing
        // Flush reads the format from the top of the stack, so the old state must stay there until
        // the run is written.
        Flush();
        next.Destination = s.Destination;
        s = next;
    }

    const QString& FText;
    QTextDocument& FDoc;
    QTextCursor FCursor;
    std::vector<State> FStack;
    int FOverflow = 0;
    // Fallback characters still to be dropped by Char.
    int FPendingSkip = 0;
    // Text not yet in the document, sharing the format of the top state.
    QString FRun;
    QHash<int, QString> FFonts;
    int FFontNumber = -1;
    QString FFontName;
    std::vector<QColor> FColors;
    int FRed = 0, FGreen = 0, FBlue = 0;
    bool FColorSet = false;
};

} // namespace

// Replaces whatever Doc held; its default font remains the fallback for the runs.
void ReadRtfSubset(const QString& Rtf, QTextDocument& Doc)
{
    Reader(Rtf, Doc).Run();
}

QString RtfPlainText(const QString& Rtf)
{
    QTextDocument doc;
    ReadRtfSubset(Rtf, doc);
    QString text = doc.toPlainText();
    // A closing \par leaves an empty last paragraph, which shows up as a line feed: "a\par" reads
    // as "a". Trailing breaks from \line are removed as well.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
