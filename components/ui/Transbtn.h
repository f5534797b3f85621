#pragma once
// The push button of every window: a windowless control that paints a strip of state pictures,
// an optional caption placed round the picture and a frame in one of seven styles. By default it
// has no background, so the window's backdrop shows through.
#include "components/ui/Uicontrols.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <functional>

class QShortcut;

enum TFrameStyle { fsRegular, fsIndent, fsExplorer, fsNone, fsLight, fsDark, fsMono };
enum TButtonState { bsUp, bsDown, bsExclusive };
enum TTextAlign {
    ttaTopLeft, ttaTop, ttaTopRight, ttaRight, ttaBottomRight, ttaBottom, ttaBottomLeft, ttaLeft,
    ttaCenter
};

class TTransparentButton : public TUiGraphicControl {
public:
    explicit TTransparentButton(QWidget* AOwner = nullptr);

    bool AutoGray() const { return FAutoGray; }
    void SetAutoGray(bool Value) { FAutoGray = Value; }
    unsigned BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(unsigned Value);
    bool Down() const { return FDown; }
    void SetStayDown(bool Value);
    void SetDown(bool Value) { SetStayDown(Value); }
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& Value); // copies the picture and rebuilds the images
    quint8 NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(quint8 Value); // 1..4; the images are not rebuilt
    QMenu* PopUpMenu() const { return FPopUpMenu; }
    void SetPopUpMenu(QMenu* Value) { FPopUpMenu = Value; }
    bool ShowPressed() const { return FShowPressed; }
    void SetShowPressed(bool Value) { FShowPressed = Value; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool Movable() const { return FMovable; }
    void SetMovable(bool Value) { FMovable = Value; }

    TNotifyEvent OnMouseExit; // OnMouseEnter is the base's

    // The class library's free integer of a control: the windows keep a request in it (the
    // progress window's Cancel sets it to 1 and the reader clears it).
    qint32 Tag = 0;

    // State read by the windows and tests.
    TButtonState State() const { return FState; }
    bool Pressed() const { return FPressed; }
    bool MouseInside() const { return FMouseInside; }
    const QList<QImage>& Images() const { return FImages; }
    const QImage& GrayGlyph() const { return FGrayGlyph; }
    const QImage& DisabledGlyph() const { return FDisabledGlyph; }

    // Rebuilds the images from a strip sliced by NumGlyphs (Count is not used).
    void AddGlyphs(const QImage& Glyph, TColor TransparentColor, int Count);
    bool InsideBtn(int X, int Y) const;
    // The accelerator of the caption (KeyedCaption): presses and releases the button as a
    // click does when it matches and the button is enabled.
    bool CMDialogChar(QChar Key);
    // A push button is a command: Tab reaches it, Space and Enter press it.
    bool IsCommand() const override { return true; }

    // Grey picture: level (11 r + 59 g + 30 b) / 100 in every channel.
    static QImage GrayOf(const QImage& Image);
    // Embossed silhouette on clBtnFace: highlight one pixel down-right, shadow on top.
    static QImage EmbossOf(const QImage& Image);

protected:
    void Paint() override;
    void PaintButton();
    void DrawTheBitmap(TRect G);
    void DrawTheText(const TRect& G);
    // The caption as it shows in the room its placement leaves it: whole, or ended in "…".
    QString ShownText(const TRect& G);
    void GlyphChanged();

    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMTextChanged() override;
    void CMEnabledChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyedCaptionChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The keyboard's press and release: the press and release handlers hear them as from the
    // mouse (a held Space holds a JOG key), and a release with `click` clicks.
    void KeyDown();
    void KeyUp(bool click);
    bool FKeyDown = false;
    void Frame(TRect& R, TColor Top, TColor Bottom, int Width);

    bool FMouseDownSeen = false;
    TTextAlign FTextAlign = ttaCenter;
    bool FAutoGray = true;
    bool FTransparent = true;
    bool FPressed = false;
    bool FShowPressed = true;
    int FSpacing = 2;
    QImage FGlyph;
    QImage FGrayGlyph;
    QPointer<QMenu> FPopUpMenu;
    QImage FDisabledGlyph;
    TButtonState FState = bsUp;
    unsigned FBorderWidth = 1;
    quint8 FNumGlyphs = 1;
    QList<QImage> FImages; // each with its transparent colour made see-through
    TFrameStyle FFrameStyle = fsExplorer;
    bool FMouseInside = false;
    bool FWordWrap = false;
    bool FDown = false;
    bool FMovable = false;
    int FDownY = 0, FDownX = 0;
    QShortcut* FAccel = nullptr;
};

// A picture strip of Count cells of CellSize, background in the transparent colour (also its
// bottom-left pixel); Draw paints cell `index` inside `cell`.
QImage MakeGlyphStrip(QSize CellSize, int Count, TColor TransparentColor,
                      const std::function<void(QPainter&, const QRect& cell, int index)>& Draw);
