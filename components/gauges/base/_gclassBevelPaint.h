#pragma once
// Painting of the gauge frame settings (TGaSBevel) onto a gauge's canvas: the gradient 3D frame,
// the outline lines, and the filled form that gauges paint their background with. R shrinks to
// the area inside the frame, its spacing and its offset.
#include "components/gauges/base/_gclassSettings.h"

#include <QPainter>
#include <QRect>

// The frame lines of Width steps, colours interpolated between the From and To colours.
void GaSBevelPaintGradBevel(const TGaSBevel& Bevel, QPainter& C, QRect& R, bool Raised, bool Filled, TColor Color);
// The frame without filling.
void GaSBevelPaintBevel(TGaSBevel& Bevel, QPainter& C, QRect& R);
// The frame on the rectangle filled with the bevel's colour (and its surface gradient).
void GaSBevelPaintFilledBevel(TGaSBevel& Bevel, QPainter& C, QRect& R);
// The round frame of round gauges: the 30 x 30 gradient picture stretched to the square of R's
// width D (turned by 180 degrees when lowered), clipped to the ellipse, lines and inner face.
// Nothing, and R unchanged, below 5 pixels or without the gradient picture. DX, DY are kept for
// callers whose canvas origin differs from the control's; the clip is in canvas coordinates.
void GaSBevelPaintRoundBevel(TGaSBevel& Bevel, QPainter& C, QRect& R, int DX = 0, int DY = 0);
