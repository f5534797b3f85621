#pragma once
// Keyboard and clipboard rules the editor controls share: the key-press event that may change or
// swallow a typed character, the typed character a key event carries (control keys as their
// character codes), and the gate that drops paste and cut while typing is not allowed (by
// shortcut, by context menu or by the middle mouse button).
#include <QChar>
#include <QObject>
#include <functional>

class QKeyEvent;
class QMenu;
class QMouseEvent;

namespace editors {

// Setting Key to 0 swallows the character; another character replaces it.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// The character a key press types: its text, or 8, 13, 27, 9 for backspace, return/enter,
// escape and tab; 0 when it types nothing.
QChar TypedChar(const QKeyEvent* event);
bool IsPasteOrCut(const QKeyEvent* event);
bool IsMiddlePaste(const QMouseEvent* event);
// Disables the paste, cut and delete entries of a line edit's standard context menu.
void DisablePasteAndCut(QMenu* menu);

} // namespace editors
