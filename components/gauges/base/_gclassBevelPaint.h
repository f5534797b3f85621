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
