#pragma once
// The design values the monitor's bar gauges and the meter-type dialog's samples share: a range
// from 0 (a status value is never negative) up to the given full scale, no signal names, and a
// gauge that fills the place its layout gives it.
#include "components/gauges/base/_gclassSignal.h"

namespace monitorgauges {

template <class Gauge>
void DesignBarGauge(Gauge* gauge, float valueTo, int digitalTo, const QString& unit)
{
    gauge->SetAutoSize(false);
    TSignalSettings& s = gauge->SignalSettings();
    s.SetValueFrom(0);
    s.SetDigitalFrom(0);
    s.SetValueTo(valueTo);
    s.SetDigitalTo(digitalTo);
    s.SetName1(QString());
    s.SetName2(QString());
    if (!unit.isNull())
        s.SetValueUnit(unit);
    gauge->SetDigit(0);
}

} // namespace monitorgauges
