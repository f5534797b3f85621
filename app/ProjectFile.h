#pragma once
// The project file (*.prj) as lines, free of windows: the 37 lines that File > Save writes and
// the reader that File > Open runs over a whole file before it applies anything. Callers rely
// on: FormatProjectLines lays the lines out with the fixed key widths the reader cuts values
// by; ParseProjectLines either returns every section of the file in file order, each with its
// values converted, or names the first line it cannot read and returns no section at all, so a
// damaged file changes nothing. "[Language]" and "[Parameter Form]" are written but never read.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace projectfile {

constexpr int kSlotCount = 40; // the quick-setup wizard's slots, numbered 1..40

// What a project keeps, as the windows hold it when it is saved.
struct TProjectValues {
    int LangID = 4;
    // Port, mode, baud rate, data bits, parity, stop bits: the set-up dialog's box texts.
    std::array<QString, 6> ComTexts;
    // ItemIndex of the monitor's first meter, second meter, needle meter and trend channel.
    std::array<int, 4> MonitorIndexes {-1, -1, -1, -1};
    // The kind each of the two meters shows (1 angular, 2 thermometer, 3 horizontal).
    std::array<int, 2> MeterKinds {1, 1};
    std::array<int, 8> ChannelIndexes {-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 8> PenWidths {1, 1, 1, 1, 1, 1, 1, 1};
    // Drive, version, power, rated voltage, rated current, as the main window shows them.
    std::array<QString, 5> DriveTexts;
    // Slot k at [k] (element 0 unused): a list's ItemIndex as a number, or an edit's text.
    std::array<QString, kSlotCount + 1> SlotTexts;
};

QStringList FormatProjectLines(const TProjectValues& values);

// One section of an opened file, converted, in the order the file holds it.
struct TComSection {
    std::array<QString, 6> Texts; // port, mode, baud, data bits, parity, stop bits
};
struct TMonitorSection {
    std::array<int, 4> Indexes {};
    std::array<quint8, 2> MeterKinds {}; // the low 8 bits of the two kind lines
};
struct TTrendSection {
    std::array<int, 8> ChannelIndexes {};
    std::array<int, 8> PenWidths {};
};
struct TQuickSetupSection {
    std::array<QString, 5> DriveTexts;
    // Slot k at [k]: the text as written (decimal separator kept) and the value the wizard
    // stores for it.
    std::array<QString, kSlotCount + 1> SlotTexts;
    std::array<qint32, kSlotCount + 1> SlotValues {};
};

struct TProjectSection {
    enum class Kind { ComSetup, Monitor, Trend, QuickSetup };
    Kind kind = Kind::ComSetup;
    TComSection com;
    TMonitorSection monitor;
    TTrendSection trend;
    TQuickSetupSection quick;
};

struct TProjectRead {
    bool ok = false;
    int errorLine = 0; // 1-based number of the first line that cannot be read (when !ok)
    // The file holds none of the four sections (a language file, binary bytes, nothing): it is
    // no project, and !ok with errorLine 0.
    bool noSection = false;
    std::vector<TProjectSection> sections;
};

// The reason line of a refused read: "Line <n>", or "no project section".
QString RefusalReason(const TProjectRead& read);

// Reads every recognised section of the file's lines. `decimalSep` is the separator the slot
// values of edits carry (the settings object's DecimalSep).
TProjectRead ParseProjectLines(const QStringList& lines, const QString& decimalSep);

// Whether text k of the set-up dialog's six (port, mode, baud rate, data bits, parity, stop
// bits) can be taken, by the project reader and the dialog's reading of default.prj alike: the
// four that are numbers to the port must read as whole numbers; any such number is taken, the
// dialog adding it to its list when the list lacks it.
bool ComTextReadable(int k, const QString& text);

// A list value split at `separator` as the reader takes it: empty items between separators
// stay, one empty item at the very end is dropped ("" has no item, "a|" one, "|" one).
QStringList SplitItems(const QString& value, QChar separator);

} // namespace projectfile
