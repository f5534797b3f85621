#pragma once
// The keyboard of a window's menu bar: every title has an Alt key of its own within its bar, and
// F10 opens the first menu. A title whose text names its key ("&File") keeps it unless an
// earlier title of the bar has that key already; any other title gets "&" before its first
// letter no earlier title has taken. A key is a character a keyboard types (platform's
// IsKeyboardKey): a title written without one ("檔案") takes, in parentheses at its end, the key
// its English title has in the bar ("檔案(&F)"). The keys follow the titles: a title a language
// sets later gets its key the same way. Callers that store a title (a language file's export)
// read it as it was given, without the "&" added here.
#include <QChar>
#include <QString>

class QMenu;
class QMenuBar;

namespace design {

// Gives `bar` its Alt keys and its window the F10 key, now and whenever a title changes.
void GiveMenuKeys(QMenuBar* bar);

// The title of `menu` as it was given, without an Alt key added by GiveMenuKeys.
QString TitleAsGiven(const QMenu* menu);

// The text of a title given `taken` keys (lower case) of the titles before it: its own key when
// it has one still free, else "&" before its first free letter or digit; `taken` gets the key.
// A title written without keyboard letters takes `english` (its English title's key), or the
// first free Latin letter, in parentheses at its end. Any other title stays as it is when no
// letter is free.
QString WithFreeMenuKey(const QString& title, QString& taken, QChar english = QChar());

} // namespace design
