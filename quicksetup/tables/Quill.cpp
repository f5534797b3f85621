// The Quill series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace quill_rows {
namespace {

// ApplySlotRow clears the combo and adds these items anew whenever the series is set up, then
// selects nothing, so no selection survives a new set-up.
const char* const kS1_1[] = {
    "00: Display the frequency command value (LED F)",
    "01: Display the actual output frequency (LED H)",
    "02: Display the content of user-definied unit (LED U)",
    "03: Multifunction display, see Pr.00-04",
    "04: FWD/REV command",
};
// Fifteen items, 0 to 14. The row passes the array together with std::size, so a text added at the
// end is picked up without a count to change elsewhere.
const char* const kS1_2[] = {
    "00: Display output current (A)",
    "01: Display counter value (c)",
    "02: Display process operation (1.tt)",
    "03: Display DC Bus Voltage (u)",
    "04: Display output voltage (E)",
    "05: Output power facotr angle (n)",
    "06: Display output power (P)",
    "07: Display actual motor speed (HU)",
    "08: Display the estimated value of torque as it relates to current (t)",
    "09: Display PG numbers/10ms (G)",
    "10: Display analog feedback signal value (b)(%)",
    "11: Display AV1 (U1.)(%)",
    "12: Display AC1 (U2.)(%)",
    "13: Display AU1 (U3.)(%)",
    "14: Display the temperature of heat sink",
};
// RS-485 takes two items here, 4 and 5, which differ only in whether the last used frequency is
// saved. Knowing the source is therefore not enough to tell the index, unlike in the Harrow and
// Pennon lists.
const char* const kS3_1[] = {
    "00: Digital keypad(HX72) UP/DOWN keys or Multi-function Inputs UP/DOWN. Last used frequency saved",
    "01: 0 to +10v from AVI",
    "02: 4 to 20ma to ACI",
    "03: -10 to +10Vdc from AUI",
    "04: RS-485 serial communication (RJ-11). Last used frequency saved",
    "05: RS-485 serial communication (RJ-11). Last used frequency not saved",
    "06: Combined use of master and auxiliary frequency command (See Pr.02-10 to 02-12)",
};
// The order is the same as in the Harrow and Pennon lists, though the wording differs: keypad,
// terminals with and without STOP, then RS-485 with and without it. An index here means the same
// in all three.
const char* const kS3_2[] = {
    "00: Digital keypad(HX72)",
    "01: External terminals. Keypad STOP/RESET enabled",
    "02: External terminals. Keypad STOP/RESET disabled",
    "03: RS-485 serial communication (RJ-11). Keypad STOP/RESET enabled",
    "04: RS-485 serial communication (RJ-11). Keypad STOP/RESET disabled",
};
// Read the index as two bits: the low one is set when STOP coasts, the high one when E.F. ramps.
// Index 1 is binary 01, so both coast; index 3 is binary 11, so STOP coasts and E.F. ramps.
const char* const kS3_3[] = {
    "00: STOP:ramp to stop;  E.F.:coast to stop",
    "01: STOP:coast to stop; E.F.:coast to stop)",
    "02: STOP:ramp to stop;  E.F.:ramp to stop",
    "03: STOP:coast to stop; E.F.:ramp to stop)",
};
// Auxiliary motors 1 to 3 stand at 16 to 18, and the input list below has their disable commands
// at the same places. Two items speak of zero speed, 3 and 24, and three of an attained desired
// frequency, 9, 22 and 29, so tell them apart by number and not by text.
const char* const kS4Out_1[] = {
    "00: No function",
    "01: AC drive operational",
    "02: Master frequency attained",
    "03: Zero speed",
    "04: Over torque detection",
    "05: Base-Block(B.B) indication",
    "06: Low-Voltage indication",
    "07: Operation mode indication",
    "08: Fault indication",
    "09: Desired frequency attained 1",
    "10: PLC program running",
    "11: PLC program step completed",
    "12: PLC program completed",
    "13: PLC operation paused",
    "14: Terminal count value attained",
    "15: Preliminary count value attained",
    "16: Auxiliary motor No.1",
    "17: Auxiliary motor No.2",
    "18: Auxiliary motor No.3",
    "19: Heat sink overheat warning",
    "20: AC motor drive ready",
    "21: Emergency stop indication",
    "22: Desired frequency attained 2",
    "23: Software braking signal",
    "24: Zero speed output signal",
    "25: Under-current indication",
    "26: Operation indication (H>=Fmin)",
    "27: Feedback signal error",
    "28: User-defined low-voltage detection",
    "29: Brake control (Desired frequency attained 3)",
};
// The contact type cannot be worked out from an item's place: force stop has N.C. at 25 ahead of
// N.O. at 26, the reverse of the base block at 9 and 10, and the two external resets lie apart at
// 5 and 30. Slots 34 to 38 copy this list from slot 33.
const char* const kS4In_1[] = {
    "00: No Function",
    "01: Multi-step speed command 1",
    "02: Multi-step speed command 2",
    "03: Multi-step speed command 3",
    "04: Multi-step speed command 4",
    "05: External reset (N.O.)",
    "06: Accel/Decel ihibit",
    "07: Accel/Dccel time selection command 1",
    "08: Accel/Dccel time selection command 2",
    "09: External base block (N.O.)",
    "10: External base block (N.C.)",
    "11: Up: Increment master frequency",
    "12: Down: Decrement master frequency",
    "13: Counter Reset",
    "14: Run PLC Program",
    "15: Pause PLC Program",
    "16: Auxiliary motor No.1 output disable",
    "17: Auxiliary motor No.2 output disable",
    "18: Auxiliary motor No.3 output disable",
    "19: Emergency stop (N.O.)",
    "20: Emergency stop (N.C.)",
    "21: Master frequency selection AVI/ACI",
    "22: Master frequency selection AVI/AUI",
    "23: Operation command selection (keypad/external terminals)",
    "24: Auto accel/decel mode disable",
    "25: Force stop (N.C.)",
    "26: Force stop (N.O.)",
    "27: Parameter lock enable (N.O.)",
    "28: PID function disabled",
    "29: Jog FWD/REV command",
    "30: External reset (N.C.)",
    "31: Source of second frequency command enabled",
    "32: Source of second operation command enabled",
    "33: One shot PLC",
    "34: Proximity sensor input for simple index function",
    "35: Output shutoff stop (NO)",
    "36: Output shutoff stop (NC)",
};

// Slot 4 takes its items from FormControlMethodItems, so its list is not changed here. Slot 7 is
// an edit, and showing it also brings up S1para7Image and S1Label6. The motor currents and the
// frequency bounds name "%" themselves instead of leaving the unit to FormUnitText. The inputs
// begin at parameter 04-04, so slot 33 has register 0404 and slot 38 has 0409. The nine hidden
// rows have an empty register and get "cmdSkip". Captions reach the labels through
// FillCaptionTables, which has to run before Initial; ApplySlotRow does not look at them.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0003", nullptr, "00-03  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0004", nullptr, "00-04  Content of User Defined Unit", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0005", nullptr, "00-05  User Defined Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"0009", nullptr, "00-09  Control Methods", SlotKind::FormList, 0, {}, nullptr},
    /* S1.5    */ {"0700", nullptr, "07-00  Motor Rated Current", SlotKind::Edit, 0, {}, "%"},
    /* S1.6    */ {"0701", nullptr, "07-01  Motor No-Load Current", SlotKind::Edit, 0, {}, "%"},
    /* S1.7    */ {"0704", nullptr, "07-04  Number of Motor Poles", SlotKind::Edit, 0, {}, nullptr},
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
    /* S4Out.3 */ {"0302", nullptr, "03-02  Multi-Function Output Terminal (MO2)", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.4 */ {"0303", nullptr, "03-03  Multi-Function Output Terminal (MO3)", SlotKind::Copy, 25, {}, nullptr},
    /* S4Out.5 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0404", nullptr, "04-04  Multi-Function Input Terminal (MI1)", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0405", nullptr, "04-05  Multi-Function Input Terminal (MI2)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.3  */ {"0406", nullptr, "04-06  Multi-Function Input Terminal (MI3)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.4  */ {"0407", nullptr, "04-07  Multi-Function Input Terminal (MI4)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.5  */ {"0408", nullptr, "04-08  Multi-Function Input Terminal (MI5)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.6  */ {"0409", nullptr, "04-09  Multi-Function Input Terminal (MI6)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.7  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.8  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
};

} // namespace
} // namespace quill_rows

// Declared extern first, since a const at namespace scope is otherwise visible in this source file
// alone and code elsewhere could not link to it.
extern const SeriesTable QuillTable;
// The table holds only a pointer to the rows, and the rows only point to their texts. All of them
// have static storage, so they stay valid for the whole run and nothing has to be freed.
const SeriesTable QuillTable = {2, quill_rows::kRows, nullptr};

} // namespace qstables
