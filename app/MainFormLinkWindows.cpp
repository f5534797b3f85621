// What the link does to the windows: the LED and activity bar, the notices and the
// Retry/Ignore/Abort window, the keypad, and the texts the identification shows.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/link/RequestKinds.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "drive/SeriesRecord.h"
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
        // port, baud rate, protocol, data bits, parity, stop bits
        const QStringList s = ComSetupForm->PortSettings();
        StatusLine->SetPanelText(1, s[2] + QStringLiteral(" ") + s[1] + QStringLiteral(" < ") + s[3]
                                        + QStringLiteral(", ") + s[4] + QStringLiteral(", ") + s[5]
                                        + QStringLiteral(" >"));
    }
    if (ParameterForm)
        ParameterForm->ShowLinkState(true);
}

void TMainForm::ShowOffLine()
{
    ComStatusGaLED->LED()->SetColorOn(platform::clRed);
    ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
    ComStatusUiIndicator->SetPosition(0);
}

void TMainForm::TimeoutOnWindows()
{
    if (KeypadForm)
        KeypadForm->ShowLinkTimeout();
    if (ScopeForm)
        ScopeForm->PauseOnTimeout();
    if (MonitorForm)
        MonitorForm->PauseOnTimeout();
}

void TMainForm::ResumeOnWindows()
{
    if (ScopeForm)
        ScopeForm->ResumeAfterTimeout();
    if (MonitorForm)
        MonitorForm->ResumeAfterTimeout();
}

void TMainForm::KeypadWordsOnWindows(qint8 kind)
{
    if (!ScopeForm)
        return;
    if (kind == rkKeypadRun || kind == rkKeypadJog)
        ScopeForm->MarkRunCommand(true);
    else if (kind == rkKeypadStop)
        ScopeForm->MarkRunCommand(false);
    else if (kind == rkKeypadDirection)
        ScopeForm->MarkDirectionCommand(AddressInfo.RawValues[1] & 0x08);
}

// Series 1 names its faults by the keypad's table A.
QString TMainForm::KeypadFaultName(int code) const
{
    return KeypadForm ? TKeypadForm::FaultNameOf(KeypadForm->FaultNameTableA, code) : QString();
}

void TMainForm::CopyVersion(const QString& versionText)
{
    VersionUiLabel->SetCaption(versionText);
    if (ScopeForm)
        ScopeForm->ShowVersion(versionText);
    if (MonitorForm)
        MonitorForm->ShowVersion(versionText);
    if (ParameterForm)
        ParameterForm->ShowVersion(versionText);
}

void TMainForm::ShowCommNotice(bool show)
{
    if (!CEmessageForm)
        return;
    // Above the window the user is held in: a modal read window or the write check shows while
    // the link retries.
    if (show)
        DialogService::ShowOwned(CEmessageForm);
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
        ParameterForm->StopReads();
    if (ProgressForm)
        ProgressForm->close();
    DialogService::MessageBox(MsgText(3), QStringLiteral("Error"),
                              platform::MB_OK | platform::MB_ICONERROR);
    ShowFocusForm(OperatingMode);
}

void TMainForm::ShowPortFailure(const QString& text)
{
    // As Com Setup's Test says it: the same words for the same port.
    DialogService::MessageBox(text, QStringLiteral("Error Message"),
                              platform::MB_OK | platform::MB_ICONERROR);
}

void TMainForm::CloseInitialForm()
{
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TMainForm::StopKeypadDataTimer()
{
    if (KeypadForm)
        KeypadForm->StopDataReads();
}

void TMainForm::IdentifiedOnWindows(const QString& versionText)
{
    const int series = AddressInfo.DriveSeries;
    if (const TSeriesRecord* record = FindSeriesRecord(series)) {
        if (record->AutoTuning)
            AutoTuning->setEnabled(true);
        if (record->PID)
            PIDControl->setEnabled(true);
    }
    if (series != dsTansy)
        CopyVersion(versionText);
}

void TMainForm::SeriesVersion(const QString& versionText)
{
    CopyVersion(versionText);
}

void TMainForm::IdentificationEnded()
{
    if (KeypadForm)
        KeypadForm->ShowIdentified(KeypadStartPage);
}

void TMainForm::StatusPollOnWindows()
{
    if (OperatingMode == omMain)
        CloseInitialForm();
    if (ScopeForm) {
        ScopeForm->EnableKeypadButton(true);
        ScopeForm->NewStatusRecord();
    }
    if (MonitorForm) {
        MonitorForm->EnableKeypadButton(true);
        MonitorForm->NewStatusRecord();
    }
    // A closed keypad reads nothing: its timer and its user page wait for it to show.
    if (KeypadForm && KeypadForm->Showing()) {
        const int mode = OperatingMode;
        if (mode != omParameter && mode != omAutoTuning && mode != omPID
            && KeypadForm->FrequencyWriteThrough())
            KeypadForm->StartDataReads();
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

// The settings object's values, read anew on every use: a language or separator chosen while
// the link runs applies to the next message and the next reply.
int TMainForm::BrandVariant() const
{
    return LogoForm ? LogoForm->BrandVariant : 0;
}

QString TMainForm::MsgText(int i) const
{
    if (i < 0 || i >= 60)
        return QString();
    if (LogoForm && !LogoForm->MsgStr[i].isEmpty())
        return LogoForm->MsgStr[i];
    return EnglishDesignTexts().MsgStr[i];
}

QString TMainForm::DecimalSeparator() const
{
    return CurrentDecimalSep();
}

void TMainForm::SetGroupName(int series, int group, const QString& name)
{
    if (ParameterForm)
        ParameterForm->Names.SetGroupName(series, group, name);
}

void TMainForm::KeypadReadDone()
{
    // On the next turn of the event loop, never inside the reply tick: the read shows a modal
    // window and queues requests, and the tick has not yet popped its own request.
    if (ParameterForm)
        QTimer::singleShot(0, ParameterForm, [] {
            if (ParameterForm)
                ParameterForm->ReadDriveTransparentButtonClick(nullptr);
        });
}

QString TMainForm::Series3ParameterName(int group, int index) const
{
    return ParameterForm ? ParameterForm->Names.ParaName(group, index) : QString();
}
