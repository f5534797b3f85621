// Gradients, frames, shapes and bitmap routines of the Ui widgets.
#include "components/ui/Uisysutils.h"

#include "platform/DeviceImage.h"
#include "platform/NumberFormat.h"
#include "platform/TextDraw.h"

#include <QPainter>
#include <cmath>

using namespace platform;

namespace {

// Channel c1 + trunc((c2 - c1) * i / n), wrapping in 8 bits as the integer routine does.
TColor RunColor(const int a[3], const int b[3], qint64 i, qint64 n)
{
    int c[3];
    // n must not be zero; the callers keep it at 1 or more. Truncation goes toward zero: from 200
    // to 100 at i = 1 of n = 3 the change is -33 and the channel 167.
    for (int k = 0; k < 3; ++k)
        c[k] = (a[k] + int(std::trunc(double(b[k] - a[k]) * double(i) / double(n)))) & 0xFF;
    return RGB(c[0], c[1], c[2]);
}

void Band(QPainter& canvas, const TRect& clip, int left, int top, int width, int height,
          TColor color)
{
    // A band that overshoots the area is cut here, so callers may step past the end: in a height
    // of 10 with steps of 4, the band at 8 spans 8 to 11 and keeps only 8 and 9.
    const QRect band = QRect(left, top, width, height).intersected(clip.ToQRect());
    if (!band.isEmpty())
        canvas.fillRect(band, ToQColor(color));
}

} // namespace

// Style 0 runs from top to bottom, any other value from left to right. The colour is accumulated
// from band to band, whereas DrawGradientExt computes it from the position.
void DrawGradient(QPainter& Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                  int Style, int Step)
{
    if (Step < 1)
        Step = 1;
    // The lower bound of 1 keeps the division by length defined for an empty rectangle.
    const int W = std::max(1, R.Width()), H = std::max(1, R.Height());
    int s[3], e[3];
    GetRGB(StartColor, s[0], s[1], s[2]);
    GetRGB(EndColor, e[0], e[1], e[2]);
    double c[3] = {double(s[0]), double(s[1]), double(s[2])};
    const int length = Style == 0 ? H : W;
    for (int i = 0; i <= length; i += Step) {
        int v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = std::clamp(int(Round(c[k])), 0, 255);
        const TColor color = RGB(v[0], v[1], v[2]);
        if (Style == 0)
            Band(Canvas, R, R.Left, R.Top + i, R.Width(), Step, color);
        else
            Band(Canvas, R, R.Left + i, R.Top, Step, R.Height(), color);
        // The sums stay unrounded so that rounding errors do not pile up: 0 to 255 over a length
        // of 100 in steps of 10 adds 25.5 each time.
        for (int k = 0; k < 3; ++k)
            c[k] += double(e[k] - s[k]) / length * Step;
    }
}

// Each band takes its colour from its own position through RunColor. Styles 1 and 2 run down and
// across, 3 and 4 diagonally, 5 and 6 go to EndColor in the middle and back; other styles draw
// nothing.
void DrawGradientExt(QPainter& Canvas, const TRect& R, TColor StartColor, TColor EndColor,
                     int Style, int Step)
{
    if (Step < 1)
        Step = 1;
    const int W = R.Width(), H = R.Height();
    if (W <= 0 || H <= 0)
        return;
    int a[3], b[3];
    GetRGB(StartColor, a[0], a[1], a[2]);
    GetRGB(EndColor, b[0], b[1], b[2]);
    switch (Style) {
    case 1:
        for (int i = 0; i < H; i += Step)
            Band(Canvas, R, R.Left, R.Top + i, W, Step, RunColor(a, b, i, H));
        break;
    case 2:
        for (int i = 0; i <= W; i += Step)
            Band(Canvas, R, R.Left + i, R.Top, Step, H, RunColor(a, b, i, W));
        break;
    case 3:
    case 4: {
        // A diagonal sweep needs W + H positions to reach the opposite corner: for 30 by 10 that
        // corner lies on the line at i = 40, and i = 20 has the half-way colour.
        const int N = W + H;
        Canvas.save();
        // Lines with a large i end outside R and need the clip; intersecting keeps the caller's
        // own clip in force.
        Canvas.setClipRect(R.ToQRect(), Qt::IntersectClip);
        Canvas.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i <= N; i += Step) {
            QPen pen(ToQColor(RunColor(a, b, i, N)));
            pen.setWidth(Step);
            Canvas.setPen(pen);
            if (Style == 3)
                GdiLine(Canvas, R.Left + i, R.Top, R.Left - 1, R.Top + i);
            else
                GdiLine(Canvas, R.Left, R.Top + H - i, R.Left + i, R.Top + H);
        }
        Canvas.restore();
        break;
    }
    case 5:
    case 6: {
        const int length = Style == 5 ? H : W;
        const int half = std::max(1, length / 2);
        int pos = 0;
        auto put = [&](int i) {
            const TColor color = RunColor(a, b, i, half);
            if (Style == 5)
                Band(Canvas, R, R.Left, R.Top + pos, W, Step, color);
            else
                Band(Canvas, R, R.Left + pos, R.Top, Step, H, color);
            pos += Step;
        };
        // i is shared by both loops and turns round where the first one stops, while pos keeps
        // advancing. With length 10 and Step 1, half is 5: i goes 0 to 4, then 5 down to 0, so
        // EndColor falls at pos 5 and the eleventh band, at pos 10, is cut away.
        int i = 0;
        for (; i < half; i += Step)
            put(i);
        for (; i >= 0; i -= Step)
            put(i);
        break;
    }
    default:
        break;
    }
}

void DrawShape(QPainter& Canvas, TUiShapeType Shape, int X, int Y, int W, int H)
{
    if (Canvas.pen().style() == Qt::NoPen || Canvas.pen().widthF() == 0)
        --W, --H;
    const int s = std::min(W, H);
    // These shapes use the largest centred square: in 100 by 60, s is 60 and X moves right by 20.
    if (Shape == stSquare || Shape == stRoundSquare || Shape == stCircle) {
        X += (W - s) / 2;
        Y += (H - s) / 2;
        W = H = s;
    }
    const TRect r{X, Y, X + W, Y + H};
    switch (Shape) {
    case stRectangle:
    case stSquare:
        GdiRectangle(Canvas, r);
        break;
    case stRoundRect:
    case stRoundSquare:
        GdiRoundRect(Canvas, r, s / 4, s / 4);
        break;
    default:
        GdiEllipse(Canvas, r);
        break;
    }
}

void DrawOutline3D(QPainter& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width)
{
    Frame3D(Canvas, R, TopColor, BottomColor, Width, false);
}

void DrawFrame3D(QPainter& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width)
{
    Frame3D(Canvas, R, TopColor, BottomColor, Width, true);
}

void ClearBitmapCanvas(const TRect& R, QImage& Bitmap, TColor Color)
{
    const QSize size(std::max(0, R.Width()), std::max(0, R.Height()));
    // An image of the right size is reused and keeps its own format.
    if (Bitmap.size() != size)
        Bitmap = QImage(size, QImage::Format_RGB32);
    Bitmap.fill(ToQColor(Color));
}

QImage CreateDitherPattern(TColor Color1, TColor Color2)
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(ToQColor(Color2));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x & 1) == (y & 1))
                pattern.setPixel(x, y, ToQRgb(Color1));
    return pattern;
}

namespace {

// The canvas's current picture under R (only images can be read back).
QImage CanvasPicture(QPainter& canvas, const TRect& r)
{
    const auto* image = dynamic_cast<const QImage*>(canvas.device());
    QImage picture = platform::DeviceImage(QSize(std::max(1, r.Width()), std::max(1, r.Height())),
                                           platform::PainterRatio(canvas));
    // White stays wherever nothing is copied, so on a canvas that is not a QImage the caller's
    // raster operations work over white.
    picture.fill(Qt::white);
    if (image) {
        QPainter p(&picture);
        p.drawImage(QPoint(0, 0), *image, platform::DeviceRect(*image, r.ToQRect()));
    }
    return picture;
}

// Black dots of Size at every Pitch on white, over a w x h area.
QImage DotMask(int w, int h, int size, int spacing)
{
    QImage mask(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&mask);
    DrawRasterPattern(p, TRect{0, 0, w, h}, clBlack, clWhite, size, spacing);
    return mask;
}

} // namespace

// The picture shows only inside the letters, by XOR, AND with the mask, and XOR again. With canvas
// 0x5A and picture 0x3C the first XOR gives 0x66; under white it survives and the second XOR
// restores 0x5A, under black text it becomes 0 and the second XOR leaves 0x3C.
void StretchPaintOnText(QPainter& Canvas, const TRect& R, int X, int Y, const QString& Text,
                        const QImage& Bitmap, int Angle)
{
    if (R.Width() <= 0 || R.Height() <= 0 || Bitmap.isNull())
        return;
    // The picture and its mask are at the canvas's resolution; the raster operations below work
    // on their pixels.
    QImage mask = platform::DeviceImage(QSize(R.Width(), R.Height()), platform::PainterRatio(Canvas));
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        QFont font = Canvas.font();
        // A smoothed glyph edge would put grey in the mask, and the AND would then mix bits of
        // canvas and picture into false colours.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(Qt::black);
        TextOut(p, X - R.Left, Y - R.Top, Text, Angle * 10);
    }
    QImage result = CanvasPicture(Canvas, R);
    const QRect all = result.rect();
    StretchBlt(result, all, &Bitmap, Bitmap.rect(), SRCINVERT);
    BitBlt(result, 0, 0, all.width(), all.height(), &mask, 0, 0, SRCAND);
    // This must stretch exactly as the first XOR did, or the canvas outside the letters would not
    // come back.
    StretchBlt(result, all, &Bitmap, Bitmap.rect(), SRCINVERT);
    Canvas.drawImage(QPoint(R.Left, R.Top), result);
}

void DrawRasterPattern(QPainter& Canvas, const TRect& R, TColor DotColor, TColor BackColor,
                       int Size, int Spacing)
{
    const int pitch = Size + Spacing;
    if (pitch <= 0 || Size <= 0) {
        FillRect(Canvas, R, BackColor);
        return;
    }
    // A whole number of pitches lets the tiles join seamlessly: Size 2 and Spacing 1 give a pitch
    // of 3 and a tile of 60, and the dot at 60 falls outside.
    const int tileSize = pitch * 20;
    QImage tile(tileSize, tileSize, QImage::Format_RGB32);
    tile.fill(ToQColor(BackColor));
    {
        QPainter p(&tile);
        for (int y = 0; y <= tileSize; y += pitch)
            for (int x = 0; x <= tileSize; x += pitch)
                p.fillRect(QRect(x, y, Size, Size), ToQColor(DotColor));
    }
    DrawTiledBitmap(Canvas, R, tile);
}

// Repeats the raster sequence of StretchPaintOnText with dots as the mask: the picture fills the
// dots and BackColor stays between them. DotColor shows only when Bitmap is null.
void StretchPaintOnRasterPattern(QPainter& Canvas, const TRect& R, const QImage& Bitmap,
                                 TColor DotColor, TColor BackColor, int Size, int Spacing)
{
    if (R.Width() <= 0 || R.Height() <= 0)
        return;
    const QImage mask = DotMask(R.Width(), R.Height(), Size, Spacing);
    QImage result(R.Width(), R.Height(), QImage::Format_RGB32);
    {
        QPainter p(&result);
        DrawRasterPattern(p, TRect{0, 0, R.Width(), R.Height()}, DotColor, BackColor, Size,
                          Spacing);
    }
    const QRect all(0, 0, R.Width(), R.Height());
    if (!Bitmap.isNull()) {
        StretchBlt(result, all, &Bitmap, Bitmap.rect(), SRCINVERT);
        BitBlt(result, 0, 0, R.Width(), R.Height(), &mask, 0, 0, SRCAND);
        StretchBlt(result, all, &Bitmap, Bitmap.rect(), SRCINVERT);
    }
    Canvas.drawImage(QPoint(R.Left, R.Top), result);
}

// Each source pixel becomes one dot: 10 by 5 pixels with Size 3 and Spacing 1 give a pitch of 4
// and an image of 40 by 20. Destination is replaced before Source is read, so the two must be
// different objects.
void BitmapToLCD(QImage& Destination, const QImage& Source, TColor DotColor, TColor BackColor,
                 int Size, int Spacing)
{
    const int pitch = std::max(1, Size + Spacing);
    Destination = QImage(std::max(1, Source.width() * pitch), std::max(1, Source.height() * pitch),
                         QImage::Format_RGB32);
    QPainter p(&Destination);
    StretchPaintOnRasterPattern(p, TRect{0, 0, Destination.width(), Destination.height()}, Source,
                                DotColor, BackColor, Size, Spacing);
}

void DrawTiledBitmap(QPainter& Canvas, const TRect& R, const QImage& Bitmap)
{
    // A null image has width 0, with which the loops below would never advance.
    if (Bitmap.isNull())
        return;
    Canvas.save();
    Canvas.setClipRect(R.ToQRect(), Qt::IntersectClip);
    for (int x = R.Left; x < R.Right; x += Bitmap.width())
        for (int y = R.Top; y < R.Bottom; y += Bitmap.height())
            Canvas.drawImage(QPoint(x, y), Bitmap);
    Canvas.restore();
}

void ChangeBitmapColor(QImage& Bitmap, TColor From, TColor To)
{
    ReplaceColor(Bitmap, From, To);
}

// The bottom-left pixel sets the transparent colour, row 15 in an image 16 high; a null image
// gives clNone.
TColor BitmapTransparentColor(const QImage& Bitmap)
{
    if (Bitmap.isNull())
        return clNone;
    return FromQRgb(Bitmap.pixel(0, Bitmap.height() - 1));
}

void DrawBitmap(QPainter& Canvas, const TRect& R, const QImage& Bitmap, const TRect& Source,
                bool Transparent, TColor TransparentColor)
{
    if (Bitmap.isNull() || R.Width() <= 0 || R.Height() <= 0)
        return;
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (Transparent)
        Canvas.drawImage(R.ToQRect(), WithTransparentColor(Bitmap, TransparentColor),
                         Source.ToQRect());
    else
        Canvas.drawImage(R.ToQRect(), Bitmap);
    Canvas.restore();
}
