#pragma once
// Caption text of the windows: flat, raised, lowered or shadowed, at any angle, optionally filled
// with a picture, placed inside its client area and sized to its text with AutoSize.
#include "components/ui/Uicontrols.h"

enum TUiLabelStyle { lsNone, lsRaised, lsLowered, lsShadow };

class TUiLabel : public TUiGraphicImageControl {
public:
    explicit TUiLabel(QWidget* AOwner = nullptr);

    platform::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(platform::TAlignment Value);
    platform::TTextLayout Layout() const { return FLayout; }
    void SetLayout(platform::TTextLayout Value);
    TColor ColorHighlight() const { return FColorHighlight; }
    void SetColorHighlight(TColor Value);
    TColor ColorShadow() const { return FColorShadow; }
    void SetColorShadow(TColor Value);
    TUiLabelStyle Style() const { return FStyle; }
    void SetStyle(TUiLabelStyle Value);
    int ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(int Value);
    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& Value);
    quint16 Angle() const { return FAngle; }
    void SetAngle(quint16 Value); // 0..359 degrees, counter-clockwise
    double AngleRad() const { return FAngleRad; }
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }

    // The text origin for the current size, angle, alignment and layout.
    void GetLayoutCoords(int& X, int& Y);

protected:
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void Paint() override;
    void FontChanged() override;
    void TextChanged() override;
    void BitmapChanged();

private:
    void Measure();
    // The caption as it shows along its line in the client area: whole, or ended in "…"; the
    // measured extent is the shown text's.
    QString ShownText();

    platform::TAlignment FAlignment = platform::taCenter;
    platform::TTextLayout FLayout = platform::tlCenter;
    TColor FColorHighlight = platform::clWhite;
    TColor FColorShadow = platform::clGray;
    TUiLabelStyle FStyle = lsRaised;
    int FShadowDepth = 2;
    QImage FBitmap;
    quint16 FAngle = 0;
    double FAngleRad = 0;
    int FTextWidth = 0;
    int FTextHeight = 0;
};
