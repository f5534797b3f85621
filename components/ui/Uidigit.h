#pragma once
// Vector-drawn seven-segment readouts: TUiDigit, one cell whose eight segments (seven bars and
// a point) are set one by one or from a digit, and TUiDigitGroup, a floating-point value across
// several cells. Both draw with DrawSegments, lit segments in the palette's High colour and
// unlit ones in Low. Callers rely on: a digit value above 9 changing nothing, a group of fewer
// than one cell being refused, and a negative group value showing a minus in a cell of its own.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

#include <memory>

enum TUiDigitSegment { seg1, seg2, seg3, seg4, seg5, seg6, seg7, seg8 };
// The set of segments, one bit per TUiDigitSegment.
using TUiDigitSegments = quint8;

extern const quint8 DigitPatterns[10];
quint8 Value2Bin(int Value, bool ShowPoint);

// The bars top, middle, bottom, upper left, upper right, lower left, lower right, then the
// point, each lit when its bit is set. Coordinates run from Rect's left edge and the top of the
// client area.
void DrawSegments(QPainter& Canvas, const TRect& Rect, const TUiPalette& Palette, bool ShowPoint,
                  bool ActiveOnly, quint8 Bits, TColor OutlineColor);
// The corner points DrawSegments uses for segment Index (0..6) in a rectangle of the size given.
QPolygon SegmentPolygon(int Index, int Left, int Width, int Height);

class TUiDigit : public TUiGraphicImageControl {
public:
    explicit TUiDigit(QWidget* AOwner = nullptr);

    quint8 BinaryValue() const { return FBinaryValue; }
    void SetBinaryValue(quint8 Value);
    TUiDigitSegments Segments() const { return FSegments; }
    void SetSegments(TUiDigitSegments Value);
    bool ShowDecimal() const { return FShowDecimal; }
    void SetShowDecimal(bool Value);
    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    int Value() const { return FValue; }
    void SetValue(int Value); // above 9 ignored

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void Paint() override;

private:
    quint8 FBinaryValue = 0x7D;
    int FValue = 0;
    TUiDigitSegments FSegments = 0x7D;
    bool FShowDecimal = false;
    std::unique_ptr<TUiPalette> FPalette;
    bool FActiveOnly = false;
    TColor FOutlineColor = platform::clBlack;
};

class TUiDigitGroup : public TUiGraphicImageControl {
public:
    explicit TUiDigitGroup(QWidget* AOwner = nullptr);

    double Value() const { return FValue; }
    void SetValue(double Value);
    int Digits() const { return FDigits; }
    void SetDigits(int Value); // below 1 refused
    int Decimals() const { return FDecimals; }
    void SetDecimals(int Value); // below 0 refused
    bool LeadingZero() const { return FLeadingZero; }
    void SetLeadingZero(bool Value);
    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }

    TNotifyEvent OnChange;

    // The text the cells show (before padding is applied it is the formatted value).
    QString DisplayText() const;
    // One entry per cell as painted: the segment bits and whether the cell draws a point; a
    // space gives 0 and no point.
    struct Cell {
        quint8 Bits;
        bool Point;
    };
    QList<Cell> Cells() const;

protected:
    virtual void Change();
    void Paint() override;

private:
    double FValue = 0;
    int FDigits = 4;
    int FDecimals = 3;
    std::unique_ptr<TUiPalette> FPalette;
    bool FActiveOnly = false;
    TColor FOutlineColor = platform::clBlack;
    bool FLeadingZero = true;
};
