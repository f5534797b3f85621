// The command-file reader, the flasher's S-record loader and the receive monitor's line builder
// on arbitrary input: no crash; a file that parses composes again into lines that parse to the
// same rows and port settings; a loaded S-record file gives one send text per record, each "53", the type digit's
// code and the record's hex digits.
#include "advanced/CommandFile.h"
#include "advanced/MotFile.h"
#include "advanced/ReceiveMonitor.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QString error;
    const auto read = ParseCommandFile(lines, &error);
    if (read && read->PageB) {
        TCommandFile file = *read->PageB;
        if (read->ComSetup)
            file.ComSetup = *read->ComSetup;
        const auto again = ParseCommandFile(ComposeCommandFile(file), nullptr);
        if (!again || !again->PageB || again->PageB->Rows.size() != file.Rows.size())
            std::abort();
        if (read->ComSetup && again->ComSetup != read->ComSetup)
            std::abort();
        for (qsizetype r = 0; r < file.Rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                if (again->PageB->Rows[r].Cells[c] != file.Rows[r].Cells[c])
                    std::abort();
    }
    const TMotLoad mot = ConvertMotLines(lines);
    if (mot.BadLine != 0 && !mot.Lines.isEmpty())
        std::abort();
    for (const QString& line : mot.Lines)
        if (line.size() % 2 != 0 || !line.startsWith(QLatin1String("533")))
            std::abort();
    if (size > 2) {
        TMonitorSettings settings;
        settings.Rtu = data[0] & 1;
        settings.AutoBreak = data[0] & 2;
        settings.BreakLength = 1 + (data[0] >> 2) % 4;
        settings.WordCount = data[1];
        for (int i = 0; i < 4; ++i)
            settings.BreakValues << QString::fromLatin1(bytes.mid(2 + i, 1).toHex().toUpper());
        TMonitorLine line;
        for (const QString& text : FeedMonitor(line, bytes.mid(2), settings))
            if (text.size() > 420) // 400 and a break sequence of four units at most
                std::abort();
    }
    return 0;
}
