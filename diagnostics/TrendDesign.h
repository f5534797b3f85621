#pragma once
// The designed settings of the trends on the scope and monitor windows.
class TGaTrend;

namespace designtrend {

// The scope's value trend (eight channels) and the logic trend below it.
void DesignScopeTrends(TGaTrend* valueTrend, TGaTrend* logicTrend);

// The monitor's small trend: channel 1 only.
void DesignMonitorTrend(TGaTrend* trend);

} // namespace designtrend
