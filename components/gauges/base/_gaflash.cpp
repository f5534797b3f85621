#include "components/gauges/base/_gaflash.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <vector>

namespace {

constexpr qint64 OneSecondMs = 1000;
constexpr quint64 MaxLateness = 1000;

struct TFlashEntry {
    TGaFlashReceiver* Control = nullptr;
    TFlashProc Proc = nullptr;
    qint64 Interval = 0;
    quint64 Due = 0;
    bool State = false;
};

struct FlashModule {
    std::vector<TFlashEntry> FlashList;
    quint32 FlashCounter = 0;
    TGaFlashTimer* FlashTimer = nullptr;
    qint64 NextSecond = 0;
    quint16 FlashTimerCount = 0;
    bool PostRoutineAdded = false;
};

FlashModule& M()
{
    static FlashModule module;
    return module;
}

bool ApplicationClosing()
{
    return QCoreApplication::closingDown() || !QCoreApplication::instance();
}

quint64 DueAfter(quint64 now, qint64 interval)
{
    return interval < 0 && quint64(-interval) > now ? 0 : now + quint64(interval);
}

void GrowList()
{
    auto& list = M().FlashList;
    // Two free places ahead, as the list always had; the room grows geometrically, so adding
    // many receivers never moves the list once per ten of them.
    if (list.capacity() - list.size() < 2)
        list.reserve(std::max(list.size() * 2, list.size() + 10));
}

void FreeOnApplicationEnd()
{
    FreeFlashTimer();
    M().PostRoutineAdded = false;
}

// The wall clock may jump (time set by hand, suspend): then the mark is taken afresh from
// now rather than firing on every tick until it catches up, or staying silent for hours.
bool PassSecond(qint64 wallNow)
{
    auto& m = M();
    if (wallNow < m.NextSecond) {
        if (m.NextSecond - wallNow > 2 * OneSecondMs)
            m.NextSecond = wallNow + OneSecondMs;
        return false;
    }
    m.NextSecond += OneSecondMs;
    if (m.NextSecond <= wallNow)
        m.NextSecond = wallNow + OneSecondMs;
    return true;
}

void Deliver(const TFlashEntry& e, qint64 param)
{
    try {
        if (e.Control)
            e.Control->WMFlash(M().FlashCounter, param);
        else
            e.Proc(int(M().FlashCounter), int(param));
    } catch (...) {
        // A failing receiver must not stop the others from flashing.
    }
}

} // namespace

TGaFlashTimer::TGaFlashTimer(QObject* AOwner) : TGaFlash(AOwner)
{
    ++M().FlashTimerCount;
    if (M().FlashTimerCount == 1)
        SetOnTimer([this](QObject*) { flash(); });
    else
        platform::DialogService::MessageBox(
            QStringLiteral("Only one TGaFlashTimer per Application!\rRemove it..."),
            QStringLiteral("Error Message"), 0);
}

TGaFlashTimer::~TGaFlashTimer()
{
    --M().FlashTimerCount;
}

void TGaFlashTimer::flash()
{
    auto& m = M();
    ++m.FlashCounter;
    const quint64 t = FlashClock().TickCount();
    const bool secondPassed = PassSecond(FlashClock().WallMs());

    const size_t rounds = m.FlashList.size();
    for (size_t i = 0; i < rounds; ++i) {
        if (ApplicationClosing() || i >= m.FlashList.size())
            break;
        TFlashEntry& e = m.FlashList[i];
        if (!e.Control && !e.Proc)
            continue;
        const qint64 code = e.Interval;
        if (code >= 2 && code <= 6) {
            const bool s = (m.FlashCounter & (quint32(1) << code)) != 0;
            if (s == e.State)
                continue;
            e.State = s;
            Deliver(TFlashEntry(e), s ? 1 : 0);
        } else if (code == FlashCodeSecond) {
            if (secondPassed)
                Deliver(TFlashEntry(e), 0);
        } else {
            if (t < e.Due)
                continue;
            const quint64 late = t - e.Due <= MaxLateness ? t - e.Due : 0;
            e.Due = DueAfter(t, code) - late;
            Deliver(TFlashEntry(e), qint64(late));
        }
    }
}

void AddControl(TGaFlashReceiver* Control, qint64 Code)
{
    if (!Control)
        return;
    auto& list = M().FlashList;
    const quint64 due = DueAfter(FlashClock().TickCount(), Code);
    bool found = false;
    for (TFlashEntry& e : list) {
        if (e.Control == Control) {
            e.Interval = Code;
            e.Due = due;
            found = true;
        }
    }
    if (!found)
        list.push_back({Control, nullptr, Code, due, false});
    GrowList();
    if (!list.empty())
        CreateFlashTimer();
}

void AddProc(TFlashProc Proc, qint64 Code)
{
    if (!Proc)
        return;
    auto& list = M().FlashList;
    const quint64 due = DueAfter(FlashClock().TickCount(), Code);
    bool found = false;
    for (TFlashEntry& e : list) {
        if (!e.Control && e.Proc == Proc) {
            e.Interval = Code;
            e.Due = due;
            found = true;
        }
    }
    if (!found)
        list.push_back({nullptr, Proc, Code, due, false});
    GrowList();
    if (!list.empty())
        CreateFlashTimer();
}

void DelControl(TGaFlashReceiver* Control)
{
    if (!Control)
        return;
    auto& list = M().FlashList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Control == Control) {
            DelControlNo(short(i));
            break;
        }
    }
    if (ApplicationClosing() && list.empty())
        FreeFlashTimer();
}

void DelProc(TFlashProc Proc)
{
    if (!Proc)
        return;
    auto& list = M().FlashList;
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i].Control && list[i].Proc == Proc) {
            DelProcNo(short(i));
            break;
        }
    }
    if (ApplicationClosing() && list.empty())
        FreeFlashTimer();
}

void DelControlNo(short Index)
{
    auto& list = M().FlashList;
    if (Index >= 0 && size_t(Index) < list.size())
        list.erase(list.begin() + Index);
}

void DelProcNo(short Index)
{
    DelControlNo(Index);
}

void ClearFlashList()
{
    M().FlashList.clear();
}

void CreateFlashTimer()
{
    auto& m = M();
    if (m.FlashTimer)
        return;
    m.NextSecond = FlashClock().WallMs() + OneSecondMs;
    m.FlashTimer = new TGaFlashTimer(nullptr);
    if (!m.PostRoutineAdded && QCoreApplication::instance()) {
        // The tick source has no owner: it goes when the application object goes.
        qAddPostRoutine(FreeOnApplicationEnd);
        m.PostRoutineAdded = true;
    }
}

void FreeFlashTimer()
{
    auto& m = M();
    delete m.FlashTimer;
    m.FlashTimer = nullptr;
}

TGaFlashTimer* FlashTimer()
{
    return M().FlashTimer;
}

quint32 FlashCounter()
{
    return M().FlashCounter;
}

int FlashListCount()
{
    return int(M().FlashList.size());
}

quint16 FlashTimerCount()
{
    return M().FlashTimerCount;
}

qint64 FlashCodeOf(const TGaFlashReceiver* Control)
{
    for (const TFlashEntry& e : M().FlashList)
        if (e.Control == Control)
            return e.Interval;
    return -1;
}

int FlashEntriesOf(const TGaFlashReceiver* Control)
{
    int n = 0;
    for (const TFlashEntry& e : M().FlashList)
        n += e.Control == Control ? 1 : 0;
    return n;
}

void SetFlashCounterForTests(quint32 Value)
{
    M().FlashCounter = Value;
}

void StepFlashForTests(TGaManualFlashClock& clock, int ticks, int msPerTick)
{
    for (int i = 0; i < ticks; ++i) {
        clock.Advance(msPerTick);
        if (M().FlashTimer)
            M().FlashTimer->Timer();
    }
}
