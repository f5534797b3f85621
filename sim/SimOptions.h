#pragma once
// Command line of torquin-sim.
#include "sim/SimulatedDrive.h"

#include <QStringList>

namespace sim {

struct ParsedOptions {
    DriveConfig config;
    QString linkPath;
    bool help = false;
    QString error; // non-empty: the options are refused
};

ParsedOptions ParseOptions(const QStringList& args);
QString UsageText();

} // namespace sim
