#pragma once
// The parameter window against the simulated drive on a pseudo-terminal: the main window goes on
// line in either framing and opens the parameter window as its launcher does, and the window's
// modal windows really show (the dialog service's scripted modal show).
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Message.h"
#include "support/EventLoop.h"

#include <QTimer>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

// Failures show the texts themselves.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

sim::DriveConfig Config(int series, bool rtu)
{
    sim::DriveConfig c;
    c.series = series;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return c;
}

class ParameterLink : public ::testing::Test {
protected:
    // The windows a test needs beside the main window and the settings object.
    virtual std::unique_ptr<TLogoForm> BuildTheWindows()
    {
        return testsupport::BuildWindows<ParameterForm, ProgressForm, SelGroupLoadForm, MessageForm>();
    }
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = BuildTheWindows();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = 60;
    }
    void TearDown() override
    {
        form->TxTimer->stop();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    void GoOnLine(bool rtu)
    {
        form->ApdComPort1->SetComNumber(1);
        form->ApdComPort1->SetBaud(9600);
        form->ApdComPort1->SetDatabits(8);
        form->ApdComPort1->SetParity(TApdComPort::pNone);
        form->ApdComPort1->SetStopbits(2);
        form->ModbusMode = rtu ? 1 : 0;
        form->Initial();
        form->TxTimer->start();
        ASSERT_TRUE(WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, 10000));
        ASSERT_TRUE(form->IsOnLine());
    }

    // Opens the parameter window as the main window does and runs `inWindow` while it shows;
    // the read's progress window really shows, `whileReading` acting on it.
    void InParameterWindow(const std::function<void()>& inWindow)
    {
        DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        // The button is pressed between two polls, as the read's request order is checked
        // from the window's first request on.
        ASSERT_TRUE(linktest::QuietLink(form));
        form->ParameterTransparentButtonClick(nullptr);
    }
    void Read(std::function<void(QDialog*)> whileReading = {})
    {
        DialogService::QueueShownModal(60000, std::move(whileReading));
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
    }

    TProStringGrid* Grid() const { return ParameterForm->DriveProStringGrid; }
    QString Cell(int c, int r) const { return Grid()->GetCellsEx(c, r); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

} // namespace
