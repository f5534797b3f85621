#pragma once
// The fixture of the tests that open a tool window from the main window while it is on line
// with the simulated drive on a pseudo-terminal (linktest::DriveOnPort1). A fixture names the
// windows it needs in BuildTheWindows; the link runs on a 1 ms tick and waits patiently for the drive (LinkPatience.h),
// every message box and modal window is answered by script, and the window is opened between
// two polls so that its requests are not raced by the main window's status polling.
// Failures show QStrings as the texts themselves.
#include "app/link/LinkTestSupport.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "sim/SimulatedDrive.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

class OnLineWindowTest : public ::testing::Test {
protected:
    // The windows a test needs beside the main window and the settings object.
    virtual std::unique_ptr<TLogoForm> BuildTheWindows() = 0;

    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = BuildTheWindows();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = PatientReplyTicks();
    }
    void TearDown() override
    {
        form->TxTimer->stop();
        DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    // A simulated drive of `series` in either framing.
    static sim::DriveConfig Config(int series, bool rtu)
    {
        sim::DriveConfig c;
        c.series = series;
        c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
        return c;
    }

    // What the set-up dialog's Accept does at 9600 8N2, then waits for the first status record.
    void GoOnLine(bool rtu)
    {
        ASSERT_TRUE(linktest::GoOnLine(*form, rtu));
        ASSERT_TRUE(form->IsOnLine());
    }

    // Opens a modal window with `open` once the link is quiet between two polls; `inWindow`
    // runs while it shows and its answer is OK.
    void InModalWindow(const std::function<void()>& inWindow, const std::function<void()>& open)
    {
        platform::DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        ASSERT_TRUE(linktest::QuietLink(form));
        open();
    }

    // The frames the drive received from request `from` on, the main window's status polls (and
    // its reads of 2116h) left out.
    QStringList FramesBesidePolls(const linktest::DriveOnPort1& port, qsizetype from) const
    {
        const QString poll = linktest::StatusPollText(form->AddressInfo.DriveSeries);
        QStringList out;
        const QStringList all = port.Requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i] != poll && !all[i].startsWith(QStringLiteral("FF032116")))
                out << all[i];
        return out;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

} // namespace testsupport
