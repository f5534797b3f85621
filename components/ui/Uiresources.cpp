#include "components/ui/Uiresources.h"

#include "platform/Colors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

using namespace platform;

namespace {

enum class LampShape { Round, Rect, Square, Diamond };

struct LampArt {
    const char* code;
    LampShape shape;
    int width, height; // one lamp
};

// One lamp at most 23 x 45, so that three with the default spacing fit the 80 x 45 control.
constexpr LampArt Lamps[] = {
    {"RND", LampShape::Round, 21, 21},
    {"RECT", LampShape::Rect, 16, 30},
    {"SQR", LampShape::Square, 20, 20},
    {"DMD", LampShape::Diamond, 22, 22},
};

// Lamp colours, green, yellow, red: dark rim, dark glass, lit rim, lit glass.
constexpr QRgb LampColours[3][4] = {
    {0xFF0A3A0A, 0xFF1E5A1E, 0xFF109010, 0xFF60FF60},
    {0xFF3A3A0A, 0xFF5E5A1A, 0xFFB0A010, 0xFFFFFF70},
    {0xFF3A0A0A, 0xFF5E1A1A, 0xFFB01010, 0xFFFF7060},
};

QPainterPath LampPath(LampShape shape, const QRectF& r)
{
    QPainterPath path;
    switch (shape) {
    case LampShape::Round: path.addEllipse(r); break;
    case LampShape::Rect: path.addRoundedRect(r, 3, 3); break;
    case LampShape::Square: path.addRoundedRect(r, 2, 2); break;
    case LampShape::Diamond:
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(r.center().x(), r.bottom());
        path.lineTo(r.left(), r.center().y());
        path.closeSubpath();
        break;
    }
    return path;
}

QImage DrawLamps(const LampArt& art, bool lit)
{
    QImage img(art.width * 3, art.height, QImage::Format_RGB32);
    img.fill(Qt::black); // the transparent colour of the lamps
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QRectF r(i * art.width + 1.5, 1.5, art.width - 3, art.height - 3);
        const QColor rim = QColor::fromRgb(LampColours[i][lit ? 2 : 0]);
        const QColor glass = QColor::fromRgb(LampColours[i][lit ? 3 : 1]);
        // Glass: lighter towards the upper left, as a lamp under a light.
        QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, std::max(r.width(), r.height()) * 0.8);
        g.setColorAt(0, glass.lighter(lit ? 130 : 115));
        g.setColorAt(0.6, glass);
        g.setColorAt(1, rim);
        p.setPen(QPen(rim, 1.5));
        p.setBrush(g);
        p.drawPath(LampPath(art.shape, r));
    }
    p.end();
    // Antialiased edges must never turn pure black, which is the transparent colour.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0 && qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) < 12)
                line[x] = 0xFF000000;
    }
    return img;
}

enum class ArrowWay { Left, Right, Up, Down };

struct ArrowArt {
    const char* name;
    ArrowWay way;
};
constexpr ArrowArt Arrows[] = {
    {"LEFTARROW", ArrowWay::Left}, {"RIGHTARROW", ArrowWay::Right},
    {"UPARROW", ArrowWay::Up}, {"DOWNARROW", ArrowWay::Down},
};
// One half: 32 x 32 (at most 50 x 45, the default control).
constexpr int ArrowSize = 32;

// An upward arrow in a square of n pixels: a head over a shaft.
QPolygon UpArrow(int n)
{
    const int m = n / 2;
    return QPolygon({QPoint(m, 1), QPoint(n - 2, m), QPoint(m + n / 6, m), QPoint(m + n / 6, n - 2),
                     QPoint(m - n / 6, n - 2), QPoint(m - n / 6, m), QPoint(1, m)});
}

QImage DrawArrow(ArrowWay way)
{
    QImage img(ArrowSize * 2, ArrowSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Exactly two colours on white: no antialiasing, so the palette finds every pixel.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const int turn = way == ArrowWay::Up ? 0 : way == ArrowWay::Right ? 90 : way == ArrowWay::Down ? 180 : 270;
    for (int half = 0; half < 2; ++half) {
        p.save();
        p.translate(half * ArrowSize + ArrowSize / 2.0, ArrowSize / 2.0);
        p.rotate(turn);
        p.translate(-ArrowSize / 2.0, -ArrowSize / 2.0);
        p.setBrush(ToQColor(half == 0 ? clGreen : clLime));
        p.drawPolygon(UpArrow(ArrowSize));
        p.restore();
    }
    return img;
}

} // namespace

// The readouts' pictures (UiresourcesDisplays.cpp).
void AddDisplayArt(QHash<QString, std::function<QImage()>>& Makers);

namespace {

QHash<QString, std::function<QImage()>> Makers()
{
    QHash<QString, std::function<QImage()>> makers;
    for (const LampArt& art : Lamps) {
        makers.insert(QStringLiteral("LIGHTS_%1_OFF").arg(QLatin1String(art.code)), [art] { return DrawLamps(art, false); });
        makers.insert(QStringLiteral("LIGHTS_%1_ON").arg(QLatin1String(art.code)), [art] { return DrawLamps(art, true); });
    }
    for (const ArrowArt& art : Arrows)
        makers.insert(QLatin1String(art.name), [art] { return DrawArrow(art.way); });
    AddDisplayArt(makers);
    return makers;
}

const QHash<QString, std::function<QImage()>>& Table()
{
    static const QHash<QString, std::function<QImage()>> table = Makers();
    return table;
}

} // namespace

QImage LoadUiBitmap(const QString& Name)
{
    static QHash<QString, QImage> made;
    const auto found = made.constFind(Name);
    if (found != made.constEnd())
        return *found;
    const auto maker = Table().constFind(Name);
    if (maker == Table().constEnd())
        return QImage();
    return *made.insert(Name, (*maker)());
}

QStringList UiBitmapNames()
{
    QStringList names = Table().keys();
    names.sort();
    return names;
}
