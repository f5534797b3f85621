// The grid editors' text handling: wide-list text and comma-text splitting, and the spin edit's
// reading, writing and stepping of every value kind, with settings taken from the input.
#include "components/grid/editors/PsgspinValues.h"
#include "components/grid/editors/PsguniStrings.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Eight bytes of settings come first and the rest is text, so the text may be empty and is at
    // most 1016 bytes.
    if (size < 8 || size > 1024)
        return 0;
    TSpinSettings s;
    s.SpinType = TPsgSpinType(data[0] % 4);
    s.Precision = data[1] % 20;
    int32_t limits[2];
    std::memcpy(limits, data + 2, 4);
    s.MinValue = int8_t(data[2]) * 1000;
    // The remainder keeps its sign, so the maximum can fall below the minimum: on a little-endian
    // machine limits[0] of -250000 has 112 as its low byte, giving a minimum of 112000 and a
    // maximum of 62000.
    s.MaxValue = s.MinValue + limits[0] % 100000;
    s.Increment = int(int16_t(data[4] | data[5] << 8)) * 1000;
    s.IncrementFloat = double(int8_t(data[6])) / 7.0;
    s.MinFloatValue = -1e300 * (data[7] & 1);
    s.MaxFloatValue = 1e300;
    s.MinDateValue = data[7] & 2 ? -700000.0 : 0.0;
    s.MaxDateValue = data[7] & 2 ? 2900000.0 : 0.0;

    platform::FormatSettings fs;
    if (data[7] & 4) {
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        fs.DateSeparator = '.';
        fs.ShortDateFormat = "dd/mm/yyyy";
        fs.LongTimeFormat = "hh:nn:ss";
    }
    // Comes after the block above so that it wins when both bits are set, leaving the year-first
    // pattern with '.' as date separator.
    if (data[7] & 8)
        fs.ShortDateFormat = "yyyy/mm/dd";
    // Set on every run, so that one input's settings do not carry over into the next.
    platform::SetDefaultFormatSettings(fs);

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8));
    // The end of the text is a valid caret: with 5 characters, 17 gives 17 % 6 = 5.
    const int caret = text.isEmpty() ? 0 : int(data[1]) % (int(text.size()) + 1);

    SpinNormalizeText(s, text);
    QString stepped = SpinStepText(s, text, caret, data[0] & 4);
    // Steps the result back the other way; the caret is wrapped again because the stepped text may
    // be shorter.
    stepped = SpinStepText(s, stepped, caret % (int(stepped.size()) + 1), !(data[0] & 4));
    for (QChar key : text.left(8)) {
        QChar k = key;
        SpinIsValidChar(s, k, text, caret, data[0] & 8, data[0] & 16);
    }

    SplitWideText(text);
    const QStringList pieces = SplitCommaText(text);
    // What comma text writes must read back as the same strings.
    if (SplitCommaText(JoinCommaText(pieces)) != pieces)
        __builtin_trap();
    const QStringList lines = SplitWideText(text);
    if (SplitCommaText(JoinCommaText(lines)) != lines)
        __builtin_trap();
    return 0;
}
