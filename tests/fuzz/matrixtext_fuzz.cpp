// The dot-matrix text routines on random input: the "%" decoder, the display length, the
// group's line formatting and both kinds of scroll step. Every row must keep one colour code per
// character, a formatted line must be Cols + the longest line long, and a full revolution of
// the scroll must come back to where it started.
#include "components/ui/UimatrixText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int cols = 1 + data[0] % 40;
    const int rows = 1 + data[1] % 8;
    const auto alignment = platform::TAlignment(data[2] % 3);
    const auto style = TUiMatrixTextStyle(data[3] % 4);
    // The rest is the text, split into lines at byte 10; pairs of bytes make characters so that
    // codes above 255 occur too.
    QStringList lines{QString()};
    for (size_t i = 4; i + 1 < size; i += 2) {
        const char16_t ch = char16_t(data[i] | (data[i + 1] % 2 ? 0x100 * (data[i + 1] / 2) : 0));
        if (ch == 10)
            lines.append(QString());
        else
            lines.last().append(QChar(ch));
    }

    int maxLen = 0;
    for (const QString& line : lines) {
        QString text, codes;
        QChar current;
        MatrixDecode(line, style, text, codes, current);
        if (codes.size() != text.size())
            std::abort();
        if (style == tsAsIs && text.size() != CountFormatChars(line))
            std::abort();
        for (QChar ch : text)
            (void)MatrixGlyph(ch);
        maxLen = std::max(maxLen, CountFormatChars(line));
    }

    auto buffers = FormatMatrixLines(lines, cols, rows, alignment, style);
    for (size_t r = 0; r < buffers.size(); ++r) {
        TUiMatrixData& d = *buffers[r];
        if (d.Codes.size() != d.Text.size())
            std::abort();
        if (style == tsAsIs && r < size_t(lines.size()) && d.Text.size() != cols + maxLen)
            std::abort();
        const QString start = d.Text;
        for (qsizetype k = 0; k < d.Text.size(); ++k)
            d.MoveLeft();
        if (d.Text != start)
            std::abort();
        d.MoveRight();
        d.MoveLeft();
        d.Reset();
    }

    const int leds = 1 + data[0] % 80;
    const int length = int(lines.first().size());
    for (auto dir : {msdRightToLeft, msdLeftToRight}) {
        int first = 1;
        int passes = 0;
        // One pass is at most length + Leds steps; three passes must come within bounds.
        for (int step = 0; step < 3 * (length + leds + 2) && passes < 3; ++step)
            passes += MatrixScrollStep(first, length, leds, dir) ? 1 : 0;
        if (passes < 2)
            std::abort();
    }
    return 0;
}
