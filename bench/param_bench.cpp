// The parameter window's pace: the program's own main window and parameter window, offscreen,
// against the drive on --port (the simulated drive at the line's pace, or a real one). It goes
// on line as link_bench does, waits for identification and a status poll, opens the parameter
// window as its launcher does and reads the drive's table ("Read Drive", or "Show Reserved
// Parameters" with --reserved). With --write-back it then writes the whole table back ("Write
// All", OK, Yes) and waits until the write check has closed itself. Every modal window really
// shows; the dialogs are scripted.
//
//   param_bench --port PATH --mode ascii|rtu --baud B [--data-bits 7|8] [--parity N|E|O]
//               [--stop-bits 1|2] [--reserved] [--keypad] [--write-back] [--dump FILE]
//
// `read_overhead_ms` is the time per request beyond every character of the read's frames on the
// wire (and the RTU end gaps); `read_cpu_share` the process's CPU time over the elapsed time of
// the read, which stays low only when the window waits for the link's flag instead of spinning.
// Exit 0 when the read ended complete (and, with --write-back, the write check closed itself),
// 1 with the reason otherwise, 2 for a bad command line.
#include "LinkBenchSupport.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Parameter.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/DialogService.h"
#include "parameters/Progress.h"
#include "project/Password.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <functional>

using platform::DialogService;

namespace {

using namespace benchlink;

constexpr const char* kBench = "param_bench";

struct Options {
    LineOptions line;
    bool reserved = false;
    bool keypad = false;
    bool writeBack = false;
    QString dump;
};

bool Parse(const QStringList& args, Options& o, QString& error)
{
    return ParseCommandLine(args, &o.line,
                            {{"--reserved", true, [&](const QString&) { return o.reserved = true; }},
                             {"--keypad", true, [&](const QString&) { return o.keypad = true; }},
                             {"--write-back", true, [&](const QString&) { return o.writeBack = true; }},
                             {"--dump", false, [&](const QString& value) {
                                  o.dump = value;
                                  return true;
                              }}},
                            error);
}

int Fail(const QString& reason)
{
    return benchlink::Fail(kBench, reason);
}

struct Figures {
    qint64 requests = 0;
    double seconds = 0;
    double wireSeconds = 0;
    double turnaroundMs = 0;
};

// The frames of one request kind all have one length: a request of 6 bytes, framed.
Figures Measure(const Options& o, const WireCount& a, const WireCount& b, double seconds)
{
    const qint64 frame = o.line.rtu ? 8 : 17;
    const WireCount between = b - a;
    Figures f;
    f.requests = between.sent / frame;
    f.seconds = seconds;
    f.wireSeconds = WireSeconds(o.line, between.Characters(), f.requests);
    f.turnaroundMs = between.TurnaroundMs();
    return f;
}

double Overhead(const Figures& f)
{
    return OverheadMs(f.seconds, f.wireSeconds, f.requests);
}

bool Dump(const QString& path)
{
    TParameterForm* p = ParameterForm;
    TProStringGrid* grid = p->DriveProStringGrid;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringList sizes;
    const ADDRESSINFO& info = MainForm->AddressInfo;
    const int groups = info.GroupCount + (p->RparaGaLED->isVisibleTo(p) ? 1 : 0);
    for (int g = 0; g < groups && g < int(info.GroupSizes.size()); ++g)
        sizes << QString::number(info.GroupSizes[g]);
    QStringList head {QStringLiteral("#"),
                      QStringLiteral("model=") + p->ModelUiLabel->Caption(),
                      QStringLiteral("version=") + p->VersionUiLabel->Caption(),
                      QStringLiteral("current=") + p->RatedCurrentUiLabel->Caption(),
                      QStringLiteral("voltage=") + p->RatedVoltageUiLabel->Caption(),
                      QStringLiteral("power=") + p->HPUiLabel->Caption(),
                      QStringLiteral("series=") + QString::number(info.DriveSeries),
                      QStringLiteral("groups=") + QString::number(groups),
                      QStringLiteral("sizes=") + sizes.join(QLatin1Char(','))};
    QByteArray out = head.join(QLatin1Char('\t')).toUtf8() + '\n';
    for (int r = 0; r < grid->RowCount(); ++r) {
        bool state = false;
        QStringList cells {grid->GetCheckBoxState(0, r, state) ? (state ? QStringLiteral("V")
                                                                        : QStringLiteral("X"))
                                                               : QStringLiteral("-")};
        for (int c = 1; c <= 12; ++c)
            cells << grid->GetCellsEx(c, r);
        out += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    file.write(out);
    return file.commit();
}

// Runs inside the parameter window's modal show.
int InWindow(const Options& o)
{
    TMainForm* const form = MainForm;
    TParameterForm* const p = ParameterForm;
    if (o.reserved && !p->ShowReservedParameters->isEnabled())
        return Fail(QStringLiteral("the drive offers no reserved group (torquin-sim --reserved)"));
    if (o.keypad && !PasswordForm)
        return Fail(QStringLiteral("no access-code window"));
    const WireCount before = WireCount::Of(form);
    const double cpu0 = CpuSeconds();
    QElapsedTimer clock;
    clock.start();
    if (o.keypad) {
        // The access code typed into its window (the command then has to be chosen again), the
        // warning answered OK, and the read the keypad's group table starts.
        DialogService::QueueModal([](QDialog* d) {
            if (auto* pw = qobject_cast<TPasswordForm*>(d)) {
                pw->PasswordMaskEdit->setText(QStringLiteral("quark"));
                QChar enter(u'\r');
                pw->PasswordMaskEditKeyPress(pw->PasswordMaskEdit, enter);
            }
            return int(platform::mrOk);
        });
        p->ReadfromKeypadClick(p->ReadfromKeypad);
        if (p->ReadfromKeypad->Tag != 1)
            return Fail(QStringLiteral("the access code was not accepted"));
        DialogService::QueueAnswer(platform::mrOk);
        bool shown = false;
        DialogService::QueueShownModal(600000, [&shown](QDialog*) { shown = true; });
        p->ReadfromKeypadClick(p->ReadfromKeypad);
        RunUntil([&] { return (shown && !ProgressForm->isVisible())
                              || (!form->TxTimer->isActive() && !form->RxTimer->isActive()
                                  && !shown && form->AddressInfo.NewStatus == 0
                                  && form->RequestQueue.Empty()); },
                 600000);
    } else {
        DialogService::QueueShownModal(600000);
        if (o.reserved)
            p->ShowReservedParametersClick(p->ShowReservedParameters);
        else
            p->ReadDriveTransparentButtonClick(p->ReadDriveTransparentButton);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    const Figures read = Measure(o, before, WireCount::Of(form), seconds);
    TProStringGrid* grid = p->DriveProStringGrid;
    int parameters = 0, titles = 0;
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->GetCellsEx(1, r) == QStringLiteral("*****"))
            ++titles;
        else if (!grid->GetCellsEx(1, r).isEmpty())
            ++parameters;
    }
    const ADDRESSINFO& info = form->AddressInfo;
    PrintText("drive", p->ModelUiLabel->Caption());
    PrintText("series", QString::number(info.DriveSeries));
    PrintText("groups", QString::number(titles ? titles : info.GroupCount));
    std::printf("parameters=%d\n", parameters);
    std::printf("title_rows=%d\n", titles);
    std::printf("table_loaded=%u\n", p->DriveTableLoaded);
    std::printf("read_requests=%lld\n", static_cast<long long>(read.requests));
    std::printf("read_requests_expected=%d\n", parameters);
    std::printf("read_requests_ok=%d\n", read.requests == parameters ? 1 : 0);
    PrintFigure("read_seconds", read.seconds);
    PrintFigure("read_wire_seconds", read.wireSeconds);
    PrintFigure("read_per_request_ms", read.requests ? read.seconds * 1000.0 / read.requests : 0.0);
    const double overhead = Overhead(read);
    PrintFigure("read_overhead_ms", overhead);
    // The program's own share of the overhead: from a reply's last byte to the next frame.
    PrintFigure("read_overhead_beyond_replies_ms", read.turnaroundMs);
    PrintFigure("read_overhead_ms_max", 1.0);
    std::printf("read_overhead_ok=%d\n", overhead < 1.0 ? 1 : 0);
    PrintFigure("read_cpu_seconds", cpu);
    const double share = seconds > 0 ? cpu / seconds : 0.0;
    PrintFigure("read_cpu_share", share);
    PrintFigure("read_cpu_share_max", 0.5);
    std::printf("read_cpu_share_ok=%d\n", share < 0.5 ? 1 : 0);
    if (p->DriveTableLoaded != 1)
        return Fail(QStringLiteral("the read did not end complete"));

    int result = 0;
    if (o.writeBack) {
        QHash<QString, QString> written;
        WireCount atRefresh;
        bool closedItself = false;
        int errorRows = 0;
        // The error record (when it shows) and the read-back's progress window: whichever comes.
        auto either = [&](QDialog* d) {
            if (auto* record = qobject_cast<TWriteCheckErrRecordForm*>(d)) {
                errorRows = record->ErrorProStringGrid->RowCount() - 2;
                QTimer::singleShot(0, record, [record] { record->close(); });
            } else {
                atRefresh = WireCount::Of(MainForm);
            }
        };
        DialogService::QueueShownModal(600000, [&](QDialog*) {
            TProStringGrid* g = WriteCheckForm->ProStringGrid1;
            for (int r = 1; r < g->RowCount(); ++r)
                written.insert(g->GetCellsEx(10, r), g->GetCellsEx(5, r));
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueShownModal(600000, either);
            DialogService::QueueShownModal(600000, either);
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        const WireCount start = WireCount::Of(form);
        QElapsedTimer writeClock;
        writeClock.start();
        atRefresh = start;
        p->WriteAllTransparentButtonClick(p->WriteAllTransparentButton);
        const double writeSeconds = writeClock.nsecsElapsed() / 1e9;
        closedItself = !WriteCheckForm->isVisible() && !written.isEmpty();
        const WireCount end = WireCount::Of(form);
        // The refresh began when the read-back's window showed; its share of the time is
        // counted by its requests' share of the frames.
        const Figures write = Measure(o, start, atRefresh, writeSeconds);
        const Figures refresh = Measure(o, atRefresh, end, writeSeconds);
        Figures all = Measure(o, start, end, writeSeconds);
        int differences = 0;
        for (int r = 1; r < grid->RowCount(); ++r) {
            const auto it = written.constFind(grid->GetCellsEx(10, r));
            if (it != written.constEnd() && *it != grid->GetCellsEx(5, r))
                ++differences;
        }
        std::printf("write_requests=%lld\n", static_cast<long long>(write.requests));
        std::printf("refresh_requests=%lld\n", static_cast<long long>(refresh.requests));
        PrintFigure("write_seconds", writeSeconds);
        PrintFigure("write_wire_seconds", all.wireSeconds);
        const double writeOverhead = Overhead(all);
        PrintFigure("write_overhead_ms", writeOverhead);
        PrintFigure("write_overhead_ms_max", 1.0);
        std::printf("write_overhead_ok=%d\n", writeOverhead < 1.0 ? 1 : 0);
        std::printf("error_records=%d\n", errorRows);
        std::printf("readback_differences=%d\n", differences);
        if (!closedItself)
            result = Fail(QStringLiteral("the write check did not close itself"));
    }
    if (!o.dump.isEmpty() && !Dump(o.dump))
        result = Fail(QStringLiteral("cannot write ") + o.dump);
    return result;
}

int Run(const Options& o)
{
    ProgramWindows windows(o.line.port);
    if (!windows.Ready())
        return Fail(QStringLiteral("cannot write ports.map"));
    TMainForm* form = MainForm;
    StartLikeAccept(form, o.line);

    int result = 0;
    const bool identified = RunUntil([&] { return form->AddressInfo.NewStatus == 1; }, 60000);
    if (!identified && !o.keypad) {
        result = Fail(QStringLiteral("identification did not end within 60 s"));
    } else {
        // The button is pressed between two polls, as a user's click lands.
        const auto quiet = QObject::connect(form->RxTimer, &QTimer::timeout, form,
                                            [form] { form->TxTimer->stop(); });
        form->TxTimer->stop();
        RunUntil([form] { return !form->RxTimer->isActive(); }, 10000);
        QObject::disconnect(quiet);
        DialogService::QueueModal([&](QDialog*) {
            result = InWindow(o);
            return int(platform::mrOk);
        });
        form->ParameterTransparentButtonClick(nullptr);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    return BenchMain(argc, argv, kBench,
                     "param_bench --port PATH --mode ascii|rtu --baud B "
                     "[--data-bits 7|8] [--parity N|E|O] [--stop-bits 1|2] [--reserved] "
                     "[--keypad] [--write-back] [--dump FILE]",
                     [&](const QStringList& args, QString& error) { return Parse(args, options, error); },
                     [&] { return Run(options); });
}
