// The pictures of the readouts, drawn in code in grey 0x808080 (unlit, becomes the palette's
// Low colour) and silver 0xC0C0C0 (lit, becomes High) on black, without antialiasing so that
// recolouring finds every pixel: the matrix cells, the LCD digit strips, clock separators and
// AM/PM images.
#include "components/ui/Uiresources.h"

#include <QPainter>
#include <QHash>
#include <algorithm>
#include <functional>

namespace {

constexpr QRgb Black = 0xFF000000, Grey = 0xFF808080, Silver = 0xFFC0C0C0;

QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Black);
    return img;
}

// One unlit character cell: 5 x 7 grey dots of p pixels at the places the matrix lights them;
// the larger dots get a silver glint in the middle.
QImage MatrixCell(int w, int h, int p)
{
    QImage img = Blank(w, h);
    QPainter g(&img);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            const int x = w - p - (p + 1) * c, y = (p + 1) * r;
            g.fillRect(x, y, p, p, QColor::fromRgb(Grey));
            if (p >= 3)
                g.fillRect(x + p / 2, y + p / 2, 1, 1, QColor::fromRgb(Silver));
        }
    return img;
}

// Seven segments as rectangles in a glyph of w x h at x0: bit 0 top, 1 middle, 2 bottom,
// 3 upper left, 4 upper right, 5 lower left, 6 lower right (as the segment digits number them).
void Segments(QPainter& g, int x0, int w, int h, int litBits, int drawnBits)
{
    const int m = w >= 7 ? 1 : 0;
    const int left = x0 + m, right = x0 + w - m; // exclusive right
    const int t = std::max(1, (w + 2) / 6);
    const int mid = (h - t) / 2;
    const QRect bars[7] = {
        QRect(left + t, 0, right - left - 2 * t, t),
        QRect(left + t, mid, right - left - 2 * t, t),
        QRect(left + t, h - t, right - left - 2 * t, t),
        QRect(left, t, t, mid - t),
        QRect(right - t, t, t, mid - t),
        QRect(left, mid + t, t, h - t - mid - t),
        QRect(right - t, mid + t, t, h - t - mid - t),
    };
    for (int i = 0; i < 7; ++i)
        if (drawnBits & (1 << i))
            g.fillRect(bars[i], QColor::fromRgb(litBits & (1 << i) ? Silver : Grey));
}

constexpr int DigitBits[10] = {0x7D, 0x50, 0x37, 0x57, 0x5A, 0x4F, 0x6F, 0x51, 0x7F, 0x5F};

// 13 glyphs: 0-9, blank (all unlit), unlit minus, lit minus.
QImage DigitStrip(int w, int h)
{
    QImage img = Blank(w * 13, h);
    QPainter g(&img);
    for (int i = 0; i < 10; ++i)
        Segments(g, i * w, w, h, DigitBits[i], 0x7F);
    Segments(g, 10 * w, w, h, 0, 0x7F);
    Segments(g, 11 * w, w, h, 0, 0x02);
    Segments(g, 12 * w, w, h, 0x02, 0x02);
    return img;
}

// Two silver dots at a third and two thirds of the height.
QImage Separator(int w, int h)
{
    QImage img = Blank(w, h);
    QPainter g(&img);
    const int d = std::max(1, std::min(w - 2, h / 8));
    const int x = (w - d) / 2;
    g.fillRect(x, h / 3 - d / 2, d, d, QColor::fromRgb(Silver));
    g.fillRect(x, 2 * h / 3 - d / 2, d, d, QColor::fromRgb(Silver));
    return img;
}

// Letters of 3 x 5 dots for the AM/PM labels.
constexpr quint16 Letter3x5[3][5] = {
    {0b010, 0b101, 0b111, 0b101, 0b101}, // A
    {0b101, 0b111, 0b111, 0b101, 0b101}, // M
    {0b110, 0b101, 0b110, 0b100, 0b100}, // P
};

void Label(QPainter& g, int x, int y, int first, bool lit)
{
    const QColor c = QColor::fromRgb(lit ? Silver : Grey);
    for (int k = 0; k < 2; ++k) {
        const int letter = k == 0 ? first : 1;
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (Letter3x5[letter][r] & (4 >> b))
                    g.fillRect(x + k * 4 + b, y + r, 1, 1, c);
    }
}

// Two halves of AM above PM: the left half with PM lit, the right half with AM lit. Halves
// too small for letters show a bar per label.
QImage AmPm(int w, int h)
{
    QImage img = Blank(w, h);
    QPainter g(&img);
    const int half = w / 2;
    for (int side = 0; side < 2; ++side) {
        const int x0 = side * half;
        const bool amLit = side == 1;
        if (half >= 8 && h >= 12) {
            const int x = x0 + (half - 7) / 2, top = (h - 12) / 2;
            Label(g, x, top, 0, amLit);
            Label(g, x, top + 7, 2, !amLit);
        } else {
            const int bh = std::max(1, (h - 1) / 2);
            g.fillRect(x0 + 1, 0, half - 2, bh, QColor::fromRgb(amLit ? Silver : Grey));
            g.fillRect(x0 + 1, h - bh, half - 2, bh, QColor::fromRgb(amLit ? Grey : Silver));
        }
    }
    return img;
}

// A slider knob: a raised face with a grip line across, its corners in the see-through
// colour (the bitmap's bottom-left pixel).
QImage Thumb(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFF000000);
    QPainter g(&img);
    g.fillRect(1, 0, w - 2, h, QColor(0xC0, 0xC0, 0xC0));
    g.fillRect(0, 1, w, h - 2, QColor(0xC0, 0xC0, 0xC0));
    g.fillRect(1, 1, w - 2, 1, Qt::white);
    g.fillRect(1, 1, 1, h - 2, Qt::white);
    g.fillRect(1, h - 2, w - 2, 1, QColor(0x60, 0x60, 0x60));
    g.fillRect(w - 2, 1, 1, h - 2, QColor(0x60, 0x60, 0x60));
    if (w > h)
        g.fillRect(3, h / 2 - 1, w - 6, 2, QColor(0x20, 0x20, 0x20));
    else
        g.fillRect(w / 2 - 1, 3, 2, h - 6, QColor(0x20, 0x20, 0x20));
    return img;
}

// Three arrows of w x h in clGreen and clLime on fuchsia (the see-through colour): disabled (an
// outline only), normal (lit), pressed (dark, one pixel further down and right).
QImage SpinArrows(int w, int h, int turn)
{
    QImage img(w * 3, h, QImage::Format_RGB32);
    img.fill(0xFFFF00FF);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing, false);
    const QColor green(0, 0x80, 0), lime(0, 0xFF, 0);
    for (int i = 0; i < 3; ++i) {
        g.save();
        const double shift = i == 2 ? 1 : 0;
        g.translate(i * w + w / 2.0 + shift, h / 2.0 + shift);
        g.rotate(turn);
        // An upward triangle in the unrotated frame, fitting the smaller side.
        const bool across = turn % 180 != 0;
        const double bw = (across ? h : w) - 6, bh = (across ? w : h) - 6;
        const QPolygonF tri({QPointF(0, -bh / 2), QPointF(bw / 2, bh / 2), QPointF(-bw / 2, bh / 2)});
        g.setPen(QPen(i == 1 ? green : i == 2 ? lime : green, 1));
        g.setBrush(i == 0 ? Qt::NoBrush : QBrush(i == 1 ? lime : green));
        g.drawPolygon(tri);
        g.restore();
    }
    return img;
}

// Four arrows of 13 x 13 (up, down, left, right) on black: unlit ones grey with a silver rim
// at the tip, lit ones silver.
QImage JoypadArrows(bool lit)
{
    QImage img = Blank(52, 13);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing, false);
    const int turns[4] = {0, 180, 270, 90};
    for (int i = 0; i < 4; ++i) {
        g.save();
        g.translate(i * 13 + 6.5, 6.5);
        g.rotate(turns[i]);
        const QPolygonF tri({QPointF(0, -5.5), QPointF(5.5, 4.5), QPointF(-5.5, 4.5)});
        g.setPen(Qt::NoPen);
        g.setBrush(QColor::fromRgb(lit ? Silver : Grey));
        g.drawPolygon(tri);
        g.restore();
    }
    return img;
}

struct LcdArt {
    const char* num;
    int w, h;
    const char* sep;
    int sepW;
    const char* ampm;
    int ampmW;
};

constexpr LcdArt Lcds[] = {
    {"NUM13x24", 13, 24, "CLOCKSEP1", 6, "AMPM13x24", 20},
    {"NUM11x20", 11, 20, "CLOCKSEP2", 6, "AMPM11x20", 20},
    {"NUM7x13", 7, 13, "CLOCKSEP3", 3, "AMPM7x13", 14},
    {"NUM12x17", 12, 17, "CLOCKSEP4", 7, "AMPM12x17", 20},
    {"NUM5x7", 4, 7, "CLOCKSEP5", 3, "AMPM5x7", 12},
};

} // namespace

void AddDisplayArt(QHash<QString, std::function<QImage()>>& Makers)
{
    Makers.insert(QStringLiteral("VRMATRIXLED9x13"), [] { return MatrixCell(9, 13, 1); });
    Makers.insert(QStringLiteral("VRMATRIXLED14x20"), [] { return MatrixCell(14, 20, 2); });
    Makers.insert(QStringLiteral("VRMATRIXLED19x27"), [] { return MatrixCell(19, 27, 3); });
    Makers.insert(QStringLiteral("VRSWITCHTHUMB_VERT"), [] { return Thumb(24, 12); });
    Makers.insert(QStringLiteral("VRSWITCHTHUMB_HORI"), [] { return Thumb(12, 24); });
    Makers.insert(QStringLiteral("ARROWS_UP"), [] { return SpinArrows(21, 16, 0); });
    Makers.insert(QStringLiteral("ARROWS_DOWN"), [] { return SpinArrows(21, 16, 180); });
    Makers.insert(QStringLiteral("ARROWS_LEFT"), [] { return SpinArrows(17, 21, 270); });
    Makers.insert(QStringLiteral("ARROWS_RIGHT"), [] { return SpinArrows(17, 21, 90); });
    Makers.insert(QStringLiteral("IMAGESOFF"), [] { return JoypadArrows(false); });
    Makers.insert(QStringLiteral("IMAGESON"), [] { return JoypadArrows(true); });
    for (const LcdArt& a : Lcds) {
        Makers.insert(QLatin1String(a.num), [a] { return DigitStrip(a.w, a.h); });
        Makers.insert(QLatin1String(a.sep), [a] { return Separator(a.sepW, a.h); });
        Makers.insert(QLatin1String(a.ampm), [a] { return AmPm(a.ampmW, a.h); });
    }
}
