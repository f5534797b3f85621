// S-record lines to the flasher's send texts.
#include "advanced/MotFile.h"

namespace {

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// The record's bytes after "S" and its type: the count of the bytes that follow it, then the
// address, the data and the checksum, the ones' complement of the sum of all bytes before it.
bool CountAndSumHold(QStringView hex)
{
    const qsizetype n = hex.size() / 2;
    if (n < 2)
        return false;
    unsigned sum = 0;
    for (qsizetype k = 0; k + 1 < n; ++k)
        sum += hex.mid(2 * k, 2).toUInt(nullptr, 16);
    const unsigned count = hex.first(2).toUInt(nullptr, 16);
    const unsigned check = hex.mid(2 * (n - 1), 2).toUInt(nullptr, 16);
    return count == unsigned(n - 1) && ((sum + check) & 0xFF) == 0xFF;
}

} // namespace

TMotLoad ConvertMotLines(const QStringList& fileLines)
{
    TMotLoad load;
    for (int i = 0; i < fileLines.size(); ++i) {
        QString line = fileLines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringView rest = QStringView(line).mid(2);
        bool whole = line.size() >= 2 && line[0] == QLatin1Char('S') && line[1] >= QLatin1Char('0')
                  && line[1] <= QLatin1Char('9') && rest.size() % 2 == 0;
        for (int k = 0; whole && k < rest.size(); ++k)
            whole = IsHexDigit(rest[k]);
        const bool sums = whole && CountAndSumHold(rest);
        if (!sums) {
            load.Lines.clear();
            load.BadLine = i + 1;
            load.BadSum = whole;
            return load;
        }
        load.Lines << QStringLiteral("53") + QString::number(line[1].unicode() - '0' + 30)
                          + rest.toString();
    }
    return load;
}
