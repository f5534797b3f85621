#include "project/Message.h"

#include "platform/DialogService.h"

#include <QCloseEvent>

TMessageForm* MessageForm = nullptr;

void TMessageForm::Choose(quint8 choice, int result)
{
    UserChoice = choice;
    QDialog::done(result);
}

void TMessageForm::RetryBitBtnClick(QObject* /*Sender*/)
{
    Choose(1, platform::mrRetry);
}

void TMessageForm::IgnoreBitBtnClick(QObject* /*Sender*/)
{
    Choose(2, platform::mrIgnore);
}

void TMessageForm::AbortBitBtnClick(QObject* /*Sender*/)
{
    Choose(3, platform::mrAbort);
}

void TMessageForm::reject()
{
    // Escape or the close box: a link waiting on this dialog must not stall, so it means Abort.
    Choose(3, platform::mrAbort);
}

void TMessageForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    reject();
}
