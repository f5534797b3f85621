#pragma once
// The fixture of the tests that play the drive's side of a pseudo-terminal themselves, byte by
// byte and on the clock, against the link alone at the real reply tick: what the other side puts
// on the line after each sending it hears is a script of pieces, each written a number of
// milliseconds after it heard that sending. Callers rely on: the link (`Link`, a HistoryLink) made
// on the pseudo-terminal bound to port 1 in a program folder of the test's own; `Line` putting it
// on line with the window's requests its own (no status poll of the link's crosses them); the
// sendings told apart by their length, all of one request's (`Serve`); `heardNs` and `writtenNs`
// on the link's clock; the link's timers stopped before the pieces and the port go.
#include "HistoryLink.h"
#include "LinkTestSupport.h"

#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/MainFormLink.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace linktest {

constexpr int kDeadlineMs = 60000;
constexpr qint64 kMs = 1000000;
// The history lines the link writes for what the other side did.
inline const QString kTimeout = QStringLiteral("Communication Timeout");
inline const QString kBroken = QStringLiteral("Checksum Error !! Receive Data > ");
inline const QString kLength = QStringLiteral("Receive data length is not correct !!");
inline const QString kLate = QStringLiteral("Late reply dropped !! Receive Data > ");

// A request (hex, without its framing and check) as it stands on the line.
inline QByteArray Framed(const char* hex, bool rtu)
{
    TFrameOptions options;
    options.Rtu = rtu;
    return BuildFrame(QString::fromLatin1(hex), options).Wire;
}

// One piece of what the other side puts on the line, `ms` after it heard a sending.
struct Piece {
    int ms;
    QByteArray bytes;
};
using Script = QList<Piece>;

template <class Link>
class ScriptedPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(0); // the real tick: the waits are the link's own
        ASSERT_TRUE(pty.IsOpen());
        testsupport::UseFolderWithPort(folder.path(), 1, pty.SlavePath());
        link.CreateLink(&owner);
    }
    void TearDown() override
    {
        if (link.TxTimer) // none where the set-up stopped before the link was made
            link.TxTimer->stop();
        if (link.RxTimer)
            link.RxTimer->stop();
        platform::SetProgramFolderForTests(QString());
    }

    // On line, a window's requests its own (no status poll of the link's crosses them).
    void Line(bool rtu, int baud)
    {
        rtu_ = rtu;
        SetLine(link, rtu, baud);
        link.LinkUp = true;
        link.AddressInfo.NewStatus = 1;
        link.OperatingMode = omParameter;
    }

    // From now on the other side answers the n-th sending it hears (all as long as `command`'s)
    // with scripts[n], and any later one with `later`.
    void Serve(const QList<Script>& scripts, const char* command, const Script& later = {})
    {
        scripts_ = scripts;
        later_ = later;
        frameBytes_ = Framed(command, rtu_).size();
        heardBytes_ = pty.Received().size();
    }

    // Runs the program until `done`, the other side playing its scripts meanwhile.
    bool Until(const std::function<bool()>& done)
    {
        return testsupport::WaitUntil([&] {
            pty.Read();
            while (pty.Received().size() - heardBytes_ >= frameBytes_) {
                heardBytes_ += frameBytes_;
                heardNs.append(LinkClockNs());
                for (const Piece& p : scripts_.value(heardNs.size() - 1, later_))
                    QTimer::singleShot(p.ms, &owner, [this, bytes = p.bytes] {
                        pty.Write(bytes);
                        writtenNs.append(LinkClockNs());
                    });
            }
            return done();
        }, kDeadlineMs);
    }

    int Count(const QString& text) const { return int(link.History.filter(text).size()); }
    std::string Shown() const { return link.History.join('\n').toStdString(); }

    platform::ScriptedDialogs dialogs;
    testsupport::PseudoTerminal pty;
    QTemporaryDir folder;
    Link link;
    QList<qint64> heardNs;   // when the other side heard each sending
    QList<qint64> writtenNs; // when it put each piece on the line
    QObject owner;           // destroyed first: it owns the link's port and timers, and the pieces
    bool rtu_ = true;

private:
    QList<Script> scripts_;
    Script later_;
    qsizetype frameBytes_ = 1;
    qsizetype heardBytes_ = 0;
};

} // namespace linktest
