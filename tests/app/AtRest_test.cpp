// The program at rest: off line, its windows built as at start and only the main window shown,
// no hidden window runs a timer and the gauges' shared flash clock stands still, so the program
// does not wake for what nobody sees. A window's own timers run while it shows.
#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "components/gauges/base/_gaflash.h"
#include "diagnostics/Keypad.h"
#include "parameters/Parameter.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The timers that run in windows nobody sees, named "window/timer".
QStringList TimersOfHiddenWindows()
{
    QStringList running;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            continue;
        for (const QTimer* timer : window->findChildren<QTimer*>())
            if (timer->isActive())
                running << window->objectName() + QLatin1Char('/') + timer->objectName();
    }
    return running;
}

class AtRest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildProgramWindows();
        MainForm->show();
        ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
        // What the start leaves queued runs first.
        testsupport::Pump(100);
    }
    void TearDown() override { testsupport::DestroyProgramWindows(); }

    std::unique_ptr<TLogoForm> logo;
};

// The flash clock runs for what is shown (the main window's link lamp flashes off line), never
// for the lamps and meters of hidden windows: with the main window hidden too, it stands still.
TEST_F(AtRest, NoHiddenWindowRunsATimerAndTheFlashClockStandsStill)
{
    ASSERT_FALSE(MainForm->IsOnLine());
    EXPECT_EQ(TimersOfHiddenWindows(), QStringList());
    MainForm->hide();
    EXPECT_FALSE(FlashTimerTicking());
    MainForm->show();
}

TEST_F(AtRest, AWindowThatWasShownRunsNoTimerOnceHiddenAgain)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() || window == LogoForm)
            continue;
        window->show();
        testsupport::Pump(20);
        window->hide();
        EXPECT_EQ(TimersOfHiddenWindows(), QStringList()) << window->objectName().toStdString();
    }
    MainForm->hide();
    EXPECT_FALSE(FlashTimerTicking());
    MainForm->show();
}

TEST_F(AtRest, TheKeypadFlashesAndTheParameterClockRunsWhileTheyShow)
{
    struct Case {
        QWidget* window;
        QTimer* timer;
    };
    const Case cases[] = {
        {KeypadForm, KeypadForm->FlashTimer},
        {ParameterForm, ParameterForm->SystemTimer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        EXPECT_FALSE(c.timer->isActive());
        c.window->show();
        EXPECT_TRUE(c.timer->isActive());
        c.window->hide();
        EXPECT_FALSE(c.timer->isActive());
    }

    // The flashing lamps take their turn as ever while the keypad shows.
    KeypadForm->show();
    const int before = KeypadForm->FlashCount;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return KeypadForm->FlashCount != before; }));
    KeypadForm->hide();
}

TEST_F(AtRest, TheParameterWindowsClockIsRightTheMomentItShows)
{
    ParameterForm->StatusLine->SetPanelText(2, QString());
    ParameterForm->show();
    EXPECT_FALSE(ParameterForm->StatusLine->PanelText(2).isEmpty());
    ParameterForm->hide();
}

} // namespace
