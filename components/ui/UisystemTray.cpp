/*
 * Keeps a tray icon in step with the component's settings and turns its activations into events.
 * Changes of icon, hint and visibility lead to UpdateSystemTray, which compares FVisible, the
 * wish, with FAdded, what the tray accepted, and adds, changes or deletes the icon. Activations
 * arrive through the callback set in the constructor. An event filter on the owner's window
 * watches for minimising, and that window is hidden only once the icon is in place.
 */
#include "components/ui/UisystemTray.h"

#include "components/ui/Uisysutils.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QWidget>

using namespace platform;

namespace {

constexpr int MaxTipLength = 63; // the tray's tip field holds 63 characters and a terminator

TShiftState KeyboardShift()
{
    // Asks for the keys' state now, since a click on the tray need not bring the program an input
    // event that would refresh the stored modifiers.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

} // namespace

TUiCustomTrayIcon::TUiCustomTrayIcon(QObject* AOwner) : TUiComponent(AOwner), FTray(CreateTrayIcon())
{
    FTray->OnActivated = [this](TrayActivation reason) { Activated(reason); };
    HookApp();
}

TUiCustomTrayIcon::~TUiCustomTrayIcon()
{
    // The icon goes while FTray still exists; then the callback, which holds a bare this, is
    // cleared.
    SetVisible(false);
    FTray->OnActivated = nullptr;
    UnhookApp();
}

// Does nothing when the owner's window is unchanged; otherwise the filter leaves the old window
// first, so it sits on one window at a time.
void TUiCustomTrayIcon::HookApp()
{
    QWidget* window = GetOwnerControl(this);
    if (window == FHookedWindow)
        return;
    UnhookApp();
    FHookedWindow = window;
    if (window)
        window->installEventFilter(this);
}

void TUiCustomTrayIcon::UnhookApp()
{
    if (FHookedWindow)
        FHookedWindow->removeEventFilter(this);
    FHookedWindow = nullptr;
}

bool TUiCustomTrayIcon::eventFilter(QObject* Watched, QEvent* Event)
{
    // Queued: a window being minimised is shown again at the end of that same call.
    if (Watched == FHookedWindow && Event->type() == QEvent::WindowStateChange && FHideTaskBtn
        && FHookedWindow->isMinimized())
        QMetaObject::invokeMethod(this, [this] {
            // Checked again because the window may have been restored, or the option switched off,
            // before the queued call runs.
            if (FHideTaskBtn && FHookedWindow && FHookedWindow->isMinimized())
                DoHideTaskBtn();
        }, Qt::QueuedConnection);
    return false;
}

void TUiCustomTrayIcon::DoHideTaskBtn()
{
    // The icon first: on a desktop without a tray a hidden window could not be reached again
    // (no task bar button, no icon), so it stays minimised as any other window.
    SetVisible(true);
    if (FAdded)
        HideMainForm();
}

void TUiCustomTrayIcon::HideMainForm()
{
    if (FHookedWindow)
        FHookedWindow->hide();
}

void TUiCustomTrayIcon::ShowMainForm()
{
    if (!FHookedWindow)
        return;
    FHookedWindow->showNormal();
    FHookedWindow->raise();
    FHookedWindow->activateWindow();
}

void TUiCustomTrayIcon::SetHideTaskBtn(bool Value)
{
    FHideTaskBtn = Value;
    HookApp(); // the component may have been placed on its window since it was made
}

void TUiCustomTrayIcon::SetIcon(const QIcon& Value)
{
    FIcon = Value;
    UpdateSystemTray();
}

void TUiCustomTrayIcon::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    UpdateSystemTray();
}

void TUiCustomTrayIcon::SetHint(const QString& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    UpdateHint();
}

void TUiCustomTrayIcon::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    UpdateHint();
}

void TUiCustomTrayIcon::UpdateHint()
{
    // FHint keeps the full text: a hint of 70 characters gives a tip of its first 63.
    FTip = !FHint.isEmpty() && FShowHint ? FHint.left(MaxTipLength) : QString();
    UpdateSystemTray();
}

void TUiCustomTrayIcon::UpdateSystemTray()
{
    // Without an icon nothing is sent. SetVisible(true) then only stores the wish, and a later
    // SetIcon adds the icon.
    if (FIcon.isNull())
        return;
    if (!FVisible && FAdded) {
        FTray->Notify(TrayMessage::Delete, FIcon, FTip);
        FAdded = false;
    }
    if (FVisible) {
        // A refused Add leaves FAdded false, so the next update tries Add again rather than
        // Modify.
        if (!FAdded)
            FAdded = FTray->Notify(TrayMessage::Add, FIcon, FTip);
        else
            FTray->Notify(TrayMessage::Modify, FIcon, FTip);
    }
}

void TUiCustomTrayIcon::Activated(TrayActivation Reason)
{
    if (!FEnabled)
        return;
    const QPoint at = QCursor::pos();
    const TShiftState keys = KeyboardShift();
    switch (Reason) {
    case TrayActivation::Click:
        MouseDown(mbLeft, keys | ssLeft, at.x(), at.y());
        FClicked = true;
        if (FLeftBtnPopup) {
            // Cleared before ShowMenu so that the Click step below is skipped, even when no menu
            // is set.
            FClicked = false;
            ShowMenu();
        }
        if (FClicked) {
            FClicked = false;
            Click();
        }
        MouseUp(mbLeft, keys | ssLeft, at.x(), at.y());
        break;
    case TrayActivation::Context:
        MouseDown(mbRight, keys | ssRight, at.x(), at.y());
        // The menu's popup call does not wait for a choice, so MouseUp fires while the menu may
        // still be open.
        ShowMenu();
        MouseUp(mbRight, keys | ssRight, at.x(), at.y());
        break;
    case TrayActivation::DoubleClick:
        DblClick();
        break;
    case TrayActivation::MiddleClick:
        MouseDown(mbMiddle, keys | ssMiddle, at.x(), at.y());
        MouseUp(mbMiddle, keys | ssMiddle, at.x(), at.y());
        break;
    }
}

void TUiCustomTrayIcon::ShowMenu()
{
    if (!FPopupMenu)
        return;
    // Read before pending events run, so the menu opens where the cursor was at the request.
    const QPoint at = QCursor::pos();
    QCoreApplication::processEvents();
    if (FHookedWindow)
        FHookedWindow->activateWindow();
    if (FPopupMenu) // a pending event may have freed it
        FPopupMenu->popup(at);
}

void TUiCustomTrayIcon::Click()
{
    if (OnClick)
        OnClick(this);
}

void TUiCustomTrayIcon::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TUiCustomTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TUiCustomTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TUiCustomTrayIcon::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}
