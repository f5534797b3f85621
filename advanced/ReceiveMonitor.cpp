/*
 * Turns received bytes into display lines, one byte at a time. Unit gives the byte's shown text,
 * Matches compares it with the break value now awaited, and FeedMonitor then cuts by break
 * sequence, by RTU length or by ASCII line feed. The unfinished line and the position in the break
 * sequence live in TMonitorLine, so a chunk may end anywhere as long as the caller passes the same
 * object with the next one. Text left there at the end of a run is for the caller to collect.
 */
#include "advanced/ReceiveMonitor.h"
#include "app/link/HexTexts.h"

namespace {

constexpr qsizetype kLongestLine = 400;

// A break cell matches the byte's unit; in ASCII framing a cell of two hex digits also matches
// the byte of that value, so the same break sequence serves both framings.
bool Matches(quint8 byte, const QString& unit, const QString& cell, bool rtu)
{
    if (unit == cell)
        return true;
    if (rtu || cell.size() != 2)
        return false;
    bool ok = false;
    const int value = cell.toInt(&ok, 16);
    // The ok test matters, as a cell such as "zz" converts to 0 and would otherwise match a zero
    // byte.
    return ok && value == byte;
}

QString Unit(quint8 byte, bool rtu)
{
    if (rtu)
        return IntToBaseStr(byte, 16, 2);
    // The space is escaped too, since a plain space already separates the units in ASCII framing.
    if (byte < 0x21 || byte >= 0x7F)
        return QStringLiteral("\\x") + IntToBaseStr(byte, 16, 2);
    return QString(QLatin1Char(char(byte)));
}

QString BreakValue(const TMonitorSettings& s, int index)
{
    // A missing row gives an empty text, which no byte matches.
    return index >= 0 && index < s.BreakValues.size() ? s.BreakValues[index] : QString();
}

} // namespace

QStringList FeedMonitor(TMonitorLine& line, const QByteArray& bytes, const TMonitorSettings& s)
{
    QStringList done;
    const QString p = s.Rtu ? QStringLiteral("\\x") : QStringLiteral(" ");
    const int w = s.WordCount > 0 ? s.WordCount : 20;
    const int k = qBound(1, s.BreakLength, 4);
    QString b = BreakValue(s, line.BreakIndex);
    const bool breakMode = s.AutoBreak && !b.isEmpty();
    for (char c : bytes) {
        const QString u = Unit(quint8(c), s.Rtu);
        if (breakMode && Matches(quint8(c), u, b, s.Rtu)) {
            if (k == 1) {
                if (line.Text.size() > 2) {
                    // The closed line goes out without the break byte, which opens the next line
                    // instead.
                    done << line.Text;
                    line.Text = p + u;
                }
                continue;
            }
            // Matched bytes join the line at once, so a sequence that breaks off halfway still
            // shows them.
            line.Text += p + u;
            if (line.BreakIndex < k - 1) {
                ++line.BreakIndex;
                b = BreakValue(s, line.BreakIndex);
                continue;
            }
            line.BreakIndex = 0;
            b = BreakValue(s, 0);
            // The full sequence now ends the line; it is cut off there and put at the head of the
            // next. In RTU with two break values the tail is 8 characters, so a 16-character line
            // gives out its first 8.
            const int tail = s.Rtu ? 4 * k : 2 * k;
            if (line.Text.size() > 4 * k)
                done << line.Text.left(line.Text.size() - tail);
            line.Text.clear();
            for (int i = 0; i < k; ++i)
                line.Text += p + BreakValue(s, i);
        } else if (breakMode) {
            line.Text += p + u;
            if (line.Text.size() > kLongestLine) {
                done << line.Text;
                line.Text.clear();
            }
            line.BreakIndex = 0;
            b = BreakValue(s, 0);
        } else if (s.Rtu) {
            line.Text += p + u;
            // Each RTU byte adds exactly four characters, so 20 bytes are reached at 80; the
            // equality relies on that fixed width.
            if (line.Text.size() == 4 * w || line.Text.size() > kLongestLine) {
                done << line.Text;
                line.Text.clear();
            }
        } else {
            line.Text += p + u;
            // A line feed ends the line; a stream without one is cut like a break-mode line.
            if (c == '\n' || line.Text.size() > kLongestLine) {
                done << line.Text;
                line.Text.clear();
            }
        }
    }
    return done;
}
