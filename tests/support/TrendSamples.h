#pragma once
// The samples a trend recorder took: its records less the separators (a record whose time is 0)
// that mark where its recording paused and went on.
#include "components/gauges/trend/Gatrend.h"

namespace testsupport {

inline int TrendSamples(const TGaTrend* trend)
{
    int samples = 0;
    TDateTime time = 0;
    for (int i = 0; i < trend->RecordCount(); ++i)
        samples += trend->ReadRecTime(i, time) && time != 0.0;
    return samples;
}

} // namespace testsupport
