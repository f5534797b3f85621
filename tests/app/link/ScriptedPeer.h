#pragma once
// The fixture of the tests that play the drive's side of a pseudo-terminal themselves, byte by
// byte and on the clock, against the link alone at the real reply tick: what the other side puts
// on the line after each sending it hears is a script of pieces, each written a number of
// milliseconds after it heard that sending. Callers rely on: the link (`Link`, a HistoryLink) made
// on the pseudo-terminal bound to port 1 in a program folder of the test's own; `Line` putting it
// on line with the window's requests its own (no status poll of the link's crosses them); the
// sendings told apart by their length, all of one request's (`Serve`); `Heard()` and `Written()`
// on the link's clock; the other side, and the link's timers, stopped before the port goes.
//
// The other side plays on a thread of its own, as the drive does: it hears a sending as soon as
// it is on the line and writes each piece at its time from then, whatever the program's event
// loop is doing. Played from that loop, a busy machine that held the loop back held the pieces
// back with it, and the link rightly saw a pause the script never had. Whether the line kept the
// script's pace as the link saw it is checked when the test ends (ScriptPace.h): a run in which
// it did not is run again (support/RunAgain.h), its failures set aside, since they show what the
// machine did; in the last run they stand.
#include "HistoryLink.h"
#include "LinkTestSupport.h"
#include "ScriptPace.h"

#include "app/link/FrameBuilder.h"
#include "app/link/LinkClock.h"
#include "app/link/MainFormLink.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/PseudoTerminal.h"
#include "support/RunAgain.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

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
        // Held until the end, where the line's pace says whether they stand.
        failures_.emplace(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results_);
        platform::SetLinkTickMsForTests(0); // the real tick: the waits are the link's own
        ASSERT_TRUE(pty.IsOpen());
        testsupport::UseFolderWithPort(folder.path(), 1, pty.SlavePath());
        link.CreateLink(&owner);
        if (link.ApdComPort1)
            pace_.emplace(link);
    }
    void TearDown() override
    {
        StopServing();
        std::optional<QString> behind;
        if (pace_) {
            std::lock_guard lock(mutex_);
            behind = pace_->Behind(played_, kPaceSlackNs);
        }
        pace_.reset();
        if (link.TxTimer) // none where the set-up stopped before the link was made
            link.TxTimer->stop();
        if (link.RxTimer)
            link.RxTimer->stop();
        platform::SetProgramFolderForTests(QString());
        failures_.reset();
        if (behind && !testsupport::LastAttempt()) {
            testsupport::MarkForAnotherRun("the line fell behind the script: " + behind->toStdString());
            GTEST_SKIP() << "the line fell behind the script; run again";
        }
        bool failed = false;
        for (int i = 0; i < results_.size(); ++i) {
            const ::testing::TestPartResult& r = results_.GetTestPartResult(i);
            if (r.failed())
                ADD_FAILURE_AT(r.file_name() ? r.file_name() : "?", r.line_number()) << r.message();
            failed = failed || r.failed();
        }
        if (behind && failed)
            ADD_FAILURE() << "in every run the line fell behind the script, in this one " << behind->toStdString();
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
        StopServing();
        scripts_ = scripts;
        later_ = later;
        frameBytes_ = Framed(command, rtu_).size();
        heardBytes_ = pty.Received().size();
        if (pace_)
            pace_->Restart();
        {
            std::lock_guard lock(mutex_);
            heardNs_.clear();
            writtenNs_.clear();
            played_.clear();
        }
        stop_ = false;
        side_ = std::thread([this] { Play(); });
    }

    // The other side stops playing, and the pseudo-terminal is the test's own again.
    void StopServing()
    {
        stop_ = true;
        if (side_.joinable())
            side_.join();
    }

    // Runs the program until `done`, the other side playing its scripts meanwhile.
    bool Until(const std::function<bool()>& done) { return testsupport::WaitUntil(done, kDeadlineMs); }

    QList<qint64> Heard() const // when the other side heard each sending
    {
        std::lock_guard lock(mutex_);
        return heardNs_;
    }
    QList<qint64> Written() const // when it put each piece on the line
    {
        std::lock_guard lock(mutex_);
        return writtenNs_;
    }

    int Count(const QString& text) const { return int(link.History.filter(text).size()); }
    std::string Shown() const { return link.History.join('\n').toStdString(); }

    platform::ScriptedDialogs dialogs;
    testsupport::PseudoTerminal pty;
    QTemporaryDir folder;
    Link link;
    QObject owner; // destroyed first: it owns the link's port and timers
    bool rtu_ = true;

private:
    // Longest a piece may come past its time: well inside the tightest margin a script keeps (a
    // pause of 40 ms against a silence of 80 ms, an answer 50 ms inside a first-byte wait).
    static constexpr qint64 kPaceSlackNs = 10 * kMs;

    struct Due {
        qint64 atNs;
        QByteArray bytes;
        PlayedPiece piece;
    };

    // The other side's thread: hears the sendings, and writes each piece when it is due.
    void Play()
    {
        // Where the system allows it, before ordinary threads, as the adapter relay's.
        sched_param param {};
        param.sched_priority = 1;
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
        QList<Due> due; // in the order they fall due
        while (!stop_) {
            const qint64 now = LinkClockNs();
            while (!due.isEmpty() && due.first().atNs <= now) {
                const Due piece = due.takeFirst();
                WriteAll(piece.bytes);
                const qint64 written = LinkClockNs();
                std::lock_guard lock(mutex_);
                writtenNs_.append(written);
                played_.push_back(piece.piece);
            }
            // Asleep until the next piece is due or the program writes, a millisecond at most so
            // that a stop is seen.
            const qint64 sleepNs = std::clamp<qint64>(due.isEmpty() ? kMs : due.first().atNs - LinkClockNs(), 0, kMs);
            const timespec wait {0, long(sleepNs)};
            pollfd readable {pty.Handle(), POLLIN, 0};
            if (::ppoll(&readable, 1, &wait, nullptr) <= 0)
                continue;
            const qsizetype before = pty.Received().size();
            if (pty.Read().size() == before) {
                // Readable and nothing to read: the program has closed its side, which leaves
                // the master hung up and polled at once, again and again.
                ::nanosleep(&wait, nullptr);
                continue;
            }
            const qint64 heard = LinkClockNs();
            while (pty.Received().size() - heardBytes_ >= frameBytes_) {
                heardBytes_ += frameBytes_;
                qsizetype sending = 0;
                {
                    std::lock_guard lock(mutex_);
                    heardNs_.append(heard);
                    sending = heardNs_.size() - 1;
                }
                for (const Piece& p : scripts_.value(sending, later_))
                    due.append({heard + p.ms * kMs, p.bytes, {sending, p.ms, p.bytes.size()}});
                std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.atNs < b.atNs; });
            }
        }
    }

    // Writes `bytes` whole, waiting for room where the program has not read what came before.
    void WriteAll(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size() && !stop_) {
            const ssize_t n = ::write(pty.Handle(), bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd writable {pty.Handle(), POLLOUT, 0};
                ::poll(&writable, 1, 1);
            } else {
                return;
            }
        }
    }

    QList<Script> scripts_;
    Script later_;
    qsizetype frameBytes_ = 1;
    qsizetype heardBytes_ = 0;
    std::thread side_;
    std::atomic<bool> stop_ {false};
    mutable std::mutex mutex_;
    QList<qint64> heardNs_;
    QList<qint64> writtenNs_;
    std::vector<PlayedPiece> played_;
    std::optional<ScriptPace<Link>> pace_;
    ::testing::TestPartResultArray results_;
    std::optional<::testing::ScopedFakeTestPartResultReporter> failures_;
};

} // namespace linktest
