#include "platform/PortWatcher.h"
#include "platform/PortResolver.h"
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

namespace platform {

namespace {

// The folder's change time in nanoseconds, or -1 when it can't be read (then every look reads
// the whole list, as before).
qint64 FolderStampNs(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace


PortWatcher::PortWatcher(QObject* parent, int intervalMs)
    : QObject(parent), timer_(new QTimer(this))
{
    present_ = LookAround();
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
    const qint64 stamp = FolderStampNs(QStringLiteral("/dev"));
    if (stamp < 0 || stamp != devStampNs_) {
        bool whole = false;
        const QStringList listed = PresentSerialDevices(&whole);
        listed_ = QSet<QString>(listed.begin(), listed.end());
        // A list that could not be read whole (the last whole one stood in) is read again at the
        // next look, so that a device that came meanwhile is not missed.
        devStampNs_ = whole ? stamp : -1;
    }
    QSet<QString> found = listed_;
    // A ports.map that cannot be read for a moment gives the bindings last read from it.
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
