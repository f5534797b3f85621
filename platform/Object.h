#pragma once
// The root that lets any object be the sender of a notify event, the way the class library's
// change and mouse events pass their sender. Widgets inherit it beside QWidget.
#include <functional>

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace platform
