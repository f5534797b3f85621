#pragma once
// The scale of a meter: its look (colours, font, steps, sub-steps, label formats) and its
// drawing, round (round meters), dial (rotary dial), horizontal and vertical (linear meters and
// the thermometer). A size pass (CalcSize vertical, CalcHSize horizontal, CalcRSize round)
// builds the label list and measures it; a drawing pass (RoundScala, DialScala, HorizScala,
// VertiScala) draws ticks and labels and leaves the geometry the owner needs for its pointer in
// the read-only fields (PixelStart/PixelEnd, Center, the Arc* points, tick lengths).
//
// Setters follow the gauge change protocol; Steps (1..20) and SubSteps (1..10) ignore values
// outside their range without notifying. Labels are drawn in the font's colour, ticks and lines
// in Color.
#include "components/gauges/base/_gclass.h"
#include "platform/Colors.h"
#include "platform/Font.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

using platform::TColor;

class TScaleSettings : public TGaPersistent {
public:
    explicit TScaleSettings(QObject* Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetProp(FColor, Value); }
    TColor PointerColor() const { return FPointerColor; }
    void SetPointerColor(TColor Value) { SetProp(FPointerColor, Value); }
    bool DrawLine() const { return FDrawLine; }
    void SetDrawLine(bool Value);
    platform::Font& Font() { return FFont; }
    const platform::Font& Font() const { return FFont; }
    void SetFont(const platform::Font& Value);
    bool PosLeftTop() const { return FPosLeftTop; }
    void SetPosLeftTop(bool Value) { SetProp(FPosLeftTop, Value); }
    int Steps() const { return FSteps; }
    void SetSteps(int Value);
    int SubSteps() const { return FSubSteps; }
    void SetSubSteps(int Value);
    const QString& ValueFormat() const { return FValueFormat; }
    void SetValueFormat(const QString& Value) { SetProp(FValueFormat, Value); }
    const QString& ValueFormatLog() const { return FValueFormatLog; }
    void SetValueFormatLog(const QString& Value) { SetProp(FValueFormatLog, Value); }

    // The owner's logarithmic mode; no notification.
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool Value) { FLogScale = Value; }

    // Geometry of the last size and drawing passes.
    int LogSteps() const { return FLogSteps; }
    int MainTickLength() const { return FMainTickLength; }
    int SubTickLength() const { return FSubTickLength; }
    QPoint Center() const { return FCenter; }
    int PenWidth() const { return FPenWidth; }
    int SubPenWidth() const { return FSubPenWidth; }
    int LabelGap() const { return FLabelGap; }
    const QString& Labels() const { return FLabels; }
    int LabelWidth() const { return FLabelWidth; }
    int LabelHeight() const { return FLabelHeight; }
    int ScaleWidth() const { return FScaleWidth; }
    int ScaleHeight() const { return FScaleHeight; }
    int PointerMargin() const { return FPointerMargin; }
    int PixelStart() const { return FPixelStart; }
    int PixelEnd() const { return FPixelEnd; }
    QPoint ArcTopLeft() const { return FArcTopLeft; }
    QPoint ArcBottomRight() const { return FArcBottomRight; }
    QPoint ArcEnd() const { return FArcEnd; }
    QPoint ArcStart() const { return FArcStart; }
    int LowExponent() const { return FLowExponent; }
    int HighExponent() const { return FHighExponent; }

    // Main intervals of a logarithmic scale: the largest s <= Steps dividing Span, else 1.
    static int CalcLogScaleSteps(int Steps, int Span);

    void CalcSize(QPainter& Canvas, float Min, float Max);
    void CalcHSize(QPainter& Canvas, float Min, float Max);
    void CalcRSize(QPainter& Canvas, float Min, float Max);

    // A scale of ticks only: no labels, no room for them, main ticks 2 pixels wide.
    void ClearLabels();

    // Rect is rewritten to the box of the tick ring.
    void RoundScala(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha);
    void DialScala(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha);
    void HorizScala(QPainter& Canvas, const QRect& Rect);
    void VertiScala(QPainter& Canvas, const QRect& Rect);

    void Assign(const TGaPersistent& Source) override;

private:
    int Intervals() const;
    void CommonSize(QPainter& Canvas, float Min, float Max, bool Descending);
    void LinearTicks();
    void RoundOrDial(QPainter& Canvas, QRect& Rect, int AlphaStart, int Alpha, bool Dial);

    TColor FColor = 0x000000;
    TColor FPointerColor = 0x00FF00;
    platform::Font FFont;
    int FSteps = 5;
    int FSubSteps = 2;
    bool FDrawLine = true;
    QString FValueFormat = QStringLiteral("##0");
    QString FValueFormatLog = QStringLiteral("0e-0");
    bool FLogScale = false;
    int FLogSteps = 0;
    bool FPosLeftTop = false;
    int FMainTickLength = 14;
    int FSubTickLength = 7;
    QPoint FCenter;
    int FPenWidth = 2;
    int FSubPenWidth = 1;
    int FLabelGap = 4;
    QString FLabels;
    int FLabelWidth = 0;
    int FLabelHeight = 0;
    int FScaleWidth = 0;
    int FScaleHeight = 0;
    int FPointerMargin = 0;
    int FPixelStart = 0;
    int FPixelEnd = 0;
    QPoint FArcTopLeft;
    QPoint FArcBottomRight;
    QPoint FArcEnd;
    QPoint FArcStart;
    int FLowExponent = 0;
    int FHighExponent = 0;
};
