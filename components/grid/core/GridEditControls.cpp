#include "components/grid/core/GridEditControls.h"

namespace {
// Constant-initialised, so a registration during another unit's static initialisation is kept.
TGridEditControls* RegisteredEditControls = nullptr;
} // namespace

TGridEditControls* GridEditControls()
{
    return RegisteredEditControls;
}

void RegisterGridEditControls(TGridEditControls* Controls)
{
    RegisteredEditControls = Controls;
}
