#pragma once
// The fixture of the tests that bring the main window on line at the real reply tick, against
// the simulated drive behind the adapter relay (DriveBehindAdapter.h): the link's own waits are
// what those tests measure, so no tick is shortened and no wait made patient. It builds the main
// window and the windows a test program names, answers every message box and modal window by
// script, counts the questions (message boxes) the program has asked, and leaves nothing running
// when the windows go. Each test program gives the deadline its waits hold to on a loaded
// machine; the fixture's own wait keeps to it too. A test holds a wait of the link to the bound
// the link computes for it with WaitBound.h.
//   class LineNoise : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm, AdvanceForm> {
//   protected:
//       LineNoise() : OnLineMainWindow(kUnderLoadMs) {}
//   };
// A parameterised test adds ::testing::WithParamInterface<T> beside it.
#include "app/link/LinkTestSupport.h"
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"
#include "support/WaitBound.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

template <auto&... Windows>
class OnLineMainWindow : public ::testing::Test {
protected:
    explicit OnLineMainWindow(int underLoadMs) : underLoadMs_(underLoadMs) {}

    void SetUp() override
    {
        platform::SetLinkTickMsForTests(0); // the real tick: the waits themselves are tested
        logo = BuildWindows<Windows...>();
        form = MainForm;
    }
    void TearDown() override
    {
        form->TxTimer->stop();
        form->RxTimer->stop();
        // A Test or an Auto Detect the set-up dialog may still run ends as its Cancel ends it,
        // its port closed, before the windows it reports to go.
        if (ComSetupForm)
            ComSetupForm->done(platform::mrCancel);
        DestroyWindows();
        platform::SetLinkTickMsForTests(0); // a test may have set another
    }

    // The link as the set-up dialog's Accept starts it, on line once the first status record is in.
    bool GoOnLine(int baud, bool rtu)
    {
        linktest::StartLink(*form, rtu, baud);
        return WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, underLoadMs_);
    }

    // The questions the program has asked so far: the message boxes shown, answered or not.
    int Questions() const
    {
        int n = 0;
        for (const platform::ShownDialog& d : platform::DialogService::Shown())
            n += d.kind == platform::ShownDialog::Kind::Message ? 1 : 0;
        return n;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;

private:
    const int underLoadMs_;
};

} // namespace testsupport
