/*
 * Draws up to four arrows from two picture strips, one unlit and one lit, each with four equal
 * cells in the order up, down, left, right. LoadBitmaps prepares the strips and the cell size that
 * Paint and GetImageRect depend on, so it runs in the constructor and again after each palette
 * change.
 */
#include "components/ui/Uijoypad.h"

#include "components/ui/Uiresources.h"

#include <QPainter>

using namespace platform;

TUiJoypad::TUiJoypad(QWidget* AOwner) : TUiGraphicImageControl(AOwner), FPalette(std::make_unique<TUiPalette>())
{
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    TUiControl::SetBounds(x(), y(), 55, 55);
    TUiControl::SetColor(clBlack);
    FPalette->OnChange = [this](QObject*) {
        LoadBitmaps();
        UpdateControlCanvas();
    };
    // Called from the constructor, this runs TUiJoypad's own version even when a derived class
    // overrides it.
    LoadBitmaps();
}

void TUiJoypad::LoadBitmaps()
{
    const char* names[2] = {"IMAGESOFF", "IMAGESON"};
    for (int i = 0; i < 2; ++i) {
        QImage img = LoadUiBitmap(QLatin1String(names[i])).convertToFormat(QImage::Format_RGB32);
        // The palette is applied before the black test below, so whatever it turns black becomes
        // transparent as well.
        FPalette->ToBMP(img, 0x808080, 0xC0C0C0);
        // Black shows what lies beneath.
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0)
                    line[x] = 0;
        }
        FImages[i] = img;
    }
    // The cell size comes from the unlit strip alone, so the lit one must have the same layout.
    FImageWidth = FImages[0].width() / 4;
    FImageHeight = FImages[0].height();
}

void TUiJoypad::SetDirections(TUiJoypadDirections Value)
{
    if (Value == FDirections)
        return;
    FDirections = Value;
    UpdateControlCanvas();
}

void TUiJoypad::SetVisibleArrows(TUiVisibleArrows Value)
{
    if (Value == FVisibleArrows)
        return;
    FVisibleArrows = Value;
    UpdateControlCanvas();
}

void TUiJoypad::SetSpacing(int Value)
{
    if (Value < 0 || Value == FSpacing)
        return;
    FSpacing = Value;
    UpdateControlCanvas();
}

// Shifts the arrow's cell from the centre. In a 55 x 55 control with 16 x 16 cells and a spacing
// of 4, the centred top is 19; up gives 19 - 8 - 3 - 4 = 4 and down 34.
TRect TUiJoypad::GetImageRect(int Arrow) const
{
    int x = (Width() - FImageWidth) / 2, y = (Height() - FImageHeight) / 2;
    switch (Arrow) {
    case 0: y = y - FImageHeight / 2 - 3 - FSpacing; break;
    case 1: y = y + FImageHeight / 2 + 3 + FSpacing; break;
    case 2: x = x - FImageWidth / 2 - 3 - FSpacing; break;
    case 3: x = x + FImageWidth / 2 + 3 + FSpacing; break;
    }
    return {x, y, x + FImageWidth, y + FImageHeight};
}

void TUiJoypad::Paint()
{
    ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    for (int arrow = 0; arrow < 4; ++arrow) {
        if (!(FVisibleArrows & (1 << arrow)))
            continue;
        // The bit number is also the cell number: arrow 2 tests bit value 4, which is jdLeft, and
        // takes the third cell.
        const QImage& img = FImages[(FDirections & (1 << arrow)) ? 1 : 0];
        const TRect r = GetImageRect(arrow);
        canvas.drawImage(QPoint(r.Left, r.Top), img, QRect(arrow * FImageWidth, 0, FImageWidth, FImageHeight));
    }
    TUiGraphicImageControl::Paint();
}
