#include "components/ui/Uibuttons.h"
#include "support/Mouse.h"
#include "support/UiPixels.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::PixelColor;

namespace {

class TCountingPower : public TUiPowerButton {
public:
    using TUiPowerButton::TUiPowerButton;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TUiPowerButton::Paint();
    }
};

struct Fixture : ::testing::Test {
    QWidget form;
    TCountingPower* button = new TCountingPower(&form);
    int clicks = 0;
    void SetUp() override
    {
        button->setGeometry(10, 10, 125, 25);
        button->SetCaption("Ch1");
        button->OnClick = [this](QObject*) { ++clicks; };
        ASSERT_TRUE(testsupport::ShowAndWait(&form));
    }
    QImage Render()
    {
        QImage img(button->size(), QImage::Format_RGB32);
        button->render(&img);
        return img;
    }
    QPoint LedCentre() const
    {
        const TRect& r = button->LedRect();
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

using PowerButton = Fixture;

} // namespace

TEST_F(PowerButton, Defaults)
{
    TUiPowerButton b;
    EXPECT_EQ(b.size(), QSize(125, 25));
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(b.LedWidth(), 12);
    EXPECT_EQ(b.Spacing(), 5);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Layout(), ImageLeft);
    EXPECT_FALSE(b.TabStop());
    EXPECT_EQ(b.Palette().Low(), clGreen);
    EXPECT_EQ(b.Palette().High(), clLime);
    EXPECT_FALSE(b.ControlStyle() & csDoubleClicks);
}

TEST_F(PowerButton, ClickTogglesThenFires)
{
    bool activeAtClick = false;
    button->OnClick = [&](QObject*) { ++clicks, activeAtClick = button->Active(); };
    testsupport::Press(button, QPoint(5, 5));
    EXPECT_TRUE(button->ShowDown());
    testsupport::Release(button, QPoint(5, 5));
    EXPECT_TRUE(button->Active());
    EXPECT_TRUE(activeAtClick);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->ShowDown());
    EXPECT_FALSE(button->MousePressed());
}

TEST_F(PowerButton, LeavingBeforeTheReleaseCancels)
{
    testsupport::Press(button, QPoint(5, 5));
    testsupport::Move(button, QPoint(200, 5));
    EXPECT_FALSE(button->ShowDown());
    testsupport::Release(button, QPoint(200, 5));
    EXPECT_FALSE(button->Active());
    EXPECT_EQ(clicks, 0);

    testsupport::Press(button, QPoint(5, 5));
    testsupport::Move(button, QPoint(200, 5));
    testsupport::Move(button, QPoint(6, 6));
    EXPECT_TRUE(button->ShowDown());
    testsupport::Release(button, QPoint(6, 6));
    EXPECT_TRUE(button->Active());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PowerButton, RightButtonDoesNothing)
{
    testsupport::Press(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(button->ShowDown());
    testsupport::Release(button, QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(button->Active());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PowerButton, SpaceBar)
{
    testsupport::Key(button, QEvent::KeyPress, Qt::Key_Space, " ");
    EXPECT_TRUE(button->ShowDown());
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(button, &repeatRelease); // auto-repeat: still held
    EXPECT_EQ(clicks, 0);
    testsupport::Key(button, QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_FALSE(button->ShowDown());
    EXPECT_TRUE(button->Active());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PowerButton, AcceleratorFiresWithoutToggling)
{
    button->SetCaption("&Start");
    EXPECT_TRUE(button->CMDialogChar('s'));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Active());
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, "s");
    QApplication::sendEvent(&form, &alt);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return clicks == 2; }, 1000));
    EXPECT_FALSE(button->Active());
}

TEST_F(PowerButton, LedColoursAndDisabledFill)
{
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), clGreen);
    button->SetActive(true);
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), clLime);
    button->setEnabled(false);
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), LedCentre().y()), ColorToRGB(clBtnFace));
    // The LED's rim: sunken (shadow above) then black.
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), button->LedRect().Top),
              ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelColor(Render(), LedCentre().x(), button->LedRect().Top + 1), clBlack);
}

TEST_F(PowerButton, LedAboveTheCaptionAsACentredBlock)
{
    button->resize(100, 60);
    button->SetLedWidth(50);
    button->SetLedHeight(20);
    button->SetLayout(ImageTop);
    const TRect led = button->LedRect();
    const TRect text = button->TextRect();
    const int inner = 60 - 2 * 3; // bevel 2 + outline 1 on each side
    const int margin = (inner - (20 + 5 + text.Height()) + 1) / 2;
    const int left = 3 + (94 - 50 + 1) / 2;
    EXPECT_EQ(led, (TRect{left, 3 + margin, left + 50, 3 + margin + 20}));
    EXPECT_EQ(text.Top, led.Bottom + 5);
}

TEST_F(PowerButton, SettingTheSameActiveDoesNotRepaint)
{
    const int before = button->Paints;
    button->SetActive(false);
    EXPECT_EQ(button->Paints, before);
    button->SetActive(true);
    EXPECT_EQ(button->Paints, before + 1);
}

TEST_F(PowerButton, FrameFollowsPressAndFocus)
{
    EXPECT_EQ(PixelColor(Render(), 0, 0), clBlack);                      // outline
    EXPECT_EQ(PixelColor(Render(), 1, 1), ColorToRGB(clBtnHighlight));   // raised bevel
    testsupport::Press(button, QPoint(5, 5));
    EXPECT_EQ(PixelColor(Render(), 1, 1), ColorToRGB(clBtnShadow));      // sunken
    testsupport::Release(button, QPoint(5, 5));
    button->SetTabStop(true);
    button->setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return button->HasFocus(); }, 1000));
    EXPECT_EQ(PixelColor(Render(), 0, 0), clBlue);
}
