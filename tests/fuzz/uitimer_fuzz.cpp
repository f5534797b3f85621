// Drives the worker threads of the Ui timer and thread components through random sequences of
// resume, suspend, interval and hand-off changes, event-loop turns and destruction, under ASan
// and UBSan: no leak, no use after free, no hang.
#include "components/ui/UithreadsWorker.h"

#include <QCoreApplication>
#include <QObject>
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
    std::atomic<int> ticks = 0;
    auto context = std::make_unique<QObject>();
    std::unique_ptr<TUiWorkerThread> worker;
    const size_t ops = size < 64 ? size : 64;
    for (size_t i = 0; i < ops; ++i) {
        const uint8_t op = data[i];
        switch (op % 8) {
        case 0:
            if (worker) {
                worker.reset();
            } else if (op & 0x10) {
                worker = std::make_unique<TUiTimerThread>(context.get(), [&ticks] { ++ticks; });
                worker->SetInterval(op >> 5);
            } else {
                worker = std::make_unique<TUiSystemThread>(context.get(), [&ticks] { ++ticks; });
            }
            break;
        case 1:
            if (worker)
                worker->Resume(QThread::NormalPriority);
            break;
        case 2:
            if (worker)
                worker->Suspend();
            break;
        case 3:
            if (worker)
                worker->SetSyncEvent(!worker->SyncEvent());
            break;
        case 4:
            if (worker)
                worker->SetInterval(op >> 3 & 3);
            break;
        case 5:
            QCoreApplication::processEvents();
            break;
        case 6:
            if (worker)
                worker->Stop();
            break;
        case 7:
            // The context goes first: queued hand-offs to it are dropped, the worker still ends.
            if (op & 0x80) {
                worker.reset();
                context = std::make_unique<QObject>();
            }
            break;
        }
    }
    worker.reset();
    QCoreApplication::processEvents();
    return 0;
}
