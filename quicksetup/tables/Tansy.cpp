// The Tansy series: what each of the forty wizard slots shows and which register it reads.
// Data only; the set-up engine applies it.
#include "quicksetup/tables/SeriesTables.h"

#include <iterator>

namespace qstables {

// The model's own rows, apart from the other models' tables of the same shape.
namespace tansy_rows {
namespace {

// Values 2 and 3 are the user-defined unit and the output current, the reverse of the Rook and
// Rooklet lists. A value read from register 0003 therefore means something only together with its
// series.
const char* const kS1_1[] = {
    "0: F(Frequency command)",
    "1: H(Output frequency)",
    "2: U(User-defined unit)",
    "3: A(Output current)",
};
// Five choices, values 0 to 4 of register 0004. The first three digits in the text follow the
// places in the array, as do the last two, and it is the place that counts when a choice is sent.
const char* const kS1_2[] = {
    "0: Display User-Defined Unit(u)",
    "1: Display Counter Value(C)",
    "2 :Display Process Operation(1=tt)",
    "3: Display DC-BUS voltage(U)",
    "4: Display output voltage(E)",
};
// The potentiometer on the drive is value 3 and RS-485 is value 4. Rook and Rooklet number these
// two the other way round, so taking over their array would select the wrong frequency source.
const char* const kS3_1[] = {
    "0: Digital keypad ",
    "1: 0 ~ 10V from AVI",
    "2: 4 ~ 20mA from AVI",
    "3: Controlled by V.R on drive",
    "4: RS-485 communication interface",
};
// Value 0 leaves control with the keypad. Terminals use 1 and 2 and RS-485 uses 3 and 4, where the
// second of each pair disables keypad STOP. The order matches the other run command lists, but the
// array is kept here so the wording can differ.
const char* const kS3_2[] = {
    "0: By digital keypad",
    "1: By external terminals, keypad STOP enable",
    "2: By external terminals, keypad STOP disable",
    "3: By RS-485 communication interface, keypad STOP enable",
    "4: By RS-485 communication interface, keypad STOP disable",
};
// Just ramp and coast, with no separate choice for an external fault, so values 2 and 3 of the
// Rook list have no meaning here.
const char* const kS3_3[] = {
    "00: Ramp stop",
    "01: Coast stop",
};
// Values 0 to 16, for the relay in slot 25, the one output this series shows. From 10 on the
// meanings part from the Rook list: 10 is a running PLC program here and an attained count there,
// which is 14 in this list.
const char* const kS4Out_1[] = {
    "00: Not used",
    "01: AC drive operational",
    "02: Max. Output Freq. Attained",
    "03: Zero Speed",
    "04: Over Torque",
    "05: Base-Block (B.B.)",
    "06: Low Voltage Detection",
    "07: AC Drive Operation Mode",
    "08: Fault Indication",
    "09: Desired Freq. Attained",
    "10: PLC Program Running",
    "11: PLC Program Step Complete",
    "12: PLC Program Complete",
    "13: PLC Program Operation Pause",
    "14: Terminal Count Value Attained",
    "15: Preliminary Count Value Attained",
    "16: Ready State Indicator",
};
// Shared by three terminals: slot 33 owns the list and slots 34 and 35 copy it. Values 1 to 3 each
// set several terminals at once, 3 taking M0, M1 and M2 for three-wire control. There are two
// multi-step commands, at 7 and 8, so jog is 9; the Wicket list has a third one and its jog is 10.
const char* const kS4In_1[] = {
    "00: Not used",
    "01: M0: FWD/STOP, M1: REV/STOP",
    "02: M0: RUN/STOP, M1: FWD/REV",
    "03: M0, M1, M2: 3-wire operation control mode",
    "04: External fault, normally open (N.O.)",
    "05: External fault, normally closed (N.C.)",
    "06: RESET",
    "07: Multi-step speed command 1",
    "08: Multi-step speed command 2",
    "09: Jog operation",
    "10: Accel/Decel speed inhibit",
    "11: First or second accel/decel time selection",
    "12: Base-block (B.B.),normally open (N.O.)",
    "13: Base-block (B.B.),normally closed (N.C)",
    "14: Increase master Freq.",
    "15: Decrease master Freq.",
    "16: Run PLC program",
    "17: Pause PLC",
    "18: Counter trigger signal",
    "19: Counter reset",
    "20: Select ACI/deselect AVI",
};

// The copies name slot 33 here, not 34 as in the Rook table, because the first input row already
// holds the full function list. Slot 4 is hidden with an empty register, so nothing is read or
// written for it. The relay in slot 25 is at register 0303, which is parameter 03-03. Motor
// currents in slots 5 and 6 are in percent, where Rook and Rooklet give amperes; a null unit on
// the other edits leaves the window's own unit in place.
const SlotRow kRows[kSlotCount] = {
    /* S1.1    */ {"0003", nullptr, "00-03  Start-up Display Selection", SlotKind::OwnList, 0, {kS1_1, std::size(kS1_1)}, nullptr},
    /* S1.2    */ {"0004", nullptr, "00-04  User-defined Unit", SlotKind::OwnList, 0, {kS1_2, std::size(kS1_2)}, nullptr},
    /* S1.3    */ {"0005", nullptr, "00-05  User Defined Coefficient K", SlotKind::Edit, 0, {}, nullptr},
    /* S1.4    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S1.5    */ {"0700", nullptr, "07-00  Motor Rated Current", SlotKind::Edit, 0, {}, "%"},
    /* S1.6    */ {"0701", nullptr, "07-01  Motor No-Load Current", SlotKind::Edit, 0, {}, "%"},
    /* S1.7    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.1    */ {"0100", nullptr, "01-00  Maximum operation Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.2    */ {"0101", nullptr, "01-01  Maximum setting Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.3    */ {"0102", nullptr, "01-02  Maximum output voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.4    */ {"0103", nullptr, "01-03  Mid-point Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.5    */ {"0104", nullptr, "01-04  Mid-point voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.6    */ {"0105", nullptr, "01-05  Minimum Output Freq.", SlotKind::Edit, 0, {}, nullptr},
    /* S2.7    */ {"0106", nullptr, "01-06  Minimum Output voltage", SlotKind::Edit, 0, {}, nullptr},
    /* S2.8    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.9    */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.10   */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S2.11   */ {"0107", nullptr, "01-07  Upper bound of Freq.", SlotKind::Edit, 0, {}, "%"},
    /* S2.12   */ {"0108", nullptr, "01-08  Lower bound of Freq.", SlotKind::Edit, 0, {}, "%"},
    /* S2.13   */ {"0109", nullptr, "01-09  Accel time1 (Tacc 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S2.14   */ {"010A", nullptr, "01-10  Decel time1 (Tdec 1)", SlotKind::Edit, 0, {}, nullptr},
    /* S3.1    */ {"0200", nullptr, "02-00  Source of Frequency Command", SlotKind::OwnList, 0, {kS3_1, std::size(kS3_1)}, nullptr},
    /* S3.2    */ {"0201", nullptr, "02-01  Source of Operation Command", SlotKind::OwnList, 0, {kS3_2, std::size(kS3_2)}, nullptr},
    /* S3.3    */ {"0202", nullptr, "02-02  Stop Method", SlotKind::OwnList, 0, {kS3_3, std::size(kS3_3)}, nullptr},
    /* S4Out.1 */ {"0303", nullptr, "03-03  Multi-function (relay output)", SlotKind::OwnList, 0, {kS4Out_1, std::size(kS4Out_1)}, nullptr},
    /* S4Out.2 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.3 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.4 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.5 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.6 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.7 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4Out.8 */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.1  */ {"0404", nullptr, "04-04  Multi-function input terminal (M1)", SlotKind::OwnList, 0, {kS4In_1, std::size(kS4In_1)}, nullptr},
    /* S4In.2  */ {"0405", nullptr, "04-05  Multi-function input terminal (M2)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.3  */ {"0406", nullptr, "04-06  Multi-function input terminal (M3)", SlotKind::Copy, 33, {}, nullptr},
    /* S4In.4  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.5  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.6  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.7  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
    /* S4In.8  */ {"", nullptr, "", SlotKind::Hidden, 0, {}, nullptr},
};
// Four inputs are named, M0 to M3. The two empty strings hold the places of DI4 and DI5 so that
// GND stays on DI6; without them GND would move up to DI4 and the last two pointers would be null.
const char* const kTerminals[7] = {"M0", "M1", "M2", "M3", "", "", "GND"};

} // namespace
} // namespace tansy_rows

// Without this line the const definition below would be private to this source and the lookup
// could not refer to it.
extern const SeriesTable TansyTable;
// TableFor has this table at place 3, and the number here must say the same. The rows and labels
// are passed as pointers to static arrays, so they stay valid for the whole run and need no
// release.
const SeriesTable TansyTable = {3, tansy_rows::kRows, tansy_rows::kTerminals};

} // namespace qstables
