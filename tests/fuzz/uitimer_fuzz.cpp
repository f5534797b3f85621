// Drives Ui timers and threads through random sequences of start, stop, reconfiguration,
// hand-offs and destruction, under ASan and UBSan: no leak, no use after free, no hang.
#include "components/ui/Uithreads.h"

#include <QCoreApplication>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
QCoreApplication* App = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    App = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<TUiTimer> timer;
    std::unique_ptr<TUiThread> thread;
    std::atomic<int> ticks = 0;
    const size_t ops = size < 64 ? size : 64;
    for (size_t i = 0; i < ops; ++i) {
        const uint8_t op = data[i];
        switch (op % 9) {
        case 0:
            if (timer)
                timer.reset();
            else
                timer = std::make_unique<TUiTimer>();
            break;
        case 1:
            if (timer)
                timer->SetInterval(op / 9 % 4);
            break;
        case 2:
            if (timer)
                timer->SetEnabled(!timer->Enabled());
            break;
        case 3:
            if (timer)
                timer->SetSyncEvent(!timer->SyncEvent());
            break;
        case 4:
            if (timer)
                timer->SetTimerType(timer->TimerType() == ttThread ? ttSystem : ttThread);
            break;
        case 5:
            if (timer) {
                if (timer->OnTimer())
                    timer->SetOnTimer(nullptr);
                else
                    timer->SetOnTimer([&ticks](platform::TObject*) { ++ticks; });
            }
            break;
        case 6:
            QCoreApplication::processEvents();
            break;
        case 7:
            if (thread)
                thread.reset();
            else {
                thread = std::make_unique<TUiThread>();
                thread->SetSyncEvent(op & 0x10);
                thread->SetOnExecute([&ticks](platform::TObject*) { ++ticks; });
            }
            break;
        case 8:
            if (thread)
                thread->SetEnabled(!thread->Enabled());
            break;
        }
    }
    timer.reset();
    thread.reset();
    QCoreApplication::processEvents();
    return 0;
}
