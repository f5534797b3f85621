/*
 * Puts stack-built keypads through the link's states without a main window or a link, and reads
 * the outcome off their widgets and fields. The state calls run in the order a connection takes:
 * off line, connecting, identified, so each check starts from what the call before it left behind.
 * Data reads depend on the window having been shown, and a link time-out ends them. The fault
 * names are looked up straight from the form's two tables by code.
 */
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "diagnostics/Keypad.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::vector<TTransparentButton*> Keys(const TKeypadForm& f)
{
    return {f.JOGTransparentButton, f.ModeTransparentButton, f.PUTransparentButton,
            f.LeftArrowTransparentButton, f.PROGTransparentButton, f.DIRTransparentButton,
            f.RUNTransparentButton, f.STOPTransparentButton};
}

TEST(KeypadLinkStates, OffLineConnectingAndIdentifiedShowWhatTheUserMayDo)
{
    TKeypadForm f;
    // Started by hand so that ShowOffLine has a running timer to stop; otherwise the check that it
    // is inactive would pass without proving anything.
    f.GetDataTimer->start();
    f.ShowOffLine();
    for (TTransparentButton* key : Keys(f))
        EXPECT_TRUE(key->isHidden());
    EXPECT_FALSE(f.OnLineTransparentButton->isHidden());
    EXPECT_TRUE(f.InitialUiLabel->isHidden());
    EXPECT_TRUE(f.FreqScrollBar->isHidden());
    EXPECT_TRUE(f.InputEdit->isHidden());
    EXPECT_EQ(f.PageControl1->currentIndex(), 3);
    EXPECT_FALSE(f.GetDataTimer->isActive());

    f.ShowConnecting();
    EXPECT_TRUE(f.OnLineTransparentButton->isHidden());
    EXPECT_FALSE(f.InitialUiLabel->isHidden());
    EXPECT_FALSE(f.InitialUiIndicator->isHidden());

    f.ShowIdentified(1);
    for (TTransparentButton* key : Keys(f))
        EXPECT_FALSE(key->isHidden());
}

TEST(KeypadLinkStates, TheSettingsStartPageChoosesTheDisplayPage)
{
    // The page shown once the MODE key has stepped onto it: 1..4 as chosen, any other page 0.
    struct Case { int startPage; int displayMode; };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {255, 0}, {-1, 0}};
    for (const Case& c : cases) {
        TKeypadForm f;
        f.ShowIdentified(c.startPage);
        EXPECT_EQ(f.DisplayMode, c.displayMode) << c.startPage;
    }
}

TEST(KeypadLinkStates, ATimeOutShowsCE10OnTheFaultPageAndStopsTheReads)
{
    TKeypadForm f;
    // StartDataReads does nothing until FormShow has run, so this first call must leave the timer
    // idle. The second one starts it, which gives ShowLinkTimeout a running timer to stop.
    f.StartDataReads();
    EXPECT_FALSE(f.GetDataTimer->isActive()) << "a closed keypad reads nothing";
    f.FormShow();
    f.StartDataReads();
    EXPECT_TRUE(f.GetDataTimer->isActive());
    f.ShowLinkTimeout();
    EXPECT_EQ(f.ErrNameUiLabel->Caption(), QStringLiteral("CE 10"));
    EXPECT_EQ(f.ErrDescriptLabel->text(), QStringLiteral("Time Out"));
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);
    EXPECT_FALSE(f.GetDataTimer->isActive());
    f.StartDataReads();
    f.StopDataReads();
    EXPECT_FALSE(f.GetDataTimer->isActive());
}

} // namespace

namespace {

// Fault names by code: both tables' ends, their gaps, and codes past them (the drive's byte
// reaches 255), which name nothing.
TEST(KeypadFaultNames, EachSeriesNamesItsCodesAndNothingPastItsTable)
{
    // Column a is the name expected from FaultNameTableA and b the one from FaultNameTableB. The
    // tables differ by code: 4 is blank in A but "oL" in B, while 32 is "CE10" in A and blank in
    // B.
    struct Case { int code; const char* a; const char* b; };
    const Case cases[] = {
        {0, "", ""},           {1, "oc", "oc"},           {4, "", "oL"},
        {7, "", "Reserved"},   {17, "", "b.b."},          {20, "codeE", "codE"},
        {31, "HPF.3", "HPF.3"}, {32, "CE10", ""},         {36, "PID Error", ""},
        {38, "PHL", ""},       {39, "", ""},              {49, "", ""},
        {50, "", ""},          {255, "", ""},             {-1, "", ""},
    };
    TKeypadForm f;
    for (const Case& c : cases) {
        EXPECT_EQ(TKeypadForm::FaultNameOf(f.FaultNameTableA, c.code), QString::fromLatin1(c.a))
            << c.code;
        EXPECT_EQ(TKeypadForm::FaultNameOf(f.FaultNameTableB, c.code), QString::fromLatin1(c.b))
            << c.code;
    }
}

} // namespace
