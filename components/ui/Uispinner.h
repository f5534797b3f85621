#pragma once
// TUiSpinner: a focusable pair of arrow buttons (up/down or left/right) raising OnUpClick and
// OnDownClick, repeating while a button is held (after 400 ms, then every 100 ms). The buttons
// are TUiTimerSpinButton, a TUiSpinButton (an arrow in the palette's two colours that clicks
// only when a press on the arrow is released on the arrow) with a repeat timer. Callers rely
// on: a disabled spinner ignoring presses and showing the disabled arrows, and a FocusControl
// that is destroyed being cleared, never used afterwards.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"
#include "components/ui/Uithreads.h"

#include <QImage>
#include <QPointer>
#include <memory>

enum TUiSpinButtonType { stUp, stDown, stLeft, stRight };
enum TTimeBtnStateFlag { tbFocusRect = 1, tbAllowTimer = 2 };
using TTimeBtnState = int;

class TUiSpinButton : public TUiGraphicControl {
public:
    explicit TUiSpinButton(QWidget* AOwner = nullptr);

    TUiSpinButtonType BtnType() const { return FBtnType; }
    void SetBtnType(TUiSpinButtonType Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    bool Pressed() const { return FPressed; }
    // Whether the press still holds the mouse (it is let go on release).
    bool HasCapture() const { return FCapture; }
    QSize ImageSize() const;
    TRect ImageRect() const;
    // Whether (X, Y) lies on the arrow itself.
    bool InControl(int X, int Y) const;
    // The state picture Paint uses: 0 disabled, 1 normal, 2 pressed.
    int ImageIndex() const;

    virtual void LoadBitmaps();
    // A click fires nothing by itself; OnClick comes from DoClick.
    void Click() override {}
    void DoClick() { TUiControl::Click(); }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMEnabledChanged() override { update(); }

private:
    TUiSpinButtonType FBtnType = stUp;
    std::unique_ptr<TUiPalette> FPalette;
    QImage FImages; // the recoloured strip of three pictures
    QImage FHitMask;
    bool FPressed = false;
    bool FCapture = false;
};

class TUiTimerSpinButton : public TUiSpinButton {
public:
    explicit TUiTimerSpinButton(QWidget* AOwner = nullptr);
    ~TUiTimerSpinButton() override;

    TTimeBtnState TimeBtnState = 0;
    TUiTimer* RepeatTimer() const { return FRepeatTimer.get(); }
    void TimerExpired(QObject* Sender);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    std::unique_ptr<TUiTimer> FRepeatTimer;
};

class TUiSpinner : public TUiCustomControl {
public:
    explicit TUiSpinner(QWidget* AOwner = nullptr);

    TUiOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUiOrientation Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }
    TUiTimerSpinButton* UpButton() const { return FUpButton; }
    TUiTimerSpinButton* DownButton() const { return FDownButton; }
    TUiTimerSpinButton* FocusedButton() const { return FFocusedButton; }

    TNotifyEvent OnUpClick, OnDownClick;

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The buttons' places for a requested size; the width is raised to at least 15.
    void ChangeSize(int& W, int& H);

protected:
    void BtnClick(QObject* Sender);
    void BtnMouseDown(QObject* Sender, TMouseButton Button);
    void SetFocusBtn(TUiTimerSpinButton* Btn);
    void CMEnabledChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TUiTimerSpinButton* CreateButton(TUiSpinButtonType Type);
    void CopyPalette();

    TUiTimerSpinButton* FUpButton = nullptr;
    TUiTimerSpinButton* FDownButton = nullptr;
    TUiTimerSpinButton* FFocusedButton = nullptr;
    QPointer<QWidget> FFocusControl;
    TUiOrientation FOrientation = voVertical;
    std::unique_ptr<TUiPalette> FPalette;
    bool FSizing = false;
};
