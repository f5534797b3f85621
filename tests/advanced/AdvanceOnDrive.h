#pragma once
// The fixture of the advanced tool's end-to-end tests: the program's windows built around the
// tool, the main window's line set up for it (port 1 at 9600 baud, 8 data bits, no parity,
// 2 stop bits, the advanced mode) and the simulated drive of series 0 on that port, in RTU when
// the test's parameter is true and in ASCII otherwise. A test's own SetUp calls this one first
// and then chooses its page and the drive's registers; its TearDown calls this one last.
#include "support/LinkPatience.h"
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "project/Message.h"

#include <gtest/gtest.h>
#include <memory>

namespace advancetest {

inline sim::DriveConfig Config(bool rtu)
{
    sim::DriveConfig c;
    c.series = 0;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return c;
}

class AdvanceOnDrive : public ::testing::TestWithParam<bool> {
protected:
    AdvanceOnDrive() : port(Config(GetParam())) {}

    void SetUp() override
    {
        logo = testsupport::BuildWindows<MessageForm, AdvanceForm>();
        linktest::SetLine(*MainForm, GetParam());
        MainForm->OperatingMode = omAdvance;
        // A second of silence before a command counts as "Time Out", not the design's 60 ms: a
        // reply that a loaded machine holds back must not land in the next command's row.
        MainForm->ComSetupTimeout = MainForm->ReplyTickLimit = testsupport::PatientReplyTicks();
        form = AdvanceForm;
    }
    void TearDown() override { testsupport::DestroyWindows(); }

    linktest::DriveOnPort1 port;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TAdvanceForm* form = nullptr;
};

} // namespace advancetest
