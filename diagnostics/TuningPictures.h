#pragma once
// Pictures of the auto-tuning and PID windows, drawn in code: the motor glyphs of the motor
// choice (a motor with its number) and the before/after step responses of the PID window's
// troubleshooting cases (the response before the fix in red, after it in blue, on speed over
// time axes).
#include <QImage>

namespace tuningpictures {

// A 36 x 30 glyph of motor 1 or 2.
QImage MotorGlyph(int motor);
// The step responses of troubleshooting case 1..4, `width` x `height`.
QImage StepResponse(int troubleCase, int width, int height);

} // namespace tuningpictures
