// The Rooklet series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace rooklet_rows {
namespace {

// Five choices, values 0 to 4 of register 0003. The Rook list has a sixth, for the PLC display,
// which this series does not offer. The single-digit prefixes make no difference, as the value
// comes from the position in the list.
const char* const kS1_1[] = {
    "0: Display the frequency command value (Fxxx)",
    "1: Display the actual output frequency (Hxxx)",
    "2: Display the output current in A supplied to the motor (Axxx)",
    "3: Display the content of user-defined unit (Uxxx)",
    "4: FWD/REV command",
};
// Twelve values, 0 to 11, for register 0004. Value 8 shows the PID setting and feedback together,
// while 5 shows the feedback alone. A new choice may be added at the end without moving the
// others; put in the middle, it would shift the value of each one after it.
const char* const kS1_2[] = {
    "00: Display the content of user-defined unit (Uxxx)",
    "01: Display the counter value which counts the number of pulses on TRG terminal",
    "02: Display status of multi-input terminals (d)",
    "03: Display the actual DC BUS voltage in VDC of the AC motor drive",
    "04: Display the output voltage in VAC of terminals U/T1, V/T2, W/T3 to the motor.",
    "05: Display PID analog feedback signal value in %",
    "06: Display the power factor angle in o of terminals U/T1, V/T2, W/T3 to the motor",
    "07: Display the output power in kW of terminals U, V and W to the motor.",
    "08: Display PID setting and feedback signal.",
    "09: Display the signal of AVI analog input terminal (V).",
    "10: Display the signal of ACI analog input terminal (mA).",
    "11: Display the temperature of IGBT (h)",
};
// The numbering agrees with the Rook list although the wording differs: 1 is AVI, 2 is ACI, 3 is
// RS-485 and 4 is the potentiometer. Value 0 covers the keypad keys and the UP/DOWN inputs, which
// are choices 10 and 11 of the input terminal list.
const char* const kS3_1[] = {
    "0: Digital keypad UP/DOWN keys or Multi-function Inputs UP/DOWN.",
    "1: 0 to +10V from AVI",
    "2: 4 to 20mA from ACI",
    "3: RS-485 (RJ-45) communication",
    "4: Digital keypad Potentiometer",
};
// RS-485 and USB share values 3 and 4, so this setting does not tell the two links apart. Within
// the terminal pair and the communication pair, the lower value keeps the keypad STOP/RESET
// working and the higher one turns it off.
const char* const kS3_2[] = {
    "0: Digital keypad",
    "1: External terminals. Keypad STOP/RESET enabled.",
    "2: External terminals. Keypad STOP/RESET disabled.",
    "3: RS-485 (RJ-45)/USB communication. Keypad STOP/RESET enabled.",
    "4: RS-485 (RJ-45)/USB communication. Keypad STOP/RESET disabled.",
};
// STOP and E.F. each have their own stopping method, packed into one value. Going from 0 to 1
// changes the STOP method, going from 0 to 2 changes the E.F. method, and 3 changes both: coast on
// STOP, ramp on E.F.
const char* const kS3_3[] = {
    "00: STOP: ramp to stop, E.F.: coast to stop",
    "01: STOP: coast to stop, E.F.: coast to stop",
    "02: STOP: ramp to stop, E.F.: ramp to stop",
    "03: STOP: coast to stop, E.F.: ramp to stop",
};
// Twenty-two choices, values 0 to 21. The row of slot 26 names slot 25 as its source, so this
// array feeds the second output too and both must accept the same values.
const char* const kS4Out_1[] = {
    "00: Not Used",
    "01: AC Drive Operational",
    "02: Master Frequency Attained",
    "03: Zero Speed",
    "04: Over-Torque Detection",
    "05: Baseblock (B.B.) Indication",
    "06: Low-Voltage Indication",
    "07: Operation Mode Indication",
    "08: Fault Indication",
    "09: Desired Frequency Attained",
    "10: Terminal Count Value Attained",
    "11: Preliminary Count Value Attained",
    "12: Over Voltage Stall supervision",
    "13: Over Current Stall supervision",
    "14: Heat Sink Overheat Warning",
    "15: Over Voltage supervision",
    "16: PID supervision",
    "17: Forward command",
    "18: Reverse command",
    "19: Zero Speed Output Signal",
    "20: Communication Warning (FbE,Cexx, AoL2, AUE, SAvE)",
    "21: Brake Control (Desired Frequency Attained)",
};
// The value fixes the wiring scheme of MI1 and MI2 as a pair: 0 and 1 are the two-wire forms, 2
// the three-wire one. It belongs to slot 33 alone; the terminals after it take the function list
// below.
const char* const kS4In_1[] = {
    "0: 2-wire: FWD/STOP, REV/STOP ",
    "1: 2-wire: FWD/REV, RUN/STOP",
    "2: 3-wire Operation",
};
// Ends at value 22, where the Rook list goes on to 24. The count is taken from the array itself,
// so the shorter list needs no other change. Slots 35 to 37 copy it from slot 34.
const char* const kS4In_2[] = {
    "00: No Function",
    "01: Multi-Step Speed Command 1",
    "02: Multi-step speed command 2",
    "03: Multi-step speed command 3",
    "04: Multi-step speed command 4",
    "05: External Reset",
    "06: Accel/Decel Inhibit",
    "07: Accel/Decel Time Selection Command",
    "08: Jog Operation Control",
    "09: External Base Block (Refer to Pr. 08.06)",
    "10: UP: Increase Master Frequency",
    "11: DOWN: Decrease Master Frequency",
    "12: Counter Trigger",
    "13: Counter Reset",
    "14: External Fault",
    "15: PID function disable",
    "16: Output Shutoff Stop",
    "17: Parameter lock enable",
    "18: Operation Command Selection (Pr.02.01 setting/external terminals)",
    "19: Operation Command Selection (Pr.02.01 setting/Digital Keypad)",
    "20: Operation Command Selection (Pr.02.01 setting/Communication)",
    "21: Forward/Reverse",
    "22: Source of second frequency command enabled",
};

// Slot 4 is hidden yet keeps register 000A, so it is still read and written although the user
// doesn't see it; the other hidden rows have an empty register and are left out of the traffic.
// Clearing 000A would drop that parameter from the transfer. ReadCommand is null throughout, so
// the usual command applies: slot 34 with register 0405 gives FF0304050004. The sources of the
// copies, slots 25 and 34, have lists of their own, so no copy depends on another copy.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0003", nullptr, "00-03  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0004", nullptr, "00-04  Content of Multi-Function Display", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0005", nullptr, "00-05  User Defined Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"000A", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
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
    /* S4Out.2 */ {"0301", nullptr, "", SlotKind::Copy, 25, {}, nullptr},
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
// Same labels as the Rook table, but held separately so that one series can change without the
// other. An entry's place picks the input it names: MI6 is sixth and so labels DI5.
const char* const kTerminals[7] = {"MI1", "MI2", "MI3", "MI4", "MI5", "MI6", "DCM"};

} // namespace
} // namespace rooklet_rows

// Needed before the definition to give the const table external linkage, as the rows behind it are
// in an unnamed namespace and can be reached from other sources through this object alone.
extern const SeriesTable RookletTable;
// Series 8 and not 7, because TableFor keeps place 7 empty. Number and place have to be changed
// together.
const SeriesTable RookletTable = {8, rooklet_rows::kRows, rooklet_rows::kTerminals};

} // namespace qstables
