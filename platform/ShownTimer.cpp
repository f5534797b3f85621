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

// Lives as the timer's child, so it goes with the timer; it keeps the shot owed while the widget
// is hidden.
class HeldTie : public QObject {
public:
    HeldTie(QTimer* timer, QWidget* widget) : QObject(timer), timer_(timer), widget_(widget)
    {
        setObjectName(QStringLiteral("HeldTie"));
        widget->installEventFilter(this);
        timer->installEventFilter(this);
        if (!widget->isVisible())
            Hold();
    }

    ~HeldTie() override
    {
        if (widget_)
            widget_->removeEventFilter(this);
    }

    void Start()
    {
        if (widget_ && widget_->isVisible()) {
            owed_ = false;
            timer_->start();
        } else if (widget_) {
            owed_ = true;
        }
    }

    void Stop()
    {
        owed_ = false;
        timer_->stop();
    }

    bool Pending() const { return owed_ || timer_->isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == timer_) {
            // A shot started directly while the widget is hidden: it is owed, not delivered.
            if (event->type() == QEvent::Timer && (!widget_ || !widget_->isVisible())) {
                Hold();
                return true;
            }
            return false;
        }
        if (watched == widget_.data()) {
            if (event->type() == QEvent::Show && owed_) {
                owed_ = false;
                timer_->start();
            } else if (event->type() == QEvent::Hide) {
                Hold();
            }
        }
        return false;
    }

private:
    void Hold()
    {
        if (!timer_->isActive())
            return;
        timer_->stop();
        owed_ = widget_ != nullptr;
    }

    QTimer* timer_;
    QPointer<QWidget> widget_;
    bool owed_ = false;
};

HeldTie* HeldTieOf(const QTimer* timer)
{
    // Only a HeldTie takes this name among a timer's children.
    return timer ? static_cast<HeldTie*>(timer->findChild<QObject*>(QStringLiteral("HeldTie"), Qt::FindDirectChildrenOnly))
                 : nullptr;
}

} // namespace

void HoldWhileHidden(QTimer* timer, QWidget* widget)
{
    if (timer && widget && !HeldTieOf(timer))
        new HeldTie(timer, widget);
}

void StartWhenShown(QTimer* timer)
{
    if (HeldTie* tie = HeldTieOf(timer))
        tie->Start();
    else if (timer)
        timer->start();
}

void StopShot(QTimer* timer)
{
    if (HeldTie* tie = HeldTieOf(timer))
        tie->Stop();
    else if (timer)
        timer->stop();
}

bool ShotPending(const QTimer* timer)
{
    if (const HeldTie* tie = HeldTieOf(timer))
        return tie->Pending();
    return timer && timer->isActive();
}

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
