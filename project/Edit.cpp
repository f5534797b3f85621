/*
 * Tells a confirmed text from an abandoned one by the Accepted flag, which lasts for one showing.
 */
#include "project/Edit.h"

#include "platform/DialogService.h"

#include <QLineEdit>

TEditForm* EditForm = nullptr;

void TEditForm::UpdateEditKeyPress(QObject* /*Sender*/, QChar& Key)
{
    if (Key != u'\r')
        return;
    Key = QChar();
    Accepted = 1;
    Close();
}

void TEditForm::FormClose(QObject* /*Sender*/)
{
    if (Accepted == 0)
        UpdateEdit->clear();
    Accepted = 0;
}

void TEditForm::Close()
{
    // The result is chosen before done() runs, because FormClose resets Accepted.
    done(Accepted ? platform::mrOk : platform::mrCancel);
}

void TEditForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
