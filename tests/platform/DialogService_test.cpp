#include "platform/DialogService.h"
#include "platform/FileDialogs.h"

#include <QDialog>
#include <QTimer>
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
