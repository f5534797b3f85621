#pragma once
// TUiCheckLed: a check box or radio button whose mark is a small rectangular LED, unlit when
// unchecked, lit when checked and half-lit (dithered) while the mouse is over an unchecked LED.
// A press on the LED shows the flip at once; the release on the LED makes it real through
// Checked (OnChange and the radio rule), a release elsewhere takes it back. Callers rely on:
// checking a radio-style LED unchecking only its radio-style siblings on the same parent,
// Space flipping without OnChange, and LED sizes outside 10..40 being refused.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

#include <memory>

class QShortcut;

enum TUiCheckLedStyle { csRadioButton, csCheckbox };

class TUiCheckLed : public TUiCustomImageControl {
public:
    explicit TUiCheckLed(QWidget* AOwner = nullptr);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    TUiCheckLedStyle CheckStyle() const { return FCheckStyle; }
    void SetCheckStyle(TUiCheckLedStyle Value) { FCheckStyle = Value; }
    int CheckWidth() const { return FCheckWidth; }
    void SetCheckWidth(int Value);  // 10..40
    int CheckHeight() const { return FCheckHeight; }
    void SetCheckHeight(int Value); // 10..40
    TUiImageTextLayout Layout() const { return FLayout; }
    void SetLayout(TUiImageTextLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TUiPalette& Palette() { return *FPalette; }
    void SetPalette(const TUiPalette& Value) { FPalette->Assign(Value); }

    TNotifyEvent OnChange;

    const TRect& CheckRect() const { return FCheckRect; }
    const TRect& TextRect() const { return FTextRect; }
    bool MouseInCheck() const { return FMouseInCheck; }
    // 0 unlit, 1 hover, 2 lit: the LED as it is painted now.
    int GlyphState() const;

    void CalcPaintParams(bool Repaint);
    bool CMDialogChar(QChar Key);
    // The LED's frames and fill into Rect.
    void DrawGlyph(int State, TRect Rect, QPainter& Canvas) const;

protected:
    virtual void Change();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave() override;
    void CMFontChanged() override;
    void CMTextChanged() override;
    void CMEnabledChanged() override { update(); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FChecked = false;
    std::unique_ptr<TUiPalette> FPalette;
    int FSpacing = 5;
    int FMargin = -1;
    TUiImageTextLayout FLayout = ImageLeft;
    int FCheckWidth = 20;
    int FCheckHeight = 13;
    TUiCheckLedStyle FCheckStyle = csCheckbox;
    bool FPressed = false;
    TRect FCheckRect;
    TRect FTextRect;
    QString FShownText; // the caption as it shows beside the lamp
    bool FSavedChecked = false;
    bool FMouseInCheck = false;
    QShortcut* FAccel = nullptr;
};
