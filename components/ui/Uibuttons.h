/*
 * Declares four self-drawn button controls, and the brush and pen objects that one of them paints
 * with. The buttons hold their look in plain fields, and template setters store a changed value
 * and ask for a repaint, so Paint takes no arguments and reads the current fields. Mouse, key and
 * focus handlers change a few state flags in the same spirit, and those flags decide both how a
 * button is drawn and whether a release counts as a click. Code that completes a click has to name
 * TUiControl::Click in full, because the overrides in these classes are empty.
 */
#pragma once
// Push buttons of the Ui family. TUiPowerButton carries a small LED beside its caption; every
// completed click (mouse or space bar) toggles the LED (Active) and then fires OnClick.
// TUiHyperButton is flat and lights up under the mouse, TUiShadowButton casts an offset shadow
// that a press moves its face towards, TUiDemoButton is focusable with a tiled picture, enter
// and leave fonts and 3D caption text. All of them fire OnClick only when a press that began on
// the button is released over it (or by the space bar or the accelerator where they take keys);
// Click itself does nothing. The picture buttons are in UibuttonsPicture.h.
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

// A forward declaration is enough here, since the classes below hold QShortcut only by pointer.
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
    // Hands out the button's own palette for editing in place, so a change made through this
    // reference passes through no setter of this class.
    TUiPalette& Palette() { return *FPalette; }
    // Assigns into the existing palette object and leaves the FPalette pointer as it is, so a
    // reference obtained earlier from Palette() still refers to the palette in use.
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
    // The caption's own accelerator ("&Start") fires OnClick without toggling Active. An Alt key
    // its window gave it (a caption without "&") acts as a click: it toggles, then fires.
    bool CMDialogChar(QChar Key);
    // A push button is a command: Tab reaches it, Space and Enter press it.
    bool IsCommand() const override { return true; }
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
    void KeyedCaptionChanged() override;

private:
    void RenewAccelerator();
    void KeyClick();
    void SetHasFocus(bool Value);
    // The qualified name matters: a plain Click() would reach the empty override above and do
    // nothing.
    void FireClick() { TUiControl::Click(); }
    // For properties that change only colours or other drawing, not positions. T is deduced from
    // both arguments, so the value must have exactly the field's type: a quint8 field needs a
    // quint8 value, and an int literal will not compile. An equal value returns early and costs no
    // repaint.
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }
    // For properties that move or resize the LED or the caption. It has the same early return as
    // SetAndRepaint, but goes through CalcPaintParams so that the stored rectangles are worked out
    // again from the new value. A new property that affects geometry belongs here; with
    // SetAndRepaint it would not ask for a new layout.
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
    QString FShownText; // the caption as it shows beside the lamp
    QShortcut* FAccel = nullptr;
};

// ---- hyper button ----

class TUiHyperButton : public TUiGraphicImageControl {
public:
    explicit TUiHyperButton(QWidget* AOwner = nullptr);

    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { SetAndRepaint(FBorderColor, Value); }
    TColor BorderHighlight() const { return FBorderHighlight; }
    void SetBorderHighlight(TColor Value) { SetAndRepaint(FBorderHighlight, Value); }
    TColor BorderShadow() const { return FBorderShadow; }
    void SetBorderShadow(TColor Value) { SetAndRepaint(FBorderShadow, Value); }
    TColor ColorEnter() const { return FColorEnter; }
    void SetColorEnter(TColor Value) { SetAndRepaint(FColorEnter, Value); }
    TColor ColorLeave() const { return FColorLeave; }
    void SetColorLeave(TColor Value) { SetAndRepaint(FColorLeave, Value); }
    int Spacing() const { return FSpacing; }
    // Spacing, Margin and Layout need no separate layout step in this class, because Paint calls
    // CalcPaintParams before it draws anything.
    void SetSpacing(int Value) { SetAndRepaint(FSpacing, Value); }
    int Margin() const { return FMargin; }
    void SetMargin(int Value) { SetAndRepaint(FMargin, Value); }
    TUiImageTextLayout Layout() const { return FLayout; }
    void SetLayout(TUiImageTextLayout Value) { SetAndRepaint(FLayout, Value); }
    TColor DisabledText() const { return FDisabledText; }
    void SetDisabledText(TColor Value) { SetAndRepaint(FDisabledText, Value); }
    bool DisabledAnimate() const { return FDisabledAnimate; }
    void SetDisabledAnimate(bool Value) { SetAndRepaint(FDisabledAnimate, Value); }

    bool MouseInControl() const { return FMouseInControl; }
    bool MousePressed() const { return FMousePressed; }
    bool ShowDown() const { return FShowDown; }
    // The mouse is over the button and it is enabled or animates while disabled.
    bool Hot() const { return FMouseInControl && (isEnabled() || FDisabledAnimate); }
    // The resting position of the picture. Paint shifts copies of this and of the text rectangle
    // by one pixel while the button is down, so the stored values do not move with a press.
    const TRect& GlyphRect() const { return FGlyphRect; }
    const TRect& TextRect() const { return FTextRect; }

    void Click() override {}

protected:
    // Fills FShownText, FGlyphRect and FTextRect from the caption, font, picture and size. Paint
    // is its caller, so the three results are as old as the last paint.
    void CalcPaintParams();
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CMTextChanged() override;
    // Repaints because the caption colour depends on the enabled state, and so does Hot() when
    // FDisabledAnimate is off.
    void CMEnabledChanged() override { UpdateControlCanvas(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // Compares first, so setting a property to the value it already has causes no repaint. Value
    // and field must have the same type for T to be deduced.
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }

    QImage FGlyph;
    TColor FBorderColor = platform::clGray;
    TColor FBorderHighlight = platform::clWindow;
    TColor FBorderShadow = platform::clBlack;
    TColor FColorEnter = 0x000ABED8;
    TColor FColorLeave = platform::clBtnFace;
    int FSpacing = 5;
    // The same default as in the power button; it is passed unchanged to both ImageTextRoom and
    // CalcImageTextLayout, which must agree on it.
    int FMargin = -1;
    TUiImageTextLayout FLayout = ImageLeft;
    TColor FDisabledText = platform::clInactiveCaption;
    // On by default, so a disabled button still lights up under the mouse, though its caption
    // keeps the FDisabledText colour.
    bool FDisabledAnimate = true;
    TRect FGlyphRect, FTextRect;
    // Filled through FitCaption, so it can be shorter than Caption(). Layout and drawing both use
    // this text; measuring one and drawing the other would put the caption out of place.
    QString FShownText; // the caption as it shows beside the picture
    bool FMouseInControl = false;
    // Remembers that a left press began here and stays set while the mouse is outside. Leaving
    // clears FShowDown alone, and coming back sets it again because this flag is still true.
    bool FMousePressed = false;
    // Means both "draw pressed" and "a release now is a click". MouseUp reads it before clearing
    // it.
    bool FShowDown = false;
};

// ---- shadow button ----

enum TUiShadowButtonStyle { ssRectangle, ssRoundRect };
enum TUiShadowDirection { sdTopLeft, sdTopRight, sdBottomLeft, sdBottomRight };

// The face's fill (black by default) and outline (lime, its width counted in the layout).
class TUiShadowBrush : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetProp(FColor, Value); }
    bool Clear() const { return FClear; }
    void SetClear(bool Value) { SetProp(FClear, Value); }
    void Assign(const TUiShadowBrush& Source);

private:
    TColor FColor = platform::clBlack;
    bool FClear = false;
};

class TUiShadowPen : public TUiPersistent {
public:
    using TUiPersistent::TUiPersistent;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetProp(FColor, Value); }
    int Width() const { return FWidth; }
    // The clamp comes before SetProp sees the value, so -3 and 0 are the same setting and FWidth
    // cannot become negative through here.
    void SetWidth(int Value) { SetProp(FWidth, Value < 0 ? 0 : Value); }
    void Assign(const TUiShadowPen& Source);

private:
    TColor FColor = platform::clLime;
    int FWidth = 1;
};

class TUiShadowButton : public TUiGraphicImageControl {
public:
    explicit TUiShadowButton(QWidget* AOwner = nullptr);

    int Depth() const { return FDepth; }
    void SetDepth(int Value); // only values above 2
    int DepthAdjust() const { return FDepthAdjust; }
    void SetDepthAdjust(int Value) { SetAndRepaint(FDepthAdjust, Value); }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { SetAndRepaint(FShadowColor, Value); }
    TColor ShadowOutline() const { return FShadowOutline; }
    void SetShadowOutline(TColor Value) { SetAndRepaint(FShadowOutline, Value); }
    TUiShadowBrush& Brush() { return *FBrush; }
    // Assigns into the button's own brush and keeps the object, so references from Brush() stay
    // usable. SetPen works the same way.
    void SetBrush(const TUiShadowBrush& Value) { FBrush->Assign(Value); }
    TUiShadowPen& Pen() { return *FPen; }
    void SetPen(const TUiShadowPen& Value) { FPen->Assign(Value); }
    TUiShadowButtonStyle Style() const { return FStyle; }
    void SetStyle(TUiShadowButtonStyle Value) { SetAndRepaint(FStyle, Value); }
    TUiShadowDirection Direction() const { return FDirection; }
    void SetDirection(TUiShadowDirection Value) { SetAndRepaint(FDirection, Value); }
    TUiTextAlignment TextAlign() const { return FTextAlign; }
    void SetTextAlign(TUiTextAlignment Value) { SetAndRepaint(FTextAlign, Value); }
    TColor DisabledTextColor() const { return FDisabledTextColor; }
    void SetDisabledTextColor(TColor Value) { SetAndRepaint(FDisabledTextColor, Value); }

    bool ShowDown() const { return FShowDown; }
    bool Tracking() const { return FTracking; }
    // The face as the last paint drew it; presses are tested against it.
    const TRect& FaceRect() const { return FFaceRect; }

    bool CMDialogChar(QChar Key);
    void Click() override {}

protected:
    void Paint() override;
    void DrawButton();
    void StyleChanged() { UpdateControlCanvas(); }
    void CMTextChanged() override;
    void CMFontChanged() override;
    // Has no flag to update: asking for a repaint is the whole reaction to being enabled or
    // disabled.
    void CMEnabledChanged() override { UpdateControlCanvas(); }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // Repeats the compare, store and repaint pattern of the other buttons for this class's own
    // fields; the value must have exactly the field's type.
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }
    bool InFace(int X, int Y) const;

    // The default lies within the range that SetDepth accepts, as should any new default, since
    // the initializer bypasses the setter.
    int FDepth = 4;
    int FDepthAdjust = 2;
    TColor FShadowColor = platform::clBtnShadow;
    TColor FShadowOutline = platform::clBtnShadow;
    TUiShadowBrush* FBrush;
    TUiShadowPen* FPen;
    TUiShadowButtonStyle FStyle = ssRoundRect;
    TUiShadowDirection FDirection = sdBottomRight;
    TUiTextAlignment FTextAlign = TUiTextAlignment::vtaCenter;
    TColor FDisabledTextColor = platform::clInactiveCaption;
    bool FShowDown = false;
    bool FTracking = false;
    // Presses are tested against a rectangle that painting writes, so a change of depth or
    // direction reaches the test only with the next paint.
    TRect FFaceRect;
    QShortcut* FAccel = nullptr;
};

// ---- demo button ----

class TUiDemoButton : public TUiCustomImageControl {
public:
    explicit TUiDemoButton(QWidget* AOwner = nullptr);
    ~TUiDemoButton() override;

    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& Value);
    // Editing the font through this reference is enough to update the button: the constructor
    // hooked its OnChange to a repaint. The same holds for FontLeave() and Font3D().
    platform::Font& FontEnter() { return *FFontEnter; }
    // Assigns into the hooked font object. Putting a different object in FFontEnter would lose the
    // OnChange handler that the constructor installed.
    void SetFontEnter(const platform::Font& Value) { FFontEnter->Assign(Value); }
    platform::Font& FontLeave() { return *FFontLeave; }
    void SetFontLeave(const platform::Font& Value) { FFontLeave->Assign(Value); }
    TUiFont3D& Font3D() { return *FFont3D; }
    void SetFont3D(const TUiFont3D& Value) { FFont3D->Assign(Value); }
    TUiByteInt BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TUiByteInt Value) { SetAndRepaint(FBevelWidth, Value); }
    int OutlineWidth() const { return FOutlineWidth; }
    void SetOutlineWidth(int Value) { SetAndRepaint(FOutlineWidth, Value); }
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value) { SetAndRepaint(FOutlineColor, Value); }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { SetAndRepaint(FShadowColor, Value); }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { SetAndRepaint(FHighlightColor, Value); }
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value) { SetAndRepaint(FFocusColor, Value); }
    TUiTextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TUiTextAlignment Value) { SetAndRepaint(FTextAlignment, Value); }
    TColor DisabledTextColor() const { return FDisabledTextColor; }
    void SetDisabledTextColor(TColor Value) { SetAndRepaint(FDisabledTextColor, Value); }
    bool Flat() const { return FFlat; }
    // A flat button leaves out its bevel while it is neither pressed nor under the mouse, but
    // still reserves the bevel's width, so the caption stays in place when the bevel appears.
    void SetFlat(bool Value) { SetAndRepaint(FFlat, Value); }

    bool MouseInControl() const { return FMouseInControl; }
    bool HasFocus() const { return FHasFocus; }
    bool ShowDown() const { return FShowDown; }
    bool Tracking() const { return FTracking; }
    // Where the last paint put the caption.
    const TRect& CaptionRect() const { return FCaptionRect; }

    bool CMDialogChar(QChar Key);
    void Click() override {}

protected:
    void Paint() override;
    // The common target of the three OnChange hooks. It does not compare anything, because the
    // font object has already changed when it is called.
    void InternalFontChanged() { UpdateControlCanvas(); }
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMTextChanged() override;
    // Needed because Paint chooses both the font and the text colour by the enabled state.
    void CMEnabledChanged() override { UpdateControlCanvas(); }
    // The shared start of a press: the mouse passes its position and the space bar passes 0, 0.
    void DoMouseDown(int X, int Y);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <typename T> void SetAndRepaint(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        UpdateControlCanvas();
    }
    // Skips the repaint when the state is unchanged; Paint shows focus by drawing the outline in
    // FFocusColor.
    void SetHasFocus(bool Value);

    QImage FBitmap;
    // Both fonts and the 3D font object are created in the constructor with this button as
    // argument. The destructor detaches their handlers and deletes none of them.
    platform::Font* FFontEnter;
    platform::Font* FFontLeave;
    TUiFont3D* FFont3D;
    TUiByteInt FBevelWidth = 2;
    int FOutlineWidth = 1;
    TColor FOutlineColor = platform::clBlack;
    TColor FShadowColor = platform::clBtnShadow;
    TColor FHighlightColor = platform::clBtnHighlight;
    TColor FFocusColor = platform::clBlue;
    TUiTextAlignment FTextAlignment = TUiTextAlignment::vtaCenter;
    TColor FDisabledTextColor = platform::clInactiveCaption;
    bool FFlat = false;
    bool FMouseInControl = false;
    bool FHasFocus = false;
    // True while the face is drawn pressed. During a mouse press it follows the pointer, turning
    // false outside the button and true again inside.
    bool FShowDown = false;
    // True from the start of a press until its release, even while the pointer is outside. A click
    // needs this and FShowDown together.
    bool FTracking = false;
    // Includes the extra one-pixel shift if the last paint was of a pressed button, unlike the
    // rectangles of the hyper button.
    TRect FCaptionRect;
    // Starts null. CMTextChanged passes the current pointer to UpdateAccelerator and stores what
    // it returns, so this must not be replaced elsewhere.
    QShortcut* FAccel = nullptr;
};

#include "components/ui/UibuttonsPicture.h"
