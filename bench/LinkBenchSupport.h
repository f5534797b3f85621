#pragma once
// What the benchmarks that run the program's main window against a drive share: the line
// options of their command lines (--port, --mode, --baud, --data-bits, --parity, --stop-bits)
// and the loop that reads them beside each benchmark's own options, the program's windows
// brought up offscreen against the port (and torn down again), the set-up dialog's Accept, an
// event-loop wait that sleeps between events, the counters of what crossed the wire, the time
// those characters need on the line, and the process figures (CPU time, resident memory)
// printed as name=value lines.
//
// Callers rely on the printed lines and error texts staying as their command lines document
// them (bench/README.md): the parsing here words its errors as every benchmark always has.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/texts/Logo.h"
#include "platform/DialogService.h"

class TMainForm;

namespace benchlink {

// The serial line as the command line gives it.
struct LineOptions {
    QString port;
    bool rtu = false;
    int baud = 9600;
    int dataBits = 8;
    char parity = 'N';
    int stopBits = 2;

    int BitsPerCharacter() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
};

// One option of a benchmark's own. A flag takes no value; `take` gets the value (empty for a
// flag) and answers false when it is bad.
struct Option {
    const char* name;
    bool flag;
    std::function<bool(const QString& value)> take;
};

// An Option's `take` for a whole number within [low, high] into `to`.
std::function<bool(const QString& value)> WholeNumber(int& to, int low, int high);

// Reads `args`: the line options into `line` (when given; --port is then required) and the
// benchmark's own through `own`. False with the error text otherwise.
bool ParseCommandLine(const QStringList& args, LineOptions* line, const std::vector<Option>& own,
                      QString& error);

// The benchmark's main: an offscreen application, its command line read by `parse`, and `run`.
// A bad command line is reported as "<bench>: <error>" with "usage: <usage>" and exits 2.
int BenchMain(int argc, char** argv, const char* bench, const char* usage,
              const std::function<bool(const QStringList& args, QString& error)>& parse,
              const std::function<int()>& run);

// "<bench>: <reason>" on stderr; returns 1, the exit code of a failed run.
int Fail(const char* bench, const QString& reason);

// Sleeps in the event loop between events, as the program does: a loop that spun here would
// take the processor the drive and the link wake up on, and its delays would count as theirs.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs);

// The program's windows, offscreen, in a program folder of their own whose ports.map names
// `port` as port 1 (and `moreMapLines` after it); every message box is recorded and answered by
// script. `only` limits the windows created, as forms::CreateForms does. The destructor stops
// the link's timers and frees the windows.
class ProgramWindows {
public:
    explicit ProgramWindows(const QString& port, const QByteArray& moreMapLines = {},
                            std::initializer_list<const void*> only = {});
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // False when ports.map could not be written: no window was created.
    bool Ready() const { return ready_; }

private:
    QTemporaryDir folder_;
    platform::ScriptedDialogs dialogs_;
    TLogoForm logo_;
    bool ready_ = false;
};

// The line settings of `line` on the main window's port 1, as the set-up dialog sets them.
void SetLine(TMainForm* form, const LineOptions& line);

// What the set-up dialog's Accept does with `line`: the settings, then the link started.
void StartLikeAccept(TMainForm* form, const LineOptions& line);

// What crossed the wire up to a moment; the difference of two is what crossed between them.
struct WireCount {
    qint64 requests = 0; // requests answered
    qint64 sent = 0;
    qint64 received = 0;
    qint64 turnaroundNs = 0;
    qint64 turnarounds = 0;

    static WireCount Of(const TMainForm* form);
    qint64 Characters() const { return sent + received; }
    WireCount operator-(const WireCount& earlier) const;
    // The program's own share: from a reply's last byte to the next frame written.
    double TurnaroundMs() const;
};

// The whole wire: every character both ways, and in RTU the 3.5 characters of silence that
// end each request before the drive may answer.
double WireSeconds(const LineOptions& line, qint64 characters, qint64 requests);

// What the link adds per request beyond the wire; 0 without requests.
double OverheadMs(double seconds, double wireSeconds, qint64 requests);

double CpuSeconds();
double RssMb(); // resident memory, 0 when it cannot be read
double Percentile(std::vector<double> values, double p);

void PrintText(const char* name, const QString& value); // name=value
void PrintFigure(const char* name, double value, const char* format = "%.3f");

} // namespace benchlink
