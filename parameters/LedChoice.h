#pragma once
// Exclusive choices shown as LEDs: the lit LED is the choice.
#include <initializer_list>

class QObject;
class TGaLED;

namespace ledchoice {

// Lights the LED among `group` that is `clicked` and puts out the others. A click on the lit
// one leaves it lit, so there is always exactly one choice. Anything not in the group is ignored.
void Choose(QObject* clicked, std::initializer_list<TGaLED*> group);

} // namespace ledchoice
