#include "platform/ShownTimer.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// Lives as the timer's child, so it goes with the timer; it watches the widget's show and
// hide and the timer's own ticks.
class ShownTie : public QObject {
public:
    ShownTie(QTimer* timer, QWidget* widget, std::function<void()> onShow)
        : QObject(timer), timer_(timer), widget_(widget), onShow_(std::move(onShow))
    {
        setObjectName(QStringLiteral("ShownTie"));
        widget->installEventFilter(this);
        timer->installEventFilter(this);
        if (widget->isVisible())
            timer->start();
        else
            timer->stop();
    }

    ~ShownTie() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == timer_) {
            // A tick of a timer started while the widget is hidden: the timer stops there.
            if (event->type() == QEvent::Timer && (!widget_ || !widget_->isVisible())) {
                timer_->stop();
                return true;
            }
            return false;
        }
        if (watched == widget_.data()) {
            if (event->type() == QEvent::Show) {
                if (!timer_->isActive())
                    timer_->start();
                if (onShow_)
                    onShow_();
            } else if (event->type() == QEvent::Hide) {
                timer_->stop();
            }
        }
        return false;
    }

private:
    QTimer* timer_;
    QPointer<QWidget> widget_;
    std::function<void()> onShow_;
};

} // namespace

void RunWhileShown(QTimer* timer, QWidget* widget, std::function<void()> onShow)
{
    if (!timer || !widget)
        return;
    new ShownTie(timer, widget, std::move(onShow));
}

bool RunsWhileShown(const QTimer* timer)
{
    return timer
        && timer->findChild<QObject*>(QStringLiteral("ShownTie"), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace platform
