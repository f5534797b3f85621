#pragma once
// Settings objects of the gauges: margins, two-colour frames, tick lines, scales, caption
// blocks, value boxes, arrow colours, button bevels, gradient fills, the gauge frame and bar
// settings. Every setter stores a changed value and calls Change(), unless its comment says
// otherwise; nested objects report to the owner's ChangeObject with themselves as sender.
#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclass.h"
#include "platform/Font.h"

#include <QImage>
#include <memory>

// A property with a getter and the standard setter.
#define GA_PROPERTY(Type, Name)                                                                   \
public:                                                                                          \
    Type Name() const { return F##Name; }                                                         \
    void Set##Name(Type Value) { SetProp(F##Name, Value); }                                       \
                                                                                                 \
private:                                                                                         \
    Type F##Name

enum TAngleMode { amAuto, amManual };
enum TBevelLine { blNone, blOuter, blInner, blBoth };
enum TBarStyle { bsBar, bsLED_Bar, bsPoint };
enum TBarOption { opValue = 1, opUnit = 2, opUseSectorCol = 4, opBidir = 8 };
using TBarOptions = int;
// Scoped: the Ui family's bevel style has enumerators of the same names.
enum class TBevelStyle { bsLowered, bsRaised };
enum class TGaPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// Points a nested object's change event at the owner's ChangeObject.
template <typename Nested> void GaReportTo(Nested& nested, TGaPersistent* owner)
{
    nested.OnChange = [owner](QObject* sender) { owner->ChangeObject(sender); };
}

// A pen as the class library keeps it, telling its owner of every change.
class TGaPen : public QObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Set(FColor, Value); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { Set(FWidth, Value); }
    TGaPenStyle Style() const { return FStyle; }
    void SetStyle(TGaPenStyle Value) { Set(FStyle, Value); }
    void Assign(const TGaPen& Source);
    // Puts this pen on the canvas.
    void Apply(QPainter& Canvas) const;

    TNotifyEvent OnChange;

private:
    template <typename T> void Set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange(this);
    }
    TColor FColor = platform::clBlack;
    int FWidth = 1;
    TGaPenStyle FStyle = TGaPenStyle::psSolid;
};

class TGaOffset : public TGaPersistent {
    GA_PROPERTY(int, Top) = 0;
    GA_PROPERTY(int, Left) = 0;
    GA_PROPERTY(int, Right) = 0;
    GA_PROPERTY(int, Bottom) = 0;

public:
    // Stores all four without notification.
    void Write(int ATop, int ALeft, int ARight, int ABottom);
    QRect SetOffset(const QRect& R) const;
    void Assign(const TGaPersistent& Source) override;
};

class TGaBevelSettings : public TGaPersistent {
    GA_PROPERTY(TColor, ColorFrom) = 0xFFFFFF;
    GA_PROPERTY(TColor, ColorTo) = 0x737373;
    GA_PROPERTY(int, Width) = 2;

public:
    void SwapColors();
    void Assign(const TGaPersistent& Source) override;
};

class TGaLineSettings : public TGaPersistent {
    GA_PROPERTY(int, Length) = 0;
    GA_PROPERTY(int, Offset) = 0;
    GA_PROPERTY(bool, Visible) = true;

public:
    TGaLineSettings();
    TGaPen& Pen() { return FPen; }
    const TGaPen& Pen() const { return FPen; }
    void SetPen(const TGaPen& Value);
    void Assign(const TGaPersistent& Source) override;

private:
    TGaPen FPen;
};

class TGaCustomScale : public TGaPersistent {
    GA_PROPERTY(QString, FormatStr) = QStringLiteral("##0.#");
    GA_PROPERTY(int, TextOffsetX) = 0;
    GA_PROPERTY(int, TextOffsetY) = 0;
    GA_PROPERTY(QString, Text);
    GA_PROPERTY(toPos, TextAlignment) = toMidCenter;
    GA_PROPERTY(int, Angle) = 0;
    GA_PROPERTY(TAngleMode, AngleMode) = amAuto;

public:
    TGaCustomScale();
    platform::Font& Font() { return FFont; }
    void SetFont(const platform::Font& Value);
    TGaLineSettings& StepLines() { return FStepLines; }
    void SetStepLines(const TGaLineSettings& Value);
    TGaLineSettings& SubStepLines() { return FSubStepLines; }
    void SetSubStepLines(const TGaLineSettings& Value);
    void Assign(const TGaPersistent& Source) override;

private:
    platform::Font FFont;
    TGaLineSettings FStepLines;
    TGaLineSettings FSubStepLines;
};

class TGaScale : public TGaCustomScale {};

class TGaFlexScale : public TGaCustomScale {
public:
    float SubStepAt() const { return FSubStepAt; }
    void SetSubStepAt(float Value);
    int StepMulti() const { return FStepMulti; }
    void SetStepMulti(int Value);
    int SubStepsVis() const { return FSubStepsVis; }
    void SetSubStepsVis(int Value);
    void Assign(const TGaPersistent& Source) override;

private:
    float FSubStepAt = 0;
    int FStepMulti = 0;
    int FSubStepsVis = 0;
};

class TGaText : public TGaPersistent {
    GA_PROPERTY(QString, Text);
    GA_PROPERTY(int, OffsetX) = 0;
    GA_PROPERTY(int, OffsetY) = 0;
    GA_PROPERTY(toPos, Pos) = toTopLeft;
    GA_PROPERTY(bool, Visible) = true;

public:
    TGaText();
    platform::Font& Font() { return FFont; }
    // Assign only: the font's own change event reports.
    void SetFont(const platform::Font& Value) { FFont.Assign(Value); }
    void Assign(const TGaPersistent& Source) override;

private:
    platform::Font FFont;
};

class TGaValInd : public TGaPersistent {
    GA_PROPERTY(QString, FormatStr) = QStringLiteral("##0.0");
    GA_PROPERTY(TColor, Color) = 0;
    GA_PROPERTY(bool, Visible) = true;
    GA_PROPERTY(int, OffsetX) = 0;
    GA_PROPERTY(int, OffsetY) = 0;

public:
    TGaValInd();
    TGaBevelSettings& Bevel() { return FBevel; }
    TGaText& Caption() { return FCaption; }
    platform::Font& Font() { return FFont; }
    void SetFont(const platform::Font& Value) { FFont.Assign(Value); }
    TGaOffset& TxtSpacing() { return FTxtSpacing; }
    void Assign(const TGaPersistent& Source) override;

    // Painting (_gclassPaint.cpp). Draw paints the box sized from FormatStr, never from a value,
    // with the caption outside it and FormatStr itself written in it until a value comes;
    // DrawValue then writes the formatted value over that text through an off-screen picture of
    // the text area.
    void Draw(QPainter& C, QPoint P, toPos Pos);
    void DrawValue(QPainter& C, double Value);
    // Unpublished: after Draw the text area inside frame and spacing; a seventh of the text height.
    QRect BoxRect;
    int Margin = 0;

private:
    TGaBevelSettings FBevel;
    TGaText FCaption;
    platform::Font FFont;
    TGaOffset FTxtSpacing;
};

class TArrowSettings : public TGaPersistent {
    GA_PROPERTY(int, Shape) = 0;
    GA_PROPERTY(TColor, ColorPen) = 0;
    GA_PROPERTY(TColor, ColorBrush) = 0x00FF00;
    GA_PROPERTY(TColor, ColorCP1Pen) = 0;
    GA_PROPERTY(TColor, ColorCP1Brush) = 0;
    GA_PROPERTY(TColor, ColorCP2Pen) = 0;
    GA_PROPERTY(TColor, ColorCP2Brush) = platform::clBtnFace;

public:
    void Assign(const TGaPersistent& Source) override;
};

class TGaBtnBevel : public TGaPersistent {
    GA_PROPERTY(TColor, ShadowColFrom) = 0;
    GA_PROPERTY(TColor, ShadowColTo) = platform::clBtnShadow;
    GA_PROPERTY(TColor, HighlightColFrom) = 0xD2D2D2;
    GA_PROPERTY(TColor, HighlightColTo) = platform::clBtnHighlight;

public:
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    void Assign(const TGaPersistent& Source) override;
    // Width one-pixel frames with colours stepped between the From and To colours; R shrinks.
    void PaintBevel(QPainter& C, QRect& R, bool Raised, bool Filled, TColor Color) const;

private:
    int FWidth = 2;
};

class TGaGradSettings : public TGaPersistent {
    GA_PROPERTY(TColor, ColorFrom) = 0xE2E2E2;
    GA_PROPERTY(TColor, ColorTo) = 0x8F8F8F;
    GA_PROPERTY(bool, Visible) = false;
    GA_PROPERTY(TGradientStyle, Style) = gsHorizontal1;

public:
    void Assign(const TGaPersistent& Source) override;
};

class TGaSBevel : public TGaPersistent {
    GA_PROPERTY(TBevelStyle, Style) = TBevelStyle::bsRaised;
    GA_PROPERTY(int, Spacing) = 5;
    GA_PROPERTY(TBevelLine, BevelLine) = blNone;
    GA_PROPERTY(TColor, Color) = platform::clBtnFace;
    GA_PROPERTY(TColor, ColorShadowFrom) = platform::clBtnShadow;
    GA_PROPERTY(TColor, ColorShadowTo) = platform::clBtnShadow;
    GA_PROPERTY(TColor, ColorHighLightFrom) = platform::clBtnHighlight;
    GA_PROPERTY(TColor, ColorHighLightTo) = platform::clBtnHighlight;
    GA_PROPERTY(TColor, PenColor) = 0;

public:
    TGaSBevel();
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TGaOffset& Offset() { return FOffset; }
    TGaGradSettings& SurfaceGrad() { return FSurfaceGrad; }

    // Unpublished: the total frame width, and the gradient border with its picture.
    int TotalWidth() const { return FTotalWidth; }
    // The round frame counts its own total width.
    void SetTotalWidth(int Value) { FTotalWidth = Value; }
    bool GradientBorder() const { return FGradientBorder; }
    void SetGradientBorder(bool Value);
    const QImage& GradientBitmap() const { return FGradBitmap; }

    void Change() override;
    void ParamChange(QObject* Sender);
    void Assign(const TGaPersistent& Source) override;

private:
    int FWidth = 2;
    TGaOffset FOffset;
    TGaGradSettings FSurfaceGrad;
    QImage FGradBitmap;
    bool FGradCreated = false;
    bool FGradientBorder = false;
    int FTotalWidth = 7;
};

class TBarSettings : public TGaPersistent {
    GA_PROPERTY(TColor, Color) = 0x00FF00;
    GA_PROPERTY(TColor, BkColor) = 0;
    GA_PROPERTY(TBarOptions, Options) = 0;
    GA_PROPERTY(TBarStyle, Style) = bsBar;

public:
    TBarSettings();
    platform::Font& Font() { return FFont; }
    void SetFont(const platform::Font& Value);
    TGaSBevel& Bevel() { return FBevel; }
    void SetBevel(const TGaSBevel& Value);
    int minWidth() const { return FminWidth; }
    // Only values above 0; notifies even when unchanged.
    void SetminWidth(int Value);
    int minHeight() const { return FminHeight; }
    void SetminHeight(int Value);
    void Assign(const TGaPersistent& Source) override;

    // Painting (_gclassPaint.cpp): the bar of PPT into BarRect, horizontal when wider than high.
    void PaintBar(QPainter& C, int PPT);
    void PaintHBar(QPainter& C, int PPT);
    void PaintVBar(QPainter& C, int PPT);
    // Unpublished, set by the gauge before painting.
    int BarWidth = 0;
    int BarHeight = 0;
    QRect BarRect;
    QString UnitText;
    QString ValueText;
    TColor SectorColor = 0;
    int ZeroPPT = 0;

private:
    platform::Font FFont;
    TGaSBevel FBevel;
    int FminWidth = 5;
    int FminHeight = 5;
};
