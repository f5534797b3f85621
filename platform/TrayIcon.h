#pragma once
// One icon in the desktop's notification area (the system tray), as a small service that the
// tray component talks to: add, modify and delete the icon with its tip, and the activations the
// desktop reports (a click, a double click, a middle click, a context request). The desktop
// reports activations, not raw button presses and releases, and no mouse moves. Where the desktop
// has no tray (and offscreen), adding fails and nothing else does. Tests replace the service.
#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

enum class TrayActivation { Click, DoubleClick, MiddleClick, Context };
enum class TrayMessage { Add, Modify, Delete };

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // False when the message could not be carried out (Add without a tray).
    virtual bool Notify(TrayMessage message, const QIcon& icon, const QString& tip) = 0;
    std::function<void(TrayActivation)> OnActivated;
};

std::unique_ptr<TrayIcon> CreateTrayIcon();

using TrayIconFactory = std::function<std::unique_ptr<TrayIcon>()>;
// Tests make the icons; an empty factory restores the desktop's.
void SetTrayIconFactoryForTests(TrayIconFactory factory);

} // namespace platform
