#pragma once
// TUiJoypad: a passive display of four arrow LEDs in a cross, as on a joypad. Directions says
// which arrows are lit, VisibleArrows which are drawn at all; it takes no input. Callers rely
// on a negative Spacing being ignored.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

#include <QImage>
#include <memory>

enum TUiJoypadDirection { jdUp = 1, jdDown = 2, jdLeft = 4, jdRight = 8 };
using TUiJoypadDirections = int;
enum TUiVisibleArrow { vaUp = 1, vaDown = 2, vaLeft = 4, vaRight = 8 };
using TUiVisibleArrows = int;

class TUiJoypad : public TUiGraphicImageControl {
public:
    explicit TUiJoypad(QWidget* AOwner = nullptr);

    TUiJoypadDirections Directions() const { return FDirections; }
    void SetDirections(TUiJoypadDirections Value);
    TUiVisibleArrows VisibleArrows() const { return FVisibleArrows; }
    void SetVisibleArrows(TUiVisibleArrows Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value); // negative ignored
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    int ImageWidth() const { return FImageWidth; }
    int ImageHeight() const { return FImageHeight; }

    // Arrow 0 up, 1 down, 2 left, 3 right.
    TRect GetImageRect(int Arrow) const;
    virtual void LoadBitmaps();

protected:
    void Paint() override;

private:
    int FSpacing = 4;
    TUiJoypadDirections FDirections = 0;
    TUiVisibleArrows FVisibleArrows = vaUp | vaDown | vaLeft | vaRight;
    std::unique_ptr<TUiPalette> FPalette;
    int FImageWidth = 0;
    int FImageHeight = 0;
    QImage FImages[2]; // unlit, lit
};
