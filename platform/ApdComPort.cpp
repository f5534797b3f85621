#include "platform/ApdComPort.h"
#include "platform/PortResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The longest write handed to the line at once: a Modbus frame, far below any line buffer.
constexpr qsizetype kHandOverBytes = 512;

} // namespace

TApdComPort::TApdComPort(QObject* parent)
    : QObject(parent), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &TApdComPort::DataArrived);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { ErrorOccurred(int(e)); });
}

TApdComPort::~TApdComPort() = default;

void TApdComPort::SetOpen(bool open)
{
    using platform::SerialPortError;
    using platform::SerialPortFault;
    if (!open) {
        Close();
        return;
    }
    if (port_->isOpen())
        return;
    const QString name = QStringLiteral("COM%1").arg(comNumber_);
    if (!pinnedPath_.isEmpty() && !QFileInfo::exists(pinnedPath_))
        throw SerialPortError(SerialPortFault::NoDevice,
                              QStringLiteral("Cannot open %1 (%2): the device is gone").arg(name, pinnedPath_),
                              pinnedPath_, ENOENT, QString::fromLocal8Bit(std::strerror(ENOENT)));
    const QString path = pinnedPath_.isEmpty() ? platform::ResolvePort(comNumber_) : pinnedPath_;
    if (path.isEmpty())
        throw SerialPortError(SerialPortFault::NoDevice,
                              QStringLiteral("Cannot open %1: no serial device for this port "
                                             "(none bound in ports.map and fewer than %2 present)")
                                  .arg(name).arg(comNumber_),
                              QString(), ENOENT, QString::fromLocal8Bit(std::strerror(ENOENT)));
    port_->setPortName(path);
    ApplyLineSettings();
    port_->clearError();
    lastError_.clear();
    if (!port_->open(QIODevice::ReadWrite))
        OpenRefused(name, path);
    // The lock serial tools take: a program that holds it believes the line is its own.
    if (::flock(int(port_->handle()), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        port_->close();
        const QString reason = error == EWOULDBLOCK
                                   ? QStringLiteral("locked by another program")
                                   : QString::fromLocal8Bit(std::strerror(error));
        throw SerialPortError(error == EWOULDBLOCK ? SerialPortFault::InUse : SerialPortFault::Failed,
                              QStringLiteral("Cannot open %1 (%2): %3").arg(name, path, reason),
                              path, error, reason);
    }
    devicePath_ = path;
    pinnedPath_ = path;
    ++openCount_;
}

void TApdComPort::OpenRefused(const QString& name, const QString& path)
{
    using platform::SerialPortError;
    using platform::SerialPortFault;
    // QSerialPort keeps only its own kind of error, which puts "not allowed" and "busy" in one.
    // The system's own answer is asked again, so the user is told which it is.
    const QSerialPort::SerialPortError qtError = port_->error();
    const QString qtReason = lastError_.isEmpty() ? port_->errorString() : lastError_;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int error = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    SerialPortFault kind = SerialPortFault::Failed;
    QString reason = qtReason;
    if (error != 0) {
        kind = platform::FaultOfErrno(error);
        reason = QString::fromLocal8Bit(std::strerror(error));
    } else if (qtError == QSerialPort::PermissionError) {
        // The device opens, but QSerialPort found its lock file held by another program.
        kind = SerialPortFault::InUse;
        reason = QStringLiteral("locked by another program");
    }
    throw SerialPortError(kind, QStringLiteral("Cannot open %1 (%2): %3").arg(name, path, reason),
                          path, error, reason);
}

void TApdComPort::Close()
{
    if (port_->isOpen()) {
        ::flock(int(port_->handle()), LOCK_UN);
        port_->close();
    }
    devicePath_.clear();
}

bool TApdComPort::Open() const
{
    return port_->isOpen();
}

void TApdComPort::ApplyLineSettings()
{
    // A pseudo-terminal keeps only some settings; failures to set a line option are not fatal.
    port_->setBaudRate(baud_);
    port_->setDataBits(dataBits_ == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_->setParity(parity_ == pEven  ? QSerialPort::EvenParity
                     : parity_ == pOdd ? QSerialPort::OddParity
                                       : QSerialPort::NoParity);
    port_->setStopBits(stopBits_ == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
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
    if (port_->isOpen())
        port_->setBaudRate(baud_);
}

void TApdComPort::SetDatabits(int dataBits)
{
    if (dataBits != 7 && dataBits != 8)
        return;
    dataBits_ = dataBits;
    if (port_->isOpen())
        ApplyLineSettings();
}

void TApdComPort::SetParity(TParity parity)
{
    parity_ = parity;
    if (port_->isOpen())
        ApplyLineSettings();
}

void TApdComPort::SetStopbits(int stopBits)
{
    if (stopBits != 1 && stopBits != 2)
        return;
    stopBits_ = stopBits;
    if (port_->isOpen())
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
    if (!port_->isOpen())
        return false;
    if (bytes.isEmpty())
        return true;
    // A frame on an idle port is handed to the line now: left to the port's write notifier it
    // would wait for a pass of the event loop, behind every redraw the reply just caused. Large
    // or queued writes stay with the notifier, which never meets a full line buffer.
    const bool idle = port_->bytesToWrite() == 0;
    if (port_->write(bytes.data(), bytes.size()) != bytes.size())
        return false;
    if (idle && bytes.size() <= kHandOverBytes)
        port_->flush();
    return true;
}

char TApdComPort::GetChar()
{
    char c = 0;
    if (port_->isOpen() && port_->bytesAvailable() > 0)
        port_->getChar(&c);
    return c;
}

qsizetype TApdComPort::InBuffUsed() const
{
    return port_->isOpen() ? qsizetype(port_->bytesAvailable()) : 0;
}

void TApdComPort::DataArrived()
{
    const qsizetype waiting = InBuffUsed();
    if (waiting > 0 && OnTriggerAvail)
        OnTriggerAvail(this, waiting);
}

void TApdComPort::ErrorOccurred(int error)
{
    if (error == QSerialPort::NoError)
        return;
    lastError_ = port_->errorString();
    // A device that went away (a pulled adapter, a pseudo-terminal whose other side closed)
    // leaves nothing to talk to and would keep raising read errors: close it, so that the next
    // write reopens it. The port is still inside its own handler here, so close from the loop.
    // Everything else (a pseudo-terminal refusing a modem-control line, say) is not fatal.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
                   || error == QSerialPort::WriteError;
    if (gone && port_->isOpen() && !closePending_) {
        closePending_ = true;
        const quint64 opening = openCount_;
        QMetaObject::invokeMethod(this, [this, opening] {
            closePending_ = false;
            if (port_->isOpen() && opening == openCount_)
                SetOpen(false);
        }, Qt::QueuedConnection);
    }
}
