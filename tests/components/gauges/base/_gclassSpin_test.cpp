// The speed button's repeat on the flash service's manual clock, and the spin button's layout,
// keys, glyphs and focus hand-over.
#include "components/gauges/base/_gclassSpin.h"

#include "support/Mouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the buttons on a hand-driven clock, so repeats depend on the steps a test takes and not on
// real time. The flash list is emptied before and after a test, so no entry carries over to the
// next.
class SpeedButton : public ::testing::Test {
protected:
    TGaManualFlashClock Clock;
    void SetUp() override
    {
        SetFlashClockForTests(&Clock);
        ClearFlashList();
    }
    void TearDown() override
    {
        ClearFlashList();
        // The clock is a member of the fixture, so the service has to let go of it before the
        // fixture is destroyed.
        SetFlashClockForTests(nullptr);
    }
    // Sends the event directly, so its handlers have run by the time this returns. A release
    // reports no button as held, as a real one does when the only pressed button goes up.
    static void Press(QWidget* w, QEvent::Type type)
    {
        const QPointF p(5, 5);
        QMouseEvent e(type, p, p, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(SpeedButton, RepeatsEveryIntervalFromTheStartDelayUntilRelease)
{
    TGaTimerSpeedBtn b;
    b.resize(20, 20);
    int clicks = 0;
    b.OnClick = [&](QObject*) { ++clicks; };
    Press(&b, QEvent::MouseButtonPress);
    // While held, the button is registered under its repeat interval of 100 ms; -1 means it is not
    // registered.
    EXPECT_EQ(FlashCodeOf(&b), 100);
    StepFlashForTests(Clock, 30, 16); // 480 ms: still in the start delay
    EXPECT_EQ(clicks, 0);
    // Repeats fall due at 500, 600 and so on up to 1400 ms, ten in total. The bounds allow one
    // more or less, since the clock moves in 16 ms steps.
    StepFlashForTests(Clock, 63, 16); // to 1488 ms after the press: repeats from 500 ms
    EXPECT_GE(clicks, 9);
    EXPECT_LE(clicks, 11);
    const int held = clicks;
    Press(&b, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, held + 1) << "the ordinary click on release";
    EXPECT_EQ(FlashCodeOf(&b), -1);
    StepFlashForTests(Clock, 50, 16);
    EXPECT_EQ(clicks, held + 1);
}

TEST_F(SpeedButton, SettingsOutOfRangeOrOffNeverRegister)
{
    TGaTimerSpeedBtn b;
    b.resize(20, 20);
    b.SetInterval(20);
    // An interval of 20 is refused and the default of 100 stays.
    EXPECT_EQ(b.Interval(), 100);
    b.SetTimerEnabled(false);
    Press(&b, QEvent::MouseButtonPress);
    EXPECT_EQ(FlashCodeOf(&b), -1);
}

TEST_F(SpeedButton, DeletedOrHiddenWhileHeldLeavesTheService)
{
    auto* b = new TGaTimerSpeedBtn;
    b->resize(20, 20);
    b->show();
    Press(b, QEvent::MouseButtonPress);
    ASSERT_EQ(FlashEntriesOf(b), 1);
    // Hiding ends the repeat even though no release arrives. The button is then shown and pressed
    // again, so that deletion is also tested with an entry present.
    b->hide();
    EXPECT_EQ(FlashEntriesOf(b), 0);
    b->show();
    Press(b, QEvent::MouseButtonPress);
    delete b;
    EXPECT_EQ(FlashListCount(), 0);
    StepFlashForTests(Clock, 100, 16); // must not reach the freed button
}

TEST_F(SpeedButton, SpinButtonLayout)
{
    struct Row {
        QSize Asked;
        int Width, Up, Down;
    };
    // Widths below 15 are raised to 15. The up button gets half the height rounded down and the
    // down button the rest, so 31 splits into 15 and 16, and a height of 1 leaves nothing for the
    // up button.
    const Row rows[] = {{{10, 31}, 15, 15, 16}, {{15, 24}, 15, 12, 12}, {{40, 9}, 40, 4, 5}, {{15, 1}, 15, 0, 1}};
    for (const Row& r : rows) {
        TGaSpinButton s;
        // A hidden widget receives its resize event only when shown, so it is shown first to have
        // the buttons laid out at once.
        s.show();
        s.resize(r.Asked);
        EXPECT_EQ(s.width(), r.Width);
        EXPECT_EQ(s.UpButton()->geometry(), QRect(0, 0, r.Width, r.Up));
        EXPECT_EQ(s.DownButton()->geometry(), QRect(0, r.Up, r.Width, r.Down));
    }
    EXPECT_EQ(TGaSpinButton().size(), QSize(15, 24));
}

TEST_F(SpeedButton, SpinButtonKeysClicksAndRepeat)
{
    TGaSpinButton s;
    int up = 0, down = 0;
    s.OnUpClick = [&](QObject*) { ++up; };
    s.OnDownClick = [&](QObject*) { ++down; };
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &k);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 0);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &other);
    EXPECT_EQ(up + down, 1);
    // The spin button passes its interval on to the buttons inside it.
    s.SetInterval(200);
    EXPECT_EQ(s.DownButton()->Interval(), 200);
    Press(s.UpButton(), QEvent::MouseButtonPress);
    StepFlashForTests(Clock, 63, 16); // ~1 s: repeats at 500 and 700 and 900 ms
    Press(s.UpButton(), QEvent::MouseButtonRelease);
    // Three repeats and the click on release make four; the lower bound allows for one repeat
    // fewer.
    EXPECT_GE(up, 3);
    EXPECT_LE(up, 4);
}

TEST_F(SpeedButton, FocusControlGetsTheFocusAndIsClearedWhenDestroyed)
{
    QWidget window;
    window.resize(100, 100);
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 30);
    auto* spin = new TGaSpinButton(&window);
    spin->move(0, 60);
    testsupport::ShowAndWait(&window);
    window.activateWindow();
    // Focus starts in the other field, so the edit can only have gained it through the click.
    other->setFocus();
    spin->SetFocusControl(edit);
    Press(spin->UpButton(), QEvent::MouseButtonPress);
    Press(spin->UpButton(), QEvent::MouseButtonRelease);
    EXPECT_TRUE(edit->hasFocus());
    delete edit;
    EXPECT_EQ(spin->FocusControl(), nullptr);
    // With the focus target gone, clicking must still work and must not touch the deleted field.
    Press(spin->UpButton(), QEvent::MouseButtonPress);
    Press(spin->UpButton(), QEvent::MouseButtonRelease);
}

TEST_F(SpeedButton, GlyphStripsAndPicture)
{
    const QImage up = TGaSpinButton::GaSpinUp(), down = TGaSpinButton::GaSpinDown();
    // The strip holds two glyphs side by side, each 9 pixels wide, so column 4 is the middle of
    // the first and 9 + 4 the middle of the second.
    ASSERT_EQ(up.width(), 2 * 9);
    // The tip of the up arrow is at the top, of the down arrow at the bottom.
    EXPECT_EQ(qAlpha(up.pixel(4, 0)), 255);
    EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(down.pixel(4, 4)), 255);
    EXPECT_EQ(qAlpha(down.pixel(0, 4)), 0);
    EXPECT_NE(up.pixel(4, 0), up.pixel(9 + 4, 0)) << "the second glyph is the disabled one";
    TGaSpinButton s;
    s.resize(17, 34);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/gauges");
    QDir().mkpath(dir);
    s.grab().save(dir + QStringLiteral("/spinbutton.png"));
    s.setEnabled(false);
    s.grab().save(dir + QStringLiteral("/spinbutton_disabled.png"));
}

} // namespace
