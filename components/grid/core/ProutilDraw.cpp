/*
 * Paints cell decorations straight onto a caller's QPainter and keeps two process-wide tables:
 * pictures registered by name, and copies of bitmaps whose key colour is already replaced. A draw
 * by resource name runs through GridBitmap, DrawBitmapTransp and KeyedOnBackground, and pixels are
 * rewritten only when that pair of bitmap and background is not cached. DrawGradient and
 * DrawProgressLin deliberately end with a changed pen and brush, so their callers cannot count on
 * the old ones. The themed combo button borrows a short-lived handle from Proxpvs.
 */
#include "components/grid/core/ProutilDraw.h"

#include "components/grid/core/GridColor.h"
#include "components/grid/core/Proxpvs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

namespace {
// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4, whereas std::round would give 3 and
// 4.
int RoundEven(double v) { return int(std::nearbyint(v)); } // ties to even

// The table is built on first use, so registering from another file's static initialiser does not
// depend on initialisation order.
QHash<QString, QImage>& BitmapRegistry()
{
    static QHash<QString, QImage> registry;
    return registry;
}
} // namespace

TColor DarkenColor(TColor color)
{
    // Each channel is masked before it is halved, so no bit of a higher channel slides into a
    // lower one: 0xFF8040 becomes 0x7F4020.
    const TColor rgb = GridColorToRGB(color);
    return ((rgb & 0xFF) >> 1) | ((((rgb >> 8) & 0xFF) >> 1) << 8) | ((((rgb >> 16) & 0xFF) >> 1) << 16);
}

void DrawGradient(QPainter* canvas, TColor fromColor, TColor toColor, int steps, const QRect& r, bool direction)
{
    // The step count wraps to 16 bits, and a resulting 0 becomes 1 so that the divisions below are
    // defined.
    quint16 n = quint16(steps);
    if (n == 0)
        n = 1;
    const int fr = int(fromColor & 0xFF), fg = int((fromColor >> 8) & 0xFF), fb = int((fromColor >> 16) & 0xFF);
    // The increments divide by n, not n - 1, so the last band stops one step short of toColor: 0
    // to 100 in four steps gives 0, 25, 50, 75.
    const double ir = (int(toColor & 0xFF) - fr) / double(n);
    const double ig = (int((toColor >> 8) & 0xFF) - fg) / double(n);
    const double ib = (int((toColor >> 16) & 0xFF) - fb) / double(n);
    const double strip = (direction ? r.width() : r.height()) / double(n);
    canvas->save();
    canvas->setPen(Qt::NoPen);
    QColor last;
    for (int i = 0; i < n; ++i) {
        last = QColor(std::clamp(fr + RoundEven(i * ir), 0, 255), std::clamp(fg + RoundEven(i * ig), 0, 255),
                      std::clamp(fb + RoundEven(i * ib), 0, 255));
        const int offset = RoundEven(i * strip);
        // The extra pixel makes neighbouring bands meet although offset and size are rounded
        // separately. With a strip of 2.5 the first bands cover 0 to 3, 2 to 5 and 5 to 8; without
        // it, pixels 2 to 5 would have a gap.
        const int size = RoundEven(strip) + 1;
        const QRect band = direction ? MakeRect(r.left() + offset, r.top(), r.left() + offset + size, RectBottom(r))
                                     : MakeRect(r.left(), r.top() + offset, RectRight(r), r.top() + offset + size);
        canvas->fillRect(band, last);
    }
    canvas->restore();
    // This must follow restore, which would otherwise undo it: the canvas is left with the last
    // band's colour as pen and brush.
    canvas->setPen(last);
    canvas->setBrush(last);
}

void DrawProgressLin(QPainter* canvas, const QRect& rect, TColor fill, TColor fillText, TColor rest,
                     TColor restText, int percent, int insetX, int insetY, TColor brushColor)
{
    QRect r = MakeRect(rect.left() + insetX, rect.top() + insetY, RectRight(rect) - insetX, RectBottom(rect) - insetY);
    // The split expects percent within 0 to 100. A bar 50 wide at 25 percent gives 12.5, rounded
    // to 12 filled pixels.
    const int fillRight = r.left() + RoundEven(r.width() * percent / 100.0);
    const QRect filled = MakeRect(r.left(), r.top(), fillRight, RectBottom(r));
    const QRect remaining = MakeRect(fillRight, r.top(), RectRight(r), RectBottom(r));
    const QString text = QString::number(percent) + QLatin1Char('%');
    const QFontMetrics fm(canvas->font());
    const int x = r.left() + (r.width() - fm.horizontalAdvance(text)) / 2;
    const int y = r.top() + (r.height() - fm.height()) / 2;
    // The same text is drawn at the same place for both parts, each time clipped to one of them,
    // so a digit lying across the boundary changes colour exactly there.
    auto part = [&](const QRect& area, TColor back, TColor fore) {
        // At 0 percent the filled part is empty, at 100 percent the remaining one.
        if (area.width() <= 0)
            return;
        canvas->save();
        canvas->setClipRect(area);
        canvas->fillRect(area, GridQColor(back));
        canvas->setPen(GridQColor(fore));
        // drawText expects the baseline, while y is the top of the text, hence the ascent.
        canvas->drawText(x, y + fm.ascent(), text);
        canvas->restore();
    };
    part(filled, fill, fillText);
    part(remaining, rest, restText);
    // A black border just outside the bar, then a ring in the entry brush colour around it.
    canvas->save();
    canvas->setBrush(Qt::NoBrush);
    QRect frame = r.adjusted(-1, -1, 1, 1);
    canvas->setPen(QPen(Qt::black, 1));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so both are reduced by one to stay inside the frame.
    canvas->drawRect(frame.adjusted(0, 0, -1, -1));
    frame = frame.adjusted(-1, -1, 1, 1);
    canvas->setPen(QPen(GridQColor(brushColor), 1));
    canvas->drawRect(frame.adjusted(0, 0, -1, -1));
    canvas->restore();
    // Set after restore so that it lasts: the pen, like the brush, is left in the frame colour.
    canvas->setBrush(GridQColor(brushColor));
    canvas->setPen(GridQColor(brushColor));
}

void DrawProgressPie(QPainter* canvas, const QRect& r, TColor fill, int percent, TColor brushColor)
{
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->setPen(QPen(GridQColor(platform::clGray), 1));
    canvas->setBrush(GridQColor(brushColor));
    // The outline pen adds a pixel on the right and at the bottom, so the ellipse is made one
    // smaller to fit r.
    const QRect e = r.adjusted(0, 0, -1, -1);
    canvas->drawEllipse(e);
    // The sector from twelve o'clock clockwise to the percentage (Qt angles run anticlockwise
    // in 1/16 degree from three o'clock).
    const int span = -RoundEven(percent / 100.0 * 360.0 * 16.0);
    canvas->setBrush(GridQColor(fill));
    // 25 percent gives a span of -1440, ninety degrees clockwise. A zero span is skipped; only the
    // two radius lines below are drawn then.
    if (span != 0)
        canvas->drawPie(e, 90 * 16, span);
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    // Measured clockwise from twelve o'clock, so sine gives x and cosine, subtracted because y
    // grows downwards, gives y. At 25 percent the second line points straight right.
    const double angle = percent / 100.0 * 2.0 * M_PI;
    canvas->drawLine(cx, r.top(), cx, cy);
    canvas->drawLine(cx, cy, cx + RoundEven(std::sin(angle) * (r.width() + 1) * 0.5),
                     cy - RoundEven(std::cos(angle) * (r.height() + 1) * 0.5));
    canvas->restore();
}

void DrawErrorLines(QWidget* control, QPainter* canvas, const QString& text, const QRect& r, int offsetY,
                    int errStart, int errLen)
{
    // Character positions as a single-line edit in the control's font reports them: one pixel
    // of margin, then the advance of the characters before.
    const QFontMetrics fm(control ? control->font() : canvas->font());
    // Gives the left edge of the character at index, relative to r; index 0 yields 1.
    auto posOf = [&](int index) { return 1 + fm.horizontalAdvance(text.left(index)); };
    const int len = int(text.size());
    int startX, endX;
    if (len > errStart)
        startX = posOf(std::max(0, errStart));
    else
        startX = posOf(std::max(0, len - 1)) + 4;
    // The end is the left edge of the last marked character. When the range reaches the end of the
    // text, it is four pixels past the left edge of the text's last character instead.
    if (len > errStart + errLen)
        endX = posOf(std::max(0, errStart + errLen - 1));
    else
        endX = posOf(std::max(0, len - 1)) + 4;
    const int y = 0; // a single-line edit reports every character on its first line
    canvas->save();
    canvas->setPen(QPen(QColor(255, 0, 0), 2));
    int x = startX;
    int d = 3;
    QPoint last(r.left() + x, r.top() + y + offsetY + 3);
    // Each stroke spans three pixels and swaps between heights 3 and 0. From startX 1 to endX 10
    // the loop draws four strokes up to 13, and the stroke after it ends at 16.
    while (x <= endX) {
        d = d == 3 ? 0 : 3;
        const QPoint next(r.left() + x + 3, r.top() + y + offsetY + d);
        canvas->drawLine(last, next);
        last = next;
        x += 3;
    }
    d = d == 3 ? 0 : 3;
    canvas->drawLine(last, QPoint(r.left() + x + 3, r.top() + y + offsetY + d));
    canvas->restore();
}

void DrawComboButton(QPainter* canvas, QWidget* window, const QRect& r, bool themed, bool)
{
    // The button is 16 pixels wide and ends two pixels before the cell's right edge: with Right at
    // 100 it covers 82 to 98.
    QRect b = MakeRect(RectRight(r) - 16, r.top() + 1, RectRight(r), RectBottom(r) - 1).translated(-2, 0);
    if (themed) {
        // The handle is owned here and must be closed. Without an active theme it is null, and the
        // two calls that follow then do nothing.
        HTHEME theme = OpenThemeData(window, QStringLiteral("combobox"));
        DrawThemeBackground(theme, canvas, 1, 1, b, nullptr);
        CloseThemeData(theme);
        return;
    }
    QStyleOption opt;
    opt.rect = b;
    opt.palette = window ? window->palette() : QApplication::palette();
    opt.state = QStyle::State_Enabled;
    QStyle* style = window ? window->style() : QApplication::style();
    canvas->fillRect(b, opt.palette.button());
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, canvas, window);
}

namespace {

// The bitmap with every pixel of its top-left pixel's colour replaced by `background`.
QImage OnBackground(const QImage& bitmap, TColor background)
{
    // In RGB32 every pixel is one QRgb with an opaque alpha, so whole values can be compared
    // directly.
    QImage work = bitmap.convertToFormat(QImage::Format_RGB32);
    // Read before the loop, because the loop overwrites this very pixel first.
    const QRgb transparent = work.pixel(0, 0);
    const QRgb back = GridQColor(background).rgb();
    for (int y = 0; y < work.height(); ++y) {
        // scanLine detaches the image from shared data, so the caller's bitmap keeps its pixels.
        auto* line = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            if (line[x] == transparent)
                line[x] = back;
    }
    return work;
}

// The replacement is made once per bitmap and background, so a repaint only copies pixels. A
// changed bitmap gets a new cache key, so a stale picture is never shown.
const QImage& KeyedOnBackground(const QImage& bitmap, TColor background)
{
    static QHash<QPair<qint64, TColor>, QImage> cache;
    const QPair<qint64, TColor> key(bitmap.cacheKey(), background);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // The whole cache is dropped once it holds 513 entries; dropped pictures are simply made
    // again.
    if (cache.size() > 512) // cell bitmaps come and go; the glyphs are few
        cache.clear();
    // The reference points into the cache and may be invalid after the next call, so it has to be
    // used at once, as DrawBitmapTransp does.
    return *cache.insert(key, OnBackground(bitmap, background));
}

} // namespace

void DrawBitmapTransp(QPainter* canvas, const QImage& bitmap, TColor background, const QRect& r)
{
    // Pixel (0, 0) is read later on, so an image without pixels must stop here.
    if (bitmap.isNull())
        return;
    canvas->drawImage(r.topLeft(), KeyedOnBackground(bitmap, background));
}

void RegisterGridBitmap(const QString& name, const QImage& image)
{
    // Upper-casing makes registered names case-insensitive; registering a name again replaces its
    // picture.
    BitmapRegistry().insert(name.toUpper(), image);
}

QImage GridBitmap(const QString& name)
{
    const auto it = BitmapRegistry().constFind(name.toUpper());
    if (it != BitmapRegistry().constEnd())
        return *it;
    // Reached only for unregistered names. The path keeps the name's own case, which Qt resource
    // lookup distinguishes.
    QImage image(QStringLiteral(":/grid/%1.png").arg(name));
    if (image.isNull())
        throw EResNotFound("Resource " + name.toStdString() + " not found");
    return image;
}

void DrawBitmapResourceTransp(QPainter* canvas, TColor background, const QRect& r, const QString& resourceName)
{
    DrawBitmapTransp(canvas, GridBitmap(resourceName), background, r);
}
