#pragma once
// The asynchronous serial port component of the drive link. Every call and every event happens
// on the GUI thread; output is queued and written by the event loop, so nothing here blocks it.
// The device is reached through the program's own serial line on the terminal interface
// (`SerialLine`): raw mode, reads raised by a socket notifier, writes handed to the system as far
// as it takes them and the rest written when it takes more. Its lock is the flock on the device
// (with the terminal's exclusive mode); a lock file in the shared lock folder keeps the port only
// while the process it names runs (`PortLockFile`), and none is made there.
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>

#include "platform/SerialLine.h"
#include "platform/SerialPortError.h"

class QSocketNotifier;

class TApdComPort : public QObject {
    Q_OBJECT
public:
    enum TParity { pNone, pOdd, pEven };

    explicit TApdComPort(QObject* parent = nullptr);
    ~TApdComPort() override;

    // true opens the configured port (throws platform::SerialPortError when it cannot, saying
    // why); false closes it, dropping what was received and not read, and what was queued and
    // not yet taken by the system. An open port holds an exclusive flock on its device, as
    // serial tools do: a device another program has locked is refused, and nothing is written
    // to it. So is a device whose lock file in the shared lock folder names a running process.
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

    // The number of bytes queued for output that the system has not taken yet: 0 once all that
    // was put has been handed to the system (on an idle port, as soon as the put returns).
    qsizetype OutBuffUsed() const;

    // The next received byte, removed from the receive buffer; 0 when none is waiting.
    char GetChar();
    // The number of received bytes waiting.
    qsizetype InBuffUsed() const;
    // Drops every received byte not yet read: those waiting here and those the system holds for
    // the port. Bytes still on their way (on the line, in a USB adapter) come later.
    void FlushInBuffer();

    // The receive event: raised from the event loop whenever received bytes are waiting, with
    // the number waiting. The handler reads them with GetChar.
    std::function<void(QObject* sender, qsizetype count)> OnTriggerAvail;

    // Takes what the system holds for the port now and raises OnTriggerAvail for it, as the read
    // notifier does when the event loop comes to it. A reply timer calls this before it judges a
    // tick: the event loop may run a timer that has come due before the notifier of bytes that
    // came meanwhile (both ready in one pass, or the bytes in just after the loop looked), and
    // a wait must not end as silent while its reply lies on the port. Nothing when closed.
    void DeliverWaiting();

private:
    platform::SerialLineSettings LineSettings() const;
    void ApplyLineSettings();
    void WriteQueued();
    void LineGone();
    [[noreturn]] void OpenRefused(const QString& name, const QString& path,
                                  const platform::SerialLine::OpenResult& result);
    void Close();

    platform::SerialLine line_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QByteArray received_;     // read from the line, from receivedAt_ on not yet taken
    qsizetype receivedAt_ = 0;
    QByteArray queued_;       // queued for output, from queuedAt_ on not yet taken by the system
    qsizetype queuedAt_ = 0;
    int comNumber_ = 1;
    int baud_ = 9600;
    int dataBits_ = 8;
    TParity parity_ = pNone;
    int stopBits_ = 1;
    QString devicePath_;
    QString pinnedPath_;
    quint64 openCount_ = 0;      // which opening this is (0: none yet)
    quint64 closeQueuedFor_ = 0; // the opening a close from the event loop is queued for
};
