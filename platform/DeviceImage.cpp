/*
 * Makes images with a device pixel ratio and converts between their points and pixels. DeviceImage
 * rounds up and LogicalSize rounds down, so at ratios of 1 or more FitsDevice recognises an image
 * by the size it was made for.
 */
#include "platform/DeviceImage.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

qreal WidgetRatio(const QWidget* widget)
{
    return widget ? widget->devicePixelRatioF() : 1.0;
}

qreal PainterRatio(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

QImage DeviceImage(QSize logical, qreal ratio, QImage::Format format)
{
    ratio = ratio > 0 ? ratio : 1.0;
    // Rounding up keeps the last partial point covered: 101 points at 1.5 need 152 pixels.
    const QSize pixels(std::max(0, int(std::ceil(logical.width() * ratio))),
                       std::max(0, int(std::ceil(logical.height() * ratio))));
    QImage image(pixels, format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QSize LogicalSize(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1.0)
        return image.size();
    // 152 / 1.5 is 101.33, giving 101 again. The small addition keeps a quotient just under a
    // whole number from losing a point.
    return QSize(int(std::floor(image.width() / ratio + 1e-9)),
                 int(std::floor(image.height() / ratio + 1e-9)));
}

bool FitsDevice(const QImage& image, QSize logical, qreal ratio)
{
    return !image.isNull() && image.devicePixelRatio() == ratio && LogicalSize(image) == logical;
}

QRect DeviceRect(const QImage& image, const QRect& logical)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1.0)
        return logical;
    const QRectF scaled(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                        logical.height() * ratio);
    // At 1.5, x 1 and width 1 span 1.5 to 3, which becomes pixels 1 to 3.
    return scaled.toAlignedRect();
}

} // namespace platform
