#pragma once
// Roots of the gauge library: the settings object base with its change protocol, and the
// windowless and windowed control bases that batch changes between BeginUpdate and EndUpdate.
#include "platform/Object.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

using platform::TNotifyEvent;

// Base of every gauge settings object. Setters store a differing value and call Change() once;
// nested objects point their OnChange at the owner's ChangeObject so the outermost handler hears
// of a nested change with the nested object as sender.
class TGaPersistent : public QObject {
public:
    explicit TGaPersistent(QObject* Parent = nullptr) : QObject(Parent) {}

    TNotifyEvent OnChange;

    virtual void Change();
    virtual void ChangeObject(QObject* Sender);
    // Copies another settings object of the same kind; the base cannot copy and raises.
    virtual void Assign(const TGaPersistent& Source);

protected:
    // The setter rule: nothing when equal, else store and notify once.
    template <typename T> bool SetProp(T& Field, const T& Value)
    {
        if (Field == Value)
            return false;
        Field = Value;
        Change();
        return true;
    }
};

// Windowless gauge: the owner becomes its parent at once.
class TGaGraphicControl : public QWidget {
public:
    explicit TGaGraphicControl(QWidget* AOwner = nullptr);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    virtual void Invalidate();
    virtual void Change();
    virtual void ParamChange(QObject* Sender);
    // Called once the owner has set the published properties.
    virtual void Loaded() {}

    QPointer<QMenu> PopupMenu;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int FUpdateCount = 0;
};

// Windowed, focusable gauge: its final EndUpdate repaints instead of notifying.
class TGaCustomControl : public QWidget {
public:
    explicit TGaCustomControl(QWidget* AOwner = nullptr);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    virtual void Invalidate();
    virtual void Change();
    virtual void ParamChange(QObject* Sender);
    virtual void Loaded() {}

    QPointer<QMenu> PopupMenu;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int FUpdateCount = 0;
};
