// Format patterns come from files (value formats of channels and scales): arbitrary patterns
// and values must format without a crash or a hang.
#include "platform/DateTime.h"
#include "platform/NumberFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString pattern = QString::fromLatin1(reinterpret_cast<const char*>(data + 8),
                                                qsizetype(size - 8));
    const platform::FormatSettings settings;
    platform::FormatFloat(pattern, value, settings);
    platform::FormatDateTime(pattern, value, settings);
    double parsed = 0;
    platform::TryStrToFloat(pattern, parsed, settings);
    try {
        platform::Format(pattern, {value, qint64(size), pattern}, settings);
    } catch (const platform::EConvertError&) {
    }
    return 0;
}
