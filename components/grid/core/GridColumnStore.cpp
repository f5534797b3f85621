#include "components/grid/core/GridColumnStore.h"

namespace {
// Constant-initialised, so a registration during another unit's static initialisation is kept.
TGridColumnStore* RegisteredStore = nullptr;
} // namespace

TGridColumnStore* GridColumnStore()
{
    return RegisteredStore;
}

void RegisterGridColumnStore(TGridColumnStore* Store)
{
    RegisteredStore = Store;
}
