#pragma once
// The tray icon component: puts Icon into the desktop's notification area while Visible, with
// Hint as its tip (at most 63 characters, when ShowHint), and turns the activations the desktop
// reports into the component's mouse events:
// - a left click: MouseDown(mbLeft), Click, MouseUp(mbLeft); with LeftBtnPopup the menu opens
//   instead of Click;
// - a context request: MouseDown(mbRight), the menu, MouseUp(mbRight);
// - a double click: DblClick; a middle click: MouseDown and MouseUp with mbMiddle.
// The desktop reports no mouse moves, so OnMouseMove never fires. X and Y are the cursor
// position; the shift state is the keyboard's modifiers plus the event's own button. Enabled
// gates every event. With HideTaskBtn, minimising the window the component sits on shows the
// icon and hides that window; ShowMainForm restores it. Where the desktop has no tray, Added
// stays false, nothing fails and a minimised window stays minimised (never hidden).
#include "components/ui/Uicontrols.h"

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QPointer>
#include <memory>

class QMenu;

class TUiCustomTrayIcon : public TUiComponent {
public:
    explicit TUiCustomTrayIcon(QObject* AOwner = nullptr);
    ~TUiCustomTrayIcon() override;

    const QIcon& Icon() const { return FIcon; }
    void SetIcon(const QIcon& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* Value) { FPopupMenu = Value; }
    bool HideTaskBtn() const { return FHideTaskBtn; }
    void SetHideTaskBtn(bool Value);
    bool LeftBtnPopup() const { return FLeftBtnPopup; }
    void SetLeftBtnPopup(bool Value) { FLeftBtnPopup = Value; }
    bool Added() const { return FAdded; }
    bool Clicked() const { return FClicked; }
    // The tip the tray shows.
    const QString& TipText() const { return FTip; }

    TNotifyEvent OnClick, OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    void ShowMainForm();
    void HideMainForm();
    void ShowMenu();
    // One activation as the desktop reports it (the tray service calls it).
    void Activated(platform::TrayActivation Reason);

protected:
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    void UpdateHint();
    void UpdateSystemTray();
    void DoHideTaskBtn();
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void HookApp();
    void UnhookApp();

    std::unique_ptr<platform::TrayIcon> FTray;
    QIcon FIcon;
    bool FEnabled = true;
    QString FHint;
    bool FShowHint = false;
    QString FTip;
    bool FVisible = false;
    QPointer<QMenu> FPopupMenu;
    bool FAdded = false;
    bool FClicked = false;
    bool FHideTaskBtn = false;
    bool FLeftBtnPopup = false;
    QPointer<QWidget> FHookedWindow;
};

class TUiTrayIcon : public TUiCustomTrayIcon {
public:
    using TUiCustomTrayIcon::TUiCustomTrayIcon;
};
