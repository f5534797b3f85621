// Pictures by name and by address for the renderer, from the picture container and the picture
// cache of this folder.
#include "components/grid/html/Psghtml.h"

#include "components/grid/html/Picturecontainer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The key an address is found by in the cache. A file is one picture whatever the spelling of
// its address ("//", "./", "..", a link on the way): its canonical path, or the cleaned path
// while it does not exist; and it keeps its case, since "a.png" and "A.png" are two files here.
// Resources and remote addresses are compared without case, as their names are.
QString AddressKey(const QString& Source)
{
    static const QString file = QStringLiteral("FILE://");
    if (!Source.startsWith(file, Qt::CaseInsensitive))
        return Source.toUpper();
    const QString path = Source.mid(file.size());
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    return file + (canonical.isEmpty() ? QDir::cleanPath(path) : canonical);
}

THTMLPicture* FindOrLoadAddress(THTMLPictureCache* Cache, const QString& Source)
{
    const QString key = AddressKey(Source);
    if (THTMLPicture* found = Cache->FindAddress(key))
        return found;
    // The entry is kept before loading, so an address that cannot be fetched is found (empty)
    // on the next paint instead of being added again every time.
    THTMLPicture* added = Cache->AddAddress(key);
    added->SetID(Source.toUpper());
    try {
        added->LoadFromURL(Source);
    } catch (...) {
        return nullptr;
    }
    Cache->Trim(added);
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
    // The cache may drop a picture when another is added: a reference kept that long draws
    // nothing instead of a freed picture.
    ref.Draw = [held = QPointer<THTMLPicture>(picture)](QPainter* Canvas, const QRect& Target) {
        if (held)
            held->Draw(Canvas, Target);
    };
    return ref;
}
