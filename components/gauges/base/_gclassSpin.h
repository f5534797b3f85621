#pragma once
// The auto-repeat speed button and the spin button. TGaTimerSpeedBtn repeats its click while
// held, as an interval entry of the flash service rather than a timer of its own: from
// StartDelay after the press until the release. TGaSpinButton stacks two of them (up above,
// down below), reports OnUpClick / OnDownClick, answers the up and down arrow keys and can hand
// the focus to an associated control.
//
// Callers rely on: a released, hidden or destroyed button having left the flash service (a
// freed button is never reached by a later tick); Interval below 50 ignored; TimerEnabled false
// never registering; a FocusControl that is destroyed cleared, never used afterwards.
#include "components/gauges/base/_gaflash.h"
#include "platform/Object.h"

using platform::TNotifyEvent;

#include <QImage>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

class TGaTimerSpeedBtn : public QToolButton, public TGaFlashReceiver {
public:
    explicit TGaTimerSpeedBtn(QWidget* AOwner = nullptr);
    ~TGaTimerSpeedBtn() override;

    int Interval() const { return FInterval; }
    void SetInterval(int Value);
    unsigned StartDelay() const { return FStartDelay; }
    void SetStartDelay(unsigned Value) { FStartDelay = Value; }
    bool TimerEnabled() const { return FTimerEnabled; }
    void SetTimerEnabled(bool Value) { FTimerEnabled = Value; }

    // The ordinary click on release and every repeat while held.
    TNotifyEvent OnClick;
    // The left button went down (before any repeat).
    TNotifyEvent OnMouseDown;

    void WMFlash(quint32 WParam, qint64 LParam) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Click();

    int FInterval = 100;
    unsigned FStartDelay = 500;
    bool FTimerEnabled = true;
    quint64 FRepeatStart = 0;
};

class TGaSpinButton : public QWidget {
public:
    explicit TGaSpinButton(QWidget* AOwner = nullptr);

    TGaTimerSpeedBtn* UpButton() const { return FUpButton; }
    TGaTimerSpeedBtn* DownButton() const { return FDownButton; }
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }
    // A null image restores the built-in glyph strip.
    void SetUpGlyph(const QImage& Glyph);
    void SetDownGlyph(const QImage& Glyph);
    int UpNumGlyphs() const { return FUpNumGlyphs; }
    void SetUpNumGlyphs(int Value);
    int DownNumGlyphs() const { return FDownNumGlyphs; }
    void SetDownNumGlyphs(int Value);
    int Interval() const { return FUpButton->Interval(); }
    void SetInterval(int Value);
    unsigned StartDelay() const { return FUpButton->StartDelay(); }
    void SetStartDelay(unsigned Value);

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    // The built-in strips: two glyphs side by side, enabled then disabled.
    static QImage GaSpinUp();
    static QImage GaSpinDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TGaTimerSpeedBtn* CreateButton();
    void BtnClick(QObject* Sender);
    void BtnMouseDown();
    void myAdjustSize(int W, int H);
    static void ApplyGlyph(TGaTimerSpeedBtn* Button, const QImage& Strip, int NumGlyphs);

    QPointer<QWidget> FFocusControl;
    TGaTimerSpeedBtn* FUpButton;
    TGaTimerSpeedBtn* FDownButton;
    QImage FUpGlyph;
    QImage FDownGlyph;
    int FUpNumGlyphs = 2;
    int FDownNumGlyphs = 2;
};
