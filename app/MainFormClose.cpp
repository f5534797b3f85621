// The close sequence and the settings file written by it.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uiscanner.h"
#include "platform/ApdComPort.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include "advanced/Advance.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

QByteArray CrLfLines(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}

// A failed write is reported and the close goes on; the old file stays.
void WriteOrReport(const QString& name, const QByteArray& data)
{
    QString error;
    if (platform::WriteFileAtomically(platform::ProgramPath(name), data, &error))
        return;
    platform::DialogService::MessageBox(QStringLiteral("Can't write ") + name
                                            + QStringLiteral(" !\n") + error,
                                        QStringLiteral("Error"),
                                        platform::MB_OK | platform::MB_ICONERROR);
}

QString ComboText(const QComboBox* box)
{
    return box ? box->currentText() : QString();
}

QString ComboIndex(const QComboBox* box)
{
    return QString::number(box ? box->currentIndex() : -1);
}

} // namespace

void TMainForm::SaveProject()
{
    QStringList lines;
    lines << QStringLiteral("[Language]")
          << QStringLiteral("LangID=") + QString::number(LogoForm ? LogoForm->LangID : 4)
          << QString() << QStringLiteral("[ComSetup Form]");
    const TComSetupForm* setup = ComSetupForm;
    lines << QStringLiteral("Com port    =") + ComboText(setup ? setup->ComPortComboBox : nullptr)
          << QStringLiteral("Modbus Mode =") + ComboText(setup ? setup->ModeComboBox : nullptr)
          << QStringLiteral("Baud Rate   =") + ComboText(setup ? setup->BaudComboBox : nullptr)
          << QStringLiteral("Dtatabits   =") + ComboText(setup ? setup->DataBitsComboBox : nullptr)
          << QStringLiteral("Parity Check=") + ComboText(setup ? setup->ParityComboBox : nullptr)
          << QStringLiteral("Stopbits    =") + ComboText(setup ? setup->StopBitsComboBox : nullptr)
          << QString() << QStringLiteral("[Trend Form]");
    const TUiPowerButton* const powers[] = {
        ScopeForm ? ScopeForm->Ch1UiPowerButton : nullptr, ScopeForm ? ScopeForm->Ch2UiPowerButton : nullptr,
        ScopeForm ? ScopeForm->Ch3UiPowerButton : nullptr, ScopeForm ? ScopeForm->Ch4UiPowerButton : nullptr,
        ScopeForm ? ScopeForm->Ch5UiPowerButton : nullptr, ScopeForm ? ScopeForm->Ch6UiPowerButton : nullptr,
        ScopeForm ? ScopeForm->Ch7UiPowerButton : nullptr, ScopeForm ? ScopeForm->Ch8UiPowerButton : nullptr};
    for (int c = 0; c < 8; ++c)
        lines << QStringLiteral("Ch%1UiPowerButton=").arg(c + 1)
                     + (powers[c] && powers[c]->Active() ? QStringLiteral("True")
                                                         : QStringLiteral("False"));
    lines << QString();
    const QComboBox* const channels[] = {
        ScopeForm ? ScopeForm->Ch1ComboBox : nullptr, ScopeForm ? ScopeForm->Ch2ComboBox : nullptr,
        ScopeForm ? ScopeForm->Ch3ComboBox : nullptr, ScopeForm ? ScopeForm->Ch4ComboBox : nullptr,
        ScopeForm ? ScopeForm->Ch5ComboBox : nullptr, ScopeForm ? ScopeForm->Ch6ComboBox : nullptr,
        ScopeForm ? ScopeForm->Ch7ComboBox : nullptr, ScopeForm ? ScopeForm->Ch8ComboBox : nullptr};
    for (int c = 0; c < 8; ++c)
        lines << QStringLiteral("Ch%1ComboBox=").arg(c + 1) + ComboIndex(channels[c]);
    lines << QString() << QStringLiteral("[Monitor Form]");
    const QComboBox* const meters[] = {
        MonitorForm ? MonitorForm->ComboBox1st : nullptr,
        MonitorForm ? MonitorForm->ComboBox2nd : nullptr,
        MonitorForm ? MonitorForm->UiMeterComboBox : nullptr,
        MonitorForm ? MonitorForm->Ch1ComboBox : nullptr};
    for (int m = 0; m < 4; ++m)
        lines << QStringLiteral("ComboBox%1=").arg(m + 1) + ComboIndex(meters[m]);
    WriteOrReport(QStringLiteral("default.prj"), CrLfLines(lines));
}

void TMainForm::FormClose()
{
    if (Closed)
        return;
    Closed = true;
    if (ParameterForm && ParameterForm->SystemTimer)
        ParameterForm->SystemTimer->stop();
    if (KeypadForm) {
        KeypadForm->GetDataTimer->stop();
        KeypadForm->close();
    }
    if (AdvanceForm) {
        AdvanceForm->SaveFile();
        // A composed command file always has its section lines; an empty text means the tool
        // composed nothing, and writing it would wipe the user's saved command list.
        const QString text = AdvanceForm->CmdMemo->toPlainText();
        if (!text.isEmpty())
            WriteOrReport(QStringLiteral("default.cml"), CrLfLines(text.split(QLatin1Char('\n'))));
    }
    SaveProject();
    TxTimer->stop();
    RxTimer->stop();
    ApdComPort1->SetOpen(false);
    ComStatusGaLED->SetChecked(false);
    ComStatusUiIndicator->setEnabled(false);
}
