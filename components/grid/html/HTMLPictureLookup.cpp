// Pictures by name and by address for the renderer. The picture classes are a sibling unit of
// this folder; until they are joined here no store answers, so every such source is a missing
// picture: nothing drawn, no space taken.
#include "components/grid/html/Psghtml.h"

THTMLPictureRef HTMLLookupPicture(THTMLPictureCache* Cache, TPictureContainer* Container, const QString& Source)
{
    Q_UNUSED(Cache);
    Q_UNUSED(Container);
    Q_UNUSED(Source);
    return {};
}
