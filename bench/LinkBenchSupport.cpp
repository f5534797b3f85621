/*
 * Takes a benchmark from its command line to printed figures. BenchMain creates the application,
 * has the options parsed and only then runs the benchmark, which must build a ProgramWindows
 * before it uses MainForm or starts the link with StartLikeAccept. RunUntil then drives the event
 * loop that the link's timers need, and two WireCount snapshots are subtracted to feed WireSeconds
 * and OverheadMs. ProgramWindows sets the global LogoForm and the program folder, so only one
 * should exist at a time.
 */
#include "LinkBenchSupport.h"

#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "platform/ApdComPort.h"
#include "platform/ProgramFolder.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace benchlink {

namespace {

// One line option: false when `name` is none; `ok` says whether its value was good.
bool TakeLineOption(const QString& name, const QString& value, LineOptions& o, bool& ok)
{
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
        // contains() is also true for an empty text and for "NE", so the length has to be checked
        // as well.
        ok = value.size() == 1 && QStringLiteral("NEO").contains(value);
        o.parity = ok ? value[0].toLatin1() : 'N';
    } else if (name == QLatin1String("--stop-bits")) {
        o.stopBits = value.toInt(&ok);
        ok = ok && (o.stopBits == 1 || o.stopBits == 2);
    } else {
        return false;
    }
    return true;
}

const Option* Find(const std::vector<Option>& own, const QString& name, bool flag)
{
    for (const Option& option : own)
        if (option.flag == flag && name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

} // namespace

std::function<bool(const QString& value)> WholeNumber(int& to, int low, int high)
{
    // Holds `to` by reference, so the target must outlive the returned function. It is written
    // even when the value is refused: "abc" leaves 0 there.
    return [&to, low, high](const QString& value) {
        bool ok = false;
        to = value.toInt(&ok);
        return ok && to >= low && to <= high;
    };
}

bool ParseCommandLine(const QStringList& args, LineOptions* line, const std::vector<Option>& own,
                      QString& error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i];
        // Flags are looked up first because they alone may stand last, with nothing after them.
        if (const Option* flag = Find(own, name, true)) {
            flag->take(QString());
            continue;
        }
        // An unknown name standing last also ends here, since valued names are looked up only once
        // their value is fetched.
        if (i + 1 >= args.size()) {
            error = name + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args[++i];
        bool ok = true;
        if (line && TakeLineOption(name, value, *line, ok)) {
            // taken
        } else if (const Option* option = Find(own, name, false)) {
            ok = option->take(value);
        } else {
            error = QStringLiteral("unknown option ") + name;
            return false;
        }
        if (!ok) {
            error = QStringLiteral("bad value for ") + name + QStringLiteral(": ") + value;
            return false;
        }
    }
    if (line && line->port.isEmpty()) {
        error = QStringLiteral("--port is required");
        return false;
    }
    return true;
}

int BenchMain(int argc, char** argv, const char* bench, const char* usage,
              const std::function<bool(const QStringList& args, QString& error)>& parse,
              const std::function<int()>& run)
{
    // Qt picks its platform plugin while the application is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // On Unix the QApplication constructor adopts the environment's locale, which would undo a
    // numeric locale set earlier.
    platform::KeepNumbersInC();
    QString error;
    if (!parse(app.arguments().mid(1), error)) {
        std::fprintf(stderr, "%s: %s\nusage: %s\n", bench, qPrintable(error), usage);
        return 2;
    }
    return run();
}

int Fail(const char* bench, const QString& reason)
{
    std::fprintf(stderr, "%s: %s\n", bench, qPrintable(reason));
    return 1;
}

bool RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer ticker; // wakes the wait to look at the condition and the deadline
    // Without these ticks WaitForMoreEvents could block past the deadline on an idle loop. The
    // condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    ticker.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

ProgramWindows::ProgramWindows(const QString& port, const QByteArray& moreMapLines,
                               std::initializer_list<const void*> only)
{
    QFile map(folder_.filePath(QStringLiteral("ports.map")));
    if (!map.open(QIODevice::WriteOnly)
        || map.write("1=" + QFile::encodeName(port) + "\n" + moreMapLines) < 0)
        return;
    map.close();
    platform::SetProgramFolderForTests(folder_.path());
    // The texts are filled in before LogoForm is published, and both precede the windows, which
    // may read them while being created.
    StoreEnglishDefaults(logo_);
    LogoForm = &logo_;
    forms::CreateForms(only);
    // Set last, so that after an early return the destructor has nothing to undo.
    ready_ = true;
}

ProgramWindows::~ProgramWindows()
{
    if (!ready_)
        return;
    // The timers belong to the main window and are stopped while it still exists.
    MainForm->TxTimer->stop();
    MainForm->RxTimer->stop();
    forms::DestroyForms();
    // LogoForm points at a member of this object, so it must not outlive it.
    LogoForm = nullptr;
    platform::SetProgramFolderForTests(QString());
}

void SetLine(TMainForm* form, const LineOptions& line)
{
    // Port 1 is the entry the constructor of ProgramWindows wrote to ports.map.
    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->SetBaud(line.baud);
    form->ApdComPort1->SetDatabits(line.dataBits);
    form->ApdComPort1->SetParity(line.parity == 'E'   ? TApdComPort::pEven
                                 : line.parity == 'O' ? TApdComPort::pOdd
                                                      : TApdComPort::pNone);
    form->ApdComPort1->SetStopbits(line.stopBits);
    form->ModbusMode = line.rtu ? 1 : 0;
}

void StartLikeAccept(TMainForm* form, const LineOptions& line)
{
    SetLine(form, line);
    form->Initial();
    form->TxTimer->start();
}

WireCount WireCount::Of(const TMainForm* form)
{
    return {form->RequestsAnswered, form->CharactersSent, form->CharactersReceived,
            form->TurnaroundNs, form->Turnarounds};
}

WireCount WireCount::operator-(const WireCount& earlier) const
{
    return {requests - earlier.requests, sent - earlier.sent, received - earlier.received,
            turnaroundNs - earlier.turnaroundNs, turnarounds - earlier.turnarounds};
}

double WireCount::TurnaroundMs() const
{
    // For example, 6,000,000 ns over 4 turnarounds gives 1.5 ms.
    return turnarounds ? double(turnaroundNs) / 1e6 / double(turnarounds) : 0.0;
}

double WireSeconds(const LineOptions& line, qint64 characters, qint64 requests)
{
    // For example, 100 characters and 10 RTU requests at 9600 baud, 8 data bits, no parity and 2
    // stop bits: (100 + 35) * 11 / 9600, about 0.155 s.
    const double gapCharacters = line.rtu ? 3.5 * double(requests) : 0.0;
    return (double(characters) + gapCharacters) * line.BitsPerCharacter() / line.baud;
}

double OverheadMs(double seconds, double wireSeconds, qint64 requests)
{
    // For example, 2.0 s measured against 1.5 s of wire over 100 requests gives 5 ms each; a run
    // shorter than its wire time gives a negative figure.
    return requests ? (seconds - wireSeconds) * 1000.0 / double(requests) : 0.0;
}

double CpuSeconds()
{
    // User and system time of the whole process since it started, so a measured stretch needs the
    // difference of two calls.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double RssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident set in pages, hence the page size below.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024)
                             : 0;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, with p as a fraction from 0 to 1: for 10 values and 0.9, 8.1 + 0.5 truncates
    // to index 8, the ninth smallest.
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void PrintText(const char* name, const QString& value)
{
    std::printf("%s=%s\n", name, qPrintable(value));
}

void PrintFigure(const char* name, double value, const char* format)
{
    std::printf("%s=", name);
    // The format must hold exactly one conversion for a double.
    std::printf(format, value);
    std::printf("\n");
}

} // namespace benchlink
