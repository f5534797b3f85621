/*
 * Steps the running light, and funnels Close() and Qt's own reject() through done(), where the
 * clean-up runs once per close.
 */
#include "project/Connect.h"

#include "app/Com_setup.h"
#include "platform/DialogService.h"

#include <QRadioButton>
#include <QTimer>

TConnectForm* ConnectForm = nullptr;

void TConnectForm::Timer1Timer(QObject* /*Sender*/)
{
    const int next = UiScanner1->Position() + 1;
    // With 10 LEDs, 9 wraps to 0; after a close, -1 steps to 0.
    UiScanner1->SetPosition(next == UiScanner1->Leds() ? 0 : next);
}

void TConnectForm::FormClose(QObject* /*Sender*/)
{
    Timer1->stop();
    UiScanner1->SetPosition(-1);
    if (ComSetupForm != nullptr && !ComSetupForm->ManualRadioButton->isChecked()) {
        ComSetupForm->ManualRadioButton->setChecked(true);
        // setChecked() emits no clicked(), so the handler is called directly.
        ComSetupForm->ManualRadioButtonClick();
    }
}

void TConnectForm::Close()
{
    done(platform::mrCancel);
}

void TConnectForm::done(int result)
{
    FormClose(this);
    QDialog::done(result);
}
