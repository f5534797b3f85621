/*
 * Splits marked-up text into two parallel strings, the characters and the colour code of each, and
 * moves such text for scrolling. FormatMatrixLines measures and pads lines while they still hold
 * their escapes and only then decodes them into row buffers, so CountFormatChars has to count just
 * what MatrixDecode will output. Rotations move characters and codes together, and a reset decodes
 * the stored source again. The single-row scroll needs no text, only an index.
 */
#include "components/ui/UimatrixText.h"

#include <algorithm>

using namespace platform;

namespace {

bool IsCodeChar(QChar Ch)
{
    const char16_t c = Ch.toUpper().unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'G');
}

const std::array<quint8, 7> Blank{};

// A line ending in a lone "%" would take the first padding space as its escape character and
// come out one character short; the escape is closed with "-" (a reset, as a lone "%" is) first.
QString CloseTrailingEscape(QString Line)
{
    bool open = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        if (Line[i] != u'%')
            continue;
        if (i + 1 >= Line.size())
            open = true;
        ++i;
    }
    if (open)
        Line += u'-';
    return Line;
}

// Pads Line with spaces to Cols display characters as the alignment asks; centring takes turns,
// starting on the right, so an odd surplus goes right.
QString PadLine(QString Line, int Cols, TAlignment Alignment)
{
    // Counts display characters, not escapes: "%1ABCD" in 15 columns misses 11, and centring puts
    // 5 spaces left and 6 right. Spaces on the left stand before the first escape and so carry no
    // code.
    int missing = Cols - CountFormatChars(Line);
    if (missing <= 0)
        return Line;
    switch (Alignment) {
    case taLeftJustify: return Line + QString(missing, u' ');
    case taRightJustify: return QString(missing, u' ') + Line;
    case taCenter: {
        const int right = (missing + 1) / 2;
        return QString(missing - right, u' ') + Line + QString(right, u' ');
    }
    }
    return Line;
}

} // namespace

const std::array<quint8, 7>& MatrixGlyph(QChar Ch)
{
    return Ch.unicode() > 255 ? Blank : MatrixFont[Ch.unicode()];
}

// An escape counts 0 and "%%" counts 1, so "%1AB%%" gives 3; a lone "%" at the end counts 0.
int CountFormatChars(const QString& Source)
{
    int count = 0;
    for (qsizetype i = 0; i < Source.size(); ++i) {
        if (Source[i] != u'%') {
            ++count;
            continue;
        }
        if (i + 1 < Source.size() && Source[i + 1] == u'%')
            ++count;
        ++i; // the escape's second character, if any
    }
    return count;
}

QString ApplyMatrixTextStyle(const QString& Text, TUiMatrixTextStyle Style)
{
    switch (Style) {
    case tsUpperCase: return Text.toUpper();
    case tsLowerCase: return Text.toLower();
    case tsAsIs: return Text;
    // Capitalises the first character that is not a space, not each word: "hELLO wORLD" becomes
    // "Hello world".
    case tsProperCase: {
        QString s = Text.toLower();
        for (auto& ch : s)
            if (ch != u' ') {
                ch = ch.toUpper();
                break;
            }
        return s;
    }
    }
    return Text;
}

// "%1Hi%%%-!" gives the characters "Hi%!" and the codes "111-". Text and Codes are emptied before
// Source is read, so neither may be the same string as Source.
void MatrixDecode(const QString& Source, TUiMatrixTextStyle Style, QString& Text, QString& Codes,
                  QChar& CurrentCode)
{
    Text.clear();
    Codes.clear();
    CurrentCode = u'-';
    for (qsizetype i = 0; i < Source.size(); ++i) {
        const QChar ch = Source[i];
        if (ch != u'%') {
            Text += ch;
            Codes += CurrentCode;
            continue;
        }
        if (i + 1 < Source.size() && Source[i + 1] == u'%') {
            Text += u'%';
            Codes += CurrentCode;
            ++i;
            continue;
        }
        CurrentCode = u'-';
        if (i + 1 < Source.size()) {
            ++i;
            if (IsCodeChar(Source[i]))
                CurrentCode = Source[i];
        }
    }
    // Styled after decoding, so the case mapping does not touch the code letters.
    Text = ApplyMatrixTextStyle(Text, Style);
    // Case mapping may change the length (a sharp s upper-cases to two letters); the codes
    // must keep one per character.
    if (Codes.size() < Text.size())
        Codes += QString(Text.size() - Codes.size(), CurrentCode);
    Codes.truncate(Text.size());
}

// ---- TUiMatrixData ----

void TUiMatrixData::Decode(const QString& Value)
{
    Source = Value;
    MatrixDecode(Source, Style, Text, Codes, CurrentCode);
}

// Restyles the characters as they stand, so a rotated row keeps its place; Reset decodes from
// Source with the new style.
void TUiMatrixData::SetStyle(TUiMatrixTextStyle Value)
{
    Style = Value;
    Text = ApplyMatrixTextStyle(Text, Style);
}

void TUiMatrixData::MoveLeft()
{
    if (Text.isEmpty())
        return;
    Text = Text.mid(1) + Text[0];
    Codes = Codes.mid(1) + Codes[0];
}

void TUiMatrixData::MoveRight()
{
    if (Text.isEmpty())
        return;
    Text = Text.back() + Text.left(Text.size() - 1);
    Codes = Codes.back() + Codes.left(Codes.size() - 1);
}

void TUiMatrixData::Reset()
{
    Decode(Source);
}

std::vector<std::unique_ptr<TUiMatrixData>> FormatMatrixLines(const QStringList& Lines, int Cols, int Rows,
                                                              TAlignment Alignment, TUiMatrixTextStyle Style)
{
    int maxLen = 0;
    for (const QString& line : Lines)
        maxLen = std::max(maxLen, CountFormatChars(line));
    QStringList rows;
    for (const QString& line : Lines)
        rows += PadLine(CloseTrailingEscape(line), Cols, Alignment);
    for (int i = 0; i < Rows; ++i)
        rows += QStringLiteral(" ");
    std::vector<std::unique_ptr<TUiMatrixData>> data;
    data.reserve(size_t(rows.size()));
    for (QString row : rows) {
        // Padded lines are all Cols long here, so 15 columns and a longest line of 4 make 19. In
        // the other branch lengths may differ and each row is filled up: with 5 columns and a
        // longest line of 8, a line of 3 is padded to 5 and gets 8 more, 13 in all.
        if (Cols > maxLen)
            row += QString(maxLen, u' ');
        else
            row += QString(std::max(0, Cols + maxLen - CountFormatChars(row)), u' ');
        auto d = std::make_unique<TUiMatrixData>();
        d->Style = Style;
        d->Decode(row);
        data.push_back(std::move(d));
    }
    return data;
}

// With Length 4 and Leds 15, right to left runs 1, 2, 3, 4 and jumps to -14, where the cells show
// indexes -14 to 0, all blank. Left to right runs down to -14 and jumps to 4, the last character
// in the first cell.
bool MatrixScrollStep(int& FirstIndex, int Length, int Leds, TUiMatrixScrollDirection Direction)
{
    if (Direction == msdRightToLeft) {
        if (FirstIndex < Length) {
            ++FirstIndex;
            return false;
        }
        FirstIndex = 1 - Leds;
        return true;
    }
    if (FirstIndex > 1 - Leds) {
        --FirstIndex;
        return false;
    }
    FirstIndex = Length;
    return true;
}
