// Feeds arbitrary texts and bytes to the number and checksum routines and checks what must
// hold for every input: nothing crashes, checks append to a zero sum, texts convert back, and a
// Data text the write check takes converts back to the same register value.
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include "app/texts/NumberTexts.h"
#include "parameters/WriteValue.h"
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {
QString separator = QStringLiteral(".");
}

// The fuzzer stands in for the settings object.
QString CurrentDecimalSep()
{
    return separator;
}

#define CHECK(cond) do { if (!(cond)) std::abort(); } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int decimals = int(data[0] % 6) - 1;  // -1 .. 4
    const int radix = 2 + data[1] % 35;           // 2 .. 36
    separator = (data[2] & 1) ? QStringLiteral(",") : QStringLiteral(".");
    const int width = data[3] % 40;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const QString text = QString::fromUtf8(bytes);

    // Checks: the LRC and the Fletcher bytes make their sums zero, the CRC of the message with
    // its CRC appended (low byte first) is zero.
    quint8 sum = CalcLRC(bytes);
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    CHECK(sum == 0);
    const quint16 crc = CalcCRC16(bytes);
    CHECK(CalcCRC16(bytes + char(crc >> 8) + char(crc & 0xFF)) == 0);
    const quint16 fletcher = CalcCheckBytes(bytes);
    const QByteArray checked = bytes + char(fletcher >> 8) + char(fletcher & 0xFF);
    unsigned s1 = 0, s2 = 0;
    for (char c : checked) {
        s1 = (s1 + quint8(c)) % 255;
        s2 = (s2 + s1) % 255;
    }
    CHECK(s1 == 0 && s2 == 0);

    CHECK(StrTo8bitInt(QByteArrayView(bytes)).size() == bytes.size() / 2);
    CHECK(StrTo8bitInt(QStringView(text)).size() == text.size() / 2);

    // Radix texts: exactly `width` digits when a width is given; a non-negative value prints
    // and reads back (reading knows the letters up to F only).
    int value = 0;
    memcpy(&value, data, sizeof value);
    const QString digits = IntToBaseStr(value, radix, width);
    CHECK(width == 0 ? !digits.isEmpty() && digits.size() <= 32
                     : digits.size() == qMin(width, 32));
    if (value >= 0 && width == 0 && radix <= 16)
        CHECK(BaseStrToInt(QStringView(digits), radix) == value);
    (void)BaseStrToInt(QStringView(text), radix);
    (void)BaseStrToInt(QByteArrayView(bytes), radix);

    // Fixed-point texts: inserting then removing the separator gives the digits back.
    const QString inserted = InsertDecimalPoint(decimals, text);
    (void)RemoveDecimalPoint(decimals, text);
    bool plainDigits = !text.isEmpty() && decimals > 0;
    for (QChar c : text)
        plainDigits = plainDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (plainDigits) {
        const QString back = RemoveDecimalPoint(decimals, inserted);
        CHECK(back.endsWith(text) && back.size() >= text.size());
    }
    try {
        (void)DecimalStrToFloat(decimals, text);
    } catch (const EConvertError&) {
    }

    // The write check's Data text as a register value: a text it takes holds a value of the
    // register's range, and that value written back as a Data text is taken as the same value.
    const int dot = data[0] % 4;
    const bool isSigned = data[1] & 1;
    const writevalue::Register reg = writevalue::DataToRegister(text, dot, isSigned);
    if (reg.ok) {
        const int number = isSigned ? int(qint16(reg.value)) : int(reg.value);
        const QString again = InsertDecimalPoint(dot, QString::number(number));
        const writevalue::Register back = writevalue::DataToRegister(again, dot, isSigned);
        CHECK(back.ok && back.value == reg.value);
        CHECK(writevalue::Hex4(reg.value).size() == 4);
    } else {
        CHECK(reg.message == writevalue::kNotLegal || reg.message == writevalue::kTooSmall
              || reg.message == writevalue::kTooLarge);
    }
    return 0;
}
