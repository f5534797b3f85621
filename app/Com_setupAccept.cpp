// Accept: the tested settings go to the main window's link, which starts on the user's word.
#include "app/Com_setup.h"

#include "advanced/Advance.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Keypad.h"
#include "parameters/Parameter.h"
#include "platform/Colors.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QTimer>

using platform::DialogService;

void TComSetupForm::OKBitBtnClick(QObject*)
{
    // A lit Success LED stands for a passed test. Without one the main window is shown as off
    // line, yet the settings below are still handed over.
    if (SuccessGaLED->Checked()) {
        // The main link may use the same serial port, so the dialog lets go of it first.
        CloseDialogPort();
        // In omAdvance the question is not asked and the timer is not started here. Answering no
        // skips only the start.
        if (MainForm && MainForm->OperatingMode != omAdvance
            && DialogService::MessageBox(MsgText(17), QStringLiteral("Cofirm"),
                                         platform::MB_YESNO | platform::MB_ICONQUESTION, this)
                   == platform::mrYes) {
            // The link starts with the requests the main window has already queued.
            MainForm->TxTimer->start();
            if (KeypadForm)
                KeypadForm->ShowConnecting();
        }
    } else if (MainForm) {
        MainForm->ComStatusGaLED->LED()->SetColorOn(platform::clRed);
        MainForm->ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
        MainForm->StatusLine->SetPanelText(1, QStringLiteral("Off - Line"));
        if (ParameterForm)
            ParameterForm->ShowLinkState(false);
    }
    // Runs on both paths, so the chosen settings are kept even when untested or when the user
    // declines the link.
    CopyPortToMain();
    if (MainForm) {
        MainForm->ReplyTickLimit = TimeoutTicks;
        MainForm->ComSetupTimeout = TimeoutTicks;
    }
    if (AdvanceForm) {
        AdvanceForm->RaiseFirstTimeout(TimeoutTicks);
        AdvanceForm->ShowPortSettings(PortSettings());
    }
    // Must stay last: it runs FormClose, which clears the Success LED read above.
    done(platform::mrOk);
}

// Baud rate comes before mode here, while TakeProjectTexts expects mode before baud rate, so the
// two lists are not interchangeable.
QStringList TComSetupForm::PortSettings() const
{
    return {ComPortComboBox->currentText(), BaudComboBox->currentText(),
            ModeComboBox->currentText(),    DataBitsComboBox->currentText(),
            ParityComboBox->currentText(),  StopBitsComboBox->currentText()};
}
