#include "components/gauges/base/_gaflash.h"

#include "platform/DialogService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 OneSecondMs = 1000;
constexpr quint64 MaxLateness = 1000;

struct TFlashEntry {
    TGaFlashReceiver* Control = nullptr;
    TFlashProc Proc = nullptr;
    // The control as a widget whose visibility decides whether the entry wants ticks; none for a
    // procedure or a receiver that ticks unseen.
    QWidget* Shown = nullptr;
    qint64 Interval = 0;
    quint64 Due = 0;
    bool State = false;
};

struct FlashModule {
    std::vector<TFlashEntry> FlashList;
    quint32 FlashCounter = 0;
    quint64 LastTick = 0; // the tick count the counter last stood at (0: none yet)
    TGaFlashTimer* FlashTimer = nullptr;
    QObject* Watch = nullptr; // the tick source's child that sees listening controls show and hide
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

// Sees the listening controls show and hide, and holds the tick source while none is shown.
class ShownWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override;
};

void HoldUnlessShown()
{
    auto& m = M();
    if (!m.FlashTimer)
        return;
    bool wanted = false;
    for (const TFlashEntry& e : m.FlashList) {
        if ((e.Control || e.Proc) && (!e.Shown || e.Shown->isVisible())) {
            wanted = true;
            break;
        }
    }
    m.FlashTimer->SetHeld(!wanted);
    // A new entry may be due before the source meant to wake.
    m.FlashTimer->TickSoon();
}

bool ShownWatch::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        HoldUnlessShown();
    return false;
}

QWidget* ShownWidgetOf(TGaFlashReceiver* Control)
{
    return Control->TicksWhileHidden() ? nullptr : dynamic_cast<QWidget*>(Control);
}

void WatchShown(QWidget* widget)
{
    auto& m = M();
    if (!widget || !m.Watch)
        return;
    widget->removeEventFilter(m.Watch); // once, however often it registers
    widget->installEventFilter(m.Watch);
}

void UnwatchShown(QWidget* widget)
{
    auto& m = M();
    if (!widget || !m.Watch)
        return;
    for (const TFlashEntry& e : m.FlashList)
        if (e.Shown == widget)
            return;
    widget->removeEventFilter(m.Watch);
}

// How long the source may sleep before an entry that listens is due: a toggle's next change of
// phase, the next wall-clock second, an interval's due time. At rest a flashing lamp wakes the
// program at its own pace, not at every tick.
qint64 NextWaitMs(quint64 now, qint64 wallNow)
{
    const auto& m = M();
    const qint64 period = m.FlashTimer ? qMax<qint64>(1, m.FlashTimer->Interval()) : 16;
    const qint64 intoTick = qint64(now) - qint64(m.LastTick); // time since the counter's tick
    qint64 wait = std::numeric_limits<qint64>::max();
    for (const TFlashEntry& e : m.FlashList) {
        if ((!e.Control && !e.Proc) || (e.Shown && !e.Shown->isVisible()))
            continue;
        const qint64 code = e.Interval;
        qint64 w;
        if (code >= 2 && code <= 6) {
            const quint32 span = quint32(1) << code;
            w = qint64(span - (m.FlashCounter & (span - 1))) * period - intoTick;
        } else if (code == FlashCodeSecond) {
            w = m.NextSecond - wallNow;
        } else {
            w = e.Due > now ? qint64(e.Due - now) : 0;
        }
        wait = std::min(wait, w);
    }
    return wait == std::numeric_limits<qint64>::max() ? period : std::max<qint64>(1, wait);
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
    const quint64 t = FlashClock().TickCount();
    // The source sleeps until the next entry is due, so one walk may stand for several ticks: the
    // counter counts the ticks that passed. A test's manual clock steps one tick a walk.
    const quint64 period = qMax<quint64>(1, Interval());
    quint64 steps = 1;
    if (FlashClockIsManual() || m.LastTick == 0 || t < m.LastTick) {
        m.LastTick = t;
    } else {
        steps = qMax<quint64>(1, (t - m.LastTick) / period);
        m.LastTick = qMin(t, m.LastTick + steps * period);
    }
    m.FlashCounter += quint32(steps);
    const qint64 wallNow = FlashClock().WallMs();
    const bool secondPassed = PassSecond(wallNow);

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
    if (!ApplicationClosing())
        TickAfter(NextWaitMs(t, wallNow));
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
    QWidget* shown = ShownWidgetOf(Control);
    if (!found)
        list.push_back({Control, nullptr, shown, Code, due, false});
    GrowList();
    CreateFlashTimer();
    WatchShown(shown);
    HoldUnlessShown();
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
        list.push_back({nullptr, Proc, nullptr, Code, due, false});
    GrowList();
    CreateFlashTimer();
    HoldUnlessShown();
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
    if (Index < 0 || size_t(Index) >= list.size())
        return;
    QWidget* shown = list[size_t(Index)].Shown;
    list.erase(list.begin() + Index);
    UnwatchShown(shown);
    HoldUnlessShown();
}

void DelProcNo(short Index)
{
    DelControlNo(Index);
}

void ClearFlashList()
{
    auto& list = M().FlashList;
    std::vector<QWidget*> shown;
    for (const TFlashEntry& e : list)
        shown.push_back(e.Shown);
    list.clear();
    for (QWidget* widget : shown)
        UnwatchShown(widget);
    HoldUnlessShown();
}

void CreateFlashTimer()
{
    auto& m = M();
    if (m.FlashTimer)
        return;
    m.NextSecond = FlashClock().WallMs() + OneSecondMs;
    m.FlashTimer = new TGaFlashTimer(nullptr);
    m.Watch = new ShownWatch(m.FlashTimer);
    // Nothing listens yet: the source waits for a listener that is shown.
    m.FlashTimer->SetHeld(true);
    if (!m.PostRoutineAdded && QCoreApplication::instance()) {
        // The tick source has no owner: it goes when the application object goes.
        qAddPostRoutine(FreeOnApplicationEnd);
        m.PostRoutineAdded = true;
    }
}

void FreeFlashTimer()
{
    auto& m = M();
    m.Watch = nullptr; // goes with the source, and with it its watching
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

qint64 FlashNextWaitMs()
{
    return NextWaitMs(FlashClock().TickCount(), FlashClock().WallMs());
}

bool FlashTimerTicking()
{
    return M().FlashTimer && M().FlashTimer->Ticking();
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
