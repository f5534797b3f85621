#include "platform/DialogService.h"

#include <QDialog>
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
