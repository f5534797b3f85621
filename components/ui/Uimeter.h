#pragma once
// TUiMeter: the panel needle meter. A needle turning on a hub inside the face, Spacing pixels
// above its bottom edge (or higher, clear of the caption line at the bottom), sweeps an arc of
// tick marks coloured in three zones (TUiMeterScale), with integer labels, an optional
// background picture stretched behind everything, a caption and a bevel frame. The needle's
// length is the largest that keeps the ticks and labels of the whole sweep inside the face. It
// repaints completely on every change; the geometry is recomputed at each paint.
//
// Callers rely on: SetMinValue/SetMaxValue raise EUiException "Value out of range." when a bound
// would cross the other (outside loading) and pull Position inside; SetPosition clamps and raises
// OnChange only on a change; the needle moves in whole tick steps. The picture under the needle
// (background picture, ticks, labels) is kept between paints and rebuilt only when something but
// the position changed, so a new position redraws the needle, caption and frame over it. Equal bounds and zero ticks put
// the needle on tick 0; tick marks and labels are drawn at most once per pixel of arc length.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

#define UI_METER_PROP(Type, Name)                                                             \
    Type Name() const { return F##Name; }                                                      \
    void Set##Name(Type Value) { SetProp(F##Name, Value); }

class TUiMeterScale : public TUiPersistent {
public:
    explicit TUiMeterScale(TUiControl* AOwner = nullptr) : TUiPersistent(AOwner), Owner(AOwner) {}

    UI_METER_PROP(TColor, Color1)
    UI_METER_PROP(TColor, Color2)
    UI_METER_PROP(TColor, Color3)
    UI_METER_PROP(int, Enlarge)
    int Percent1() const { return FPercent1; }
    // Outside loading limited to 100 - Percent2.
    void SetPercent1(int Value);
    int Percent2() const { return FPercent2; }
    // A value that would pass 100 together with Percent1 is ignored, also while loading.
    void SetPercent2(int Value);
    UI_METER_PROP(int, Ticks)
    UI_METER_PROP(int, HeightMax)
    UI_METER_PROP(int, HeightMin)
    UI_METER_PROP(bool, Visible)

    TUiControl* Owner;

private:
    TColor FColor1 = platform::clGreen;
    TColor FColor2 = platform::clYellow;
    TColor FColor3 = platform::clRed;
    int FEnlarge = 5;
    int FPercent1 = 60;
    int FPercent2 = 25;
    int FTicks = 61;
    int FHeightMax = 8;
    int FHeightMin = 5;
    bool FVisible = true;
};
#undef UI_METER_PROP

class TUiMeter : public TUiGraphicImageControl {
public:
    explicit TUiMeter(QWidget* AOwner = nullptr);

    int Angle() const { return FAngle; }
    void SetAngle(int Value) { SetRepaintProp(FAngle, Value); }
    TUiMeterScale& Scale() { return FScale; }
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    TColor NeedleColor() const { return FNeedleColor; }
    void SetNeedleColor(TColor Value) { SetRepaintProp(FNeedleColor, Value); }
    int NeedleWidth() const { return FNeedleWidth; }
    void SetNeedleWidth(int Value) { SetRepaintProp(FNeedleWidth, Value); }
    TUiBevel& Bevel() { return FBevel; }
    void SetBevel(const TUiBevel& Value) { FBevel.Assign(Value); }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { SetRepaintProp(FSpacing, Value); }
    int Labels() const { return FLabels; }
    void SetLabels(int Value) { SetRepaintProp(FLabels, Value); }
    int LabelOffsetX() const { return FLabelOffsetX; }
    void SetLabelOffsetX(int Value) { SetRepaintProp(FLabelOffsetX, Value); }
    int LabelOffsetY() const { return FLabelOffsetY; }
    void SetLabelOffsetY(int Value) { SetRepaintProp(FLabelOffsetY, Value); }
    const QImage& BackImage() const { return FBackImage; }
    void SetBackImage(const QImage& Value);

    TNotifyEvent OnChange;

    // The geometry of the last paint.
    int CenterX() const { return FCenterX; }
    int CenterY() const { return FCenterY; }
    int NeedleRadius() const { return FNeedleRadius; }
    // The tick the needle stands on, and the needle's end point, for the current settings.
    qint64 NeedleTick() const;
    QPoint NeedleEnd() const;

    void DrawScale(QPainter& C);
    void DrawNeedle(QPainter& C);
    void DrawLabels(QPainter& C);

protected:
    virtual void Changed();
    void Paint() override;
    void CMTextChanged() override;
    void CMFontChanged() override;

private:
    template <typename T> void SetRepaintProp(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Restyle();
    }
    // Something but the position changed: the kept picture is rebuilt at the next paint.
    void Restyle()
    {
        FStaticValid = false;
        UpdateControlCanvas();
    }
    void Geometry();
    int HubRadius() const;
    double StartAngle() const { return FAngle + 270.0; }
    double TickStep() const;
    QPoint PointAt(double Degrees, double RX, double RY) const;
    qint64 ArcPixels(double Radius) const;

    int FAngle = 40;
    TUiMeterScale FScale{this};
    int FMinValue = 0;
    int FMaxValue = 100;
    int FPosition = 0;
    TColor FNeedleColor = platform::clSilver;
    int FNeedleWidth = 1;
    int FSpacing = 20;
    int FLabels = 10;
    int FLabelOffsetX = 15;
    int FLabelOffsetY = 10;
    TUiBevel FBevel;
    QImage FBackImage;
    int FCenterX = 0;
    int FCenterY = 0;
    int FNeedleRadius = 0;
    QImage FStatic;
    bool FStaticValid = false;
    TColor FStaticColor = 0;
};
