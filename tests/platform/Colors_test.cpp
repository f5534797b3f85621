/*
 * Checks colour conversion and font behaviour against fixed values. Colours are integers with red
 * in the lowest byte, so going to or from Qt's red-first types swaps the outer channels. The font
 * tests follow a name through substitution to the QFont, and count calls of the change callback,
 * which must stay silent when a setter leaves the value as it was.
 */
#include "platform/Colors.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Colors, SystemColoursComeFromTheFixedTable)
{
    struct Case { TColor color; TColor rgb; };
    const Case cases[] = {
        {clBtnFace, 0xF0F0F0}, {clBtnShadow, 0xA0A0A0}, {clBtnHighlight, 0xFFFFFF},
        {clWindow, 0xFFFFFF}, {clWindowText, 0x000000}, {clInfoBk, 0xE1FFFF},
        {clGrayText, 0x6D6D6D}, {clRed, 0x0000FF}, {0x00123456, 0x00123456},
        {0x800000FF, clBlack}, // index outside the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
}

TEST(Colors, QColorConversionsKeepTheChannelOrder)
{
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(clInfoBk), QColor(255, 255, 225));
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    // Red 0x12 ends up in the low byte and blue 0x56 in the high one, giving 0x563412.
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(ToQRgb(clBlue), qRgb(0, 0, 255));
    EXPECT_EQ(FromQRgb(qRgb(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetRValue(0x563412), 0x12);
    EXPECT_EQ(GetBValue(0x563412), 0x56);
}

TEST(Font, NamesMapToTheInstalledFamilies)
{
    struct Case { const char* name; const char* family; };
    // The lower-case "tahoma" shows that case does not matter, and "DejaVu Sans" that a name
    // needing no substitute passes through.
    const Case cases[] = {
        {"Arial", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
        {"tahoma", "Liberation Sans"}, {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"}, {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFontName(c.name), QString(c.family)) << c.name;
    Font f;
    f.SetName("Arial");
    EXPECT_EQ(f.ToQFont().family(), "Liberation Sans");
}

TEST(Font, NotifiesOnlyRealChanges)
{
    Font f;
    int changes = 0;
    QObject* sender = nullptr;
    f.OnChange = [&](QObject* s) { ++changes, sender = s; };
    f.SetName("MS Sans Serif"); // the default: nothing changes
    f.SetSize(8);               // 8 points = -11 pixels, the default
    EXPECT_EQ(changes, 0);
    f.SetSize(10);
    // At 96 pixels per inch, 10 points are 13.33 pixels, kept as -13. Reading back, 13 pixels are
    // 9.75 points, which must round to 10.
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Size(), 10);
    f.SetStyle(fsBold | fsItalic);
    f.SetColor(clRed);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(sender, &f);

    Font other;
    other.SetName("Courier New");
    other.SetHeight(-20);
    // Name, height, style and colour all differ here, yet the count may rise only by one.
    f.Assign(other);
    EXPECT_EQ(changes, 4); // one notification for the whole copy
    f.Assign(other);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(f.ToQFont().pixelSize(), 20);
    EXPECT_FALSE(f.ToQFont().bold());
}
