#pragma once
// Command line of torquin-sim.
#include "sim/SimulatedDrive.h"

#include <QStringList>

namespace sim {

// The faults the drive starts with, for trying how the program meets them.
struct StartFaults {
    QList<QPair<quint16, quint8>> refusals;     // --refuse ADDR:CODE, address in hex
    QList<QPair<quint8, quint8>> blockRefusals; // --refuse-block HH:CODE, high byte in hex
    int silentReplies = 0;                      // --silence N: the first N requests unanswered
    QList<QPair<int, quint8>> faultCodes;       // --fault CODE[@POLL]: poll 0 means at once
    TuningOptions tuning;                       // --tuning-never-starts, --tuning-never-stops
};

struct ParsedOptions {
    DriveConfig config;
    StartFaults faults;
    QString linkPath;
    bool help = false;
    QString error; // non-empty: the options are refused
};

ParsedOptions ParseOptions(const QStringList& args);
// Arms the drive with the start faults (after Start).
void ApplyStartFaults(SimulatedDrive& drive, const StartFaults& faults);
QString UsageText();

} // namespace sim
