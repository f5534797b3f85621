// The adapter relay that stands for the line in the link's tests: it tells the program's
// requests apart by their frames, however the pseudo-terminal hands their bytes over, and puts
// each on the drive's line whole, in RTU with the silence that ends the one before it.
#include "sim/SimFraming.h"
#include "support/AdapterRelay.h"
#include "support/PseudoTerminal.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <termios.h>
#include <thread>
#include <unistd.h>

using testsupport::AdapterRelay;
using namespace std::chrono_literals;

namespace {

constexpr int kDeadlineMs = 20000; // ends on its event; only a wedged relay runs into it

bool Within(const std::function<bool()>& condition, int ms = kDeadlineMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

QByteArray Rtu(const char* hex)
{
    return sim::BuildFrame(sim::Framing::Rtu, QByteArray::fromHex(hex));
}

QByteArray Ascii(const char* hex)
{
    return sim::BuildFrame(sim::Framing::Ascii, QByteArray::fromHex(hex));
}

// The program's port at 9600 baud, 8N1 (a character takes 1.04 ms), and the drive's line as
// the drive reads it, each byte with the time it came.
class Rig {
public:
    Rig()
    {
        EXPECT_TRUE(drive_.IsOpen());
        QString error;
        EXPECT_TRUE(relay.Start(drive_.SlavePath(), &error)) << error.toStdString();
        program_ = ::open(relay.ProgramPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(program_, 0);
        termios line {};
        tcgetattr(program_, &line);
        cfmakeraw(&line);
        cfsetispeed(&line, B9600);
        cfsetospeed(&line, B9600);
        tcsetattr(program_, TCSANOW, &line);
    }
    ~Rig()
    {
        relay.Stop();
        if (program_ >= 0)
            ::close(program_);
    }

    void Write(const QByteArray& bytes) const
    {
        ASSERT_EQ(::write(program_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // What the drive has read so far, one entry a read.
    const QList<QByteArray>& DriveReads()
    {
        const qsizetype had = drive_.Received().size();
        const QByteArray all = drive_.Read();
        if (all.size() > had)
            reads_ << all.mid(had);
        return reads_;
    }
    QByteArray AtDrive() { return DriveReads().join(); }
    QList<QByteArray> Logged() const
    {
        QList<QByteArray> frames;
        for (const AdapterRelay::Passed& request : relay.Requests())
            frames << request.Bytes;
        return frames;
    }

    AdapterRelay relay;

private:
    testsupport::PseudoTerminal drive_;
    int program_ = -1;
    QList<QByteArray> reads_;
};

} // namespace

// One request however its bytes came, and two however close together.
TEST(AdapterRelay, LogsWholeFrames)
{
    struct Row {
        const char* name;
        QList<QByteArray> writes; // written 60 ms apart, far longer than a frame's silence
        QList<QByteArray> frames;
    };
    const QByteArray read = Rtu("FF0321100003");
    const QByteArray store = Rtu("FF06010007D0");
    const QByteArray many = Rtu("FF10200000020400010002");
    const QByteArray asciiRead = Ascii("FF0321100003");
    const QByteArray asciiStore = Ascii("FF06010007D0");
    const Row rows[] = {
        {"an RTU read in two pieces", {read.left(3), read.mid(3)}, {read}},
        {"an ASCII read in three pieces", {asciiRead.left(4), asciiRead.mid(4, 8), asciiRead.mid(12)}, {asciiRead}},
        {"two RTU requests in one write", {read + store}, {read, store}},
        {"a write of several registers, then a read, in one write", {many + read}, {many, read}},
        {"two ASCII requests in one write", {asciiRead + asciiStore}, {asciiRead, asciiStore}},
        {"an ASCII request cut off by a new start", {asciiRead.left(7) + asciiStore}, {asciiRead.left(7), asciiStore}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        QByteArray all;
        for (const QByteArray& piece : row.writes) {
            rig.Write(piece);
            all += piece;
            std::this_thread::sleep_for(60ms);
        }
        ASSERT_TRUE(Within([&] { return rig.AtDrive() == all; })) << rig.AtDrive().toHex().constData();
        EXPECT_EQ(rig.Logged(), row.frames);
    }
}

// The drive reads a frame the pseudo-terminal handed over in pieces whole: in RTU a pause in it
// would end it early.
TEST(AdapterRelay, PutsAFrameOnTheDrivesLineWhole)
{
    Rig rig;
    const QByteArray read = Rtu("FF0321100003");
    rig.Write(read.left(3));
    std::this_thread::sleep_for(60ms);
    rig.Write(read.mid(3));
    ASSERT_TRUE(Within([&] { return rig.AtDrive() == read; }));
    EXPECT_EQ(rig.DriveReads().first(), read);
}

// Two RTU requests written at once cross with the silence of 3.5 characters between them, so that
// the drive hears two frames.
TEST(AdapterRelay, KeepsTheSilenceBetweenRtuRequests)
{
    Rig rig;
    const QByteArray read = Rtu("FF0321100003");
    const QByteArray store = Rtu("FF06010007D0");
    rig.Write(read + store);
    ASSERT_TRUE(Within([&] { return rig.relay.Requests().size() == 2 && rig.AtDrive().size() == 16; }));
    const QList<AdapterRelay::Passed> requests = rig.relay.Requests();
    const auto character = std::chrono::microseconds(1000000 * 10 / 9600);
    EXPECT_GE(requests[1].Ended - requests[0].Ended, character * 8 + character * 7 / 2);
}

// A function of no known length ends at the silence; a frame the program broke off goes on the
// line as it is, and the next one is a request of its own.
TEST(AdapterRelay, EndsWhatItCannotMeasureAtASilence)
{
    // Far longer than the frame's silence: a relay thread that ordinary threads hold back (no
    // real-time priority for a user) still reads the two apart.
    constexpr auto kSilence = 300ms;
    Rig rig;
    const QByteArray odd = Rtu("FF410001");
    const QByteArray read = Rtu("FF0321100003");
    rig.Write(odd);
    std::this_thread::sleep_for(kSilence);
    rig.Write(odd);
    ASSERT_TRUE(Within([&] { return rig.AtDrive() == odd + odd; })) << rig.AtDrive().toHex().constData();
    std::this_thread::sleep_for(kSilence);
    rig.Write(read.left(5));
    ASSERT_TRUE(Within([&] { return rig.AtDrive() == odd + odd + read.left(5); }));
    rig.Write(read);
    ASSERT_TRUE(Within([&] { return rig.relay.Requests().size() == 4; })) << rig.Logged().join("|").toHex().constData();
    EXPECT_EQ(rig.Logged(), (QList<QByteArray> {odd, odd, read.left(5), read}));
}
