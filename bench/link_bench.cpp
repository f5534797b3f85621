// The drive link's pace: the program's own main window, offscreen, against the drive on --port
// (the simulated drive, or a real one on a serial adapter). It goes on line as the set-up
// dialog's Accept does, waits until identification has ended and a status poll has arrived,
// then lets --polls status polls run and compares the time they took with the time the whole
// exchange needs on the wire (request, reply, and the RTU end gap): `overhead_ms` is what the
// link adds per request. The drive must keep the line's pace both ways for that figure to mean
// anything: a real one does, and so does the simulated one unless started with --pty-speed.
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
#include "LinkBenchSupport.h"

#include "app/AutoDetect.h"
#include "app/Com_setup.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "components/ui/Uilabel.h"
#include "components/gauges/controls/Galed.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QPlainTextEdit>
#include <climits>
#include <cstdio>
#include <functional>

namespace {

using namespace benchlink;

constexpr const char* kBench = "link_bench";

struct Options {
    LineOptions line;
    int polls = 200;
    bool autoDetect = false;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    return ParseCommandLine(args, &o.line,
                            {{"--auto-detect", true, [&](const QString&) { return o.autoDetect = true; }},
                             {"--polls", false, WholeNumber(o.polls, 1, INT_MAX)}},
                            error);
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

int Fail(const QString& reason)
{
    return benchlink::Fail(kBench, reason);
}

// The dialog's Auto Detect on port 1, started as the user starts it; on success `o` takes the
// settings found and Accept (answered Yes) starts the link. False with the reason otherwise.
bool AutoDetect(TMainForm* form, LineOptions& o, QString& reason)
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
    PrintText("found_mode", setup->ModeComboBox->currentText());
    PrintText("found_baud", setup->BaudComboBox->currentText());
    PrintText("found_data_bits", setup->DataBitsComboBox->currentText());
    PrintText("found_parity", setup->ParityComboBox->currentText());
    PrintText("found_stop_bits", setup->StopBitsComboBox->currentText());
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
    ProgramWindows windows(o.line.port);
    if (!windows.Ready())
        return Fail(QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;

    int result = 0;
    QString reason;
    if (!o.autoDetect)
        StartLikeAccept(form, o.line);
    else if (!AutoDetect(form, o.line, reason))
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
        const WireCount before = WireCount::Of(form);
        QElapsedTimer clock;
        clock.start();
        const bool done = RunUntil([&] { return form->RequestsAnswered - before.requests >= o.polls; },
                                   600000);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const WireCount run = WireCount::Of(form) - before;
        const qint64 requests = run.requests;
        const double wireSeconds = WireSeconds(o.line, run.Characters(), requests);
        PrintText("drive", form->DriveUiLabel->Caption());
        PrintText("series", QString::number(form->AddressInfo.DriveSeries));
        PrintText("model_code", QString::number(form->AddressInfo.ModelCode));
        PrintText("version", form->VersionUiLabel->Caption());
        PrintText("rated_voltage", form->RatedVoltageUiLabel->Caption());
        PrintText("rated_current", form->RatedCurrentUiLabel->Caption());
        PrintText("power", form->HPUiLabel->Caption());
        std::printf("requests=%lld\n", static_cast<long long>(requests));
        std::printf("seconds=%.3f\n", seconds);
        std::printf("wire_seconds=%.3f\n", wireSeconds);
        const double perRequest = requests ? seconds * 1000.0 / double(requests) : 0.0;
        const double overhead = OverheadMs(seconds, wireSeconds, requests);
        std::printf("per_request_ms=%.3f\n", perRequest);
        std::printf("overhead_ms=%.3f\n", overhead);
        std::printf("overhead_ms_max=1.000\n");
        std::printf("overhead_ok=%d\n", overhead < 1.0 ? 1 : 0);
        std::printf("turnaround_ms=%.3f\n", run.TurnaroundMs());
        std::printf("turnaround_ms_max=1.000\n");
        if (!done)
            std::fprintf(stderr, "link_bench: only %lld of %d polls answered\n",
                         static_cast<long long>(requests), o.polls);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "link_bench --port PATH --mode ascii|rtu --baud B "
                     "[--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] [--polls N]\n"
                     "       link_bench --port PATH --auto-detect [--polls N]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
