#pragma once
// The file list's keyboard shortcuts (TFbFileListShortCuts: twelve keys and the set of actions
// they may run), its row colours by file attribute (TListItemColors), and TNewWindowProc, which
// turns mouse-wheel turns over a control into Up and Down key presses (the folder combo's
// drop-down uses it).
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

enum TFbListViewAction {
    vaCopy, vaPaste, vaCut, vaOpen, vaView, vaNewFolder, vaSelectAll, vaDelete, vaBack, vaRename,
    vaFindFile, vaRefresh
};
constexpr int kFbListViewActionCount = 12;

// A set of TFbListViewAction.
class TFbListViewActions {
public:
    constexpr TFbListViewActions() = default;
    constexpr TFbListViewActions(std::initializer_list<TFbListViewAction> members)
    {
        for (TFbListViewAction m : members)
            bits_ |= quint16(1u << m);
    }
    static constexpr TFbListViewActions All()
    {
        TFbListViewActions a;
        a.bits_ = (1u << kFbListViewActionCount) - 1;
        return a;
    }
    constexpr bool Contains(TFbListViewAction a) const { return bits_ & (1u << a); }
    constexpr bool operator==(const TFbListViewActions&) const = default;

private:
    quint16 bits_ = 0;
};

// A key with its shift state, as one value (QKeyCombination's int form); 0 is no key.
using TShortCut = int;
inline TShortCut ShortCut(int key, Qt::KeyboardModifiers shift = Qt::NoModifier)
{
    return QKeyCombination(shift, Qt::Key(key)).toCombined();
}

class TFbFileListShortCuts {
public:
    TFbFileListShortCuts() { SetDefaults(); }
    void SetDefaults();
    void ClearAll();
    void Assign(const TFbFileListShortCuts& Source) { *this = Source; }

    TShortCut scCopy = 0, scPaste = 0, scCut = 0, scOpen = 0, scView = 0, scNewFolder = 0,
              scSelectAll = 0, scDelete = 0, scBack = 0, scRename = 0, scFindFile = 0,
              scRefresh = 0;
    TFbListViewActions Actions;
};

// Font colours of rows by attribute, 0x00BBGGRR; Attr_Hidden is clGrayText.
struct TListItemColors {
    quint32 Attr_Archive = 0x00000000;
    quint32 Attr_Hidden = 0x80000011;
    quint32 Attr_Readonly = 0x00808000;
    quint32 Attr_System = 0x000000FF;
};

// Wheel turns over Control become Up (turned away from the user) and Down key presses sent to
// it; everything else passes. Restore (or destruction) takes the hook away.
class TNewWindowProc : public QObject {
public:
    explicit TNewWindowProc(QWidget* Control);
    ~TNewWindowProc() override;
    void Restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> control_;
};
