#pragma once
// A simulated drive on a pseudo-terminal bound to port 1 of a temporary program folder, and the
// helpers that read the frames it received as command texts.
#include "support/CommandText.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "platform/ProgramFolder.h"
#include "sim/SimulatedDrive.h"
#include "app/link/HexTexts.h"
#include "platform/ApdComPort.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>

namespace linktest {

// Every frame the drive received and sent, once it has taken in what is already on the line: a
// loaded machine can hold its serving thread back past a reply wait that has ended.
inline QList<sim::LoggedFrame> HeardLog(sim::SimulatedDrive& drive)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (drive.TakeInput() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return drive.Log();
}

// The program folder with a ports.map that binds port 1 to the drive.
class DriveOnPort1 {
public:
    explicit DriveOnPort1(const sim::DriveConfig& config) : drive(config)
    {
        QString error;
        started = drive.Start(&error);
        EXPECT_TRUE(started) << error.toStdString();
        const QString link = folder.filePath(QStringLiteral("drive-link"));
        EXPECT_TRUE(drive.SetLink(link));
        testsupport::UseFolderWithPort(folder.path(), 1, link);
    }
    ~DriveOnPort1() { platform::SetProgramFolderForTests(QString()); }

    QList<sim::LoggedFrame> Log() const { return HeardLog(drive); }

    // The requests sent to the drive, as command texts (station, function, data in hex).
    QStringList Requests() const
    {
        QStringList texts;
        for (const sim::LoggedFrame& f : Log()) {
            if (f.direction != sim::LoggedFrame::Direction::Received)
                continue;
            texts << testsupport::CommandText(f.bytes, drive.config().framing == sim::Framing::Ascii);
        }
        return texts;
    }

    QTemporaryDir folder;
    mutable sim::SimulatedDrive drive; // Log() takes in what is on the line
    bool started = false;
};

// The line settings the set-up dialog's Accept takes: port 1 at `baud`, `dataBits` data bits, no
// parity, two stop bits, and the framing. `Link` is the main window or its link alone.
template <class Link>
void SetLine(Link& link, bool rtu, int baud = 9600, int dataBits = 8)
{
    link.ApdComPort1->SetComNumber(1);
    link.ApdComPort1->SetBaud(baud);
    link.ApdComPort1->SetDatabits(dataBits);
    link.ApdComPort1->SetParity(TApdComPort::pNone);
    link.ApdComPort1->SetStopbits(2);
    link.ModbusMode = rtu ? 1 : 0;
}

// All that Accept does: the line settings, the link start and the send timer.
template <class Link>
void StartLink(Link& link, bool rtu, int baud = 9600, int dataBits = 8)
{
    SetLine(link, rtu, baud, dataBits);
    link.Initial();
    link.TxTimer->start();
}

// How long a link's identification, or the request it has in flight, may take on a loaded machine
// (or under the sanitizers): a drive's replies held back past the link's waits meet the time-out
// ladder's pauses of a second and its waits of up to 3 s. A wait with this deadline ends as soon
// as the link is where the test needs it.
inline constexpr int kOnLineWithinMs = 60000;

// The link started and the drive identified: the first status record is in.
template <class Form>
bool GoOnLine(Form& form, bool rtu)
{
    StartLink(form, rtu);
    return testsupport::WaitUntil([&form] { return form.AddressInfo.NewStatus == 1; }, kOnLineWithinMs);
}

inline QString Hex2(int v)
{
    return IntToBaseStr(v, 16, 2);
}

// The identification chain the program sends for a series with groups 0..G, up to the
// auxiliary word read.
inline QStringList IdentificationChain(int series, int g)
{
    QStringList chain {QStringLiteral("FF0321100003")};
    if (series == 0)
        chain << QStringLiteral("FF0300500001");
    else if (series == 1)
        chain << QStringLiteral("FF0300000001");
    else if (series == 3)
        chain << QStringLiteral("FF0300060001");
    else
        for (int i = 0; i <= g; ++i)
            chain << QStringLiteral("FF0331") + Hex2(i) + QStringLiteral("0008");
    chain << (series == 0   ? QStringLiteral("FF0300500001")
              : series == 5 ? QStringLiteral("FF0307000001")
                            : QStringLiteral("FF0300000001"));
    for (int i = 0; i <= g; ++i)
        chain << QStringLiteral("FF03") + Hex2(g + 1) + Hex2(i) + QStringLiteral("0001");
    chain << (series == 3 ? QStringLiteral("FF0301000001") : QStringLiteral("FF03211B0001"));
    return chain;
}

inline QString StatusPollText(int series)
{
    switch (series) {
    case 1: case 3: case 6: return QStringLiteral("FF032100000B");
    case 5: return QStringLiteral("FF032100000E");
    default: return QStringLiteral("FF0321000010");
    }
}

// Ends the main window's polling at the reply in flight, so that a window opened next starts on
// an idle line. Each reply starts the send timer again at once, and with a drive that answers
// within microseconds the next poll is out before a wait could see the link idle: the send
// timer is stopped right after the reply timer's own handler instead. A poll's reply may queue
// a request of the link's own (the status word that series 0 and 2 read apart): that one goes
// out first, since a window waits for an empty queue and a queue left standing with the send
// timer stopped would never empty.
template <class Form>
bool QuietLink(Form* form)
{
    const auto stopWhenDrained = [form] {
        if (form->RequestQueue.Empty())
            form->TxTimer->stop();
    };
    const QMetaObject::Connection quiet =
        QObject::connect(form->RxTimer, &QTimer::timeout, form, stopWhenDrained);
    stopWhenDrained();
    const bool idle = testsupport::WaitUntil([form] {
        return !form->RxTimer->isActive() && !form->TxTimer->isActive()
            && form->RequestQueue.Empty();
    }, kOnLineWithinMs); // a request in flight may still meet the ladder's waits and pauses
    QObject::disconnect(quiet);
    testsupport::Pump(20);
    return idle && form->RequestQueue.Empty() && !form->TxTimer->isActive();
}

} // namespace linktest
