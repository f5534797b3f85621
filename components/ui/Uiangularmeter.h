#pragma once
// TUiAngularMeter: a round needle gauge showing Position between MinValue and MaxValue over an
// arc with three coloured zones, tick marks, numeric labels and a caption of "|"-separated
// lines. The static part is drawn into the cached MeterImage only when a property that affects
// it changes (and never while loading); a paint copies that picture and draws the needle, so a
// new Position costs one copy and a triangle.
//
// Callers rely on: SetMinValue/SetMaxValue raise EUiException "Value out of range." when a bound
// would cross the other (outside loading) and pull Position inside; SetPosition clamps and
// raises OnChange only on a change. Degenerate settings never fault: equal bounds put the needle
// at the arc start and every label at MinValue; tick marks are drawn at most once per pixel of
// arc length and labels at most once per pixel, so huge counts cannot stall a paint.
#include "components/ui/Uicontrols.h"

class TUiAngularMeter : public TUiGraphicImageControl {
public:
    explicit TUiAngularMeter(QWidget* AOwner = nullptr);

    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value);
    double Position() const { return FPosition; }
    void SetPosition(double Value);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value) { SetImageProp(FDecimals, Value); }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { SetImageProp(FSpacing, Value); }
    int Ticks() const { return FTicks; }
    void SetTicks(int Value) { SetImageProp(FTicks, Value); }
    int TicksMin() const { return FTicksMin; }
    void SetTicksMin(int Value) { SetImageProp(FTicksMin, Value); }
    int TicksMax() const { return FTicksMax; }
    void SetTicksMax(int Value) { SetImageProp(FTicksMax, Value); }
    int TicksEnlarge() const { return FTicksEnlarge; }
    void SetTicksEnlarge(int Value) { SetImageProp(FTicksEnlarge, Value); }
    TColor TicksColor() const { return FTicksColor; }
    void SetTicksColor(TColor Value) { SetImageProp(FTicksColor, Value); }
    TColor ColorZone(int Index) const { return FColorZone[std::clamp(Index, 1, 3) - 1]; }
    // Stores and always redraws the image.
    void SetColorZone(int Index, TColor Value);
    int Percent1() const { return FPercent1; }
    void SetPercent1(int Value);
    int Percent2() const { return FPercent2; }
    void SetPercent2(int Value);
    int Labels() const { return FLabels; }
    void SetLabels(int Value) { SetImageProp(FLabels, Value); }
    int LabelsOffset() const { return FLabelsOffset; }
    void SetLabelsOffset(int Value) { SetImageProp(FLabelsOffset, Value); }
    platform::Font& LabelsFont() { return FLabelsFont; }
    void SetLabelsFont(const platform::Font& Value) { FLabelsFont.Assign(Value); }
    int Angle() const { return FAngle; }
    void SetAngle(int Value) { SetImageProp(FAngle, Value); }
    int AngleOffset() const { return FAngleOffset; }
    void SetAngleOffset(int Value) { SetImageProp(FAngleOffset, Value); }
    int Radius() const { return FRadius; }
    void SetRadius(int Value) { SetImageProp(FRadius, Value); }
    int NeedleLength() const { return FNeedleLength; }
    void SetNeedleLength(int Value) { SetRepaintProp(FNeedleLength, Value); }
    int NeedleBaseWidth() const { return FNeedleBaseWidth; }
    void SetNeedleBaseWidth(int Value) { SetRepaintProp(FNeedleBaseWidth, Value); }
    TColor NeedleColor() const { return FNeedleColor; }
    void SetNeedleColor(TColor Value) { SetRepaintProp(FNeedleColor, Value); }
    TColor CenterDotColor() const { return FCenterDotColor; }
    void SetCenterDotColor(TColor Value) { SetRepaintProp(FCenterDotColor, Value); }
    int CenterDotWidth() const { return FCenterDotWidth; }
    void SetCenterDotWidth(int Value) { SetRepaintProp(FCenterDotWidth, Value); }

    TNotifyEvent OnChange;

    // Geometry.
    int MeterWidth() const { return FRadius < 0 ? width() : 2 * FRadius; }
    int MeterHeight() const { return FRadius < 0 ? height() : 2 * FRadius; }
    int WDiv2() const { return MeterWidth() / 2; }
    int HDiv2() const { return MeterHeight() / 2; }
    int GetRadius() const;
    // The point at distance R from the meter's centre in direction Degrees (0 up, clockwise).
    QPoint CalcNeedlePoint(int W, int H, double R, double Degrees) const;
    // The needle's direction in degrees for the current Position.
    double NeedleAngle() const;

    // The area a needle at Degrees covers (triangle and centre disks), and the area the last
    // position change asked to repaint (old and new needle).
    QRect NeedleArea(double Degrees) const;
    QRect LastNeedleArea() const { return FLastNeedleArea; }

    const QImage& MeterImage() const { return FMeterImage; }
    // How often the static image was drawn (tests check that a Position change does not).
    int MeterImageDraws() const { return FImageDraws; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void DrawMeterImage();

protected:
    virtual void Changed();
    void Paint() override;
    void CMTextChanged() override;
    void CMFontChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T> void SetImageProp(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        DrawMeterImage();
    }
    template <typename T> void SetRepaintProp(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }
    void PaintNeedle(QPainter& C);
    void DrawTicks(QPainter& C, double A0, int R);
    void DrawLabels(QPainter& C, double A0, int R);
    void DrawCaption(QPainter& C);

    double FMinValue = 0;
    double FMaxValue = 100;
    double FPosition = 0;
    int FDecimals = 2;
    int FSpacing = 45;
    int FTicks = 100;
    int FTicksMin = 5;
    int FTicksMax = 14;
    int FTicksEnlarge = 10;
    TColor FTicksColor = platform::clWhite;
    TColor FColorZone[3] = {0x008000, 0xFF0000, 0x0000FF};
    int FPercent1 = 60;
    int FPercent2 = 25;
    int FLabels = 10;
    int FLabelsOffset = 30;
    platform::Font FLabelsFont;
    int FAngle = 40;
    int FAngleOffset = 280;
    int FRadius = -1;
    int FNeedleLength = -1;
    int FNeedleBaseWidth = 8;
    TColor FNeedleColor = platform::clRed;
    TColor FCenterDotColor = platform::clWhite;
    int FCenterDotWidth = 2;
    QImage FMeterImage;
    QImage FMaskedImage; // the image with pixels of Color see-through, for Transparent mode
    TColor FImageColor = 0;
    int FImageDraws = 0;
    QRect FLastNeedleArea;
    QRect FPaintArea; // the part of the control the running paint shows
};
