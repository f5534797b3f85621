#pragma once
// Caption editing in place. While language editing is on (the main window's LangTransparentButton
// is visible), a right-button release on an editable control opens the edit dialog; on a
// transparent button only every second counted release does, one count shared by all windows
// (the main window's LangEditClickCount). Every other control opens it at its first release and
// leaves that count alone. A confirmed, non-empty text becomes the caption. Which of the two a
// control gets follows from its kind, here, so that no window can pick the wrong one.
#include "platform/Controls.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace langedit {

// True while language editing is on.
bool Enabled();

// Shows the main window's language-editing button (and the bevel beside it); it stays visible.
void Enable();

// The mouse-up rule for a release on `control`: the text to set, or nothing. `rightButton` says
// which button was released.
std::optional<QString> CaptionEdit(const QWidget* control, bool rightButton);

// Watches right-button releases on a control and hands the confirmed text to `apply`. The filter
// belongs to the control.
void Install(QWidget* control, std::function<void(const QString&)> apply);

// Hands every mouse release on the control to `mouseUp`, once per release: some controls raise
// their own mouse-up event twice, which would count one release on a button as two.
void WatchReleases(QWidget* control, platform::TMouseEvent mouseUp);

} // namespace langedit
