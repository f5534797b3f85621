#pragma once
// The base of the meters that show their value as digits in a box at the top of the face (the
// thermometer, the vertical bar and the vertical meter): the value font, the value box's bevel
// and the box itself, and the part of the face they lay out alike: frame and names, the value
// box with the unit beside it, then the inner bevel (PaintFace). Each meter sizes and paints its
// own bar or scale inside what PaintFace leaves.
//
// Callers rely on: ValueBox() being the box's text area (empty while the value is not shown), and
// a new value redrawing only that area (DrawValueBox), right-aligned in the value font.
#include "components/gauges/controls/GaMeterCanvas.h"

class TGaValueMeter : public TGaAnalogMeter {
public:
    platform::Font& FontValue() { return FFontValue; }
    void SetFontValue(const platform::Font& Value);
    TGaSBevel& BevelValue() { return FBevelValue; }
    QRect ValueBox() const { return FValueBox; }

    void Loaded() override;

protected:
    // The value font and the box's bevel start alike but for their colours, which each meter sets.
    TGaValueMeter(QWidget* AOwner, const TMeterFace& Face);

    // Takes the names', the longest value's and the unit's sizes.
    void MeasureFace();
    // Adds to the meter's own content size what PaintFace puts around it.
    void AddFaceSize(int& Width, int& Height) const;
    // The width the value box and the unit ask for.
    virtual int ValueRowWidth() const;
    // Paints frame, names, value box and inner bevel, and returns the area inside the inner bevel.
    QRect PaintFace(QPainter& C);
    void DrawValueBox();

    int OuterWidth() const { return Shows(FFace.BevelOuter) ? FBevelOuter.TotalWidth() : 0; }

    platform::Font FFontValue;
    TGaSBevel FBevelValue;
    QSize FFormatSize;
    QRect FValueBox;
};
