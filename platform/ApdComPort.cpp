#include "platform/ApdComPort.h"
#include "platform/PortLockFile.h"
#include "platform/PortResolver.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

namespace {

// What one pass of the read notifier takes from the line at most, so that a device that never
// stops sending cannot hold the event loop.
constexpr qsizetype kReadPassBytes = 64 * 1024;

QString SystemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TApdComPort::TApdComPort(QObject* parent)
    : QObject(parent)
{
}

TApdComPort::~TApdComPort()
{
    Close();
}

void TApdComPort::SetOpen(bool open)
{
    using platform::SerialPortError;
    using platform::SerialPortFault;
    if (!open) {
        Close();
        return;
    }
    if (line_.IsOpen())
        return;
    const QString name = QStringLiteral("COM%1").arg(comNumber_);
    if (!pinnedPath_.isEmpty() && !QFileInfo::exists(pinnedPath_))
        throw SerialPortError(SerialPortFault::NoDevice,
                              QStringLiteral("Cannot open %1 (%2): the device is gone").arg(name, pinnedPath_),
                              pinnedPath_, ENOENT, SystemText(ENOENT));
    platform::PortsMapRead unknown;
    const QString path = pinnedPath_.isEmpty() ? platform::ResolvePort(comNumber_, &unknown) : pinnedPath_;
    if (!unknown.Known)
        throw SerialPortError(SerialPortFault::Failed,
                              QStringLiteral("Cannot open %1: %2 cannot be read: %3")
                                  .arg(name, platform::PortsMapPath(), unknown.Reason),
                              platform::PortsMapPath(), unknown.Error, unknown.Reason);
    if (path.isEmpty())
        throw SerialPortError(SerialPortFault::NoDevice,
                              QStringLiteral("Cannot open %1: no serial device for this port "
                                             "(none bound in ports.map and fewer than %2 present)")
                                  .arg(name).arg(comNumber_),
                              QString(), ENOENT, SystemText(ENOENT));
    // A lock file in the shared lock folder keeps a device only while the process it names runs;
    // what any other file there says (none, an ended process, another machine) is not asked.
    if (QFileInfo::exists(path))
        if (const auto holder = platform::PortLockHolderOf(path))
            throw SerialPortError(QStringLiteral("Cannot open %1 (%2): %3")
                                      .arg(name, path, platform::LockHolderReason(*holder)),
                                  path, *holder);
    const platform::SerialLine::OpenResult opened = line_.Open(path, LineSettings());
    if (!opened.Ok())
        OpenRefused(name, path, opened);
    readNotifier_ = new QSocketNotifier(qintptr(line_.Handle()), QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &TApdComPort::DeliverWaiting);
    writeNotifier_ = new QSocketNotifier(qintptr(line_.Handle()), QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false); // only while the system has not taken all that is queued
    connect(writeNotifier_, &QSocketNotifier::activated, this, &TApdComPort::WriteQueued);
    devicePath_ = path;
    pinnedPath_ = path;
    ++openCount_;
}

void TApdComPort::OpenRefused(const QString& name, const QString& path,
                              const platform::SerialLine::OpenResult& result)
{
    using platform::SerialPortError;
    using platform::SerialPortFault;
    SerialPortFault kind = SerialPortFault::Failed;
    QString reason = SystemText(result.Error);
    switch (result.Failed) {
    case platform::SerialLine::Step::Open:
        kind = platform::FaultOfErrno(result.Error);
        break;
    case platform::SerialLine::Step::Lock:
        if (result.Error == EWOULDBLOCK) {
            kind = SerialPortFault::InUse;
            reason = QStringLiteral("locked by another program");
        }
        break;
    case platform::SerialLine::Step::Settings:
        if (result.Error == ENOTTY) {
            reason = QStringLiteral("not a serial device");
            break;
        }
        reason = QStringLiteral("the device does not take the line settings %1 baud, %2 data bits, "
                                "parity %3, %4 stop bits (%5)")
                     .arg(baud_)
                     .arg(dataBits_)
                     .arg(parity_ == pEven  ? QStringLiteral("even")
                          : parity_ == pOdd ? QStringLiteral("odd")
                                            : QStringLiteral("none"))
                     .arg(stopBits_)
                     .arg(SystemText(result.Error));
        break;
    case platform::SerialLine::Step::None:
        break;
    }
    throw SerialPortError(kind, QStringLiteral("Cannot open %1 (%2): %3").arg(name, path, reason),
                          path, result.Error, reason);
}

void TApdComPort::Close()
{
    // The notifiers may be the ones whose signal is running now: they are let go, not deleted.
    for (QSocketNotifier** notifier : {&readNotifier_, &writeNotifier_}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    line_.Close();
    received_.clear();
    receivedAt_ = 0;
    queued_.clear();
    queuedAt_ = 0;
    devicePath_.clear();
}

bool TApdComPort::Open() const
{
    return line_.IsOpen();
}

platform::SerialLineSettings TApdComPort::LineSettings() const
{
    platform::SerialLineSettings settings;
    settings.Baud = baud_;
    settings.DataBits = dataBits_;
    settings.Parity = parity_ == pEven  ? platform::SerialParity::Even
                      : parity_ == pOdd ? platform::SerialParity::Odd
                                        : platform::SerialParity::None;
    settings.StopBits = stopBits_;
    return settings;
}

void TApdComPort::ApplyLineSettings()
{
    // A device that refuses a setting while open keeps the line as it was; the opening reports
    // what it refuses.
    if (line_.IsOpen())
        line_.Apply(LineSettings());
}

void TApdComPort::SetComNumber(int comNumber)
{
    comNumber_ = comNumber;
    pinnedPath_.clear();
}

void TApdComPort::SetBaud(int baud)
{
    if (baud <= 0)
        return;
    baud_ = baud;
    ApplyLineSettings();
}

void TApdComPort::SetDatabits(int dataBits)
{
    if (dataBits != 7 && dataBits != 8)
        return;
    dataBits_ = dataBits;
    ApplyLineSettings();
}

void TApdComPort::SetParity(TParity parity)
{
    parity_ = parity;
    ApplyLineSettings();
}

void TApdComPort::SetStopbits(int stopBits)
{
    if (stopBits != 1 && stopBits != 2)
        return;
    stopBits_ = stopBits;
    ApplyLineSettings();
}

bool TApdComPort::PutString(QByteArrayView text)
{
    return PutBlock(text);
}

bool TApdComPort::PutString(QStringView text)
{
    return PutBlock(QByteArrayView(text.toLatin1()));
}

bool TApdComPort::PutBlock(const void* buffer, qsizetype count)
{
    return PutBlock(QByteArrayView(static_cast<const char*>(buffer), count));
}

bool TApdComPort::PutBlock(QByteArrayView bytes)
{
    if (!line_.IsOpen())
        return false;
    if (bytes.isEmpty())
        return true;
    // A frame on an idle port is handed to the system now: left to the write notifier it would
    // wait for a pass of the event loop, behind every redraw the reply just caused. What the
    // system does not take at once is queued behind it and written as it takes more.
    if (queuedAt_ == queued_.size()) {
        const qsizetype taken = line_.Write(bytes.data(), bytes.size());
        if (taken < 0) {
            LineGone();
            return true; // as a write the line loses after it was queued: the close follows
        }
        bytes = bytes.sliced(taken);
        if (bytes.isEmpty())
            return true;
        queued_.clear();
        queuedAt_ = 0;
    }
    queued_.append(bytes);
    if (writeNotifier_)
        writeNotifier_->setEnabled(true);
    return true;
}

void TApdComPort::WriteQueued()
{
    while (line_.IsOpen() && queuedAt_ < queued_.size()) {
        const qsizetype taken = line_.Write(queued_.constData() + queuedAt_, queued_.size() - queuedAt_);
        if (taken < 0) {
            LineGone();
            return;
        }
        if (taken == 0)
            return; // the system's buffer is full: the notifier comes back when it has room
        queuedAt_ += taken;
    }
    queued_.clear();
    queuedAt_ = 0;
    if (writeNotifier_)
        writeNotifier_->setEnabled(false);
}

qsizetype TApdComPort::OutBuffUsed() const
{
    return line_.IsOpen() ? queued_.size() - queuedAt_ : 0;
}

char TApdComPort::GetChar()
{
    if (!line_.IsOpen() || receivedAt_ >= received_.size())
        return 0;
    return received_.at(receivedAt_++);
}

qsizetype TApdComPort::InBuffUsed() const
{
    return line_.IsOpen() ? received_.size() - receivedAt_ : 0;
}

void TApdComPort::FlushInBuffer()
{
    if (!line_.IsOpen())
        return;
    line_.DiscardInput();
    received_.clear();
    receivedAt_ = 0;
}

void TApdComPort::DeliverWaiting()
{
    if (!line_.IsOpen())
        return;
    received_.remove(0, receivedAt_);
    receivedAt_ = 0;
    char buffer[4096];
    qsizetype got = 0;
    bool gone = false;
    while (got < kReadPassBytes) {
        const qsizetype n = line_.Read(buffer, qsizetype(sizeof buffer));
        if (n < 0)
            gone = true;
        if (n <= 0)
            break;
        received_.append(buffer, n);
        got += n;
    }
    // What came before the line went is still delivered; the handler may close the port.
    const quint64 opening = openCount_;
    if (got > 0 && OnTriggerAvail)
        OnTriggerAvail(this, InBuffUsed());
    if (gone && line_.IsOpen() && opening == openCount_)
        LineGone();
}

void TApdComPort::LineGone()
{
    // A device that went away (a pulled adapter, a pseudo-terminal whose other side closed)
    // leaves nothing to talk to and would keep raising its notifiers: they stop now, and the
    // port closes from the event loop (a handler of this port may be running), so that the next
    // write reopens it.
    if (readNotifier_)
        readNotifier_->setEnabled(false);
    if (writeNotifier_)
        writeNotifier_->setEnabled(false);
    if (closeQueuedFor_ == openCount_)
        return;
    closeQueuedFor_ = openCount_;
    const quint64 opening = openCount_;
    QMetaObject::invokeMethod(this, [this, opening] {
        if (line_.IsOpen() && opening == openCount_)
            SetOpen(false);
    }, Qt::QueuedConnection);
}
