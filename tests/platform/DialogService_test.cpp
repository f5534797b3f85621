#include "platform/DialogService.h"
#include "platform/FileDialogs.h"

#include "support/EventLoop.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(DialogService, ScriptedMessagesAnswerInOrderAndAreRecorded)
{
    ScriptedDialogs script;
    DialogService::QueueAnswer(mrRetry);
    EXPECT_EQ(DialogService::MessageBox("Communication Timeout", "Error",
                                        MB_ABORTRETRYIGNORE | MB_ICONERROR), mrRetry);
    // With no answer queued, the first button of the set answers.
    EXPECT_EQ(DialogService::MessageDlg("Save?", "Cofirm", MsgDlgType::mtConfirmation,
                                        mbYes | mbNo), mrYes);
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    const ShownDialog& first = DialogService::Shown()[0];
    EXPECT_EQ(first.text, "Communication Timeout");
    EXPECT_EQ(first.caption, "Error");
    EXPECT_EQ(first.type, MsgDlgType::mtError);
    EXPECT_EQ(first.buttons, mbAbort | mbRetry | mbIgnore);
}

TEST(DialogService, ScriptedModalShowRunsTheHandlerWithoutBlocking)
{
    ScriptedDialogs script;
    QDialog dialog;
    dialog.setWindowTitle("Com Setup");
    DialogService::QueueModal([](QDialog* d) {
        d->setObjectName("seen");
        return int(mrOk);
    });
    EXPECT_EQ(DialogService::ShowModal(&dialog), mrOk);
    EXPECT_EQ(dialog.objectName(), "seen");
    EXPECT_EQ(DialogService::ShowModal(&dialog), mrCancel); // nothing queued
    EXPECT_EQ(DialogService::Shown().back().caption, "Com Setup");
}

namespace {

// A step machine on a 1 ms timer inside the window, as the program's wait windows run one:
// each tick does one step; after the last it closes its window.
class SteppingDialog : public QDialog {
public:
    explicit SteppingDialog(int steps) : steps_(steps)
    {
        setObjectName("SteppingDialog");
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            timer_.stop();
            if (++done < steps_) {
                visibleWhileRunning &= isVisible();
                timer_.start();
            } else {
                accept();
            }
        });
    }
    void Start() { timer_.start(); }
    int done = 0;
    bool visibleWhileRunning = true;

private:
    int steps_;
    QTimer timer_;
};

} // namespace

// The shown modal really shows the window and returns only when its own timers have closed it.
TEST(DialogService, AShownModalRunsTheWindowsTimersUntilItClosesItself)
{
    ScriptedDialogs script;
    SteppingDialog dialog(20);
    bool shownAtStart = false;
    DialogService::QueueShownModal(5000, [&](QDialog* d) {
        shownAtStart = d->isVisible() && d->isModal();
        dialog.Start();
    });
    EXPECT_EQ(DialogService::ShowModal(&dialog), mrOk);
    EXPECT_TRUE(shownAtStart);
    EXPECT_EQ(dialog.done, 20);
    EXPECT_TRUE(dialog.visibleWhileRunning);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, "SteppingDialog");
    EXPECT_FALSE(DialogService::Shown()[0].deadlinePassed);
}

// A window that never closes fails the test at its deadline, and is closed all the same.
TEST(DialogService, AShownModalThatNeverClosesFailsAtItsDeadline)
{
    ScriptedDialogs script;
    QDialog dialog;
    dialog.setObjectName("NeverCloses");
    DialogService::QueueShownModal(100);
    int result = mrOk;
    EXPECT_NONFATAL_FAILURE(result = DialogService::ShowModal(&dialog),
                            "\"NeverCloses\" did not close itself before its deadline");
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(DialogService::Shown()[0].deadlinePassed);
}

// A held message stays open as a real box does: the program's timers run under it until the
// test's condition holds, then the queued answer is given. A message shown meanwhile (a second
// box stacked on the first) records the held one as open beneath it.
TEST(DialogService, AHeldMessageRunsTheEventLoopUntilItsConditionHolds)
{
    ScriptedDialogs script;
    int ticks = 0;
    bool firstAsked = false;
    QTimer program;
    program.setInterval(1);
    QObject::connect(&program, &QTimer::timeout, [&] {
        if (++ticks == 3)
            DialogService::MessageBox("Stacked", "Error", MB_OK);
    });
    program.start();
    DialogService::HoldNextOpen(20000, [&] {
        if (!firstAsked) {
            firstAsked = true;
            EXPECT_EQ(ticks, 0) << "the condition is first asked as the box opens";
        }
        return ticks >= 10;
    });
    DialogService::QueueAnswer(mrIgnore);
    EXPECT_EQ(DialogService::MessageBox("Communication Timeout", "Error",
                                        MB_ABORTRETRYIGNORE | MB_ICONERROR), mrIgnore);
    program.stop();
    EXPECT_GE(ticks, 10);
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[0].text, "Stacked");
    EXPECT_EQ(DialogService::Shown()[0].openBeneath, QStringList {"Communication Timeout"});
    EXPECT_EQ(DialogService::Shown()[1].text, "Communication Timeout");
    EXPECT_EQ(DialogService::Shown()[1].openBeneath, QStringList());
    EXPECT_FALSE(DialogService::Shown()[1].heldPastDeadline);
}

// Without a condition the hold is a time: the box is answered once it is up, the program's
// timers having run meanwhile. A condition that never holds fails the test at the deadline, and
// the box is answered all the same.
TEST(DialogService, AHeldMessageWithoutAConditionIsAnsweredAfterItsTimeAndOneThatNeverHoldsFails)
{
    ScriptedDialogs script;
    int ticks = 0;
    QTimer program;
    program.setInterval(1);
    QObject::connect(&program, &QTimer::timeout, [&] { ++ticks; });
    program.start();
    QElapsedTimer held;
    held.start();
    DialogService::HoldNextOpen(200);
    EXPECT_EQ(DialogService::MessageBox("Held", "Error", MB_OK), mrOk);
    EXPECT_GE(held.elapsed(), 200);
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(DialogService::Shown().back().heldPastDeadline);

    DialogService::HoldNextOpen(100, [] { return false; });
    DialogService::QueueAnswer(mrRetry);
    int result = mrNone;
    EXPECT_NONFATAL_FAILURE(result = DialogService::MessageBox("Never", "Error", MB_RETRYCANCEL),
                            "\"Never\" did not close itself before its deadline");
    program.stop();
    EXPECT_EQ(result, mrRetry);
    EXPECT_TRUE(DialogService::Shown().back().heldPastDeadline);
}

// A held window shows, modally, while it is held, and its handler then answers it; a modal show
// whose handler runs is open beneath what is shown inside it.
TEST(DialogService, AHeldWindowShowsModallyUntilItsConditionHoldsThenItsHandlerAnswers)
{
    ScriptedDialogs script;
    QDialog question;
    question.setObjectName("MessageForm");
    QDialog window;
    window.setObjectName("PIDForm");
    bool shownModally = false;
    DialogService::QueueModal([&](QDialog*) {
        DialogService::HoldNextOpen(20000, [&] {
            shownModally = question.isVisible() && question.isModal();
            return shownModally;
        });
        DialogService::QueueModal([](QDialog* d) {
            EXPECT_TRUE(d->isVisible()) << "still open when it is answered";
            return int(mrAbort);
        });
        EXPECT_EQ(DialogService::ShowModal(&question), mrAbort);
        return int(mrOk);
    });
    EXPECT_EQ(DialogService::ShowModal(&window), mrOk);
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(question.isVisible());
    EXPECT_FALSE(question.isModal()) << "its own modality back";
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[0].text, "MessageForm");
    EXPECT_EQ(DialogService::Shown()[0].openBeneath, QStringList {"PIDForm"});
    EXPECT_EQ(DialogService::Shown()[1].openBeneath, QStringList());
}

// The type box of every file dialog shows each pattern once: a description that already ends
// with its masks in parentheses ("TXT File(*.txt)") is taken as it stands, any other gets them.
TEST(FileDialogFilter, ThePatternShowsOnceInTheTypeBox)
{
    const struct {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"TXT File(*.txt)|*.txt", "TXT File(*.txt)"},
        {"Project File(*.prj)|*.prj", "Project File(*.prj)"},
        {"Excel (*.xlsx;*.xls)|*.xlsx;*.xls", "Excel (*.xlsx;*.xls)"},
        {"Excel(*.xls, *.xlsx)|*.xlsx;*.xls", "Excel(*.xls, *.xlsx)"},
        {"Text files|*.txt", "Text files (*.txt)"},
        {"Data (2007)|*.dat;*.bin", "Data (2007) (*.dat *.bin)"},
        {"Text(*.txt)|*.csv", "Text(*.txt) (*.csv)"},
        {"TXT File(*.txt)|*.txt|All(*.*)|*.*", "TXT File(*.txt);;All(*.*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::TFileDialog::QtFilter(QString::fromLatin1(c.filter)),
                  QString::fromLatin1(c.shown))
            << c.filter;
}

// ---- owners ---------------------------------------------------------------------------------

namespace {

// A main window, an opener and another window, all shown, as the program's windows are made:
// without a parent. The main window is registered as the program entry does.
class DialogOwners : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [w, name] : {std::pair {&main, "main"}, {&opener, "opener"}, {&other, "other"}}) {
            w->setObjectName(name);
            w->resize(200, 100);
            w->show();
        }
        DialogService::SetMainWindow(&main);
        Activate(&opener);
    }
    void TearDown() override { DialogService::SetMainWindow(nullptr); }

    static void Activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(testsupport::WaitUntil([w] { return QApplication::activeWindow() == w; }));
    }
    // The owner a message with `parent` was given.
    static const QWindow* MessageOwner(QWidget* parent)
    {
        DialogService::MessageBox("text", "caption", MB_OK, parent);
        return DialogService::Shown().back().owner;
    }
    // The owner `dialog` has while it shows, as read in the window, and as recorded.
    static const QWindow* ModalOwner(QDialog* dialog, QWidget* opener = nullptr)
    {
        const QWindow* seen = reinterpret_cast<const QWindow*>(-1);
        DialogService::QueueModal([&](QDialog* d) {
            seen = d->windowHandle()->transientParent();
            return int(mrOk);
        });
        DialogService::ShowModal(dialog, opener);
        EXPECT_EQ(DialogService::Shown().back().owner, seen);
        return seen;
    }

    ScriptedDialogs script;
    QWidget main, opener, other;
};

} // namespace

TEST_F(DialogOwners, TheOpenerElseTheActiveWindowElseTheMainWindow)
{
    QDialog dialog;
    Activate(&other);
    EXPECT_EQ(MessageOwner(&opener), opener.windowHandle());
    EXPECT_EQ(ModalOwner(&dialog, &opener), opener.windowHandle());
    // A control of the opener stands for its window.
    QWidget control(&opener);
    EXPECT_EQ(MessageOwner(&control), opener.windowHandle());
    // No opener named: the active window.
    EXPECT_EQ(MessageOwner(nullptr), other.windowHandle());
    EXPECT_EQ(ModalOwner(&dialog), other.windowHandle());
    // A window with a parent widget was opened from its parent's window.
    QDialog child(&opener);
    EXPECT_EQ(ModalOwner(&child), opener.windowHandle());
}

// An opener that closed meanwhile, with nothing else active, gives way to the main window; with
// no main window on the screen either, the window has no owner.
TEST_F(DialogOwners, AWindowWhoseOpenerClosedBelongsToTheMainWindow)
{
    QDialog dialog;
    opener.hide();
    other.hide();
    EXPECT_EQ(MessageOwner(&opener), main.windowHandle());
    EXPECT_EQ(ModalOwner(&dialog, &opener), main.windowHandle());
    main.hide();
    EXPECT_EQ(MessageOwner(&opener), nullptr);
    EXPECT_EQ(ModalOwner(&dialog, &opener), nullptr);
}

// An active window that a modal window blocks opened nothing: the user is held in the modal one
// (a window system may leave the window under a closed modal one active, or activate it late).
TEST_F(DialogOwners, AnActiveWindowThatAModalWindowBlocksGivesWayToTheModalWindow)
{
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    Activate(&other);
    EXPECT_EQ(MessageOwner(nullptr), modal.windowHandle());
    // A window the modal one owns is not blocked: the keypad beside the Trend opens its own.
    QDialog beside;
    beside.show();
    beside.windowHandle()->setTransientParent(modal.windowHandle());
    Activate(&beside);
    EXPECT_EQ(MessageOwner(nullptr), beside.windowHandle());
}

// Never the window itself, nor a window it owns: two windows owning each other would make a ring
// no window system can stack.
TEST_F(DialogOwners, AWindowNeverOwnsItselfNorItsOwnOwner)
{
    QDialog dialog;
    dialog.show();
    Activate(&dialog);
    EXPECT_EQ(ModalOwner(&dialog, &dialog), main.windowHandle());
    QDialog below;
    below.show();
    below.windowHandle()->setTransientParent(dialog.windowHandle());
    Activate(&below);
    EXPECT_EQ(ModalOwner(&dialog, &below), main.windowHandle());
}

// The owner is given for one show and taken back after it: the next opener gives its own.
TEST_F(DialogOwners, TheOwnerLastsOneShow)
{
    QDialog dialog;
    EXPECT_EQ(ModalOwner(&dialog, &opener), opener.windowHandle());
    EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(ModalOwner(&dialog, &other), other.windowHandle());
}

// Unscripted, the message box and the modal window the user meets are owned the same way: read
// in the window that shows, which is then closed as a user would.
TEST_F(DialogOwners, TheShownMessageBoxAndModalWindowAreOwned)
{
    DialogService::EndScript();
    const QWindow* seen = nullptr;
    bool closed = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || !shown->isVisible())
            return;
        seen = shown->windowHandle() ? shown->windowHandle()->transientParent() : nullptr;
        closed = true;
        shown->reject();
    });
    closer.start();
    DialogService::MessageBox("text", "caption", MB_OK);
    EXPECT_TRUE(closed);
    EXPECT_EQ(seen, opener.windowHandle());

    closed = false;
    seen = nullptr;
    Activate(&other);
    QDialog dialog;
    DialogService::ShowModal(&dialog, &opener);
    EXPECT_TRUE(closed);
    EXPECT_EQ(seen, opener.windowHandle());
    EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    DialogService::BeginScript();
}
