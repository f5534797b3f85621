// torquin-sim: the simulated drive on a pseudo-terminal, for running the program without a drive.
#include "sim/SimOptions.h"
#include "sim/SimulatedDrive.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

volatile std::sig_atomic_t g_quit = 0;

// Every signal that asks the drive to end, the terminal's hang-up included (the terminal that ran
// scripts/run was closed): the drive then removes its link, which would otherwise name a
// pseudo-terminal that no longer exists.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnSignal(int)
{
    g_quit = 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const sim::ParsedOptions options = sim::ParseOptions(args);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "torquin-sim: %s\n%s", qPrintable(options.error), qPrintable(sim::UsageText()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(sim::UsageText()), stdout);
        return 0;
    }
    // The signals stay blocked except inside sigsuspend, so none is lost between test and wait.
    sigset_t quitSignals;
    sigset_t waitMask;
    sigemptyset(&quitSignals);
    for (const int quit : kQuitSignals)
        sigaddset(&quitSignals, quit);
    pthread_sigmask(SIG_BLOCK, &quitSignals, &waitMask);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    for (const int quit : kQuitSignals) {
        sigdelset(&waitMask, quit);
        sigaction(quit, &action, nullptr);
    }

    sim::SimulatedDrive drive(options.config);
    QString error;
    if (!options.linkPath.isEmpty())
        drive.SetLink(options.linkPath);
    if (!drive.Start(&error)) {
        std::fprintf(stderr, "torquin-sim: %s\n", qPrintable(error));
        return 1;
    }
    sim::ApplyStartFaults(drive, options.faults);
    std::printf("%s\n", qPrintable(drive.SlavePath()));
    std::fflush(stdout);
    while (!g_quit)
        sigsuspend(&waitMask); // the drive serves on its own thread
    drive.Stop();
    return 0;
}
