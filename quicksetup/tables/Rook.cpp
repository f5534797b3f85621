// The Rook series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace rook_rows {
namespace {

// A choice's position is the value sent to register 0003, so "03: U" has to stay fourth. The
// digits inside the text are for the reader and set nothing. Reordering the entries, or dropping
// one from the middle, would leave the later captions standing for other values.
const char* const kS1_1[] = {
    "00: F (setting frequency)",
    "01: H (actual frequency)",
    "02: A (output current)",
    "03: U (user-defined display)",
    "04: FWD/REV",
    "05: PLCn(PLC selection display)(auto-setting when PLC Run)",
};
// Values 0 to 11 of register 0004. The Rooklet list is as long but not the same: 2 is the PLC
// output here and the input terminals there, 8 is torque here and PID there. Each series therefore
// keeps its own array.
const char* const kS1_2[] = {
    "00: Display user-defined H*K(U)",
    "01: Display Trigger Counter Value (c)",
    "02: Display PLC output value (C)",
    "03: Display DC-BUS Voltage (u)",
    "04: Display output voltage (E)",
    "05: Display PID feedback (after multiplying by Gain)(b)",
    "06: Display power factor angle(n)",
    "07: Display output power(P),kW",
    "08: Display output Torque(t)",
    "09: Display AVI volt level (I)",
    "10: Display ACI current level/AVI2 volt level (i)",
    "11: Display IGBT temperature(h)",
};
// Because this series brings its own two choices for slot 4, the row is OwnList; FormList would
// show the window's first list instead.
const char* const kS1_4[] = {
    "00: V/F control",
    "01: Vector control",
};
// RS-485 is value 3 and the keypad potentiometer value 4. The Tansy and Wicket lists have the
// potentiometer at 3 and RS-485 at 4, so entries can't be carried across by their wording.
const char* const kS3_1[] = {
    "00: Digital keypad Up/Down",
    "01: External terminal AVI",
    "02: External terminal ACI/AVI2",
    "03: RS-485  communication",
    "04: Digital keypad Potentiometer",
};
// One value holds two settings: where the run command comes from and whether keypad STOP still
// works. Terminals take 1 and 2, RS-485 takes 3 and 4, and the odd value of each pair keeps STOP
// enabled.
const char* const kS3_2[] = {
    "00: by Digital Keypad",
    "01: by external terminals, keypad STOP enabled",
    "02: by external terminals, keypad STOP disabled",
    "03: by RS-485 communication interface, keypad STOP enabled",
    "04: by RS-485 communication interface, keypad STOP disabled",
};
// The four values are the combinations of two choices. An even value ramps on STOP and an odd one
// coasts; 0 and 1 coast on EF, 2 and 3 ramp. Value 2 thus ramps in both cases.
const char* const kS3_3[] = {
    "00: STOP:ramp stop and EF:coast stop",
    "01: STOP:coast stop and EF:coast stop",
    "02: STOP:ramp stop and EF:ramp stop",
    "03: STOP:coast stop and EF:ramp stop",
};
// Serves two outputs: slot 25 uses it directly and slot 26 through its Copy row, so a change here
// reaches both the relay and MO1.
const char* const kS4Out_1[] = {
    "00: Not Used",
    "01: AC Drive Operational",
    "02: Freq command Attained",
    "03: Zero Speed",
    "04: Over Torque(OL2)",
    "05: Base-Block (B.B.)",
    "06: Low Voltage Detection",
    "07: AC Driver operate by external terminals",
    "08: Fault Indication",
    "09: Desired Freq Attained",
    "10: Terminal Count Value Attained",
    "11: Preliminary Count Value Attained",
    "12: Over Voltage Stall supervision",
    "13: Over Current Stall supervision",
    "14: Over Heat supervision",
    "15: Over Volt supervision",
    "16: PID supervision",
    "17: Forward command",
    "18: Reverse command",
    "19: Zero Speed(include Drive Stop)",
    "20: Warning(FbE,CExx)",
    "21: Brake Control Engage",
};
// One value sets the roles of MI1 and MI2 together, which is why slot 33 stands for two terminals
// and can't share the list used from MI3 on.
const char* const kS4In_1[] = {
    "00: FWD/STOP, REV/STOP",
    "01: RUN/STOP, FWD/REV",
    "02: 3-wire Operation Control Mode",
};
// Written once for MI3 and copied for MI4 to MI6. The PLC entries 23 and 24 have no counterpart in
// the Rooklet list, which ends at 22.
const char* const kS4In_2[] = {
    "00: No Function",
    "01: Multi-Step Speed Command 1",
    "02: Multi-step speed command 2",
    "03: Multi-step speed command 3",
    "04: Multi-step speed command 4",
    "05: Reset",
    "06: Acceleration/deceleration Speed Inhibit",
    "07: Second Accel/Decel Time",
    "08: Jog Operation",
    "09: Base-Block (B.B.)",
    "10: Increase Master Frequency",
    "11: Decrease Master Frequency",
    "12: Counter Trigger Signal",
    "13: Counter Reset",
    "14: E.F. External Fault Input",
    "15: Disable PID function",
    "16: WG OFF",
    "17: Parameter Lock.(Write disable, Read always 0)",
    "18: Control operation command source:I/O",
    "19: Control operation command source:Keypad",
    "20: Control operation command source:Communication",
    "21: Forward/Reverse",
    "22: Second freq source",
    "23: Run/Stop PLC program (PLC1)",
    "24: Download & Simulation PLC program(PLC2)",
};

// Rows go by position: slot n is kRows[n - 1], and CopyOf counts the same way, so 34 means
// kRows[33], the S4In.2 row. The slot names on the left are comments that the compiler can't
// check. One row too many fails to compile, but one too few compiles and leaves a zeroed last row,
// with a null Register and the kind OwnList. A register is the caption's parameter number in
// hexadecimal, so 01-10 becomes 010A.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0003", nullptr, "00-03  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0004", nullptr, "00-04  Content of Multi-Function Display", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0005", nullptr, "00-05  User Defined Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"000A", nullptr, "00-10  Control Methods", SlotKind::OwnList, 0, {kS1_4, std::size(kS1_4)}, nullptr},
    /* S1.5    */ {"0700", nullptr, "07-00  Motor Rated Current", SlotKind::Edit, 0, {}, "A"},
    /* S1.6    */ {"0701", nullptr, "07-01  Motor No-Load Current", SlotKind::Edit, 0, {}, "A"},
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
    /* S2.11   */ {"0107", nullptr, "01-07  Upper Bound of Output Freq.", SlotKind::Edit, 0, {}, "%"},
    /* S2.12   */ {"0108", nullptr, "01-08  Lower Bound of Output Freq.", SlotKind::Edit, 0, {}, "%"},
    /* S2.13   */ {"0109", nullptr, "01-09  Acceleration Time1 (Taccel 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S2.14   */ {"010A", nullptr, "01-10  Deceleration Time1 (Tdecel 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S3.1    */ {"0200", nullptr, "02-00  Source of Frequency Command", SlotKind::OwnList, 0, {kS3_1, std::size(kS3_1)}, nullptr},
    /* S3.2    */ {"0201", nullptr, "02-01  Source of Operation Command", SlotKind::OwnList, 0, {kS3_2, std::size(kS3_2)}, nullptr},
    /* S3.3    */ {"0202", nullptr, "02-02  Stop Method", SlotKind::OwnList, 0, {kS3_3, std::size(kS3_3)}, nullptr},
    /* S4Out.1 */ {"0300", nullptr, "03-00  Multi-Function Output Relay (RA, RB, RC)", SlotKind::OwnList, 0, {kS4Out_1, std::size(kS4Out_1)}, nullptr},
    /* S4Out.2 */ {"0301", nullptr, "03-01  Multi-Function Output Terminal (MO1)", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.3 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.4 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.5 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0404", nullptr, "04-04  Multi-Function Input Terminal (MI1, MI2)", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0405", nullptr, "04-05  Multi-Function Input Terminal (MI3)", SlotKind::OwnList, 0, {kS4In_2, std::size(kS4In_2)}, nullptr},
    /* S4In.3  */ {"0406", nullptr, "04-06  Multi-Function Input Terminal (MI4)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.4  */ {"0407", nullptr, "04-07  Multi-Function Input Terminal (MI5)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.5  */ {"0408", nullptr, "04-08  Multi-Function Input Terminal (MI6)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.6  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.7  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.8  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
};
// Labels for DI0 to DI6 in that order, so MI1 belongs to DI0 and DCM to DI6. The table passes on a
// bare pointer without a count, so there must be seven entries.
const char* const kTerminals[7] = {"MI1", "MI2", "MI3", "MI4", "MI5", "MI6", "DCM"};

} // namespace
} // namespace rook_rows

// A const object at namespace scope has internal linkage by default. This earlier extern
// declaration gives the table external linkage; without it the reference in SeriesLookup.cpp would
// not link.
extern const SeriesTable RookTable;
// The 6 has to agree with the place of RookTable in TableFor's array, since the lookup goes by
// place and doesn't compare this field.
const SeriesTable RookTable = {6, rook_rows::kRows, rook_rows::kTerminals};

} // namespace qstables
