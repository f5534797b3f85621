// The set-up after a drive is identified: the menus offer the series' tools, and the trend,
// monitor and parameter windows take the series' caption and values.
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "app/MainForm.h"
#include "app/link/Checksums.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

// A row of the series table: `series` is the byte the simulated drive reports, the rest is what
// the windows must show for it. `values` is checked twice, as AddressInfo.ValueCount and as the
// length of four combo boxes.
struct SeriesCase {
    int series;
    const char* caption;
    bool autoTuning;
    bool pid;
    int values;
};

class InitialDriveTest : public ::testing::TestWithParam<SeriesCase> {
protected:
    void SetUp() override
    {
        testsupport::UseFolderWithPort(folder.path(), 1, pty.SlavePath());
        logo = testsupport::BuildProgramWindows();
        form = MainForm;
        form->ApdComPort1->SetComNumber(1);
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the windows go while
    // the terminal and the temporary folder still exist.
    void TearDown() override
    {
        testsupport::DestroyProgramWindows();
        platform::SetProgramFolderForTests(QString());
    }

    // Answers the identification request as a drive of the series with nine groups.
    void Identify(int series)
    {
        form->Initial();
        form->TxTimer->start();
        // The answer is held back until the program's request has ended with CR LF.
        ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("\r\n"); }));
        // The third byte, 06, counts the data bytes that follow. For series 1 the frame is
        // ":FF03060100000900D7", then two checksum digits and CR LF.
        QByteArray message = QByteArray::fromHex("FF0306");
        message += char(series);
        message += char(0);
        message += char(0);
        message += char(9);
        message += QByteArray::fromHex("00D7");
        pty.Write(':' + message.toHex().toUpper()
                  + QByteArray::number(CalcLRC(message), 16).toUpper().rightJustified(2, '0')
                  + "\r\n");
        // The identification stores the group count in the step that runs the set-up.
        ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.GroupCount == 9; }));
    }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<TLogoForm> logo;
    // Borrowed from the global MainForm, so it holds only between SetUp and TearDown.
    TMainForm* form = nullptr;
};

TEST_P(InitialDriveTest, TheSeriesToolsAndValuesReachTheWindows)
{
    const SeriesCase& c = GetParam();
    // A failed ASSERT inside Identify leaves only Identify; this wrapper ends the test too, so the
    // checks below don't run on unidentified windows.
    ASSERT_NO_FATAL_FAILURE(Identify(c.series));
    const QString caption = QString::fromLatin1(c.caption);
    EXPECT_EQ(form->AutoTuning->isEnabled(), c.autoTuning);
    EXPECT_EQ(form->PIDControl->isEnabled(), c.pid);
    EXPECT_EQ(form->DriveUiLabel->Caption(), caption);
    EXPECT_EQ(ScopeForm->DriveUiLabel->Caption(), caption);
    EXPECT_EQ(MonitorForm->DriveUiLabel->Caption(), caption);
    EXPECT_EQ(ParameterForm->ModelUiLabel->Caption(), caption);
    EXPECT_EQ(form->AddressInfo.ValueCount, c.values);
    // Two lists of the trend window and two of the monitor stand for the rest: each offers one
    // entry per value, 14 for series 0 and 9 for series 1.
    for (QComboBox* box : {ScopeForm->Ch1ComboBox, ScopeForm->Ch8ComboBox,
                           MonitorForm->ComboBox1st, MonitorForm->Ch1ComboBox})
        EXPECT_EQ(box->count(), c.values);
    EXPECT_TRUE(ScopeForm->InfoPageControl->isTabVisible(
        ScopeForm->InfoPageControl->indexOf(ScopeForm->StatusTabSheet)));
}

// The two tool flags differ in both directions: series 9 has auto tuning without PID, series 1 the
// reverse, and series 3 neither. Swapped or tied flags would therefore fail.
INSTANTIATE_TEST_SUITE_P(Series, InitialDriveTest,
                         ::testing::Values(SeriesCase {0, "Harrow", true, true, 14},
                                           SeriesCase {1, "Wicket", false, true, 9},
                                           SeriesCase {3, "Tansy", false, false, 9},
                                           SeriesCase {5, "Pennon", false, true, 12},
                                           SeriesCase {6, "Rook", true, true, 9},
                                           SeriesCase {8, "Rooklet", false, true, 14},
                                           SeriesCase {9, "Corvan", true, false, 14}));

} // namespace
