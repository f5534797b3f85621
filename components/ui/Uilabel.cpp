/*
 * Draws a caption at a whole-degree angle into the canvas bitmap and sizes the control to the
 * rotated text. Setters that change only the look ask for a redraw, while angle, font and text
 * changes ask for new bounds. CanAutoSize measures the whole caption. Paint instead goes through
 * ShownText, which may shorten the caption and stores the extent of what is left, and then through
 * GetLayoutCoords, which reads that extent. FTextWidth and FTextHeight are thus shared state that
 * must be fresh before coordinates are worked out.
 */
#include "components/ui/Uilabel.h"

#include "components/ui/Uisysutils.h"
#include "platform/TextDraw.h"

#include <QPainter>
#include <cmath>

using namespace platform;

TUiLabel::TUiLabel(QWidget* AOwner) : TUiGraphicImageControl(AOwner)
{
    SetControlStyle(ControlStyle() | csSetCaption | csOpaque);
    setGeometry(0, 0, 100, 25);
    SetColor(clBtnFace);
    Font().SetName("Arial");
    Font().SetSize(14);
}

void TUiLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetColorHighlight(TColor Value)
{
    if (FColorHighlight == Value)
        return;
    FColorHighlight = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetColorShadow(TColor Value)
{
    if (FColorShadow == Value)
        return;
    FColorShadow = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetStyle(TUiLabelStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetShadowDepth(int Value)
{
    if (FShadowDepth == Value)
        return;
    FShadowDepth = Value;
    UpdateControlCanvas();
}

void TUiLabel::SetBitmap(const QImage& Value)
{
    // Pictures are not compared, so setting an equal one still redraws.
    FBitmap = Value;
    BitmapChanged();
}

void TUiLabel::BitmapChanged()
{
    UpdateControlCanvas();
}

void TUiLabel::SetAngle(quint16 Value)
{
    if (Value > 359 || FAngle == Value) // outside the angle range: ignored
        return;
    FAngle = Value;
    // The radian copy feeds all the trigonometry here and must change together with FAngle.
    FAngleRad = FAngle * DegToRad;
    UpdateControlBounds();
}

void TUiLabel::FontChanged()
{
    UpdateControlBounds();
    TUiGraphicImageControl::FontChanged();
}

void TUiLabel::TextChanged()
{
    UpdateControlBounds();
    TUiGraphicImageControl::TextChanged();
}

void TUiLabel::Measure()
{
    const QSize size = GetTextSize(Font().ToQFont(), Caption());
    FTextWidth = size.width();
    FTextHeight = size.height();
}

bool TUiLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    Measure();
    // Absolute values give the box around the rotated text in every quadrant. A 60 by 20 text at
    // 30 degrees needs 51.96 + 10, cut to 61, plus 4 for the margins, so 65 wide, and 17.32 + 30,
    // cut to 47, plus 4, so 51 high.
    const double c = std::fabs(std::cos(FAngleRad)), s = std::fabs(std::sin(FAngleRad));
    const double W = FTextWidth, H = FTextHeight;
    const TAlign a = Align();
    // A side that the alignment stretches keeps the size passed in; only the free sides follow the
    // text.
    if (a == alNone || a == alLeft || a == alRight)
        NewWidth = int(std::trunc(c * W + s * H)) + 4;
    if (a == alNone || a == alTop || a == alBottom)
        NewHeight = int(std::trunc(c * H + s * W)) + 4;
    return true;
}

void TUiLabel::GetLayoutCoords(int& X, int& Y)
{
    const int A = FAngle;
    const double c = std::fabs(std::cos(FAngleRad)), s = std::fabs(std::sin(FAngleRad));
    const double W = FTextWidth, H = FTextHeight;
    const int CW = width(), CH = height();
    // Distance from the left edge of the rotated box to the text origin, which is not the box's
    // corner once the text turns. At 180 degrees the text runs leftwards, so the origin moves
    // right by the full width.
    auto xCorrections = [&] {
        int d = 0;
        if (90 < A && A < 270)
            d += int(std::trunc(c * W));
        if (A > 180)
            d += int(std::trunc(s * H));
        return d;
    };
    // The same distance from the top edge. At 90 degrees a 60-wide text runs upwards, so with
    // tlTop the origin lies at 2 + 60 = 62.
    auto yCorrections = [&] {
        int d = 0;
        if (A < 180)
            d += int(std::trunc(s * W));
        if (90 < A && A < 270)
            d += int(std::trunc(c * H));
        return d;
    };
    const int X0 = 2 + xCorrections();
    switch (FAlignment) {
    case taLeftJustify:
        X = X0;
        break;
    case taRightJustify:
        X = CW - (int(std::trunc(c * W + s * H)) + 2) + xCorrections();
        break;
    default:
        // Centring uses the signed sine and cosine: it steps back from the middle of the control
        // by the rotated vector from the origin to the text's centre, so no quadrant correction is
        // needed.
        X = int(std::trunc(CW * 0.5 - std::cos(FAngleRad) * W * 0.5
                           - std::sin(FAngleRad) * H * 0.5));
        break;
    }
    // Text wider than the control keeps its left margin and runs over on the right.
    X = std::max(X0, X);
    switch (FLayout) {
    case tlTop:
        Y = 2 + yCorrections();
        break;
    case tlBottom:
        Y = CH - (int(std::trunc(c * H + s * W)) + 2) + yCorrections();
        break;
    default:
        Y = int(std::trunc(CH * 0.5 - std::cos(FAngleRad) * H * 0.5
                           + std::sin(FAngleRad) * W * 0.5));
        break;
    }
}

QString TUiLabel::ShownText()
{
    Measure();
    // The room along the text's line inside the client area from the text's origin, which
    // lies two points in at the least: the rotated extent c W + s H must fit the width and
    // s W + c H the height.
    const double c = std::fabs(std::cos(FAngleRad)), s = std::fabs(std::sin(FAngleRad));
    const double H = FTextHeight;
    double room = 1e9;
    // Near 90 or 270 degrees the cosine is almost zero and the width sets no limit along the line;
    // dividing by it would give a meaningless room.
    if (c > 1e-9)
        room = std::min(room, (width() - 2 - s * H) / c);
    if (s > 1e-9)
        room = std::min(room, (height() - 2 - c * H) / s);
    // The label writes "&" as it is.
    const QString text =
        FitCaption(QFontMetrics(Font().ToQFont()), Caption(), int(std::floor(room)), false);
    if (text != Caption()) {
        // The shortened text is measured again so that GetLayoutCoords places what is really
        // drawn.
        const QSize size = GetTextSize(Font().ToQFont(), text);
        FTextWidth = size.width();
        FTextHeight = size.height();
    }
    return text;
}

void TUiLabel::Paint()
{
    ClearBitmapCanvas();
    QPainter& canvas = GetBitmapCanvas();
    canvas.setFont(Font().ToQFont());
    canvas.setPen(ToQColor(Font().Color()));
    // Must come before GetLayoutCoords, which uses the extent stored here.
    const QString text = ShownText();
    // The text routines take tenths of a degree, so 45 becomes 450, while StretchPaintOnText below
    // takes whole degrees.
    const int tenths = FAngle * 10;
    int X = 0, Y = 0;
    GetLayoutCoords(X, Y);
    switch (FStyle) {
    case lsNone: {
        const QColor back = ToQColor(Color());
        TextOut(canvas, X, Y, text, tenths, Transparent() ? nullptr : &back);
        break;
    }
    case lsRaised:
        Draw3DText(canvas, X, Y, text, FColorHighlight, FColorShadow, tenths);
        break;
    case lsLowered:
        // Lowered is the raised drawing with highlight and shadow swapped.
        Draw3DText(canvas, X, Y, text, FColorShadow, FColorHighlight, tenths);
        break;
    case lsShadow:
        DrawShadowTextExt(canvas, X, Y, text, FColorShadow, FShadowDepth, FShadowDepth, tenths);
        break;
    }
    if (!FBitmap.isNull())
        StretchPaintOnText(canvas, ClientRect(), X, Y, text, FBitmap, FAngle);
    TUiGraphicImageControl::Paint();
}
