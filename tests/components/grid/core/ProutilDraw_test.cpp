// Cell decoration drawing: pixels of gradients, bitmaps, pies and bars; the themed binding.
#include "components/grid/core/ProutilDraw.h"
#include "components/grid/core/Proxpvs.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The blue background marks pixels that a drawing call did not touch, so the tests can check where
// drawing stops as well as what it paints.
QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

// Two steps over 100 pixels make strips of 50. The second colour is halfway between 0 and 255,
// 127.5, which rounds to the even 128 or 0x80. Each strip is one pixel wider than its share, so
// the second covers 50 to 100.
TEST(DrawGradient, TwoStripsRoundHalfToEvenAndOverlapByOnePixel)
{
    QImage image = Canvas(110, 10);
    {
        QPainter p(&image);
        DrawGradient(&p, platform::clBlack, platform::clWhite, 2, QRect(0, 0, 100, 5), true);
    }
    EXPECT_EQ(image.pixel(0, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(49, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 2), qRgb(0x80, 0x80, 0x80)) << "the second strip starts at 50, over the first";
    EXPECT_EQ(image.pixel(100, 2), qRgb(0x80, 0x80, 0x80)) << "and reaches one pixel past the edge";
    EXPECT_EQ(image.pixel(101, 2), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 5), qRgb(0, 0, 255)) << "vertical strips keep the rectangle's height";
}

// Zero steps must still paint: the whole rectangle takes the first colour. With the last argument
// false the strips are stacked downwards, so the extra pixel is row 10, while column 10 stays
// untouched.
TEST(DrawGradient, ZeroStepsIsOneBandPlusOnePixel)
{
    QImage image = Canvas(20, 20);
    {
        QPainter p(&image);
        DrawGradient(&p, platform::clRed, platform::clWhite, 0, QRect(0, 0, 10, 10), false);
    }
    EXPECT_EQ(image.pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 11), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 255));
}

TEST(DrawUtilities, DarkenColorAndTransparentBitmaps)
{
    // Each channel is halved and rounded down: 255 becomes 127, or 0x7F.
    EXPECT_EQ(DarkenColor(platform::clWhite), 0x7F7F7Fu);
    EXPECT_EQ(DarkenColor(platform::clBtnFace), 0x787878u) << "system colours darken their table value";
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::magenta);
    bitmap.setPixel(1, 1, qRgb(0, 255, 0));
    QImage image = Canvas(10, 10);
    {
        QPainter p(&image);
        // Magenta pixels come out in the white passed in and the green one is kept. Only the
        // rectangle's corner matters here: the 4 x 4 bitmap covers 2 to 5, so its pixel (1, 1)
        // lands on (3, 3) and (6, 6) stays blue.
        DrawBitmapTransp(&p, bitmap, platform::clWhite, QRect(2, 2, 1, 1));
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "drawn at the bitmap's own size";
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 255));
    QPainter p(&image);
    EXPECT_THROW(DrawBitmapResourceTransp(&p, platform::clWhite, QRect(0, 0, 1, 1), "NOSUCH"), EResNotFound);
    // Registering a bitmap makes its name known to the resource lookup, which ignores case; an
    // unknown name throws.
    RegisterGridBitmap("ASGTEST", bitmap);
    EXPECT_NO_THROW(DrawBitmapResourceTransp(&p, platform::clWhite, QRect(0, 0, 1, 1), "asgtest"));
}

// The position is a percentage, so 25 fills one quarter. The samples lie at 25 and 75, well inside
// the quarters around the centre at 50, so edge pixels cannot affect the result.
TEST(DrawUtilities, ProgressPieFillsClockwiseFromTwelve)
{
    QImage image = Canvas(101, 101);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawProgressPie(&p, QRect(0, 0, 101, 101), platform::clRed, 25, platform::clWhite);
    }
    EXPECT_EQ(image.pixel(75, 25), qRgb(255, 0, 0)) << "upper right quarter";
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(75, 75), qRgb(255, 255, 255));
}

TEST(DrawUtilities, ProgressBarSplitsAtTheFillEdge)
{
    QImage image = Canvas(100, 20);
    {
        QPainter p(&image);
        // The bar is 30 percent full, so x = 5 lies in the filled part and x = 90 in the rest,
        // both far from the boundary.
        DrawProgressLin(&p, QRect(0, 0, 100, 20), platform::clRed, platform::clWhite, platform::clLime,
                        platform::clBlack, 30, 2, 2, platform::clBlue);
    }
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(90, 4), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0)) << "black border just outside the inset bar";
}

TEST(DrawUtilities, ComboButtonIgnoresItsLastFlagAndThemesBind)
{
    // Binds the theme functions; the loaded flag and the OpenThemeData call below are checked only
    // after it has run.
    InitThemeLibrary();
    EXPECT_TRUE(ThemeLibraryLoaded);
    EXPECT_TRUE(IsThemeActive());
    QImage a = Canvas(60, 20), b = Canvas(60, 20);
    {
        QPainter p(&a);
        DrawComboButton(&p, nullptr, QRect(0, 0, 60, 20), false, true);
    }
    {
        QPainter p(&b);
        DrawComboButton(&p, nullptr, QRect(0, 0, 60, 20), false, false);
    }
    // The two calls differ only in the last argument, so equal images show that it has no effect
    // on the drawing.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.pixel(10, 10), qRgb(0, 0, 255)) << "the button sits at the right edge";
    HTHEME theme = OpenThemeData(nullptr, "button");
    // Stops the test here on failure, because the drawing calls below need a valid handle.
    ASSERT_NE(theme, nullptr);
    QPainter p(&a);
    EXPECT_EQ(DrawThemeBackground(theme, &p, 3, 5, QRect(0, 0, 13, 13), nullptr), 0);
    // Repeats the same call on the same handle: it must succeed again, with 0 meaning success.
    EXPECT_EQ(DrawThemeBackground(theme, &p, 3, 5, QRect(0, 0, 13, 13), nullptr), 0);
    CloseThemeData(theme);
}

} // namespace
