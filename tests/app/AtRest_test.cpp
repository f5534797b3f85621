// The program at rest: off line, its windows built as at start and only the main window shown,
// no hidden window runs a timer and the gauges' shared flash clock stands still, so the program
// does not wake for what nobody sees. A window's own timers run while it shows.
#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "components/gauges/base/_gaflash.h"
#include "diagnostics/Keypad.h"
#include "parameters/Parameter.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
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
        for (const QString& timer : testsupport::RunningTimers(window))
            running << window->objectName() + QLatin1Char('/') + timer;
    }
    return running;
}

// Every timer a hidden window ran at any moment within `ms`: none, if the wait ends by its
// deadline (what it shows is that nothing runs, so it takes the whole time when all is well).
QStringList TimersOfHiddenWindowsWithin(int ms)
{
    QStringList seen;
    testsupport::WaitUntil([&] {
        seen << TimersOfHiddenWindows();
        return !seen.isEmpty();
    }, ms);
    seen.removeDuplicates();
    return seen;
}

// The texts of a tree node's children.
QStringList ChildTexts(const QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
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

// A volume mounted while the parameter window is hidden: its folder tree learns of it in the
// look it takes as it shows. A window closed at once leaves the rebuild owed, not running for
// nobody; the next showing takes it.
TEST_F(AtRest, AVolumeMountedWhileHiddenRunsNoTimerAfterAQuickShowingAndShowsLater)
{
    ParameterForm->show();
    ParameterForm->hide();
    testsupport::SmallVolume volume;
    if (!volume.Mounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const QString root = QDir(volume.Root()).canonicalPath() + QLatin1Char('/');

    ParameterForm->show();
    ParameterForm->hide();
    EXPECT_EQ(TimersOfHiddenWindowsWithin(500), QStringList());

    TFbDirTree21* tree = ParameterForm->FbDirTree;
    const auto listsVolume = [&] {
        QTreeWidgetItem* computer = tree->Root();
        for (int i = 0; computer && i < computer->childCount(); ++i)
            if (tree->MakePath(computer->child(i)) == root)
                return true;
        return false;
    };
    ParameterForm->show();
    EXPECT_TRUE(testsupport::WaitUntil(listsVolume)) << root.toStdString();
    ParameterForm->hide();
}

// The same for a folder made in a folder the tree has open.
TEST_F(AtRest, AFolderMadeWhileHiddenRunsNoTimerAfterAQuickShowingAndShowsLater)
{
    QTemporaryDir dir;
    const QString open = QDir(dir.path()).canonicalPath();
    TFbDirTree21* tree = ParameterForm->FbDirTree;
    ParameterForm->show();
    tree->OpenPath(open);
    ASSERT_EQ(tree->MakePath(tree->Selected()), open);
    ParameterForm->hide();

    ASSERT_TRUE(QDir(open).mkdir(QStringLiteral("made")));
    EXPECT_EQ(TimersOfHiddenWindowsWithin(500), QStringList()) << "hidden";
    ParameterForm->show();
    ParameterForm->hide();
    EXPECT_EQ(TimersOfHiddenWindowsWithin(500), QStringList()) << "shown and closed at once";

    ParameterForm->show();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ChildTexts(tree->Selected()).contains(QStringLiteral("made")); }));
    ParameterForm->hide();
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
