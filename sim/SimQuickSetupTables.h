#pragma once
// The quick-setup wizard's registers of each series, so that the simulated drive answers every
// read and write the wizard sends. The drive model looks here after its groups, or before them
// when it is asked to prefer these (then every list register holds an item of its list); the
// values are the ones tests compare against.
#include "sim/SimTables.h"

#include <span>

namespace sim {

struct AddressedParam {
    quint16 address;
    ParamDef def;
};

std::span<const AddressedParam> QuickSetupParams(int series);

} // namespace sim
