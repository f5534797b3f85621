/*
 * Paints small pictures into in-memory images with QPainter and returns them by value, keeping
 * nothing between calls. The motor glyph is built from fixed shapes at a larger size and shrunk at
 * the end. The step responses take a pair of damping and frequency values from a table, turn them
 * into curves that settle at 1, and map those onto pixel rows between two axes.
 */
#include "diagnostics/TuningPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tuningpictures {

QImage MotorGlyph(int motor)
{
    QImage image(48, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = motor == 1 ? QColor(0x2E, 0x6D, 0xB4) : QColor(0x3A, 0x8F, 0x4A);
    // Feet, body with cooling fins, end shield and shaft.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawRect(8, 33, 26, 4);
    p.setBrush(body);
    p.drawRoundedRect(6, 8, 30, 26, 4, 4);
    p.setPen(QPen(body.darker(140), 1));
    for (int y = 12; y < 32; y += 4)
        p.drawLine(9, y, 33, y);
    p.setPen(Qt::NoPen);
    p.setBrush(body.darker(130));
    p.drawRect(36, 12, 4, 18);
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(40, 19, 7, 4);
    // The motor's number on a white badge.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(21, 21), 8, 8);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(13, 13, 16, 16), Qt::AlignCenter, QString::number(motor));
    p.end();
    // 48 x 40 to 36 x 30 is a factor of 0.75 both ways, so ignoring the aspect ratio distorts
    // nothing.
    return image.scaled(36, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// A second-order step response: overshoot from the damping, speed from the natural frequency.
double Response(double t, double zeta, double omega)
{
    if (t <= 0)
        return 0;
    // Any damping of 1 or more takes the critically damped formula, which keeps the divisor below
    // from becoming zero.
    if (zeta >= 1)
        return 1 - (1 + omega * t) * std::exp(-omega * t);
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    const double phi = std::acos(zeta);
    // At t = 0 the sine of phi equals sqrt(1 - zeta * zeta), so the quotient is 1 and the curve
    // starts at 0 without a jump.
    return 1 - std::exp(-zeta * omega * t) * std::sin(wd * t + phi) / std::sqrt(1 - zeta * zeta);
}

struct CaseCurves {
    double beforeZeta, beforeOmega, afterZeta, afterOmega;
};
constexpr CaseCurves kCases[4] = {
    {0.25, 1.2, 0.75, 1.2}, // overshoot tamed
    {1.6, 0.45, 0.7, 1.3},  // slow rise made faster
    {0.35, 0.5, 0.7, 1.0},  // long settling shortened
    {0.02, 1.0, 0.6, 1.0},  // undamped made stable
};

} // namespace

QImage StepResponse(int troubleCase, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int left = 8, bottom = height - 8, top = 8, right = width - 8;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(left, bottom, left, top);
    // The set point at 45% of the height, so that an undamped swing to twice it still fits.
    const double target = bottom - (bottom - top) * 0.45;
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    p.drawLine(QPointF(left, target), QPointF(right, target));
    // Case 0 draws as case 1 and case 9 as case 4, so the index stays within 0..3.
    const CaseCurves c = kCases[qBound(1, troubleCase, 4) - 1];
    const auto curve = [&](double zeta, double omega, const QColor& colour) {
        QPainterPath path;
        const double span = 20.0;
        for (int x = 0; x <= right - left; ++x) {
            const double t = span * x / (right - left);
            // A response of 1 lands on the dashed line. At height 116 bottom is 108 and target 63,
            // so a response of 1.5 gives y = 40.5.
            const double y = bottom - (bottom - target) * Response(t, zeta, omega);
            const QPointF at(left + x, qBound<double>(top, y, bottom));
            if (x == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        p.setPen(QPen(colour, 2));
        p.drawPath(path);
    };
    // Blue is painted second and covers red where the curves meet.
    curve(c.beforeZeta, c.beforeOmega, Qt::red);
    curve(c.afterZeta, c.afterOmega, Qt::blue);
    return image;
}

} // namespace tuningpictures
