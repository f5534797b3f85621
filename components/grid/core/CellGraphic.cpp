/*
 * Holds what a cell shows besides its text and works out the drawn size of its picture. The raw
 * pointers are what the accessors return; an object made here is also held by a unique_ptr beside
 * them, while a caller's object has the raw pointer alone.
 */
#include "components/grid/core/CellGraphic.h"

#include "components/grid/core/Proobj.h"

#include <cmath>

// Defined here because destroying the unique_ptr members needs the complete TIntList and
// TFilePicture types, which the header merely declares.
TCellGraphic::TCellGraphic() = default;
TCellGraphic::~TCellGraphic() = default;

void TCellGraphic::Assign(const TCellGraphic& s)
{
    CellType = s.CellType;
    CellVAlign = s.CellVAlign;
    CellHAlign = s.CellHAlign;
    CellIndex = s.CellIndex;
    CellTransparent = s.CellTransparent;
    CellBoolean = s.CellBoolean;
    CellAngle = s.CellAngle;
    CellValue = s.CellValue;
    CellErrFrom = s.CellErrFrom;
    CellErrLen = s.CellErrLen;
    CellText = s.CellText;
    FImage = s.FImage;
    FIcon = s.FIcon;
    FStrings = s.FStrings;
    FFilePicture = s.FFilePicture;
    FColor = s.FColor;
    FFontColor = s.FFontColor;
    // The copy refers to the same objects but owns none of them.
    CellCreated = false;
}

QImage* TCellGraphic::CreateImage()
{
    // A second call frees the image made by the first, so pointers kept from the earlier call
    // become invalid.
    FOwnedImage = std::make_unique<QImage>();
    FImage = FOwnedImage.get();
    CellCreated = true;
    return FImage;
}

QImage* TCellGraphic::CreateIcon()
{
    FOwnedIcon = std::make_unique<QImage>();
    FIcon = FOwnedIcon.get();
    CellCreated = true;
    return FIcon;
}

QStringList* TCellGraphic::CreateStrings()
{
    FOwnedStrings = std::make_unique<QStringList>();
    FStrings = FOwnedStrings.get();
    CellCreated = true;
    return FStrings;
}

TFilePicture* TCellGraphic::CreateFilePicture()
{
    FOwnedFilePicture = std::make_unique<TFilePicture>();
    FFilePicture = FOwnedFilePicture.get();
    CellCreated = true;
    return FFilePicture;
}

void TCellGraphic::SetInts(std::unique_ptr<TIntList> Ints)
{
    FInts = std::move(Ints);
}

QSize TCellGraphic::GetPictureSize(int CellWidth, int CellHeight) const
{
    int w = 0, h = 0;
    if (CellType == ctFilePicture && FFilePicture) {
        w = FFilePicture->Width();
        h = FFilePicture->Height();
    } else if (FImage) {
        w = FImage->width();
        h = FImage->height();
    }
    const int cw = CellWidth - CellIndex;
    const int ch = CellHeight - CellIndex;
    // The smaller ratio wins, so the picture fills one side and stays within the other. A 200 x
    // 100 picture in a 100 x 100 area gives rx 0.5 and ry 1.0, hence 100 x 50. An empty side
    // counts as ratio 1, which avoids dividing by zero.
    auto aspect = [&](bool cap) {
        double rx = w > 0 ? double(cw) / w : 1.0;
        double ry = h > 0 ? double(ch) / h : 1.0;
        if (cap) {
            rx = std::min(rx, 1.0);
            ry = std::min(ry, 1.0);
        }
        if (rx < ry)
            return QSize(cw, int(std::lround(h * rx)));
        return QSize(int(std::lround(w * ry)), ch);
    };
    const bool fits = w <= cw && h <= ch;
    switch (TStretchMode(CellAngle)) {
    case Stretch: return QSize(cw, ch);
    case StretchWithAspectRatio: return aspect(false);
    case Shrink: return fits ? QSize(w, h) : QSize(cw, ch);
    case ShrinkWithAspectRatio: return fits ? QSize(w, h) : aspect(true);
    default: return QSize(w, h);
    }
}
