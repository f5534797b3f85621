#include "components/grid/core/GridHTMLParts.h"

namespace {
// Constant-initialised, so a registration during another unit's static initialisation is kept.
TGridHTMLParts* RegisteredHTMLParts = nullptr;
} // namespace

TGridHTMLParts* GridHTMLParts()
{
    return RegisteredHTMLParts;
}

void RegisterGridHTMLParts(TGridHTMLParts* Parts)
{
    RegisteredHTMLParts = Parts;
}

void TGridPictureCacheDeleter::operator()(THTMLPictureCache* Cache) const
{
    // A cache exists only when parts were registered, and they outlive every grid.
    if (Cache && RegisteredHTMLParts)
        RegisteredHTMLParts->FreePictureCache(Cache);
}
