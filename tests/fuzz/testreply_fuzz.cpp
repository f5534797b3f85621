// Feeds random byte streams to the set-up dialog's test-reply judgement and to one try's
// bookkeeping. Must hold for every input: nothing crashes or reads past a buffer, a whole good
// reply after any noise is found, and a try's wait never outlasts its bound.
#include "app/link/Checksums.h"
#include "app/link/HexTexts.h"
#include "app/TestReply.h"
#include "app/TestTry.h"
#include "app/link/FrameBuilder.h"
#include <QString>
#include <cstdint>
#include <cstdlib>

#define CHECK(cond) do { if (!(cond)) std::abort(); } while (0)

namespace {

const char* const kCommands[] = {
    "FF0321010001", "FF0321000003", "FF0620050003", "FF0800000000", "FF03", "FF",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool ascii = data[0] & 1;
    const QString command = QString::fromLatin1(kCommands[(data[0] >> 1) % std::size(kCommands)]);
    const QByteArray stream(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    (void)HoldsTestReply(stream, ascii, command);
    (void)IsTestCommand(QString::fromLatin1(stream));
    (void)LongestTestReply(QString::fromLatin1(stream), ascii);
    for (qsizetype at = 0; at < stream.size(); ++at)
        (void)TestReplyMayBeginAt(stream, at, ascii, command);

    // The stream delivered in pieces, one a tick, each a millisecond after the request's end.
    const TTestTryWait wait {10, 2, 3};
    TTestTry attempt(command, ascii, wait, {20'000'000, 1'000'000});
    quint32 tick = 0;
    for (qsizetype at = 0; at < stream.size() && tick < 60; at += 1 + (data[1] & 7), ++tick) {
        attempt.Take(QByteArrayView(stream).sliced(at, qMin<qsizetype>(1 + (data[1] & 7), stream.size() - at)),
                     20'000'000 + qint64(tick) * 1'000'000, tick);
    }
    CHECK(attempt.Over(qMax(tick, wait.Bound())));

    // A reply to the one-register read, after whatever came before it, is always found.
    const QString reply = QStringLiteral("FF0302") + IntToBaseStr(data[1], 16, 2)
                        + IntToBaseStr(data[2], 16, 2);
    TFrameOptions options;
    options.Rtu = !ascii;
    CHECK(HoldsTestReply(stream + BuildFrame(reply, options).Wire, ascii,
                         QStringLiteral("FF0321010001")));
    return 0;
}
