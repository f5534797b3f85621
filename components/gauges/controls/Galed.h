#pragma once
// On/off controls and the LED lamp. TGaBinGControl holds the on/off state, a 32-bit status word
// of which bit StatusBit mirrors the state, grouping of controls into one status word, the mouse
// behaviours and the registration with the flash service while on and flashing. TGaLED draws a
// lamp of a chosen shape with a caption beside it.
#include "components/gauges/base/_gaflash.h"
#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclass.h"
#include "platform/Controls.h"
#include "platform/ElidedCaption.h"
#include "platform/Font.h"

#include <QWidget>
#include <memory>

enum TMode { mButton, mSwitch, mIndicator, mRadioButton };
enum TFlashFreq { ff8Hz, ff4Hz, ff2Hz, ff1Hz, ff05Hz };
enum TLEDPos { lpLeft, lpRight, lpTop, lpBottom };

class TGaBinGControl : public QWidget, public TGaFlashReceiver {
public:
    explicit TGaBinGControl(QWidget* AOwner = nullptr);
    ~TGaBinGControl() override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    TFlashFreq Frequency() const { return FFrequency; }
    void SetFrequency(TFlashFreq Value);
    bool Flashing() const { return FFlashing; }
    void SetFlashing(bool Value);
    qint32 StatusInt() const { return FStatusInt; }
    void SetStatusInt(qint32 Value);
    int StatusBit() const { return FStatusBit; }
    void SetStatusBit(int Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    TMode Mode() const { return FMode; }
    void SetMode(TMode Value);
    bool Pressed() const { return FPressed; }
    int FirstBit() const { return FFirstBit; }

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    // The hint the window gave the control (what it set as its tooltip); the tooltip holds the
    // whole caption above it while the drawn caption is cut.
    const QString& Hint() const { return FCaptionTip.Hint(); }
    // The caption as last drawn, its lines separated by "|": "…" ends a line that is cut.
    const QString& ShownCaption() const { return FCaptionTip.ShownCaption(); }
    // The ordinary control properties the windows use.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value) { setVisible(Value); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value) { setEnabled(Value); }

    // Takes the status word of the first group member on the same window.
    void GetGroupStatusInt();

    TNotifyEvent OnStatusChanged;
    TNotifyEvent OnStatusIntChanged;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    platform::TMouseEvent OnMouseDown;
    platform::TMouseEvent OnMouseUp;
    platform::TMouseMoveEvent OnMouseMove;

    // The flash message: the lamp's on/off phase while flashing.
    void WMFlash(quint32 WParam, qint64 LParam) override;

protected:
    virtual void ParamChange(QObject* Sender);
    virtual void StatusChanged() {}
    virtual void GroupIndexChanged() {}
    virtual void StatusIntChanged() {}
    virtual void Flash(bool /*State*/) {}
    virtual void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y);
    virtual void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y);
    void StartFlashing();
    void CMTextChanged() { ParamChange(this); }
    // The caption's lines (separated by "|") each in `room` points: whole, or ended in "…",
    // the tooltip then holding the caption whole with the hint. Called as the caption is drawn.
    QString FitCaption(const QFontMetrics& Metrics, int Room);
    bool event(QEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PropagateToGroup();

    bool FChecked = false;
    TFlashFreq FFrequency = ff1Hz;
    bool FFlashing = false;
    qint32 FStatusInt = 0;
    int FStatusBit = 0;
    int FGroupIndex = 0;
    TMode FMode = mIndicator;
    bool FPressed = false;
    int FFirstBit = 32;
    QString FCaption;
    platform::CaptionTip FCaptionTip;
};

// The lamp's look.
class TLED : public TGaPersistent {
public:
    explicit TLED(QObject* Parent = nullptr) : TGaPersistent(Parent) {}

    TLEDShape Shape() const { return FShape; }
    void SetShape(TLEDShape Value) { SetProp(FShape, Value); }
    TColor ColorOn() const { return FColorOn; }
    void SetColorOn(TColor Value) { SetProp(FColorOn, Value); }
    TColor ColorOff() const { return FColorOff; }
    void SetColorOff(TColor Value) { SetProp(FColorOff, Value); }
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    void Assign(const TGaPersistent& Source) override;

    // Where the lamp was last laid out.
    QRect Rect;
    void Draw(QPainter& Canvas, bool On) const;

private:
    TLEDShape FShape = sRound;
    TColor FColorOn = platform::clLime;
    TColor FColorOff = platform::clBtnFace;
    int FWidth = 13;
    int FHeight = 13;
};

class TGaLED : public TGaBinGControl {
public:
    explicit TGaLED(QWidget* AOwner = nullptr);
    ~TGaLED() override;

    TLED* LED() const { return FLED.get(); }
    void SetLED(const TLED& Value) { FLED->Assign(Value); }
    TLEDPos LED_Position() const { return FLED_Position; }
    void SetLED_Position(TLEDPos Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    platform::Font& Font() { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value) { FParentFont = Value; }

    // Whether the lamp shows its on colour now (the flash phase while flashing).
    bool LampLit() const;
    // The lamp rectangle and caption anchor for the current size and settings.
    QRect LampRect() const;
    // Room for the lamp and the whole caption beside, above or below it.
    QSize sizeHint() const override;

protected:
    void ParamChange(QObject* Sender) override;
    void StatusChanged() override;
    void Flash(bool State) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout(QRect& Lamp, QPoint& Anchor, toPos& Pos) const;

    std::unique_ptr<TLED> FLED;
    TLEDPos FLED_Position = lpLeft;
    int FSpacing = 5;
    bool FPainting = false;
    platform::Font FFont;
    bool FParentFont = true;
    bool FPhaseValid = false; // a flash phase has been received since the last state change
    bool FPhase = false;
};
