// The field frame of the input-command page.
#include "advanced/InputFrame.h"

#include "app/link/HexTexts.h"

namespace {

// An empty text passes; callers for whom that matters test it themselves.
bool HexDigits(const QString& text)
{
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))))
            return false;
    return true;
}

std::optional<int> ParseDecimal(const QString& text, int max)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong v = t.toLongLong(&ok, 10);
    // With both signs refused the value cannot be negative, so after the upper limit it fits the
    // cast to int.
    if (!ok || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) || v > max)
        return std::nullopt;
    return int(v);
}

} // namespace

std::optional<QString> FieldFrame(const QString& station, bool read, const QString& address,
                                  const QString& data, bool hexEntry)
{
    const auto id = ParseDecimal(station, 255);
    if (!id)
        return std::nullopt;
    const QString addr = address.trimmed();
    // Emptiness is tested here because HexDigits lets it through.
    if (addr.isEmpty() || addr.size() > 4 || !HexDigits(addr))
        return std::nullopt;
    QString word;
    if (hexEntry) {
        const QString d = data.trimmed();
        if (d.size() > 4 || !HexDigits(d))
            return std::nullopt;
        // "1f" becomes "001F", and an empty hex entry becomes "0000".
        word = d.toUpper().rightJustified(4, QLatin1Char('0'));
    } else {
        const auto value = ParseDecimal(data, 65535);
        if (!value)
            return std::nullopt;
        word = IntToBaseStr(*value, 16, 4);
    }
    // Station 1, Read, address "10" and decimal 2 give "01" + "03" + "0010" + "0002", which is
    // "010300100002".
    return IntToBaseStr(*id, 16, 2) + (read ? QStringLiteral("03") : QStringLiteral("06"))
         + addr.toUpper().rightJustified(4, QLatin1Char('0')) + word;
}
