#pragma once
// On/off switches drawn as hardware, on the on/off control base: TGaSwitch (bevel, orientation,
// button colours, the half-click rule), the rocker TGaRockerSwitch with its LED window and
// caption, the sliding TGaToggleSwitch and the early TGaLeverSwitch (a shaded knob and a text).
//
// Callers rely on: a press toggling only on the half the switch would move towards (the half-
// click rule); Orientation keeping the larger side along the new direction; out-of-range widths
// ignored without a repaint; a state change redrawing only the switch face inside the bevel.
#include "components/gauges/base/_gclassSettings.h"
#include "components/gauges/controls/Galed.h"
#include "platform/Font.h"

#include <QImage>

enum TBtnOrientation { boHorizontal, boVertical };

class TGaSwitch : public TGaBinGControl {
public:
    explicit TGaSwitch(QWidget* AOwner = nullptr);
    ~TGaSwitch() override;

    TGaSBevel& BevelOuter() { return FBevelOuter; }
    TColor BtnColorShadow() const { return FBtnColorShadow; }
    void SetBtnColorShadow(TColor Value) { SetColor(FBtnColorShadow, Value); }
    TColor BtnColorHighlight() const { return FBtnColorHighlight; }
    void SetBtnColorHighlight(TColor Value) { SetColor(FBtnColorHighlight, Value); }
    TColor BtnColorFace() const { return FBtnColorFace; }
    void SetBtnColorFace(TColor Value) { SetColor(FBtnColorFace, Value); }
    int BtnBevelWidth() const { return FBtnBevelWidth; }
    void SetBtnBevelWidth(int Value) { SetWidth(FBtnBevelWidth, Value); }
    TBtnOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TBtnOrientation Value);
    bool SwapGraphic() const { return FSwapGraphic; }
    void SetSwapGraphic(bool Value);
    platform::Font& Font() { return FFont; }

    QRect SwitchRect() const { return FSwitchRect; }
    // The face as painted, full paint made first when due.
    const QImage& CanvasImage();
    // Calls the settings' change events through ParamChange once the owner has set them.
    void Loaded();

protected:
    void ParamChange(QObject* Sender) override;
    void StatusChanged() override;
    void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
    virtual void DrawSwitch(QPainter& Canvas, const QRect& Rect, bool On, bool Vertical);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Setter rules shared with the subclasses: a changed colour redraws the face; a width is
    // accepted when >= 0 and changed.
    void SetColor(TColor& Field, TColor Value);
    void SetWidth(int& Field, int Value);
    bool IsOn() const { return Checked() != FSwapGraphic; }

private:
    void Paint();
    void ForgetFaces();

    TGaSBevel FBevelOuter;
    TColor FBtnColorShadow = platform::clBtnShadow;
    TColor FBtnColorHighlight = platform::clBtnHighlight;
    TColor FBtnColorFace = platform::clBtnFace;
    int FBtnBevelWidth = 2;
    TBtnOrientation FOrientation = boVertical;
    bool FSwapGraphic = false;
    bool FVertical = true;
    platform::Font FFont;
    QRect FSwitchRect;
    QImage FCanvas;
    bool FDirty = true;
    // The face drawn once per (picture on, Checked): a click only copies one.
    QImage FFaces[2][2];
};

class TGaRockerSwitch : public TGaSwitch {
public:
    explicit TGaRockerSwitch(QWidget* AOwner = nullptr);

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    int TextX() const { return FTextX; }
    void SetTextX(int Value);
    int TextY() const { return FTextY; }
    void SetTextY(int Value);
    int LEDHeight() const { return FLEDHeight; }
    void SetLEDHeight(int Value) { SetWidth(FLEDHeight, Value); }
    int BtnBevel2Width() const { return FBtnBevel2Width; }
    void SetBtnBevel2Width(int Value) { SetWidth(FBtnBevel2Width, Value); }
    TColor BtnColorFaceHi() const { return FBtnColorFaceHi; }
    void SetBtnColorFaceHi(TColor Value) { SetColor(FBtnColorFaceHi, Value); }
    TColor BtnColorFaceSh() const { return FBtnColorFaceSh; }
    void SetBtnColorFaceSh(TColor Value) { SetColor(FBtnColorFaceSh, Value); }
    TColor LEDColorOn() const { return FLEDColorOn; }
    void SetLEDColorOn(TColor Value) { SetColor(FLEDColorOn, Value); }
    TColor LEDColorOff() const { return FLEDColorOff; }
    void SetLEDColorOff(TColor Value) { SetColor(FLEDColorOff, Value); }

protected:
    void DrawSwitch(QPainter& Canvas, const QRect& Rect, bool On, bool Vertical) override;

private:
    QString FText;
    int FTextX = 0;
    int FTextY = 0;
    int FLEDHeight = 8;
    int FBtnBevel2Width = 3;
    TColor FBtnColorFaceHi = 0xDDDDDD;
    TColor FBtnColorFaceSh = platform::clBtnFace;
    TColor FLEDColorOn = platform::clLime;
    TColor FLEDColorOff = platform::clGreen;
};

class TGaToggleSwitch : public TGaSwitch {
public:
    explicit TGaToggleSwitch(QWidget* AOwner = nullptr);

    const QString& TextOff() const { return FTextOff; }
    void SetTextOff(const QString& Value);
    const QString& TextOn() const { return FTextOn; }
    void SetTextOn(const QString& Value);
    TColor ColorOn() const { return FColorOn; }
    void SetColorOn(TColor Value);
    TColor ColorOff() const { return FColorOff; }
    void SetColorOff(TColor Value);

protected:
    void DrawSwitch(QPainter& Canvas, const QRect& Rect, bool On, bool Vertical) override;

private:
    QString FTextOff = QStringLiteral("0");
    QString FTextOn = QStringLiteral("1");
    TColor FColorOn = platform::clLime;
    TColor FColorOff = 0x0000FF;
};

// A fixed picture: the shaded knob, and the text of the current state at the top left.
class TGaLeverSwitch : public TGaBinGControl {
public:
    explicit TGaLeverSwitch(QWidget* AOwner = nullptr);

    const QString& TextOff() const { return FTextOff; }
    void SetTextOff(const QString& Value);
    const QString& TextOn() const { return FTextOn; }
    void SetTextOn(const QString& Value);
    platform::Font& Font() { return FFont; }

protected:
    void StatusChanged() override { update(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString FTextOff = QStringLiteral("OFF");
    QString FTextOn = QStringLiteral("ON");
    platform::Font FFont;
    QImage FBitmap;
};
