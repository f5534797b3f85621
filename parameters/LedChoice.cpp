/*
 * Checks first that the clicked object belongs to the group, so a foreign click changes nothing,
 * then sets each LED from one comparison.
 */
#include "parameters/LedChoice.h"

#include "components/gauges/controls/Galed.h"

#include <algorithm>

namespace ledchoice {

void Choose(QObject* clicked, std::initializer_list<TGaLED*> group)
{
    const bool member = std::any_of(group.begin(), group.end(),
                                    [clicked](TGaLED* led) { return led == clicked; });
    if (!member)
        return;
    for (TGaLED* led : group)
        led->SetChecked(led == clicked);
}

} // namespace ledchoice
