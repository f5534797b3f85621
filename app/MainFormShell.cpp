// The main window's own behaviour: the construction steps after the design, the single
// instance, the link start, the history pane, the LED double-click and the close sequence.
#include "app/MainForm.h"
#include "app/HistoryLine.h"

#include "app/design/MenuKeys.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/SingleInstance.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "platform/ApdComPort.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/TextDraw.h"

#include "advanced/Advance.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Pidcontrol.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"
#include "project/Initial.h"
#include "quicksetup/Quicksetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

using platform::DialogService;

namespace {

// The longest texts panel 1 of the status bar shows: the off-line text and the line settings as
// the link writes them on going on line (mode, baud, data bits, parity, stop bits).
QStringList LinkStateTexts()
{
    QStringList texts{QStringLiteral("Off - Line")};
    for (const char* mode : {"ASCII", "RTU"})
        for (const char* parity : {"N", "E", "O"})
            texts << QStringLiteral("%1 115200 < 8, %2, 2 >")
                         .arg(QLatin1String(mode), QLatin1String(parity));
    return texts;
}

// A language's drive caption may be longer than the design's 110 pixels: its column of the
// drive panel widens, and the window's least width with it, so that no caption is cut and the
// link LED still keeps its room.
void KeepCaptionWhole(TUiLabel* caption)
{
    const QFontMetrics metrics(caption->Font().ToQFont());
    const int text = metrics.horizontalAdvance(caption->Caption()) + caption->ShadowDepth() + 4;
    caption->setMinimumWidth(std::max(110, text));
}

} // namespace

void TMainForm::FitToScreen()
{
    // The window is not always as wide as the screen, so the panels follow the window: panel 0
    // takes what the link state and the activity bar leave.
    StatusLine->SetFillPanel(0);
    StatusLine->SetPanelWidth(1, StatusLine->PanelWidthFor(1, LinkStateTexts()));
    StatusLine->DockOnPanel(2, ComStatusUiIndicator);
    ComStatusUiIndicator->show();
    MessagePanel->installEventFilter(this);
    MessagePanelResize();
    if (LogoForm && LogoForm->LogoImage && !LogoForm->LogoImage->pixmap().isNull())
        LogoImage->setPixmap(LogoForm->LogoImage->pixmap());
}

void TMainForm::MarkLanguage()
{
    TMenuItem* const items[] = {ChineseT, ChineseS, Deutsch, English, French,
                                Japanese, Korean, Portuguese, Russian, Spanish};
    // A start that fell back to the built-in English keeps the user's code for the next start,
    // but the mark goes where the texts are.
    const int id = LogoForm && LogoForm->LangLoaded ? LogoForm->LangID : 4;
    (id >= 1 && id <= 10 ? items[id - 1] : English)->setChecked(true);
}

namespace {

// The menu items that take the caption of a toolbar button, with the button's place in the
// main window's text group.
struct ToolbarItem {
    TMenuItem* TMainForm::*item;
    int button;
};
constexpr ToolbarItem kToolbarItems[] = {
    {&TMainForm::FileOpenItem, 1}, {&TMainForm::FileSaveItem, 2},
    {&TMainForm::FileExitItem, 3}, {&TMainForm::ComSetup, 0},
    {&TMainForm::ParameterManagement, 5}, {&TMainForm::QuickSetup, 4},
    {&TMainForm::Advance, 6}, {&TMainForm::Keypad, 7},
    {&TMainForm::Trend, 8}, {&TMainForm::Monitor, 9},
};

} // namespace

void TMainForm::ApplyTexts()
{
    const FORMTEXTS& t = LogoForm->MainText;
    setWindowTitle(t.Caption);
    TTransparentButton* const buttons[] = {
        ComSetupTransparentButton, OpenTransparentButton, SaveTransparentButton,
        ExitTransparentButton, QuickSetupTransparentButton, ParameterTransparentButton,
        AdvanceTransparentButton, KeypadTransparentButton, TrendTransparentButton,
        MonitorTransparentButton};
    for (int i = 0; i < 10; ++i)
        buttons[i]->SetCaption(t.Button[i]);
    for (int i = 0; i < 10; ++i)
        buttons[i]->setToolTip(t.Hint[i]);
    TUiLabel* const labels[] = {DispDriveUiLabel, DispVersionUiLabel, DispHPUiLabel,
                                DispRatedVoltageUiLabel, DispRatedCurrentUiLabel};
    for (int i = 0; i < 5; ++i) {
        labels[i]->SetCaption(t.Label[i]);
        KeepCaptionWhole(labels[i]);
    }
    HistMsgLabel->setText(t.Label[5]);
    QMenu* const menus[] = {FilesMenu, DriveMenu, DiagnosticMenu, OptionsMenu, HelpsMenu};
    for (int i = 0; i < 5; ++i)
        menus[i]->setTitle(t.Label[6 + i]);
    PIDControl->setText(t.Label[11]);
    AutoTuning->setText(t.Label[12]);
    MultiStep->setText(t.Label[13]);
    SetupLanguage->setTitle(t.Label[14]);
    for (const ToolbarItem& copied : kToolbarItems)
        (this->*copied.item)->setText(buttons[copied.button]->Caption());
    GiveToolbarItemsKeys();
}

void TMainForm::GiveToolbarItemsKeys()
{
    // A toolbar caption carries no key of its own ("Open", "開啟"): the items that take one get
    // a key free in their menu by the menu-key rule, in parentheses after a caption written
    // without keyboard letters, the one its English caption has where that is free. The other
    // items of a menu keep theirs, which are taken first.
    const FORMTEXTS& english = EnglishDesignTexts().MainText;
    const auto copiedAt = [this](const QAction* action) -> const ToolbarItem* {
        for (const ToolbarItem& copied : kToolbarItems)
            if (this->*copied.item == action)
                return &copied;
        return nullptr;
    };
    for (QMenu* menu : {FilesMenu, DriveMenu, DiagnosticMenu}) {
        QString taken;
        for (const QAction* action : menu->actions()) {
            const QChar own = platform::AcceleratorOf(action->text());
            if (!action->isSeparator() && !copiedAt(action) && !own.isNull() && !taken.contains(own))
                taken += own;
        }
        QString englishTaken = taken;
        for (QAction* action : menu->actions()) {
            const ToolbarItem* copied = copiedAt(action);
            if (!copied)
                continue;
            const QChar key = platform::AcceleratorOf(
                design::WithFreeMenuKey(english.Button[copied->button], englishTaken));
            const QString keyed = design::WithFreeMenuKey(action->text(), taken, key);
            if (keyed != action->text())
                action->setText(keyed);
        }
    }
}

TMainForm::~TMainForm() = default;

bool TMainForm::FormCreate()
{
    if (!Instance)
        Instance = std::make_unique<TSingleInstance>();
    if (!Instance->Acquire()) {
        Instance.reset();
        return false;
    }
    Instance->Serve(this);
    if (const QString reason = Instance->UnguardedReason(); !reason.isEmpty())
        ShowHistoryMsg(QStringLiteral("Single instance lock not usable (") + reason
                       + QStringLiteral("): a second start is not detected"));
    return true;
}

void TMainForm::AdoptInstance(std::unique_ptr<TSingleInstance> instance)
{
    Instance = std::move(instance);
}

bool TMainForm::IsOnLine() const
{
    return ComStatusGaLED->Caption() == QStringLiteral("On Line");
}

void TMainForm::Initial()
{
    // The windows that run a sequence on their own timers stop it first, so that none of them
    // takes a flag of the new link for its own.
    if (ParameterForm)
        ParameterForm->LinkRestarted();
    if (QuickSetupForm)
        QuickSetupForm->LinkRestarted();
    if (AutoTuningForm)
        AutoTuningForm->LinkRestarted();
    if (PIDForm)
        PIDForm->LinkRestarted();
    if (KeypadForm)
        KeypadForm->LinkRestarted();
    for (TUiLabel* label : {DriveUiLabel, VersionUiLabel, RatedCurrentUiLabel,
                            RatedVoltageUiLabel, HPUiLabel})
        label->SetCaption(QString());
    TMainFormLink::Initial(); // queues, flags, timers, port, LED "Off Line"
    // The parameter window still drives the link after a restart under it (its keypad access
    // code is taken only in its own mode).
    if (ParameterForm && ParameterForm->isVisible())
        OperatingMode = omParameter;
    if (ScopeForm)
        ScopeForm->EnableKeypadButton(false);
    if (MonitorForm)
        MonitorForm->EnableKeypadButton(false);
    if (KeypadForm)
        KeypadForm->ShowOffLine();
    StatusLine->SetPanelText(1, QStringLiteral("Off - Line"));
    if (ParameterForm)
        ParameterForm->ShowLinkState(false);
    ComStatusUiIndicator->SetPosition(0);
    AutoTuning->setEnabled(false);
    PIDControl->setEnabled(false);
    if (ScopeForm)
        ScopeForm->ShowStatusTab(false);
    CloseInitialForm();
}

void TMainForm::ShowHistoryMsg(const QString& Msg)
{
    // The pane keeps its last lines (its block bound, set with the design) and shows the bytes of
    // a dropped frame cut short: a second master on the line writes such a line for nearly every
    // request. A verdict on a reply stays whole.
    MessageMemo->appendPlainText(platform::DateTimeToStr(platform::NowDateTime())
                                 + QStringLiteral(" > ") + history::ShownMessage(Msg, AsciiMode()));
}

void TMainForm::ShowFocusForm(int Mode)
{
    QWidget* form = nullptr;
    switch (Mode) {
    case omMain: form = this; break;
    case omTrend: form = ScopeForm; break;
    case omMonitor: form = MonitorForm; break;
    case omParameter: form = ParameterForm; break;
    case omQuickSetup: form = QuickSetupForm; break;
    case omAdvance: form = AdvanceForm; break;
    default: break; // the auto-tuning and PID windows come forward through their launchers
    }
    if (form) {
        form->raise();
        form->activateWindow();
    }
}

void TMainForm::ComStatusGaLEDDblClick(QObject*)
{
    if (IsOnLine()) {
        const int answer = DialogService::MessageBox(
            MsgText(4), QStringLiteral("Cofirm"), platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::mrYes)
            Initial();
        return;
    }
    // Off line: the communication set-up, as its toolbar button opens it.
    if (ComSetupTransparentButton->OnClick)
        ComSetupTransparentButton->OnClick(this);
}

void TMainForm::MessagePanelResize()
{
    // The memo keeps its margins inside the pane, so its scroll bar stays on screen in a window
    // narrower than the screen.
    MessageMemo->resize(MessagePanel->width() - 31, MessagePanel->height() - 45);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MessagePanel && event->type() == QEvent::Resize)
        MessagePanelResize();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FileExit(QObject*)
{
    close();
}

void TMainForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}
