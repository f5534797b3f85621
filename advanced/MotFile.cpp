// S-record lines to the flasher's send texts.
#include "advanced/MotFile.h"

namespace {

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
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
        if (!whole) {
            load.Lines.clear();
            load.BadLine = i + 1;
            return load;
        }
        load.Lines << QStringLiteral("53") + QString::number(line[1].unicode() - '0' + 30)
                          + rest.toString();
    }
    return load;
}
