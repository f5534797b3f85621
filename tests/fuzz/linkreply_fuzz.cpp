// Feeds random byte streams, cut into random chunks, to the link's reply gathering and checks,
// and the accepted replies to the decoding of every request kind. Must hold for every input:
// nothing crashes or reads past a buffer, the gathered reply never outgrows its bound, a reply
// called good has the length its request asks for and comes from the station and function
// asked, the first whole frame split off the rest still passes its check, and a frame the link
// builds passes its own check.
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include "app/link/FrameBuilder.h"
#include "app/link/ReplyChecker.h"
#include "app/link/ReplyDecode.h"
#include "app/link/ReplyFit.h"
#include "app/link/ReplyGatherer.h"
#include "app/link/RequestKinds.h"
#include <QString>
#include <cstdint>
#include <cstdlib>

#define CHECK(cond) do { if (!(cond)) std::abort(); } while (0)

namespace {

const char* const kCommands[] = {
    "FF0321100003", "FF0321000010", "FF032100000B", "FF0300500001", "FF0331030008",
    "FF0300000001", "FF0620000002", "FF030A030001", "FF0333020008", "FF0301000001",
    "FF03000F000F", "FF0321190004", "FF0300050014", "FF0900000001", "0A0321000003", "FF03", "",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool ascii = data[0] & 1;
    const QString command = QString::fromLatin1(kCommands[(data[0] >> 1) % std::size(kCommands)]);
    const int chunkSeed = data[1];
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    // Gathering, in chunks of 1 to 16 bytes.
    TReplyGather gather;
    gather.Reset(ascii);
    qsizetype at = 0;
    int seed = chunkSeed;
    while (at < stream.size()) {
        const qsizetype n = qMin<qsizetype>(1 + seed % 16, stream.size() - at);
        GatherChunk(gather, QByteArrayView(stream.constData() + at, n), ascii);
        at += n;
        seed = (seed * 73 + 11) & 0xFF;
        (void)ReplyFrameComplete(gather, ascii, command);
    }
    CHECK(gather.RxByteCount == gather.ReplyData.size());
    CHECK(gather.ReplyData.size() <= MaxReplyBytes);
    CHECK(!ascii || gather.ReplyData.isEmpty() || gather.ReplyData.front() == ':');
    CHECK(gather.After.size() <= MaxReplyBytes);

    // Frame by frame: the first whole frame lies within what was gathered, and split off it
    // leaves that frame alone, which still passes its check.
    const qsizetype whole = WholeFrameLength(gather.ReplyData, ascii);
    CHECK(whole <= gather.ReplyData.size());
    if (whole > 0) {
        QByteArray bytes;
        TReplyGather first = gather;
        const QByteArray rest = SplitAfterFrame(first, whole, ascii);
        CHECK(first.ReplyData.size() == whole);
        CHECK(rest.size() == gather.ReplyData.size() - whole + gather.After.size());
        CHECK(ChecksumGood(first.ReplyData, ascii, &bytes));
        (void)FitsRequest(bytes, command);
    }
    // An answer found behind bytes of no frame lies within what was gathered, whole.
    const qsizetype behind = AnswerAfterNoise(gather.ReplyData, ascii, command);
    CHECK(behind < gather.ReplyData.size());
    if (behind > 0) {
        const qsizetype length = WholeFrameLength(QByteArrayView(gather.ReplyData).sliced(behind), ascii);
        CHECK(length > 0 && behind + length <= gather.ReplyData.size());
    }

    // Where the answer can begin lies within what was gathered (its end where nowhere), and an
    // answer found whole behind noise begins no earlier than that.
    const qsizetype start = AnswerStart(gather.ReplyData, ascii, command);
    CHECK(start >= 0 && start <= gather.ReplyData.size());
    CHECK(behind <= 0 || command.size() < 4 || start <= behind);
    (void)ReplyLogText(gather.ReplyData, ascii);

    // The answer's shape: where it opens lies within what was gathered, and bytes that may still
    // become the answer open it.
    const TAnswerShape shape = AnswerShape(command);
    const qsizetype opens = AnswerOpens(gather.ReplyData, shape);
    CHECK(opens >= 0 && opens <= gather.ReplyData.size());
    CHECK(start == gather.ReplyData.size() || ascii || opens <= start);
    if (AnswerComing(gather.ReplyData, ascii, shape))
        CHECK(ascii ? AsciiOpensAnswer(shape, gather.ReplyData) : opens == 0);
    CHECK(ascii || OwnFrameLength(gather.ReplyData) <= LongestRtuFrame);
    (void)AnswerLength(shape, gather.ReplyData);
    CHECK(LongestAnswerCharacters(shape, ascii) <= (ascii ? 2 * LongestRtuFrame + 1 : LongestRtuFrame));

    // Checks, with and without the check rule.
    for (bool rule : {true, false}) {
        const TReplyCheck check = CheckReply(gather.ReplyData, ascii, command, rule);
        if (rule && check.Verdict == TReplyVerdict::Good && command.size() >= 12
            && command.at(3) == QLatin1Char('3')) {
            const int n = BaseStrToInt(QStringView(command).mid(8, 4), 16);
            CHECK(check.ReplyData.size() == 2 * qsizetype(n) + 5);
        }
        // A checked answer comes from the station asked, for the function sent.
        if (rule && command.size() >= 4
            && (check.Verdict == TReplyVerdict::Good || check.Verdict == TReplyVerdict::Exception)) {
            CHECK(check.ReplyData.size() >= 2);
            CHECK(quint8(check.ReplyData[0]) == BaseStrToInt(QStringView(command).first(2), 16));
            CHECK((quint8(check.ReplyData[1]) & 0x7F)
                  == BaseStrToInt(QStringView(command).mid(2, 2), 16));
        }
        // Decoding never reads past the reply, whatever it holds.
        const QByteArray& reply = check.ReplyData;
        for (int r = 0; r < 40; ++r)
            (void)ReplyRegister(reply, r);
        (void)ReplyText(reply, 4, 19);
        (void)ReplyText(reply, 30, 33);
        ADDRESSINFO info;
        info.DriveSeries = quint8(data[1] % 10);
        info.ValueCount = quint8(data[1] % 20);
        StoreStatusPoll(info, reply);
        PARAMETERINFO para;
        StoreParameterRead(para, info.DriveSeries, reply, QString());
        std::array<quint16, 20> values {};
        QByteArray message;
        StoreBlockRead(values, message, reply);
        CHECK(message.size() <= reply.size());
    }

    // Round trip: a frame of the stream's bytes as built by the link passes its own check.
    const QString hex = QString::fromLatin1(stream.left(100).toHex().toUpper());
    if (hex.size() >= 4) { // a reply holds at least station and function
        TFrameOptions options;
        options.Rtu = !ascii;
        const TBuiltFrame frame = BuildFrame(hex, options);
        QByteArray bytes;
        CHECK(ChecksumGood(frame.Wire, ascii, &bytes));
        CHECK(bytes.left(stream.left(100).size()) == stream.left(100));
    }
    (void)SendTimerText(qint8(data[1] % 90), data[0] % 21, data[1] % 20, data[0] % 20);
    return 0;
}
