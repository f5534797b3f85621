#pragma once
// Notify events pass their sender the way the class library's change and mouse events do; any
// QObject (a widget, a settings object, a font) can be the sender.
#include <QObject>
#include <functional>

namespace platform {

using TNotifyEvent = std::function<void(QObject* Sender)>;

} // namespace platform
