#pragma once
// Push buttons of the Ui family. TUiPowerButton carries a small LED beside its caption; every
// completed click (mouse or space bar) toggles the LED (Active) and then fires OnClick.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

class QShortcut;

class TUiPowerButton : public TUiCustomImageControl {
public:
    explicit TUiPowerButton(QWidget* AOwner = nullptr);

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    int LedWidth() const { return FLedWidth; }
    void SetLedWidth(int Value);
    int LedHeight() const { return FLedHeight; }
    void SetLedHeight(int Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }
    quint8 BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(quint8 Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value);
    quint8 OutlineWidth() const { return FOutlineWidth; }
    void SetOutlineWidth(quint8 Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value); // -1 centres the LED and caption as a block
    TUiImageTextLayout Layout() const { return FLayout; }
    void SetLayout(TUiImageTextLayout Value);
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);

    bool HasFocus() const { return FHasFocus; }
    bool MousePressed() const { return FMousePressed; }
    bool ShowDown() const { return FShowDown; }
    const TRect& TextRect() const { return FTextRect; }
    const TRect& LedRect() const { return FLedRect; }

    // Lays out the LED and the caption inside the bevel.
    void CalcPaintParams(bool Repaint);
    // The accelerator fires OnClick without toggling Active.
    bool CMDialogChar(QChar Key);
    // A click fires nothing by itself; OnClick comes from the release, the space bar or the
    // accelerator.
    void Click() override {}

protected:
    void Paint() override;
    void PaintLed();
    void PaletteModified();
    void MouseEnter() override;
    void MouseLeave() override;
    void CMFontChanged() override;
    void CMTextChanged() override;
    void CMEnabledChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SetHasFocus(bool Value);
    void FireClick() { TUiControl::Click(); }
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }
    template <typename T> void SetAndLayout(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        CalcPaintParams(true);
    }

    bool FActive = false;
    int FLedWidth = 12;
    int FLedHeight = 12;
    TUiPalette* FPalette;
    quint8 FBevelWidth = 2;
    TColor FHighlightColor = platform::clBtnHighlight;
    TColor FShadowColor = platform::clBtnShadow;
    TColor FOutlineColor = platform::clBlack;
    quint8 FOutlineWidth = 1;
    int FSpacing = 5;
    int FMargin = -1;
    TUiImageTextLayout FLayout = ImageLeft;
    bool FHasFocus = false;
    TColor FFocusColor = platform::clBlue;
    bool FMousePressed = false;
    bool FShowDown = false;
    TRect FTextRect;
    TRect FLedRect;
    QShortcut* FAccel = nullptr;
};
