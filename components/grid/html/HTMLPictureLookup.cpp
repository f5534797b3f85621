// Pictures by name and by address for the renderer, from the picture container and the picture
// cache of this folder.
#include "components/grid/html/Psghtml.h"

#include "components/grid/html/Picturecontainer.h"

namespace {

THTMLPicture* FindOrLoadAddress(THTMLPictureCache* Cache, const QString& Source)
{
    const QString id = Source.toUpper();
    if (THTMLPicture* found = Cache->FindPicture(id))
        return found;
    // The entry keeps the address as its ID before loading, so an address that cannot be
    // fetched is found (empty) on the next paint instead of being added again every time.
    THTMLPicture* added = Cache->AddPicture();
    added->SetID(id);
    try {
        added->LoadFromURL(Source);
    } catch (...) {
        return nullptr;
    }
    return added;
}

} // namespace

THTMLPictureRef HTMLLookupPicture(THTMLPictureCache* Cache, TPictureContainer* Container, const QString& Source)
{
    THTMLPicture* picture = nullptr;
    if (!Source.contains(QLatin1Char(':'))) {
        if (Container)
            picture = Container->FindPicture(Source.toUpper());
    } else if (Source.contains(QLatin1String("://"))) {
        if (Cache)
            picture = FindOrLoadAddress(Cache, Source);
    }
    if (!picture || picture->Empty())
        return {};
    THTMLPictureRef ref;
    ref.Found = true;
    ref.Width = picture->Width();
    ref.Height = picture->Height();
    ref.MaxFrameWidth = picture->GetMaxWidth();
    ref.MaxFrameHeight = picture->GetMaxHeight();
    ref.FrameCount = picture->FrameCount();
    ref.Draw = [picture](QPainter* Canvas, const QRect& Target) { picture->Draw(Canvas, Target); };
    return ref;
}
