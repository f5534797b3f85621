#pragma once
// 3D edges, frames and frame controls (push buttons, scroll and combo arrows) as the original
// platform draws them, pixel-exact, in the fixed system colours. The editor controls paint their
// unthemed looks with these, so a flat combo or a spin arrow looks the same on every desktop.
// Rectangles are platform::TRect (Right and Bottom just outside); only whole rectangles
// (BF_RECT) are drawn.
#include "platform/Drawing.h"

class QPainter;

namespace editors {

// Edge kinds: an outer and an inner ring, each raised or sunken.
enum : unsigned {
    BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum : unsigned { BF_RECT = 0x0F, BF_MIDDLE = 0x0800, BF_ADJUST = 0x2000, BF_FLAT = 0x4000 };

// Draws the rings of `edge`; BF_MIDDLE fills the inside with the button face, BF_FLAT draws the
// rings flat (shadow outside, face inside), BF_ADJUST leaves `r` inside the rings drawn.
void DrawEdge(QPainter& painter, platform::TRect& r, unsigned edge, unsigned flags);
// One-pixel frame of the colour around `r`.
void FrameRect(QPainter& painter, const platform::TRect& r, platform::TColor color);

enum class FrameKind { ButtonPush, ScrollComboBox, ScrollUp, ScrollDown, ScrollLeft, ScrollRight };
// A button face with its edge (sunken when pushed, a one-pixel shadow frame when flat) and, for
// the scroll kinds, the arrow in the button-text colour (grey when disabled).
void DrawFrameControl(QPainter& painter, const platform::TRect& r, FrameKind kind, bool pushed,
                      bool flat, bool enabled = true);
// The arrow alone, centred in `r`.
void DrawArrow(QPainter& painter, const platform::TRect& r, FrameKind kind, platform::TColor color);

} // namespace editors
