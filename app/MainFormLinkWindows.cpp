// What the link does to the windows: the LED and activity bar, the notices and the
// Retry/Ignore/Abort window, the keypad, and the texts the identification shows.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/link/RequestKinds.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "platform/DialogService.h"

#include "advanced/Advance.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Writecheck.h"
#include "project/Cemessage.h"
#include "project/Initial.h"
#include "project/Message.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

using platform::DialogService;

void TMainForm::StepActivityIndicator()
{
    const int position = ComStatusUiIndicator->Position();
    ComStatusUiIndicator->SetPosition(position >= 90 ? 0 : position + 10);
}

bool TMainForm::LinkLedOnLine() const
{
    return ComStatusGaLED->LED()->ColorOn() == platform::clLime;
}

void TMainForm::ShowOnLine()
{
    ComStatusGaLED->LED()->SetColorOn(platform::clLime);
    ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
    if (ComSetupForm) {
        const TComSetupForm* s = ComSetupForm;
        StatusLine->SetPanelText(1, s->ModeComboBox->currentText() + QStringLiteral(" ")
                                        + s->BaudComboBox->currentText() + QStringLiteral(" < ")
                                        + s->DataBitsComboBox->currentText() + QStringLiteral(", ")
                                        + s->ParityComboBox->currentText() + QStringLiteral(", ")
                                        + s->StopBitsComboBox->currentText()
                                        + QStringLiteral(" >"));
    }
    if (ParameterForm)
        ParameterForm->StatusLine->SetPanelText(1, QStringLiteral("On - Line"));
}

void TMainForm::ShowOffLine()
{
    ComStatusGaLED->LED()->SetColorOn(platform::clRed);
    ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
    ComStatusUiIndicator->SetPosition(0);
}

TAdvanceLinkOptions TMainForm::AdvanceOptions() const
{
    TAdvanceLinkOptions options;
    if (!AdvanceForm)
        return options;
    options.AddChecksum = AdvanceForm->AddChksumCheckBox->isChecked();
    options.Fletcher = !AdvanceForm->Vorne->isChecked();
    options.Monitor = AdvanceForm->Monitor->isChecked();
    options.Flasher = AdvanceForm->Flasher->isChecked();
    options.CheckRule = AdvanceForm->CheckRuleCheckBox->isChecked();
    options.FirstTimeoutMs = AdvanceForm->FirstTimeout;
    options.SecondTimeoutMs = AdvanceForm->SecondTimeout;
    return options;
}

void TMainForm::TimeoutOnWindows()
{
    if (KeypadForm) {
        KeypadForm->ErrNameUiLabel->SetCaption(QStringLiteral("CE 10"));
        KeypadForm->ErrDescriptLabel->setText(QStringLiteral("Time Out"));
        KeypadForm->PageControl1->setCurrentIndex(2);
        KeypadForm->GetDataTimer->stop();
    }
    if (ScopeForm && ScopeForm->StartUiPowerButton->Active()) {
        ScopeForm->GetDataTimer->stop();
        ScopeForm->GaTrend1->SetStartRecording(false);
    }
}

void TMainForm::ResumeOnWindows()
{
    if (!ScopeForm || !ScopeForm->StartUiPowerButton->Active() || ScopeForm->GetDataTimer->isActive())
        return;
    ScopeForm->GetDataTimer->start();
    ScopeForm->GaTrend1->SetFlow(true);
    ScopeForm->GaTrend2->SetFlow(true);
    ScopeForm->GaTrend1->SetStartRecording(true);
    ScopeForm->GaTrend2->SetStartRecording(true);
    ScopeForm->GaTrend2->SetStartRecording(false);
    ScopeForm->TrendScrollBar->setEnabled(false);
}

void TMainForm::KeypadWordsOnWindows(qint8 kind)
{
    if (!ScopeForm)
        return;
    if (kind == rkKeypadRun || kind == rkKeypadJog)
        ScopeForm->GaTrend2->GetChannel1()->SetDigit(10);
    else if (kind == rkKeypadStop)
        ScopeForm->GaTrend2->GetChannel1()->SetDigit(0);
    else if (kind == rkKeypadDirection)
        ScopeForm->GaTrend2->GetChannel3()->SetDigit((AddressInfo.RawValues[1] & 0x08) ? 50 : 40);
}

void TMainForm::CopyVersion(const QString& versionText)
{
    VersionUiLabel->SetCaption(versionText);
    if (ScopeForm)
        ScopeForm->VersionUiLabel->SetCaption(versionText);
    if (MonitorForm)
        MonitorForm->VersionUiLabel->SetCaption(versionText);
    if (ParameterForm)
        ParameterForm->VersionUiLabel->SetCaption(versionText);
}

void TMainForm::ShowCommNotice(bool show)
{
    if (!CEmessageForm)
        return;
    if (show)
        CEmessageForm->show();
    else if (CEmessageForm->isVisible())
        CEmessageForm->close();
}

int TMainForm::AskAfterTimeouts(bool ignoreVisible)
{
    if (!MessageForm)
        return TMainFormLink::AskAfterTimeouts(ignoreVisible);
    MessageForm->ErrNameUiLabel->SetCaption(QStringLiteral("Communication Timeout"));
    MessageForm->IgnoreBitBtn->setVisible(ignoreVisible);
    MessageForm->UserChoice = 0;
    DialogService::ShowModal(MessageForm);
    const int choice = MessageForm->UserChoice;
    MessageForm->UserChoice = 0;
    // A window closed without a button counts as Abort, so the link always has an answer.
    return choice >= 1 && choice <= 3 ? choice : 3;
}

bool TMainForm::ProgressShowing() const
{
    return ProgressForm && ProgressForm->isVisible();
}

bool TMainForm::WriteCheckShowing() const
{
    return WriteCheckForm && WriteCheckForm->isVisible();
}

void TMainForm::AbortProgress()
{
    if (ParameterForm)
        ParameterForm->RxTimer->stop();
    if (ProgressForm)
        ProgressForm->close();
    DialogService::MessageBox(MsgText(3), QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR);
    ShowFocusForm(OperatingMode);
}

void TMainForm::CloseInitialForm()
{
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TMainForm::StopKeypadDataTimer()
{
    if (KeypadForm)
        KeypadForm->GetDataTimer->stop();
}

void TMainForm::IdentifiedOnWindows(const QString& versionText)
{
    const int series = AddressInfo.DriveSeries;
    if (series == 0 || series == 2 || series == 4 || series == 6 || series == 9)
        AutoTuning->setEnabled(true);
    if (series == 0 || series == 1 || series == 2 || series == 4 || series == 5 || series == 6
        || series == 8)
        PIDControl->setEnabled(true);
    if (series != dsTansy)
        CopyVersion(versionText);
}

void TMainForm::SeriesVersion(const QString& versionText)
{
    CopyVersion(versionText);
}

void TMainForm::IdentificationEnded()
{
    if (!KeypadForm)
        return;
    for (TTransparentButton* key : {KeypadForm->JOGTransparentButton, KeypadForm->ModeTransparentButton,
                                    KeypadForm->PUTransparentButton, KeypadForm->LeftArrowTransparentButton,
                                    KeypadForm->PROGTransparentButton, KeypadForm->DIRTransparentButton,
                                    KeypadForm->RUNTransparentButton, KeypadForm->STOPTransparentButton})
        key->setVisible(true);
    const int page = KeypadStartPage;
    KeypadForm->DisplayMode = qint8(page >= 1 && page <= 4 ? page - 1 : 4);
    KeypadForm->ModeTransparentButtonClick(this);
}

void TMainForm::StatusPollOnWindows()
{
    if (OperatingMode == omMain)
        CloseInitialForm();
    if (ScopeForm)
        ScopeForm->KeypadTransparentButton->setEnabled(true);
    if (MonitorForm)
        MonitorForm->KeypadTransparentButton->setEnabled(true);
    if (KeypadForm) {
        const int mode = OperatingMode;
        if (mode != omParameter && mode != omAutoTuning && mode != omPID
            && AddressInfo.KeypadDataReady)
            KeypadForm->GetDataTimer->start();
        if (KeypadForm->DisplayMode == 2)
            QueueRequest(rkKeypadDisplay, KeypadDisplayCommand(AddressInfo.DriveSeries));
    }
}

void TMainForm::AltIdentifyOnWindows(const QString& drive, const QString& power)
{
    DriveUiLabel->SetCaption(drive);
    HPUiLabel->SetCaption(power);
}

void TMainForm::AltVersionOnWindows(const QString& version)
{
    VersionUiLabel->SetCaption(version);
}
