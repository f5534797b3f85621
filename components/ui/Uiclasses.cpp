/*
 * Holds the settings objects of the Ui widgets and gives them change notification, copying,
 * painting and storage. A setter that finds a new value stores it and calls Changed(), which
 * raises OnChange while UpdateCount is zero, so Assign methods that bracket their work with
 * BeginUpdate and EndUpdate report once instead of once per field. Bevel and 3D font objects also
 * draw themselves from their own fields, and the bitmap list reads and writes its own stream
 * format. The integer list and the collection stand apart from that base: the first raises no
 * events, the second has its own update counter and reports through the virtual Update.
 */
#include "components/ui/Uiclasses.h"

#include "components/ui/Uisysutils.h"
#include "platform/AtomicFile.h"
#include "platform/TextDraw.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <stdexcept>

using namespace platform;

void TUiPersistent::Changed()
{
    if (UpdateCount == 0 && OnChange)
        OnChange(this);
}

// Nested pairs report once, at the outermost end, because inner ends leave the counter above zero.
// That report comes even if no value changed in between. A surplus call does not push the counter
// below zero.
void TUiPersistent::EndUpdate()
{
    if (UpdateCount > 0)
        --UpdateCount;
    Changed();
}

// ---- TUiBevel ----

void TUiBevel::Assign(const TUiBevel& Source)
{
    BeginUpdate();
    SetBorderWidth(Source.FBorderWidth);
    SetBorderColor(Source.FBorderColor);
    SetInnerShadow(Source.FInnerShadow);
    SetInnerHighlight(Source.FInnerHighlight);
    SetInnerWidth(Source.FInnerWidth);
    SetInnerStyle(Source.FInnerStyle);
    SetInnerOutline(Source.FInnerOutline);
    SetInnerSpace(Source.FInnerSpace);
    // Written straight to the field, so it raises nothing itself; the notification from EndUpdate
    // covers it.
    FInnerColor = Source.FInnerColor;
    SetOuterShadow(Source.FOuterShadow);
    SetOuterHighlight(Source.FOuterHighlight);
    SetOuterWidth(Source.FOuterWidth);
    SetOuterStyle(Source.FOuterStyle);
    SetOuterOutline(Source.FOuterOutline);
    SetOuterSpace(Source.FOuterSpace);
    SetOuterColor(Source.FOuterColor);
    SetVisible(Source.FVisible);
    EndUpdate();
}

void TUiBevel::GetVisibleArea(TRect& Rect) const
{
    if (!FVisible)
        return;
    // The sum must match what Paint draws, band by band: an outline counts one pixel, and a bevel
    // without a style adds no width. With the default values it is 0 + 0 + 1 + 1 + 0 + 1 + 1 = 4
    // on each side.
    const int n = FBorderWidth + (FInnerOutline != osNone ? 1 : 0)
        + (FOuterOutline != osNone ? 1 : 0) + FInnerSpace + FOuterSpace
        + (FInnerStyle != TUiBevelStyle::bsNone ? FInnerWidth : 0) + (FOuterStyle != TUiBevelStyle::bsNone ? FOuterWidth : 0);
    Rect.Inflate(-n, -n);
}

namespace {

// Draws one half of the bevel, inner or outer, as nested frames around r. Each DrawFrame3D call
// continues where the one before left r, so the order of the calls is the order of the bands on
// screen. Lowered and raised differ only in which of the two colours comes first.
void BevelPart(QPainter& canvas, TRect& r, TUiBevelOutlineStyle outline, TUiBevelStyle style,
               int width, TColor shadow, TColor highlight, TColor color, int space)
{
    if (outline == osOuter)
        DrawFrame3D(canvas, r, clBlack, clBlack, 1);
    if (style != TUiBevelStyle::bsNone) {
        if (style == TUiBevelStyle::bsLowered)
            DrawFrame3D(canvas, r, shadow, highlight, width);
        else
            DrawFrame3D(canvas, r, highlight, shadow, width);
    }
    if (outline == osInner)
        DrawFrame3D(canvas, r, clBlack, clBlack, 1);
    DrawFrame3D(canvas, r, color, color, space);
}

} // namespace

void TUiBevel::Paint(QPainter& Canvas, TRect& Rect) const
{
    if (!FVisible)
        return;
    if (FBorderWidth > 0)
        DrawFrame3D(Canvas, Rect, FBorderColor, FBorderColor, FBorderWidth);
    // The outer half has to come first, since it moves Rect inward to where the inner half starts.
    BevelPart(Canvas, Rect, FOuterOutline, FOuterStyle, FOuterWidth, FOuterShadow,
              FOuterHighlight, FOuterColor, FOuterSpace);
    BevelPart(Canvas, Rect, FInnerOutline, FInnerStyle, FInnerWidth, FInnerShadow,
              FInnerHighlight, FInnerColor, FInnerSpace);
}

// ---- palettes ----

void TUiPalette::Assign(const TUiPalette& Source)
{
    BeginUpdate();
    SetLow(Source.FLow);
    SetHigh(Source.FHigh);
    EndUpdate();
}

void TUiPalette::ToBMP(QImage& Bitmap, TColor Color1, TColor Color2) const
{
    // Both masks come from the original picture, so a pixel recoloured to Low is not taken
    // again as Color2.
    const QImage mask1 = MonochromeMask(Bitmap, Color1);
    const QImage mask2 = MonochromeMask(Bitmap, Color2);
    // Each mask lets its palette colour through only where the picture had the matching source
    // colour. If Color1 and Color2 are equal the masks agree, and High wins because it is painted
    // last.
    BitBlt(Bitmap, 0, 0, Bitmap.width(), Bitmap.height(), &mask1, 0, 0, DSPDxax, FLow);
    BitBlt(Bitmap, 0, 0, Bitmap.width(), Bitmap.height(), &mask2, 0, 0, DSPDxax, FHigh);
}

void TUiPaletteEx::Assign(const TUiPaletteEx& Source)
{
    BeginUpdate();
    SetLow1(Source.FLow1);
    SetLow2(Source.FLow2);
    SetHigh1(Source.FHigh1);
    SetHigh2(Source.FHigh2);
    EndUpdate();
}

// ---- TUiMinMax ----

void TUiMinMax::SetMinValue(int Value)
{
    if (Value == FMinValue || Value >= FMaxValue)
        return;
    FMinValue = Value;
    if (FPosition < Value)
        SetPosition(Value);
    else
        Changed();
}

void TUiMinMax::SetMaxValue(int Value)
{
    if (Value == FMaxValue || Value <= FMinValue)
        return;
    FMaxValue = Value;
    if (FPosition > Value)
        SetPosition(Value);
    else
        Changed();
}

void TUiMinMax::SetPosition(int Value)
{
    // The clamp relies on the minimum being below the maximum, which both bound setters keep.
    SetProp(FPosition, std::clamp(Value, FMinValue, FMaxValue));
}

void TUiMinMax::Assign(const TUiMinMax& Source)
{
    // The wider bound first, so that neither setter refuses a value because of the other.
    if (Source.FMinValue < FMaxValue) {
        SetMinValue(Source.FMinValue);
        SetMaxValue(Source.FMaxValue);
    } else {
        SetMaxValue(Source.FMaxValue);
        SetMinValue(Source.FMinValue);
    }
    // Comes last because the position is clamped to the bounds in force, which must already be
    // those of Source.
    SetPosition(Source.FPosition);
}

void TUiTextOutline::Assign(const TUiTextOutline& Source)
{
    SetColor(Source.FColor);
    SetVisible(Source.FVisible);
    SetWidth(Source.FWidth);
}

// ---- TUiFont3D ----

void TUiFont3D::Assign(const TUiFont3D& Source)
{
    SetStyle(Source.FStyle);
    SetHighlightColor(Source.FHighlightColor);
    SetShadowColor(Source.FShadowColor);
    SetHighlightDepth(Source.FHighlightDepth);
    SetShadowDepth(Source.FShadowDepth);
}

void TUiFont3D::Paint(QPainter& Canvas, const TRect& Rect, const QString& Text,
                      quint32 Flags) const
{
    const QPen font = Canvas.pen();
    // Draws the text once, moved by d both across and down; a negative d moves it up and to the
    // left.
    auto layer = [&](TColor color, int d) {
        TRect r = Rect;
        r.Offset(d, d);
        Canvas.setPen(ToQColor(color));
        DrawText(Canvas, Text, r, Flags);
    };
    // With depths of 1, raised text gets its shadow at +1 and its highlight at -1, while sunken
    // text swaps the two colours. The plain text is drawn over them afterwards, so only the
    // displaced edges stay visible.
    switch (FStyle) {
    case f3dRaised:
        layer(FShadowColor, FShadowDepth);
        layer(FHighlightColor, -FHighlightDepth);
        break;
    case f3dSunken:
        layer(FHighlightColor, FHighlightDepth);
        layer(FShadowColor, -FShadowDepth);
        break;
    case f3dShadow:
        layer(FShadowColor, FShadowDepth);
        break;
    default:
        break;
    }
    // The layers changed the pen, and the top text must have the caller's colour.
    Canvas.setPen(font);
    TRect r = Rect;
    DrawText(Canvas, Text, r, Flags);
}

// ---- TUiGlyphs ----

void TUiGlyphs::SetBitmap(const QImage& Value)
{
    FBitmap = Value;
    Changed();
}

void TUiGlyphs::Assign(const TUiGlyphs& Source)
{
    BeginUpdate();
    SetBitmap(Source.FBitmap);
    SetNumGlyphs(Source.FNumGlyphs);
    EndUpdate();
}

// ---- TUiBitmaps ----

namespace {

// The explicit length keeps the closing zero byte, at which a plain C string would end.
const QByteArray BitmapsSignature("\x62\x54\x35\x00", 4);

// Treats a short read as a broken file, so callers can use the full size without checking again.
QByteArray ReadExactly(QIODevice& stream, qint64 size)
{
    QByteArray data = stream.read(size);
    if (data.size() != size)
        throw std::runtime_error("Invalid file format");
    return data;
}

} // namespace

TUiBitmaps::~TUiBitmaps()
{
    OnChange = nullptr;
}

int TUiBitmaps::Add(const QImage& Bitmap)
{
    // A deep copy keeps the list independent of the caller's pixel buffer.
    FItems.append(Bitmap.copy());
    Changed();
    return int(FItems.size()) - 1;
}

void TUiBitmaps::Insert(int Index, const QImage& Bitmap)
{
    // An index out of range is moved to the nearer end: -5 inserts at the front, one past the
    // count appends.
    FItems.insert(std::clamp(Index, 0, int(FItems.size())), Bitmap.copy());
    Changed();
}

void TUiBitmaps::Delete(int Index)
{
    if (Index < 0 || Index >= FItems.size())
        throw std::out_of_range("List index out of bounds");
    FItems.removeAt(Index);
    Changed();
}

void TUiBitmaps::Exchange(int I, int J)
{
    FItems.swapItemsAt(I, J);
    Changed();
}

void TUiBitmaps::Move(int From, int To)
{
    FItems.move(From, To);
    Changed();
}

// Compares picture contents, not identity, and gives the first match or -1.
int TUiBitmaps::IndexOf(const QImage& Bitmap) const
{
    return int(FItems.indexOf(Bitmap));
}

void TUiBitmaps::SetBitmap(int Index, const QImage& Bitmap)
{
    FItems[Index] = Bitmap.copy();
    Changed();
}

void TUiBitmaps::Clear()
{
    BeginUpdate();
    FItems.clear();
    EndUpdate();
}

void TUiBitmaps::SaveToStream(QIODevice& Stream) const
{
    Stream.write(BitmapsSignature);
    const qint32 count = qToLittleEndian(qint32(FItems.size()));
    Stream.write(reinterpret_cast<const char*>(&count), 4);
    // Images need no length in front of them, since a BMP file header carries the size that
    // LoadFromStream relies on.
    for (const QImage& image : FItems) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        Stream.write(buffer.data());
    }
}

void TUiBitmaps::LoadFromStream(QIODevice& Stream)
{
    if (Stream.read(4) != BitmapsSignature)
        throw std::runtime_error("Invalid file format");
    const QByteArray countBytes = ReadExactly(Stream, 4);
    const qint32 count = qFromLittleEndian<qint32>(countBytes.constData());
    if (count < 0)
        throw std::runtime_error("Invalid file format");
    QList<QImage> loaded;
    for (qint32 i = 0; i < count; ++i) {
        // A BMP file image: "BM", its whole size, then the rest of it.
        QByteArray file = ReadExactly(Stream, 6);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + 2);
        // The lower limit also keeps size - 6 below from wrapping round, and the upper one stops a
        // damaged size from asking for a huge block. A stated size of 70 leaves 64 bytes to read
        // after the first 6.
        if (!file.startsWith("BM") || size < 14 || size > 256u * 1024 * 1024)
            throw std::runtime_error("Invalid file format");
        file += ReadExactly(Stream, size - 6);
        QImage image = QImage::fromData(file, "BMP");
        if (image.isNull())
            throw std::runtime_error("Bitmap image is not valid");
        loaded.append(image);
    }
    // The images are added to those already in the list, which is not cleared, and the whole batch
    // gives one notification.
    BeginUpdate();
    for (const QImage& image : loaded)
        Add(image);
    EndUpdate();
}

void TUiBitmaps::LoadFromFile(const QString& Name)
{
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("Cannot open file \"%1\".").arg(Name).toStdString());
    LoadFromStream(file);
}

bool TUiBitmaps::SaveToFile(const QString& Name, QString* Error) const
{
    QBuffer buffer;
    // The whole list is built in memory first, so the file is written in a single step. Failure is
    // returned through the result and Error, whereas LoadFromFile throws.
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    return WriteFileAtomically(Name, buffer.data(), Error);
}

// ---- TUiRect ----

void TUiRect::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Changed();
}

void TUiRect::Assign(const TUiRect& Source)
{
    BeginUpdate();
    SetBounds(Source.FLeft, Source.FTop, Source.FWidth, Source.FHeight);
    EndUpdate();
}

// ---- TUiIntList ----

namespace {
constexpr int MaxListSize = 0x8000000;
}

int TUiIntList::Add(qint32 Value)
{
    // Grows by 4 up to a capacity of 12, then by 16, and by a quarter once above 64: 0, 4, 8, 12,
    // 28, 44, 60, 76, 95.
    if (FCount == FCapacity)
        SetCapacity(FCapacity + (FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4)));
    FItems[size_t(FCount)] = Value;
    return FCount++;
}

void TUiIntList::Delete(int Index)
{
    if (Index < 0 || Index >= FCount)
        throw std::out_of_range("TUiIntList index out of bounds");
    FItems.erase(FItems.begin() + Index);
    // Refills the end with a zero so that the vector's size stays equal to FCapacity, which Add
    // relies on when it writes by index.
    FItems.push_back(0);
    --FCount;
}

void TUiIntList::SetCapacity(int NewCapacity)
{
    if (NewCapacity < FCount || NewCapacity >= MaxListSize)
        throw std::out_of_range("TUiIntList Capacity overrun");
    FItems.resize(size_t(NewCapacity), 0);
    FCapacity = NewCapacity;
}

void TUiIntList::SetCount(int NewCount)
{
    if (NewCount < 0 || NewCount >= MaxListSize)
        throw std::out_of_range("TUiIntList Count overrun");
    if (NewCount > FCapacity)
        SetCapacity(NewCount);
    // Slots beyond the count may hold old values after a shrink. Going from 5 to 2 and back to 5
    // must show zeros in slots 2 to 4.
    for (int i = FCount; i < NewCount; ++i)
        FItems[size_t(i)] = 0;
    FCount = NewCount;
}

void TUiIntList::Clear()
{
    FItems.clear();
    FCount = 0;
    FCapacity = 0;
}

// ---- TUiCollection ----

TUiCollectionItem::TUiCollectionItem(TUiCollection* Collection)
{
    SetCollection(Collection);
}

TUiCollectionItem::~TUiCollectionItem()
{
    SetCollection(nullptr);
}

void TUiCollectionItem::SetCollection(TUiCollection* Value)
{
    if (Value == FCollection)
        return;
    if (FCollection)
        FCollection->FItems.removeOne(this);
    FCollection = nullptr;
    if (Value) {
        Value->FItems.append(this);
        // The ID is the position at the time of joining; it is not renumbered when other items
        // leave.
        ID = int(Value->FItems.size()) - 1;
        FCollection = Value;
    }
}

void TUiCollectionItem::Changed(bool AllItems)
{
    // Passing nullptr to Update stands for the whole collection. While updates are suspended the
    // call is dropped, and EndUpdate reports for all items instead.
    if (FCollection && FCollection->UpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

TUiCollection::~TUiCollection()
{
    // Keeps Clear silent: its own pair takes the counter to 2 and back to 1, never to 0, so Update
    // is not called during destruction.
    UpdateCount = 1;
    Clear();
}

void TUiCollection::EndUpdate()
{
    // Must be paired with BeginUpdate, because Update is called only at exactly zero.
    --UpdateCount;
    Changed();
}

void TUiCollection::Changed()
{
    if (UpdateCount == 0)
        Update(nullptr);
}

void TUiCollection::Clear()
{
    if (FItems.isEmpty())
        return;
    BeginUpdate();
    // The collection owns its items. Each item's destructor takes it out of FItems, which is what
    // makes the loop end.
    while (!FItems.isEmpty())
        delete FItems.last();
    EndUpdate();
}
