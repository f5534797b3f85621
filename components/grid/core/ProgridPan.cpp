// Middle-button panning: the pan origin with its focus-point glyph, the 10 ms step towards the
// pointer, the direction cursors, and what ends it. Glyphs and cursors are drawn here in code.
#include "components/grid/core/Progrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <algorithm>

namespace {

constexpr int kGlyphSize = 32;
constexpr int kDeadZone = 5;
constexpr int kPanIntervalMs = 10;
// The colour the glyphs are drawn on; DrawIntelliFocusPoint turns it white.
constexpr QRgb kGlyphKey = qRgb(255, 0, 255);

// A filled arrow head at the centre c pointing along (dx, dy), each -1..1.
void Arrow(QPainter& p, QPointF c, int dx, int dy, double size)
{
    const double len = std::hypot(double(dx), double(dy));
    const double ux = dx / len, uy = dy / len;
    const QPointF tip = c + QPointF(ux, uy) * size;
    const QPointF back = c - QPointF(ux, uy) * size * 0.2;
    const QPointF side(-uy * size * 0.7, ux * size * 0.7);
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(back + side);
    path.lineTo(back - side);
    path.closeSubpath();
    p.fillPath(path, Qt::black);
}

// The origin mark: a ring with a dot, as the glyphs and the resting cursor show it.
void OriginMark(QPainter& p, QPointF c, double radius)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 1.5, 1.5);
}

// The glyph at the pan origin, kept as a widget over the cells so that erasing it repaints
// nothing beneath.
class TIntelliFocusPoint : public QWidget {
public:
    explicit TIntelliFocusPoint(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(kGlyphSize, kGlyphSize);
        hide();
    }
    void SetPan(int pan)
    {
        if (pan != FPan)
            SetGlyph(TProStringGrid::IntelliFocusGlyph(TProStringGrid::TIntelliPan(pan)));
        FPan = pan;
    }
    void SetGlyph(const QImage& glyph)
    {
        // Every pixel of the glyph's own background colour becomes white.
        QImage img = glyph.convertToFormat(QImage::Format_RGB32);
        const QRgb key = img.pixel(0, 0);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (line[x] == key)
                    line[x] = qRgb(255, 255, 255);
        }
        FImage = img;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FImage);
    }

private:
    QImage FImage;
    int FPan = -1;
};

} // namespace

QImage TProStringGrid::IntelliFocusGlyph(TIntelliPan Pan)
{
    QImage img(kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    img.fill(kGlyphKey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF c(kGlyphSize / 2.0, kGlyphSize / 2.0);
    OriginMark(p, c, 5);
    const bool vertical = Pan == ipVertical || Pan == ipBoth;
    const bool horizontal = Pan == ipHorizontal || Pan == ipBoth;
    if (vertical) {
        Arrow(p, c + QPointF(0, -9), 0, -1, 5);
        Arrow(p, c + QPointF(0, 9), 0, 1, 5);
    }
    if (horizontal) {
        Arrow(p, c + QPointF(-9, 0), -1, 0, 5);
        Arrow(p, c + QPointF(9, 0), 1, 0, 5);
    }
    return img;
}

QImage TProStringGrid::PanCursorImage(int dx, int dy)
{
    QImage img(kGlyphSize, kGlyphSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kGlyphSize / 2.0, kGlyphSize / 2.0);
    // A white halo keeps the cursor readable over dark cells.
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(c, 5, 5);
    OriginMark(p, c, 5);
    if (dx == 0 && dy == 0) {
        for (auto [x, y] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
            Arrow(p, c + QPointF(x, y) * 10, x, y, 4);
    } else {
        const double len = std::hypot(double(dx), double(dy));
        Arrow(p, c + QPointF(dx / len, dy / len) * 10, dx, dy, 6);
    }
    return img;
}

bool TProStringGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (PanMousePress(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (FPanning)
            FPanPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::Wheel:
    case QEvent::ToolTip:
        // While panning the wheel does nothing and no hint shows.
        if (FPanning) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::ToolTip)
            return CMHintShow(static_cast<QHelpEvent*>(event));
        break;
    case QEvent::CursorChange:
        CMCursorChanged();
        break;
    case QEvent::Leave:
        PointerLeft();
        break;
    case QEvent::Paint:
        // Whatever moved the cells (scrolling, hiding, sizing, resizing) repaints them: the
        // controls placed in cells are put back on their cells first.
        if (FCellControlCount > 0)
            CellControlsUpdate();
        break;
    default:
        break;
    }
    return TBaseGrid::viewportEvent(event);
}

bool TProStringGrid::PanMousePress(QMouseEvent* event)
{
    if (FPanning) {
        StopPanning();
        // The middle button only ends panning; the others go on to do their own work.
        return event->button() == Qt::MiddleButton;
    }
    if (event->button() != Qt::MiddleButton || IntelliPan() == ipNone || RowCount() <= FixedRows())
        return false;
    StartPanning(event->position().toPoint());
    return true;
}

void TProStringGrid::StartPanning(QPoint Origin)
{
    FSavedPanCursor = viewport()->cursor();
    FSavedPanMouseTracking = viewport()->hasMouseTracking();
    viewport()->setMouseTracking(true);
    viewport()->setCursor(QCursor(QPixmap::fromImage(PanCursorImage(0, 0)), kGlyphSize / 2, kGlyphSize / 2));
    FPanning = true;
    FPanDirection = 4; // at rest
    FPanOrigin = Origin;
    FPanPoint = Origin;
    if (!FPanTimer) {
        FPanTimer = new QTimer(this);
        FPanTimer->setInterval(kPanIntervalMs);
        QObject::connect(FPanTimer, &QTimer::timeout, this, [this] { PanTimerTick(); });
    }
    FPanTimer->start();
    DrawIntelliFocusPoint();
}

void TProStringGrid::StopPanning()
{
    if (!FPanning)
        return;
    FPanTimer->stop();
    viewport()->setCursor(FSavedPanCursor);
    viewport()->setMouseTracking(FSavedPanMouseTracking);
    FPanning = false;
    EraseIntelliFocusPoint();
}

void TProStringGrid::PanTimerTick()
{
    if (!FPanning)
        return;
    const QPoint d = FPanPoint - FPanOrigin;
    int dx = d.x() > kDeadZone ? 1 : d.x() < -kDeadZone ? -1 : 0;
    int dy = d.y() > kDeadZone ? 1 : d.y() < -kDeadZone ? -1 : 0;
    if (IntelliPan() == ipVertical)
        dx = 0;
    if (IntelliPan() == ipHorizontal)
        dy = 0;
    const int firstCol = FixedCols(), lastCol = ColCount() - 1 - FixedRightCols();
    const int firstRow = FixedRows(), lastRow = RowCount() - 1 - FixedFooters();
    if (lastCol >= firstCol && lastRow >= firstRow) {
        const int col = std::clamp(std::clamp(Col(), firstCol, lastCol) + dx, firstCol, lastCol);
        const int row = std::clamp(std::clamp(Row(), firstRow, lastRow) + dy, firstRow, lastRow);
        if (col != Col() || row != Row()) {
            const int top = TopRow(), left = LeftCol();
            FocusCell(col, row, true);
            if (top != TopRow() || left != LeftCol())
                EraseIntelliFocusPoint();
        }
    }
    // A new cursor only when the direction changes, not at every tick.
    const int direction = (dy + 1) * 3 + (dx + 1);
    if (direction != FPanDirection) {
        FPanDirection = direction;
        viewport()->setCursor(QCursor(QPixmap::fromImage(PanCursorImage(dx, dy)), kGlyphSize / 2, kGlyphSize / 2));
    }
    DrawIntelliFocusPoint();
}

void TProStringGrid::DrawIntelliFocusPoint()
{
    if (IntelliPan() == ipNone)
        return;
    auto* point = static_cast<TIntelliFocusPoint*>(FFocusPoint);
    if (!point) {
        point = new TIntelliFocusPoint(viewport());
        FFocusPoint = point;
    }
    point->SetPan(IntelliPan());
    point->move(FPanOrigin);
    point->show();
    point->raise();
}

void TProStringGrid::EraseIntelliFocusPoint()
{
    if (FFocusPoint)
        FFocusPoint->hide();
}
