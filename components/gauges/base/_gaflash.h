#pragma once
// The application-wide flash and tick service of the gauge library. Controls (or plain
// procedures) register with a code that says how often they want to hear; one tick source
// walks the list every 16 ms on the GUI thread and delivers the flash message.
//
// Codes: 2..6 toggle every 2^code ticks (the on/off phase is the LParam), 32 once per
// wall-clock second, any other value an interval in milliseconds (LParam = lateness).
//
// The tick source runs only while something that listens is shown: a control that is a widget
// counts while it is visible, a procedure and a receiver whose ticks do work unseen (the
// trend's recording) always. So the program's hidden windows, built at start, never wake it.
#include "components/gauges/base/Gaflasht.h"

#include <QtGlobal>

// Message number of the flash message, kept for readers of the interface.
constexpr int WM_FLASH = 0x464;

// Flash codes of the toggle entries.
constexpr qint64 FlashCode8Hz = 2;
constexpr qint64 FlashCode4Hz = 3;
constexpr qint64 FlashCode2Hz = 4;
constexpr qint64 FlashCode1Hz = 5;
constexpr qint64 FlashCode05Hz = 6;
constexpr qint64 FlashCodeSecond = 32;

// A receiver of the flash message. Every registered control implements it; the service calls
// it synchronously on the GUI thread. WParam is the tick counter.
class TGaFlashReceiver {
public:
    virtual void WMFlash(quint32 WParam, qint64 LParam) = 0;
    // Whether its ticks matter while it is not shown. A control that only shows its ticks (a
    // lamp's or a pointer's flashing) keeps the default: the tick source runs for it only while
    // it is visible, and it picks up its phase when it shows again.
    virtual bool TicksWhileHidden() const { return false; }

protected:
    ~TGaFlashReceiver() = default;
};

// A procedure entry: called with (tick counter, the value a control would get as LParam).
using TFlashProc = void (*)(int Count, int Param);

// The one tick source. Only the first alive instance ticks; a second one reports an error.
class TGaFlashTimer : public TGaFlash {
    Q_OBJECT
public:
    explicit TGaFlashTimer(QObject* AOwner = nullptr);
    ~TGaFlashTimer() override;

    // One walk over the list (the handler of the first instance).
    void flash();
};

void AddControl(TGaFlashReceiver* Control, qint64 Code);
void AddProc(TFlashProc Proc, qint64 Code);
void DelControl(TGaFlashReceiver* Control);
void DelProc(TFlashProc Proc);
void DelControlNo(short Index);
void DelProcNo(short Index);
void ClearFlashList();
void CreateFlashTimer();
void FreeFlashTimer();

// Read-outs of the module state.
TGaFlashTimer* FlashTimer();
quint32 FlashCounter();
int FlashListCount();
quint16 FlashTimerCount();
// Whether the tick source's timer runs (something that listens is shown, or works unseen).
bool FlashTimerTicking();
// How long the source sleeps after a walk made now: until the first entry that listens is due
// (a toggle's next change of phase, the next second, an interval's due time).
qint64 FlashNextWaitMs();
// The code registered for a receiver, or -1 when it is not registered.
qint64 FlashCodeOf(const TGaFlashReceiver* Control);
int FlashEntriesOf(const TGaFlashReceiver* Control);

// Tests: set the tick counter (to test its wrap-around) and run ticks with a manual clock
// (SetFlashClockForTests): each step advances the manual clock by msPerTick first.
void SetFlashCounterForTests(quint32 Value);
void StepFlashForTests(TGaManualFlashClock& clock, int ticks = 1, int msPerTick = 16);
