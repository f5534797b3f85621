#pragma once
// The parameter window against the simulated drive on a pseudo-terminal: the main window goes on
// line in either framing and opens the parameter window as its launcher does, and the window's
// modal windows really show (the dialog service's scripted modal show). Nothing here assumes an
// idle machine: the link waits a whole second for a reply, and every wait ends on its event with
// a deadline far beyond what a loaded two-core machine takes.
#include "support/OnLineWindowTest.h"

#include "components/grid/core/Progrid.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "project/Message.h"

#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

class ParameterLink : public testsupport::OnLineWindowTest {
protected:
    // A deadline that holds on a loaded machine; it costs nothing when the event comes in time.
    static constexpr int kUnderLoadMs = 180000;

    void SetUp() override
    {
        OnLineWindowTest::SetUp();
        // The simulated drive answers from its own thread, which a loaded machine can hold back
        // well beyond 60 ms: a time-out then would send a request twice or ask Retry/Abort in
        // the middle of a sequence the test follows. The tests that want a time-out make the
        // drive silent; a second of the 1 ms test tick keeps them short.
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
    }

    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ParameterForm, ProgressForm, SelGroupLoadForm, MessageForm>();
    }

    // Opens the parameter window as the main window does and runs `inWindow` while it shows;
    // the read's progress window really shows, `whileReading` acting on it. The button is
    // pressed between two polls, as the read's request order is checked from the window's first
    // request on.
    void InParameterWindow(const std::function<void()>& inWindow)
    {
        InModalWindow(inWindow, [this] { form->ParameterTransparentButtonClick(nullptr); });
    }
    void Read(std::function<void(QDialog*)> whileReading = {})
    {
        DialogService::QueueShownModal(kUnderLoadMs, std::move(whileReading));
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
    }

    TProStringGrid* Grid() const { return ParameterForm->DriveProStringGrid; }
    QString Cell(int c, int r) const { return Grid()->GetCellsEx(c, r); }
};

} // namespace
