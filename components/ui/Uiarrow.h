#pragma once
// One arrow in one of four directions, drawn from the arrow pictures of Uiresources.h in the two
// colours of its palette: dark (Low) or lit (High) by Active. With TrackMouse it lights only
// while the pointer is over the arrow's shape (a black pixel of its mask), not over the white
// corners of its rectangle.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

enum TUiArrowDirection { pdLeft, pdRight, pdUp, pdDown };

class TUiArrow : public TUiGraphicImageControl {
public:
    explicit TUiArrow(QWidget* AOwner = nullptr);

    TUiArrowDirection Direction() const { return FDirection; }
    void SetDirection(TUiArrowDirection Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool TrackMouse() const { return FTrackMouse; }
    void SetTrackMouse(bool Value)
    {
        FTrackMouse = Value;
        setMouseTracking(Value); // moves without a button held reach the control
    }
    bool MouseInControl() const { return FMouseInControl; }
    const QImage& Bitmap() const { return FBitmap; }
    const QImage& MaskBitmap() const { return FMaskBitmap; }

    // The picture's place: one half of the artwork, centred.
    QRect ImageRect() const;
    bool InControl(int X, int Y) const;
    void CMSysColorChange();

protected:
    virtual void LoadBitmaps();
    void PaletteModified();
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void CMMouseLeave() override;

private:
    TUiArrowDirection FDirection = pdUp;
    TUiPalette* FPalette;
    bool FActive = false;
    bool FTrackMouse = false;
    bool FMouseInControl = false;
    QImage FBitmap, FMaskBitmap, FShown;
};
