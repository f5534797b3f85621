/*
 * Passes the typed command on exactly as entered; without a set-up dialog it still closes with
 * mrOk.
 */
#include "parameters/Input.h"

#include "app/Com_setup.h"
#include "platform/DialogService.h"

#include <QLineEdit>

TInputForm* InputForm = nullptr;

void TInputForm::OKBitBtnClick(QObject*)
{
    if (ComSetupForm)
        ComSetupForm->TestCommand = LabeledEdit1->text();
    done(platform::mrOk);
}
