/*
 * Draws a rotary knob with its scale, value box and names into an off-screen picture, and turns
 * mouse movement around the knob into digits of the signal. Settings changes and resizes mark the
 * picture as due, and CanvasImage repaints it on demand. Paint keeps a copy of the knob without
 * pointer and the pointer's points at the zero position, from which DrawPointer builds the knob
 * for the current value. A mouse press records the starting angles, and MouseSlide adds each
 * movement to them and passes the resulting digit on.
 */
#include "components/gauges/controls/Gadial.h"

#include "components/gauges/base/_gaprocDraw.h"
#include "components/gauges/base/_gaprocGeometry.h"
#include "components/gauges/base/_gclassBevelPaint.h"
#include "platform/DeviceImage.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The height is the font's line height whatever the text, so an empty unit measures 0 wide but
// still one line high.
QSize TextSize(const platform::Font& font, const QString& text)
{
    const QFontMetrics fm(font.ToQFont());
    return QSize(fm.horizontalAdvance(text), fm.height());
}

} // namespace

// Points and Dot must already be turned to the value's angle. The round pointer uses only Dot, the
// line runs from the tip P[0] to P[4], and the triangle takes the first four points, the fourth
// repeating the tip.
void GaDrawDialPointer(QPainter& C, TDialPointer Type, const TDialPointerPoints& Points, QPoint Dot, int DotRadius,
                       TColor Color)
{
    switch (Type) {
    case dpRound:
        GaCircleAtPoint(C, Dot, DotRadius, Color, Color);
        break;
    case dpLine:
        GaSetPen(C, Color, 2);
        C.drawLine(Points.P[0], Points.P[4]);
        break;
    case dpTriangle:
        GaSetPen(C, platform::clBlack, 1);
        GaSetBrush(C, Color);
        C.drawPolygon(Points.P, 4);
        break;
    }
}

// Works on differences, so it does not matter where the knob was grabbed. From 350 to 10 the
// difference is -340, which becomes +20. At an end of the sweep the pointer angle stops while
// SlideAngle still follows the mouse, so turning back takes effect at once. The inner max keeps
// the clamp's bounds in order for a negative sweep.
void GaDialTurn(float& PointerAngle, float& SlideAngle, float A, int Sweep)
{
    float d = A - SlideAngle;
    if (std::fabs(d) > 200)
        d += d >= 0 ? -360.0f : 360.0f;
    PointerAngle = std::clamp(PointerAngle + d, 0.0f, float(std::max(0, Sweep)));
    SlideAngle = A;
}

// With a sweep of 270, a range of 1000 and a start of 0, an angle of 135 gives 500.0004 and so
// digit 500. The start is added as a double, so the sum cannot overflow before it is clamped to
// int. A sweep of 0 or less yields the first digit instead of dividing by it.
int GaDialDigit(float PointerAngle, int Sweep, const TSignalSettings& S)
{
    if (Sweep <= 0)
        return S.DigitalFrom();
    const double d = GaRoundClamped((0.0001 + PointerAngle) / Sweep * S.DigitalRange()) + double(S.DigitalFrom());
    return GaClampToInt(d);
}

TGaDial::TGaDial(QWidget* AOwner) : TGaAnalogCControl(AOwner)
{
    FBevelOuter.SetSpacing(5);
    FBevelOuter.SetBevelLine(blOuter);
    FBevelOuter.SetWidth(2);
    FBevelValue.SetStyle(TBevelStyle::bsLowered);
    FBevelValue.SetWidth(2);
    FBevelValue.SetColor(platform::clBlack);
    FBevelValue.SetSpacing(0);
    FBevelDial.SetColorShadowFrom(platform::clBtnHighlight);
    FBevelDial.SetColorShadowTo(platform::clBtnShadow);
    FBevelDial.SetBevelLine(blOuter);
    FBevelDial.SetPenColor(platform::clBtnShadow);
    FBevelDial.SetSpacing(1);
    FBevelDial.SetGradientBorder(true);
    FFontValue.SetName(QStringLiteral("System"));
    FFontValue.SetSize(10);
    FFontValue.SetColor(platform::clLime);
    FScaleSettings.Font().SetSize(8);
    SetColorFocus(platform::clLime);
    SetColorNonFocus(platform::clGreen);
    resize(113, 161);
}

TGaDial::~TGaDial() = default;

// All five settings objects share one handler, so a change reported by one of them makes the whole
// face due. The handler holds a bare this, which is enough because the objects are members of the
// dial.
void TGaDial::Loaded()
{
    const TNotifyEvent toParamChange = [this](QObject* s) { ParamChange(s); };
    FFontValue.OnChange = toParamChange;
    FBevelOuter.OnChange = toParamChange;
    FBevelValue.OnChange = toParamChange;
    FBevelDial.OnChange = toParamChange;
    FScaleSettings.OnChange = toParamChange;
    TGaAnalogCControl::Loaded();
}

void TGaDial::ParamChange(QObject* Sender)
{
    TGaAnalogCControl::ParamChange(Sender);
    // The flag has to be set as well as the repaint requested: with an unchanged size, CanvasImage
    // would otherwise hand out the old picture again.
    FDirty = true;
    Invalidate();
}

void TGaDial::SetOptions(TDialOptions Value)
{
    // Bits outside AllOptions are dropped. There is no test for an unchanged value, so setting the
    // same options again also repaints the face.
    FOptions = Value & AllOptions;
    ParamChange(this);
}

void TGaDial::SetPointerType(TDialPointer Value)
{
    if (Value == FPointerType)
        return;
    FPointerType = Value;
    Change();
}

void TGaDial::SetPointerSize(int Value)
{
    if (Value == FPointerSize)
        return;
    // The size is read only in Paint, where the pointer's base points are built, so it shows from
    // the next full paint on.
    FPointerSize = Value;
    Change();
}

void TGaDial::resizeEvent(QResizeEvent* event)
{
    TGaAnalogCControl::resizeEvent(event);
    FDirty = true;
}

const QImage& TGaDial::CanvasImage()
{
    if (FDirty || !platform::FitsDevice(FCanvas, size(), platform::WidgetRatio(this)))
        Paint();
    return FCanvas;
}

void TGaDial::paintEvent(QPaintEvent*)
{
    if (UpdateCount() > 0)
        return;
    QPainter p(this);
    p.drawImage(0, 0, CanvasImage());
}

// Works from the outside in: r starts as the whole face and loses the frame, then the value row,
// before the scale and knob are placed in it. The pointer and the digits come last, through
// DrawPointer, because they are the parts a new value changes.
void TGaDial::Paint()
{
    FDirty = false;
    // At the screen's resolution; everything below counts in points.
    FCanvas = platform::DeviceImage(size().expandedTo(QSize(1, 1)), platform::WidgetRatio(this));
    QPainter C(&FCanvas);
    QRect r(QPoint(0, 0), platform::LogicalSize(FCanvas));
    const int W0 = width();
    if (FOptions & opBevelOuter)
        GaSBevelPaintFilledBevel(FBevelOuter, C, r);
    else
        C.fillRect(r, platform::ToQColor(FBevelOuter.Color()));

    const TSignalSettings& s = SignalSettings();
    FScaleSettings.CalcRSize(C, s.ValueFrom(), s.ValueTo());
    FValueTextSize = TextSize(FFontValue, s.LongestFormat());
    FUnitTextSize = TextSize(FFontValue, s.ValueUnit());

    if (FOptions & opValue) {
        const int tw = FBevelValue.TotalWidth();
        const int h = 2 * tw + FValueTextSize.height();
        // The gap g is a third of the text height. For a face 113 wide, a value text of 40 by 15,
        // a unit 20 wide, tw 2 and r starting at 0, g is 5, the box runs from 19 to 73 and the
        // unit starts at 78.
        const int g = FValueTextSize.height() / 3;
        const int u = FOptions & opUnit ? FUnitTextSize.width() : 0;
        const int left = r.left() + (W0 - FValueTextSize.width() - u - g) / 2 - g;
        FValueBox = GaRect(left, r.top(), left + FValueTextSize.width() + 2 * tw + 2 * g, r.top() + h);
        QRect box = FValueBox;
        GaSBevelPaintFilledBevel(FBevelValue, C, box);
        if (FOptions & opUnit) {
            C.setFont(FFontValue.ToQFont());
            GaClearBrush(C);
            GaSetPen(C, Font().Color());
            GaTextOut(C, GaRight(FValueBox) + g, FValueBox.top(), s.ValueUnit(), toTopLeft);
        }
        FValueBox.adjust(g, 0, -g, 0);
        r.setTop(r.top() + h + FBevelOuter.Spacing());
    } else {
        // A null box adds nothing when ValueChange unites it with the knob's area.
        FValueBox = QRect();
    }

    if (FOptions & opScaleText)
        FScaleSettings.CalcRSize(C, s.ValueFrom(), s.ValueTo());
    else
        FScaleSettings.ClearLabels();

    C.setFont(Font().ToQFont());
    GaClearBrush(C);
    GaSetPen(C, Font().Color());
    if (FOptions & opName2)
        GaTextOut(C, W0 / 2, GaBottom(r), s.Name2(), toBotCenter);
    if (FOptions & opName1) {
        // Name1 moves up one line only when Name2 is shown; alone it takes the bottom line itself.
        const int up = FOptions & opName2 ? C.fontMetrics().height() : 0;
        GaTextOut(C, W0 / 2, GaBottom(r) - up, s.Name1(), toBotCenter);
    }

    if (!(FOptions & opScale)) {
        FDialRect = GaRect(r.left(), r.top(), GaRight(r), r.top() + r.width());
    } else {
        QRect ring = r;
        FScaleSettings.DialScala(C, ring, FAlphaStart, FAlpha);
        const int m = FScaleSettings.MainTickLength() + 4;
        FDialRect = ring.adjusted(m, m, -m, -m);
    }
    {
        QRect knob = FDialRect;
        GaSBevelPaintRoundBevel(FBevelDial, C, knob);
    }
    // A knob 60 wide gets radius 4; below 39 it stays at 2, and from 78 on at 6.
    FPointerRadius = std::clamp(FDialRect.width() / 13, 2, FMaxPointerRadius);
    FCanDrawPointer = FDialRect.width() >= 11 && FDialRect.height() >= 1;
    // Must be taken before a pointer is drawn, or the old pointer would show under every later
    // one. The copy counts in device pixels, hence DeviceRect.
    FKnob = FCanDrawPointer ? FCanvas.copy(platform::DeviceRect(FCanvas, FDialRect)) : QImage();

    const int cx = platform::LogicalSize(FKnob).width() / 2;
    FKnobCenter = QPoint(cx, platform::LogicalSize(FKnob).height() / 2);
    const int ps = FPointerSize;
    // Knob coordinates with the pointer straight up. For cx 30 and size 8 the tip is (30,0), the
    // corners (34,8) and (26,8), the line end (30,8). The loop turns them to the start angle, so
    // DrawPointer only has to add the value's angle.
    const QPoint base[5] = {{cx, 0}, {cx + ps / 2, ps}, {cx - ps / 2, ps}, {cx, 0}, {cx, ps}};
    for (int i = 0; i < 5; ++i)
        FPointerBase.P[i] = GaRotate(base[i], FKnobCenter, true, float(FAlphaStart));
    FDotCenter = GaRotate(QPoint(cx, FPointerRadius), FKnobCenter, true, float(FAlphaStart));
    SlideArea = FDialRect;
    RoundArea = true;
    // Only one painter may be active on an image, and DrawPointer opens its own on FCanvas.
    C.end();
    DrawPointer();
}

TColor TGaDial::PointerColor() const
{
    if (!isEnabled())
        return platform::clBtnShadow;
    return hasFocus() ? ColorFocus() : ColorNonFocus();
}

// A face that is due for a full paint is left alone, since Paint ends in DrawPointer and picks up
// the current value then.
void TGaDial::ValueChange()
{
    TGaAnalogCControl::ValueChange();
    if (!isVisible() || !FCanDrawPointer || FDirty || platform::LogicalSize(FCanvas) != size())
        return;
    DrawPointer();
    update(FDialRect.united(FValueBox));
}

void TGaDial::DrawPointer()
{
    if (FCanvas.isNull())
        return;
    QPainter C(&FCanvas);
    if (FCanDrawPointer) {
        QImage T = FKnob.copy();
        // The value counts in thousandths of the range: 500 gives 500 * 270 / 1000 = 135 degrees.
        // Values outside the range rest at the ends of the scale.
        const float angle = std::clamp(float(SignalSettings().GetPPT(Value())) * FAlpha / 1000.0f, 0.0f,
                                       float(FAlpha));
        // While sliding the mouse's own angle goes on: snapping it to the digit would swallow
        // every movement finer than one digit, and a slow turn would never move the value.
        if (!Sliding())
            FPointerAngle = angle;
        TDialPointerPoints pts;
        for (int i = 0; i < 5; ++i)
            pts.P[i] = GaRotate(FPointerBase.P[i], FKnobCenter, true, angle);
        const QPoint dot = GaRotate(FDotCenter, FKnobCenter, true, angle);
        {
            QPainter k(&T);
            k.setRenderHint(QPainter::Antialiasing, true);
            GaDrawDialPointer(k, FPointerType, pts, dot, FPointerRadius, PointerColor());
        }
        C.drawImage(FDialRect.topLeft(), T);
    }
    if ((FOptions & opValue) && FValueBox.width() > 0) {
        C.fillRect(FValueBox, platform::ToQColor(FBevelValue.Color()));
        C.setFont(FFontValue.ToQFont());
        GaClearBrush(C);
        GaSetPen(C, FFontValue.Color());
        // Only the box is refilled for a new value, so a longer text must not leave digits outside
        // it. Being right-aligned, it loses its leading characters.
        C.setClipRect(FValueBox);
        GaTextOut(C, GaRight(FValueBox), FValueBox.top(), ValueText(), toTopRight);
    }
}

void TGaDial::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // FKnobCenter counts from the knob's corner, so the mouse position is moved to the same
    // origin.
    FSlideAngle = GaGetAngle(FKnobCenter, p - FDialRect.topLeft());
    // A slide starts from where the value is, whatever moved it since the last one.
    FPointerAngle = std::clamp(float(SignalSettings().GetPPT(Value())) * FAlpha / 1000.0f, 0.0f, float(FAlpha));
    TGaAnalogCControl::mousePressEvent(event);
}

// With a sweep of 270 and a range of 1000 from 0, a pointer at 135 whose mouse angle grows by 10
// goes to 145, which is digit 537.
void TGaDial::MouseSlide(Qt::KeyboardModifiers Shift, int X, int Y, QPoint Old)
{
    TGaAnalogCControl::MouseSlide(Shift, X, Y, Old);
    const float a = GaGetAngle(FKnobCenter, QPoint(X, Y) - FDialRect.topLeft());
    GaDialTurn(FPointerAngle, FSlideAngle, a, FAlpha);
    SetDigit(GaDialDigit(FPointerAngle, FAlpha, SignalSettings()));
}
