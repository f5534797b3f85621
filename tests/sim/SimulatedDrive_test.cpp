// The simulated drive on its pseudo-terminal, driven by a Modbus master written here: each
// series' identification chain in both framings, exceptions, line settings and every fault.
#include "sim/SimulatedDrive.h"
#include "sim/TestModbusPeer.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"
#include "support/ThreadCpuTime.h"

#include <QDir>
#include <QSerialPort>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/ioctl.h>

using testpeer::Mode;
using testpeer::Peer;
using testpeer::Register;

namespace {

sim::DriveConfig Config(int series, Mode mode, int baud = 9600)
{
    sim::DriveConfig config;
    config.series = series;
    config.framing = mode == Mode::Ascii ? sim::Framing::Ascii : sim::Framing::Rtu;
    config.baud = baud;
    return config;
}

QByteArray Hex(quint16 address, quint16 value)
{
    return QByteArray::number((address << 16) | value, 16).rightJustified(8, '0').toUpper();
}

std::optional<QByteArray> Read(Peer& peer, Mode mode, quint16 address, quint16 count)
{
    return peer.Ask(mode, ("FF03" + Hex(address, count)).constData());
}

// Sends a frame and shows that the drive took it and stayed silent: it logs every frame it takes
// and decides at once, so a short read after the log entry is enough.
bool StaysSilent(sim::SimulatedDrive& drive, Peer& peer, const QByteArray& frame)
{
    const qsizetype before = drive.Log().size();
    const int replies = drive.RepliesSent();
    peer.WriteRaw(frame);
    if (!testsupport::WaitUntil([&] { return drive.Log().size() > before; }))
        return false;
    return drive.RepliesSent() == replies && peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 20).isEmpty();
}

bool IsException(const std::optional<QByteArray>& reply, quint8 function, quint8 code)
{
    return reply && reply->size() == 3 && static_cast<quint8>(reply->at(1)) == (function | 0x80)
           && static_cast<quint8>(reply->at(2)) == code;
}

// What the program asks of each series during identification and polling.
struct SeriesChain {
    int series;
    quint16 modelCodeRegister;
    int statusRegisters;
    bool groupNames;
    quint16 auxRegister;
    quint16 displayRegister;
    int displayWords;
    int recordRegisters;
    int exceptionTextRegisters;
};

const SeriesChain kChains[] = {
    {0, 0x0050, 16, false, 0x211B, 0x2116, 3, 15, 10},
    {1, 0x0000, 11, false, 0x211B, 0x2116, 3, 15, 8},
    {2, 0x0000, 16, true, 0x211B, 0x2116, 3, 15, 8},
    {3, 0x0000, 11, false, 0x0100, 0x210B, 2, 4, 8},
    {4, 0x0000, 16, true, 0x211B, 0x2116, 3, 15, 8},
    {5, 0x0700, 14, true, 0x211B, 0x2116, 3, 15, 8},
    {6, 0x0000, 11, true, 0x211B, 0x2116, 3, 15, 8},
    {8, 0x0000, 16, true, 0x211B, 0x2116, 3, 15, 8},
    {9, 0x0000, 16, true, 0x211B, 0x2116, 3, 15, 8},
};

// Runs the whole chain as the program does it and reads every parameter the drive reports.
void RunChain(const SeriesChain& chain, Mode mode, int modelCode)
{
    SCOPED_TRACE(testing::Message() << "series " << chain.series << (mode == Mode::Ascii ? " ascii" : " rtu"));
    sim::DriveConfig config = Config(chain.series, mode);
    config.modelCode = modelCode;
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));

    const auto id = Read(peer, mode, 0x2110, 3);
    ASSERT_TRUE(id && id->size() == 9);
    int series = Register(*id, 1) >> 8;
    const int groupCount = Register(*id, 2) & 0xFF;
    if (series == 5 && groupCount == 10)
        series = 3;
    ASSERT_EQ(series, chain.series);
    ASSERT_LE(groupCount, chain.groupNames ? 14 : 19);
    EXPECT_EQ(drive.GroupCount(), groupCount);

    if (chain.series == 3) {
        const auto version = Read(peer, mode, 0x0006, 1);
        ASSERT_TRUE(version);
        EXPECT_GT(Register(*version, 1), 0);
    }
    for (int g = 0; chain.groupNames && g <= groupCount; ++g) {
        const auto name = Read(peer, mode, static_cast<quint16>(0x3100 + g), 8);
        ASSERT_TRUE(name && name->size() == 19) << "group name " << g;
        EXPECT_FALSE(name->mid(3).trimmed().isEmpty());
    }
    const auto model = Read(peer, mode, chain.modelCodeRegister, 1);
    ASSERT_TRUE(model && model->size() == 5);
    if (modelCode >= 0) {
        EXPECT_EQ(Register(*model, 1) & 0xFF, modelCode);
    }

    const QByteArray recordCount = QByteArray::number(chain.recordRegisters, 16).rightJustified(4, '0');
    for (int g = 0; g <= groupCount; ++g) {
        const auto size = Read(peer, mode, static_cast<quint16>(((groupCount + 1) << 8) + g), 1);
        ASSERT_TRUE(size && size->size() == 5) << "group size " << g;
        const int highest = Register(*size, 1);
        EXPECT_EQ(highest + 1, drive.GroupSize(g));
        for (int index = 0; index <= highest; ++index) {
            const auto record = Read(peer, mode, static_cast<quint16>((g << 8) | index), static_cast<quint16>(chain.recordRegisters));
            ASSERT_TRUE(record && record->size() == 3 + 2 * chain.recordRegisters) << g << "-" << index;
            const quint16 value = Register(*record, 1);
            const quint16 maximum = Register(*record, 2);
            const quint16 minimum = Register(*record, 3);
            const bool isSigned = chain.series == 4 && (Register(*record, 4) & 0x80);
            if (isSigned)
                EXPECT_TRUE(qint16(minimum) <= qint16(value) && qint16(value) <= qint16(maximum)) << g << "-" << index;
            else
                EXPECT_TRUE(minimum <= value && value <= maximum) << g << "-" << index;
        }
    }
    ASSERT_TRUE(Read(peer, mode, chain.auxRegister, 1));
    const auto status = Read(peer, mode, 0x2100, static_cast<quint16>(chain.statusRegisters));
    ASSERT_TRUE(status && status->size() == 3 + 2 * chain.statusRegisters);
    ASSERT_TRUE(Read(peer, mode, 0x2119, 1));
    const auto display = Read(peer, mode, chain.displayRegister, static_cast<quint16>(chain.displayWords));
    ASSERT_TRUE(display && display->size() == 3 + 2 * chain.displayWords);
    const auto fault = Read(peer, mode, 0x3201, 10);
    ASSERT_TRUE(fault && fault->size() == 23);
    const auto exceptionText = Read(peer, mode, 0x3302, static_cast<quint16>(chain.exceptionTextRegisters));
    ASSERT_TRUE(exceptionText && exceptionText->size() == 3 + 2 * chain.exceptionTextRegisters);
    EXPECT_EQ(drive.RepliesSent(), static_cast<int>(drive.Log().size() / 2));
}

} // namespace

TEST(SimulatedDrive, EverySeriesAnswersItsIdentificationChainInBothFramings)
{
    for (const SeriesChain& chain : kChains) {
        RunChain(chain, Mode::Ascii, -1);
        RunChain(chain, Mode::Rtu, 7);
    }
}

TEST(SimulatedDrive, AnswersTheKnownFramesExactly)
{
    sim::SimulatedDrive drive(Config(2, Mode::Rtu));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    // The request the program sends first, byte for byte.
    ASSERT_TRUE(peer.WriteRaw(QByteArray::fromHex("FF03211000031BEC")));
    const QByteArray reply = peer.ReadReply(Mode::Rtu, QByteArray::fromHex("FF0321100003"), 2000);
    ASSERT_EQ(reply.size(), 11);
    EXPECT_EQ(reply.left(5), QByteArray::fromHex("FF03060200"));
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, reply));
}

TEST(SimulatedDrive, RefusesWithModbusExceptions)
{
    struct Case {
        const char* request;
        quint8 function;
        quint8 code;
    };
    const Case cases[] = {
        {"FF0121000001", 0x01, 0x01}, // function not served
        {"FF1000000001", 0x10, 0x01},
        {"FF0340000001", 0x03, 0x02}, // no such register
        {"FF0300000010", 0x03, 0x02}, // beyond the parameter record
        {"FF0321100000", 0x03, 0x03}, // zero registers
        {"FF0601000000", 0x06, 0x03}, // below the lower limit of 1-00
        {"FF06000000FF", 0x06, 0x03}, // 0-00 is read-only (model code)
        {"FF0621000001", 0x06, 0x02}, // status register
        {"FF0620000100", 0x06, 0x03}, // not a drive command
    };
    for (Mode mode : {Mode::Ascii, Mode::Rtu}) {
        sim::SimulatedDrive drive(Config(2, mode));
        ASSERT_TRUE(drive.Start());
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
        for (const Case& c : cases)
            EXPECT_TRUE(IsException(peer.Ask(mode, c.request), c.function, c.code)) << c.request;
        // A good write is echoed and kept.
        const auto echo = peer.Ask(mode, "FF0601001388");
        ASSERT_TRUE(echo);
        EXPECT_EQ(*echo, QByteArray::fromHex("FF0601001388"));
        EXPECT_EQ(drive.ParameterValue(1, 0), 5000);
    }
}

TEST(SimulatedDrive, WrongBaudOrFramingGetsSilence)
{
    sim::SimulatedDrive drive(Config(0, Mode::Ascii, 4800));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600, 2, 7));
    EXPECT_TRUE(StaysSilent(drive, peer, ":FF0321100003CA\r\n"));
    EXPECT_TRUE(drive.Log().back().note.contains("9600"));
    EXPECT_EQ(drive.RepliesSent(), 0);

    // The same line at the drive's baud: the settings survive on the pty and it answers.
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 4800, 2, 7));
    EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0321100003"));
    EXPECT_EQ(drive.ObservedLine().baud, 4800);
    EXPECT_EQ(drive.ObservedLine().stopBits, 2);
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 4800, 1, 7));
    EXPECT_EQ(drive.ObservedLine().stopBits, 1);

    // An RTU frame to an ASCII drive is noise to it.
    EXPECT_TRUE(StaysSilent(drive, peer, QByteArray::fromHex("FF03211000031BEC")));
    EXPECT_EQ(drive.Log().back().direction, sim::LoggedFrame::Direction::Received);
    EXPECT_FALSE(drive.Log().back().note.isEmpty());
}

// A drive whose receiver checks the stop bits hears only its own: a request at one stop bit gets
// silence from a drive at two, which answers the same request at two; by default both are heard.
TEST(SimulatedDrive, ADriveThatChecksTheStopBitsHearsOnlyItsOwn)
{
    for (const bool checks : {true, false}) {
        SCOPED_TRACE(checks ? "checks" : "does not check");
        sim::DriveConfig config = Config(0, Mode::Ascii, 4800);
        config.checksStopBits = checks; // two stop bits by default
        sim::SimulatedDrive drive(config);
        ASSERT_TRUE(drive.Start());
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 4800, 1, 7));
        if (checks) {
            EXPECT_TRUE(StaysSilent(drive, peer, ":FF0321100003CA\r\n"));
            EXPECT_TRUE(drive.Log().back().note.contains("stop bits"));
        } else {
            EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0321100003"));
        }
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 4800, 2, 7));
        EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0321100003"));
    }
}

// With line timing, a reply held past its time leaves from its release at the line's pace, as a
// drive slow to answer sends it: never faster than its characters can cross the line.
TEST(SimulatedDrive, AReplyHeldPastItsTimeLeavesAtTheLinesPace)
{
    sim::DriveConfig config = Config(0, Mode::Rtu, 2400);
    config.lineTiming = true; // 8N2: 11 bits, 4.58 ms a character
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 2400));
    drive.HoldReplies();
    const QByteArray request = QByteArray::fromHex("FF032100000A"); // 25 reply bytes
    ASSERT_TRUE(peer.WriteRaw(testpeer::Frame(Mode::Rtu, request)));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drive.RepliesSent() == 1; }));
    // Past the reply's own time: released now, it would all be due at once.
    EXPECT_TRUE(peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 200).isEmpty());
    QElapsedTimer timer;
    timer.start();
    drive.ReleaseReplies();
    const QByteArray reply = peer.ReadUntil([](const QByteArray& b) { return b.size() >= 25; }, 10000);
    ASSERT_EQ(reply.size(), 25);
    EXPECT_GE(timer.nsecsElapsed() / 1e6, 25 * 11 * 1000.0 / 2400);
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, reply));
}

TEST(SimulatedDrive, AsciiDriveIgnoresRtuAndRtuDriveIgnoresAscii)
{
    sim::SimulatedDrive drive(Config(4, Mode::Rtu));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    EXPECT_TRUE(StaysSilent(drive, peer, ":FF0321100003CA\r\n"));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003")); // and still answers its own framing
}

TEST(SimulatedDrive, IgnoresBadChecksumsOtherStationsAndNoise)
{
    sim::SimulatedDrive drive(Config(1, Mode::Ascii));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    const QByteArray frames[] = {":FF0321100003CB\r\n", ":010321100003CB\r\n", ":FF03ZZ\r\n", "\x01\x02garbage"};
    for (const QByteArray& frame : frames)
        peer.WriteRaw(frame);
    EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0321100003")); // the next good frame is answered
    EXPECT_EQ(drive.RepliesSent(), 1);
    EXPECT_GE(drive.Log().size(), 4);
}

TEST(SimulatedDrive, FaultsShapeTheReply)
{
    sim::SimulatedDrive drive(Config(2, Mode::Rtu));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    const QByteArray request = QByteArray::fromHex("FF0321100003");
    const auto readRaw = [&](int timeoutMs = 2000) {
        peer.WriteRaw(testpeer::Frame(Mode::Rtu, request));
        return peer.ReadReply(Mode::Rtu, request, timeoutMs);
    };

    drive.SetSilence(1);
    EXPECT_TRUE(StaysSilent(drive, peer, testpeer::Frame(Mode::Rtu, request)));
    EXPECT_EQ(readRaw().size(), 11); // once only

    drive.SetBadChecksum(1);
    QByteArray reply = readRaw();
    EXPECT_EQ(reply.size(), 11);
    EXPECT_FALSE(Peer::Decode(Mode::Rtu, reply));

    // Short and garbage replies: read what arrives until the drive has logged it as sent.
    const auto readSent = [&] {
        const int replies = drive.RepliesSent();
        peer.WriteRaw(testpeer::Frame(Mode::Rtu, request));
        EXPECT_TRUE(testsupport::WaitUntil([&] { return drive.RepliesSent() > replies; }));
        const QByteArray sent = drive.Log().back().bytes;
        return peer.ReadUntil([&](const QByteArray& b) { return b.size() >= sent.size(); }, 2000);
    };
    drive.SetShortReply(3, 1);
    EXPECT_EQ(readSent().size(), 8);

    const QByteArray garbage("\x00\x13\x37", 3);
    drive.SetGarbage(garbage, sim::GarbagePlacement::Instead, 1);
    EXPECT_EQ(readSent(), garbage);

    drive.SetGarbage("\xAA", sim::GarbagePlacement::Before, 1);
    reply = readSent();
    EXPECT_EQ(reply.size(), 12);
    EXPECT_FALSE(Peer::Decode(Mode::Rtu, reply)); // the stray byte spoils the frame for a strict master
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, reply.mid(1)));

    drive.SetException(0x2111, 0x04);
    EXPECT_TRUE(IsException(peer.Ask(Mode::Rtu, "FF0321100003"), 0x03, 0x04));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100001")); // a read that does not touch 2111h
    drive.ClearException(0x2111);
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));

    // A split reply arrives in pieces with gaps, and is whole in the end. The gaps show in the
    // time from the request to the last piece; a reader that a loaded machine holds back may
    // find more than the first piece waiting, never less.
    drive.SetSplitReply(4, 30, 1);
    QElapsedTimer timer;
    timer.start();
    peer.WriteRaw(testpeer::Frame(Mode::Rtu, request));
    const QByteArray first = peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 10000);
    EXPECT_GE(first.size(), 4);
    const QByteArray rest = first.size() >= 11 ? QByteArray()
        : peer.ReadUntil([&](const QByteArray& b) { return first.size() + b.size() >= 11; }, 10000);
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, first + rest));
    EXPECT_GE(timer.elapsed(), 60);

    drive.SetReplyDelay(80, 1);
    timer.restart();
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
    EXPECT_GE(timer.elapsed(), 80);

    // A whole block refused or silenced: the exception and fault text reads.
    drive.SetBlockException(0x33, 0x02);
    EXPECT_TRUE(IsException(peer.Ask(Mode::Rtu, "FF0333020008"), 0x03, 0x02));
    EXPECT_TRUE(IsException(peer.Ask(Mode::Rtu, "FF0333030008"), 0x03, 0x02));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF033207000A"));
    drive.SetBlockSilence(0x32, 1);
    EXPECT_TRUE(StaysSilent(drive, peer, testpeer::Frame(Mode::Rtu, QByteArray::fromHex("FF033207000A"))));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF033207000A")); // once only
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));

    drive.SetSilence();
    drive.ClearFaults();
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0333020008"));
}

namespace {

// Sends one request and gives back every byte of the reply the drive sent for it, read until as
// many bytes as the drive logged have arrived: a broken reply has no length a master could know.
QByteArray ReadSent(sim::SimulatedDrive& drive, Peer& peer, Mode mode, const QByteArray& request)
{
    const int replies = drive.RepliesSent();
    peer.WriteRaw(testpeer::Frame(mode, request));
    if (!testsupport::WaitUntil([&] { return drive.RepliesSent() > replies; }))
        return {};
    const QByteArray sent = drive.Log().back().bytes;
    const QByteArray got = peer.ReadUntil([&](const QByteArray& b) { return b.size() >= sent.size(); }, 10000);
    return got == sent ? got : QByteArray("what arrived is not what the drive sent");
}

struct StrayCase {
    Mode mode;
    int position;
    char byte;
    int every;
    int times;
    QList<int> broken; // the replies (from 1) that carry the stray byte, of six
};

} // namespace

// A spike puts one character more into a reply, at its place, on the replies it falls on; the
// check stays the drive's own, so the reply without that character is whole and good.
TEST(SimulatedDrive, AStrayByteFallsInTheRepliesAndPlaceItIsSetFor)
{
    const StrayCase cases[] = {
        {Mode::Ascii, 7, '7', 1, -1, {1, 2, 3, 4, 5, 6}}, // ":FF0306" then '7'
        {Mode::Ascii, 0, 'x', 3, -1, {3, 6}},             // before the colon
        {Mode::Ascii, 21, '\0', 2, 2, {2, 4}},            // between LRC and CR LF, twice only
        {Mode::Rtu, 3, '\xFF', 1, 2, {1, 2}},
        {Mode::Rtu, 0, '\x55', 2, -1, {2, 4, 6}},         // before the station
        {Mode::Rtu, 11, '\x3C', 5, -1, {5}},              // after the CRC (after a 00 the last two bytes would check)
        {Mode::Rtu, 40, '\xC3', 1, 1, {1}},               // past the end: after the last byte
    };
    const QByteArray request = QByteArray::fromHex("FF0321100003"); // 11 bytes RTU, 23 ASCII
    for (const StrayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode == Mode::Ascii ? "ascii" : "rtu") << " after " << c.position
                                        << " every " << c.every << " times " << c.times);
        sim::SimulatedDrive drive(Config(2, c.mode));
        ASSERT_TRUE(drive.Start());
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
        const QByteArray clean = ReadSent(drive, peer, c.mode, request);
        ASSERT_TRUE(Peer::Decode(c.mode, clean));
        drive.SetStrayByte(c.position, c.byte, c.every, c.times);
        for (int reply = 1; reply <= 6; ++reply) {
            SCOPED_TRACE(reply);
            QByteArray got = ReadSent(drive, peer, c.mode, request);
            if (!c.broken.contains(reply)) {
                EXPECT_EQ(got, clean);
                continue;
            }
            const int at = qMin(c.position, int(clean.size()));
            ASSERT_EQ(got.size(), clean.size() + 1);
            EXPECT_EQ(got.at(at), c.byte);
            EXPECT_FALSE(Peer::Decode(c.mode, got)); // a strict master refuses it
            EXPECT_EQ(got.remove(at, 1), clean); // the check was not made again around it
        }
        drive.SetStrayByte(c.position, c.byte, 1);
        drive.ClearFaults();
        EXPECT_EQ(ReadSent(drive, peer, c.mode, request), clean);
    }
}

// A drive that answers a read with fewer registers than asked: byte count and check fit what it
// sends, so only the length tells. Writes and refusals are not reads' answers and use no count.
TEST(SimulatedDrive, AReadIsAnsweredWithFewerRegistersThanAsked)
{
    struct Case {
        const char* request;
        int fewer;
        int registers; // in the answer
    };
    const Case cases[] = {
        {"FF0321100003", 1, 2},
        {"FF032100000A", 4, 6},
        {"FF0321100001", 1, 0}, // nothing left: byte count 0
        {"FF0321100002", 5, 0}, // never fewer than none
    };
    for (const Mode mode : {Mode::Ascii, Mode::Rtu}) {
        SCOPED_TRACE(mode == Mode::Ascii ? "ascii" : "rtu");
        sim::SimulatedDrive drive(Config(2, mode));
        ASSERT_TRUE(drive.Start());
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.request);
            const QByteArray request = QByteArray::fromHex(c.request);
            const auto whole = Peer::Decode(mode, ReadSent(drive, peer, mode, request));
            ASSERT_TRUE(whole);
            drive.SetWrongRegisterCount(c.fewer, 1);
            const auto answer = Peer::Decode(mode, ReadSent(drive, peer, mode, request));
            ASSERT_TRUE(answer) << "the check fits what is sent";
            EXPECT_EQ(answer->size(), 3 + 2 * c.registers);
            EXPECT_EQ(quint8(answer->at(2)), 2 * c.registers);
            EXPECT_EQ(*answer, whole->left(3 + 2 * c.registers).replace(2, 1, QByteArray(1, char(2 * c.registers))));
            EXPECT_EQ(Peer::Decode(mode, ReadSent(drive, peer, mode, request)), whole) << "once only";
        }
        // Until cleared; a write's echo and an exception are left whole and do not use it up.
        drive.SetWrongRegisterCount(2, 2);
        EXPECT_EQ(peer.Ask(mode, "FF0601001388"), QByteArray::fromHex("FF0601001388"));
        EXPECT_TRUE(IsException(peer.Ask(mode, "FF0340000001"), 0x03, 0x02));
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ(Peer::Decode(mode, ReadSent(drive, peer, mode, QByteArray::fromHex("FF0321100003")))->size(),
                      read < 2 ? 5 : 9);
        drive.SetWrongRegisterCount(1);
        drive.ClearFaults();
        EXPECT_EQ(Peer::Decode(mode, ReadSent(drive, peer, mode, QByteArray::fromHex("FF0321100003")))->size(), 9);
    }
}

// A reply split into pieces with pauses (a slow sender, one character at a time) keeps its
// pauses on the wire, with line timing (each character after its own time) and without: no byte
// arrives before the pieces and pauses ahead of it could have passed. Only lower bounds: a loaded
// machine can make a byte late, never early.
struct SplitCase {
    Mode mode;
    bool lineTiming;
    int chunkBytes;
    int gapMs;
};

class SplitReplyPace : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitReplyPace, EachPieceLeavesAfterThePausesBeforeIt)
{
    const SplitCase c = GetParam();
    sim::DriveConfig config = Config(0, c.mode, 9600);
    config.lineTiming = c.lineTiming; // 8N2: 1.146 ms a character
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    drive.SetSplitReply(c.chunkBytes, c.gapMs);
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    const double characterMs = c.lineTiming ? 11 * 1000.0 / 9600 : 0;
    const QByteArray request = QByteArray::fromHex("FF0321000004"); // 13 bytes RTU, 27 ASCII
    const QByteArray frame = testpeer::Frame(c.mode, request);
    const double requestMs = (frame.size() + (c.mode == Mode::Rtu ? 3.5 : 0)) * characterMs;

    for (int round = 0; round < 2; ++round) { // the second reply is split as the first
        SCOPED_TRACE(round);
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(peer.WriteRaw(frame));
        QList<double> arrivals; // of each byte, as the reader first saw it
        const QByteArray reply = peer.ReadUntil([&](const QByteArray& b) {
            while (arrivals.size() < b.size())
                arrivals.append(timer.nsecsElapsed() / 1e6);
            const qsizetype need = c.mode == Mode::Rtu ? Peer::RtuLength(request, b) : -1;
            return c.mode == Mode::Ascii ? b.endsWith("\r\n") : need > 0 && b.size() >= need;
        }, 20000);
        ASSERT_TRUE(Peer::Decode(c.mode, reply));
        for (qsizetype k = 0; k < reply.size(); ++k) {
            const double earliest = requestMs + double(k + 1) * characterMs + double(k / c.chunkBytes) * c.gapMs;
            EXPECT_GE(arrivals[k], earliest - 0.05) << "byte " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Framings, SplitReplyPace,
                         ::testing::Values(SplitCase {Mode::Ascii, true, 1, 5}, SplitCase {Mode::Ascii, true, 1, 20},
                                           SplitCase {Mode::Ascii, true, 4, 20}, SplitCase {Mode::Rtu, true, 1, 5},
                                           SplitCase {Mode::Rtu, true, 3, 20}, SplitCase {Mode::Ascii, false, 1, 5},
                                           SplitCase {Mode::Rtu, false, 1, 20}),
                         [](const auto& info) {
                             const SplitCase& c = info.param;
                             return std::string(c.mode == Mode::Ascii ? "Ascii" : "Rtu")
                                    + (c.lineTiming ? "Paced" : "Immediate") + std::to_string(c.chunkBytes) + "By"
                                    + std::to_string(c.gapMs) + "ms";
                         });

TEST(SimulatedDrive, LogsEveryFrameBothWays)
{
    sim::SimulatedDrive drive(Config(5, Mode::Ascii));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0321100003"));
    drive.SetBadChecksum(1);
    EXPECT_FALSE(peer.Ask(Mode::Ascii, "FF0321100003"));
    const QList<sim::LoggedFrame> log = drive.Log();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].direction, sim::LoggedFrame::Direction::Received);
    EXPECT_EQ(log[0].bytes, QByteArray(":FF0321100003CA\r\n"));
    EXPECT_EQ(log[1].direction, sim::LoggedFrame::Direction::Sent);
    EXPECT_TRUE(log[1].note.isEmpty());
    EXPECT_FALSE(log[3].note.isEmpty());
    drive.ClearLog();
    EXPECT_TRUE(drive.Log().isEmpty());
}

// A master that has given up on a silent drive asks what the drive heard: once the drive has
// taken in the line, every frame written is in the log, in either framing (RTU ends a frame by
// silence), however late its serving thread runs.
TEST(SimulatedDrive, TakingInTheLineLogsEveryFrameWritten)
{
    for (const Mode mode : {Mode::Ascii, Mode::Rtu}) {
        SCOPED_TRACE(mode == Mode::Rtu ? "RTU" : "ASCII");
        sim::SimulatedDrive drive(Config(0, mode, 1200));
        ASSERT_TRUE(drive.Start());
        drive.SetSilence();
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 1200));
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(peer.WriteRaw(testpeer::Frame(mode, QByteArray::fromHex("FF0321000002"))));
            ASSERT_TRUE(testsupport::WaitUntil([&] { return !drive.TakeInput(); }));
            EXPECT_EQ(drive.Log().size(), i);
        }
    }
}

TEST(SimulatedDrive, DisappearsAndComesBackBehindItsLink)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("com1");
    sim::SimulatedDrive drive(Config(6, Mode::Rtu));
    ASSERT_TRUE(drive.SetLink(link));
    ASSERT_TRUE(drive.Start());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), drive.SlavePath());
    Peer peer;
    ASSERT_TRUE(peer.Open(link, 9600));
    ASSERT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));

    drive.Disappear();
    EXPECT_FALSE(drive.IsPresent());
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(peer.Ask(Mode::Rtu, "FF0321100003", 20)); // the old device is dead

    ASSERT_TRUE(drive.Reappear());
    EXPECT_TRUE(drive.IsPresent());
    ASSERT_TRUE(peer.Open(link, 9600));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
    drive.Stop();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// A drive asked for a link another running drive holds refuses (on start, on a later SetLink and
// when it comes back) and never touches it; the holder still serves behind it. A link to a device
// that is gone gives way.
TEST(SimulatedDrive, NeverTakesALinkAnotherRunningDriveHolds)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("com1");
    sim::SimulatedDrive holder(Config(6, Mode::Rtu));
    ASSERT_TRUE(holder.SetLink(link));
    ASSERT_TRUE(holder.Start());
    {
        sim::SimulatedDrive second(Config(6, Mode::Rtu));
        ASSERT_TRUE(second.SetLink(link));
        QString error;
        EXPECT_FALSE(second.Start(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("the line of another running drive"))) << qPrintable(error);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), holder.SlavePath());

        sim::SimulatedDrive late(Config(6, Mode::Rtu));
        ASSERT_TRUE(late.Start());
        EXPECT_FALSE(late.SetLink(link));
        late.Disappear();
        EXPECT_FALSE(late.Reappear());
        EXPECT_FALSE(late.IsPresent());
        late.Stop();
    }
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), holder.SlavePath());
    Peer peer;
    ASSERT_TRUE(peer.Open(link, 9600));
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
    holder.Stop();

    ASSERT_TRUE(QFile::link(dir.filePath("gone"), link));
    sim::SimulatedDrive next(Config(6, Mode::Rtu));
    ASSERT_TRUE(next.SetLink(link));
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), next.SlavePath());
}

// A drive that ended without its handlers (killed, crashed) leaves its link, and the kernel gives
// its pseudo-terminal's number to the next terminal opened: the link then names a live device, a
// user's shell perhaps. No running drive holds it, so the next drive takes it over, whatever it
// names, and nothing reaches that device: not from the drive, not from a master talking through
// the link. The lock file a killed drive left behind stops nobody either.
TEST(SimulatedDrive, TakesOverALinkNoRunningDriveHolds)
{
    enum class Left { LivePty, LivePtyAndLockFile, NothingThere };
    for (const Left left : {Left::LivePty, Left::LivePtyAndLockFile, Left::NothingThere}) {
        SCOPED_TRACE(int(left));
        QTemporaryDir dir;
        const QString link = dir.filePath("sim-com1");
        testsupport::PseudoTerminal terminal; // the device the stale link names now
        ASSERT_TRUE(terminal.IsOpen());
        const QString named = left == Left::NothingThere ? dir.filePath("gone") : terminal.SlavePath();
        ASSERT_TRUE(QFile::link(named, link));
        if (left == Left::LivePtyAndLockFile) {
            QFile lock(link + QStringLiteral(".lock"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        }

        sim::SimulatedDrive drive(Config(6, Mode::Rtu));
        ASSERT_TRUE(drive.SetLink(link));
        QString error;
        ASSERT_TRUE(drive.Start(&error)) << qPrintable(error);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), drive.SlavePath());
        EXPECT_TRUE(QFileInfo::exists(link + QStringLiteral(".lock")));
        Peer peer;
        ASSERT_TRUE(peer.Open(link, 9600));
        EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
        peer.Close();
        drive.Stop();
        EXPECT_TRUE(terminal.Read().isEmpty()) << terminal.Received().toHex().constData();
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral(".lock")));
    }
}

// A running drive is known by its lock, not by its device: one whose device is away (its link
// gone with it) still holds the name, and a second drive refuses it and makes no link there.
TEST(SimulatedDrive, ARunningDriveWhoseDeviceIsAwayKeepsItsName)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("com1");
    sim::SimulatedDrive holder(Config(6, Mode::Rtu));
    ASSERT_TRUE(holder.SetLink(link));
    ASSERT_TRUE(holder.Start());
    holder.Disappear();
    ASSERT_FALSE(QFileInfo(link).isSymLink());
    {
        sim::SimulatedDrive second(Config(6, Mode::Rtu));
        ASSERT_TRUE(second.SetLink(link));
        QString error;
        EXPECT_FALSE(second.Start(&error));
        EXPECT_TRUE(error.contains(QStringLiteral("the link of another running drive"))) << qPrintable(error);
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
    ASSERT_TRUE(holder.Reappear());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), holder.SlavePath());
}

// A drive whose link was given to something else meanwhile leaves that link where it is, when it
// stops and when its device disappears.
TEST(SimulatedDrive, LeavesALinkThatNoLongerNamesItsDevice)
{
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "disappear");
        QTemporaryDir dir;
        const QString link = dir.filePath("com1");
        const QString other = dir.filePath("other-device");
        sim::SimulatedDrive drive(Config(6, Mode::Rtu));
        ASSERT_TRUE(drive.SetLink(link));
        ASSERT_TRUE(drive.Start());
        ASSERT_TRUE(QFile::remove(link));
        ASSERT_TRUE(QFile::link(other, link));
        if (stop)
            drive.Stop();
        else
            drive.Disappear();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), other);
    }
}

TEST(SimulatedDrive, AReplyLeftUnreadIsLostWhenTheClientCloses)
{
    sim::SimulatedDrive drive(Config(2, Mode::Rtu));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    peer.WriteRaw(testpeer::Frame(Mode::Rtu, QByteArray::fromHex("FF0321100003")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return drive.RepliesSent() == 1; }));
    peer.Close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !drive.HasClient(); }));
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    EXPECT_TRUE(peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 20).isEmpty());
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321100003"));
}

TEST(SimulatedDrive, LineTimingSpacesTheBytesByTheirCharacterTime)
{
    sim::DriveConfig config = Config(0, Mode::Rtu, 2400);
    config.lineTiming = true;
    config.dataBits = 8;
    config.parity = 'N';
    config.stopBits = 2; // 11 bits a character: 4.58 ms at 2400 baud
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 2400));
    QElapsedTimer timer;
    timer.start();
    const auto reply = peer.Ask(Mode::Rtu, "FF032100000A"); // 25 bytes
    ASSERT_TRUE(reply);
    EXPECT_GE(timer.elapsed(), 25 * 11 * 1000 / 2400);
}

// With line timing a request counts as arrived only once its characters would have crossed the
// line (in RTU also the 3.5-character silence that ends it); without it the drive answers at
// once. 300 baud 8N2 makes a character 36.7 ms, so the two cases lie far apart.
struct RequestPaceCase {
    Mode mode;
    bool lineTiming;
};

class RequestPace : public ::testing::TestWithParam<RequestPaceCase> {};

TEST_P(RequestPace, TheReplyStartsNoEarlierThanTheRequestsWireTime)
{
    const RequestPaceCase c = GetParam();
    sim::DriveConfig config = Config(0, c.mode, 300);
    config.lineTiming = c.lineTiming; // 8 data bits, no parity, 2 stop bits: 11 bits a character
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 300));
    const QByteArray frame = testpeer::Frame(c.mode, QByteArray::fromHex("FF0321100003"));
    const double characterMs = 11 * 1000.0 / 300;
    // The request, the RTU end gap, and the reply's first character itself.
    const double wireMs = (frame.size() + (c.mode == Mode::Rtu ? 3.5 : 0.0) + 1) * characterMs;

    double firstByteMs = -1;
    const QByteArray reply = peer.Exchange(c.mode, QByteArray::fromHex("FF0321100003"), 5000, &firstByteMs);
    ASSERT_GE(firstByteMs, 0);
    if (c.lineTiming)
        EXPECT_GE(firstByteMs, wireMs);
    else
        EXPECT_LT(firstByteMs, wireMs);
    // Paced or not, the whole reply arrives and checks.
    EXPECT_TRUE(Peer::Decode(c.mode, reply));
}

INSTANTIATE_TEST_SUITE_P(Framings, RequestPace,
                         ::testing::Values(RequestPaceCase {Mode::Ascii, true}, RequestPaceCase {Mode::Rtu, true},
                                           RequestPaceCase {Mode::Ascii, false}, RequestPaceCase {Mode::Rtu, false}),
                         [](const auto& info) {
                             return std::string(info.param.mode == Mode::Ascii ? "Ascii" : "Rtu")
                                    + (info.param.lineTiming ? "Paced" : "Immediate");
                         });

// A request written in pieces with pauses between them arrives with its last piece: the pace
// counts from when a byte was written, never before.
TEST(SimulatedDrive, LineTimingCountsARequestFromItsLastPiece)
{
    sim::DriveConfig config = Config(0, Mode::Ascii, 9600);
    config.lineTiming = true;
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    const QByteArray frame = testpeer::Frame(Mode::Ascii, QByteArray::fromHex("FF0321100003"));
    ASSERT_TRUE(peer.WriteRaw(frame.left(frame.size() - 4)));
    EXPECT_TRUE(peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 100).isEmpty());
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(peer.WriteRaw(frame.right(4)));
    const QByteArray reply = peer.ReadReply(Mode::Ascii, QByteArray::fromHex("FF0321100003"), 5000);
    // Four characters and the 23 of the reply at 1.15 ms each.
    EXPECT_GE(timer.nsecsElapsed() / 1e6, (4 + reply.size()) * 11 * 1000.0 / 9600);
    EXPECT_TRUE(Peer::Decode(Mode::Ascii, reply));
}

// At a fast line the paced bytes leave in small batches; a split reply's gaps stay whole.
TEST(SimulatedDrive, LineTimingKeepsTheGapsOfASplitReply)
{
    sim::DriveConfig config = Config(0, Mode::Rtu, 115200);
    config.lineTiming = true;
    sim::SimulatedDrive drive(config);
    ASSERT_TRUE(drive.Start());
    drive.SetSplitReply(5, 20, 1);
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 115200));
    const QByteArray request = QByteArray::fromHex("FF032100000A"); // 25 reply bytes: 5 chunks
    // Timed from the request, not from reading the first chunk: a reader that is late to the
    // first chunk would see the later ones sooner, but nothing makes the whole reply shorter.
    // (A reader held back by a loaded machine finds several chunks at once: only the whole
    // reply's time is a bound.)
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(peer.WriteRaw(testpeer::Frame(Mode::Rtu, request)));
    const QByteArray reply = peer.ReadUntil([](const QByteArray& b) { return b.size() >= 25; }, 10000);
    ASSERT_EQ(reply.size(), 25);
    EXPECT_GE(timer.elapsed(), 4 * 20); // four gaps after the first chunk
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, reply));
}

// A master that gives up on a slow reply and asks again gets no burst of stale replies: the
// drive does not hear while it sends, and answers the next request once its line is free.
TEST(SimulatedDrive, RequestsArrivingWhileAReplyTricklesOutAreNotHeard)
{
    sim::SimulatedDrive drive(Config(0, Mode::Rtu, 115200));
    ASSERT_TRUE(drive.Start());
    // Gaps long beside what a loaded machine holds this thread back: the retry is written while
    // the reply still trickles out.
    drive.SetSplitReply(1, 250, 1);
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 115200));
    const QByteArray request = QByteArray::fromHex("FF0321000002"); // 9 reply bytes, 8 gaps of 250 ms
    ASSERT_TRUE(peer.WriteRaw(testpeer::Frame(Mode::Rtu, request)));
    const QByteArray first = peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 10000);
    ASSERT_GE(first.size(), 1);
    ASSERT_LT(first.size(), 9) << "the reply had ended before the retry";
    const int replies = drive.RepliesSent();
    ASSERT_TRUE(peer.WriteRaw(testpeer::Frame(Mode::Rtu, request))); // the master's retry
    const QByteArray rest = peer.ReadUntil([&](const QByteArray& b) { return first.size() + b.size() >= 9; }, 10000);
    EXPECT_TRUE(Peer::Decode(Mode::Rtu, first + rest));
    EXPECT_EQ(drive.RepliesSent(), replies);
    EXPECT_TRUE(peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 100).isEmpty());
    EXPECT_TRUE(peer.Ask(Mode::Rtu, "FF0321000002"));
}

// A client that stops reading while a long stream of replies is due fills the pseudo-terminal.
// The serving thread, which runs before ordinary threads where the system allows, then waits for
// room instead of trying again at once: spinning there would take a whole core from the machine,
// the program under test included. Once the client reads, every byte comes, in order.
TEST(SimulatedDrive, AClientThatStopsReadingLeavesTheServingThreadWaitingForRoom)
{
    const struct {
        const char* name;
        Mode mode;
        int requests;
        int tailBytes; // put after the reply, as one long reply
    } cases[] = {
        {"one long reply", Mode::Rtu, 1, 256 * 1024},
        {"many replies", Mode::Ascii, 1500, 0}, // 75 bytes each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedDrive drive(Config(0, c.mode));
        ASSERT_TRUE(drive.Start());
        if (c.tailBytes > 0) {
            QByteArray tail(c.tailBytes, '\0');
            for (int i = 0; i < tail.size(); ++i)
                tail[i] = char(i % 251); // a pattern that shows a byte lost or out of order
            drive.SetGarbage(tail, sim::GarbagePlacement::After);
        }
        Peer peer;
        ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
        const QByteArray requests = testpeer::Frame(c.mode, QByteArray::fromHex("FF0321000010")).repeated(c.requests);
        qsizetype written = 0;
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            const ssize_t n = ::write(peer.fd(), requests.constData() + written, requests.size() - written);
            written += qMax<ssize_t>(n, 0);
            return written == requests.size();
        }));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return drive.RepliesSent() == c.requests; }));
        // Full: the client's side holds all its line discipline takes, the rest waits behind it.
        int waiting = 0;
        ASSERT_TRUE(testsupport::WaitUntil([&] { return ::ioctl(peer.fd(), FIONREAD, &waiting) == 0 && waiting >= 4095; }));

        const qint64 cpuBefore = testsupport::NamedThreadCpuNs(sim::kServingThreadName);
        ASSERT_GE(cpuBefore, 0) << "no thread named " << sim::kServingThreadName;
        QElapsedTimer wall;
        wall.start();
        testsupport::Pump(1000);
        const double share = double(testsupport::NamedThreadCpuNs(sim::kServingThreadName) - cpuBefore) / double(wall.nsecsElapsed());
        EXPECT_LT(share, 0.2) << "the serving thread's share of a core while the line is full";

        QByteArray sent;
        for (const sim::LoggedFrame& frame : drive.Log())
            if (frame.direction == sim::LoggedFrame::Direction::Sent)
                sent += frame.bytes;
        const QByteArray got = peer.ReadUntil([&](const QByteArray& b) { return b.size() >= sent.size(); }, 20000);
        ASSERT_EQ(got.size(), sent.size());
        EXPECT_TRUE(got == sent) << "the bytes came out of order";
        EXPECT_TRUE(peer.ReadUntil([](const QByteArray& b) { return !b.isEmpty(); }, 20).isEmpty());
        std::printf("[ measured ] %s: serving thread %.1f%% of a core over %.0f ms of a full line\n", c.name,
                    100 * share, wall.nsecsElapsed() / 1e6);
    }
}

TEST(SimulatedDrive, CommandsChangeTheStatus)
{
    sim::SimulatedDrive drive(Config(2, Mode::Ascii));
    ASSERT_TRUE(drive.Start());
    Peer peer;
    ASSERT_TRUE(peer.Open(drive.SlavePath(), 9600));
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620011388")); // 50.00 Hz
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620000002")); // RUN
    auto word = peer.Ask(Mode::Ascii, "FF0321190001");
    ASSERT_TRUE(word);
    EXPECT_EQ(Register(*word, 1) & 0x3, 3);
    auto status = peer.Ask(Mode::Ascii, "FF0321000004");
    ASSERT_TRUE(status);
    EXPECT_EQ(Register(*status, 3), 5000);
    EXPECT_EQ(Register(*status, 4), 5000);
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620000030")); // direction change
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620000003")); // JOG
    word = peer.Ask(Mode::Ascii, "FF0321190001");
    ASSERT_TRUE(word);
    EXPECT_EQ(Register(*word, 1) & 0x0C, 0x0C);
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620000001")); // STOP
    word = peer.Ask(Mode::Ascii, "FF0321190001");
    ASSERT_TRUE(word);
    EXPECT_EQ(Register(*word, 1) & 0x07, 0);

    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620020001")); // external fault
    status = peer.Ask(Mode::Ascii, "FF0321000001");
    ASSERT_TRUE(status);
    const int code = Register(*status, 1) & 0xFF;
    EXPECT_NE(code, 0);
    const auto text = peer.Ask(Mode::Ascii, ("FF0332" + QByteArray::number(code, 16).rightJustified(2, '0').toUpper() + "000A").constData());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 23);
    ASSERT_TRUE(peer.Ask(Mode::Ascii, "FF0620020002")); // RESET
    status = peer.Ask(Mode::Ascii, "FF0321000001");
    ASSERT_TRUE(status);
    EXPECT_EQ(Register(*status, 1) & 0xFF, 0);
    EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0620050003")); // copy mode framing writes
    EXPECT_TRUE(peer.Ask(Mode::Ascii, "FF0620050005"));
}

TEST(SimulatedDrive, RefusesASeriesItCannotBe)
{
    for (int series : {7, 10, 20, -1}) {
        sim::SimulatedDrive drive(Config(series, Mode::Ascii));
        QString error;
        EXPECT_FALSE(drive.Start(&error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// The program's serial port class puts its settings on the pty; the drive must read them right.
TEST(SimulatedDrive, AnswersQSerialPortAtItsSettingsOnly)
{
    sim::SimulatedDrive drive(Config(0, Mode::Ascii, 4800));
    ASSERT_TRUE(drive.Start());
    for (int baud : {9600, 4800}) {
        QSerialPort port(drive.SlavePath());
        ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << qPrintable(port.errorString());
        port.setBaudRate(baud);
        port.setDataBits(QSerialPort::Data7);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::TwoStop);
        const int replies = drive.RepliesSent();
        const qsizetype logged = drive.Log().size();
        port.write(":FF0321100003CA\r\n");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return drive.Log().size() > logged; }));
        if (baud != 4800) {
            EXPECT_EQ(drive.RepliesSent(), replies);
            continue;
        }
        QByteArray reply;
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            reply += port.readAll();
            return reply.endsWith("\r\n");
        }));
        EXPECT_TRUE(Peer::Decode(Mode::Ascii, reply));
        EXPECT_EQ(drive.ObservedLine().stopBits, 2);
    }
}
