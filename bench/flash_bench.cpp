// Cost of one tick of the flash service: one list walk serves every registered receiver, and
// it must stay a small part of the 16 ms tick period even with far more receivers than the
// program's 57 lamps. Prints name=value lines with their bound.
#include "components/gauges/base/_gaflash.h"
#include "platform/NumericLocale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {
struct Receiver : TGaFlashReceiver {
    quint64 Calls = 0;
    void WMFlash(quint32, qint64) override { ++Calls; }
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::KeepNumbersInC();
    TGaManualFlashClock clock;
    SetFlashClockForTests(&clock);

    constexpr int Receivers = 1000;
    constexpr int Ticks = 20000;
    std::vector<Receiver> receivers(Receivers);
    const qint64 codes[] = {2, 3, 4, 5, 6, 32, 100, 250};
    for (int i = 0; i < Receivers; ++i)
        AddControl(&receivers[i], codes[i % 8]);

    QElapsedTimer timer;
    timer.start();
    StepFlashForTests(clock, Ticks, 16);
    const double perTickUs = double(timer.nsecsElapsed()) / Ticks / 1000.0;

    quint64 delivered = 0;
    for (const Receiver& r : receivers)
        delivered += r.Calls;
    const double boundUs = 1600.0; // a tenth of the tick period
    std::printf("flash_tick_us_%d_receivers=%.2f bound=%.0f %s\n", Receivers, perTickUs, boundUs,
                perTickUs <= boundUs ? "ok" : "EXCEEDED");
    std::printf("flash_messages_delivered=%llu\n", static_cast<unsigned long long>(delivered));
    ClearFlashList();
    SetFlashClockForTests(nullptr);
    return perTickUs <= boundUs ? 0 : 1;
}
