#pragma once
// Off-screen pictures at the screen's resolution. A control that composes its picture in an image
// makes it here at the widget's device pixel ratio, so that on a 2x screen its texts, scales and
// curves are drawn with four pixels per point instead of one pixel enlarged; painters on such an
// image still draw in points, so the control's geometry does not change. Callers rely on:
// `LogicalSize` is the size in points (the pixel size of a plain image), `FitsDevice` tells when
// a kept picture must be made again (another size, or the window moved to a screen of another
// ratio), and `DeviceRect` turns a rectangle in points into the image's own pixels for copies and
// source rectangles.
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

namespace platform {

// The ratio a widget is shown at now (1 for no widget).
qreal WidgetRatio(const QWidget* widget);
// The ratio of the device a painter draws on (1 when it cannot tell).
qreal PainterRatio(const QPainter& painter);

// An image of `logical` points at `ratio` device pixels a point, not filled.
QImage DeviceImage(QSize logical, qreal ratio, QImage::Format format = QImage::Format_RGB32);
// The size of `image` in points.
QSize LogicalSize(const QImage& image);
// Whether `image` holds `logical` points at `ratio`.
bool FitsDevice(const QImage& image, QSize logical, qreal ratio);
// `logical` (points on `image`) in the image's pixels, rounded outwards.
QRect DeviceRect(const QImage& image, const QRect& logical);

} // namespace platform
