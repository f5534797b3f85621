#pragma once
// The wizard's pictures, drawn in code: the V/f curve (with three or four corner points, English
// or Chinese axis texts), the motor poles, the two stop methods and a wiring terminal. Callers
// rely only on each picture having a fixed size; they hold no state.
#include <QPixmap>

namespace qspictures {

QPixmap VfCurve(bool voltageOnly, bool chinese);
QPixmap MotorPoles();
QPixmap StopMethods();
QPixmap Terminal();

} // namespace qspictures
