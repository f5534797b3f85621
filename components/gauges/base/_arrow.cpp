/*
 * Computes needle polygons for a square frame, deriving most sizes by integer division from half
 * its width, and packs the settings that describe them into the first point. GaArrowField writes
 * through GaArrowSettings, and GaReadArrowSettings undoes the packing.
 */
#include "components/gauges/base/_arrow.h"

#include <initializer_list>

void GaArrowSettings(QPoint* Points, int High, int LastIndex, int Flags, int HubRadius1, int HubRadius2)
{
    if (!Points || High < 0)
        return;
    // Settings 4, 0, 15, 3 become 0x030F0004. Working unsigned lets a HubRadius2 of 128 or more
    // use the sign bit and still read back intact.
    const quint32 packed = quint32(LastIndex & 0xFF) | quint32(Flags & 0xFF) << 8
        | quint32(HubRadius1 & 0xFF) << 16 | quint32(HubRadius2 & 0xFF) << 24;
    Points[0] = QPoint(int(packed), 0);
}

TGaArrowSettings GaReadArrowSettings(const QPoint* Points)
{
    const quint32 packed = quint32(Points[0].x());
    return {int(packed & 0xFF), int(packed >> 8 & 0xFF), int(packed >> 16 & 0xFF),
            int(packed >> 24 & 0xFF)};
}

void GaArrowField(int Style, int /*Reserved*/, const QRect& Rect, QPoint* Points, int High)
{
    if (!Points || High < 1)
        return;
    // A width of 200 gives R = 100, d = 10 and w = 6, so style 1 has corners (94,100), (106,100)
    // and (100,0).
    const int R = Rect.width() / 2, d = R / 10, w = R / 16;
    const QPoint o = Rect.topLeft();
    // lastIndex must equal the number of corners plus 1. It is stored in full even when High cuts
    // the corners short, so room for any style takes a High of 8.
    auto put = [&](int lastIndex, int flags, int hub1, int hub2, std::initializer_list<QPoint> corners) {
        GaArrowSettings(Points, High, lastIndex, flags, hub1, hub2);
        Points[1] = o + QPoint(R, R);
        int i = 2;
        for (const QPoint& p : corners) {
            if (i > High)
                break;
            Points[i++] = o + p;
        }
    };
    switch (Style) {
    case 1: put(4, 0, (d + d / 2) & 0xFF, 3, {{R - w, R}, {R + w, R}, {R, 0}}); break;
    case 2: put(4, 0, 0, 0, {{R - d, 4 * d}, {R + d, 4 * d}, {R, 0}}); break;
    case 3: put(4, 0, d, 3, {{R - w, R + 2 * d}, {R + w, R + 2 * d}, {R, 0}}); break;
    case 4:
        put(8, 0, 2, 0, {{R - w, R + d}, {R + w, R + d}, {R + w, 3 * d}, {R + 2 * d, 3 * d}, {R, 0},
                         {R - 2 * d, 3 * d}, {R - w, 3 * d}});
        break;
    case 5: put(6, 0, 2, 0, {{R - d, R + d}, {R + d, R + d}, {R + d, 2 * d}, {R, 0}, {R - d, 2 * d}}); break;
    case 6: put(5, 1, 8, 3, {{R - 1, R + 2 * d}, {R + 1, R + 2 * d}, {R + 1, 0}, {R - 1, 0}}); break;
    case 7:
        put(6, 0, w, 2, {{R - d, R}, {R - d - w, R + 2 * d}, {R + d + w, R + 2 * d}, {R + d, R}, {R, 0}});
        break;
    default: put(4, 0, 2, 0, {{R - d, R + d}, {R + d, R + d}, {R, 0}}); break;
    }
}
