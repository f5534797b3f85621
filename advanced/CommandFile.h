#pragma once
// The advanced tool's command file (*.cml, default.cml) as plain values: what the window keeps
// from one use to the next (the user's "Others" monitor table, the command list with its ticks,
// replies and notes, the reply format, the first time-out and the monitor's break characters)
// and its text, line by line. No widgets and no file I/O: the window fills a TCommandFile,
// composes its lines and writes them atomically; for reading it parses the whole text first and
// applies the result only when every line it needs was read.
//
// Lines are found by position after the "[Page A]" and "[Page B]" headers; keys are never read.
// Page A values follow the first "=", page B values start at character 21. Cells holding ",",
// a double quote or (page B) the text "null" are written quoted ("a,b" with "" for a quote) and
// read back intact; every other file is byte for byte the classic layout.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The user's monitor table of the series entry "Others": names, units and decimals indexed by
// table row from 1 (element 0 stays empty), the row count counting the header row.
struct TOthersMonitor {
    qint32 RowCount = 0;
    QString DefaultCommand;
    QStringList Names, Units, Decimals;

    // The entry of row `row`, empty when the list does not reach it.
    static QString At(const QStringList& list, int row)
    {
        return row >= 0 && row < list.size() ? list[row] : QString();
    }
};

struct TCommandRow {
    bool Ticked = false;
    QString Cells[4]; // "Command to Send", "Replied Message", "Replied Data", "Note"
};

struct TCommandFile {
    // "[Com Setup]": port, mode, baud, data bits, parity, stop bits, in the file's order (the
    // set-up dialog's PortSettings has the baud before the mode). Never applied to the port.
    QStringList ComSetup;
    // "[Page A]": the Others table; its row count is the monitor table's at the time of writing.
    TOthersMonitor Others;
    int MonitorRowCount = 1;
    // "[Page B]"
    QList<TCommandRow> Rows; // data rows 1 .. RowCount - 1
    QString ReplyFormat = QStringLiteral("Replied Data (Hex)");
    quint32 FirstTimeout = 20;
    QString TimeoutDisplay = QStringLiteral("TimeOut");
    QString BreakChars[4];
    // The monitor table's columns 1, 2, 4 and 5 per data row (written, never read).
    QStringList MonitorAddr, MonitorName, MonitorUnit, MonitorDot;
};

// What a read found: each section is applied only when it was present and whole.
struct TCommandFileRead {
    // "[Com Setup]" as meant (see TCommandFile::ComSetup), when its six lines are there. Files
    // written with the mode and baud swapped ("Modbus Mode  = 9600", "Baud Rate    = ASCII") are
    // recognised by their values and read the right way round. It never refuses a file.
    std::optional<QStringList> ComSetup;
    std::optional<TOthersMonitor> PageA;
    std::optional<TCommandFile> PageB; // Rows, ReplyFormat, FirstTimeout, TimeoutDisplay, BreakChars
};

// The file's lines (31 of them), without line ends.
QStringList ComposeCommandFile(const TCommandFile& file);

// Parses every line first. Returns nothing and says why in *error when a section present is
// broken (missing lines, a count or tick or time-out that is no number, fewer entries than
// rows, a row count below 1 on page A or below 2 on page B) or when neither section is there.
std::optional<TCommandFileRead> ParseCommandFile(const QStringList& lines, QString* error);

// One list of the file: entries separated by ",", quoted entries taken whole.
QStringList SplitCommandList(const QString& value);
