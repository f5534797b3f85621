#pragma once
// The run-once guard: placed on a program's main window, it keeps a second instance of the
// program from running. Its work happens in Loaded. The instance name is the application's
// display name; the guard uses the same lock-file and local-socket mechanism as the program's
// own single instance (platform/InstanceLock.h), in the user's private runtime folder, so that
// another user's instance (or a lock another user made) never counts. A second instance fires OnExists, asks the first
// to come forward (RestorePrevInst), shows MessageText (ShowMessage) and quits (Terminate); the
// quit is queued, so that it takes effect although Loaded runs before the event loop. The first
// instance brings its window forward when asked. Where no lock can be made (no private folder,
// or an unwritable one) the program runs unguarded: no OnExists, no quit.
#include "components/ui/Uicontrols.h"

#include <memory>

namespace platform {
class InstanceLock;
}

class TUiRunOnce : public TUiComponent {
public:
    explicit TUiRunOnce(QObject* AOwner = nullptr);
    ~TUiRunOnce() override;

    QString MessageText;
    bool ShowMessage = false;
    bool Terminate = true;
    bool RestorePrevInst = true;
    TNotifyEvent OnExists;

    void Loaded();
    bool OwnsMutex() const { return FOwnsMutex; }
    // What Loaded found: another instance was running.
    bool AnotherInstance() const { return FAnotherInstance; }
    // The lock's name for the application's display name (separators cannot be part of it).
    static QString InstanceName();

private:
    std::unique_ptr<platform::InstanceLock> FLock;
    bool FOwnsMutex = false;
    bool FAnotherInstance = false;
};
