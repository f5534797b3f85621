/*
 * Draws switches into a kept picture that a paint event only copies out. A layout change marks the
 * picture dirty, and the next paint redraws the bevel and then the face inside it through the
 * subclass's drawing method. Faces are cached by shown position and checked state, so a click can
 * reuse one, while a new colour or width drops them. The shown position is the checked state
 * flipped by the swap flag; drawing and press rule both follow it. The lever switch stands apart
 * and paints directly.
 */
#include "components/gauges/controls/Gaswitch.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/DeviceImage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

void Polygon(QPainter& C, TColor Color, std::initializer_list<QPoint> Points)
{
    GaSetPen(C, Color);
    GaSetBrush(C, Color);
    C.drawPolygon(Points.begin(), int(Points.size()));
}

} // namespace

// ---- TGaSwitch ----

TGaSwitch::TGaSwitch(QWidget* AOwner) : TGaBinGControl(AOwner)
{
    FBevelOuter.SetWidth(1);
    FBevelOuter.SetSpacing(1);
    FBevelOuter.SetStyle(TBevelStyle::bsLowered);
    FBevelOuter.SetColor(platform::clBtnShadow);
    FBevelOuter.SetBevelLine(blInner);
    FBevelOuter.Change();
    SetMode(mSwitch);
}

TGaSwitch::~TGaSwitch() = default;

void TGaSwitch::Loaded()
{
    // Until these handlers are set, a change made directly on the bevel or font object does not
    // reach ParamChange.
    const TNotifyEvent toParamChange = [this](QObject* s) { ParamChange(s); };
    FBevelOuter.OnChange = toParamChange;
    FFont.OnChange = toParamChange;
}

// Draws nothing itself: the next paint event finds FDirty set and rebuilds picture and face, so
// several changes in a row cost one full paint.
void TGaSwitch::ParamChange(QObject*)
{
    ForgetFaces();
    FDirty = true;
    update();
}

void TGaSwitch::ForgetFaces()
{
    for (auto& row : FFaces)
        for (QImage& face : row)
            face = QImage();
}

// A colour leaves the bevel alone, so only the faces are dropped. StatusChanged redraws the
// current one at once, or returns if a full paint is due anyway.
void TGaSwitch::SetColor(TColor& Field, TColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    ForgetFaces();
    StatusChanged();
}

void TGaSwitch::SetWidth(int& Field, int Value)
{
    if (Value < 0 || Field == Value)
        return;
    Field = Value;
    ForgetFaces();
    StatusChanged();
}

void TGaSwitch::SetOrientation(TBtnOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    // A 33 by 81 switch turned horizontal becomes 81 by 33. FVertical is set before the resize, so
    // a repaint it causes already uses the new direction.
    const int small = std::min(width(), height()), large = std::max(width(), height());
    FVertical = Value == boVertical;
    if (FVertical)
        resize(small, large);
    else
        resize(large, small);
    // A square switch keeps its size and gets no resize event, so the redraw must be asked for
    // here.
    ParamChange(this);
}

void TGaSwitch::SetSwapGraphic(bool Value)
{
    if (Value == FSwapGraphic)
        return;
    FSwapGraphic = Value;
    ForgetFaces(); // the rocker's LED window changes ends
    StatusChanged();
}

void TGaSwitch::resizeEvent(QResizeEvent* event)
{
    TGaBinGControl::resizeEvent(event);
    FDirty = true;
}

const QImage& TGaSwitch::CanvasImage()
{
    // The fit test also catches a move to a screen with another pixel ratio, which leaves FDirty
    // clear.
    if (FDirty || !platform::FitsDevice(FCanvas, size(), platform::WidgetRatio(this)))
        Paint();
    return FCanvas;
}

void TGaSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, CanvasImage());
}

void TGaSwitch::Paint()
{
    // Cleared first, because StatusChanged below draws no face while FDirty is set.
    FDirty = false;
    ForgetFaces();
    // At the screen's resolution; everything below counts in points.
    FCanvas = platform::DeviceImage(size().expandedTo(QSize(1, 1)), platform::WidgetRatio(this));
    {
        // The picture is at least 1 by 1, since a painter cannot open on an empty image. The block
        // ends this painter before StatusChanged opens its own on the same picture.
        QPainter C(&FCanvas);
        QRect r(QPoint(0, 0), platform::LogicalSize(FCanvas));
        GaSBevelPaintFilledBevel(FBevelOuter, C, r);
        FSwitchRect = r;
    }
    StatusChanged();
}

// Copies the face for the current state into the kept picture, drawing it first if no cached one
// fits. While a full paint is still due it returns, because that paint calls back here once
// FSwitchRect is known.
void TGaSwitch::StatusChanged()
{
    // The face is drawn into the kept picture, so the state is right whenever it shows.
    if (FDirty || platform::LogicalSize(FCanvas) != size() || FSwitchRect.width() <= 0
        || FSwitchRect.height() <= 0)
        return;
    QImage& face = FFaces[IsOn()][Checked()];
    if (!platform::FitsDevice(face, FSwitchRect.size(), FCanvas.devicePixelRatio())) {
        face = platform::DeviceImage(FSwitchRect.size(), FCanvas.devicePixelRatio());
        face.fill(platform::ToQColor(FBtnColorFace));
        QPainter f(&face);
        f.setFont(FFont.ToQFont());
        DrawSwitch(f, QRect(QPoint(0, 0), FSwitchRect.size()), IsOn(), FVertical);
    }
    QPainter C(&FCanvas);
    C.drawImage(FSwitchRect.topLeft(), face);
    update(FSwitchRect);
}

void TGaSwitch::DrawSwitch(QPainter&, const QRect&, bool, bool) {}

void TGaSwitch::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y)
{
    // A press acts only on the half the switch would move towards.
    const bool on = IsOn();
    // At a height of 81, h is 40: a vertical switch that is on takes presses from Y 41 down, one
    // that is off takes those above Y 40, and row 40 acts in neither state.
    const int h = height() / 2, w = width() / 2;
    const bool acts = FVertical ? (on ? Y > h : Y < h) : (on ? X > w : X < w);
    if (acts)
        TGaBinGControl::MouseDown(Button, Shift, X, Y);
}

// ---- TGaRockerSwitch ----

TGaRockerSwitch::TGaRockerSwitch(QWidget* AOwner) : TGaSwitch(AOwner)
{
    resize(33, 81);
}

void TGaRockerSwitch::SetText(const QString& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    ParamChange(this);
}

void TGaRockerSwitch::SetTextX(int Value)
{
    if (Value == FTextX)
        return;
    FTextX = Value;
    ParamChange(this);
}

void TGaRockerSwitch::SetTextY(int Value)
{
    if (Value == FTextY)
        return;
    FTextY = Value;
    ParamChange(this);
}

// Works from the four corners of the inner face, each inset by the band width of its half. The
// highlight and shadow bands run from the rim to these corners and narrow to b1 at the middle line
// c, so the halves look tilted against each other.
void TGaRockerSwitch::DrawSwitch(QPainter& C, const QRect& Rect, bool On, bool Vertical)
{
    const int h = C.fontMetrics().height();
    const int L = Rect.left(), T = Rect.top(), R = Rect.right(), B = Rect.bottom();
    const int b1 = BtnBevelWidth(), b2 = BtnBevel2Width();
    const int c = Vertical ? (B - T) / 2 + T : (R - L) / 2 + L;
    // The half the rocker is pressed into shows the wider band.
    const int first = On ? b1 : b1 + b2;  // upper (vertical) or left (horizontal) half
    const int second = On ? b1 + b2 : b1; // lower or right half
    // With the default widths 2 and 3, a vertical rocker that is on has insets of 2 at the upper
    // corners and 5 at the lower ones; a horizontal one has 2 on the left and 5 on the right.
    const int tl = first, tr = Vertical ? first : second, bl = Vertical ? second : first, br = second;
    const QPoint iTL(L + tl, T + tl), iTR(R - tr, T + tr), iBL(L + bl, B - bl), iBR(R - br, B - br);

    C.setRenderHint(QPainter::Antialiasing, false);
    if (Vertical) {
        Polygon(C, BtnColorHighlight(), {{L, T}, {R, T}, iTR, iTL, {L + b1, c}, iBL, {L, B}});
        Polygon(C, BtnColorShadow(), {iTR, {R, T}, {R, B}, {L, B}, iBL, iBR, {R - b1, c}});
        Polygon(C, On ? BtnColorFace() : BtnColorFaceSh(), {iTL, iTR, {iTR.x(), c}, {iTL.x(), c}});
        Polygon(C, On ? BtnColorFaceHi() : BtnColorFace(), {{iBL.x(), c}, {iBR.x(), c}, iBR, iBL});
    } else {
        Polygon(C, BtnColorHighlight(), {{L, T}, {R, T}, iTR, {c, T + b1}, iTL, iBL, {L, B}});
        Polygon(C, BtnColorShadow(), {iTR, {R, T}, {R, B}, {L, B}, iBL, {c, B - b1}, iBR});
        Polygon(C, On ? BtnColorFace() : BtnColorFaceSh(), {iTL, {c, iTL.y()}, {c, iBL.y()}, iBL});
        Polygon(C, On ? BtnColorFaceHi() : BtnColorFace(), {{c, iTR.y()}, iTR, iBR, {c, iBR.y()}});
    }

    if (FLEDHeight == 0)
        return;
    QRect led;
    if (Vertical) {
        // The window keeps b1 clear of the bands. With insets of 2 on a face 29 wide, the corners
        // are at x 2 and 26, so it starts at 4 and is 20 wide.
        const int top = SwapGraphic() ? iBL.y() - b1 - FLEDHeight : iTL.y() + b1;
        const int left = (SwapGraphic() ? iBL.x() : iTL.x()) + b1;
        const int right = (SwapGraphic() ? iBR.x() : iTR.x()) - b1;
        led = QRect(left, top, std::max(0, right - left), FLEDHeight);
    } else {
        const int left = SwapGraphic() ? iTR.x() - b1 - FLEDHeight : iTL.x() + b1;
        const int top = (SwapGraphic() ? iTR.y() : iTL.y()) + b1;
        const int bottom = (SwapGraphic() ? iBR.y() : iBL.y()) - b1;
        led = QRect(left, top, FLEDHeight, std::max(0, bottom - top));
    }
    // The lamp follows Checked and not On, so a swapped switch still lights when checked.
    C.fillRect(led, platform::ToQColor(Checked() ? FLEDColorOn : FLEDColorOff));
    GaFrame3D(C, led, BtnColorShadow(), BtnColorHighlight(), 1);

    GaClearBrush(C);
    GaSetPen(C, Font().Color());
    // The caption goes to the end away from the window: one line height from the band when
    // vertical, a fifth of the width when horizontal.
    int x0, y0;
    if (Vertical) {
        x0 = (L + R) / 2;
        y0 = SwapGraphic() ? iTL.y() + h : std::max(iBL.y(), iBR.y()) - h;
    } else {
        y0 = (T + B) / 2;
        x0 = SwapGraphic() ? iTL.x() + Rect.width() / 5 : std::min(iTR.x(), iBR.x()) - Rect.width() / 5;
    }
    GaTextOutMultiLine(C, x0 + FTextX, y0 + FTextY, 4, FText, toTopLeft);
}

// ---- TGaToggleSwitch ----

TGaToggleSwitch::TGaToggleSwitch(QWidget* AOwner) : TGaSwitch(AOwner)
{
    resize(25, 57);
}

void TGaToggleSwitch::SetTextOff(const QString& Value)
{
    if (Value == FTextOff)
        return;
    FTextOff = Value;
    ParamChange(this);
}

void TGaToggleSwitch::SetTextOn(const QString& Value)
{
    if (Value == FTextOn)
        return;
    FTextOn = Value;
    ParamChange(this);
}

void TGaToggleSwitch::SetColorOn(TColor Value)
{
    if (Value == FColorOn)
        return;
    FColorOn = Value;
    ParamChange(this);
}

void TGaToggleSwitch::SetColorOff(TColor Value)
{
    if (Value == FColorOff)
        return;
    FColorOff = Value;
    ParamChange(this);
}

// IsOn places the knob, while Checked picks the track colour and the text. A checked switch with
// the swap flag set therefore shows the on colour with its knob in the lower or right half.
void TGaToggleSwitch::DrawSwitch(QPainter& C, const QRect& Rect, bool, bool Vertical)
{
    const TColor track = Checked() ? FColorOn : FColorOff;
    const QString& text = Checked() ? FTextOn : FTextOff;
    const bool s = IsOn();
    const int W = Rect.width(), H = Rect.height();
    QRect k = Rect;
    if (Vertical) {
        // setHeight keeps the top edge and setTop the bottom one. For H 53 the knob covers rows 0
        // to 25 when on and 26 to 52 when off.
        if (s)
            k.setHeight(H / 2);
        else
            k.setTop(Rect.top() + H / 2);
    } else {
        if (s)
            k.setWidth(W / 2);
        else
            k.setLeft(Rect.left() + W / 2);
    }
    C.setRenderHint(QPainter::Antialiasing, false);
    C.fillRect(Rect, platform::ToQColor(track));
    GaSetBrush(C, BtnColorFace());
    GaSetPen(C, platform::clBlack);
    C.drawRect(k.adjusted(0, 0, -1, -1));
    k.adjust(1, 1, -1, -1);
    GaFrame3D(C, k, BtnColorHighlight(), BtnColorShadow(), BtnBevelWidth());

    if (Vertical) {
        // Grip ridges are line pairs every 4 pixels; the loop stops early enough to keep the
        // second line, at y + 1, on the knob.
        for (int y = k.top() + 2; y < GaBottom(k) - 2; y += 4) {
            GaSetPen(C, BtnColorHighlight());
            C.drawLine(k.left() + 1, y, GaRight(k) - 2, y);
            GaSetPen(C, BtnColorShadow());
            C.drawLine(k.left() + 1, y + 1, GaRight(k) - 2, y + 1);
        }
    } else {
        for (int x = k.left() + 2; x < GaRight(k) - 2; x += 4) {
            GaSetPen(C, BtnColorShadow());
            C.drawLine(x, k.top() + 2, x, GaBottom(k) - 2);
            GaSetPen(C, BtnColorHighlight());
            C.drawLine(x + 1, k.top() + 2, x + 1, GaBottom(k) - 2);
        }
    }

    GaClearBrush(C);
    GaSetPen(C, Font().Color());
    const int cx = Rect.left() + W / 2, cy = Rect.top() + H / 2;
    // The text is anchored in the middle of the half that the knob leaves free.
    if (Vertical)
        GaTextOutMultiLine(C, cx, s ? GaBottom(Rect) - H / 4 : Rect.top() + H / 4, 4, text, toTopLeft);
    else
        GaTextOutMultiLine(C, s ? GaRight(Rect) - W / 4 : Rect.left() + W / 4, cy, 4, text, toTopLeft);
}

// ---- TGaLeverSwitch ----

TGaLeverSwitch::TGaLeverSwitch(QWidget* AOwner) : TGaBinGControl(AOwner)
{
    resize(100, 100);
}

void TGaLeverSwitch::SetTextOff(const QString& Value)
{
    if (Value == FTextOff)
        return;
    FTextOff = Value;
    update();
}

void TGaLeverSwitch::SetTextOn(const QString& Value)
{
    if (Value == FTextOn)
        return;
    FTextOn = Value;
    update();
}

void TGaLeverSwitch::paintEvent(QPaintEvent*)
{
    // The knob is built at the first paint, when the image is still null, and then reused. The
    // format has no alpha, so the area around the circle needs the button face colour first.
    if (FBitmap.size() != QSize(60, 60)) {
        FBitmap = QImage(60, 60, QImage::Format_RGB32);
        FBitmap.fill(platform::ToQColor(platform::clBtnFace));
        QPainter b(&FBitmap);
        GaCircleGradFill(b, FBitmap.rect(), 0xEAEAEA, 0xB7B7B7);
    }
    QPainter C(this);
    C.setFont(FFont.ToQFont());
    GaSetPen(C, FFont.Color());
    GaTextOut(C, 0, 0, Checked() ? FTextOn : FTextOff, toTopLeft);
    C.drawImage(50, 50, FBitmap);
}
