#pragma once
// Watches the set of present serial devices and raises arrival and removal, as a device-change
// notice would: the devices the system lists, plus the paths bound in ports.map (so that a
// pseudo-terminal link that disappears and comes back is seen too). A list or a ports.map that
// cannot be read for a moment (no descriptor left, say) changes nothing: nothing came or went.
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTimer;

namespace platform {

class PortWatcher : public QObject {
    Q_OBJECT
public:
    explicit PortWatcher(QObject* parent = nullptr, int intervalMs = 1000);

    void SetInterval(int intervalMs);
    int Interval() const;

    // The devices present at the last look, in the default order.
    QStringList Present() const;

    // Looks now (the timer does it every interval).
    void Poll();

signals:
    void Arrival(const QString& device);
    void Removal(const QString& device);

private:
    QSet<QString> LookAround();

    QTimer* timer_;
    QSet<QString> present_;
    // The system's serial-device list costs tens of milliseconds (thousands of reads under
    // /sys), which stalls the window thread and with it the link once a second. A device comes
    // and goes with its node in /dev, so the list is read again only when /dev has changed.
    qint64 devStampNs_ = -1;
    QSet<QString> listed_;
};

} // namespace platform
