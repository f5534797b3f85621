// The simulated drive's own checksums and request parser.
#include "sim/SimFraming.h"

#include <gtest/gtest.h>

using sim::Framing;
using sim::ParsedRequest;
using sim::RequestParser;

TEST(SimFraming, ChecksumsMatchKnownFrames)
{
    const QByteArray request = QByteArray::fromHex("FF0321100003");
    EXPECT_EQ(sim::ModbusLrc(request), 0xCA);
    EXPECT_EQ(sim::BuildFrame(Framing::Ascii, request), QByteArray(":FF0321100003CA\r\n"));
    EXPECT_EQ(sim::BuildFrame(Framing::Rtu, request), QByteArray::fromHex("FF03211000031BEC"));
    EXPECT_EQ(sim::BuildFrame(Framing::Rtu, QByteArray::fromHex("010300000001")), QByteArray::fromHex("01030000000184 0A"));
    EXPECT_NE(sim::BuildFrame(Framing::Ascii, request, true), sim::BuildFrame(Framing::Ascii, request));
    EXPECT_NE(sim::BuildFrame(Framing::Rtu, request, true), sim::BuildFrame(Framing::Rtu, request));
}

namespace {

QList<ParsedRequest> Parse(Framing framing, const QList<QByteArray>& chunks, bool silenceAfter = true)
{
    RequestParser parser(framing);
    QList<ParsedRequest> out;
    for (const QByteArray& chunk : chunks)
        parser.Feed(chunk.constData(), chunk.size(), out);
    if (silenceAfter)
        parser.LineSilent(out);
    return out;
}

} // namespace

TEST(SimFraming, AsciiFramesRunFromColonToCrLf)
{
    struct Case {
        QList<QByteArray> chunks;
        QList<QByteArray> messages; // hex of each frame's message; "" for a refused frame
    };
    const Case cases[] = {
        {{":FF0321100003CA\r\n"}, {"ff0321100003"}},
        {{":FF03211", "00003C", "A\r", "\n"}, {"ff0321100003"}},              // in pieces
        {{":ff0321100003ca\r\n"}, {"ff0321100003"}},                          // lower case is still hex
        {{":FF0321100003CB\r\n"}, {""}},                                      // bad LRC
        {{":FF03XX100003CA\r\n"}, {""}},                                      // not hex
        {{":FF0321\r\n"}, {""}},                                              // odd length
        {{"noise", ":FF0321100003CA\r\n"}, {"", "ff0321100003"}},             // noise reported, frame kept
        {{":FF0321:FF0321100003CA\r\n"}, {"", "ff0321100003"}},               // restart on a new colon
        {{":FF0321100003CA\r\n:FF0321100003CA\r\n"}, {"ff0321100003", "ff0321100003"}},
        {{":FF0321100003CA"}, {}},                                            // waits for CR LF
    };
    for (const Case& c : cases) {
        const QList<ParsedRequest> out = Parse(Framing::Ascii, c.chunks);
        ASSERT_EQ(out.size(), c.messages.size()) << c.chunks.join("|").constData();
        for (qsizetype i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].message.toHex(), c.messages[i]) << c.chunks.join("|").constData();
            EXPECT_EQ(out[i].problem.isEmpty(), !c.messages[i].isEmpty());
        }
    }
    // An endless frame is cut off, never grown without bound.
    const QList<ParsedRequest> out = Parse(Framing::Ascii, {":" + QByteArray(5000, 'A')});
    ASSERT_FALSE(out.isEmpty());
    EXPECT_FALSE(out.front().problem.isEmpty());
}

TEST(SimFraming, RtuFramesEndByLengthOrSilence)
{
    const QByteArray good = QByteArray::fromHex("FF03211000031BEC");
    // Eight bytes with a good CRC are taken at once, without waiting for the silence.
    QList<ParsedRequest> out = Parse(Framing::Rtu, {good.left(3), good.mid(3)}, false);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].message, good.left(6));
    out = Parse(Framing::Rtu, {good + good}, false);
    EXPECT_EQ(out.size(), 2);
    // Anything else waits for the silence and is judged whole.
    out = Parse(Framing::Rtu, {good.left(5)}, false);
    EXPECT_TRUE(out.isEmpty());
    out = Parse(Framing::Rtu, {good.left(5)});
    ASSERT_EQ(out.size(), 1);
    EXPECT_FALSE(out[0].problem.isEmpty());
    const QByteArray longer = sim::BuildFrame(Framing::Rtu, QByteArray::fromHex("FF10200000010200FF"));
    out = Parse(Framing::Rtu, {longer});
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].checkOk);
    EXPECT_EQ(out[0].message, longer.left(longer.size() - 2));
    out = Parse(Framing::Rtu, {QByteArray("\x01", 1)});
    ASSERT_EQ(out.size(), 1);
    EXPECT_FALSE(out[0].checkOk);
}

TEST(SimFraming, RtuRequestsEndByTheirFunctionsLength)
{
    // A request of every shape with a length of its own is taken at that length, without the
    // silence, also when the next one follows it on the line at once.
    const QByteArray shapes[] = {
        QByteArray::fromHex("FF0321100003"),
        QByteArray::fromHex("FF0620000001"),
        QByteArray::fromHex("FF10200000020400010002"),
        QByteArray::fromHex("FF0F0000000A02FF03"),
        QByteArray::fromHex("FF1700000002000000010200FF"),
        QByteArray::fromHex("FF07"),
    };
    for (const QByteArray& shape : shapes) {
        const QByteArray frame = sim::BuildFrame(Framing::Rtu, shape);
        EXPECT_EQ(sim::WholeRtuRequestLength(frame), frame.size()) << shape.toHex().constData();
        const QList<ParsedRequest> out = Parse(Framing::Rtu, {frame + frame.left(1), frame.mid(1)}, false);
        ASSERT_EQ(out.size(), 2) << shape.toHex().constData();
        EXPECT_EQ(out[0].message, shape);
        EXPECT_EQ(out[1].message, shape);
    }
    // Too little to tell, and a function with no length of its own.
    EXPECT_EQ(sim::WholeRtuRequestLength(QByteArray::fromHex("FF")), 0);
    EXPECT_EQ(sim::WholeRtuRequestLength(QByteArray::fromHex("FF1000000002")), 0);
    EXPECT_EQ(sim::WholeRtuRequestLength(QByteArray::fromHex("FF41")), -1);
    EXPECT_TRUE(Parse(Framing::Rtu, {sim::BuildFrame(Framing::Rtu, QByteArray::fromHex("FF410001"))}, false).isEmpty());
}
