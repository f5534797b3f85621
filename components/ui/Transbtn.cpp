/*
 * Draws a button from a strip of state pictures, a caption and a frame, and turns mouse, keyboard
 * and accelerator input into presses and releases. Both input paths end in FState and FPressed,
 * which the painting reads, but each has its own guard: FMouseDownSeen for the mouse, FKeyDown for
 * the keys. SetGlyph cuts the strip into FImages, and painting later picks one of them by
 * position, so the glyph count has to be settled before the cutting. Paint lays down frame,
 * picture, caption and focus mark in that order. MakeGlyphStrip at the end builds strips that fit
 * this scheme.
 */
#include "components/ui/Transbtn.h"

#include "components/ui/Uisysutils.h"
#include "platform/SystemPalette.h"
#include "platform/TextDraw.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

using namespace platform;

TTransparentButton::TTransparentButton(QWidget* AOwner) : TUiGraphicControl(AOwner)
{
    SetControlStyle(ControlStyle() & ~(csOpaque | csDoubleClicks));
    // Tab reaches the button; a click leaves the focus where it is, as it always did.
    setFocusPolicy(Qt::TabFocus);
    resize(40, 40);
}

void TTransparentButton::SetBorderWidth(unsigned Value)
{
    if (FBorderWidth == Value)
        return;
    FBorderWidth = Value;
    update();
}

// Holds the button down, or lets it up, from code. FDown outlasts user input: KeyUp leaves the
// look alone while it is set and MouseUp stops early. FPressed and FState are set with it so that
// the next painting agrees.
void TTransparentButton::SetStayDown(bool Value)
{
    if (FDown == Value)
        return;
    FDown = Value;
    FPressed = Value;
    FState = Value ? bsDown : bsUp;
    repaint();
}

void TTransparentButton::SetFrameStyle(TFrameStyle Value)
{
    if (FFrameStyle == Value)
        return;
    FFrameStyle = Value;
    update();
}

void TTransparentButton::SetNumGlyphs(quint8 Value)
{
    // Clamped before the comparison, so 0 counts as 1 and 9 as 4. The count is a divisor in
    // AddGlyphs and PaintButton.
    Value = std::clamp<quint8>(Value, 1, 4);
    if (FNumGlyphs == Value)
        return;
    FNumGlyphs = Value;
    update();
}

void TTransparentButton::SetSpacing(int Value)
{
    if (FSpacing == Value)
        return;
    FSpacing = Value;
    update();
}

void TTransparentButton::SetTextAlign(TTextAlign Value)
{
    if (FTextAlign == Value)
        return;
    FTextAlign = Value;
    update();
}

void TTransparentButton::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    update();
}

void TTransparentButton::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    update();
}

void TTransparentButton::CMTextChanged()
{
    update();
    // The accelerator follows the caption: Alt and the letter after "&" (the window's key).
    FAccel = UpdateAccelerator(this, FAccel, KeyedCaption(), [this](QChar key) { CMDialogChar(key); });
    TUiGraphicControl::CMTextChanged();
}

// Rebuilds the accelerator just as a caption change does. The old shortcut is handed in and FAccel
// takes the result, so the button keeps track of one accelerator at a time.
void TTransparentButton::KeyedCaptionChanged()
{
    FAccel = UpdateAccelerator(this, FAccel, KeyedCaption(), [this](QChar key) { CMDialogChar(key); });
    update();
}

void TTransparentButton::SetGlyph(const QImage& Value)
{
    // RGB32 has no alpha channel, so see-through areas come from a key colour found in the pixels,
    // not from the alpha of the picture passed in.
    FGlyph = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_RGB32);
    GlyphChanged();
}

// Works out the number of state pictures from the strip's shape, taking the cells as square: 64 x
// 16 gives 4. A strip of 80 x 16 would give 5, more than the painting knows, and is taken as one
// picture. When the width is no multiple of the height, the count set earlier through SetNumGlyphs
// stays in force.
void TTransparentButton::GlyphChanged()
{
    update();
    int count = 1;
    if (!FGlyph.isNull() && FGlyph.height() > 0 && FGlyph.width() % FGlyph.height() == 0) {
        count = FGlyph.width() / FGlyph.height();
        if (count > 4)
            count = 1;
        // Has to come before AddGlyphs, which slices by FNumGlyphs and not by the count it is
        // passed.
        SetNumGlyphs(quint8(count));
    }
    AddGlyphs(FGlyph, BitmapTransparentColor(FGlyph), count);
}

QImage TTransparentButton::GrayOf(const QImage& Image)
{
    QImage gray = Image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            // The weights add up to 100, so white stays 255 and the result cannot leave the range
            // of a byte. Pure green gives 59 * 255 / 100 = 150.
            const int v = (11 * qRed(line[x]) + 59 * qGreen(line[x]) + 30 * qBlue(line[x])) / 100;
            line[x] = qRgb(v, v, v);
        }
    }
    return gray;
}

QImage TTransparentButton::EmbossOf(const QImage& Image)
{
    QImage silhouette = Image.convertToFormat(QImage::Format_RGB32);
    // A null image has no pixel (0, 0) to read below, so it goes back as it is.
    if (silhouette.isNull())
        return silhouette;
    // The top-left pixel stands for the background. Alpha is forced to opaque here and in the loop
    // so that the comparison rests on colour alone.
    const QRgb background = silhouette.pixel(0, 0) | 0xFF000000u;
    for (int y = 0; y < silhouette.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(silhouette.scanLine(y));
        for (int x = 0; x < silhouette.width(); ++x) {
            const QRgb px = line[x] | 0xFF000000u;
            // White counts as background too, so light areas inside the picture drop out of the
            // shape and the rest turns black.
            line[x] = (px == 0xFFFFFFFFu || px == background) ? background : 0xFF000000u;
        }
    }
    // Set bits where the silhouette is: they take the brush in the transfers below.
    const QImage mono = MonochromeMask(silhouette, clBlack);
    QImage result(silhouette.size(), QImage::Format_RGB32);
    result.fill(ToQColor(clBtnFace));
    const int w = result.width(), h = result.height();
    // The highlight goes first, one pixel down and right, and the shadow then covers all but its
    // lower right rim. For a shape pixel at (4, 4) with none at (5, 5), the shadow lands on (4, 4)
    // and the highlight stays visible on (5, 5). In the other order the highlight would eat into
    // the shape.
    BitBlt(result, 1, 1, w + 1, h + 1, &mono, 0, 0, DSPDxax, clBtnHighlight);
    BitBlt(result, 0, 0, w, h, &mono, 0, 0, DSPDxax, clBtnShadow);
    return result;
}

// Fills FImages in a fixed order that DrawTheBitmap relies on: the FNumGlyphs slices, then the
// grey picture, then the embossed one. A strip of 4 thus gives 6 images, with grey at 4 and
// embossed at 5. A null strip leaves the old list in place; PaintButton draws no picture while
// FGlyph is null.
void TTransparentButton::AddGlyphs(const QImage& Glyph, TColor, int)
{
    if (Glyph.isNull())
        return;
    FImages.clear();
    // The division drops any remainder: a 50 pixel strip cut in 4 has cells of 12, and its last 2
    // columns are not used.
    const int w = Glyph.width() / std::max<int>(1, FNumGlyphs), h = Glyph.height();
    for (int i = 0; i < FNumGlyphs; ++i) {
        const QImage cell = Glyph.copy(i * w, 0, w, h).convertToFormat(QImage::Format_RGB32);
        // The grey and embossed pictures derive from the first slice alone, taken while it is
        // still opaque, since both work on plain colours.
        if (i == 0) {
            FGrayGlyph = GrayOf(cell);
            FDisabledGlyph = EmbossOf(cell);
        }
        // Each slice is keyed by its own transparent colour, so the cells of one strip may have
        // different backgrounds.
        FImages.append(WithTransparentColor(cell, BitmapTransparentColor(cell)));
    }
    FImages.append(WithTransparentColor(FGrayGlyph, BitmapTransparentColor(FGrayGlyph)));
    FImages.append(WithTransparentColor(FDisabledGlyph, BitmapTransparentColor(FDisabledGlyph)));
    update();
}

bool TTransparentButton::InsideBtn(int X, int Y) const
{
    // The right and bottom edges are outside: a button 40 wide accepts X from 0 to 39.
    return X >= 0 && Y >= 0 && X < width() && Y < height();
}

bool TTransparentButton::CMDialogChar(QChar Key)
{
    if (!IsAccel(Key, KeyedCaption()) || !isEnabled())
        return false;
    // Press and release run back to back. If KeyDown opened a popup menu, it has already released
    // without a click, and the KeyUp here finds FKeyDown clear and does nothing.
    KeyDown();
    KeyUp(true);
    return true;
}

// The keyboard's press. FKeyDown admits one press until KeyUp clears it, and it is set before the
// handler runs, so a nested call is turned away. The handler gets the centre of the button as its
// position and still sees the state from before the press.
void TTransparentButton::KeyDown()
{
    if (!isEnabled() || FKeyDown)
        return;
    FKeyDown = true;
    if (OnMouseDown)
        OnMouseDown(this, platform::mbLeft, 0, width() / 2, height() / 2);
    FPressed = true;
    FState = bsDown;
    repaint();
    if (FPopUpMenu) {
        // exec returns when the menu has closed. The release then follows without a click, because
        // the menu was the action; it does nothing if a loss of focus has released the key in the
        // meantime.
        FPopUpMenu->exec(mapToGlobal(QPoint(0, height())));
        KeyUp(false);
    }
}

void TTransparentButton::KeyUp(bool click)
{
    if (!FKeyDown)
        return;
    // Cleared before the handlers run, so that one of them moving the focus away cannot release
    // the key a second time.
    FKeyDown = false;
    if (!FDown) {
        FPressed = false;
        FState = bsUp;
        repaint();
    }
    // The click before the release handler, as a mouse click has it.
    if (click && isEnabled())
        Click();
    if (OnMouseUp)
        OnMouseUp(this, platform::mbLeft, 0, width() / 2, height() / 2);
}

void TTransparentButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as a plain
    // key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Space || enter) && plain && isEnabled()) {
        // Repeats of a held key are swallowed without a new press. Enter presses and releases at
        // once, while Space stays down until its own release event.
        if (!event->isAutoRepeat()) {
            KeyDown();
            if (enter)
                KeyUp(true);
        }
        return;
    }
    TUiGraphicControl::keyPressEvent(event);
}

void TTransparentButton::keyReleaseEvent(QKeyEvent* event)
{
    // Modifiers are not looked at here, unlike in the press: a Shift put down while Space is held
    // must not leave the button stuck down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        KeyUp(true);
        return;
    }
    TUiGraphicControl::keyReleaseEvent(event);
}

void TTransparentButton::focusInEvent(QFocusEvent* event)
{
    update();
    TUiGraphicControl::focusInEvent(event);
}

void TTransparentButton::focusOutEvent(QFocusEvent* event)
{
    KeyUp(false); // a key held while the focus leaves releases without a click
    update();
    TUiGraphicControl::focusOutEvent(event);
}

// ---- painting ----

void TTransparentButton::Frame(TRect& R, TColor Top, TColor Bottom, int Width)
{
    // R goes by reference, so of two calls in a row the second starts from whatever rectangle the
    // first left.
    Frame3D(*Canvas(), R, Top, Bottom, Width, true);
}

void TTransparentButton::Paint()
{
    QPainter& c = *Canvas();
    const int W = width(), H = height(), bw = int(FBorderWidth);
    TRect R{0, 0, W, H};
    c.setBrush(ToQColor(clBtnFace));
    c.setPen(QPen(Qt::black, bw));
    // The outline under the bevel. A see-through button gets only a hollow frame, because
    // GdiRectangle would also fill the inside with the brush and hide the backdrop.
    switch (FFrameStyle) {
    case fsRegular:
        if (FTransparent) {
            TRect f{1, 1, W, H};
            Frame(f, clBlack, clBlack, bw);
        } else {
            GdiRectangle(c, TRect{1, 1, W, H});
        }
        break;
    case fsIndent: {
        c.setPen(QPen(ToQColor(clBtnShadow), bw));
        if (FTransparent) {
            TRect f{0, 0, W - 1, H - 1};
            Frame(f, clBtnShadow, clBtnShadow, bw);
        } else {
            GdiRectangle(c, TRect{0, 0, W - 1, H - 1});
        }
        TRect f{1, 1, W, H};
        Frame(f, clBtnHighlight, clBtnHighlight, bw);
        break;
    }
    default:
        // Explorer, light, none, dark and mono have no outline at run time (only on the
        // design surface, which this system does not have).
        if (!FTransparent)
            FillRect(c, R, clBtnFace);
        break;
    }
    // Starts afresh from the inner rectangle, and the Inflate in either branch brings it back to
    // the full button: at 40 x 40, {1, 1, 39, 39} becomes {0, 0, 40, 40}. FState has one value, so
    // it grows at most once.
    R = {1, 1, W - 1, H - 1};
    if (FState == bsDown && FFrameStyle != fsNone) {
        R.Inflate(1, 1);
        switch (FFrameStyle) {
        case fsRegular:
        case fsIndent:
            if (FShowPressed) {
                Frame(R, clBlack, clBtnHighlight, bw);
                Frame(R, clBtnShadow, clBtnFace, bw);
            }
            break;
        case fsExplorer:
            // With FShowPressed off, the explorer style keeps its raised edge during a press, with
            // light and shadow as in the hovered state.
            if (FMouseInside || FDown) {
                if (FShowPressed)
                    Frame(R, clBtnShadow, clBtnHighlight, bw);
                else
                    Frame(R, clBtnHighlight, clBtnShadow, bw);
            }
            break;
        case fsLight:
            if (FShowPressed)
                Frame(R, clBtnShadow, clBtnHighlight, 1);
            break;
        case fsDark:
            if (FShowPressed)
                Frame(R, cl3DDkShadow, clBtnFace, 1);
            break;
        case fsMono:
            if (FShowPressed)
                Frame(R, cl3DDkShadow, clBtnHighlight, 1);
            break;
        default:
            break;
        }
    }
    if (FState == bsUp) {
        R.Inflate(1, 1);
        switch (FFrameStyle) {
        case fsRegular:
            Frame(R, clBtnHighlight, clBlack, bw);
            Frame(R, clBtnFace, clBtnShadow, bw);
            break;
        case fsIndent:
            Frame(R, clBtnShadow, clBtnHighlight, bw);
            break;
        case fsExplorer:
            // At rest the explorer style has no edge at all; it appears when the mouse enters.
            if (FMouseInside)
                Frame(R, clBtnHighlight, clBtnShadow, bw);
            break;
        case fsLight:
            Frame(R, clBtnHighlight, clBtnShadow, 1);
            break;
        case fsDark:
            Frame(R, clBtnFace, cl3DDkShadow, 1);
            break;
        case fsMono:
            Frame(R, clBtnHighlight, cl3DDkShadow, 1);
            break;
        default:
            break;
        }
    }
    PaintButton();
    if (hasFocus())
        DrawFocusMark(c, rect().adjusted(3, 3, -3, -3), Font().Color());
}

// Places the picture on the side opposite the caption and passes its rectangle on, as the caption
// is laid out round it. With a height of 40, a picture of 16 and a spacing of 2, a caption on top
// puts the picture at 22, one below puts it at 2, and a centred one at 12. Without a picture the
// rectangle is empty but still serves as the anchor.
void TTransparentButton::PaintButton()
{
    int gw = FGlyph.width() / std::max<int>(1, FNumGlyphs);
    // A strip narrower than its count would give cells of width 0; the whole width is used
    // instead.
    if (gw <= 0)
        gw = FGlyph.width();
    const int gh = FGlyph.height();
    int top = (height() - gh) / 2;
    if (FTextAlign == ttaBottomRight || FTextAlign == ttaBottom || FTextAlign == ttaBottomLeft)
        top = FSpacing;
    else if (FTextAlign == ttaTopLeft || FTextAlign == ttaTop || FTextAlign == ttaTopRight)
        top = height() - gh - FSpacing;
    int left = (width() - gw) / 2;
    if (FTextAlign == ttaLeft)
        left = width() - gw - FSpacing;
    else if (FTextAlign == ttaRight)
        left = FSpacing;
    const TRect G{left, top, left + gw, top + gh};
    if (!FGlyph.isNull())
        DrawTheBitmap(G);
    if (!KeyedCaption().isEmpty())
        DrawTheText(G);
}

void TTransparentButton::DrawTheBitmap(TRect G)
{
    const bool disabled = !isEnabled();
    // Two pictures mean normal and disabled; a third adds the pressed one. A fourth is cut but not
    // chosen here.
    int index = 0;
    if (FNumGlyphs == 2)
        index = disabled ? 1 : 0;
    else if (FNumGlyphs >= 3)
        index = disabled ? 1 : (FState == bsDown ? 2 : 0);
    if (FGlyph.isNull())
        return;
    if (FState == bsDown && FShowPressed)
        G.Offset(1, 1);
    const int count = int(FImages.size());
    // Counted from the end of FImages, where AddGlyphs puts the grey and then the embossed
    // picture. The test for a disabled single glyph comes second, so it wins over the grey one.
    if (FFrameStyle == fsExplorer && FAutoGray && !FMouseInside)
        index = count - 2;
    if (disabled && FNumGlyphs == 1)
        index = count - 1;
    if (index < 0 || index >= count)
        return; // the strip was sliced for another count: nothing to show for this index
    QPainter& c = *Canvas();
    const QImage& image = FImages[index];
    if (!FTransparent)
        c.fillRect(QRect(G.Left, G.Top, image.width(), image.height()), ToQColor(clBtnFace));
    c.drawImage(QPoint(G.Left, G.Top), image);
}

QString TTransparentButton::ShownText(const TRect& G)
{
    // The room the caption's placement leaves it inside the button, where the caption is placed
    // round the picture: a centred caption has the button's width, one against a side the width
    // from its spacing to the other side; a wrapped caption has the height above or below the
    // picture as well.
    const int W = width(), H = height(), S = FSpacing;
    int room = W;
    if (FTextAlign == ttaTopLeft || FTextAlign == ttaTopRight || FTextAlign == ttaRight
        || FTextAlign == ttaBottomRight || FTextAlign == ttaBottomLeft || FTextAlign == ttaLeft)
        room = W - S;
    const QFontMetrics metrics(Font().ToQFont());
    if (!FWordWrap)
        return FitCaption(metrics, KeyedCaption(), room);
    // A wrapped caption also has a height limit. With a height of 40, a spacing of 2 and a picture
    // from 22 to 38, a caption on top has 22 - 2 = 20 pixels, which DrawTheText then fills exactly
    // from y 0.
    int lines = H;
    if (FTextAlign == ttaTopLeft || FTextAlign == ttaTop || FTextAlign == ttaTopRight)
        lines = G.Top - S;
    else if (FTextAlign == ttaBottomLeft || FTextAlign == ttaBottom || FTextAlign == ttaBottomRight)
        lines = H - G.Bottom - S;
    return FitWrappedCaption(metrics, KeyedCaption(), QSize(room, lines));
}

void TTransparentButton::DrawTheText(const TRect& G)
{
    QPainter& c = *Canvas();
    c.setFont(Font().ToQFont());
    // Shortened before it is measured, so the box computed next belongs to the text that is really
    // drawn.
    const QString text = ShownText(G);
    const quint32 lineFlag = FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    TRect T = MeasureText(c.font(), text, TRect{0, 0, width(), height()},
                          DT_CALCRECT | lineFlag);
    T = {0, 0, T.Width(), T.Height()};
    const int tw = T.Width(), th = T.Height(), S = FSpacing, W = width(), H = height();
    // Centred both ways to begin with; each case below overrides only the axis its side fixes.
    int dx = W / 2 - tw / 2, dy = H / 2 - th / 2;
    switch (FTextAlign) {
    case ttaTopLeft: dx = S; dy = G.Top - th - S; break;
    case ttaTop: dy = G.Top - th - S; break;
    case ttaTopRight: dx = W - tw - S; dy = G.Top - th - S; break;
    case ttaRight: dx = W - tw - S; break;
    case ttaBottomRight: dx = W - tw - S; dy = G.Bottom + S; break;
    case ttaBottom: dy = G.Bottom + S; break;
    case ttaBottomLeft: dx = S; dy = G.Bottom + S; break;
    case ttaLeft: dx = S; break;
    default: break;
    }
    T.Offset(dx, dy);
    const quint32 flags = DT_CENTER | DT_NOCLIP | lineFlag;
    // The same one pixel shift as the picture's, so the two sink together.
    if (FState == bsDown && FShowPressed)
        T.Offset(1, 1);
    if (!isEnabled()) {
        // The disabled look: a highlight copy one pixel down and right, then the shadow copy over
        // it, matching the embossed picture.
        TRect shifted = T;
        shifted.Offset(1, 1);
        c.setPen(ToQColor(clBtnHighlight));
        DrawText(c, text, shifted, flags);
        c.setPen(ToQColor(clBtnShadow));
        DrawText(c, text, T, flags);
    } else {
        // Seen through, the caption lies on the parent's background and takes the text colour
        // set with it; on its own face it keeps the face's partner.
        c.setPen(FTransparent ? platform::SeeThroughText(this, Font().Color())
                              : ToQColor(Font().Color()));
        DrawText(c, text, T, flags);
    }
}

// ---- mouse and keyboard ----

void TTransparentButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Until a release clears FMouseDownSeen, further presses, such as one with a second button,
    // are ignored.
    if (!isEnabled() || FMouseDownSeen)
        return;
    FMouseDownSeen = true;
    TUiGraphicControl::MouseDown(Button, Shift, X, Y);
    if (FMovable) {
        FDownX = X;
        FDownY = Y;
    }
    // Callers rely on hearing of the press twice.
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (InsideBtn(X, Y)) {
        FPressed = true;
        FState = bsDown;
        repaint();
    }
    if (FPopUpMenu) {
        FPopUpMenu->exec(mapToGlobal(QPoint(0, height())));
        // Once the menu has closed, the release is run by hand. It clears FMouseDownSeen, so a
        // real release arriving afterwards is ignored.
        MouseUp(Button, Shift, X, Y);
    }
}

void TTransparentButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TUiGraphicControl::MouseMove(Shift, X, Y);
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    if (!FPressed)
        return;
    // X and Y are relative to the button, so the difference from the grab point is the distance to
    // move. Grabbed at 10 with the mouse now at 14, a button at x 100 goes to 104.
    if (FMovable)
        move(x() + X - FDownX, y() + Y - FDownY);
    // FPressed stays set while the mouse is dragged out and only FState changes, so coming back
    // inside pushes the button down again.
    const bool inside = InsideBtn(X, Y);
    if (!inside && FState == bsDown) {
        FState = bsUp;
        repaint();
    } else if (inside && FState == bsUp) {
        FState = bsDown;
        repaint();
    }
}

void TTransparentButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!isEnabled() || !FMouseDownSeen)
        return;
    FMouseDownSeen = false;
    // A button held by SetStayDown keeps its down look, and neither the base nor the OnMouseUp
    // call below hears of the release.
    if (FDown)
        return;
    TUiGraphicControl::MouseUp(Button, Shift, X, Y);
    FPressed = false;
    FState = bsUp;
    repaint();
    // Callers rely on hearing of the release twice.
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TTransparentButton::CMMouseEnter()
{
    if (!isEnabled())
        return;
    FMouseInside = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
    // Only the explorer style looks at FMouseInside when painting, so the others need no repaint.
    if (FFrameStyle == fsExplorer)
        repaint();
}

void TTransparentButton::CMMouseLeave()
{
    if (!isEnabled())
        return;
    FMouseInside = false;
    if (OnMouseExit)
        OnMouseExit(this);
    if (FFrameStyle == fsExplorer)
        repaint();
}

// Disabling in mid-press has to clear FMouseDownSeen here: MouseUp returns early on a disabled
// button, and a flag left set would block every later press.
void TTransparentButton::CMEnabledChanged()
{
    if (!isEnabled()) {
        FState = bsUp;
        FPressed = false;
        FMouseDownSeen = false;
        FMouseInside = false;
    }
    repaint();
}

QImage MakeGlyphStrip(QSize CellSize, int Count, TColor TransparentColor,
                      const std::function<void(QPainter&, const QRect&, int)>& Draw)
{
    Count = std::max(1, Count);
    QImage strip(CellSize.width() * Count, CellSize.height(), QImage::Format_RGB32);
    strip.fill(ToQColor(TransparentColor));
    QPainter p(&strip);
    for (int i = 0; i < Count; ++i) {
        const QRect cell(i * CellSize.width(), 0, CellSize.width(), CellSize.height());
        // Save and restore undo the clip and whatever pen, brush or transform Draw leaves behind,
        // so each cell starts from the same painter state.
        p.save();
        p.setClipRect(cell);
        Draw(p, cell, i);
        p.restore();
    }
    // The painter is closed before setPixel writes to the image directly. With cells 16 wide, the
    // loop below sets x 0, 16, 32 and so on in the last row.
    p.end();
    // Each cell's bottom-left pixel names its transparent colour; keep it whatever was drawn.
    for (int i = 0; i < Count; ++i)
        strip.setPixel(i * CellSize.width(), strip.height() - 1, ToQRgb(TransparentColor));
    return strip;
}
