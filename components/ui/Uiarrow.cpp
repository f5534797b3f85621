/*
 * Shows one half of a two-part arrow picture, the left when inactive and the right when active.
 * LoadBitmaps derives the mask and the shown image from the artwork, and runs again when
 * direction, palette or system colours change. Mouse moves are tested against the mask, and Paint
 * turns the result into FActive when tracking is on.
 */
#include "components/ui/Uiarrow.h"

#include "components/ui/Uiresources.h"
#include "platform/Drawing.h"

#include <QPainter>

using namespace platform;

namespace {

// Indexed by FDirection, so the order must match TUiArrowDirection.
constexpr const char* ArrowNames[] = {"LEFTARROW", "RIGHTARROW", "UPARROW", "DOWNARROW"};

} // namespace

TUiArrow::TUiArrow(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FPalette(new TUiPalette(this))
{
    SetControlStyle((ControlStyle() | csOpaque) & ~csDoubleClicks);
    resize(50, 45);
    SetColor(clBlack);
    FPalette->OnChange = [this](QObject*) { PaletteModified(); };
    LoadBitmaps();
}

void TUiArrow::LoadBitmaps()
{
    FBitmap = LoadUiBitmap(QLatin1String(ArrowNames[FDirection])).copy();
    // Taken before ToBMP recolours FBitmap, so the hit shape comes from the original artwork and
    // not from the palette.
    FMaskBitmap = MonochromeMask(FBitmap, clWhite);
    FPalette->ToBMP(FBitmap, clGreen, clLime);
    FShown = WithTransparentColor(FBitmap, clWhite);
}

void TUiArrow::SetDirection(TUiArrowDirection Value)
{
    if (FDirection == Value)
        return;
    FDirection = Value;
    LoadBitmaps();
    UpdateControlCanvas();
}

void TUiArrow::PaletteModified()
{
    LoadBitmaps();
    UpdateControlCanvas();
}

void TUiArrow::CMSysColorChange()
{
    LoadBitmaps();
    UpdateControlCanvas();
}

void TUiArrow::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    UpdateControlCanvas();
}

// Half the artwork's width, centred: artwork of 60 x 20 in a 50 x 45 control gives a 30 x 20
// picture at (10, 12).
QRect TUiArrow::ImageRect() const
{
    const int w = FBitmap.width() / 2, h = FBitmap.height();
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

bool TUiArrow::InControl(int X, int Y) const
{
    const QRect r = ImageRect();
    if (!r.contains(X, Y))
        return false;
    // Coordinates are made relative to the picture, so the mask's left half is tested whichever
    // half is shown.
    return (FMaskBitmap.pixel(X - r.left(), Y - r.top()) & 0xFFFFFF) == 0;
}

void TUiArrow::Paint()
{
    ClearBitmapCanvas();
    if (FTrackMouse)
        FActive = FMouseInControl; // this paint shows it; no second one
    QPainter& c = GetBitmapCanvas();
    const QRect r = ImageRect();
    c.drawImage(r.topLeft(), FShown, QRect(FActive ? r.width() : 0, 0, r.width(), r.height()));
    ShowDesignFrame(c);
    TUiGraphicImageControl::Paint();
}

void TUiArrow::MouseMove(TShiftState Shift, int X, int Y)
{
    TUiGraphicImageControl::MouseMove(Shift, X, Y);
    if (!FTrackMouse)
        return;
    FMouseInControl = InControl(X, Y);
    UpdateControlCanvas();
}

void TUiArrow::CMMouseLeave()
{
    TUiGraphicImageControl::CMMouseLeave();
    if (!FTrackMouse)
        return;
    FMouseInControl = false;
    UpdateControlCanvas();
}
