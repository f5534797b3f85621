#pragma once
// Traffic lights: a row or column of up to three glass lamps (green, yellow, red), each lit or
// dark, drawn from the lamp pictures of Uiresources.h. Black in the pictures is transparent.
// OnChange fires whenever the set of lit lamps changes.
#include "components/ui/Uicontrols.h"

enum TUiLightsState { lsGreen, lsYellow, lsRed };
using TUiLightsStates = int; // a set: bit 1 << TUiLightsState
constexpr TUiLightsStates LightBit(TUiLightsState S) { return 1 << S; }
constexpr TUiLightsStates AllLights = 7;
enum TUiLightsOrder { loGreenToRed, loRedToGreen };
enum TUiLightsType { ltGlassRounded, ltGlassRect, ltGlassSquare, ltGlassDiamond };

class TUiLights : public TUiGraphicImageControl {
public:
    explicit TUiLights(QWidget* AOwner = nullptr);

    TUiLightsStates LedState() const { return FLedState; }
    void SetLedState(TUiLightsStates Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { SetAndRepaint(FSpacing, Value); }
    TUiLightsOrder Order() const { return FOrder; }
    void SetOrder(TUiLightsOrder Value) { SetAndRepaint(FOrder, Value); }
    TUiOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUiOrientation Value) { SetAndRepaint(FOrientation, Value); }
    TUiLightsType LedType() const { return FLedType; }
    void SetLedType(TUiLightsType Value);
    TUiLightsStates LedsVisible() const { return FLedsVisible; }
    void SetLedsVisible(TUiLightsStates Value);
    int VisibleCount() const { return FVisibleCount; }
    int LedWidth() const { return FLedWidth; }
    int LedHeight() const { return FLedHeight; }
    const QImage& BitmapOff() const { return FBitmapOff; }
    const QImage& BitmapOn() const { return FBitmapOn; }

    // Where each lamp goes, in drawing order: its colour and top-left corner.
    struct Placement {
        TUiLightsState Lamp;
        QPoint At;
    };
    QList<Placement> Placements() const;

    TNotifyEvent OnChange;

protected:
    virtual void LoadBitmaps();
    virtual void Change();
    void Paint() override;

private:
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }

    TUiLightsStates FLedState = 0;
    int FSpacing = 5;
    TUiLightsOrder FOrder = loGreenToRed;
    TUiOrientation FOrientation = voHorizontal;
    TUiLightsType FLedType = ltGlassRect;
    int FVisibleCount = 3;
    TUiLightsStates FLedsVisible = AllLights;
    QImage FBitmapOff, FBitmapOn;
    QImage FOffShown, FOnShown; // with black left out
    int FLedWidth = 0, FLedHeight = 0;
};
