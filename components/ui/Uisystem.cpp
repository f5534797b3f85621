/*
 * Holds three independent components: a bitmap list shared by picture controls, a string list that
 * reports before and after a change, and a monitor of the lock keys. A bitmap change travels from
 * the collection through BitmapsChanged to the linked controls and then to OnChange. The key
 * monitor works both ways: Timer reads the keys into FKeys, and SetKeys writes a given set out to
 * them.
 */
#include "components/ui/Uisystem.h"

#include "components/ui/Uithreads.h"
#include "platform/LockKeys.h"

#include <QTimerEvent>
#include <algorithm>

// ---- TUiBitmapList ----

TUiBitmapList::TUiBitmapList(QObject* AOwner)
    : TUiSharedComponent(AOwner), FBitmaps(new TUiBitmaps(this))
{
    FBitmaps->OnChange = [this](QObject*) { BitmapsChanged(); };
}

void TUiBitmapList::SetBitmaps(const TUiBitmaps& Value)
{
    // Through the collection's own interface, so that one change notifies once.
    FBitmaps->BeginUpdate();
    FBitmaps->Clear();
    for (int i = 0; i < Value.GetCount(); ++i)
        FBitmaps->Add(Value.GetBitmap(i));
    FBitmaps->EndUpdate();
}

const QImage* TUiBitmapList::GetBitmap(int Index) const
{
    if (Index < 0 || Index >= FBitmaps->GetCount())
        return nullptr;
    return &FBitmaps->GetBitmap(Index);
}

void TUiBitmapList::BitmapsChanged()
{
    NotifyClients();
    Changed();
}

void TUiBitmapList::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---- TUiStringList ----

TUiStringList::TUiStringList(QObject* AOwner) : TUiComponent(AOwner)
{
}

void TUiStringList::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TUiStringList::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TUiStringList::SetItems(const QStringList& Value)
{
    Changing();
    FItems = Value;
    // A stable sort keeps strings that differ only in case in their previous order.
    if (FSorted)
        std::stable_sort(FItems.begin(), FItems.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Changed();
}

void TUiStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Reassigns the list to itself to get the sort and both events; switching sorting off leaves
    // the order as it is.
    if (Value)
        SetItems(FItems);
}

int TUiStringList::Add(const QString& S)
{
    Changing();
    int index = int(FItems.size());
    if (FSorted) {
        // Finds the place after entries equal but for case: adding "B" to "a", "b", "c" returns
        // index 2. This relies on the list already being sorted the same way.
        const auto at = std::upper_bound(FItems.begin(), FItems.end(), S, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        index = int(at - FItems.begin());
    }
    FItems.insert(index, S);
    Changed();
    return index;
}

void TUiStringList::Delete(int Index)
{
    if (Index < 0 || Index >= FItems.size())
        return;
    Changing();
    FItems.removeAt(Index);
    Changed();
}

void TUiStringList::Clear()
{
    // Clearing an empty list raises neither event.
    if (FItems.isEmpty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

// ---- TUiKeyStatus ----

const int cfLockVirtualKeys[3] = {144, 20, 145};

namespace {

platform::LockKey LockKeyOf(int VirtualKey)
{
    switch (VirtualKey) {
    case 144: return platform::LockKey::Num;
    case 20: return platform::LockKey::Caps;
    default: return platform::LockKey::Scroll;
    }
}

} // namespace

TUiKeyStatus::TUiKeyStatus(QObject* AOwner) : TUiComponent(AOwner)
{
}

TUiKeyStatus::~TUiKeyStatus()
{
    FMonitorEvents = false;
    if (FTimerId)
        killTimer(FTimerId);
}

void TUiKeyStatus::SetMonitorEvents(bool Value)
{
    if (FMonitorEvents == Value)
        return;
    FMonitorEvents = Value;
    UpdateTimer();
}

void TUiKeyStatus::UpdateTimer()
{
    // An earlier timer is stopped first, so at most one is running, and switching monitoring off
    // ends here with the id at 0.
    if (FTimerId) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
    if (!FMonitorEvents)
        return;
    FTimerId = StartPollTimer(100);
    if (FTimerId == 0)
        throw EOutOfResources("Out of resources.");
}

void TUiKeyStatus::timerEvent(QTimerEvent* Event)
{
    if (Event->timerId() == FTimerId)
        Timer();
}

void TUiKeyStatus::Timer()
{
    // Builds the set afresh on each poll: Num and Scroll on, Caps off, gives 1 + 4 = 5.
    TUiKeyStates keys = 0;
    for (int k = ksNUM; k <= ksSCROLL; ++k)
        if (platform::LockKeyOn(LockKeyOf(cfLockVirtualKeys[k])))
            keys |= KeyBit(TUiKeyStateType(k));
    if (keys != FKeys) {
        FKeys = keys;
        Changed();
    }
}

void TUiKeyStatus::SetKeys(TUiKeyStates Value)
{
    if (Value == FKeys)
        return;
    // Stored before the keys are written, so a later poll that finds them as requested sees no
    // difference and does not raise OnChange again.
    FKeys = Value;
    for (int k = ksNUM; k <= ksSCROLL; ++k)
        ChangeState(cfLockVirtualKeys[k], (Value & KeyBit(TUiKeyStateType(k))) != 0);
    Changed();
}

void TUiKeyStatus::ChangeState(int VirtualKey, bool On)
{
    const platform::LockKey key = LockKeyOf(VirtualKey);
    // Switching on a key that is already on writes nothing, as switching it off always does.
    if (On && platform::LockKeyOn(key))
        return;
    platform::SetLockKeyState(key, On);
}

void TUiKeyStatus::Changed()
{
    if (OnChange)
        OnChange(this);
}
