// The Pennon series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace pennon_rows {
namespace {

// These five texts match the Quill series' list word for word, but each model keeps its own copy,
// so a change here leaves the other as it is.
const char* const kS1_1[] = {
    "00: Display the frequency command value (LED F)",
    "01: Display the actual output frequency (LED H)",
    "02: Display the content of user-definied unit (LED U)",
    "03: Multifunction display, see Pr.00-04",
    "04: FWD/REV command",
};
// ItemsOf turns each entry into a QString with fromLatin1, so the texts in these lists must stay
// within Latin-1. Characters beyond ASCII saved as UTF-8 would come out garbled.
const char* const kS1_2[] = {
    "00: A displays output current of AC drive",
    "01: U displays DC-BUS voltage of AC drive",
    "02: E displays RMS of output voltage",
    "03: P displays feedback signal",
    "04: PLC display auto procedure state",
};
// Index 3 is ACI2 here but the keypad potentiometer in the Harrow list and AUI in the Quill list,
// so a saved index has a meaning only together with its series.
const char* const kS3_1[] = {
    "00: via keypad",
    "01: via analog input AVI",
    "02: via analog input ACI1",
    "03: via analog input ACI2",
    "04: via RS-485 serial communication",
    "05: via External Reference",
};
// Item 0 is the keypad. After it each source takes two places, STOP enabled first and disabled
// second: 1 and 2 for the terminals, 3 and 4 for RS-485.
const char* const kS3_2[] = {
    "00: Controlled by digital keypad",
    "01: Controlled by external terminals, keypad STOP enabled",
    "02: Controlled by external terminals, keypad STOP disabled",
    "03: Controlled by RS-485 serial communication interface, keypad STOP enabled",
    "04: Controlled by RS-485 serial communication interface, keypad STOP disabled",
};
// Two choices are packed into one index. The low bit picks what STOP does (0 ramp, 1 coast), the
// next bit what E.F. does (0 coast, 1 ramp). Index 2 is binary 10, so both ramp.
const char* const kS3_3[] = {
    "00: STOP:ramp to stop;  E.F.:coast to stop",
    "01: STOP:coast to stop; E.F.:coast to stop)",
    "02: STOP:ramp to stop;  E.F.:ramp to stop",
    "03: STOP:coast to stop; E.F.:ramp to stop)",
};
// Motor n stands at index n for 1 to 8, and auxiliary output n at 8 + n, so auxiliary 7 is item
// 15. The 38 items fill slot 25 and are copied from there to slots 26 to 28.
const char* const kS4Out_1[] = {
    "00: No function",
    "01: Motor No. 1",
    "02: Motor No. 2",
    "03: Motor No. 3",
    "04: Motor No. 4",
    "05: Motor No. 5",
    "06: Motor No. 6",
    "07: Motor No. 7",
    "08: Motor No. 8",
    "09: Auxiliary 1 output",
    "10: Auxiliary 2 output",
    "11: Auxiliary 3 output",
    "12: Auxiliary 4 output",
    "13: Auxiliary 5 output",
    "14: Auxiliary 6 output",
    "15: Auxiliary 7 output",
    "16: Indication during operation",
    "17: Master Frequency attained",
    "18: Zero speed(including shutdown)",
    "19: Over-torque",
    "20: External fault",
    "21: Low voltage detection",
    "22: Operation Mode indication",
    "23: Fault indication",
    "24: Master Frequency attained 1",
    "25: Master Frequency attained 2",
    "26: Over Temerature indication",
    "27: Drive Ready",
    "28: External Emergency Stop(EF1)",
    "29: Software braking output",
    "30: OL or OL1 overloading warning",
    "31: Dwell indication(sleep)",
    "32: Low current indication",
    "33: PID feedback error indication",
    "34: PLC Program Running",
    "35: PLC Program Step Completed",
    "36: PLC Program Completed",
    "37: PLC Operation Paused",
};
// Auxiliary input n is at 19 + n and the disable for motor n at 26 + n, so motor 4 is item 30.
// Only motors 1 to 4 have an item of their own here; item 31 covers all motors. Slot 33 takes this
// list and slots 34 to 40 copy it.
const char* const kS4In_1[] = {
    "00: No Function",
    "01: Multi-speed terminal 1",
    "02: Multi-speed terminal 2",
    "03: Multi-speed terminal 3",
    "04: Multi-speed terminal 4",
    "05: Reset (N.O.)",
    "06: Reset (N.C.)",
    "07: JOG operation(JOG)",
    "08: Accel/Dccel disable",
    "09: Accel/Dccel 2 selection",
    "10: Accel/Dccel 3 selection",
    "11: B.B.(NO) input",
    "12: B.B.(NC) input",
    "13: Increase Frequency",
    "14: Decrease Frequency",
    "15: Emergency stop(NO)",
    "16: Emergency stop(NC)",
    "17: AVI(open), ACI1(close)",
    "18: KEYPAD(open), EXT(close)",
    "19: PID disable",
    "20: Auxiliary 1 input",
    "21: Auxiliary 2 input",
    "22: Auxiliary 3 input",
    "23: Auxiliary 4 input",
    "24: Auxiliary 5 input",
    "25: Auxiliary 6 input",
    "26: Auxiliary 7 input",
    "27: Motor No. 1 output disable",
    "28: Motor No. 2 output disable",
    "29: Motor No. 3 output disable",
    "30: Motor No. 4 output disable",
    "31: All motor outputs disablecy",
    "32: Run PLC Program",
    "33: Pause PLC Program",
};

// The register is the group in two digits followed by the parameter number in hex, so 02-10
// becomes 020A. Slots 25 to 40 bring their own read command, which ends in 0001 where the one
// ApplySlotRow builds would end in 0004. It repeats the register, as 0300 in "FF0303000001", so
// both have to change together. Slots 29 to 32 are hidden yet have a register: hiding empties the
// list and takes the controls off the page, while address and read command are still set. No row
// names a unit, so edit slots get theirs from FormUnitText.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0208", nullptr, "02-08  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0209", nullptr, "02-09  Special Display", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"020A", nullptr, "02-10  User Defined Coefficient", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S1.5    */ {"0702", nullptr, "07-02  Full-load Current of Motor", SlotKind::Edit, 0, {}, nullptr},
    /* S1.6    */ {"0703", nullptr, "07-03  No-load Current of Motor", SlotKind::Edit, 0, {}, nullptr},
    /* S1.7    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.1    */ {"0100", nullptr, "01-00  Maximum Output Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.2    */ {"0101", nullptr, "01-01  Maximum Voltage Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.3    */ {"0102", nullptr, "01-02  Maximum Output Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.4    */ {"0103", nullptr, "01-03  Mid-Point Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.5    */ {"0104", nullptr, "01-04  Mid-Point Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.6    */ {"0105", nullptr, "01-05  Minimum Output Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.7    */ {"0106", nullptr, "01-06  Minimum Output Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.8    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.9    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.10   */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.11   */ {"0107", nullptr, "01-07  Upper Bound of Output Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.12   */ {"0108", nullptr, "01-08  Lower Bound of Output Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.13   */ {"0109", nullptr, "01-09  Acceleration Time1 (Taccel 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S2.14   */ {"010A", nullptr, "01-10  Deceleration Time1 (Tdecel 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S3.1    */ {"0200", nullptr, "02-00  Source of Frequency Command", SlotKind::OwnList, 0, {kS3_1, std::size(kS3_1)}, nullptr},
    /* S3.2    */ {"0201", nullptr, "02-01  Source of Operation Command", SlotKind::OwnList, 0, {kS3_2, std::size(kS3_2)}, nullptr},
    /* S3.3    */ {"0202", nullptr, "02-02  Stop Method", SlotKind::OwnList, 0, {kS3_3, std::size(kS3_3)}, nullptr},
    /* S4Out.1 */ {"0300", "FF0303000001", "03-00  Multi-Function Output Terminal 1", SlotKind::OwnList, 0, {kS4Out_1, std::size(kS4Out_1)}, nullptr},
    /* S4Out.2 */ {"0301", "FF0303010001", "03-01  Multi-Function Output Terminal 2", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.3 */ {"0302", "FF0303020001", "03-02  Multi-Function Output Terminal 3", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.4 */ {"0303", "FF0303030001", "03-03  Multi-Function Output Terminal 4", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.5 */ {"0304", "FF0303040001", "03-04  Multi-Function Output Terminal 5", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"0305", "FF0303050001", "03-05  Multi-Function Output Terminal 6", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"0306", "FF0303060001", "03-06  Multi-Function Output Terminal 7", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"0307", "FF0303070001", "03-07  Multi-Function Output Terminal 8", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0400", "FF0304000001", "04-00  Multi-Function Input Terminal 1", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0401", "FF0304010001", "04-01  Multi-Function Input Terminal 2", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.3  */ {"0402", "FF0304020001", "04-02  Multi-Function Input Terminal 3", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.4  */ {"0403", "FF0304030001", "04-03  Multi-Function Input Terminal 4", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.5  */ {"0404", "FF0304040001", "04-04  Multi-Function Input Terminal 5", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.6  */ {"0405", "FF0304050001", "04-05  Multi-Function Input Terminal 6", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.7  */ {"0406", "FF0304060001", "04-06  Multi-Function Input Terminal 7", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.8  */ {"0407", "FF0304070001", "04-07  Multi-Function Input Terminal 8", SlotKind::Copy, 33, {}, nullptr},
};

} // namespace
} // namespace pennon_rows

// The extern is needed because const alone would keep the table local to this source file, and a
// reference to it from elsewhere would fail to link.
extern const SeriesTable PennonTable;
// The rows pointer carries no length: Initial and FillCaptionTables index up to Rows[39] without a
// check, so all forty rows have to be present. The null Terminals keeps the default terminal
// labels.
const SeriesTable PennonTable = {5, pennon_rows::kRows, nullptr};

} // namespace qstables
