/*
 * Tables of inputs and expected results for the conversions between texts and numbers: hex digit
 * pairs to bytes, integers to and from texts in a radix, and fixed-point texts. The fixed-point
 * routines take their separator from the global LogoForm. The FixedPoint fixture points it at a
 * form of its own and sets it back to null, and the last test depends on that null.
 */
#include "app/texts/Logo.h"
#include "app/link/HexTexts.h"
#include "app/texts/NumberTexts.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(HexCharsToByte, Digits)
{
    EXPECT_EQ(HexCharsToByte('0', 'F'), 0x0F);
    EXPECT_EQ(HexCharsToByte('F', '0'), 0xF0);
    EXPECT_EQ(HexCharsToByte('9', 'A'), 0x9A);
    EXPECT_EQ(HexCharsToByte('a', 'b'), 0xAB); // lower case is read as hex, not as noise
    EXPECT_EQ(HexCharsToByte(QChar('C'), QChar('3')), 0xC3);
}

TEST(StrTo8bitInt, EvenOddAndLongTexts)
{
    EXPECT_EQ(StrTo8bitInt(QByteArrayView("FF0321100003")), QByteArray::fromHex("FF0321100003"));
    // A digit left without a partner is dropped: "ABC" gives the one byte AB, and "7" below gives
    // no byte at all.
    EXPECT_EQ(StrTo8bitInt(QStringLiteral("ABC")), QByteArray(1, char(0xAB)));
    EXPECT_EQ(StrTo8bitInt(QStringLiteral("")), QByteArray());
    EXPECT_EQ(StrTo8bitInt(QStringLiteral("7")), QByteArray());
    // Far beyond 255 characters: every pair converts, nothing wraps.
    const QByteArray bytes(400, char(0x5A));
    EXPECT_EQ(StrTo8bitInt(QString::fromLatin1(bytes.toHex().toUpper())), bytes);
}

struct IntToBaseCase { int value, radix, width; const char* text; };

TEST(IntToBaseStr, Table)
{
    // A width pads with zeros or keeps only the last digits: 300 is 12C in hex, so width 2 leaves
    // 2C. Width 0 leaves the length alone. Negative values appear as unsigned bits: -2 becomes
    // 65534, its 16-bit reading, while -70000 does not fit in 16 bits and becomes FFFEEE90. A
    // width of 40 still yields 32 digits, one for each bit.
    const IntToBaseCase cases[] = {
        {-1, 16, 4, "FFFF"}, {-1, 16, 2, "FF"}, {0, 10, 0, "0"}, {0, 16, 4, "0000"},
        {255, 16, 0, "FF"}, {300, 16, 2, "2C"}, {0x12345, 16, 4, "2345"}, {1234, 10, 4, "1234"},
        {7, 10, 3, "007"}, {-2, 10, 0, "65534"}, {-65536, 16, 4, "0000"},
        {-70000, 16, 4, "EE90"}, {-70000, 16, 0, "FFFEEE90"}, {35, 36, 0, "Z"},
        {5, 2, 40, "00000000000000000000000000000101"}, {int(0x80000000u), 2, 0,
         "10000000000000000000000000000000"}, {0x7FFFFFFF, 16, 0, "7FFFFFFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToBaseStr(c.value, c.radix, c.width), QString::fromLatin1(c.text))
            << c.value << " radix " << c.radix << " width " << c.width;
}

TEST(IntToBaseStr, BadRadixIsRefused)
{
    // 1 and 37 lie just outside the usable radixes; the table above uses both ends, 2 and 36.
    EXPECT_THROW(IntToBaseStr(5, 1, 0), std::invalid_argument);
    EXPECT_THROW(IntToBaseStr(5, 0, 0), std::invalid_argument);
    EXPECT_THROW(IntToBaseStr(5, 37, 0), std::invalid_argument);
}

struct BaseStrCase { const char* text; int radix; int value; };

TEST(BaseStrToInt, Table)
{
    // A bad digit gives -1, but so does "FFFFFFFF", whose 32 bits read as a signed number are -1,
    // so the result alone does not prove a bad text. An empty text counts as 0. The characters
    // ":", "@" and "[" sit right beside the digit and capital letter ranges in ASCII. Lower-case
    // "f" is 15 in radix 36, yet "z" is refused there.
    const BaseStrCase cases[] = {
        {"1a", 16, 26}, {"1A", 16, 26}, {"1G", 16, -1}, {"1g", 16, -1}, {"19", 8, -1},
        {"", 16, 0}, {"FFFFFFFF", 16, -1}, {"2110", 16, 0x2110}, {"0999", 10, 999},
        {"-5", 10, -1}, {" 5", 10, -1}, {"5:", 16, -1}, {"@", 16, -1}, {"[", 36, -1},
        {"z", 36, -1}, {"f", 36, 15}, {"100000000", 16, 0}, // wraps silently, as 32-bit arithmetic does
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseStrToInt(QString::fromLatin1(c.text), c.radix), c.value) << c.text;
        EXPECT_EQ(BaseStrToInt(QByteArrayView(c.text), c.radix), c.value) << c.text;
    }
    EXPECT_EQ(BaseStrToInt(QStringLiteral("1\u00E9"), 16), -1);
    EXPECT_EQ(BaseStrToInt(QByteArrayView("1\xE9"), 16), -1);
    // U+4E00 does not fit in one byte, so this also covers a character the byte overload could
    // never receive.
    EXPECT_EQ(BaseStrToInt(QStringLiteral("1\u4E00"), 16), -1);
}

// The fixed-point routines read the separator from the settings object on every call.
class FixedPoint : public ::testing::Test {
protected:
    // LogoForm only borrows the form. TearDown runs before the fixture's members are destroyed, so
    // the global never points at a deleted form.
    void SetUp() override { LogoForm = form.get(); }
    void TearDown() override { LogoForm = nullptr; }
    std::unique_ptr<TLogoForm> form = std::make_unique<TLogoForm>();
};

struct InsertCase { int decimals; const char* text; const char* result; };

TEST_F(FixedPoint, InsertDecimalPoint)
{
    // Zeros are added until one digit stands before the separator, and a minus sign stays in front
    // of them: "-5" with 2 decimals becomes "-0.05". An empty text is treated like 0, and a count
    // of 0 or below leaves the text as it is.
    const InsertCase cases[] = {
        {0, "123", "123"}, {3, "7", "0.007"}, {1, "10", "1.0"}, {2, "5", "0.05"},
        {2, "1234", "12.34"}, {2, "-5", "-0.05"}, {2, "-1234", "-12.34"}, {2, "", "0.00"},
        {2, "100", "1.00"}, {-1, "12", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertDecimalPoint(c.decimals, QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.result)) << c.decimals << " " << c.text;
}

TEST_F(FixedPoint, RemoveDecimalPoint)
{
    // The fraction is filled up or cut to the wanted length, never rounded: with 2 decimals "12.3"
    // gives "1230" and "12.345" gives "1234". Leading zeros stay, as in "-005".
    const InsertCase cases[] = {
        {2, "12.3", "1230"}, {2, "12.345", "1234"}, {2, "12", "1200"}, {0, "12.5", "12"},
        {2, "-0.05", "-005"}, {2, "-12.34", "-1234"}, {3, "0.007", "0007"}, {1, ".5", "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDecimalPoint(c.decimals, QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.result)) << c.decimals << " " << c.text;
}

TEST_F(FixedPoint, RemoveThenInsertGivesTheTextBack)
{
    for (const char* text : {"12.34", "0.05", "-0.05", "-12.34", "655.35"}) {
        const QString t = QString::fromLatin1(text);
        const QString digits = RemoveDecimalPoint(2, t);
        // Going through an int removes the leading zeros that RemoveDecimalPoint keeps: "-0.05"
        // becomes "-005", then -5, and is written as "-0.05" again.
        EXPECT_EQ(InsertDecimalPoint(2, QString::number(digits.toInt())), t) << text;
    }
    EXPECT_EQ(RemoveDecimalPoint(2, QStringLiteral("12.34")), QStringLiteral("1234"));
}

struct FloatCase { int decimals; const char* text; float value; };

TEST_F(FixedPoint, DecimalStrToFloat)
{
    // "-0.5" is the case where the whole part alone, -0, cannot carry the sign as an integer.
    // Surplus decimals are cut, so "12.345" with 2 decimals is 12.34, and blanks around the number
    // are accepted.
    const FloatCase cases[] = {
        {2, "12.34", 12.34f}, {2, "12", 12.0f}, {2, "12.345", 12.34f}, {1, "0.5", 0.5f},
        {1, "-1.5", -1.5f}, {1, "-0.5", -0.5f}, {2, "-12.05", -12.05f}, {0, "42", 42.0f},
        {0, "-42", -42.0f}, {3, "1.2", 1.2f}, {2, " 3.25 ", 3.25f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DecimalStrToFloat(c.decimals, QString::fromLatin1(c.text)), c.value)
            << c.decimals << " " << c.text;
}

TEST_F(FixedPoint, DecimalStrToFloatRefusesWhatIsNoNumber)
{
    // Digits are needed on both sides of the separator, so ".5" and "12." throw. A sign is allowed
    // only once and at the front, and 99999999999 is beyond a 32-bit integer.
    for (const char* text : {"", "abc", "1.x", ".5", "-.5", "12.", "1.-5", "--1.5", "1e3",
                             "99999999999", "1.2.3"})
        EXPECT_THROW(DecimalStrToFloat(2, QString::fromLatin1(text)), EConvertError) << text;
    // With no decimals a text holding the separator has an empty fraction.
    EXPECT_THROW(DecimalStrToFloat(0, QStringLiteral("12.5")), EConvertError);
}

TEST_F(FixedPoint, SeparatorIsReadOnEveryCall)
{
    form->DecimalSep = QStringLiteral(",");
    EXPECT_EQ(InsertDecimalPoint(2, QStringLiteral("1234")), QStringLiteral("12,34"));
    EXPECT_EQ(RemoveDecimalPoint(2, QStringLiteral("12,3")), QStringLiteral("1230"));
    // With a comma set, the dot is no separator: "12.3" passes for a whole number and gets two
    // zeros appended.
    EXPECT_EQ(RemoveDecimalPoint(2, QStringLiteral("12.3")), QStringLiteral("12.300"));
    EXPECT_FLOAT_EQ(DecimalStrToFloat(2, QStringLiteral("-12,5")), -12.5f);
    EXPECT_THROW(DecimalStrToFloat(2, QStringLiteral("12.5")), EConvertError);
    form->DecimalSep = QStringLiteral(".");
    EXPECT_EQ(InsertDecimalPoint(2, QStringLiteral("1234")), QStringLiteral("12.34"));
}

TEST(FixedPointWithoutSettings, DotIsTheSeparator)
{
    // The dot below shows the fallback only while no form is set, so a LogoForm left over from
    // another test ends this one here.
    ASSERT_EQ(LogoForm, nullptr);
    EXPECT_EQ(InsertDecimalPoint(1, QStringLiteral("15")), QStringLiteral("1.5"));
}

} // namespace
