/*
 * Checks integer helpers, colour arithmetic and painting routines by exact result. The drawing
 * cases paint into small QImage objects and read them back pixel by pixel, or as rows of
 * characters through a colour map that Picture and Rows share. A painter is ended, or leaves its
 * block, before the test reads the image. Where a font is involved, expected positions are worked
 * out from the measured text rectangle, or pixels are only counted, so the numbers do not depend
 * on exact glyph sizes.
 */
#include "components/ui/Uisysutils.h"
#include "support/UiPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;
using uitest::Picture;
using uitest::Rows;

TEST(UiSysUtils, IntegerAndTextRoutines)
{
    // 50 percent of 7 is 3.5, and the result is cut to 3, not rounded to 4.
    EXPECT_EQ(SolveForX(50, 7), 3);
    // A zero total gives 0 instead of a division by zero; Percent keeps the same rule below.
    EXPECT_EQ(SolveForY(5, 0), 0);
    EXPECT_EQ(SolveForY(1, 3), 33);
    EXPECT_EQ(Percent(1, 3), 33);
    EXPECT_EQ(Percent(1, 0), 0);
    int v = 12;
    // The value is changed in place through a reference: 12 is above the upper bound, so v becomes
    // 10.
    AdjustRange(v, 0, 10);
    EXPECT_EQ(v, 10);
    QImage strip(64, 16, QImage::Format_RGB32);
    // Four glyphs in 64 pixels are 16 wide each, so index 2 starts at 2 * 16 = 32 and ends at 48.
    EXPECT_EQ(GlyphRect(strip, 2, 4), (TRect{32, 0, 48, 16}));
    // With a single glyph the whole image is returned, although index 2 would lie outside it.
    EXPECT_EQ(GlyphRect(strip, 2, 1), (TRect{0, 0, 64, 16}));

    QString text = "a;b;c";
    // The call also consumes its input: the first field and its separator are removed from text,
    // so repeated calls walk through the list.
    EXPECT_EQ(GetStrParam(text, ";"), "a");
    EXPECT_EQ(text, "b;c");
    text = "abc";
    // Without a separator the whole string is the field and text is left empty, which ends such a
    // walk.
    EXPECT_EQ(GetStrParam(text, ";"), "abc");
    EXPECT_TRUE(text.isEmpty());
}

TEST(UiSysUtils, ColourArithmetic)
{
    // Channels that would leave the byte range stop one short of its ends: 255 + 10 gives 254, and
    // 0 - 10 gives 1 in the next check.
    EXPECT_EQ(AdjustColor(clWhite, 10), RGB(254, 254, 254));
    EXPECT_EQ(AdjustColor(clBlack, -10), RGB(1, 1, 1));
    EXPECT_EQ(AdjustColor(RGB(10, 20, 30), 5), RGB(15, 25, 35));
    int r, g, b;
    GetRGB(clBtnFace, r, g, b);
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({0xF0, 0xF0, 0xF0}));
}

namespace {

QImage Gradient(int w, int h, TColor a, TColor b, int style, int step)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Magenta marks pixels that the gradient did not touch.
    img.fill(Qt::magenta);
    QPainter p(&img);
    DrawGradientExt(p, TRect{0, 0, w, h}, a, b, style, step);
    return img;
}

} // namespace

TEST(UiSysUtils, GradientExtBandsFollowTheIntegerRule)
{
    // Style 1, step 1, height 4, red channel 0 -> 200: rows 0, 50, 100, 150.
    const QImage down = Gradient(2, 4, RGB(0, 0, 0), RGB(200, 0, 0), 1, 1);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(uitest::PixelColor(down, 1, y), RGB(50 * y, 0, 0)) << y;
    // Style 5 on height 10: up to the end colour in row 5, back toward the start below it.
    const QImage half = Gradient(1, 10, RGB(0, 0, 0), RGB(100, 0, 0), 5, 1);
    // The first half has 5 rows, so each row adds 100 / 5 = 20; row 5 reaches 100 and row 6 is
    // back at 80.
    const int expected[10] = {0, 20, 40, 60, 80, 100, 80, 60, 40, 20};
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(uitest::PixelColor(half, 0, y), RGB(expected[y], 0, 0)) << y;
    // A falling channel wraps in 8 bits: 200 + trunc(-200 * 1 / 2) = 100.
    const QImage falling = Gradient(1, 2, RGB(200, 0, 0), RGB(0, 0, 0), 1, 1);
    EXPECT_EQ(uitest::PixelColor(falling, 0, 1), RGB(100, 0, 0));
    // Style 2 in stripes of 2, across the width; style 0 draws nothing.
    const QImage across = Gradient(4, 1, RGB(0, 0, 0), RGB(0, 80, 0), 2, 2);
    // Columns 0 and 1 form the first stripe and keep the start colour; the stripe at column 2 gets
    // 80 * 2 / 4 = 40.
    EXPECT_EQ(uitest::PixelColor(across, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(uitest::PixelColor(across, 2, 0), RGB(0, 40, 0));
    // The start colours differ, so the two images can only be equal if both are still the magenta
    // fill.
    EXPECT_EQ(Gradient(2, 2, clRed, clBlue, 0, 1), Gradient(2, 2, clLime, clBlue, 0, 1));
    // System colours are resolved.
    EXPECT_EQ(uitest::PixelColor(Gradient(1, 2, clBtnFace, clBlack, 1, 1), 0, 0), RGB(240, 240, 240));
}

TEST(UiSysUtils, SmoothGradientRoundsChannels)
{
    QImage img(1, 4, QImage::Format_RGB32);
    QPainter p(&img);
    DrawGradient(p, TRect{0, 0, 1, 4}, RGB(0, 0, 0), RGB(0, 0, 10), 0, 1);
    p.end();
    const int expected[4] = {0, 2, 5, 8}; // 2.5 rounds to the even 2; 7.5 to 8
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(uitest::PixelColor(img, 0, y), RGB(0, 0, expected[y])) << y;
}

TEST(UiSysUtils, FramesOutlinesAndShapes)
{
    const std::map<char, TColor> c{{'.', clWhite}, {'t', clRed}, {'b', clBlue}, {'#', clBlack}};
    QImage img = Picture({"....", "....", "...."}, c);
    {
        QPainter p(&img);
        TRect r{0, 0, 4, 3};
        // The rectangle is passed by reference and shrinks by the line width on each side, ready
        // for drawing the inside.
        DrawOutline3D(p, r, clRed, clBlue, 1);
        EXPECT_EQ(r, (TRect{1, 1, 3, 2}));
    }
    // The corners show who owns them: the top right pixel takes the second colour, the bottom left
    // one the first.
    EXPECT_EQ(Rows(img, c), (std::vector<std::string>{"tttb", "t..b", "tbbb"}));

    img = Picture({"......", "......", "......", "......"}, c);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        DrawShape(p, stSquare, 0, 0, 6, 4); // a 4 x 4 square centred in 6 x 4
    }
    EXPECT_EQ(Rows(img, c), (std::vector<std::string>{".####.", ".#..#.", ".#..#.", ".####."}));
}

TEST(UiSysUtils, CircleInAWideBoxIsCentred)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        DrawShape(p, stCircle, 0, 0, 40, 20);
    }
    // The bounds start inverted, so an image without a black pixel keeps 40 and -1 and fails the
    // checks.
    int minX = 40, maxX = -1, minY = 20, maxY = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0)
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
                maxY = std::max(maxY, y);
    // The circle's diameter is the height, 20, so it starts at (40 - 20) / 2 = 10 and its last
    // column is 29.
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 29);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 19);
}

TEST(UiSysUtils, ImageTextLayout)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    TRect text;
    // No text: spacing drops to 0 and the image is centred by the margin rule.
    QPoint image = CalcImageTextLayout(font, TRect{0, 0, 100, 40}, QPoint(), "", 3, -1, 5,
                                       QSize(50, 20), text);
    EXPECT_EQ(image, QPoint(25, 10));
    EXPECT_EQ(text.Width(), 0);
    // Image above text, centred as a block with spacing 5.
    image = CalcImageTextLayout(font, TRect{2, 3, 102, 63}, QPoint(1, 1), "Start", 3, -1, 5,
                                QSize(50, 20), text);
    const int th = text.Height();
    EXPECT_GT(th, 0);
    // The added 1 rounds an odd remainder up: with a text height of 14, 60 - 39 = 21 gives a
    // margin of 11.
    const int margin = (60 - (20 + 5 + th) + 1) / 2;
    // Each coordinate adds the rectangle's origin, the offset of 1 and the centring margin;
    // across, that margin is (100 - 50) / 2 = 25.
    EXPECT_EQ(image, QPoint(2 + 1 + 25, 3 + 1 + margin));
    EXPECT_EQ(text.Top, image.y() + 20 + 5);
    // Image left with margin and spacing both -1: thirds of the free width.
    image = CalcImageTextLayout(font, TRect{0, 0, 100, 20}, QPoint(), "Ch1", 1, -1, -1,
                                QSize(12, 12), text);
    const int third = (100 - (12 + text.Width())) / 3;
    EXPECT_EQ(image.x(), third);
    // Margin and spacing are the same third: with a text width of 25, (100 - 37) / 3 = 21 and the
    // text starts at 21 + 12 + 21 = 54.
    EXPECT_EQ(text.Left, third + 12 + third);
}

TEST(UiSysUtils, DitherMaskAndRecolour)
{
    const QImage dither = CreateDitherPattern(clBlack, clWhite);
    // The colours alternate like a chessboard: the first colour where x + y is even, the second
    // where it is odd.
    EXPECT_EQ(uitest::PixelColor(dither, 0, 0), clBlack);
    EXPECT_EQ(uitest::PixelColor(dither, 1, 0), clWhite);
    EXPECT_EQ(uitest::PixelColor(dither, 1, 1), clBlack);

    const std::map<char, TColor> c{{'r', clRed}, {'g', clLime}, {'b', clBlue}};
    QImage img = Picture({"rg", "gr"}, c);
    ChangeBitmapColor(img, clLime, clBlue);
    EXPECT_EQ(Rows(img, c), (std::vector<std::string>{"rb", "br"}));
}

TEST(UiSysUtils, RasterPatternAndLcd)
{
    const std::map<char, TColor> c{{'#', clBlack}, {'.', clWhite}, {'r', clRed}, {'g', clLime}};
    QImage img(5, 5, QImage::Format_RGB32);
    {
        QPainter p(&img);
        DrawRasterPattern(p, TRect{0, 0, 5, 5}, clBlack, clWhite, 2, 1);
    }
    // Blocks of 2 with a gap of 1 repeat every 3 pixels, so 5 pixels hold two blocks and the one
    // gap between them.
    EXPECT_EQ(Rows(img, c),
              (std::vector<std::string>{"##.##", "##.##", ".....", "##.##", "##.##"}));

    QImage lcd;
    // The null image gets its size from the call: each source pixel takes 1 pixel plus a gap of 1,
    // so 2 x 1 becomes 4 x 2.
    BitmapToLCD(lcd, Picture({"rg"}, c), clBlack, clWhite, 1, 1);
    EXPECT_EQ(Rows(lcd, c), (std::vector<std::string>{"r.g.", "...."}));
}

TEST(UiSysUtils, StretchPaintOnTextFillsOnlyTheLetters)
{
    QImage canvas(60, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QImage fill(2, 2, QImage::Format_RGB32);
    fill.fill(Qt::red);
    {
        QPainter p(&canvas);
        QFont font("DejaVu Sans");
        font.setPixelSize(20);
        p.setFont(font);
        StretchPaintOnText(p, TRect{0, 0, 60, 30}, 2, 2, "IH", fill, 0);
    }
    int red = 0, other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            // The mask drops the top byte, so only red, green and blue are compared.
            const QRgb px = canvas.pixel(x, y) & 0xFFFFFF;
            if (px == 0xFF0000) ++red;
            else if (px != 0xFFFFFF) ++other;
        }
    // A low bound proves that letters were drawn without fixing their exact shape.
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0); // nothing but the picture inside the letters and the canvas outside
    EXPECT_EQ(canvas.pixel(59, 29) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(UiSysUtils, TransparentBitmapDrawing)
{
    const std::map<char, TColor> c{{'r', clRed}, {'g', clLime}, {'.', clWhite}};
    QImage canvas = Picture({"....", "...."}, c);
    {
        QPainter p(&canvas);
        const QImage glyph = Picture({"rg", "gr"}, c);
        // Lime is the transparent colour here, so the two lime pixels leave the white canvas
        // showing.
        DrawBitmap(p, TRect{1, 0, 3, 2}, glyph, TRect{0, 0, 2, 2}, true, clLime);
    }
    EXPECT_EQ(Rows(canvas, c), (std::vector<std::string>{".r..", "..r."}));
}
