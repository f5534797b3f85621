// The drive link's pace: the program's own main window, offscreen, against the drive on --port
// (the simulated drive, or a real one on a serial adapter). It goes on line as the set-up
// dialog's Accept does, waits until identification has ended and a status poll has arrived,
// then lets --polls status polls run and compares the time they took with the time the whole
// exchange needs on the wire (request, reply, and the RTU end gap): `overhead_ms` is what the
// link adds per request. The drive must keep the line's pace both ways for that figure to mean
// anything: a real one does, the simulated one with --line-timing.
//
//   link_bench --port PATH --mode ascii|rtu --baud B [--data-bits 7|8] [--parity N|E|O]
//              [--stop-bits 1|2] [--polls N]
//   link_bench --port PATH --auto-detect [--polls N]
//
// With --auto-detect the set-up dialog's Auto Detect finds the line settings first (printed as
// found_* with the number of tries) and its Accept, answered Yes, starts the link.
//
// Exit code 0 when identification ended (the figures follow), 1 with the reason otherwise,
// 2 for a bad command line.
#include "app/AutoDetect.h"
#include "app/Com_setup.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "components/gauges/controls/Galed.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"
#include "platform/WireTime.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Options {
    QString port;
    bool rtu = false;
    int baud = 9600;
    int dataBits = 8;
    char parity = 'N';
    int stopBits = 2;
    int polls = 200;
    bool autoDetect = false;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i];
        if (name == QLatin1String("--auto-detect")) {
            o.autoDetect = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = name + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args[++i];
        bool ok = true;
        if (name == QLatin1String("--port")) {
            o.port = value;
        } else if (name == QLatin1String("--mode")) {
            ok = value == QLatin1String("ascii") || value == QLatin1String("rtu");
            o.rtu = value == QLatin1String("rtu");
        } else if (name == QLatin1String("--baud")) {
            o.baud = value.toInt(&ok);
            ok = ok && o.baud >= 300;
        } else if (name == QLatin1String("--data-bits")) {
            o.dataBits = value.toInt(&ok);
            ok = ok && (o.dataBits == 7 || o.dataBits == 8);
        } else if (name == QLatin1String("--parity")) {
            ok = value.size() == 1 && QStringLiteral("NEO").contains(value);
            o.parity = ok ? value[0].toLatin1() : 'N';
        } else if (name == QLatin1String("--stop-bits")) {
            o.stopBits = value.toInt(&ok);
            ok = ok && (o.stopBits == 1 || o.stopBits == 2);
        } else if (name == QLatin1String("--polls")) {
            o.polls = value.toInt(&ok);
            ok = ok && o.polls > 0;
        } else {
            error = QStringLiteral("unknown option ") + name;
            return false;
        }
        if (!ok) {
            error = QStringLiteral("bad value for ") + name + QStringLiteral(": ") + value;
            return false;
        }
    }
    if (o.port.isEmpty()) {
        error = QStringLiteral("--port is required");
        return false;
    }
    return true;
}

// Sleeps in the event loop between events, as the program does: a loop that spun here would
// take the processor the drive and the link wake up on, and its delays would count as theirs.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer ticker; // wakes the wait to look at the condition and the deadline
    ticker.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The last message box, else the last history line.
QString LastMessage(const TMainForm* form)
{
    const auto& shown = platform::DialogService::Shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == platform::ShownDialog::Kind::Message)
            return it->text;
    const QStringList history = form->MessageMemo->toPlainText().split(QLatin1Char('\n'));
    return history.isEmpty() ? QString() : history.back();
}

void Print(const char* name, const QString& value)
{
    std::printf("%s=%s\n", name, qPrintable(value));
}

int Fail(const QString& reason)
{
    std::fprintf(stderr, "link_bench: %s\n", qPrintable(reason));
    return 1;
}

// What the set-up dialog's Accept does with the settings of the command line.
void StartLikeAccept(TMainForm* form, const Options& o)
{
    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->SetBaud(o.baud);
    form->ApdComPort1->SetDatabits(o.dataBits);
    form->ApdComPort1->SetParity(o.parity == 'E'   ? TApdComPort::pEven
                                 : o.parity == 'O' ? TApdComPort::pOdd
                                                   : TApdComPort::pNone);
    form->ApdComPort1->SetStopbits(o.stopBits);
    form->ModbusMode = o.rtu ? 1 : 0;
    form->Initial();
    form->TxTimer->start();
}

// The dialog's Auto Detect on port 1, started as the user starts it; on success `o` takes the
// settings found and Accept (answered Yes) starts the link. False with the reason otherwise.
bool AutoDetect(TMainForm* form, Options& o, QString& reason)
{
    form->Initial(); // what the set-up command does before it shows the dialog
    TComSetupForm* setup = ComSetupForm;
    setup->ComPortComboBox->setCurrentIndex(0);
    setup->ComPortComboBoxChange(setup->ComPortComboBox);
    setup->AutoDetectRadioButton->setChecked(true);
    setup->AutoDetectRadioButtonClick(setup->AutoDetectRadioButton);
    QElapsedTimer clock;
    clock.start();
    setup->TestButtonClick(setup->TestButton);
    const bool ended = RunUntil([setup] {
        return setup->AutoDetectState == 0 && !setup->RxTimer->isActive();
    }, 600000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ended || !setup->SuccessGaLED->Checked()) {
        const auto& shown = platform::DialogService::Shown();
        reason = QStringLiteral("auto detect found no drive after %1 tries")
                     .arg(setup->AutoDetectTries);
        if (!shown.empty())
            reason += QStringLiteral(": ") + shown.back().text;
        return false;
    }
    o.rtu = setup->ModeComboBox->currentText() == QLatin1String("RTU");
    o.baud = setup->BaudComboBox->currentText().toInt();
    o.dataBits = setup->DataBitsComboBox->currentText().toInt();
    o.parity = setup->ParityComboBox->currentText().at(0).toLatin1();
    o.stopBits = setup->StopBitsComboBox->currentText().toInt();
    Print("found_mode", setup->ModeComboBox->currentText());
    Print("found_baud", setup->BaudComboBox->currentText());
    Print("found_data_bits", setup->DataBitsComboBox->currentText());
    Print("found_parity", setup->ParityComboBox->currentText());
    Print("found_stop_bits", setup->StopBitsComboBox->currentText());
    std::printf("tries=%d\n", setup->AutoDetectTries);
    // What the search needs at least: for each try that found nothing, its request's time on
    // the line and then the silence that ends the wait.
    double silence = 0;
    quint8 state = 0;
    const qsizetype commandBytes = setup->TestCommand.trimmed().size() / 2;
    for (int t = 1; t < setup->AutoDetectTries; ++t, state = NextAutoDetectState(state)) {
        const TAutoDetectSetting tried = AutoDetectSetting(state);
        const platform::TLineSettings line {tried.Baud, tried.DataBits, tried.ParityIndex != 0,
                                            tried.StopBits};
        // RTU: the bytes and the CRC; ASCII: ":", two digits a byte, the LRC digits, CR LF.
        const qsizetype characters = tried.Rtu ? commandBytes + 2 : 1 + 2 * commandBytes + 4;
        silence += (TimeoutTicksForBaud(tried.Baud) + platform::WireTicks(characters, line))
                 * platform::LinkTickMs() / 1000.0;
    }
    std::printf("auto_detect_seconds=%.3f\n", seconds);
    std::printf("auto_detect_wait_seconds=%.3f\n", silence);
    std::printf("auto_detect_seconds_max=%.3f\n", silence * 1.25 + 0.2);
    platform::DialogService::QueueAnswer(platform::mrYes);
    setup->OKBitBtnClick(setup->OKBitBtn);
    if (!form->TxTimer->isActive()) {
        reason = QStringLiteral("Accept did not start the link");
        return false;
    }
    return true;
}

int Run(Options o)
{
    QTemporaryDir folder;
    QFile map(folder.filePath(QStringLiteral("ports.map")));
    if (!map.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write ports.map"));
    map.write("1=" + o.port.toLocal8Bit() + "\n");
    map.close();
    platform::SetProgramFolderForTests(folder.path());
    platform::ScriptedDialogs dialogs; // a message is recorded and answered with its first button

    TLogoForm logo;
    StoreEnglishDefaults(logo);
    LogoForm = &logo;
    forms::CreateForms();
    TMainForm* form = MainForm;

    int result = 0;
    QString reason;
    if (!o.autoDetect)
        StartLikeAccept(form, o);
    else if (!AutoDetect(form, o, reason))
        result = Fail(reason);
    const bool identified = result == 0 && RunUntil([&] {
        return form->AddressInfo.NewStatus == 1 || form->LinkUp == 0 || !form->TxTimer
               || (!form->TxTimer->isActive() && !form->RxTimer->isActive());
    }, 60000) && form->AddressInfo.NewStatus == 1;
    if (result != 0) {
        // reported above
    } else if (!identified) {
        const QString message = LastMessage(form);
        result = Fail(QStringLiteral("identification did not end: ")
                      + (message.isEmpty() ? QStringLiteral("no status record within 60 s")
                                           : message));
    } else {
        const qint64 requests0 = form->RequestsAnswered;
        const qint64 characters0 = form->CharactersSent + form->CharactersReceived;
        const qint64 turnaroundNs0 = form->TurnaroundNs;
        const qint64 turnarounds0 = form->Turnarounds;
        QElapsedTimer clock;
        clock.start();
        const bool done = RunUntil([&] { return form->RequestsAnswered - requests0 >= o.polls; },
                                   600000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const qint64 requests = form->RequestsAnswered - requests0;
        const qint64 characters = form->CharactersSent + form->CharactersReceived - characters0;
        const int bitsPerCharacter = 1 + o.dataBits + (o.parity == 'N' ? 0 : 1) + o.stopBits;
        // The whole wire: every character both ways, and in RTU the 3.5 characters of silence
        // that end each request before the drive may answer.
        const double gapCharacters = o.rtu ? 3.5 * double(requests) : 0.0;
        const double wireSeconds = (double(characters) + gapCharacters) * bitsPerCharacter / o.baud;
        Print("drive", form->DriveUiLabel->Caption());
        Print("series", QString::number(form->AddressInfo.DriveSeries));
        Print("model_code", QString::number(form->AddressInfo.ModelCode));
        Print("version", form->VersionUiLabel->Caption());
        Print("rated_voltage", form->RatedVoltageUiLabel->Caption());
        Print("rated_current", form->RatedCurrentUiLabel->Caption());
        Print("power", form->HPUiLabel->Caption());
        std::printf("requests=%lld\n", static_cast<long long>(requests));
        std::printf("seconds=%.3f\n", seconds);
        std::printf("wire_seconds=%.3f\n", wireSeconds);
        const double perRequest = requests ? seconds * 1000.0 / double(requests) : 0.0;
        const double overhead = requests ? (seconds - wireSeconds) * 1000.0 / double(requests) : 0.0;
        std::printf("per_request_ms=%.3f\n", perRequest);
        std::printf("overhead_ms=%.3f\n", overhead);
        std::printf("overhead_ms_max=1.000\n");
        std::printf("overhead_ok=%d\n", overhead < 1.0 ? 1 : 0);
        // The program's own share: from a reply's last byte to the next frame written.
        const qint64 turns = form->Turnarounds - turnarounds0;
        const double turnaround =
            turns ? double(form->TurnaroundNs - turnaroundNs0) / 1e6 / double(turns) : 0.0;
        std::printf("turnaround_ms=%.3f\n", turnaround);
        std::printf("turnaround_ms_max=1.000\n");
        if (!done)
            std::fprintf(stderr, "link_bench: only %lld of %d polls answered\n",
                         static_cast<long long>(requests), o.polls);
    }
    form->TxTimer->stop();
    form->RxTimer->stop();
    forms::DestroyForms();
    LogoForm = nullptr;
    platform::SetProgramFolderForTests(QString());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options options;
    QString error;
    if (!Parse(app.arguments().mid(1), options, error)) {
        std::fprintf(stderr,
                     "link_bench: %s\nusage: link_bench --port PATH --mode ascii|rtu --baud B "
                     "[--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] [--polls N]\n"
                     "       link_bench --port PATH --auto-detect [--polls N]\n",
                     qPrintable(error));
        return 2;
    }
    return Run(options);
}
