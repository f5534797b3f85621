// The connecting window ("Config the settings. Please wait a moment ...") after a set-up
// accepted while a window other than the main window holds the link, end to end
// through the real windows, shown (offscreen), against the simulated drive on a pseudo-terminal
// in ASCII and RTU. The set-up dialog really shows: the drive's line is chosen, Test pressed,
// Accept and Yes given. The connecting window must close within seconds of the identification,
// leaving the window that holds the link free for input, and what the user asked for goes out
// once after its confirmation. A set-up that fails still closes it (or never opens it) and says
// why.
//
// From the parameter window: Read Drive, Write Select, Write All, the factory reset and the
// write check's OK, each finding the link Off Line. From the other windows that hold the link:
// the keypad's On Line button, the trend's and the monitor's Start, and the set-up reached while
// the quick setup, auto-tuning or PID window shows (none of them offers the set-up itself: it is
// reached as the status LED reaches it); the advanced tool's Protocol button, whose Accept never
// starts the link, opens no connecting window at all.
#include "support/OnLineWindowTest.h"
#include "support/LinkReplyTimes.h"
#include "support/MainHistory.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Input.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "parameters/Selparasource.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "project/About.h"
#include "project/Connect.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "project/Message.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

using platform::DialogService;
using platform::ShownDialog;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// A deadline that holds on a loaded machine; it costs nothing when the event comes in time.
constexpr int kUnderLoadMs = 180000;
// "Within seconds": the identification's last reply closes the window in the same reply tick.
constexpr int kClosesWithinMs = 5000;

// Whether a modal window blocks `w`'s window, as it would block the user's clicks and keys.
bool BlockedByModal(const QWidget* w)
{
    const QWindow* own = w->window()->windowHandle();
    QWindow* modal = QGuiApplication::modalWindow();
    return !own || (modal && modal != own && !modal->isAncestorOf(own, QWindow::IncludeTransients));
}

QString Msg(int i)
{
    return LogoForm->MsgStr[i];
}

// How the user ends the set-up dialog.
enum class SetUpEnd {
    Accepted,       // Test on the drive's line, Accept, Yes
    Cancelled,      // closed without Accept
    WrongLine,      // Test at a baud rate the drive does not use, then Accept
    FiveBadReplies, // Test and Accept, then the drive refuses the identification each time
};

// What a set-up run showed.
struct SetUpSeen {
    bool connectingShown = false;
    bool identified = false;         // the first status record after the set-up is in
    bool closedInTime = false;       // the connecting window closed within seconds of that
    bool holderFree = false;         // then no modal window blocked the window holding the link
    qsizetype requestsAtClose = -1;  // the drive's request count when it closed
};

class ConnectingWindow : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm,
                                         ProgressForm, WriteCheckForm, SelParaSourceForm,
                                         KeypadForm, MessageForm, ConnectForm, InitialForm,
                                         AboutForm, QuickSetupForm, QSsourceForm, AdvanceForm,
                                         AutoTuningForm, PIDForm, EditForm, InputForm,
                                         SelGroupLoadForm, WriteCheckErrRecordForm>();
    }
    void TearDown() override
    {
        OnLineWindowTest::TearDown();
        port.reset();
    }

    void StartDrive(bool rtu)
    {
        rtu_ = rtu;
        sim::DriveConfig c = Config(dsQuill, rtu);
        // At the line's pace: the set-up dialog's Test takes only an answer that began after its
        // request could have reached the drive.
        c.lineTiming = true;
        port = std::make_unique<linktest::DriveOnPort1>(c);
        ASSERT_TRUE(port->started);
    }

    // What the user does in a combo: pick the item; its handler runs.
    static void Pick(QComboBox* combo, const QString& text)
    {
        const int item = combo->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }

    // The set-up dialog shows for real and is answered as `end` says.
    void QueueSetUpDialog(SetUpEnd end)
    {
        DialogService::QueueShownModal(kUnderLoadMs, [this, end](QDialog*) {
            TComSetupForm* s = ComSetupForm;
            if (end == SetUpEnd::Cancelled) {
                s->reject();
                return;
            }
            s->ManualRadioButton->click();
            Pick(s->ComPortComboBox, QStringLiteral("1"));
            Pick(s->ModeComboBox, rtu_ ? QStringLiteral("RTU") : QStringLiteral("ASCII"));
            Pick(s->BaudComboBox, end == SetUpEnd::WrongLine ? QStringLiteral("19200")
                                                             : QStringLiteral("9600"));
            Pick(s->DataBitsComboBox, QStringLiteral("8"));
            Pick(s->ParityComboBox, QStringLiteral("N"));
            Pick(s->StopBitsComboBox, QStringLiteral("2"));
            // The dialog's Test waits its design's ticks; made long, they hold on a loaded
            // machine (a whole reply is still taken at once).
            platform::SetLinkTickMsForTests(100);
            s->TestButton->click();
            const bool verdict = WaitUntil([s] {
                return s->SuccessGaLED->Checked() || s->FailGaLED->Checked();
            }, kUnderLoadMs);
            EXPECT_TRUE(verdict) << "the set-up's Test gave no verdict";
            EXPECT_EQ(s->SuccessGaLED->Checked(), end != SetUpEnd::WrongLine);
            platform::SetLinkTickMsForTests(1);
            // The drive refuses its identification from now on: five refusals end it.
            if (end == SetUpEnd::FiveBadReplies)
                port->drive.SetException(0x2110, 0x02);
            DialogService::QueueAnswer(platform::mrYes); // "Cofirm": start the link
            s->OKBitBtn->click();
            // Accept gave the link the dialog's time-out for the baud rate; the test's patience
            // replaces it before the first request goes out.
            form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        });
    }

    // The connecting window shows for real and is watched: the identification, then its close
    // within seconds, then whether `holder` takes input again. Should it stay, the test closes
    // it (the user could not) so that the case ends.
    void QueueConnectingWindow(QWidget* holder, SetUpSeen* seen)
    {
        DialogService::QueueShownModal(kUnderLoadMs, [this, holder, seen](QDialog* d) {
            seen->connectingShown = true;
            seen->identified = WaitUntil([&] {
                return (form->AddressInfo.NewStatus == 1 && form->IsOnLine()) || !d->isVisible();
            }, kUnderLoadMs) && form->AddressInfo.NewStatus == 1;
            seen->closedInTime = WaitUntil([d] { return !d->isVisible(); }, kClosesWithinMs);
            Pump(20);
            seen->holderFree = !BlockedByModal(holder);
            seen->requestsAtClose = port->Requests().size();
            if (d->isVisible())
                d->reject();
        });
    }

    // The whole set-up as the user answers it, with the connecting window after an Accept that
    // starts the link.
    void QueueSetUp(SetUpEnd end, QWidget* holder, SetUpSeen* seen)
    {
        QueueSetUpDialog(end);
        if (end == SetUpEnd::Accepted || end == SetUpEnd::FiveBadReplies)
            QueueConnectingWindow(holder, seen);
    }

    static void ExpectClosedAfterIdentification(const SetUpSeen& seen)
    {
        EXPECT_TRUE(seen.connectingShown);
        EXPECT_TRUE(seen.identified) << "the drive was not identified";
        EXPECT_TRUE(seen.closedInTime)
            << "\"Config the settings. Please wait a moment ...\" still showed "
            << kClosesWithinMs << " ms after the identification";
        EXPECT_TRUE(seen.holderFree) << "the window holding the link took no input";
    }

    static qsizetype IndexShown(const QString& text, qsizetype from = 0)
    {
        const auto& shown = DialogService::Shown();
        for (size_t i = size_t(from); i < shown.size(); ++i)
            if (shown[i].text == text)
                return qsizetype(i);
        return -1;
    }

    // ---- the parameter window -------------------------------------------------------------------

    TProStringGrid* Grid() const { return ParameterForm->DriveProStringGrid; }
    QString Cell(int c, int r) const { return Grid()->GetCellsEx(c, r); }
    int RowOf(const QString& address) const
    {
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (Cell(10, r) == address)
                return r;
        return -1;
    }
    QStringList WritableAddresses() const
    {
        QStringList out;
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (Cell(9, r) == QStringLiteral("Writable"))
                out << Cell(10, r);
        return out;
    }
    // The write requests the drive received in [from, to).
    QStringList Writes(qsizetype from, qsizetype to = -1) const
    {
        QStringList writes;
        const QStringList all = port->Requests();
        if (to < 0 || to > all.size())
            to = all.size();
        for (qsizetype i = from; i < to; ++i)
            if (all[i].startsWith(QStringLiteral("FF06")))
                writes << all[i];
        return writes;
    }
    // Read Drive with its progress window really shown.
    void Read()
    {
        DialogService::QueueShownModal(kUnderLoadMs);
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        ASSERT_EQ(ParameterForm->DriveTableLoaded, 1u);
    }
    // The parameter window opened from the main window as its launcher opens it, really
    // shown, so that the link stays in its mode (4) through a restart; `inWindow` runs in it.
    void InParameterWindow(const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(kUnderLoadMs * 2, [&](QDialog*) {
            EXPECT_EQ(form->OperatingMode, omParameter);
            inWindow();
            ParameterForm->close();
        });
        if (form->IsOnLine()) {
            ASSERT_TRUE(linktest::QuietLink(form));
        }
        form->ParameterTransparentButtonClick(nullptr);
    }
    // The write check really shown: OK pressed, Yes to "write?", the read-back shown.
    static void QueueWriteCheckRun()
    {
        DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
            DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
    }

    std::unique_ptr<linktest::DriveOnPort1> port;
    bool rtu_ = false;
};

// A case's name with its framing: "<case>_Ascii" or "<case>_Rtu".
template <class Info>
std::string FramedName(const Info& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Rtu" : "_Ascii");
}

// ---- the parameter window's entries -----------------------------------------------------------

enum class Entry { ReadDrive, WriteSelect, WriteAll, FactoryReset, WriteCheckOk };

struct EntryCase {
    const char* name;
    Entry entry;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class FromTheParameterWindow
    : public ConnectingWindow,
      public ::testing::WithParamInterface<std::tuple<EntryCase, bool>> {};

// The link Off Line under the parameter window: the entry says "The serial port is not yet
// functioning ! Please set up first !" and opens the set-up; after Test, Accept and Yes the drive
// is identified, the connecting window closes, the parameter window takes input again, and the
// read or the write the user asked for goes out once (a write after its confirmation).
TEST_P(FromTheParameterWindow, TheConnectingWindowClosesAtTheIdentificationAndTheCommandGoesOnOnce)
{
    const EntryCase c = std::get<0>(GetParam());
    StartDrive(std::get<1>(GetParam()));
    const bool writes = c.entry != Entry::ReadDrive;
    // A write needs a table read from the drive: the link was on line for it. Read Drive starts
    // from a program that was never on line.
    if (writes)
        GoOnLine(rtu_);
    // A request goes again only after its reply came late or stalled, measured from the
    // program's side: those sendings, and no other, may come twice.
    testsupport::LinkReplyTimes<TMainForm> times(*form);
    qsizetype sentFrom = 0;
    SetUpSeen seen;
    qsizetype entryAt = -1;
    QStringList ticked;
    QStringList writable;
    InParameterWindow([&] {
        if (writes) {
            Read();
            writable = WritableAddresses();
            ASSERT_FALSE(writable.isEmpty());
            ticked = {QStringLiteral("0102"), QStringLiteral("0103")};
            for (const QString& address : ticked) {
                const int r = RowOf(address);
                ASSERT_GT(r, 0) << address.toStdString();
                Grid()->SetCheckBoxState(0, r, true);
            }
        }
        DialogService::ClearShown();
        entryAt = port->Requests().size();
        sentFrom = times.Sent();
        switch (c.entry) {
        case Entry::ReadDrive:
            EXPECT_FALSE(form->IsOnLine());
            QueueSetUp(SetUpEnd::Accepted, ParameterForm, &seen);
            DialogService::QueueShownModal(kUnderLoadMs); // the read's progress
            ParameterForm->ReadDriveTransparentButtonClick(nullptr);
            break;
        case Entry::WriteSelect:
        case Entry::WriteAll:
        case Entry::FactoryReset:
            // The link goes Off Line under the window as a run cut off by Abort leaves it: it
            // starts over and waits for a set-up.
            form->Initial();
            ASSERT_FALSE(form->IsOnLine());
            ASSERT_EQ(form->OperatingMode, omParameter);
            QueueSetUp(SetUpEnd::Accepted, ParameterForm, &seen);
            QueueWriteCheckRun();
            if (c.entry == Entry::WriteSelect)
                ParameterForm->WriteCheckTransparentButtonClick(nullptr);
            else if (c.entry == Entry::WriteAll)
                ParameterForm->WriteAllTransparentButtonClick(nullptr);
            else
                ParameterForm->ResetParameterClick(nullptr);
            break;
        case Entry::WriteCheckOk:
            // The write check is open when the link goes Off Line; its OK opens the set-up.
            DialogService::QueueShownModal(kUnderLoadMs, [&](QDialog*) {
                form->Initial();
                ASSERT_FALSE(form->IsOnLine());
                QueueSetUp(SetUpEnd::Accepted, WriteCheckForm, &seen);
                DialogService::QueueShownModal(kUnderLoadMs); // the read-back
                WriteCheckForm->OKTransparentButtonClick(nullptr);
            });
            ParameterForm->WriteCheckTransparentButtonClick(nullptr);
            break;
        }
        EXPECT_FALSE(WriteCheckForm->isVisible());
        EXPECT_FALSE(ProgressForm->isVisible());
        EXPECT_FALSE(InitialForm->isVisible());
        EXPECT_FALSE(BlockedByModal(ParameterForm)) << "the parameter window took no input";
    });

    ExpectClosedAfterIdentification(seen);
    const qsizetype notYet = IndexShown(Msg(6));
    ASSERT_GE(notYet, 0) << "the entry did not ask for the set-up";
    const qsizetype connecting = IndexShown(QStringLiteral("InitialForm"), notYet);
    EXPECT_GT(connecting, notYet);
    EXPECT_LT(IndexShown(Msg(7)), 0) << "the link was said to be still down";
    ASSERT_GE(seen.requestsAtClose, entryAt);
    const QStringList sent = port->Requests();
    const QStringList late = times.RequestsPastTheirWait(sentFrom);
    const auto said = [&] {
        return "late or stalled: " + late.join(' ').toStdString() + "\nhistory:\n"
               + testsupport::History().toStdString();
    };
    if (!writes) {
        // Every parameter of the table read once, after the identification.
        EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
        std::set<QString> reads;
        const QString poll = linktest::StatusPollText(dsQuill);
        QStringList table;
        for (qsizetype i = seen.requestsAtClose; i < sent.size(); ++i)
            if (sent[i] != poll && !sent[i].startsWith(QStringLiteral("FF0321")))
                table << sent[i];
        for (const QString& read : testsupport::WithoutLateRepeats(table, late))
            EXPECT_TRUE(reads.insert(read).second) << "read twice: " << read.toStdString() << "\n" << said();
        EXPECT_FALSE(reads.empty());
        return;
    }
    // Nothing written before the user confirmed, after the set-up.
    EXPECT_TRUE(Writes(entryAt, seen.requestsAtClose).isEmpty())
        << Writes(entryAt, seen.requestsAtClose).join(' ').toStdString();
    const qsizetype confirmed = IndexShown(Msg(24), connecting);
    EXPECT_GT(confirmed, connecting) << "the write was not confirmed after the set-up";
    const QStringList written = testsupport::WithoutLateRepeats(Writes(seen.requestsAtClose), late);
    ASSERT_GE(written.size(), 3) << said();
    EXPECT_EQ(written.first(), QStringLiteral("FF0620050003")) << said(); // copy mode opened once
    EXPECT_EQ(written.last(), QStringLiteral("FF0620050005")) << said();  // and closed once
    std::set<QString> rows;
    for (qsizetype i = 1; i + 1 < written.size(); ++i)
        EXPECT_TRUE(rows.insert(written[i].mid(4, 4)).second)
            << "written twice: " << written[i].toStdString() << "\n" << said();
    if (c.entry == Entry::WriteSelect || c.entry == Entry::WriteCheckOk) {
        EXPECT_EQ(rows, std::set<QString>(ticked.begin(), ticked.end()));
    } else {
        EXPECT_EQ(rows, std::set<QString>(writable.begin(), writable.end()));
    }
    EXPECT_EQ(form->OperatingMode, omMain);
}

const EntryCase kEntries[] = {
    {"ReadDrive", Entry::ReadDrive},
    {"WriteSelect", Entry::WriteSelect},
    {"WriteAll", Entry::WriteAll},
    {"FactoryReset", Entry::FactoryReset},
    {"WriteCheckOk", Entry::WriteCheckOk},
};

INSTANTIATE_TEST_SUITE_P(
    AsciiAndRtu, FromTheParameterWindow,
    ::testing::Combine(::testing::ValuesIn(kEntries), ::testing::Bool()),
    [](const auto& info) { return FramedName(info); });

// ---- a set-up that fails, from the parameter window ---------------------------------------------

struct FailureCase {
    const char* name;
    SetUpEnd end;
    bool connecting;   // whether the connecting window shows at all
    const char* said;  // what the program says besides "cannot perform" (empty: nothing more)
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedSetUpFromTheParameterWindow
    : public ConnectingWindow,
      public ::testing::WithParamInterface<std::tuple<FailureCase, bool>> {};

// Read Drive off line and a set-up that does not bring the drive: the connecting window closes
// (or never opens), the program says why, and the read is refused with "The serial port is not
// yet functioning ! Can not perform this function !".
TEST_P(FailedSetUpFromTheParameterWindow, ClosesTheConnectingWindowAndSaysWhy)
{
    const FailureCase c = std::get<0>(GetParam());
    StartDrive(std::get<1>(GetParam()));
    SetUpSeen seen;
    InParameterWindow([&] {
        DialogService::ClearShown();
        QueueSetUp(c.end, ParameterForm, &seen);
        ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        EXPECT_FALSE(InitialForm->isVisible());
        EXPECT_FALSE(ProgressForm->isVisible());
        EXPECT_FALSE(BlockedByModal(ParameterForm)) << "the parameter window took no input";
    });
    EXPECT_EQ(seen.connectingShown, c.connecting);
    if (c.connecting) {
        EXPECT_FALSE(seen.identified);
        EXPECT_TRUE(seen.closedInTime);
        EXPECT_TRUE(seen.holderFree);
    }
    EXPECT_GE(IndexShown(Msg(7)), 0) << "the read was not refused";
    if (*c.said) {
        EXPECT_GE(IndexShown(QString::fromLatin1(c.said)), 0) << c.said;
    }
    EXPECT_FALSE(form->IsOnLine());
    // No read started.
    EXPECT_LT(IndexShown(QStringLiteral("ProgressForm")), 0);
    EXPECT_EQ(ParameterForm->DriveTableLoaded, 0u);
}

const FailureCase kFailures[] = {
    {"Cancel", SetUpEnd::Cancelled, false, ""},
    {"WrongLine", SetUpEnd::WrongLine, false, ""},
    {"FiveBadReplies", SetUpEnd::FiveBadReplies, true, "Initial drive failed !!"},
};

INSTANTIATE_TEST_SUITE_P(
    AsciiAndRtu, FailedSetUpFromTheParameterWindow,
    ::testing::Combine(::testing::ValuesIn(kFailures), ::testing::Bool()),
    [](const auto& info) { return FramedName(info); });

// ---- the other windows that hold the link -------------------------------------------------------

class FromAnotherWindow;

struct HolderCase {
    const char* name;
    // Whether the link is on line when the window opens (the windows that refuse off line).
    bool onLineFirst;
    // Opens the window as the user does and, while it shows, runs the set-up from it as the
    // user reaches it there.
    void (*run)(FromAnotherWindow* test, SetUpSeen* seen);
    // Whether the set-up's Accept starts the link (the advanced tool takes the settings only).
    bool startsTheLink;
};

void PrintTo(const HolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FromAnotherWindow : public ConnectingWindow,
                          public ::testing::WithParamInterface<std::tuple<HolderCase, bool>> {
public:
    using ConnectingWindow::QueueSetUp;
    // The window opened by `launch`, really shown; `inWindow` runs in it, then it closes.
    void Shown(QDialog* window, const std::function<void()>& launch,
               const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(kUnderLoadMs * 2, [window, inWindow](QDialog*) {
            inWindow();
            window->close();
        });
        launch();
    }
    // The set-up reached while `holder` shows, as the status LED reaches it: on line the user
    // confirms the restart first.
    void SetUpUnder(QWidget* holder, SetUpSeen* seen)
    {
        QueueSetUp(SetUpEnd::Accepted, holder, seen);
        DialogService::QueueAnswer(platform::mrYes); // restart the link? (on line)
        form->ComSetupTransparentButtonClick(nullptr);
    }
    // The connecting window the tuning and PID launchers show while their first reads come in;
    // it closes on them.
    void QueueTheirOwnConnectingWindow()
    {
        DialogService::QueueShownModal(kUnderLoadMs, [](QDialog* d) {
            EXPECT_TRUE(WaitUntil([d] { return !d->isVisible(); }, kUnderLoadMs));
        });
    }
    TMainForm* Main() const { return form; }
};

const HolderCase kHolders[] = {
    {"Keypad", true,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         f->KeypadTransparentButtonClick(nullptr);
         ASSERT_TRUE(KeypadForm->isVisible());
         // The LED double-clicked on line: the link restarts, Off Line, and the keypad offers
         // its On Line button, which opens the set-up.
         DialogService::QueueAnswer(platform::mrYes);
         f->ComStatusGaLEDDblClick(nullptr);
         ASSERT_FALSE(f->IsOnLine());
         ASSERT_TRUE(KeypadForm->OnLineTransparentButton->isVisibleTo(KeypadForm));
         t->QueueSetUp(SetUpEnd::Accepted, KeypadForm, seen);
         KeypadForm->OnLineTransparentButtonClick(nullptr);
         EXPECT_TRUE(KeypadForm->isVisible());
         KeypadForm->close();
     },
     true},
    {"Trend", false,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         t->Shown(ScopeForm, [f] { f->TrendTransparentButtonClick(nullptr); }, [t, seen] {
             t->QueueSetUp(SetUpEnd::Accepted, ScopeForm, seen);
             ScopeForm->StartUiPowerButtonClick(nullptr); // Off Line: the set-up first
         });
     },
     true},
    {"Monitor", false,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         t->Shown(MonitorForm, [f] { f->MonitorTransparentButtonClick(nullptr); }, [t, seen] {
             t->QueueSetUp(SetUpEnd::Accepted, MonitorForm, seen);
             MonitorForm->StartUiPowerButtonClick(nullptr); // Off Line: the set-up first
         });
     },
     true},
    {"QuickSetup", true,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         DialogService::QueueModal([](QDialog*) {
             QSsourceForm->DriveGaLEDClick();
             QSsourceForm->OKTransparentButtonClick();
             return int(platform::mrOk);
         });
         t->QueueTheirOwnConnectingWindow(); // while the wizard reads the drive
         t->Shown(QuickSetupForm, [f] { f->QuickSetupTransparentButtonClick(nullptr); },
                  [t, seen] { t->SetUpUnder(QuickSetupForm, seen); });
     },
     true},
    {"AutoTuning", true,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         t->QueueTheirOwnConnectingWindow();
         t->Shown(AutoTuningForm, [f] { f->AutoTuningClick(nullptr); },
                  [t, seen] { t->SetUpUnder(AutoTuningForm, seen); });
     },
     true},
    {"PID", true,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         t->QueueTheirOwnConnectingWindow();
         t->Shown(PIDForm, [f] { f->PIDControlClick(nullptr); },
                  [t, seen] { t->SetUpUnder(PIDForm, seen); });
     },
     true},
    {"Advance", false,
     [](FromAnotherWindow* t, SetUpSeen* seen) {
         TMainForm* f = t->Main();
         t->Shown(AdvanceForm, [f] { f->AdvanceTransparentButtonClick(nullptr); }, [t, seen] {
             t->QueueSetUp(SetUpEnd::Accepted, AdvanceForm, seen);
             AdvanceForm->ProtocolTransparentButtonClick(nullptr);
             EXPECT_EQ(t->Main()->OperatingMode, omAdvance);
             EXPECT_FALSE(BlockedByModal(AdvanceForm));
         });
     },
     false},
};

TEST_P(FromAnotherWindow, TheConnectingWindowClosesAtTheIdentification)
{
    const HolderCase c = std::get<0>(GetParam());
    StartDrive(std::get<1>(GetParam()));
    if (c.onLineFirst) {
        GoOnLine(rtu_);
        ASSERT_TRUE(linktest::QuietLink(form));
    }
    DialogService::ClearShown();
    SetUpSeen seen;
    c.run(this, &seen);
    if (!c.startsTheLink) {
        // The tool takes the settings; the link does not start, and nothing waits for it.
        EXPECT_FALSE(seen.connectingShown);
        EXPECT_LT(IndexShown(QStringLiteral("InitialForm")), 0);
        EXPECT_GE(IndexShown(QStringLiteral("ComSetupForm")), 0);
        EXPECT_EQ(form->ApdComPort1->ComNumber(), 1);
        return;
    }
    ExpectClosedAfterIdentification(seen);
    EXPECT_FALSE(InitialForm->isVisible());
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_EQ(form->OperatingMode, omMain);
}

INSTANTIATE_TEST_SUITE_P(
    AsciiAndRtu, FromAnotherWindow,
    ::testing::Combine(::testing::ValuesIn(kHolders), ::testing::Bool()),
    [](const auto& info) { return FramedName(info); });

} // namespace
