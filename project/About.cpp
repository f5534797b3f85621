/*
 * Closes the About box with mrOk on OK, and opens PasswordForm modally when the thanks line is
 * double-clicked.
 */
#include "project/About.h"

#include "platform/DialogService.h"
#include "project/Password.h"

#include <QEvent>
#include <QLabel>

TAboutForm* AboutForm = nullptr;

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ThanksLabel && event->type() == QEvent::MouseButtonDblClick)
        ThanksLabelDblClick(ThanksLabel);
    // The event still goes on to QDialog, so the label's double-click is observed, not consumed.
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    done(platform::mrOk);
}

void TAboutForm::ThanksLabelDblClick(QObject* /*Sender*/)
{
    if (PasswordForm != nullptr)
        platform::DialogService::ShowModal(PasswordForm);
}
