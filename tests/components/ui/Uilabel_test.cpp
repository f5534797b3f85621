/*
 * Checks a text label that can be turned, aligned, fitted to its text and drawn in several styles.
 * Position tests measure the text first and derive the expected coordinates from that size, so
 * they do not depend on the fonts installed. Style tests paint the label off screen and search the
 * picture for the colours a style should or should not use. The last test shows a real form, as a
 * transparent label takes its background from the widget below it.
 */
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "support/EventLoop.h"
#include "support/UiPixels.h"

#include "support/Mouse.h"
#include <gtest/gtest.h>

using namespace platform;

namespace {

QImage Render(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    w.render(&img);
    return img;
}

// Looks for an exact match, so blended edge pixels do not count; a single pure pixel of the colour
// is enough.
bool Contains(const QImage& img, TColor colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (uitest::PixelColor(img, x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(UiLabel, Defaults)
{
    TUiLabel label;
    EXPECT_EQ(label.geometry(), QRect(0, 0, 100, 25));
    EXPECT_EQ(label.Color(), clBtnFace);
    EXPECT_EQ(label.Font().Name(), "Arial");
    EXPECT_EQ(label.Font().Size(), 14);
    EXPECT_EQ(label.Style(), lsRaised);
    EXPECT_EQ(label.Alignment(), taCenter);
    EXPECT_EQ(label.Layout(), tlCenter);
    EXPECT_FALSE(label.AutoSize());
}

TEST(UiLabel, LayoutAtAngleZero)
{
    TUiLabel label;
    label.resize(200, 40);
    label.SetCaption("Speed");
    Render(label); // measures
    const int W = label.TextWidth(), H = label.TextHeight();
    ASSERT_GT(W, 0);
    int x, y;
    label.GetLayoutCoords(x, y);
    // Half the free space, with the fraction cut off: a text 61 wide would start at int(69.5) =
    // 69.
    EXPECT_EQ(x, int((200 - W) / 2.0));
    EXPECT_EQ(y, int((40 - H) / 2.0));
    label.SetAlignment(taRightJustify);
    label.SetLayout(tlBottom);
    label.GetLayoutCoords(x, y);
    // The text keeps a margin of 2 from the edge. A text 60 wide would start at 200 - 62 = 138.
    EXPECT_EQ(x, 200 - (W + 2));
    EXPECT_EQ(y, 40 - (H + 2));
    label.SetAlignment(taLeftJustify);
    label.SetLayout(tlTop);
    label.GetLayoutCoords(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(2, 2));

    label.resize(10, 40); // text wider than the label starts at the left origin
    label.SetAlignment(taCenter);
    label.GetLayoutCoords(x, y);
    EXPECT_EQ(x, 2);
}

TEST(UiLabel, AngleCorrectionsAndAutoSize)
{
    TUiLabel label;
    label.SetCaption("Torque");
    label.SetAutoSize(true);
    const int W = label.TextWidth(), H = label.TextHeight();
    // Auto-size adds the margin of 2 on both sides, hence 4 in each direction. A quarter turn
    // swaps the text's width and height.
    EXPECT_EQ(label.size(), QSize(W + 4, H + 4));
    label.SetAngle(90);
    EXPECT_EQ(label.size(), QSize(H + 4, W + 4));

    label.SetAngle(180);
    label.SetAlignment(taLeftJustify);
    label.SetLayout(tlTop);
    int x, y;
    label.GetLayoutCoords(x, y);
    EXPECT_EQ(x, 2 + W); // 90 < 180 < 270 adds the width; "above 180" is false
    EXPECT_EQ(y, 2 + H); // sin 180 is (almost) 0; the height comes from 90 < A < 270

    label.SetAngle(400); // outside 0..359: ignored
    EXPECT_EQ(label.Angle(), 180);
}

TEST(UiLabel, ClientAlignedLabelsKeepTheirSize)
{
    QWidget form;
    form.resize(300, 200);
    auto* label = new TUiLabel(&form);
    label->SetAlign(alClient);
    label->SetAutoSize(true);
    label->SetCaption("A much longer caption than before");
    // Client alignment wins over auto-size: the label fills the form however long its caption is.
    EXPECT_EQ(label->size(), QSize(300, 200));
}

TEST(UiLabel, SettingTheSameAngleDoesNothing)
{
    QWidget form;
    auto* label = new TUiLabel(&form);
    int texts = 0;
    label->OnTextChanged = [&](QObject*) { ++texts; };
    const QRect before = label->geometry();
    // The angle is already 0 and the caption already empty, so neither call may resize the label
    // or fire the text event.
    label->SetAngle(0);
    label->SetCaption("");
    EXPECT_EQ(label->geometry(), before);
    EXPECT_EQ(texts, 0);
}

TEST(UiLabel, StylesDrawTheirColours)
{
    TUiLabel label;
    label.resize(120, 40);
    label.SetCaption("HHH");
    label.Font().SetColor(clBlack);
    label.SetColorHighlight(clRed);
    label.SetColorShadow(clBlue);
    QImage img = Render(label);
    EXPECT_TRUE(Contains(img, clRed));
    EXPECT_TRUE(Contains(img, clBlue));
    EXPECT_TRUE(Contains(img, clBlack));
    // The corner lies outside the text and keeps the plain background.
    EXPECT_EQ(uitest::PixelColor(img, 0, 0), ColorToRGB(clBtnFace));

    label.SetStyle(lsNone);
    img = Render(label);
    EXPECT_FALSE(Contains(img, clRed));
    EXPECT_FALSE(Contains(img, clBlue));

    // This style paints the shadow colour but not the highlight, while the raised default above
    // uses both.
    label.SetStyle(lsShadow);
    img = Render(label);
    EXPECT_TRUE(Contains(img, clBlue));
    EXPECT_FALSE(Contains(img, clRed));

    // With a picture set, the letters are filled from it. Qt::green is full green, the same colour
    // as clLime.
    QImage fill(2, 2, QImage::Format_RGB32);
    fill.fill(Qt::green);
    label.SetStyle(lsNone);
    label.SetBitmap(fill);
    img = Render(label);
    EXPECT_TRUE(Contains(img, clLime));
}

TEST(UiLabel, TransparentLabelShowsTheGradientUnderneath)
{
    QWidget form;
    form.resize(100, 60);
    auto* gradient = new TUiGradient(&form);
    gradient->SetAlign(alClient);
    // Equal end colours make the whole gradient red, so the expected pixel does not depend on
    // where the label sits.
    gradient->SetStartColor(clRed);
    gradient->SetEndColor(clRed);
    auto* label = new TUiLabel(gradient);
    label->setGeometry(10, 10, 60, 30);
    label->SetCaption("x");
    label->SetTransparent(true);
    ASSERT_TRUE(testsupport::ShowAndWait(&form));
    // The label's image is filled in only after the form is on screen, so it is waited for before
    // its pixels are read.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !label->BitmapImage.isNull(); }));
    EXPECT_EQ(uitest::PixelColor(label->BitmapImage, 0, 0), clRed);
    // The last pixel of the 60 x 30 label, to show that the background was copied over its full
    // size.
    EXPECT_EQ(uitest::PixelColor(label->BitmapImage, 59, 29), clRed);
}
