#include "components/ui/Uiscrolltext.h"
#include "components/ui/Uithreads.h"
#include "support/UiPixels.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

namespace {

struct ScrollText : ::testing::Test {
    QWidget form;
    TUiScrollText* text = new TUiScrollText(&form);
    void SetUp() override
    {
        text->resize(70, 18);
        text->SetCaption("Motor running");
    }
    int CaptionWidth() const { return text->TextBitmap().width() - 2 * 70; }
};

} // namespace

TEST_F(ScrollText, StripSizes)
{
    EXPECT_GT(CaptionWidth(), 20);
    EXPECT_EQ(text->TextBitmap().height(), 18);
    EXPECT_EQ(text->BackBitmap().size(), QSize(70, 18));
    text->SetCaption("");
    EXPECT_EQ(text->TextBitmap().width(), 140); // exactly 2 x Width
    text->resize(100, 20);
    text->grab();
    EXPECT_EQ(text->TextBitmap().width(), 200);
    EXPECT_EQ(text->BackBitmap().size(), QSize(100, 20));
}

TEST_F(ScrollText, KeyColourAvoidsTheCaptionAndBackgroundColours)
{
    EXPECT_EQ(text->KeyColor(), clGreen);
    text->Font().SetColor(clGreen);
    EXPECT_EQ(text->KeyColor(), clRed);
    // The caption's pixels are the key; the rest of the strip is the background colour.
    const QImage& strip = text->TextBitmap();
    int keyPixels = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const TColor c = PixelColor(strip, x, y);
            EXPECT_TRUE(c == clRed || c == ColorToRGB(text->Color())) << x << "," << y;
            keyPixels += c == clRed;
        }
    EXPECT_GT(keyPixels, 20);
    // The letters show in the font colour through the holes.
    text->SetColor(clWhite);
    QImage shown(text->size(), QImage::Format_RGB32);
    text->render(&shown);
    bool green = false;
    for (int x = 0; x < 70 && !green; ++x)
        for (int y = 0; y < 18 && !green; ++y)
            green = PixelColor(shown, x, y) == clGreen;
    EXPECT_TRUE(green); // at TextPos -Width the caption stands at the left edge
}

TEST_F(ScrollText, EdgeRampsFromBackgroundToFont)
{
    text->SetColor(clWhite);
    text->Font().SetColor(clBlack);
    text->SetEdgeWidth(5);
    QImage img(text->size(), QImage::Format_RGB32); // the strips follow the colour at the paint
    text->render(&img);
    const QImage& back = text->BackBitmap();
    EXPECT_EQ(PixelColor(back, 0, 5), clWhite);       // outermost: background
    EXPECT_EQ(PixelColor(back, 2, 5), RGB(127, 127, 127)); // 255 + MulDiv(2, -255, 4), half away from 0
    EXPECT_EQ(PixelColor(back, 4, 5), clBlack);       // line EdgeWidth - 1: font colour
    EXPECT_EQ(PixelColor(back, 69, 5), clWhite);
    EXPECT_EQ(PixelColor(back, 35, 5), clBlack);
    text->SetEdgeStyle(esLeft);
    EXPECT_EQ(PixelColor(text->BackBitmap(), 69, 5), clBlack);
    text->SetEdgeWidth(1); // one line, in the background colour
    EXPECT_EQ(PixelColor(text->BackBitmap(), 0, 5), clWhite);
    EXPECT_EQ(PixelColor(text->BackBitmap(), 1, 5), clBlack);
    text->SetEdgeWidth(0);
    EXPECT_EQ(PixelColor(text->BackBitmap(), 0, 5), clBlack);
    text->SetEdgeWidth(200); // wider than the control
    EXPECT_EQ(text->BackBitmap().size(), QSize(70, 18));
}

TEST_F(ScrollText, TextPosWalksAndWraps)
{
    const int s = text->TextBitmap().width();
    EXPECT_EQ(text->TextPos(), -70);
    text->PixelStep = 30;
    text->TimerEvent();
    EXPECT_EQ(text->TextPos(), -40);
    text->TimerEvent();
    text->TimerEvent(); // reaches 0 and wraps to the far side
    EXPECT_EQ(text->TextPos(), 70 - s);
    text->SetScrollDirection(sdRightToLeft);
    EXPECT_EQ(text->TextPos(), 0); // restarts from the entry side
    text->TimerEvent();
    EXPECT_EQ(text->TextPos(), -30);
    text->PixelStep = s;
    text->TimerEvent();
    EXPECT_EQ(text->TextPos(), 0);
    text->SetScrollDirection(sdLeftToRight);
    EXPECT_EQ(text->TextPos(), 70 - s);
    text->setEnabled(false); // a disabled banner stands still
    text->TimerEvent();
    EXPECT_EQ(text->TextPos(), 70 - s);
    text->setEnabled(true);
    text->PixelStep = 0;
    text->TimerEvent();
    EXPECT_EQ(text->TextPos(), 70 - s);
}

TEST_F(ScrollText, ActiveRunsTheTimer)
{
    EXPECT_EQ(text->Interval(), 50u);
    EXPECT_FALSE(text->Timer().Enabled());
    text->SetActive(true);
    EXPECT_TRUE(text->Timer().Enabled());
    text->SetActive(false);
    EXPECT_FALSE(text->Timer().Enabled());
}

TEST(CalcColorIndex, Table)
{
    const struct { TColor start, end; int index, count; TColor want; } cases[] = {
        {clBlack, clWhite, 1, 3, clBlack},
        {clBlack, clWhite, 2, 3, RGB(128, 128, 128)},
        {clBlack, clWhite, 3, 3, clWhite},
        {clBlack, clWhite, 9, 3, clWhite},   // clamped
        {clBlack, clWhite, -4, 3, clBlack},  // clamped
        {clRed, clBlue, 1, 1, clRed},        // one step: the start colour
        {clBtnFace, clBlack, 2, 2, clBlack}, // system colours resolved
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcColorIndex(c.start, c.end, c.index, c.count), c.want) << c.index << "/" << c.count;
}
