#pragma once
// Clicks on the gauges of the monitor and the meter-type dialog. The gauge family raises no
// click events of its own, so a small filter owned by the gauge turns the mouse event of one
// type (a release inside the gauge for a click, a double-click) into the window's handler.
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace monitorclicks {

class Hook : public QObject {
public:
    Hook(QWidget* target, QEvent::Type type, std::function<void()> handler)
        : QObject(target), type_(type), handler_(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_ && handler_) {
            auto* widget = static_cast<QWidget*>(watched);
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (type_ != QEvent::MouseButtonRelease
                || widget->rect().contains(mouse->position().toPoint()))
                handler_();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

inline void OnClick(QWidget* target, std::function<void()> handler)
{
    new Hook(target, QEvent::MouseButtonRelease, std::move(handler));
}

inline void OnDblClick(QWidget* target, std::function<void()> handler)
{
    new Hook(target, QEvent::MouseButtonDblClick, std::move(handler));
}

} // namespace monitorclicks
