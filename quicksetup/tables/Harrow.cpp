// The Harrow series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace harrow_rows {
namespace {

// An item's place in the list is its value: ProjectSlotTexts keeps the combo's index, so the last
// item is saved as "10". The reserved entry 08 therefore has to stay, or 09 and 10 would move down
// one place.
const char* const kS1_2[] = {
    "00: Display AC drive output frequency (Hz)",
    "01: Display User-defined output frequency (H*Pr.65)",
    "02: Ouput Voltage (E)",
    "03: DC Bus Voltage (u)",
    "04: PV (i)",
    "05: Displays the value of the internal counter (c)",
    "06: Displays the setting frequency (F)",
    "07: Displays the parameter setting (P)",
    "08: Reserved",
    "09: Ouput Current (A)",
    "10: Displays program operation (0.xxx), Fwd, or Rev",
};
// The numbering starts at 00 and has no gaps, so prefix and combo index agree. A new source can
// only go at the end without changing what an already saved index means.
const char* const kS3_1[] = {
    "00: Master Frequency determined by digital keypad (RT-H37B)",
    "01: Master Frequency determined by 0 to +10V input",
    "02: Master Frequency determined by 4 to 20mA input",
    "03: Master Frequency determined by potentiometer on digital keypad (RT-H37B)",
    "04: Master Frequency operated by RS-485 communication port",
};
// Items 1 and 2 share the external terminals and items 3 and 4 the RS-485 port. Within each pair
// only the effect of the keypad STOP key differs, so swapping two neighbours would be easy to
// overlook.
const char* const kS3_2[] = {
    "00: Operation instructions determined by the Digital keypad",
    "01: Operation instructions determined by the External Control Terminals. Keypad STOP key is effective",
    "02: Operation instructions determined by the External Control Terminals. Keypad STOP key is not effective",
    "03: Operation instructions determined by the RS-485 communication port. Keypad STOP key is effective",
    "04: Operation instructions determined by the RS-485 communication port. Keypad STOP key is not effective",
};
// Index 0 is a real choice, ramp to stop. A slot nobody filled is told apart from it by index -1,
// which ApplySlotRow sets after filling the list.
const char* const kS3_3[] = {
    "00: Ramp to stop",
    "01: Coast to stop)",
};
// Filled into slot 25 from here and copied from that combo into slot 26, so one edit changes both
// output lists. There is no "no function" item: index 0 already means that the drive is
// operational.
const char* const kS4Out_1[] = {
    "00: AC drive operational",
    "01: Maximum output frequency attained",
    "02: Zero speed",
    "03: Over-Torque detection",
    "04: Base-Block(B.B) indication",
    "05: Low-Voltage indication",
    "06: AC drive operation mode",
    "07: Fault indication",
    "08: Desired frequency attained",
    "09: PLC program running",
    "10: PLC program step completed",
    "11: PLC program completed",
    "12: PLC operation paused",
    "13: Top count value attained",
    "14: Preliminary counter value attained",
    "15: Warning (PID feedback loss, communication error)",
    "16: Below the Desired Frequency",
    "17: PID supervision",
    "18: Over Voltage supervision",
    "19: Over Heat supervision",
    "20: Over Current stall supervision",
    "21: Over Voltage stall supervision",
    "22: Forward command",
    "23: Reverse command",
    "24: Zero Speed (Includes Drive Stop)",
};
// Used by slot 33 alone, since it sets how M0 and M1 work together, and with item 2 also M2. The
// other visible input slots need the function list below, so they copy slot 34 and not 33.
const char* const kS4In_1[] = {
    "00: M0:FWD/STOP, M1:REV/STOP",
    "01: M0:RUN/STOP, M1:REV/FWD",
    "02: M0, M1, M2:3-wire operation control mode",
};
// Items 0 and 20 both read "No Function". Both stay, because dropping the second would shift 21 to
// 32 down by one. The multi-step speed commands 1 to 3 sit at 6 to 8, five above their own number.
const char* const kS4In_2[] = {
    "00: No Function",
    "01: Output OFF (N.C.)(enabled when running)",
    "02: Output OFF (N.O.)(enabled when running)",
    "03: External fault (N.O.)",
    "04: External fault (N.C.)",
    "05: External Reset",
    "06: Multi-step speed command 1",
    "07: Multi-step speed command 2",
    "08: Multi-step speed command 3",
    "09: Jog operation",
    "10: Accel/Decel Speed Ihibit",
    "11: First or Scond Accel/Dccel Time Selection",
    "12: External Base Block (N.O.) (Normally Open Contact Input)",
    "13: External Base Block (N.C.) (Normally Close Contact Input)",
    "14: Increase Master Frequency",
    "15: Decrease Master Frequency",
    "16: Run PLC Program",
    "17: Pause PLC Program",
    "18: Counter Trigger Signal",
    "19: Counter Reset",
    "20: No Function",
    "21: Reset Command (N.C.)",
    "22: Control source: External Terminal",
    "23: Control source: Keypad",
    "24: Control source: Communication",
    "25: Parameter Lock (Write disable, Readis always 0)",
    "26: PID Disable (N.O.)",
    "27: PID Disable (N.C.)",
    "28: Second Source for Frequency Command",
    "29: Forward (contact is open)/ Reverse (contact is close)",
    "30: On-Shot PLC Run",
    "31: Index Input Signal",
    "32: Virtual Timer Input",
};

// Row i describes slot i + 1, and only the position counts: the labels in front are comments, so a
// row put in or taken out shifts every later slot. The register is the parameter number in four
// hex digits: Pr.64 is 0040 and Pr.45 is 002D. With no read command given, ApplySlotRow builds
// one, for Pr.64 "FF0300400004"; an empty register gives "cmdSkip". A Copy row takes the items of
// a combo filled earlier in the same pass, so its source must have a lower slot number, as 25 and
// 34 do. A null unit falls back to FormUnitText.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S1.2    */ {"0040", nullptr, "Pr.64  User Defined Function for Display", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0041", nullptr, "Pr.65  Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S1.5    */ {"0034", nullptr, "Pr.52  Motor Rated Current", SlotKind::Edit, 0, {}, "A"},
    /* S1.6    */ {"0035", nullptr, "Pr.53  Motor No-Load Current", SlotKind::Edit, 0, {}, "A"},
    /* S1.7    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.1    */ {"0003", nullptr, "Pr.03  Maximum Output Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.2    */ {"0004", nullptr, "Pr.04  Maximum Voltage Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.3    */ {"0005", nullptr, "Pr.05  Maximum Output Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.4    */ {"0006", nullptr, "Pr.06  Mid-Point Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.5    */ {"0007", nullptr, "Pr.07  Mid-Point Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.6    */ {"0008", nullptr, "Pr.08  Minimum Output Frequency", SlotKind::Edit, 0, {}, nullptr},
    /* S2.7    */ {"0009", nullptr, "Pr.09  Minimum Output Voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.8    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.9    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.10   */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.11   */ {"0024", nullptr, "Pr.36  Upper Bound of Output Freq.", SlotKind::Edit, 0, {}, "Hz"},
    /* S2.12   */ {"0025", nullptr, "Pr.37  Lower Bound of Output Freq.", SlotKind::Edit, 0, {}, "Hz"},
    /* S2.13   */ {"000A", nullptr, "Pr.10  Acceleration Time1", SlotKind::Edit, 0, {}, nullptr},
    /* S2.14   */ {"000B", nullptr, "Pr.11  Deceleration Time1", SlotKind::Edit, 0, {}, nullptr},
    /* S3.1    */ {"0000", nullptr, "Pr.00  Source of Frequency Command", SlotKind::OwnList, 0, {kS3_1, std::size(kS3_1)}, nullptr},
    /* S3.2    */ {"0001", nullptr, "Pr.01  Source of Operation Command", SlotKind::OwnList, 0, {kS3_2, std::size(kS3_2)}, nullptr},
    /* S3.3    */ {"0002", nullptr, "Pr.02  Stop Method", SlotKind::OwnList, 0, {kS3_3, std::size(kS3_3)}, nullptr},
    /* S4Out.1 */ {"002D", nullptr, "Pr.45  Multi-Function Output Terminal1 (MO1)", SlotKind::OwnList, 0, {kS4Out_1, std::size(kS4Out_1)}, nullptr},
    /* S4Out.2 */ {"002E", nullptr, "Pr.46  Multi-Function Output Terminal2 (RA, RB, RC)", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.3 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.4 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.5 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0026", nullptr, "Pr.38  Multi-Function Input Terminal (MI0, MI1)", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0027", nullptr, "Pr.39  Multi-Function Input Terminal (MI2)", SlotKind::OwnList, 0, {kS4In_2, std::size(kS4In_2)}, nullptr},
    /* S4In.3  */ {"0028", nullptr, "Pr.40  Multi-Function Input Terminal (MI3)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.4  */ {"0029", nullptr, "Pr.41  Multi-Function Input Terminal (MI4)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.5  */ {"002A", nullptr, "Pr.42  Multi-Function Input Terminal (MI5)", SlotKind::Copy, 34, {}, nullptr},
    /* S4In.6  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.7  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.8  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
};

} // namespace
} // namespace harrow_rows

// A const object at namespace scope has internal linkage in C++. This declaration ahead of the
// definition makes it external, so that other source files can refer to HarrowTable, while the
// rows stay private in their unnamed namespace.
extern const SeriesTable HarrowTable;
// The null Terminals leaves the seven terminal labels as Initial set them before applying the
// table, MI0 to MI5 and GND, which fits the inputs named in the rows above.
const SeriesTable HarrowTable = {0, harrow_rows::kRows, nullptr};

} // namespace qstables
