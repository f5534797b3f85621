#pragma once
// Small helpers several gauge units share. GaRoundAway rounds halves away from zero (the
// platform's rounding) where GaRound rounds them to even: sizes and positions that were laid out
// with one must keep it. GaStore sets a setting and reports whether it changed, so a control
// repaints or signals only then.
#include "platform/NumberFormat.h"

inline int GaRoundAway(double x)
{
    return int(platform::Round(x));
}

template <typename T>
bool GaStore(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
