// The main window's status bar as a person sees it: the link state panel shows its longest text
// whole, the activity bar sits fully inside the bar at its right end, and both stay so when the
// window is resized, down to its least width. Also the history memo inside its pane.
#include "app/Com_setup.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "components/ui/Uiscanner.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StatusBarLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(empty.path());
        logo = testsupport::BuildWindows<ComSetupForm>();
        MainForm->show();
        ASSERT_TRUE(testsupport::WaitUntil([] { return MainForm->isVisible(); }));
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }
    // Below its least width the window stays at that width.
    static void ResizeTo(int width, int height)
    {
        MainForm->resize(width, height);
        const int expected = std::max(width, MainForm->minimumWidth());
        testsupport::WaitUntil([=] { return MainForm->width() == expected; }, 2000);
        testsupport::Pump(30);
    }
    // Every text the link writes into panel 1 when it goes on line, from the set-up dialog's own
    // choices, and the off-line text.
    static QStringList LinkStateTexts()
    {
        const TComSetupForm* s = ComSetupForm;
        auto items = [](const QComboBox* c) {
            QStringList list;
            for (int i = 0; i < c->count(); ++i)
                list << c->itemText(i);
            return list;
        };
        QStringList texts{QStringLiteral("Off - Line")};
        for (const QString& mode : items(s->ModeComboBox))
            for (const QString& baud : items(s->BaudComboBox))
                for (const QString& bits : items(s->DataBitsComboBox))
                    for (const QString& parity : items(s->ParityComboBox))
                        for (const QString& stop : items(s->StopBitsComboBox))
                            texts << mode + QLatin1Char(' ') + baud + QStringLiteral(" < ") + bits
                                         + QStringLiteral(", ") + parity + QStringLiteral(", ")
                                         + stop + QStringLiteral(" >");
        return texts;
    }
    static QLabel* Panel(int i)
    {
        return MainForm->StatusLine->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
    }

    QTemporaryDir empty;
    std::unique_ptr<TLogoForm> logo;
};

const QSize kWindowSizes[] = {{1024, 740}, {760, 560}, {1400, 900}, {1024, 740}};

TEST_F(StatusBarLayout, LinkStatePanelShowsEveryTextWhole)
{
    QLabel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    for (const QSize& size : kWindowSizes) {
        ResizeTo(size.width(), size.height());
        const int room = panel->contentsRect().width() - 2 * panel->margin();
        for (const QString& text : LinkStateTexts())
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(text), room)
                << text.toStdString() << " at width " << size.width();
    }
}

TEST_F(StatusBarLayout, ActivityBarLiesInsideTheBarAtItsRightEnd)
{
    TStatusBar* bar = MainForm->StatusLine;
    TUiIndicator* indicator = MainForm->ComStatusUiIndicator;
    ASSERT_EQ(indicator->parentWidget(), bar);
    for (const QSize& size : kWindowSizes) {
        ResizeTo(size.width(), size.height());
        const std::string at = "at width " + std::to_string(size.width());
        ASSERT_TRUE(indicator->isVisible()) << at;
        const QRect place = indicator->geometry();
        EXPECT_TRUE(bar->rect().contains(place)) << at;
        EXPECT_LE(std::abs(place.top() - (bar->height() - place.height()) / 2), 1)
            << "vertically centred " << at;
        EXPECT_LE(bar->width() - place.right(), 16) << "at the right end " << at;
        EXPECT_FALSE(place.intersects(bar->PanelGeometry(0))) << at;
        EXPECT_FALSE(place.intersects(bar->PanelGeometry(1))) << at;
        EXPECT_EQ(bar->width(), MainForm->width()) << at;
    }
}

// The window's least width is the one its drive panel needs to show the link LED whole; the
// status bar adds nothing to it.
TEST_F(StatusBarLayout, TheStatusBarDoesNotHoldTheWindowWide)
{
    ResizeTo(700, 560);
    EXPECT_EQ(MainForm->width(), MainForm->centralWidget()->minimumSizeHint().width())
        << "the status bar must not hold the window wide";
    EXPECT_LE(MainForm->StatusLine->minimumSizeHint().width(), 700);
}

TEST_F(StatusBarLayout, HistoryMemoStaysInsideItsPane)
{
    for (const QSize& size : kWindowSizes) {
        ResizeTo(size.width(), size.height());
        const QRect memo = MainForm->MessageMemo->geometry();
        EXPECT_TRUE(MainForm->MessagePanel->rect().contains(memo)) << size.width();
        EXPECT_EQ(memo.width(), MainForm->MessagePanel->width() - 31) << size.width();
    }
}

} // namespace
