#pragma once
// Small non-visual Ui components: the shared bitmap list from which picture controls take their
// images by index (every linked control refreshes when it changes), a component that carries a
// string list, and the lock-key status monitor. The tray icon, the file copier, the folder
// scanner and the run-once guard of the same family have headers of their own (UisystemTray.h,
// UisystemFiles.h, UisystemRunOnce.h).
#include "components/ui/Uiclasses.h"
#include "components/ui/Uicontrols.h"

#include <QStringList>

class TUiBitmapList : public TUiSharedComponent {
public:
    explicit TUiBitmapList(QObject* AOwner = nullptr);

    TUiBitmaps& Bitmaps() { return *FBitmaps; }
    const TUiBitmaps& Bitmaps() const { return *FBitmaps; }
    void SetBitmaps(const TUiBitmaps& Value);
    // The bitmap at Index, or none (null) outside 0 .. count - 1. The pointer stays valid until
    // the list changes.
    const QImage* GetBitmap(int Index) const;

    TNotifyEvent OnChange;

protected:
    // Every linked control refreshes first, then OnChange.
    void BitmapsChanged();
    virtual void Changed();

private:
    TUiBitmaps* FBitmaps;
};

class TUiStringList : public TUiComponent {
public:
    explicit TUiStringList(QObject* AOwner = nullptr);

    const QStringList& Strings() const { return FItems; }
    void SetItems(const QStringList& Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    int GetCount() const { return int(FItems.size()); }
    // Adds in order, or at its sorted place while Sorted; returns the index.
    int Add(const QString& S);
    void Delete(int Index);
    void Clear();

    // Fired with the component as sender, before and after every change of the strings.
    TNotifyEvent OnChanging, OnChange;

private:
    void Changing();
    void Changed();

    QStringList FItems;
    bool FSorted = false;
};

enum TUiKeyStateType { ksNUM, ksCAPS, ksSCROLL };
using TUiKeyStates = int; // a set: bit 1 << TUiKeyStateType
constexpr TUiKeyStates KeyBit(TUiKeyStateType Key) { return 1 << Key; }
// The virtual key of each member, in member order.
extern const int cfLockVirtualKeys[3];

// Follows the three lock keys every 100 ms while MonitorEvents is set. On this system a key is
// on when its keyboard LED is lit, or by the program's own count of its presses where the system
// exposes none (platform/LockKeys.h); SetKeys writes that program-wide view.
class TUiKeyStatus : public TUiComponent {
public:
    explicit TUiKeyStatus(QObject* AOwner = nullptr);
    ~TUiKeyStatus() override;

    bool MonitorEvents() const { return FMonitorEvents; }
    void SetMonitorEvents(bool Value);
    TUiKeyStates Keys() const { return FKeys; }
    // Writes only on a change: each key's state, then OnChange.
    void SetKeys(TUiKeyStates Value);
    TNotifyEvent OnChange;

    // One poll: the set of keys that are on; on a difference it is stored and OnChange fires.
    void Timer();
    bool TimerRunning() const { return FTimerId != 0; }

protected:
    void UpdateTimer();
    void ChangeState(int VirtualKey, bool On);
    void Changed();
    void timerEvent(QTimerEvent* Event) override;
    // The mechanism's start; 0 when the system refuses a timer. Tests make it refuse.
    virtual int StartPollTimer(int Ms) { return startTimer(Ms); }

private:
    bool FMonitorEvents = false;
    TUiKeyStates FKeys = 0;
    int FTimerId = 0;
};
