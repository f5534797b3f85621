#include "components/ui/Uihyperctrls.h"

#include "platform/DesktopOpener.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void Enter(QWidget& w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&w, &e);
}

void Leave(QWidget& w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

void Press(QWidget& w, QPointF at, Qt::MouseButton b = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, at, w.mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Release(QWidget& w, QPointF at, Qt::MouseButton b = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Forces the alpha byte to opaque. The grabbed pixels get the same mask, so only red, green and
// blue decide a comparison.
QRgb Px(TColor c)
{
    return ToQRgb(c) | 0xFF000000u;
}

class WebLabelTest : public ::testing::Test {
protected:
    QStringList Opened;
    bool OpenerAnswer = true;
    void SetUp() override
    {
        // The opener's answer is read at the time of the call, so a test can change OpenerAnswer
        // after SetUp has run.
        SetDesktopOpenerForTests([this](const QString& url) {
            Opened << url;
            return OpenerAnswer;
        });
    }
    // The installed lambda holds a pointer to this fixture, so it has to be replaced before the
    // fixture is destroyed.
    void TearDown() override { SetDesktopOpenerForTests({}); }
};

// The About window's link: the address is its caption as well.
TEST_F(WebLabelTest, LeftClickOverTheLabelOpensTheAddress)
{
    QWidget about;
    TUiWebLabel link(&about);
    link.SetCaption("http://www.torquin.example/");
    link.URL = link.Caption();
    int clicks = 0, ups = 0;
    link.OnClick = [&](QObject*) { ++clicks; };
    link.OnMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    Enter(link);
    EXPECT_TRUE(link.MouseInControl());
    Press(link, {10, 10});
    Release(link, {10, 10});
    EXPECT_EQ(Opened, QStringList{"http://www.torquin.example/"});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 0) << "the label's own OnMouseUp never fires";
}

TEST_F(WebLabelTest, OtherReleasesOpenNothing)
{
    TUiWebLabel link;
    Enter(link);
    Press(link, {10, 10}, Qt::RightButton);
    Release(link, {10, 10}, Qt::RightButton);
    EXPECT_TRUE(Opened.isEmpty()) << "right button";

    Press(link, {10, 10});
    // The release below is at the same point as the press, so the leave event alone must stop the
    // link from opening.
    Leave(link);
    Release(link, {10, 10});
    EXPECT_TRUE(Opened.isEmpty()) << "pointer left before the release";

    Enter(link);
    Press(link, {10, 10});
    // No leave event was sent this time; the release position by itself has to rule the click out.
    Release(link, {500, 10});
    EXPECT_TRUE(Opened.isEmpty()) << "released off the label";
}

TEST_F(WebLabelTest, RefusedAddressFiresOnError)
{
    TUiWebLabel link;
    // A false answer from the opener is what makes the label report an error.
    OpenerAnswer = false;
    int errors = 0;
    link.OnError = [&](QObject* sender) {
        EXPECT_EQ(sender, &link);
        ++errors;
    };
    Enter(link);
    Press(link, {10, 10});
    Release(link, {10, 10});
    EXPECT_EQ(errors, 1);
}

TEST(UiHyperLink, EnterAndLeaveStatesAndDisabling)
{
    TUiHyperLink link;
    link.SetCaption("x");
    link.SetColorEnter(0x00FF0000);
    link.SetColorLeave(0x000000FF);
    // The point (130, 20) lies clear of the short caption "x", so it shows the background colour
    // and not the text.
    EXPECT_EQ(link.grab().toImage().pixel(130, 20) | 0xFF000000u, Px(0x0000FF));
    int enters = 0;
    link.OnMouseEnter = [&](QObject*) { ++enters; };
    Enter(link);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(link.grab().toImage().pixel(130, 20) | 0xFF000000u, Px(0xFF0000));
    // No leave event comes first: the label still counts as entered, and disabling it must
    // override the hover colour.
    link.SetEnabled(false);
    EXPECT_EQ(link.grab().toImage().pixel(130, 20) | 0xFF000000u, Px(0x0000FF))
        << "a disabled link shows its leave state";
    EXPECT_EQ(link.FontEnter().Color(), clLime);
    EXPECT_EQ(link.FontLeave().Style(), fsBold | fsUnderline);
}

TEST(UiHotImage, FrameOnlyWhileHotAndVisible)
{
    TUiHotImage img;
    img.SetColorLeave(0x000000);
    img.SetColorEnter(0x808080);
    img.HotRect().SetColor(0x00FFFF);
    EXPECT_EQ(img.grab().toImage().pixel(0, 0) | 0xFF000000u, Px(0x000000));
    Enter(img);
    EXPECT_TRUE(img.MouseInControl());
    EXPECT_EQ(img.grab().toImage().pixel(0, 0) | 0xFF000000u, Px(0x00FFFF));
    EXPECT_EQ(img.grab().toImage().pixel(42, 42) | 0xFF000000u, Px(0x808080)) << "an empty picture: background";
    img.HotRect().SetVisible(false);
    EXPECT_EQ(img.grab().toImage().pixel(0, 0) | 0xFF000000u, Px(0x808080));
}

TEST(UiHotImage, PictureCentredOrStretched)
{
    TUiHotImage hot;
    QImage pic(10, 10, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 255));
    hot.SetImageLeave(pic);
    hot.HotRect().SetVisible(false);
    QImage shot = hot.grab().toImage();
    // The 10 x 10 picture covers (42, 42) when centred but leaves (5, 5) to the background;
    // stretching makes it reach both points.
    EXPECT_EQ(shot.pixel(42, 42) | 0xFF000000u, qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000u, Px(hot.ColorLeave()));
    hot.SetDrawStyle(dsStretch);
    shot = hot.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000u, qRgb(0, 0, 255));
}

} // namespace
