#include "platform/PortWatcher.h"
#include "platform/PortResolver.h"
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace platform {

PortWatcher::PortWatcher(QObject* parent, int intervalMs)
    : QObject(parent), timer_(new QTimer(this)), present_(LookAround())
{
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &PortWatcher::Poll);
    timer_->start();
}

void PortWatcher::SetInterval(int intervalMs)
{
    timer_->setInterval(intervalMs);
}

int PortWatcher::Interval() const
{
    return timer_->interval();
}

QStringList PortWatcher::Present() const
{
    return SortDevices(QStringList(present_.begin(), present_.end()));
}

QSet<QString> PortWatcher::LookAround()
{
    const QStringList listed = PresentSerialDevices();
    QSet<QString> found(listed.begin(), listed.end());
    for (const QString& path : ReadPortsMap())
        if (QFileInfo::exists(path))
            found.insert(path);
    return found;
}

void PortWatcher::Poll()
{
    const QSet<QString> now = LookAround();
    const QSet<QString> gone = present_ - now;
    const QSet<QString> came = now - present_;
    present_ = now;
    // Removals first: a device that was swapped for another reports its loss before the arrival.
    for (const QString& device : SortDevices(QStringList(gone.begin(), gone.end())))
        emit Removal(device);
    for (const QString& device : SortDevices(QStringList(came.begin(), came.end())))
        emit Arrival(device);
}

} // namespace platform
