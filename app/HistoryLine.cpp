#include "app/HistoryLine.h"

#include "app/link/LinkHistoryTexts.h"

namespace history {

namespace {

const QString kReceived = QStringLiteral("Receive Data > ");

// The link's lines of bytes it dropped: each request can bring one of these and more, so they
// are the ones cut short.
bool DroppedBytes(const QString& msg)
{
    return msg.startsWith(LateReplyText()) || msg.startsWith(ForeignReplyText());
}

// Where each byte's text begins in `text`: two hex digits a byte in RTU; in ASCII a character,
// or "\x" with two hex digits for a byte that has no printable character.
QList<qsizetype> ByteStarts(QStringView text, bool ascii)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size();) {
        starts << i;
        if (!ascii)
            i += 2;
        else if (text.mid(i, 2) == QLatin1String("\\x") && i + 4 <= text.size())
            i += 4;
        else
            ++i;
    }
    return starts;
}

} // namespace

QString ShownMessage(const QString& msg, bool ascii)
{
    const qsizetype at = msg.indexOf(kReceived);
    if (at < 0)
        return msg;
    const qsizetype from = at + kReceived.size();
    const QList<qsizetype> starts = ByteStarts(QStringView(msg).mid(from), ascii);
    const int shown = DroppedBytes(msg) ? DroppedBytesShown : ascii ? LongestAsciiFrame : LongestRtuFrame;
    if (starts.size() <= shown)
        return msg;
    return msg.left(from + starts[shown]) + QStringLiteral(" ... (")
         + QString::number(starts.size()) + QStringLiteral(" bytes)");
}

} // namespace history
