#pragma once
// The asynchronous serial port component of the drive link. Every call and every event happens
// on the GUI thread; output is queued and written by the event loop, so nothing here blocks it.
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>

#include "platform/SerialPortError.h"

class QSerialPort;

class TApdComPort : public QObject {
    Q_OBJECT
public:
    enum TParity { pNone, pOdd, pEven };

    explicit TApdComPort(QObject* parent = nullptr);
    ~TApdComPort() override;

    // true opens the configured port (throws platform::SerialPortError when it cannot, saying
    // why); false closes it. An open port holds an exclusive flock on its device, as serial
    // tools do: a device another program has locked is refused, and nothing is written to it.
    void SetOpen(bool open);
    bool Open() const;

    // Line settings, used the next time the port opens (and at once while it is open, except
    // the port number).
    void SetComNumber(int comNumber);
    int ComNumber() const { return comNumber_; }
    void SetBaud(int baud);
    int Baud() const { return baud_; }
    void SetDatabits(int dataBits);
    int DataBits() const { return dataBits_; }
    void SetParity(TParity parity);
    TParity Parity() const { return parity_; }
    void SetStopbits(int stopBits);
    int StopBits() const { return stopBits_; }

    // The device path of the open port (empty while closed).
    QString DevicePath() const { return devicePath_; }
    // The device this port number led to when it last opened. Later openings go back to that
    // device, not to whatever the number leads to now: with two adapters, unplugging the one in
    // use must not send the drive's frames to the other. Setting the port number forgets it.
    QString PinnedPath() const { return pinnedPath_; }
    // Forgets the pinned device, so that the next opening resolves the port number afresh. For
    // openings the user asks for by hand (a Test, an Auto Detect search): the number then means
    // what it leads to now, whatever adapter it led to before.
    void ForgetPinnedDevice() { pinnedPath_.clear(); }

    // Queue bytes for output and return at once. False when the port is not open.
    bool PutString(QByteArrayView text);
    bool PutString(QStringView text); // each character as one Latin-1 byte
    bool PutBlock(const void* buffer, qsizetype count);
    bool PutBlock(QByteArrayView bytes);

    // The next received byte, removed from the receive buffer; 0 when none is waiting.
    char GetChar();
    // The number of received bytes waiting.
    qsizetype InBuffUsed() const;

    // The receive event: raised from the event loop whenever received bytes are waiting, with
    // the number waiting. The handler reads them with GetChar.
    std::function<void(QObject* sender, qsizetype count)> OnTriggerAvail;

private:
    void ApplyLineSettings();
    void DataArrived();
    void ErrorOccurred(int error);
    [[noreturn]] void OpenRefused(const QString& name, const QString& path);
    void Close();

    QSerialPort* port_;
    int comNumber_ = 1;
    int baud_ = 9600;
    int dataBits_ = 8;
    TParity parity_ = pNone;
    int stopBits_ = 1;
    QString devicePath_;
    QString pinnedPath_;
    QString lastError_;
    bool closePending_ = false;
    quint64 openCount_ = 0; // which opening a deferred close belongs to
};
