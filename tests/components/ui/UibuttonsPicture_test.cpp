/*
 * Tests the animated and the shaped picture button with small pictures made in code. The animated
 * button reads its frames from a strip in a bitmap list; a click starts its timer, and the tests
 * then send the ticks by hand and record which frame shows. The shaped button's rendered faces are
 * compared with drawings made of letters, which a colour table translates to and from pixels.
 * Further tests check that presses count only on the shape or mask, and that two separate ways of
 * drawing the shape's rings give equal pictures.
 */
#include "components/ui/Uibuttons.h"
#include "components/ui/Uithreads.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A strip of `count` frames of 10 x 8, each a different grey.
QImage Strip(int count, int w = 10, int h = 8)
{
    // The grey tells which frame a pixel came from: frame 3 is 60. Since 20 * i has to fit in a
    // byte, a strip can have at most 13 frames.
    QImage img(w * count, h, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(i * w + x, y, qRgb(20 * i, 20 * i, 20 * i));
    return img;
}

// Links one button to a list holding a strip of four frames. The form is declared first because
// the button needs it as parent. Members are destroyed in reverse order, so the list goes while
// the button still lives, and the button has to let go of it.
struct AniButton : ::testing::Test {
    QWidget form;
    TUiBitmapList list;
    TUiAniButton* button = new TUiAniButton(&form);
    int clicks = 0;
    void SetUp() override
    {
        list.Bitmaps().Add(Strip(4));
        button->SetBitmapList(&list);
        button->SetBitmapIndex(0);
        // The count divides the strip into frames: 40 pixels over 4 frames makes each 10 wide.
        button->SetImageCount(4);
        button->OnClick = [this](QObject*) { ++clicks; };
    }
    void Click()
    {
        testsupport::Press(button, QPoint(5, 5));
        testsupport::Release(button, QPoint(5, 5));
    }
    // The frame after each tick until the timer stops (at most 20 ticks).
    std::vector<int> Ticks()
    {
        // The event loop does not run in here, so the real timer adds no ticks of its own and the
        // recorded frames are exactly those of the calls. The limit ends the loop should the
        // animation never stop.
        std::vector<int> frames;
        for (int i = 0; i < 20 && button->Timer().Enabled(); ++i) {
            button->TimerEvent();
            frames.push_back(button->CurrentFrame());
        }
        return frames;
    }
};

} // namespace

TEST_F(AniButton, PlainButtonPlaysForwardAndBackOncePerClick)
{
    EXPECT_EQ(button->FrameWidth(), 10);
    EXPECT_EQ(button->FrameHeight(), 8);
    EXPECT_FALSE(button->Timer().Enabled());
    Click();
    EXPECT_EQ(clicks, 1);
    // The last frame shows for one tick: the tick that turns round already steps back.
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 2, 3, 2, 1, 0, 0}));
    // The second 0 at the end of the list is the tick that finds the first frame already showing
    // and stops the timer instead of moving on.
    EXPECT_EQ(button->AnimState(), 0);
    EXPECT_FALSE(button->Down());
}

TEST_F(AniButton, SwitchStyleRestsDownThenPlaysBack)
{
    button->SetSwitchStyle(true);
    // The first click plays to the last frame and stops there with the button down. The second
    // continues from that frame, so its list begins with 2, not 3.
    Click();
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_TRUE(button->Down());
    Click();
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(clicks, 2);
}

TEST_F(AniButton, SetDownNeedsSwitchStyle)
{
    button->SetDown(true);
    EXPECT_FALSE(button->Down());
    button->SetSwitchStyle(true);
    button->SetDown(true);
    EXPECT_TRUE(button->Down());
    // SetDown goes straight to the state at the down end, with no ticks in between.
    EXPECT_EQ(button->AnimState(), 1);
    button->SetSwitchStyle(false); // switching the style off lets the button up
    EXPECT_FALSE(button->Down());
}

TEST_F(AniButton, ListChangeRefreshesTheButtonBeforeOnChange)
{
    int framesAtChange = -1;
    // The handler reads the width while the change is being announced, so 20 (80 pixels over 4
    // frames) proves that the button was updated before the handler ran.
    list.OnChange = [&](QObject*) { framesAtChange = button->FrameWidth(); };
    list.Bitmaps().SetBitmap(0, Strip(4, 20, 16));
    EXPECT_EQ(framesAtChange, 20);
    EXPECT_EQ(button->FrameHeight(), 16);
    list.Bitmaps().Clear();
    EXPECT_EQ(button->FrameWidth(), 0);
    EXPECT_EQ(framesAtChange, 0);
}

TEST_F(AniButton, ListGoingAwayUnlinks)
{
    // Created on the heap so that it can be destroyed while the button is still in use.
    auto* other = new TUiBitmapList;
    other->Bitmaps().Add(Strip(2));
    button->SetBitmapList(other);
    button->SetImageCount(2);
    EXPECT_EQ(button->FrameWidth(), 10);
    delete other;
    EXPECT_EQ(button->BitmapList(), nullptr);
    EXPECT_EQ(button->FrameWidth(), 0);
    Click(); // no strip: still a click
    EXPECT_EQ(clicks, 1);
}

TEST_F(AniButton, BitmapListOutsideItsRangeGivesNone)
{
    EXPECT_EQ(list.GetBitmap(-1), nullptr);
    EXPECT_EQ(list.GetBitmap(1), nullptr);
    ASSERT_NE(list.GetBitmap(0), nullptr);
    // The entry is the whole strip, 4 frames of 10, not a single frame.
    EXPECT_EQ(list.GetBitmap(0)->width(), 40);
}

TEST_F(AniButton, MaskDecidesWhereAPressCounts)
{
    // A 10 x 10 mask, centred in the 30 x 30 button: black only in its left half.
    QImage mask(10, 10, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    list.Bitmaps().Add(mask);
    EXPECT_TRUE(button->InControl(0, 0)); // no mask yet
    button->SetMaskIndex(1);
    // The mask starts at (30 - 10) / 2 = 10 both ways and covers 10 to 19, with black at x from 10
    // to 14. So (14, 19) is its last black pixel, (15, 10) is white, and (9, 10) and (10, 20) lie
    // just outside, where presses do not count either.
    const struct { QPoint at; bool inside; } cases[] = {
        {{10, 10}, true}, {{14, 19}, true}, {{15, 10}, false}, {{9, 10}, false}, {{10, 20}, false}, {{0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(button->InControl(c.at.x(), c.at.y()), c.inside) << c.at.x() << "," << c.at.y();
    // This point falls on the white half of the mask, so the press gives no click and starts no
    // animation.
    testsupport::Press(button, QPoint(17, 15));
    testsupport::Release(button, QPoint(17, 15));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Timer().Enabled());
}

TEST_F(AniButton, PaintsTheCurrentFrameCentred)
{
    button->resize(30, 30);
    button->SetSwitchStyle(true);
    button->SetDown(true);
    QImage img(button->size(), QImage::Format_RGB32);
    button->render(&img);
    // A frame of 10 x 8 centred in 30 x 30 starts at (10, 11). The button is down, so it shows the
    // last frame, number 3, whose grey is 60; one pixel to the left is still the button face.
    EXPECT_EQ(uitest::PixelColor(img, 10, 11), RGB(60, 60, 60));
    EXPECT_EQ(uitest::PixelColor(img, 9, 11), ColorToRGB(clBtnFace));
}

// ---- shaped button ----

namespace {

// The background is the button face, so that the light ring (white) stands apart from it.
const std::map<char, TColor> Colours = {
    {'.', ColorToRGB(clBtnFace)}, {'#', clRed}, {'L', ColorToRGB(clBtnHighlight)},
    {'D', ColorToRGB(clBtnShadow)}, {'k', clBlack},
};

// A 9 x 9 picture on white (its transparent colour, bottom-left) with a red 3 x 3 square.
QImage Square()
{
    // Three free pixels on each side leave room for both rings, which take one pixel each, and for
    // one untouched pixel at the edge.
    return uitest::Picture({".........", ".........", ".........", "...###...", "...###...",
                            "...###...", ".........", ".........", "........."},
                           Colours);
}

} // namespace

TEST(ShapeBtn, RingsAreLightAtTheTopLeftAndDarkAtTheBottomRight)
{
    TUiShapeBtn b;
    b.SetBitmap(Square());
    // The light and dark ring lies directly around the shape, and the black ring one pixel further
    // out.
    const std::vector<std::string> up = {
        ".........",
        ".kkkkkkk.",
        ".kLLLLDk.",
        ".kL###Dk.",
        ".kL###Dk.",
        ".kL###Dk.",
        ".kDDDDDk.",
        ".kkkkkkk.",
        ".........",
    };
    // Pressed: the ring colours exchange and the outer black ring has no bottom-right part.
    const std::vector<std::string> down = {
        ".........",
        ".kkkkkk..",
        ".kDDDDL..",
        ".kD###L..",
        ".kD###L..",
        ".kD###L..",
        ".kLLLLL..",
        ".........",
        ".........",
    };
    EXPECT_EQ(uitest::Rows(b.BitmapUp(), Colours), up);
    EXPECT_EQ(uitest::Rows(b.BitmapDown(), Colours), down);
    EXPECT_EQ(b.size(), QSize(9, 9));
}

TEST(ShapeBtn, SizeFollowsTheBitmap)
{
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::white);
    TUiShapeBtn b;
    b.SetBitmap(pic);
    // The bounds ask for 100 x 100, but the button keeps the size of its picture.
    b.SetBounds(5, 5, 100, 100);
    EXPECT_EQ(b.size(), QSize(40, 30));
}

TEST(ShapeBtn, PressesCountOnlyOnTheShape)
{
    QWidget form;
    auto* b = new TUiShapeBtn(&form);
    b->SetBitmap(Square());
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    // The shape covers 3 to 5 in both directions. The point (1, 1) is inside the widget and on the
    // outer ring, yet not on the shape, so a release there cancels the click. Press and release
    // may be on different pixels as long as both are on the shape.
    const struct { const char* name; QPoint press, release; int clicks; } cases[] = {
        {"inside", {4, 4}, {4, 4}, 1},
        {"pressed outside", {0, 0}, {4, 4}, 0},
        {"released outside the shape", {4, 4}, {1, 1}, 0},
        {"released in another part", {3, 3}, {5, 5}, 1},
    };
    for (const auto& c : cases) {
        clicks = 0;
        testsupport::Press(b, c.press);
        testsupport::Release(b, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(b->ShowDown()) << c.name;
    }
    testsupport::Press(b, QPoint(4, 4));
    EXPECT_TRUE(b->ShowDown());
    // While the mouse is held, the button shows up when the pointer leaves the shape and down
    // again when it returns. The point (8, 8) is still inside the 9 x 9 widget, so the shape
    // decides and not the widget's edge.
    testsupport::Move(b, QPoint(8, 8));
    EXPECT_FALSE(b->ShowDown());
    testsupport::Move(b, QPoint(3, 5));
    EXPECT_TRUE(b->ShowDown());
    testsupport::Release(b, QPoint(3, 5));
    b->SetCaption("&Ok");
    // The shortcut letter matches regardless of case: the caption marks a capital O.
    EXPECT_TRUE(b->CMDialogChar('o'));
}

TEST(ShapeBtn, DegenerateBitmapsWork)
{
    QImage blank(20, 10, QImage::Format_RGB32);
    blank.fill(Qt::white); // every pixel is the transparent colour
    // The single pixel is also the bottom-left one, so red becomes the transparent colour and, as
    // with the blank picture, no shape is left to press.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    for (const QImage& pic : {blank, one}) {
        QWidget form;
        auto* b = new TUiShapeBtn(&form);
        b->SetBitmap(pic);
        EXPECT_EQ(b->size(), pic.size());
        EXPECT_FALSE(b->PtInMask(0, 0));
        int clicks = 0;
        b->OnClick = [&](QObject*) { ++clicks; };
        testsupport::Press(b, QPoint(0, 0));
        testsupport::Release(b, QPoint(0, 0));
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(b->grab().isNull());
    }
}

// Only the bottom-left pixel is the transparent colour: the shape fills the whole picture, and
// its rings have nowhere to go but that corner.
TEST(ShapeBtn, AShapeWithoutRoomAroundIt)
{
    QImage full(20, 10, QImage::Format_RGB32);
    full.fill(Qt::red);
    full.setPixel(0, 9, qRgb(255, 255, 255));
    QWidget form;
    auto* b = new TUiShapeBtn(&form);
    b->SetBitmap(full);
    EXPECT_EQ(uitest::PixelColor(b->BitmapUp(), 10, 5), clRed);
    EXPECT_NE(uitest::PixelColor(b->BitmapUp(), 0, 9), clWhite); // the rings take the one free pixel
    EXPECT_FALSE(b->PtInMask(0, 9));
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    // The top right corner belongs to the shape here, so a press on the widget's very edge counts.
    testsupport::Press(b, QPoint(19, 0));
    testsupport::Release(b, QPoint(19, 0));
    EXPECT_EQ(clicks, 1);
}

TEST(ShapeBtn, SystemColourChangeRendersAgainButPaintingDoesNot)
{
    QWidget form;
    auto* b = new TUiShapeBtn(&form);
    b->SetBitmap(Square());
    // Setting the bitmap renders both faces once; painting afterwards only uses the stored result.
    EXPECT_EQ(b->RenderCount(), 1);
    b->grab();
    b->grab();
    EXPECT_EQ(b->RenderCount(), 1);
    QEvent change(QEvent::ApplicationPaletteChange);
    // sendEvent delivers the event before it returns, so the count can be checked straight away.
    QApplication::sendEvent(b, &change);
    EXPECT_EQ(b->RenderCount(), 2);
}

TEST(ShapeBtn, MaskRoutinesKeepThePolarity)
{
    // The mask is white where the picture is transparent and black on the shape.
    const QImage mask = CreateMaskBitmap(Square(), clBtnFace);
    EXPECT_EQ(uitest::PixelColor(mask, 0, 0), clWhite);
    EXPECT_EQ(uitest::PixelColor(mask, 4, 4), clBlack);
    // A ring mask is black where the shape, moved by the offset, covers pixels that were free. In
    // row 4 the shape lies at 3 to 5 and moves to 4 to 6, so only x = 6 turns black.
    const TUiBevelOffset right[] = {{1, 0}, {0, 0}};
    const QImage ring = CreateBevelMask(Square(), Square(), right, clBtnFace);
    EXPECT_EQ(uitest::Rows(ring, {{'.', clWhite}, {'k', clBlack}})[4], "......k..");
}

// The button renders its rings on byte masks; the unit's raster-operation routines, applied ring
// by ring and side by side, must give the very same pictures.
TEST(ShapeBtn, RenderingMatchesTheRasterOperations)
{
    QImage shape(40, 30, QImage::Format_RGB32);
    shape.fill(ToQColor(clBtnFace));
    {
        QPainter p(&shape);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkCyan);
        p.drawEllipse(6, 5, 25, 18);
        p.drawRect(25, 12, 10, 4);
    }
    TUiShapeBtn b;
    b.SetBitmap(shape);
    for (bool down : {false, true}) {
        QImage dest = shape.copy();
        for (int ring = 0; ring < 2; ++ring) {
            // Taken once per ring, before either side is painted. Both sides are then worked out
            // from the same picture, and the outer ring sees the finished inner one.
            const QImage snapshot = dest.copy();
            for (int side = 0; side < 2; ++side) {
                // A pressed button has no black at the bottom right, which is side 0 of the outer
                // ring.
                if (ring == 1 && side == 0 && down)
                    continue;
                const QImage mask = CreateBevelMask(shape, snapshot, BevelRingOffsets(ring, side), clBtnFace);
                const TColor light = clBtnHighlight, dark = clBtnShadow;
                // Side 1 is the top left and side 0 the bottom right. For the inner ring the
                // comparison gives light on side 1 when up and on side 0 when down, which
                // exchanges the colours on a press; the outer ring is black either way.
                PaintBevelRing(dest, mask, ring == 1 ? clBlack : (down != (side == 1) ? light : dark));
            }
        }
        EXPECT_EQ(dest, down ? b.BitmapDown() : b.BitmapUp()) << (down ? "down" : "up");
    }
}
