/*
 * Checks a gradient widget by painting it into an off-screen image and comparing single pixels
 * with colours worked out by hand. Settings go in through the setters, a render turns them into
 * rows or columns of colour, and the pixels show what took effect. Only the drag test shows a
 * window, because it watches the form's position.
 */
#include "components/ui/Uigradient.h"
#include "support/EventLoop.h"
#include "support/UiPixels.h"

#include "support/Mouse.h"
#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

namespace {

QImage Render(TUiGradient& g)
{
    QImage img(g.size(), QImage::Format_RGB32);
    g.render(&img);
    return img;
}

} // namespace

TEST(UiGradient, DefaultsAndSetters)
{
    TUiGradient g;
    EXPECT_EQ(g.size(), QSize(150, 150));
    EXPECT_EQ(g.StartColor(), clLime);
    EXPECT_EQ(g.EndColor(), clBlack);
    g.SetColorWidth(0);
    g.SetColorWidth(-3);
    EXPECT_EQ(g.ColorWidth(), 1);
    g.SetColorWidth(4);
    EXPECT_EQ(g.ColorWidth(), 4);
    // The index is the numeric value of a direction and the entry its style number, so direction 1
    // gives style 5.
    const int styles[] = {1, 5, 2, 6, 3, 4};
    for (int d = 0; d < 6; ++d)
        EXPECT_EQ(TUiGradient::StyleOf(TUiGradDirection(d)), styles[d]);
}

TEST(UiGradient, HalfDirectionRunsToTheEndColourInTheMiddle)
{
    TUiGradient g;
    g.resize(3, 10);
    g.SetDirection(gdUpDownHalf);
    g.SetStartColor(RGB(0, 0, 0));
    g.SetEndColor(RGB(0, 100, 200));
    const QImage img = Render(g);
    EXPECT_EQ(PixelColor(img, 0, 0), RGB(0, 0, 0));
    // Ten rows make two halves of five steps of (0, 20, 40): row 5 holds the end colour, and row 9
    // is four steps back, 100 - 4 * 20 = 20.
    EXPECT_EQ(PixelColor(img, 2, 5), RGB(0, 100, 200));
    EXPECT_EQ(PixelColor(img, 1, 9), RGB(0, 20, 40)); // one step from the start colour
}

TEST(UiGradient, SwapColorsExchangesOnlyWhatIsDrawn)
{
    TUiGradient g;
    g.resize(2, 4);
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    g.SetSwapColors(true);
    EXPECT_EQ(g.StartColor(), clRed);
    EXPECT_EQ(PixelColor(Render(g), 0, 0), clBlue);
    g.SetEndColor(clBtnFace); // a system colour is resolved at paint time
    EXPECT_EQ(PixelColor(Render(g), 0, 0), ColorToRGB(clBtnFace));
}

TEST(UiGradient, LeftRightStripes)
{
    TUiGradient g;
    g.resize(4, 1);
    g.SetDirection(gdLeftRight);
    g.SetStartColor(RGB(0, 0, 0));
    g.SetEndColor(RGB(200, 0, 0));
    const QImage img = Render(g);
    // Four columns split 200 into steps of 50, so the last column is 150 and the end colour itself
    // is not reached.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(PixelColor(img, x, 0), RGB(50 * x, 0, 0)) << x;
}

TEST(UiGradient, FormDragMovesTheWindow)
{
    QWidget form;
    form.setGeometry(100, 100, 200, 150);
    auto* g = new TUiGradient(&form);
    g->SetAlign(alClient);
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    const QPoint start = form.pos();
    testsupport::Press(g, QPoint(10, 10));
    testsupport::Move(g, QPoint(30, 25));
    testsupport::Release(g, QPoint(30, 25));
    EXPECT_EQ(form.pos(), start); // FormDrag off: nothing moves

    g->SetFormDrag(true);
    testsupport::Press(g, QPoint(10, 10));
    testsupport::Move(g, QPoint(30, 25));
    // The form moves by the pointer's distance from the press, (30 - 10, 25 - 10). The window
    // system may apply the move later, hence the wait.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return form.pos() == start + QPoint(20, 15); }));
}
