// The holders of pictures: the renderer's cache, the named collection of a picture container,
// and the image widget with its placements.
#include "components/grid/html/Picturecontainer.h"

#include <QPainter>

#include <stdexcept>

// Owns pictures in three settings and hands out plain pointers to them. The cache keeps pictures
// by address and stamps each with a running use clock, which Trim reads to decide what to drop
// once the held bytes pass the limit. The named collection copies pictures item by item and serves
// the container's lookup by name. The image widget owns one picture, passes its events on as its
// own, and paints it at the rectangles PicturePlacements works out from the widget and picture
// sizes.
THTMLPictureCache::~THTMLPictureCache() = default;

// The entry owns the picture through its own allocation, so the returned pointer stays good while
// the list grows, until the entry is erased or replaced. The key starts empty, which FindAddress
// never matches.
THTMLPicture* THTMLPictureCache::AddPicture()
{
    FItems.push_back(TEntry{std::make_unique<THTMLPicture>(), QString(), ++FUseClock});
    return FItems.back().Picture.get();
}

// Unlike FindAddress this does not renew the use stamp, so a picture found by ID alone still ages
// towards removal in Trim.
THTMLPicture* THTMLPictureCache::FindPicture(const QString& ID) const
{
    for (const TEntry& entry : FItems) {
        if (entry.Picture->ID() == ID)
            return entry.Picture.get();
    }
    return nullptr;
}

THTMLPicture* THTMLPictureCache::FindAddress(const QString& Key)
{
    for (TEntry& entry : FItems) {
        if (!entry.Key.isEmpty() && entry.Key == Key) {
            entry.LastUse = ++FUseClock;
            return entry.Picture.get();
        }
    }
    return nullptr;
}

THTMLPicture* THTMLPictureCache::AddAddress(const QString& Key)
{
    THTMLPicture* added = AddPicture();
    // AddPicture appends, so the new entry is the last one. Nothing checks for an equal key:
    // FindAddress would go on returning the earlier entry.
    FItems.back().Key = Key;
    return added;
}

qint64 THTMLPictureCache::HeldBytes() const
{
    qint64 total = 0;
    for (const TEntry& entry : FItems)
        total += entry.Picture->HeldBytes();
    return total;
}

// Drops pictures, oldest use first, until the total fits. With a limit of 100 and sizes 60, 50 and
// 30 in order of use, the total of 140 loses the 60 and stops at 80. Pointers to dropped pictures
// become invalid; Keep protects the one still needed.
void THTMLPictureCache::Trim(const THTMLPicture* Keep)
{
    qint64 total = HeldBytes();
    while (total > FMaxBytes) {
        // The least recently used picture that holds anything; empty ones cost next to nothing
        // and keep a missing address from being tried again at every paint.
        auto oldest = FItems.end();
        for (auto it = FItems.begin(); it != FItems.end(); ++it) {
            if (it->Picture.get() != Keep && it->Picture->HeldBytes() > 0
                && (oldest == FItems.end() || it->LastUse < oldest->LastUse))
                oldest = it;
        }
        // Only Keep and empty pictures are left, so the total may stay above the limit; without
        // this exit the loop would not end.
        if (oldest == FItems.end())
            return;
        // Subtracted before the erase, which destroys the picture being measured.
        total -= oldest->Picture->HeldBytes();
        FItems.erase(oldest);
    }
}

THTMLPicture* THTMLPictureCache::GetPicture(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds");
    return FItems[size_t(Index)].Picture.get();
}

// The list takes ownership of Value and deletes the picture it held. The comparison matters:
// resetting to the pointer already held would delete the picture in use.
void THTMLPictureCache::SetPicture(int Index, THTMLPicture* Value)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds");
    if (FItems[size_t(Index)].Picture.get() != Value) {
        FItems[size_t(Index)].Picture.reset(Value);
        FItems[size_t(Index)].Key.clear(); // another picture is not the one the address named
    }
}

void THTMLPictureCache::ClearPictures()
{
    FItems.clear();
}

bool THTMLPictureCache::Animate()
{
    bool changed = false;
    // Step stands before the "||" so that each picture's clock advances even after an earlier one
    // has reported a change.
    for (const TEntry& entry : FItems)
        changed = entry.Picture->Step() || changed;
    return changed;
}

TPictureItem::TPictureItem(TPictureCollection* Collection)
    : FPicture(std::make_unique<THTMLPicture>()), FCollection(Collection)
{
}

// A null Source fails the cast and throws, like one of another type. The item stays in its own
// collection; only name, tag and picture contents are copied.
void TPictureItem::Assign(const QObject* Source)
{
    const auto* item = dynamic_cast<const TPictureItem*>(Source);
    if (!item)
        throw EInvalidCast();
    if (item == this)
        return;
    FName = item->FName;
    FTag = item->FTag;
    FPicture->Assign(item->FPicture.get());
}

void TPictureItem::SetPicture(const THTMLPicture* Value)
{
    // A null Value reaches the picture's Assign, which empties it; the picture object itself
    // stays.
    if (Value != FPicture.get())
        FPicture->Assign(Value);
}

TPictureItem* TPictureCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds");
    return FItems[size_t(Index)].get();
}

void TPictureCollection::SetItems(int Index, const TPictureItem* Value)
{
    Items(Index)->Assign(Value);
}

TPictureItem* TPictureCollection::Add()
{
    FItems.push_back(std::make_unique<TPictureItem>(this));
    return FItems.back().get();
}

TPictureItem* TPictureCollection::Insert(int)
{
    return Add();
}

void TPictureCollection::Assign(const TPictureCollection& Source)
{
    // Clearing first would otherwise empty the very list about to be copied.
    if (&Source == this)
        return;
    Clear();
    for (const auto& item : Source.FItems)
        Add()->Assign(item.get());
}

bool TPictureCollection::Animate()
{
    bool changed = false;
    for (const auto& item : FItems)
        changed = item->Picture()->Step() || changed;
    return changed;
}

TPictureContainer::TPictureContainer(QObject* Owner)
    : QObject(Owner), FItems(std::make_unique<TPictureCollection>(this))
{
}

TPictureContainer::~TPictureContainer() = default;

void TPictureContainer::SetItems(const TPictureCollection* Value)
{
    if (Value)
        FItems->Assign(*Value);
    else
        FItems->Clear();
}

THTMLPicture* TPictureContainer::FindPicture(const QString& Name) const
{
    for (int i = 0; i < FItems->Count(); ++i) {
        TPictureItem* item = FItems->Items(i);
        // Only the item's name is upper-cased, so the caller must pass Name in upper case: an item
        // "Logo" is found by "LOGO" but not by "Logo".
        if (item->Name().toUpper() == Name)
            return item->Picture();
    }
    return nullptr;
}

std::vector<QRect> PicturePlacements(TPicturePosition Position, QSize Control, QSize Picture)
{
    const int W = Control.width(), H = Control.height();
    const int pw = Picture.width(), ph = Picture.height();
    // The free space, held at 0 so that a picture larger than the control starts at its top left.
    // Centred, a 40 x 30 picture in a 100 x 80 control has 60 and 50 free and lands at (30, 25).
    const int right = std::max(0, W - pw), bottom = std::max(0, H - ph);
    switch (Position) {
    case bpTopLeft:
        return {QRect(0, 0, pw, ph)};
    case bpTopRight:
        return {QRect(right, 0, pw, ph)};
    case bpBottomLeft:
        return {QRect(0, bottom, pw, ph)};
    case bpBottomRight:
        return {QRect(right, bottom, pw, ph)};
    case bpCenter:
        return {QRect(right / 2, bottom / 2, pw, ph)};
    case bpTiled: {
        std::vector<QRect> tiles;
        // A side of 0 would keep the loops below from ever advancing.
        if (pw <= 0 || ph <= 0)
            return tiles;
        // Tiles start inside the control but may reach past its edge: width 100 with 40-wide tiles
        // gives x = 0, 40 and 80.
        for (int y = 0; y < H; y += ph)
            for (int x = 0; x < W; x += pw)
                tiles.emplace_back(x, y, pw, ph);
        return tiles;
    }
    case bpStretched:
        return {QRect(0, 0, W, H)};
    }
    return {};
}

THTMLImage::THTMLImage(QWidget* Parent) : QWidget(Parent), FHTMLPicture(std::make_unique<THTMLPicture>())
{
    FHTMLPicture->OnChange = [this](QObject*) { update(); };
    // The forwarded events name the widget as sender and test its handler at call time, so
    // handlers may be set or changed after construction.
    FHTMLPicture->OnDownLoadCancel = [this](QObject*, bool& Cancel) {
        if (OnDownLoadCancel)
            OnDownLoadCancel(this, Cancel);
    };
    FHTMLPicture->OnDownLoadComplete = [this](QObject*) {
        if (OnDownLoadComplete)
            OnDownLoadComplete(this);
    };
    FHTMLPicture->OnDownLoadError = [this](QObject*, const QString& err) {
        if (OnDownLoadError)
            OnDownLoadError(this, err);
    };
    FHTMLPicture->OnDownLoadProgress = [this](QObject*, quint32 dwSize, quint32 dwTotSize) {
        if (OnDownLoadProgress)
            OnDownLoadProgress(this, dwSize, dwTotSize);
    };
    resize(100, 100);
    Loaded();
}

THTMLImage::~THTMLImage() = default;

void THTMLImage::SetHTMLPicture(const THTMLPicture* Value)
{
    if (Value != FHTMLPicture.get())
        FHTMLPicture->Assign(Value);
    // Needed because assigning null returns without raising OnChange, so nothing else would ask
    // for a repaint here.
    update();
}

void THTMLImage::SetPicturePosition(TPicturePosition Value)
{
    if (Value == FPicturePosition)
        return;
    FPicturePosition = Value;
    update();
}

// The picture's Width and Height are scaled by these values, so placements match the screen: a
// 96-pixel image counts as 120 wide at 120 dpi.
void THTMLImage::Loaded()
{
    FHTMLPicture->SetLogPixelsX(logicalDpiX());
    FHTMLPicture->SetLogPixelsY(logicalDpiY());
}

void THTMLImage::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void THTMLImage::Paint(QPainter& Canvas)
{
    if (FHTMLPicture->Empty())
        return;
    const QSize picture(FHTMLPicture->Width(), FHTMLPicture->Height());
    const bool stretched = FPicturePosition == bpStretched;
    for (const QRect& r : PicturePlacements(FPicturePosition, size(), picture)) {
        if (stretched) {
            // A stretched draw fills the rectangle whatever the picture's own setting says.
            const bool keep = FHTMLPicture->Stretch();
            FHTMLPicture->SetStretch(true);
            FHTMLPicture->Draw(&Canvas, r);
            FHTMLPicture->SetStretch(keep);
        } else {
            // Unless the picture's own Stretch is set, only the rectangle's top left counts and
            // the size comes from the picture.
            FHTMLPicture->Draw(&Canvas, r);
        }
    }
}
