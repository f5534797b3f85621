// The close sequence and the settings files written by it, also when the session ends (log-out,
// shutdown, SIGTERM, SIGHUP) with nobody there to answer a box.
#include "app/MainForm.h"

#include "app/Com_setup.h"
#include "app/LineWriter.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uiscanner.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

#include "advanced/Advance.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "parameters/Parameter.h"


#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <cstdio>

namespace {

// A failed write is reported (in a box, or on standard error when nobody is there to answer
// one) and the close goes on; the old file stays.
void WriteOrReport(const QString& name, const QStringList& lines, bool unattended)
{
    if (!unattended) {
        linewriter::WriteLines(platform::ProgramPath(name), lines);
        return;
    }
    QString error;
    if (!platform::WriteTextLines(platform::ProgramPath(name), lines, &error, platform::LineEnd::CrLf))
        std::fprintf(stderr, "Can't write %s !\n%s\n", qPrintable(name), qPrintable(error));
}

} // namespace

void TMainForm::SaveProject()
{
    QStringList lines;
    lines << QStringLiteral("[Language]")
          << QStringLiteral("LangID=") + QString::number(LogoForm ? LogoForm->LangID : 4)
          << QString() << QStringLiteral("[ComSetup Form]");
    // port, baud rate, protocol, data bits, parity, stop bits; empty without the dialog
    QStringList port(6);
    if (ComSetupForm)
        port = ComSetupForm->PortSettings();
    lines << QStringLiteral("Com port    =") + port[0]
          << QStringLiteral("Modbus Mode =") + port[2]
          << QStringLiteral("Baud Rate   =") + port[1]
          << QStringLiteral("Dtatabits   =") + port[3]
          << QStringLiteral("Parity Check=") + port[4]
          << QStringLiteral("Stopbits    =") + port[5]
          << QString() << QStringLiteral("[Trend Form]");
    // Without the window its switches read off and its lists chose nothing.
    std::array<bool, 8> on {};
    std::array<int, 8> channels;
    channels.fill(-1);
    if (ScopeForm) {
        on = ScopeForm->ChannelsOn();
        channels = ScopeForm->ChannelChoices();
    }
    for (int c = 0; c < 8; ++c)
        lines << QStringLiteral("Ch%1UiPowerButton=").arg(c + 1)
                     + (on[c] ? QStringLiteral("True") : QStringLiteral("False"));
    lines << QString();
    for (int c = 0; c < 8; ++c)
        lines << QStringLiteral("Ch%1ComboBox=").arg(c + 1) + QString::number(channels[c]);
    lines << QString() << QStringLiteral("[Monitor Form]");
    std::array<int, 4> meters;
    meters.fill(-1);
    if (MonitorForm)
        meters = MonitorForm->MeterChoices();
    for (int m = 0; m < 4; ++m)
        lines << QStringLiteral("ComboBox%1=").arg(m + 1) + QString::number(meters[m]);
    WriteOrReport(QStringLiteral("default.prj"), lines, Unattended);
}

void TMainForm::FormClose()
{
    if (Closed)
        return;
    Closed = true;
    if (ParameterForm)
        ParameterForm->StopTimers();
    if (KeypadForm) {
        KeypadForm->StopDataReads();
        KeypadForm->close();
    }
    if (AdvanceForm) {
        AdvanceForm->SaveFile();
        WriteOrReport(QStringLiteral("default.cml"),
                      AdvanceForm->CommandListText().split(QLatin1Char('\n')), Unattended);
    }
    SaveProject();
    TxTimer->stop();
    RxTimer->stop();
    ApdComPort1->SetOpen(false);
    ComStatusGaLED->SetChecked(false);
    ComStatusUiIndicator->setEnabled(false);
}

void TMainForm::EndSession()
{
    Unattended = true;
    FormClose();
    // Every event loop ends, a modal window's too, so nothing waits for an answer.
    QCoreApplication::exit(0);
}
