// The main window's tool-window launchers: refusals off line, the link hand-over around a tool
// window (end to end against the simulated drive), the operating mode while a window shows, the
// communication set-up, the parameter window's keypad read, the quick-setup sources, the
// auto-tuning and PID fills, the About box and caption editing in place.
#include "support/ProgramWindows.h"
#include "link/LinkTestSupport.h"

#include "advanced/Advance.h"
#include "app/Com_setup.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uihyperctrls.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Multistep.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "project/About.h"
#include "project/Edit.h"
#include "project/Initial.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "support/Mouse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

using platform::DialogService;
using platform::ShownDialog;
using testsupport::WaitUntil;

namespace {

// Fixture for the launcher tests. SetUp builds a fresh set of windows for each test, so a test may
// change fields of a form without putting them back. Modal windows do not wait for a user: a
// handler queued with DialogService before the launch runs in place of the user, checks or changes
// the state while the window counts as shown, and its return value is the modal result. Queue the
// handlers first, then call the launcher, then check what was recorded.
class Launchers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form globals are filled here, which is why MainForm is read on the line after and
        // not in the constructor.
        logo = testsupport::BuildWindows<ComSetupForm, ScopeForm, MonitorForm, ParameterForm, KeypadForm, InitialForm, AboutForm, QuickSetupForm, QSsourceForm, AdvanceForm, AutoTuningForm, PIDForm, EditForm>();
        form = MainForm;
    }
    void TearDown() override
    {
        // Several tests end with the link running, for example after a resumed connection. The
        // timer stops before the windows go, so that no tick falls into their destruction.
        form->TxTimer->stop();
        testsupport::DestroyWindows();
    }

    // The LED as the first good reply leaves it; the port stays closed.
    void ShowOnLine()
    {
        // Caption and colour are all that is set, yet IsOnLine then answers true and the launchers
        // take the on-line path. Tests that need real replies use LaunchersOnLine instead.
        form->ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
        form->ComStatusGaLED->LED()->SetColorOn(platform::clLime);
    }

    // The modal shows, in order, with the operating mode each one was shown in.
    struct Modal {
        // The mode is copied while the modal runs, because the launcher has put omMain back by the
        // time the test can look at the form.
        QString name;
        int mode;
    };
    // Grows over the whole test. A test that launches several times and compares names per launch
    // has to clear it in between.
    std::vector<Modal> modals;
    // Queues one handler for each of the next `count` modals. The handlers run later, inside the
    // launcher, so `act` is captured by value; whatever `act` itself captures by reference must
    // still be alive then. A modal without a queued handler leaves no entry in `modals`, so
    // `count` has to match the windows the test wants to see.
    void RecordModals(int count, std::function<void(QDialog*)> act = {})
    {
        for (int i = 0; i < count; ++i)
            DialogService::QueueModal([this, act](QDialog* d) {
                // Recorded before `act` runs, so a change `act` makes to the form cannot alter the
                // entry.
                modals.push_back({d->objectName(), form->OperatingMode});
                if (act)
                    act(d);
                // The modal ends as if confirmed with OK. A window that keeps its own confirmation
                // flag, as QSsourceForm does, needs that set in `act` as well.
                return int(platform::mrOk);
            });
    }
    QStringList ModalNames() const
    {
        QStringList names;
        for (const Modal& m : modals)
            names << m.name;
        return names;
    }

    // Pictures are compared as QImage because its equality goes by the pixels, while QPixmap
    // offers no such comparison.
    static QImage Picture(const QLabel* label) { return label->pixmap().toImage(); }
    // The main window's drive picture as the auto-tuning window shows it: whole, in its panel.
    static QImage TuningPicture(const QLabel* logo)
    {
        // The target size comes from the label itself, so the expected picture follows a change of
        // the window's layout. Aspect and smoothing flags must match the program's own scaling,
        // since the result is compared pixel by pixel.
        const QLabel* image = AutoTuningForm->Image1;
        return logo->pixmap()
            .scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .toImage();
    }

    // Being a member, the script is in place before SetUp builds the first window and lasts past
    // TearDown. Declared ahead of `logo`, it is also destroyed after it.
    platform::ScriptedDialogs dialogs;
    // Owned by the fixture and released after TearDown has destroyed the windows. The tests read
    // the message texts from it and change its language and brand settings.
    std::unique_ptr<TLogoForm> logo;
    // Borrowed from the MainForm global: null before SetUp and not to be used after TearDown.
    TMainForm* form = nullptr;
};

// A window's launcher as a function, not a member pointer: GCC's sanitizers check a call through a
// member pointer taken from a table wrongly.
using Launcher = void (*)(TMainForm*);

// ---- refusals off line ------------------------------------------------------------------------

struct Refusal {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold letters
    // and digits only.
    const char* name;
    Launcher launcher;
    // Index into the logo form's MsgStr, so the expected text comes from the same table the
    // program shows it from.
    int message;
    const char* caption;
};

// ShowOnLine is not called here, so each launcher meets the link as the windows are built: off
// line.
class Refusals : public Launchers, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, OffLineTheWindowIsRefusedWithItsMessageAndNothingOpens)
{
    const Refusal r = GetParam();
    r.launcher(form);
    const auto& shown = DialogService::Shown();
    // Exactly one entry means the message came and no modal tool window followed it.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ShownDialog::Kind::Message);
    EXPECT_EQ(shown[0].text, logo->MsgStr[r.message]);
    EXPECT_EQ(shown[0].caption, QString::fromLatin1(r.caption));
    EXPECT_EQ(shown[0].type, platform::MsgDlgType::mtWarning);
    EXPECT_EQ(shown[0].buttons, int(platform::mbOK));
    EXPECT_EQ(form->OperatingMode, omMain);
    // The keypad window opens non-modally and leaves no entry in Shown(), so its visibility has to
    // be checked separately.
    EXPECT_FALSE(KeypadForm->isVisible());
    // A refusal must not start the link either.
    EXPECT_FALSE(form->TxTimer->isActive());
}

// The lambdas capture nothing, which lets them convert to the plain function pointer type
// Launcher. Quick setup stands apart from the other three: it refuses with message 5 under its own
// caption, where they use message 1.
INSTANTIATE_TEST_SUITE_P(
    EveryRefusingLauncher, Refusals,
    ::testing::Values(Refusal{"Keypad", [](TMainForm* f) { f->KeypadTransparentButtonClick(nullptr); }, 1, "Cofirm"},
                      Refusal{"QuickSetup", [](TMainForm* f) { f->QuickSetupTransparentButtonClick(nullptr); }, 5,
                              "Warning Message"},
                      Refusal{"AutoTuning", [](TMainForm* f) { f->AutoTuningClick(nullptr); }, 1, "Cofirm"},
                      Refusal{"PID", [](TMainForm* f) { f->PIDControlClick(nullptr); }, 1, "Cofirm"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the operating mode while a tool window shows -------------------------------------------

struct ModeCase {
    const char* name;
    Launcher launcher;
    // Object names of the modal windows in the order they must appear. The length also decides how
    // many handlers the test queues.
    QStringList shown;
    // The mode expected in each window of the launch, the connecting window and the source
    // question included, not just in the tool window at the end.
    int mode;
};

// Runs each modal launcher on line, where the ones that refuse off line go through as well.
class Modes : public Launchers, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, TheWindowShowsInItsModeAndTheMainModeComesBack)
{
    const ModeCase c = GetParam();
    ShowOnLine();
    // Shown beforehand, so that the launcher has an open keypad window to close.
    KeypadForm->show();
    // With the file source unchecked, quick setup takes the drive as its source. That is why its
    // row in the table has InitialForm between the question and the tool window.
    QSsourceForm->FileGaLED->SetChecked(false);
    // Setting Confirmed stands for the user's choice in the source window. Without it the
    // quick-setup launch would end after that first window and the list of names would come out
    // short.
    RecordModals(int(c.shown.size()), [](QDialog* d) {
        if (d == QSsourceForm)
            QSsourceForm->Confirmed = 1;
    });
    c.launcher(form);
    EXPECT_EQ(ModalNames(), c.shown);
    for (const Modal& m : modals)
        EXPECT_EQ(m.mode, c.mode) << m.name.toStdString();
    // Checked after the launcher has returned: the mode belongs to the time the window shows and
    // must not outlast it.
    EXPECT_EQ(form->OperatingMode, omMain);
    EXPECT_FALSE(KeypadForm->isVisible()) << "the keypad window is closed first";
}

// The modes are written as numbers, so renumbering the enumeration shows up here. Quick setup, for
// example, must give three recorded windows, each with mode 5; auto-tuning gives two, each with
// mode 7.
INSTANTIATE_TEST_SUITE_P(
    EveryModalLauncher, Modes,
    ::testing::Values(
        ModeCase{"Parameter", [](TMainForm* f) { f->ParameterTransparentButtonClick(nullptr); }, {"ParameterForm"}, 4},
        ModeCase{"Trend", [](TMainForm* f) { f->TrendTransparentButtonClick(nullptr); }, {"ScopeForm"}, 2},
        ModeCase{"Monitor", [](TMainForm* f) { f->MonitorTransparentButtonClick(nullptr); }, {"MonitorForm"}, 3},
        ModeCase{"Advance", [](TMainForm* f) { f->AdvanceTransparentButtonClick(nullptr); }, {"AdvanceForm"}, 6},
        ModeCase{"QuickSetup", [](TMainForm* f) { f->QuickSetupTransparentButtonClick(nullptr); },
                 {"QSsourceForm", "InitialForm", "QuickSetupForm"}, 5},
        ModeCase{"AutoTuning", [](TMainForm* f) { f->AutoTuningClick(nullptr); }, {"InitialForm", "AutoTuningForm"}, 7},
        ModeCase{"PID", [](TMainForm* f) { f->PIDControlClick(nullptr); }, {"InitialForm", "PIDForm"}, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launchers, ButtonsAndMenuItemsOpenTheirWindows)
{
    // Six actions follow but five windows are expected, since the multi-step item is disabled.
    RecordModals(5);
    // A click is a press and a release at the same point of the button; the other windows are
    // reached through their menu actions or the handler.
    testsupport::Press(form->ParameterTransparentButton, QPoint(4, 4));
    testsupport::Release(form->ParameterTransparentButton, QPoint(4, 4));
    form->Trend->trigger();
    form->Advance->trigger();
    form->MultiStep->trigger(); // hidden and disabled: a disabled action does not fire
    form->HelpAboutItem->trigger();
    // Off line, a double click on the link LED opens the set-up as its button does.
    form->ComStatusGaLEDDblClick(nullptr);
    EXPECT_EQ(ModalNames(), (QStringList {"ParameterForm", "ScopeForm", "AdvanceForm",
                                          "AboutForm", "ComSetupForm"}));
}

TEST_F(Launchers, TheKeypadShowsBesideTheOthersWithoutAModeOfItsOwn)
{
    ShowOnLine();
    // Set to a mode other than omMain, so that a launcher which wrote any mode of its own, or
    // reset it, would be noticed below.
    form->OperatingMode = omTrend;
    form->KeypadTransparentButtonClick(nullptr);
    EXPECT_TRUE(KeypadForm->isVisible());
    // Tag tells whether the keypad window counts as open: 1 from its opening, 0 once it is closed.
    // The communication set-up uses it to decide whether to raise the window again.
    EXPECT_EQ(KeypadForm->Tag, 1);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(form->OperatingMode, omTrend);
    KeypadForm->close();
    EXPECT_EQ(KeypadForm->Tag, 0);
}

TEST_F(Launchers, TrendAndMonitorOfferTheirKeypadButtonOnlyOnLine)
{
    // No handler is queued, as the state of the button can still be read after the modal has
    // returned. The launcher sets it at launch, from the link's state at that moment.
    form->TrendTransparentButtonClick(nullptr);
    EXPECT_FALSE(ScopeForm->KeypadTransparentButton->isEnabled());
    ShowOnLine();
    form->MonitorTransparentButtonClick(nullptr);
    EXPECT_TRUE(MonitorForm->KeypadTransparentButton->isEnabled());
}

// ---- the link hand-over, end to end ---------------------------------------------------------

class LaunchersOnLine : public Launchers {
protected:
    // Brings the main window on line against a drive the test has already started on port 1. The
    // patient limits go in before the first request, so the identification waits by them too. The
    // function returns void because the ASSERT macros leave the function they stand in with a
    // plain return.
    void GoOnLine()
    {
        // No late reply may time out and leave its request to arrive while the line should be quiet.
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        ASSERT_TRUE(linktest::GoOnLine(*form, false));
        ASSERT_TRUE(form->IsOnLine());
    }
    // A drive with default settings except for its series. The tests built on it expect that
    // series' status poll and its PID rows, so a change of series here has to be followed there.
    static sim::DriveConfig Quill()
    {
        sim::DriveConfig c;
        c.series = dsQuill;
        return c;
    }
};

// The handler looks at the link from inside the open window, and the code after the launcher looks
// at it once the window has closed. The number of requests seen while open is the border between
// the two.
TEST_F(LaunchersOnLine, TrafficStopsWhileTheParameterWindowShowsAndResumesAfter)
{
    linktest::DriveOnPort1 port(Quill());
    ASSERT_TRUE(port.started);
    GoOnLine();
    // Starts at -1 and `quiet` at false, so the test fails if the handler never runs.
    qsizetype whileOpen = -1;
    bool quiet = false;
    DialogService::QueueModal([&](QDialog* d) {
        EXPECT_EQ(d, ParameterForm);
        EXPECT_EQ(form->OperatingMode, omParameter);
        EXPECT_FALSE(form->TxTimer->isActive());
        EXPECT_FALSE(form->RxTimer->isActive());
        // The launcher empties the queue before it shows the window; the request queued below must
        // already be gone here.
        EXPECT_TRUE(form->RequestQueue.Empty());
        // A request already on the wire may still arrive; after that the line stays quiet.
        testsupport::Pump(100);
        // Counted after the first 100 ms, so a request that was on its way does not spoil the
        // comparison. In the following 400 ms the count must not move.
        whileOpen = port.Requests().size();
        testsupport::Pump(400);
        quiet = port.Requests().size() == whileOpen;
        return int(platform::mrOk);
    });
    // A request waiting to go when the window opens is dropped, not sent.
    form->QueueRequest(rkParameterRead, QStringLiteral("FF0301000001"));
    // No event loop runs between this start and the click, so the timer cannot send the queued
    // request before the window takes over.
    form->TxTimer->start();
    form->ParameterTransparentButtonClick(nullptr);
    EXPECT_TRUE(quiet);
    EXPECT_FALSE(port.Requests().contains(QStringLiteral("FF0301000001")));
    EXPECT_EQ(form->OperatingMode, omMain);
    EXPECT_TRUE(form->TxTimer->isActive());
    // Three more requests than at the quiet count can only come from the resumed link.
    ASSERT_TRUE(WaitUntil([&] { return port.Requests().size() >= whileOpen + 3; }));
    // The list is cut at the quiet count, so a poll sent before the window opened cannot satisfy
    // the check.
    EXPECT_TRUE(port.Requests().mid(whileOpen).contains(linktest::StatusPollText(dsQuill)));
    EXPECT_TRUE(form->IsOnLine());
}

// The counterpart of the parameter window: here the requests must keep coming while the modal is
// shown.
TEST_F(LaunchersOnLine, TheTrendWindowLeavesTheStatusPollsRunning)
{
    linktest::DriveOnPort1 port(Quill());
    ASSERT_TRUE(port.started);
    GoOnLine();
    bool polled = false;
    DialogService::QueueModal([&](QDialog*) {
        // Counted inside the window, so that the three further requests are ones sent while it
        // shows.
        const qsizetype before = port.Requests().size();
        polled = WaitUntil([&] { return port.Requests().size() >= before + 3; });
        return int(platform::mrOk);
    });
    form->TrendTransparentButtonClick(nullptr);
    EXPECT_TRUE(polled);
}

TEST_F(LaunchersOnLine, ThePIDWindowOpensFilledForTheDriveAndTheLinkResumesAfter)
{
    linktest::DriveOnPort1 port(Quill());
    ASSERT_TRUE(port.started);
    GoOnLine();
    bool readRan = false;
    // The timer's state is copied while PIDForm shows, because closing the window stops it before
    // the launcher returns.
    RecordModals(2, [&](QDialog* d) {
        if (d == PIDForm)
            readRan = PIDForm->RdTimer->isActive();
    });
    form->PIDControlClick(nullptr);
    EXPECT_EQ(ModalNames(), (QStringList {"InitialForm", "PIDForm"}));
    // The row count includes the heading, so 9 means eight parameter rows.
    EXPECT_EQ(PIDForm->ParaProStringGrid->GetRowCountEx(), 9);
    EXPECT_EQ(PIDForm->ParaProStringGrid->GetCellEx(0, 3), QStringLiteral("10-02"));
    // Column 0 holds the number as the user reads it, column 8 the register in hexadecimal: group
    // 10 is 0A, so 10-02 becomes 0A02.
    EXPECT_EQ(PIDForm->ParaProStringGrid->GetCellEx(8, 3), QStringLiteral("0A02"));
    // A flag at 1 means that no read or write is being waited for; a request clears it to 0 and
    // its answer sets it again.
    EXPECT_EQ(form->ParameterInfo.ReadDone, 1);
    EXPECT_EQ(form->ParameterInfo.WriteDone, 1);
    EXPECT_TRUE(readRan) << "the window reads while it is shown";
    EXPECT_FALSE(PIDForm->RdTimer->isActive()) << "and stops reading when it closes";
    // Counted after the window has closed, so the two further requests prove that the link runs
    // again and are not left over from the window's own reads.
    const qsizetype after = port.Requests().size();
    EXPECT_TRUE(WaitUntil([&] { return port.Requests().size() >= after + 2; }));
    EXPECT_EQ(form->OperatingMode, omMain);
}

// ---- communication set-up -------------------------------------------------------------------

TEST_F(Launchers, SetUpOnLineAnsweredNoOnlyWritesTheHistoryAndRaisesTheKeypad)
{
    ShowOnLine();
    form->TxTimer->start();
    form->QueueRequest(rkStatusPoll);
    KeypadForm->Tag = 1; // open, but behind the main window
    // Answers the question whether to leave the running link. No modal is queued, because with No
    // the set-up dialog must not appear.
    DialogService::QueueAnswer(platform::mrNo);
    form->ComSetupTransparentButtonClick(nullptr);

    const auto& shown = DialogService::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, logo->MsgStr[0]);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Cofirm"));
    EXPECT_EQ(shown[0].type, platform::MsgDlgType::mtConfirmation);
    const QStringList history = form->MessageMemo->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text also gives one entry, so the size alone does not prove that a line
    // was written; the check of its ending does.
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history[0].endsWith(QStringLiteral(" > Setup the Com port and protocol")));
    // From here on the link must be just as it was left: timer running, still on line, the one
    // queued poll neither sent nor dropped.
    EXPECT_TRUE(form->TxTimer->isActive());
    EXPECT_TRUE(form->IsOnLine());
    EXPECT_EQ(form->RequestQueue.Size(), 1);
    EXPECT_EQ(form->OperatingMode, omMain);
    // The window was never shown in this test. Tag at 1 is what made the launcher bring it up.
    EXPECT_TRUE(KeypadForm->isVisible());
}

TEST_F(Launchers, SetUpOffLineStartsTheLinkAfreshWithOKDisabledUntilTheDialogEnablesIt)
{
    // A leftover poll, there to show that the link start throws away what was waiting.
    form->QueueRequest(rkStatusPoll, QStringLiteral("FF0321000010"));
    bool okDisabled = false;
    int queued = -1;
    // The button and the queue are read inside the dialog, since the link start happens before it
    // shows and later steps change both.
    DialogService::QueueModal([&](QDialog* d) {
        EXPECT_EQ(d, ComSetupForm);
        okDisabled = !ComSetupForm->OKBitBtn->isEnabled();
        queued = int(form->RequestQueue.Size());
        form->TxTimer->start(); // what Accept does after a good test
        return int(platform::mrOk);
    });
    // The connecting window follows because the first handler left the transmit timer running. It
    // is stopped here, so that the second launch below begins with a stopped link.
    DialogService::QueueModal([&](QDialog* d) {
        EXPECT_EQ(d, InitialForm);
        form->TxTimer->stop();
        return int(platform::mrOk);
    });
    form->ComSetupTransparentButtonClick(nullptr);
    EXPECT_TRUE(okDisabled);
    EXPECT_EQ(queued, 2) << "the link start queued the identification in place of the poll";
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[1].text, QStringLiteral("InitialForm"));

    // Cancelled: no connecting window.
    DialogService::ClearShown();
    // This time no handler is queued and nothing starts the timer, so the launcher must end after
    // the set-up dialog.
    form->ComSetupTransparentButtonClick(nullptr);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, QStringLiteral("ComSetupForm"));
}

TEST_F(Launchers, SetUpOverTheParameterWindowHandsTheLinkBackToIt)
{
    // Set by hand, as if the set-up had been asked for from an open parameter window.
    form->OperatingMode = omParameter;
    DialogService::QueueModal([&](QDialog*) {
        // The set-up itself works in the main mode; the previous mode is remembered and restored
        // after it.
        EXPECT_EQ(form->OperatingMode, omMain);
        form->TxTimer->start();
        return int(platform::mrOk);
    });
    DialogService::QueueModal([&](QDialog*) { return int(platform::mrOk); });
    form->ComSetupTransparentButtonClick(nullptr);
    EXPECT_EQ(form->OperatingMode, omParameter);
    // The first handler started the transmit timer, so the launcher has to stop it again: while
    // the parameter window shows, the main window must not send.
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->RxTimer->isActive());
    EXPECT_TRUE(form->RequestQueue.Empty());
}

// ---- parameter window -----------------------------------------------------------------------

TEST_F(Launchers, ParameterWindowOffLineLeavesTheLinkStopped)
{
    // Opened first, so that both its closing and the end of its reads are really put to the test.
    KeypadForm->show();
    RecordModals(1, [this](QDialog*) {
        EXPECT_FALSE(form->TxTimer->isActive());
        EXPECT_FALSE(KeypadForm->isVisible());
    });
    form->ParameterTransparentButtonClick(nullptr);
    ASSERT_EQ(ModalNames(), QStringList {"ParameterForm"});
    EXPECT_EQ(modals[0].mode, omParameter);
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->RxTimer->isActive());
    EXPECT_FALSE(KeypadForm->GetDataTimer->isActive());
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_EQ(form->OperatingMode, omMain);
}

TEST_F(Launchers, ReservedParametersAreOfferedOnlyWhenTheDriveAllowsThem)
{
    // Allowed first, then not allowed: the second pass shows that the item is set anew at each
    // launch and does not stay enabled.
    for (quint8 flag : {1, 0}) {
        form->AddressInfo.ReservedParaFlag = flag;
        // Starts as the opposite of the expected value, so the check fails if the handler never
        // runs.
        bool enabled = !flag;
        DialogService::QueueModal([&](QDialog*) {
            enabled = ParameterForm->ShowReservedParameters->isEnabled();
            return int(platform::mrOk);
        });
        form->ParameterTransparentButtonClick(nullptr);
        EXPECT_EQ(enabled, bool(flag));
    }
}

TEST_F(Launchers, ClosingTheParameterWindowAfterAKeypadReadLeavesTheLinkOffLine)
{
    ShowOnLine();
    form->TxTimer->start();
    DialogService::QueueModal([&](QDialog*) {
        // The keypad read: its own link settings, the series marked as a keypad.
        form->AddressInfo.DriveSeries = dsKeypad;
        // The flag and the two timers are set so that closing the window has something to undo.
        // The launch began on line, so going off line must come from the series mark and not from
        // the starting state.
        form->AddressInfo.NewStatus = 1;
        form->TxTimer->start();
        form->RxTimer->start();
        return int(platform::mrOk);
    });
    form->ParameterTransparentButtonClick(nullptr);
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_EQ(form->ComStatusGaLED->LED()->ColorOn(), platform::clRed);
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->RxTimer->isActive());
    EXPECT_FALSE(KeypadForm->GetDataTimer->isActive());
    EXPECT_EQ(form->AddressInfo.NewStatus, 0);
    EXPECT_EQ(form->OperatingMode, omMain);
}

// ---- quick setup ------------------------------------------------------------------------------

TEST_F(Launchers, QuickSetupTakesItsValuesFromTheChosenSource)
{
    ShowOnLine();
    struct Source {
        bool confirmed;
        bool file;
        QStringList shown;
    };
    // The drive needs the connecting window before the tool, a file goes straight to it, and an
    // unconfirmed question ends the launch.
    const Source sources[] = {
        {true, false, {"QSsourceForm", "InitialForm", "QuickSetupForm"}},
        {true, true, {"QSsourceForm", "QuickSetupForm"}},
        {false, false, {"QSsourceForm"}},
    };
    for (const Source& s : sources) {
        // The three launches share one set of windows. The names, the slot and the read timer are
        // reset, so that each round is judged by its own launch.
        modals.clear();
        QuickSetupForm->SlotIndex = 0;
        QuickSetupForm->RDTimer->stop();
        // The two choices exclude each other and are set as a pair, since changing one from code
        // is not relied on to change the other.
        QSsourceForm->FileGaLED->SetChecked(s.file);
        QSsourceForm->DriveGaLED->SetChecked(!s.file);
        RecordModals(int(s.shown.size()), [&](QDialog* d) {
            if (d == QSsourceForm)
                QSsourceForm->Confirmed = s.confirmed ? 1 : 0;
        });
        form->QuickSetupTransparentButtonClick(nullptr);
        EXPECT_EQ(ModalNames(), s.shown);
        // Reading begins only for a confirmed drive source. For the second case, confirmed with
        // file, this is false: slot 0 and a stopped read timer are expected, although the tool
        // window was shown.
        const bool fromDrive = s.confirmed && !s.file;
        EXPECT_EQ(QuickSetupForm->SlotIndex, fromDrive ? 1 : 0);
        EXPECT_EQ(QuickSetupForm->RDTimer->isActive(), fromDrive);
        // The launcher clears the confirmation after use, so that an earlier OK cannot count for
        // the next launch.
        EXPECT_EQ(QSsourceForm->Confirmed, 0);
        EXPECT_EQ(form->ParameterInfo.ReadDone, 1);
        EXPECT_EQ(form->OperatingMode, omMain);
        EXPECT_TRUE(form->TxTimer->isActive()) << "on line the link resumes";
        // Stopped so that the next round's check sees a timer its own launch has started.
        form->TxTimer->stop();
    }
    // The file source reads cleanly here: no warning was shown.
    for (const auto& d : DialogService::Shown())
        EXPECT_EQ(d.kind, ShownDialog::Kind::Modal) << d.text.toStdString();
}

// ---- advanced tool ----------------------------------------------------------------------------

TEST_F(Launchers, TheAdvancedToolIsCaptionedWithTheSetUpDialogsSettings)
{
    // The caption is put together from the dialog's boxes and needs no connection: this test stays
    // off line throughout.
    ComSetupForm->ComPortComboBox->setCurrentText(QStringLiteral("4"));
    ComSetupForm->BaudComboBox->setCurrentText(QStringLiteral("9600"));
    ComSetupForm->ModeComboBox->setCurrentText(QStringLiteral("ASCII"));
    ComSetupForm->DataBitsComboBox->setCurrentText(QStringLiteral("7"));
    ComSetupForm->ParityComboBox->setCurrentText(QStringLiteral("N"));
    ComSetupForm->StopBitsComboBox->setCurrentText(QStringLiteral("2"));
    RecordModals(1);
    form->AdvanceTransparentButtonClick(nullptr);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].caption,
              QStringLiteral("Advance - Com 4 , BaudRate 9600 , Protocol < ASCII , 7 , N , 2 >"));
}

// ---- auto-tuning and PID fills ---------------------------------------------------------------

class Fills : public Launchers {
protected:
    // Puts the window on line and gives the two lists of tuning methods known texts, one of three
    // items and one of four, so that a test can tell which list a series was given.
    void SetUp() override
    {
        Launchers::SetUp();
        ShowOnLine();
        const char* const general[] = {"Static", "Rotating", "No tuning"};
        for (int i = 0; i < 3; ++i)
            AutoTuningForm->MethodItemTexts[i] = QString::fromLatin1(general[i]);
        const char* const motor[] = {"None", "Rotating", "Static", "Rotating, no load"};
        for (int i = 0; i < 4; ++i)
            AutoTuningForm->MotorMethodItemTexts[i] = QString::fromLatin1(motor[i]);
    }
    // Opens the auto-tuning window for a series written straight into the address data, without a
    // drive to report it. Can be called repeatedly in one test; each call fills the same grid
    // again.
    void OpenAutoTuning(int series)
    {
        form->AddressInfo.DriveSeries = quint8(series);
        RecordReads(AutoTuningForm, AutoTuningForm->RdTimer);
        form->AutoTuningClick(nullptr);
    }
    // Whether a tuning window's read timer ran while the window was shown.
    void RecordReads(QDialog* window, QTimer* timer)
    {
        // Cleared at each call, so a second launch in the same test cannot pass on the first one's
        // result.
        readRanWhileShown = false;
        // Two modals: the connecting window first, then the tool window, and only the second one's
        // timer is of interest.
        RecordModals(2, [this, window, timer](QDialog* d) {
            if (d == window)
                readRanWhileShown = timer->isActive();
        });
    }
    bool readRanWhileShown = false;
    // The cells of one column from `fromRow` to `toRow`, both included. Rows past the displayed
    // count can be read too, which the register checks make use of.
    QStringList Column(TProStringGrid* grid, int col, int fromRow, int toRow) const
    {
        QStringList cells;
        for (int r = fromRow; r <= toRow; ++r)
            cells << grid->GetCellEx(col, r);
        return cells;
    }
    QStringList Options() const
    {
        QStringList items;
        for (int i = 0; i < AutoTuningForm->TuneParaComboBox->count(); ++i)
            items << AutoTuningForm->TuneParaComboBox->itemText(i);
        return items;
    }
};

TEST_F(Fills, AutoTuningForCorvelSetsOnlyTheMotorSelectRegister)
{
    OpenAutoTuning(dsCorvel);
    TProStringGrid* grid = AutoTuningForm->ParaProStringGrid;
    EXPECT_EQ(grid->GetRowCountEx(), 12);
    // With a row count of 12 the last displayed row is 11, so row 13 lies out of sight. The window
    // keeps a register there that it needs but does not list.
    EXPECT_EQ(grid->GetCellEx(8, 13), QStringLiteral("050A"));
    EXPECT_EQ(grid->GetCellEx(0, 1), QString()) << "the motor-select read decides the rows";
    // The cast makes the comparison hold whether the field is signed and stands at -1 or unsigned
    // and stands at 255. Series whose rows are known at once start at 0 instead.
    EXPECT_EQ(quint8(AutoTuningForm->ReadRow), 255);
    // The four-item motor list; other series get the general list of three.
    EXPECT_EQ(Options(), (QStringList {"None", "Rotating", "Static", "Rotating, no load"}));
    EXPECT_FALSE(AutoTuningForm->MotorSelTransparentButton->isHidden());
    EXPECT_TRUE(readRanWhileShown);
    EXPECT_FALSE(AutoTuningForm->RdTimer->isActive()) << "closing the window ends its reads";
    EXPECT_EQ(Picture(AutoTuningForm->Image1), TuningPicture(form->LogoImage));
}

TEST_F(Fills, AutoTuningForAnotherSeriesWritesItsRowsAndTheTuningRegister)
{
    OpenAutoTuning(dsRook);
    TProStringGrid* grid = AutoTuningForm->ParaProStringGrid;
    EXPECT_EQ(grid->GetRowCountEx(), 8);
    EXPECT_EQ(Column(grid, 0, 1, 7),
              (QStringList {"01-01", "01-02", "07-00", "-----", "07-06", "07-01", "07-05"}));
    // Read one row further than the displayed rows 1 to 7: row 8 holds the tuning register 0704.
    // Row 4 has no parameter in this series, so its number is dashes and its register the text
    // null.
    EXPECT_EQ(Column(grid, 8, 1, 8),
              (QStringList {"0101", "0102", "0700", "null", "0706", "0701", "0705", "0704"}));
    EXPECT_EQ(AutoTuningForm->ReadRow, 0);
    EXPECT_EQ(Options(), (QStringList {"Static", "Rotating", "No tuning"}));
    EXPECT_TRUE(AutoTuningForm->MotorSelTransparentButton->isHidden());
    EXPECT_EQ(Picture(AutoTuningForm->Image1), TuningPicture(form->LogoImage));

    // Harrow: its Pr. No texts are the decimal register numbers.
    OpenAutoTuning(dsHarrow);
    // Decimal 148 is 94 in hexadecimal, which the next check finds in the register column.
    EXPECT_EQ(grid->GetCellEx(0, 4), QStringLiteral("0148"));
    EXPECT_EQ(grid->GetCellEx(8, 4), QStringLiteral("0094"));
    EXPECT_EQ(grid->GetCellEx(8, 8), QStringLiteral("0067"));
}

TEST_F(Fills, AnUnknownSeriesOrAnOverlongStepCountStaysInsideTheTables)
{
    // A series without tuning rows leaves the heading alone, hence a count of 1 and an empty first
    // register.
    OpenAutoTuning(dsKeypad);
    EXPECT_EQ(AutoTuningForm->ParaProStringGrid->GetRowCountEx(), 1);
    EXPECT_EQ(AutoTuningForm->ParaProStringGrid->GetCellEx(8, 1), QString());

    // A count far past the table's size is cut to what fits: 24 rows and the heading make 25. The
    // changed count goes away with this test's windows.
    AutoTuningForm->ParaCount[dsQuill] = 100;
    OpenAutoTuning(dsQuill);
    EXPECT_EQ(AutoTuningForm->ParaProStringGrid->GetRowCountEx(), 25);

    PIDForm->ParaCount[dsQuill] = 200;
    form->AddressInfo.DriveSeries = dsQuill;
    form->PIDControlClick(nullptr);
    // The PID table is shorter: 14 rows and the heading.
    EXPECT_EQ(PIDForm->ParaProStringGrid->GetRowCountEx(), 15);

    // No series has this number. The launcher must not use it as an index; it shows no rows and
    // falls back to the Quill diagram.
    form->AddressInfo.DriveSeries = 250;
    form->PIDControlClick(nullptr);
    EXPECT_EQ(PIDForm->ParaProStringGrid->GetRowCountEx(), 1);
    EXPECT_EQ(Picture(PIDForm->PIDImage), Picture(PIDForm->PIDPictureQuill));
}

struct PidCase {
    int series;
    // Parameter rows without the heading. With 0 the two texts below are not looked at.
    int rows;
    const char* lastPrNo;
    const char* lastRegister;
    // A pointer to the member and not to the label, because the table is built before any window
    // exists. The test applies it to the PIDForm of its own run.
    QLabel* TPIDForm::*picture;
};

class PidFills : public Fills, public ::testing::WithParamInterface<PidCase> {};

TEST_P(PidFills, TheWindowShowsTheSeriesRowsAndDiagram)
{
    const PidCase c = GetParam();
    form->AddressInfo.DriveSeries = quint8(c.series);
    // Moved away from the start, so that the check below proves the launcher resets it.
    PIDForm->ReadRow = 5;
    RecordReads(PIDForm, PIDForm->RdTimer);
    form->PIDControlClick(nullptr);
    TProStringGrid* grid = PIDForm->ParaProStringGrid;
    EXPECT_EQ(grid->GetRowCountEx(), c.rows + 1);
    // Without parameter rows, the row to look at would be the heading, so the check is left out.
    if (c.rows > 0) {
        EXPECT_EQ(grid->GetCellEx(0, c.rows), QString::fromLatin1(c.lastPrNo));
        EXPECT_EQ(grid->GetCellEx(8, c.rows), QString::fromLatin1(c.lastRegister));
    }
    EXPECT_EQ(Picture(PIDForm->PIDImage), Picture(PIDForm->*c.picture));
    EXPECT_EQ(PIDForm->ReadRow, 0) << "the read starts at the first row";
    EXPECT_TRUE(readRanWhileShown);
    EXPECT_FALSE(PIDForm->RdTimer->isActive()) << "closing the window ends its reads";
}

// The last row of each series proves both the row count and the conversion to registers. Series 0
// numbers its parameters in plain decimal, so 134 gives 0086; the others use group and number, so
// 10-10 gives 0A0A. Series 3 and 9 have no rows and show the Quill diagram.
INSTANTIATE_TEST_SUITE_P(
    Series, PidFills,
    ::testing::Values(PidCase {0, 14, "134", "0086", &TPIDForm::PIDPictureHarrow},
                      PidCase {1, 8, "10-07", "0A07", &TPIDForm::PIDPictureWicket},
                      PidCase {2, 8, "10-07", "0A07", &TPIDForm::PIDPictureQuill},
                      PidCase {3, 0, "", "", &TPIDForm::PIDPictureQuill},
                      PidCase {4, 10, "08-09", "0809", &TPIDForm::PIDPictureCorvel},
                      PidCase {5, 9, "01-08", "0108", &TPIDForm::PIDPicturePennon},
                      PidCase {6, 8, "10-10", "0A0A", &TPIDForm::PIDPictureRook},
                      PidCase {8, 8, "10-10", "0A0A", &TPIDForm::PIDPictureRooklet},
                      PidCase {9, 0, "", "", &TPIDForm::PIDPictureQuill}),
    [](const auto& info) { return "Series" + std::to_string(info.param.series); });

TEST_F(Fills, Series9ShowsTheSamePIDDiagramAsSeries2AndNotAnotherSeriesOne)
{
    form->AddressInfo.DriveSeries = dsQuill;
    form->PIDControlClick(nullptr);
    // Taken as a copy before the second launch replaces the picture in the same label.
    const QImage quill = Picture(PIDForm->PIDImage);
    form->AddressInfo.DriveSeries = dsCorvan;
    form->PIDControlClick(nullptr);
    EXPECT_EQ(Picture(PIDForm->PIDImage), quill);
    // Shows that the comparison can tell two diagrams apart, without which the equality above
    // would say little.
    EXPECT_NE(Picture(PIDForm->PIDPictureHarrow), quill);
}

TEST_F(Launchers, TuningMethodTextsComeFromTheLoadedLanguage)
{
    logo->LangLoaded = 1;
    logo->AutoTuningText.Label[10] = QStringLiteral("Static");
    logo->AutoTuningText.Label[16] = QStringLiteral("Rotating, no load");
    // A new window is built because the texts are taken over during construction; the fixture's
    // own window was made before the language was set. Label 10 gives the first general method,
    // label 16 the fourth motor method.
    TAutoTuningForm tuning;
    EXPECT_EQ(tuning.MethodItemTexts[0], QStringLiteral("Static"));
    EXPECT_EQ(tuning.MotorMethodItemTexts[3], QStringLiteral("Rotating, no load"));
}

// ---- About ------------------------------------------------------------------------------------

TEST_F(Launchers, AboutTextsFollowTheBrandVariant)
{
    // The texts as designed are kept before the first launch, since the launcher may overwrite
    // them.
    const QString designName = AboutForm->SoftNameLabel->text();
    const QString designWeb = AboutForm->UiWebLabel1->Caption();
    form->HelpAbout(nullptr);
    EXPECT_EQ(AboutForm->SoftNameLabel->text(), designName);
    EXPECT_EQ(AboutForm->UiWebLabel1->URL, designWeb);

    // Changed between two launches of the same window: the texts are chosen each time it opens,
    // not once when it is built.
    logo->BrandVariant = 1;
    form->HelpAbout(nullptr);
    EXPECT_EQ(AboutForm->SoftNameLabel->text(), QStringLiteral("Ostrel PC Software"));
    EXPECT_FALSE(AboutForm->SNLabel->text().isEmpty());
    EXPECT_NE(AboutForm->UiWebLabel1->Caption(), designWeb);
    // The address opened must be the one displayed, also after the brand has replaced the caption.
    EXPECT_EQ(AboutForm->UiWebLabel1->URL, AboutForm->UiWebLabel1->Caption());
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[1].text, QStringLiteral("AboutForm"));
}

// ---- caption editing in place -----------------------------------------------------------------

class CaptionEditing : public Launchers {
protected:
    // Turns on the language editing after the windows are built; without it a right click leaves
    // the captions alone.
    void SetUp() override
    {
        Launchers::SetUp();
        form->ShowLanguageEditing();
    }
    // Presses and releases at one point. The button can be chosen, so the same helper serves to
    // show that the left one does not edit.
    static void RightClick(QWidget* w, Qt::MouseButton button = Qt::RightButton)
    {
        testsupport::Press(w, QPoint(4, 4), button);
        testsupport::Release(w, QPoint(4, 4), button);
    }
    static void QueueEdit(const QString& text)
    {
        // The text is captured by value, as the handler runs only when the dialog opens. The next
        // modal has to be the edit dialog, because the cast does not check it.
        DialogService::QueueModal([text](QDialog* d) {
            static_cast<TEditForm*>(d)->UpdateEdit->setText(text);
            return int(platform::mrOk);
        });
    }
};

TEST_F(CaptionEditing, ExitThenTrendOpensTheDialogOnTheSecondClickAndRenamesTrend)
{
    // The first right click on a button only counts. The second opens the dialog, and the button
    // hit by that second click is the one renamed, even if the first click was on another.
    RightClick(form->ExitTransparentButton);
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(form->LangEditClickCount, 1);
    QueueEdit(QStringLiteral("Verlauf"));
    RightClick(form->TrendTransparentButton);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, QStringLiteral("EditForm"));
    EXPECT_EQ(form->TrendTransparentButton->Caption(), QStringLiteral("Verlauf"));
    EXPECT_EQ(form->ExitTransparentButton->Caption(), QStringLiteral("Exit"));
    EXPECT_EQ(form->LangEditClickCount, 0);
    EXPECT_TRUE(ModalNames().isEmpty()) << "a right click opens no tool window";
}

TEST_F(CaptionEditing, ADriveLabelEditsAtOnceAndRenamesTheParameterWindowsCopies)
{
    // One click is enough for a drive label, unlike the buttons, which need two.
    QueueEdit(QStringLiteral("Leistung:"));
    RightClick(form->DispHPUiLabel);
    EXPECT_EQ(form->DispHPUiLabel->Caption(), QStringLiteral("Leistung:"));
    EXPECT_EQ(ParameterForm->Drive_HPUiLabel->Caption(), QStringLiteral("Leistung:"));
    EXPECT_EQ(ParameterForm->File_HPUiLabel->Caption(), QStringLiteral("Leistung:"));
    EXPECT_EQ(ParameterForm->Drive_DriveUiLabel->Caption(), QStringLiteral("Drive:"));
    // An empty text changes nothing.
    QueueEdit(QString());
    RightClick(form->DispDriveUiLabel);
    // Two dialogs in total show that the second click did open one, so the caption stayed because
    // of the empty text and not because nothing happened.
    EXPECT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(ParameterForm->Drive_DriveUiLabel->Caption(), QStringLiteral("Drive:"));
}

TEST_F(CaptionEditing, TheLeftButtonAndAHiddenLanguageButtonNeverEdit)
{
    RightClick(form->DispVersionUiLabel, Qt::LeftButton);
    RightClick(form->MonitorTransparentButton, Qt::LeftButton);
    // Clicked twice, as a single click on a button would not open the dialog even with the right
    // mouse button.
    RightClick(form->MonitorTransparentButton, Qt::LeftButton);
    EXPECT_EQ(form->LangEditClickCount, 0);
    // Editing is tied to this button being visible, so hiding it must switch off both the labels
    // and the buttons.
    form->LangTransparentButton->hide();
    RightClick(form->DispVersionUiLabel);
    RightClick(form->ComSetupTransparentButton);
    RightClick(form->ComSetupTransparentButton);
    EXPECT_EQ(form->LangEditClickCount, 0);
    // Left clicks still do a button's normal work and may open its tool window, so the list is
    // searched for the edit dialog and not expected to be empty.
    for (const auto& d : DialogService::Shown())
        EXPECT_NE(d.text, QStringLiteral("EditForm"));
}

} // namespace
