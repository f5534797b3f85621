#pragma once
// The auto-tuning and PID side of the simulated drive: the motor-data, tuning-method, motor-select
// and PID registers each series' parameter groups lack (added to the drive as further parameters),
// and a tuning run. Once a tuning method is written and RUN follows, the status word shows the
// drive running for a set number of status reads at 2119h, the speed at 211Ch ramping, then
// standstill. The run's outcome is read by the program from the error register (2118h; 2304h for
// series 2), which tests set through the drive's SetRegister; the drive's text of a tuning error
// code is readable as ten registers at 32xxh (series 4) or 33xxh (others). Options make a drive
// that never starts the run or never stops it. The drive model owns one and calls its hooks.
#include "sim/SimTables.h"

#include <QByteArray>
#include <QHash>
#include <optional>
#include <span>

namespace sim {

// A parameter the groups lack, at its own register.
struct AddressedParam {
    quint16 address;
    ParamDef def;
};

// The rows of the auto-tuning and PID windows of `series` as drive parameters.
std::span<const AddressedParam> TuningParams(int series);
// The series' tuning-method register (0 when the series has none).
quint16 TuningRegister(int series);

struct TuningOptions {
    int runningPolls = 4;     // status reads at 2119h that show the run before standstill
    bool neverStops = false;  // the run goes on until STOP
    bool neverStarts = false; // RUN after a tuning method is ignored
    bool ignoresStop = false; // STOP leaves the drive as it is (a drive that will not stand still)
    bool refusesRun = false;  // RUN after a tuning method is refused with exception 03
};

class TuningModel {
public:
    explicit TuningModel(int series) : series_(series) {}

    TuningOptions options;

    // The registers the window polls beside the status word (2118h, 211Ah, 211Ch; 2304h).
    void Install(QHash<quint16, quint16>& registers) const;
    void OnParameterWrite(quint16 address, quint16 value);
    // A command word written to 2000h; true when the drive ignores it (a run that never starts).
    bool IgnoreCommand(quint16 command);
    // True when the drive refuses the command word (RUN of a tuning run, with refusesRun).
    bool RefuseCommand(quint16 command) const;
    // Before a read that starts at 2119h: the run advances by one status read.
    void OnStatusRead(quint16& statusWord, QHash<quint16, quint16>& registers);
    // The drive's text of a tuning error code, when `start`/`count` ask for one.
    std::optional<QByteArray> ErrorText(quint16 start, int count) const;
    bool Running() const { return pollsLeft_ != 0; }

private:
    int series_;
    bool methodWritten_ = false;
    int pollsLeft_ = 0; // < 0: a run that never stops
    int pollsSeen_ = 0;
};

} // namespace sim
