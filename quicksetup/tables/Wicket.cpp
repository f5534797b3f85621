// The Wicket series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace wicket_rows {
namespace {

// Values 0 to 3 in the same order as the Tansy list: user-defined unit at 2, output current at 3.
// Rook and Rooklet have those two exchanged.
const char* const kS1_1[] = {
    "00: Display the Master Frequency (F)",
    "01: Display the actual operation frequency (H)",
    "02: Display the content of users-definied unit (U)",
    "03: Display the output current (A)",
};
// Five choices for register 0004, value 0 being the user-defined unit and 4 the output voltage.
// The row takes its length from the array with std::size, so adding a choice at the end needs no
// count to be updated elsewhere.
const char* const kS1_2[] = {
    "00: Display the user-defined unit (u)",
    "01: Display the counter value (C)",
    "02 :Display the content of PLC time (1-tt)",
    "03: Display the DC BUS voltage (U)",
    "04: Display the output voltage (E)",
};
// RS-485 takes two values: 4 keeps the frequency over a power loss and 5 does not. That makes six
// choices where the Tansy list has five, although 0 to 4 name the same kinds of source in both.
// The potentiometer is 3, not 4 as in the Rook series.
const char* const kS3_1[] = {
    "00: Master Frequency input determined by digital keypad",
    "01: Master Frequency determined by analog signal DC 0V-10V (external terminal AVI)",
    "02: Master Frequency determined by analog signal DC 4mA-20mA (external terminal ACI)",
    "03: Master Frequency determined by Potentiometer on the digital keypad",
    "04: Master Frequency operated by RS-485 serial communication interface and record frequency of power loss",
    "05: Master Frequency operated by RS-485 serial communication interface and won't record frequency of power loss",
};
// Value 0 is the keypad. In the pairs 1 and 2 for terminals and 3 and 4 for RS-485, the first
// keeps keypad STOP enabled and the second disables it, so changing the order inside a pair would
// reverse what STOP does.
const char* const kS3_2[] = {
    "00: Controlled by the keypad",
    "01: Controlled by the external terminals, keypad STOP enabled",
    "02: Controlled by the external terminals, keypad STOP disabled",
    "03: Controlled by the RS-485 communication interface, keypad STOP enabled",
    "04: Controlled by the RS-485 communication interface, keypad STOP disabled",
};
// Two values for register 0202, 0 to ramp and 1 to coast. An external fault has no method of its
// own in this list, unlike in the Rook and Rooklet ones.
const char* const kS3_3[] = {
    "00: Ramp to stop",
    "01: Coast to stop)",
};
// Seventeen choices, numbered like the Tansy list, but used by two outputs here: slot 25 holds it
// and slot 26 gets a copy. The PLC states are 10 to 13 and the two count states 14 and 15, while
// Rook has its count states at 10 and 11.
const char* const kS4Out_1[] = {
    "00: Not used",
    "01: AC drive operational",
    "02: Maximum output frequency attained",
    "03: Zero speed",
    "04: Over-Torque detection",
    "05: Base-Block(B.B) indication",
    "06: Low-Voltage indication",
    "07: AC drive operation mode",
    "08: Fault indication",
    "09: Desired frequency attained",
    "10: PLC program running",
    "11: PLC program step completed",
    "12: PLC program completed",
    "13: PLC operation paused",
    "14: Terminal count value attained",
    "15: Preliminary counter value attained",
    "16: Ready state indicator",
};
// The third multi-step command at 9 moves the entries after it one place on from the Tansy list:
// jog is 10 instead of 9, and selecting ACI is 21 instead of 20. Slot 33 owns the list and slots
// 34 to 37 copy it, so the five input rows change together.
const char* const kS4In_1[] = {
    "00: Parameter disable",
    "01: M0(FWD/STOP); M1(REV/STOP)",
    "02: M0(RUN/STOP); M1(FWD/REV)",
    "03: 3-wire operation control mode(M0, M1, M2)",
    "04: External fault(Normally open)",
    "05: External fault(Normally closed)",
    "06: External reset",
    "07: Multi-step speed command 1",
    "08: Multi-step speed command 2",
    "09: Multi-step speed command 3",
    "10: Jog operation",
    "11: Accel/Decel speed inhibit",
    "12: First or second accel/decel time selection",
    "13: External base block (N.O.) (Normally open contact input)",
    "14: External base block (N.C.) (Normally close contact input)",
    "15: Increase master frequency",
    "16: Decrease master frequency",
    "17: Run PLC program",
    "18: Pause PLC program",
    "19: Counter trigger signal",
    "20: Counter reset",
    "21: Select ACI / Deselect AVI",
};

// MO1 comes first here, in slot 25 at register 0305, and the relay second, in slot 26 at 0306; in
// the Rook table the relay is in slot 25. The same slot thus drives a different output depending
// on the series. Five input rows are in use, registers 0404 to 0408, the last four copying slot
// 33. Moving that row would mean changing their CopyOf numbers as well, since the compiler does
// not tie them to it. Unused rows stay as hidden placeholders to keep the later slots at their
// numbers.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0003", nullptr, "00-03  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0004", nullptr, "00-04  Content of User Defined Unit", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0005", nullptr, "00-05  User Defined Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S1.5    */ {"0700", nullptr, "07-00  Motor Rated Current", SlotKind::Edit, 0, {}, "%"},
    /* S1.6    */ {"0701", nullptr, "07-01  Motor No-Load Current", SlotKind::Edit, 0, {}, "%"},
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
    /* S4Out.1 */ {"0305", nullptr, "03-05  Multi-Function Output Terminal1 (MO1)", SlotKind::OwnList, 0, {kS4Out_1, std::size(kS4Out_1)}, nullptr},
    /* S4Out.2 */ {"0306", nullptr, "03-06  Multi-Function Output Terminal2 (RA, RB, RC)", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.3 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.4 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.5 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0404", nullptr, "04-04  Multi-Function Input Terminal (MI0, MI1)", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0405", nullptr, "04-05  Multi-Function Input Terminal (MI2)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.3  */ {"0406", nullptr, "04-06  Multi-Function Input Terminal (MI3)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.4  */ {"0407", nullptr, "04-07  Multi-Function Input Terminal (MI4)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.5  */ {"0408", nullptr, "04-08  Multi-Function Input Terminal (MI5)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.6  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.7  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.8  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
};

} // namespace
} // namespace wicket_rows

// Gives the const table external linkage, so that the declaration in SeriesLookup.cpp and the
// definition below refer to one object.
extern const SeriesTable WicketTable;
// Place 1 in TableFor's array. The null in the third field says that this series has no terminal
// labels of its own, so code that uses Terminals has to test it before indexing.
const SeriesTable WicketTable = {1, wicket_rows::kRows, nullptr};

} // namespace qstables
