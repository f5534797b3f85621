#pragma once
// The simulated drive's data, one table per series: identification, status block, keypad display
// words, fault and exception texts, and the parameter store's groups. Texts are Latin-1 bytes.
#include <QtGlobal>
#include <span>

namespace sim {

struct ParamDef {
    const char* name; // up to 16 Latin-1 characters, padded with blanks on the wire
    const char* unit; // up to 4 Latin-1 characters
    quint16 value;
    quint16 maximum;
    quint16 minimum;
    quint16 attribute; // bit 1 run-settable, bit 3 read-only, bits 8-9 decimals (series 1: bit 0)
    quint16 defaultValue;
};

struct GroupDef {
    const char* name; // reported at 3100h + group by the series that report group names
    std::span<const ParamDef> params;
};

struct CodeText {
    quint8 code;
    const char* text;  // 16 characters (20 for the exception texts of series 0)
    const char* shortText; // 4-character short name of a fault (fault texts only)
};

struct FixedRegister {
    quint16 address;
    quint16 value;
};

enum : quint16 {
    AttrRunSet = 0x0002,
    AttrReadOnly = 0x0008,
    AttrSigned = 0x0080, // series 4 only
    AttrDec1 = 0x0100,
    AttrDec2 = 0x0200,
    AttrWicketDec2 = 0x0001, // series 1 only
};

struct SeriesTable {
    int series;
    const char* name;
    quint8 reportedSeries;     // high byte of 2110h (series 3 drives report 5 with ten groups)
    quint16 firmwareVersion;   // 2112h (series 3: parameter 0-06)
    quint16 modelCodeRegister; // where the identification chain reads the model code
    quint8 defaultModelCode;
    bool reportsGroupNames;    // 3100h + group
    int statusRegisters;       // registers read from 2100h by the status poll
    quint16 status[16];        // 2100h upward: fault code, status word, status values
    quint16 displayRegister;   // keypad display words (2116h; series 3: 210Bh)
    int displayWords;          // 3 (series 3: 2)
    quint16 displayValues[3];
    quint16 auxRegister;       // 211Bh (series 3: 0100h, a parameter)
    quint16 auxValue;
    int recordRegisters;       // parameter record length: 15 (series 3: 4)
    int exceptionTextChars;    // 16 (series 0: 20)
    std::span<const GroupDef> groups;  // groups 0..GroupCount; the last is the reserved group
    std::span<const CodeText> faults;  // 3200h + code
    std::span<const CodeText> exceptions; // 3300h + code
    std::span<const FixedRegister> extraRegisters; // further read-only registers
};

// The rows of the PID windows, in their order: Corvel's PID group, and the PID rows the other
// series' groups lack (the last row is signed, which only series 4 knows).
std::span<const ParamDef> PidParams();

// The table of series 0-6, 8 or 9; nullptr for any other value.
const SeriesTable* SeriesTableFor(int series);
// The series the simulated drive can be.
std::span<const int> KnownSeries();

} // namespace sim
