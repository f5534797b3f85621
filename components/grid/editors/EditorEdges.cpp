/*
 * Paints bevelled edges, one-pixel frames and triangular arrows in palette colours, and joins them
 * into button faces. DrawFrameControl paints the face first, through DrawEdge or FrameRect, and
 * then passes the rectangle left inside to DrawArrow. Rings go through platform::Frame3D on a
 * working copy of the rectangle, the outer ring before the inner one, because the copy shrinks as
 * each ring is drawn.
 */
#include "components/grid/editors/EditorEdges.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

using platform::TColor;
using platform::TRect;

namespace editors {

namespace {

struct Ring {
    TColor topLeft, bottomRight;
};

// Expects a single BDR_ bit. Two bits together, such as 1 | 2 = 3, match no case and give a ring
// in the button-face colour.
Ring RingOf(unsigned bdr)
{
    switch (bdr) {
    case BDR_RAISEDOUTER: return {platform::cl3DLight, platform::cl3DDkShadow};
    case BDR_SUNKENOUTER: return {platform::clBtnShadow, platform::clBtnHighlight};
    case BDR_RAISEDINNER: return {platform::clBtnHighlight, platform::clBtnShadow};
    case BDR_SUNKENINNER: return {platform::cl3DDkShadow, platform::cl3DLight};
    default: return {platform::clBtnFace, platform::clBtnFace};
    }
}

} // namespace

void DrawEdge(QPainter& painter, TRect& r, unsigned edge, unsigned flags)
{
    TRect work = r;
    const unsigned outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const unsigned inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (outer) {
        const Ring ring = flags & BF_FLAT ? Ring{platform::clBtnShadow, platform::clBtnShadow} : RingOf(outer);
        platform::Frame3D(painter, work, ring.topLeft, ring.bottomRight, 1);
    }
    if (inner) {
        const Ring ring = flags & BF_FLAT ? Ring{platform::clBtnFace, platform::clBtnFace} : RingOf(inner);
        platform::Frame3D(painter, work, ring.topLeft, ring.bottomRight, 1);
    }
    // The fill covers only what the rings left over: a 4 by 4 rectangle with two rings has 4 - 2 *
    // 2 = 0 pixels inside and is not filled.
    if (flags & BF_MIDDLE && work.Width() > 0 && work.Height() > 0)
        platform::FillRect(painter, work, platform::clBtnFace);
    if (flags & BF_ADJUST)
        r = work;
}

void FrameRect(QPainter& painter, const TRect& r, TColor color)
{
    // Frame3D changes the rectangle it is given, so the frame is drawn on a copy and callers must
    // inflate their own rectangle to step inward.
    TRect work = r;
    platform::Frame3D(painter, work, color, color, 1);
}

void DrawArrow(QPainter& painter, const TRect& r, FrameKind kind, TColor color)
{
    if (kind == FrameKind::ButtonPush)
        return;
    // A solid triangle of 4 rows (7 pixels at its base), smaller in tight rectangles.
    const int room = std::min(r.Width(), r.Height());
    // A 12 by 20 rectangle gives 12 / 3 = 4 rows, while one 2 pixels wide gives 0, raised to 1, a
    // single dot.
    const int size = std::clamp(room / 3, 1, 4);
    const int cx = r.Left + r.Width() / 2;
    const int cy = r.Top + r.Height() / 2;
    painter.save();
    // Without a pen, drawRect fills exactly the width and height given; a pen would make each row
    // one pixel larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ToQColor(color));
    const int top = cy - size / 2, left = cx - size / 2;
    for (int j = 0; j < size; ++j) {
        // Row (or column) j from the top (or left); the tip is where the half-width is 0.
        const int grows = j, shrinks = size - 1 - j;
        switch (kind) {
        case FrameKind::ScrollUp:
            // With size 4 the rows are 1, 3, 5 and 7 pixels wide, always odd, so the tip sits
            // exactly on cx.
            painter.drawRect(QRect(cx - grows, top + j, 2 * grows + 1, 1));
            break;
        case FrameKind::ScrollDown:
        case FrameKind::ScrollComboBox:
            painter.drawRect(QRect(cx - shrinks, top + j, 2 * shrinks + 1, 1));
            break;
        case FrameKind::ScrollLeft:
            painter.drawRect(QRect(left + j, cy - grows, 1, 2 * grows + 1));
            break;
        case FrameKind::ScrollRight:
            painter.drawRect(QRect(left + j, cy - shrinks, 1, 2 * shrinks + 1));
            break;
        case FrameKind::ButtonPush:
            break;
        }
    }
    painter.restore();
}

void DrawFrameControl(QPainter& painter, const TRect& r, FrameKind kind, bool pushed, bool flat,
                      bool enabled)
{
    TRect inside = r;
    // A flat face looks the same pushed or not; only the shift of the arrow below shows the press.
    if (flat) {
        FrameRect(painter, inside, platform::clBtnShadow);
        inside.Inflate(-1, -1);
        if (inside.Width() > 0 && inside.Height() > 0)
            platform::FillRect(painter, inside, platform::clBtnFace);
    } else {
        // BF_ADJUST is needed here so that the arrow is centred inside the rings.
        DrawEdge(painter, inside, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    }
    TRect arrow = inside;
    if (pushed)
        arrow.Offset(1, 1);
    DrawArrow(painter, arrow, kind, enabled ? platform::clBtnText : platform::clGrayText);
}

} // namespace editors
