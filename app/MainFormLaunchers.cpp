// The toolbar buttons and menu items that open the tool windows. A window that drives the link
// takes it over through OperatingMode while it shows; most launchers stop the main window's own
// traffic first and start it again afterwards, so that the window's requests are the only ones.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uihyperctrls.h"
#include "platform/DialogService.h"

#include "advanced/Advance.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Multistep.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "project/About.h"
#include "project/Initial.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>

using platform::DialogService;

namespace {

// What the About box says in each brand variant; a variant not listed keeps the design texts.
struct AboutTexts {
    int variant;
    const char* softName;
    const char* secondLine;
    const char* notice;
    const char* web;
};
const AboutTexts kAboutTexts[] = {
    {1, "Ostrel PC Software", "Distributed by Ostrel Drive Systems",
     "Ostrel Drive Systems sells and services these drives. Ask your Ostrel office before you "
     "change a drive's settings.",
     "https://www.ostrel-drives.example/"},
};

int ShowModal(QDialog* dialog)
{
    return DialogService::ShowModal(dialog);
}

// The launchers' message boxes belong to the main window.
void Warn(QWidget* owner, const QString& text, const QString& caption)
{
    DialogService::MessageBox(text, caption, platform::MB_OK | platform::MB_ICONWARNING, owner);
}

} // namespace

// ---- wiring -----------------------------------------------------------------------------------

void TMainForm::ConnectLaunchers()
{
    struct Button { TTransparentButton* button; void (TMainForm::*handler)(QObject*); };
    const Button buttons[] = {
        {ComSetupTransparentButton, &TMainForm::ComSetupTransparentButtonClick},
        {ParameterTransparentButton, &TMainForm::ParameterTransparentButtonClick},
        {QuickSetupTransparentButton, &TMainForm::QuickSetupTransparentButtonClick},
        {AdvanceTransparentButton, &TMainForm::AdvanceTransparentButtonClick},
        {KeypadTransparentButton, &TMainForm::KeypadTransparentButtonClick},
        {TrendTransparentButton, &TMainForm::TrendTransparentButtonClick},
        {MonitorTransparentButton, &TMainForm::MonitorTransparentButtonClick},
    };
    for (const Button& b : buttons)
        b.button->OnClick = [this, handler = b.handler](QObject* sender) { (this->*handler)(sender); };

    struct Item { TMenuItem* item; void (TMainForm::*handler)(QObject*); };
    const Item items[] = {
        {ComSetup, &TMainForm::ComSetupClick},
        {ParameterManagement, &TMainForm::ParameterManagementClick},
        {QuickSetup, &TMainForm::QuickSetupClick},
        {Advance, &TMainForm::AdvanceClick},
        {Keypad, &TMainForm::KeypadClick},
        {Trend, &TMainForm::TrendClick},
        {Monitor, &TMainForm::MonitorClick},
        {AutoTuning, &TMainForm::AutoTuningClick},
        {PIDControl, &TMainForm::PIDControlClick},
        {MultiStep, &TMainForm::MultiStepClick},
        {HelpAboutItem, &TMainForm::HelpAbout},
    };
    for (const Item& i : items)
        connect(i.item, &QAction::triggered, this,
                [this, handler = i.handler] { (this->*handler)(this); });
    ConnectCaptionEditing();
    ConnectProjectFiles();
}

// ---- the link hand-over -----------------------------------------------------------------------

// The link handed to a window: the main window's own traffic stops, and what was queued goes
// with the one that queued it. A drive command still queued (a STOP on the keypad just before a
// launcher closed it) goes out once, ahead of the window's first request.
void TMainForm::LinkPause()
{
    TxTimer->stop();
    StopKeypadDataTimer();
    HandOffRequests(); // also empties what was being gathered
    if (!RequestQueue.Empty() && IsOnLine())
        TxTimer->start();
}

// The link handed back by a window: its requests go with it (a read it did not send is dropped,
// a command it queued goes once under its own policy, the one in flight is never sent again),
// and the main window's polling of its own drive starts again when on line.
void TMainForm::LinkResume()
{
    HandOffRequests(); // also starts the time-out ladder and the reply gathering afresh
    if (!IsOnLine())
        return;
    TxTimer->start();
    if (KeypadForm)
        KeypadForm->StartDataReads();
}

void TMainForm::CloseKeypadForm()
{
    if (KeypadForm)
        KeypadForm->close();
}

// ---- communication set-up ---------------------------------------------------------------------

void TMainForm::ComSetupTransparentButtonClick(QObject*)
{
    const bool parameterUnderneath = OperatingMode == omParameter;
    ShowHistoryMsg(QStringLiteral("Setup the Com port and protocol"));
    bool setUp = true;
    if (IsOnLine()) {
        const int answer = DialogService::MessageBox(
            MsgText(0), QStringLiteral("Cofirm"), platform::MB_YESNO | platform::MB_ICONQUESTION,
            this);
        setUp = answer == platform::mrYes;
    }
    if (setUp) {
        Initial();
        if (ComSetupForm)
            ComSetupForm->OKBitBtn->setEnabled(false);
        ShowModal(ComSetupForm);
        // The set-up's Accept starts the link; the identification closes the connecting window.
        if (TxTimer->isActive())
            ShowModal(InitialForm);
    }
    if (parameterUnderneath) {
        // The parameter window underneath drives the link itself.
        OperatingMode = omParameter;
        TxTimer->stop();
        RxTimer->stop();
        ReplyTickCount = 0;
        TimeoutCount = 0;
        ReplyData.clear();
        Rx.ReplyData.clear();
        StopKeypadDataTimer();
        FlushQueues();
    }
    if (KeypadForm && KeypadForm->Tag == 1)
        KeypadForm->ShowBesideOpener();
}

void TMainForm::ComSetupClick(QObject* Sender)
{
    ComSetupTransparentButtonClick(Sender);
}

// ---- parameter window -------------------------------------------------------------------------

void TMainForm::ParameterTransparentButtonClick(QObject*)
{
    // The keypad closes first: what its closing owes the drive goes with the pause.
    CloseKeypadForm();
    LinkPause();
    if (ParameterForm)
        ParameterForm->AllowReservedParameters(AddressInfo.ReservedParaFlag != 0);
    OperatingMode = omParameter;
    ShowModal(ParameterForm);
    if (AddressInfo.DriveSeries == dsKeypad) {
        // The window read through a keypad: that link is no drive link to go on with.
        AddressInfo.NewStatus = 0;
        TxTimer->stop();
        RxTimer->stop();
        ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
        ComStatusGaLED->LED()->SetColorOn(platform::clRed);
    }
    OperatingMode = omMain;
    LinkResume();
}

void TMainForm::ParameterManagementClick(QObject* Sender)
{
    ParameterTransparentButtonClick(Sender);
}

// ---- quick setup ------------------------------------------------------------------------------

void TMainForm::QuickSetupTransparentButtonClick(QObject*)
{
    if (IsOnLine())
        CloseKeypadForm(); // first: what its closing owes the drive goes with the pause
    LinkPause();
    if (!IsOnLine()) {
        Warn(this, MsgText(5), QStringLiteral("Warning Message"));
        LinkResume();
        return;
    }
    ParameterInfo.ReadDone = 1;
    OperatingMode = omQuickSetup;
    ShowModal(QSsourceForm);
    if (QSsourceForm && QSsourceForm->Confirmed == 1) {
        bool loaded = true;
        if (QSsourceForm->FromFile()) {
            try {
                QuickSetupForm->LoadParaFromFile();
            } catch (const std::exception& e) {
                // The wizard stays shut: what it would show are no values of this project, and
                // its OK would write them. The user is told why.
                loaded = false;
                Warn(this, QStringLiteral("Parameter value Not correct !!\n")
                               + QString::fromStdString(e.what()),
                     QStringLiteral("Warning Message"));
            }
        } else {
            QuickSetupForm->StartDriveRead();
            ShowModal(InitialForm);
        }
        if (loaded)
            ShowModal(QuickSetupForm);
    }
    if (QSsourceForm)
        QSsourceForm->Confirmed = 0;
    OperatingMode = omMain;
    LinkResume();
}

void TMainForm::QuickSetupClick(QObject* Sender)
{
    QuickSetupTransparentButtonClick(Sender);
}

// ---- advanced tool ----------------------------------------------------------------------------

void TMainForm::AdvanceTransparentButtonClick(QObject*)
{
    CloseKeypadForm(); // first: what its closing owes the drive goes with the pause
    LinkPause();
    if (AdvanceForm && ComSetupForm)
        AdvanceForm->ShowPortSettings(ComSetupForm->PortSettings());
    OperatingMode = omAdvance;
    ShowModal(AdvanceForm);
    OperatingMode = omMain;
    LinkResume();
}

void TMainForm::AdvanceClick(QObject* Sender)
{
    AdvanceTransparentButtonClick(Sender);
}

// ---- keypad, trend, monitor -------------------------------------------------------------------

void TMainForm::KeypadTransparentButtonClick(QObject*)
{
    if (!IsOnLine()) {
        Warn(this, MsgText(1), QStringLiteral("Cofirm"));
        ShowFocusForm(OperatingMode);
        return;
    }
    // Shown without modality: the keypad runs beside the other windows.
    if (KeypadForm)
        KeypadForm->ShowBesideOpener();
}

void TMainForm::KeypadClick(QObject* Sender)
{
    KeypadTransparentButtonClick(Sender);
}

// The trend and the monitor read the status record of the main window's own polls, so the link
// runs on while they show.
void TMainForm::TrendTransparentButtonClick(QObject*)
{
    CloseKeypadForm();
    if (ScopeForm)
        ScopeForm->EnableKeypadButton(IsOnLine());
    OperatingMode = omTrend;
    ShowModal(ScopeForm);
    OperatingMode = omMain;
}

void TMainForm::TrendClick(QObject* Sender)
{
    TrendTransparentButtonClick(Sender);
}

void TMainForm::MonitorTransparentButtonClick(QObject*)
{
    CloseKeypadForm();
    if (MonitorForm)
        MonitorForm->EnableKeypadButton(IsOnLine());
    OperatingMode = omMonitor;
    ShowModal(MonitorForm);
    OperatingMode = omMain;
}

void TMainForm::MonitorClick(QObject* Sender)
{
    MonitorTransparentButtonClick(Sender);
}

// ---- auto-tuning and PID ----------------------------------------------------------------------

void TMainForm::FillAutoTuning(int series)
{
    AutoTuningForm->PrepareForSeries(series, LogoImage->pixmap());
}

// The auto-tuning and PID windows open alike: refused off line, their tables filled for the
// drive, then the connecting window while their read sequence takes the first values.
void TMainForm::OpenTuningWindow(quint8 mode, QDialog* window, const std::function<void(int)>& fill,
                                 const std::function<void()>& stopReads)
{
    if (!IsOnLine()) {
        Warn(this, MsgText(1), QStringLiteral("Cofirm"));
        return;
    }
    StopKeypadDataTimer();
    CloseKeypadForm();
    // The main window's link runs on into the window's reads, but its requests stay its own:
    // the window drops whatever is queued once a request of its is through, and a command the
    // keypad still owed the drive would go with it.
    HandOffRequests(false);
    if (!RequestQueue.Empty() && !RxTimer->isActive())
        TxTimer->start();
    ParameterInfo.ReadDone = 1;
    ParameterInfo.WriteDone = 1;
    OperatingMode = mode;
    if (window)
        fill(AddressInfo.DriveSeries);
    // The window's read sequence closes the connecting window when the first values are in.
    ShowModal(InitialForm);
    ShowModal(window);
    // Closing the window ends its reads: its timer never runs on behind it.
    if (window)
        stopReads();
    OperatingMode = omMain;
    LinkResume();
}

void TMainForm::AutoTuningClick(QObject*)
{
    OpenTuningWindow(omAutoTuning, AutoTuningForm, [this](int series) { FillAutoTuning(series); },
                     [] { AutoTuningForm->StopReads(); });
}

void TMainForm::FillPID(int series)
{
    PIDForm->PrepareForSeries(series);
}

void TMainForm::PIDControlClick(QObject*)
{
    OpenTuningWindow(omPID, PIDForm, [this](int series) { FillPID(series); }, [] { PIDForm->StopReads(); });
}

// ---- multi-step, help, and the handlers that do nothing ---------------------------------------

void TMainForm::MultiStepClick(QObject*)
{
    ShowModal(MultiStepForm);
}

void TMainForm::HelpAbout(QObject*)
{
    if (!AboutForm)
        return;
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    for (const AboutTexts& t : kAboutTexts) {
        if (t.variant != variant)
            continue;
        AboutForm->SoftNameLabel->setText(QString::fromUtf8(t.softName));
        AboutForm->SNLabel->setText(QString::fromUtf8(t.secondLine));
        AboutForm->NoticeLabel->setText(QString::fromUtf8(t.notice));
        AboutForm->UiWebLabel1->SetCaption(QString::fromUtf8(t.web));
    }
    AboutForm->UiWebLabel1->URL = AboutForm->UiWebLabel1->Caption();
    ShowModal(AboutForm);
}

void TMainForm::ShowHint(QObject*) {}
void TMainForm::HelpSearch(QObject*) {}
void TMainForm::HelpHowToUse(QObject*) {}
void TMainForm::NewTransparentButtonClick(QObject*) {}
