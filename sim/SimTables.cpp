// Per-series data of the simulated drive. One SeriesTable per series; the parameter groups are
// shared where series have the same parameters. These groups are the drive's one store of
// parameters: every window that reads a register of a group reads its record here.
#include "sim/SimTables.h"

#include <array>

namespace sim {

namespace {

// These aliases are OR-ed into the attribute word of a row, so that a row fits on one line. A row
// takes at most one of D1, D2 and D3, together with any of the other flags.
constexpr quint16 RO = AttrReadOnly;
constexpr quint16 RS = AttrRunSet;
constexpr quint16 D1 = AttrDec1;
constexpr quint16 D2 = AttrDec2;
// The three-decimal attribute is spelled as a number here. It sets two bits at once, so it
// replaces D1 or D2 in a row and is not added to them: 1234 with D3 reads as 1.234.
constexpr quint16 D3 = 0x0300;
// Stores a negative number as the 16-bit word the register carries, modulo 65536: Neg(-100) is
// 65436, or FF9Ch. The cast is needed because a braced initializer refuses a negative constant for
// an unsigned field. Such a row also needs AttrSigned, since as plain unsigned words its minimum
// of 65436 would lie above its maximum of 100.
constexpr quint16 Neg(int value) { return static_cast<quint16>(value); }

// ---- parameter groups ------------------------------------------------------------------------
// name, unit, value, maximum, minimum, attribute, default
//
// Each series keeps, at the register its quick-setup wizard reads, the parameter the wizard's
// caption names there, so that the wizard, the parameter window and the tuning windows show one
// parameter for one register. A choice from a list holds an item index: its maximum is the last
// item of the series' own list.

constexpr ParamDef Choice(const char* name, quint16 value, int items, quint16 attribute = 0)
{
    // The caller passes the number of items, not the last index: Choice("Multi-Input 1", 1, 22)
    // gives value 1, maximum 21, minimum 0 and default 1. The given value serves as the default
    // too, so a list parameter starts at its default. At least one item is required, since 0 would
    // wrap the maximum to 65535, and value has to stay below items because nothing here checks it.
    return {name, "", value, static_cast<quint16>(items - 1), 0, attribute, value};
}

constexpr ParamDef kIdentityCode = {"Identity Code", "", 0, 255, 0, RO, 0}; // value: the model code
// The rated current of the model each series reports by default, as the model catalogue states
// it for that model code: the identification and this parameter name one current.
constexpr ParamDef RatedCurrent(quint16 value, quint16 decimals = D1)
{
    // The decimals argument takes the place of D1 and is not added to it: RatedCurrent(420, D2) is
    // 4.20 A, while RatedCurrent(110) is 11.0 A. The OR of two 16-bit words yields an int, hence
    // the cast back inside the braces.
    return {"Rated Current", "A", value, 65535, 0, static_cast<quint16>(RO | decimals), value};
}
// The records from here to the pole number are copied into the groups of several series, so a
// changed range or preset shows up in each group that names the record. Groups that need other
// limits spell out a row of their own, as series 0 does for its desired frequency (400.0 Hz at
// most, against 600.00 Hz here).
constexpr ParamDef kParameterReset = {"Parameter Reset", "", 0, 10, 0, 0, 0};
// The present value 1.39 differs from the default 1.00, so a reader that mixes up the two fields
// gets a different number. Series 0 and 5 have their own rows with value 100, which a change here
// does not reach.
constexpr ParamDef kCoefficientK = {"Coefficient K", "", 139, 16000, 1, RS | D2, 100};
constexpr ParamDef kSoftwareVersion = {"Software Version", "", 120, 65535, 0, RO | D2, 120};
constexpr ParamDef kPasswordInput = {"Password Input", "", 0, 9999, 0, 0, 0};
constexpr ParamDef kPasswordSet = {"Password Set", "", 0, 9999, 0, 0, 0};
constexpr ParamDef kKeypadLock = {"Keypad Lock", "", 0, 1, 0, RS, 0};
constexpr ParamDef kCarrier = {"PWM Carrier Freq", "kHz", 10, 15, 1, 0, 10};
constexpr ParamDef kReverseDisable = {"Reverse Disable", "", 0, 2, 0, 0, 0};
constexpr ParamDef kDesiredFreq = {"Desired Freq.", "Hz", 0, 60000, 0, D2 | RS, 0};
constexpr ParamDef kAnalogOutGain = {"Analog Out Gain", "%", 100, 200, 1, RS, 100};
constexpr ParamDef kFreqBias = {"Freq. Bias", "Hz", 0, 60000, 0, D2 | RS, 0};
constexpr ParamDef kBiasPolarity = {"Bias Polarity", "", 0, 1, 0, RS, 0};
constexpr ParamDef kAnalogGain = {"Analog Gain", "%", 100, 200, 1, RS, 100};
constexpr ParamDef kAnalogReverse = {"Analog Reverse", "", 0, 2, 0, 0, 0};
constexpr ParamDef kPoleNumber = {"Pole Number", "", 4, 20, 2, 0, 4};

// These helpers fix the name and preset of a list parameter and leave only the list length to the
// series, because the lists differ in length. The preset is item 0, which is valid for a list of
// any length. The display choices and the frequency source carry RS; the control method, operation
// source and stop method do not.
constexpr ParamDef StartupDisplay(int items) { return Choice("Start-up Display", 0, items, RS); }
constexpr ParamDef DisplayContent(int items) { return Choice("Display Content", 0, items, RS); }
constexpr ParamDef ControlMethod(int items) { return Choice("Control Method", 0, items); }
constexpr ParamDef SourceOfFreq(int items) { return Choice("Source of Freq.", 0, items, RS); }
constexpr ParamDef SourceOfOper(int items) { return Choice("Source of Oper.", 0, items); }
constexpr ParamDef StopMethod(int items) { return Choice("Stop Method", 0, items); }

// Series 0 numbers its parameters Pr.00 upward without groups: Pr.nn is register nnh of its one
// group.
constexpr ParamDef kHarrowParams[] = {
    Choice("Source of Freq.", 0, 5, RS),                // Pr.00
    Choice("Source of Oper.", 0, 5),                    // Pr.01
    Choice("Stop Method", 0, 2),                        // Pr.02
    {"Max Output Freq.", "Hz", 600, 4000, 500, D1, 600}, // Pr.03
    {"Max Volt Freq.", "Hz", 600, 4000, 10, D1, 600},
    {"Max Output Volt", "V", 2200, 2550, 1, D1, 2200},
    {"Mid-Point Freq.", "Hz", 15, 4000, 1, D1, 15},
    {"Mid-Point Volt", "V", 100, 2550, 1, D1, 100},
    {"Min Output Freq.", "Hz", 15, 4000, 1, D1, 15},
    {"Min Output Volt", "V", 100, 2550, 1, D1, 100},
    {"Accel Time 1", "Sec", 100, 6000, 1, D1 | RS, 100}, // Pr.10
    {"Decel Time 1", "Sec", 100, 6000, 1, D1 | RS, 100},
    {"Accel Time 2", "Sec", 100, 6000, 1, D1 | RS, 100},
    {"Decel Time 2", "Sec", 100, 6000, 1, D1 | RS, 100},
    {"S-Curve", "", 0, 7, 0, 0, 0},
    {"Jog Accel/Decel", "Sec", 10, 6000, 1, D1 | RS, 10},
    {"Jog Frequency", "Hz", 60, 4000, 0, D1 | RS, 60},
    {"1st Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"2nd Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"3rd Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"4th Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0}, // Pr.20
    {"5th Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"6th Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"7th Step Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"Reverse Disable", "", 0, 1, 0, 0, 0},
    {"Over-Volt Stall", "", 1, 1, 0, 0, 1},
    {"Accel Stall", "%", 150, 200, 20, 0, 150},
    {"Run Stall", "%", 150, 200, 20, 0, 150},
    {"DC Brake Current", "%", 0, 100, 0, 0, 0},
    {"DC Brake Start", "Sec", 0, 600, 0, D1, 0},
    {"DC Brake Stop", "Sec", 0, 600, 0, D1, 0}, // Pr.30
    {"DC Brake Freq.", "Hz", 15, 600, 10, D1, 15},
    {"Momentary Loss", "", 0, 2, 0, 0, 0},
    {"Max Loss Time", "Sec", 20, 50, 3, D1, 20},
    {"B.B. Time", "Sec", 5, 50, 3, D1, 5},
    {"Speed Search", "%", 150, 200, 30, 0, 150},
    {"Upper Bound Freq", "Hz", 4000, 4000, 1, D1, 4000}, // Pr.36
    {"Lower Bound Freq", "Hz", 0, 4000, 0, D1, 0},
    Choice("Multi-Input 0/1", 0, 3),
    Choice("Multi-Input 2", 6, 33),
    Choice("Multi-Input 3", 7, 33), // Pr.40
    Choice("Multi-Input 4", 8, 33),
    Choice("Multi-Input 5", 9, 33),
    {"Analog Out Sel.", "", 0, 1, 0, RS, 0},
    {"Analog Out Gain", "%", 100, 200, 1, RS, 100},
    Choice("Multi-Output 1", 0, 25), // Pr.45
    Choice("Multi-Output 2", 7, 25),
    {"Desired Freq.", "Hz", 0, 4000, 0, D1 | RS, 0},
    {"Freq. Bias", "Hz", 0, 3500, 0, D1 | RS, 0},
    {"Bias Polarity", "", 0, 1, 0, RS, 0},
    {"Analog Gain", "%", 100, 200, 1, RS, 100}, // Pr.50
    {"Analog Reverse", "", 0, 2, 0, 0, 0},
    {"Motor Rated Curr", "A", 25, 50, 8, D1, 25}, // Pr.52
    {"No-Load Current", "A", 10, 50, 0, D1, 10},
    {"Torque Compens.", "", 1, 10, 0, RS, 1},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
    {"Rated Current", "A", 50, 65535, 0, RO | D1, 50},
    {"Rated Voltage", "V", 2300, 65535, 0, RO | D1, 2300},
    {"Thermal Relay", "", 2, 2, 0, 0, 2},
    {"Thermal Time", "Sec", 60, 600, 30, 0, 60},
    {"Over-Torq Mode", "", 0, 4, 0, 0, 0}, // Pr.60
    {"Over-Torq Level", "%", 150, 200, 30, 0, 150},
    {"Over-Torq Time", "Sec", 1, 100, 1, D1, 1},
    {"ACI Loss", "", 0, 2, 0, 0, 0},
    Choice("User Display", 0, 11, RS), // Pr.64
    {"Coefficient K", "", 100, 16000, 1, RS | D2, 100},
};

// Group 0 of the series that number by group: identification, start-up display and (by series)
// the control method and the command sources.
constexpr ParamDef kWicketUser[] = {
    kIdentityCode, RatedCurrent(420, D2), kParameterReset, StartupDisplay(4), DisplayContent(5),
    kCoefficientK, kSoftwareVersion, kPasswordInput,
};
// The position of a row is its parameter number, and the position of the group in the series'
// group list is the group number: ControlMethod is row 9 of group 0 here, thus 00-09. A row
// inserted in the middle moves every later parameter to another register, so new rows belong at
// the end unless the numbering itself is to change.
constexpr ParamDef kQuillUser[] = {
    kIdentityCode, RatedCurrent(110), kParameterReset, StartupDisplay(5), DisplayContent(15),
    kCoefficientK, kSoftwareVersion, kPasswordInput, kPasswordSet, ControlMethod(4), // 00-09
};
// Builds group 0 for series 6 and 8, which differ only in the length of the start-up list and in
// the rated current. It returns std::array because a function cannot return a plain array.
constexpr std::array<ParamDef, 11> RookUser(int startupDisplays, quint16 ratedCurrent)
{
    // The size 11 has to match this list: a surplus entry fails to compile, but a missing one
    // leaves an empty record at the end without any message.
    return {kIdentityCode, RatedCurrent(ratedCurrent), kParameterReset, StartupDisplay(startupDisplays),
            DisplayContent(12), kCoefficientK, kSoftwareVersion, kPasswordInput, kPasswordSet,
            kKeypadLock, ControlMethod(2)}; // 00-10
}
// Start-up items run 0 to 5 and the current is 7.5 A for series 6; the next line gives 0 to 4 and
// 4.2 A for series 8.
constexpr auto kRookUser = RookUser(6, 75);
constexpr auto kRookletUser = RookUser(5, 42);
// The control method stands at 00-10 and the keypad lock at 00-09, the reverse of kCorvanSystem,
// so the two system groups cannot share their rows. The command sources come last, after nine rows
// of settings, which is what puts them at 00-20 to 00-22.
constexpr ParamDef kCorvelSystem[] = {
    kIdentityCode, RatedCurrent(170), kParameterReset, StartupDisplay(4), DisplayContent(24),
    kCoefficientK, kSoftwareVersion, kPasswordInput, kPasswordSet, kKeypadLock,
    ControlMethod(4), // 00-10
    kCarrier,
    {"Auto Volt. Reg.", "", 0, 2, 0, 0, 0},
    {"Energy Saving", "", 0, 1, 0, 0, 0},
    kReverseDisable,
    {"Line Start Lock", "", 0, 1, 0, 0, 0},
    {"Up/Down Mode", "", 0, 1, 0, 0, 0},
    {"Up/Down Rate", "Hz", 1, 100, 1, D2, 1},
    {"Power-On Freq.", "Hz", 6000, 60000, 0, D2, 6000},
    {"Freq. Memory", "", 1, 1, 0, 0, 1},
    SourceOfFreq(6), SourceOfOper(5), StopMethod(2), // 00-20 .. 00-22
};
// The order around 00-09 matters: the control method comes before the keypad lock here. The
// frequency and operation sources have three items each, so both maxima are 2, and they land at
// 00-14 and 00-15 only while four rows stand between the keypad lock and them.
constexpr ParamDef kCorvanSystem[] = {
    kIdentityCode, RatedCurrent(219), kParameterReset, StartupDisplay(4), DisplayContent(29),
    kCoefficientK, kSoftwareVersion, kPasswordInput, kPasswordSet, ControlMethod(4), // 00-09
    kKeypadLock, kCarrier,
    {"Auto Volt. Reg.", "", 0, 2, 0, 0, 0},
    {"Energy Saving", "", 0, 1, 0, 0, 0},
    SourceOfFreq(3), SourceOfOper(3), // 00-14, 00-15
};

// Group 0 of series 5 holds measured values, each marked read-only, which is why that series keeps
// its identity code in group 7 instead. The bus voltage 3110 with one decimal is 311.0 V; the
// status values in the series' record hold the same 3110, so the two should change together.
constexpr ParamDef kDriveStatus[] = {
    {"Output Current", "A", 0, 65535, 0, RO | D1, 0},
    {"DC-Bus Voltage", "V", 3110, 65535, 0, RO | D1, 3110},
    {"Output Voltage", "V", 0, 65535, 0, RO | D1, 0},
    {"Power Factor", "deg", 0, 180, 0, RO, 0},
    {"Output Power", "kW", 0, 65535, 0, RO | D2, 0},
};

// This record and the two ramp times are shared by both layouts of group 1, so a change reaches
// the two-point and the four-point curve alike. Their positions differ, though: the first
// acceleration time is row 9 of kBasic but row 12 of kBasicFourPoint. The frequency is 60.00 Hz
// within 50.00 to 600.00 Hz.
constexpr ParamDef kMaxOutputFreq = {"Max Output Freq.", "Hz", 6000, 60000, 5000, D2, 6000};
constexpr ParamDef kAccelTime1 = {"Accel Time 1", "Sec", 100, 60000, 1, D1 | RS, 100};
constexpr ParamDef kDecelTime1 = {"Decel Time 1", "Sec", 100, 60000, 1, D1 | RS, 100};

// The V/f curve, limits and first ramp in the order of the wizard's step 2.
constexpr ParamDef kBasic[] = {
    kMaxOutputFreq,
    {"Max Volt Freq.", "Hz", 6000, 60000, 10, D2, 6000},
    {"Max Output Volt", "V", 2200, 2550, 1, D1, 2200},
    {"Mid-Point Freq.", "Hz", 150, 60000, 10, D2, 150},
    {"Mid-Point Volt", "V", 100, 2550, 1, D1, 100},
    {"Min Output Freq.", "Hz", 150, 60000, 10, D2, 150},
    {"Min Output Volt", "V", 100, 2550, 1, D1, 100},
    {"Upper Bound Freq", "%", 100, 110, 1, 0, 100},
    {"Lower Bound Freq", "%", 0, 100, 0, 0, 0},
    kAccelTime1,
    kDecelTime1,
    {"Jog Frequency", "Hz", 600, 40000, 0, D2 | RS, 600},
};

// Series 4 and 9: a four-point V/f curve and a start frequency before the limits.
constexpr ParamDef kBasicFourPoint[] = {
    kMaxOutputFreq,
    {"1st Output Freq.", "Hz", 6000, 60000, 10, D2, 6000},
    {"1st Output Volt", "V", 2200, 2550, 1, D1, 2200},
    {"2nd Output Freq.", "Hz", 300, 60000, 10, D2, 300},
    {"2nd Output Volt", "V", 110, 2550, 1, D1, 110},
    {"3rd Output Freq.", "Hz", 150, 60000, 10, D2, 150},
    {"3rd Output Volt", "V", 100, 2550, 1, D1, 100},
    {"4th Output Freq.", "Hz", 50, 60000, 10, D2, 50},
    {"4th Output Volt", "V", 20, 2550, 1, D1, 20},
    {"Start Frequency", "Hz", 50, 60000, 0, D2, 50},
    {"Upper Limit Freq", "%", 100, 120, 0, 0, 100},
    {"Lower Limit Freq", "%", 0, 100, 0, 0, 0},
    kAccelTime1,
    kDecelTime1,
};

// Both arguments are item counts of type int, so swapping them compiles without a message and
// merely gives wrong maxima. The order is frequency sources first, then stop methods.
constexpr std::array<ParamDef, 5> Operation(int freqSources, int stopMethods)
{
    // The operation source has five items for each caller, hence the literal. Operation(6, 2)
    // yields maxima of 5, 4 and 1 for the three lists, and the carrier and reverse settings follow
    // as rows 3 and 4.
    return {SourceOfFreq(freqSources), SourceOfOper(5), StopMethod(stopMethods), kCarrier,
            kReverseDisable};
}
constexpr auto kWicketOperation = Operation(6, 2);
constexpr auto kQuillOperation = Operation(7, 4);
// Series 6 and 8 both use this one array, so a change for one of them needs an array of its own.
constexpr auto kRookOperation = Operation(5, 4);

// Series 5 shows its start-up display in the operation group (02-08 .. 02-10).
constexpr ParamDef kPennonOperation[] = {
    SourceOfFreq(6), SourceOfOper(5), StopMethod(4), kCarrier, kReverseDisable,
    {"ACI Loss", "", 0, 2, 0, 0, 0},
    {"Line Start Lock", "", 0, 1, 0, 0, 0},
    {"Up/Down Mode", "", 0, 1, 0, 0, 0},
    StartupDisplay(5), Choice("Special Display", 0, 5, RS),
    {"Coefficient K", "", 100, 16000, 1, RS | D2, 100},
};

// Series 4 and 9 keep their terminals in one group: inputs at 02-01, outputs at 02-11.
constexpr std::array<ParamDef, 17> DigitalInOut(int inputItems, int outputItems)
{
    // Each input n is preset to item n, so the eight inputs start with eight different functions.
    // The first output starts at item 11, which asks for an output list of at least 12 items. The
    // inputs fill rows 1 to 8, and the response time and input mode fill rows 9 and 10, which is
    // what brings the first output to row 11.
    return {{
        Choice("2/3-Wire Mode", 0, 3),
        Choice("Multi-Input 1", 1, inputItems), Choice("Multi-Input 2", 2, inputItems),
        Choice("Multi-Input 3", 3, inputItems), Choice("Multi-Input 4", 4, inputItems),
        Choice("Multi-Input 5", 5, inputItems), Choice("Multi-Input 6", 6, inputItems),
        Choice("Multi-Input 7", 7, inputItems), Choice("Multi-Input 8", 8, inputItems),
        {"Input Response", "ms", 1, 20, 1, 0, 1},
        {"Input Mode", "", 0, 255, 0, 0, 0},
        Choice("Multi-Output 1", 11, outputItems), Choice("Multi-Output 2", 1, outputItems),
        Choice("Multi-Output 3", 0, outputItems), Choice("Multi-Output 4", 0, outputItems),
        Choice("Multi-Output 5", 0, outputItems), Choice("Multi-Output 6", 0, outputItems),
    }};
}
// The two series differ only in the output list: the last output item is 40 here and 42 for series
// 9, while the last input item is 43 for both.
constexpr auto kCorvelInOut = DigitalInOut(44, 41);
constexpr auto kCorvanInOut = DigitalInOut(44, 43);

// Series 9 (its high-function group).
constexpr ParamDef kOutput[] = {
    {"Multi-Output 1", "", 1, 20, 0, 0, 1},
    {"Multi-Output 2", "", 2, 20, 0, 0, 2},
    kDesiredFreq,
    kAnalogOutGain,
};
// The counter rows stand between the desired frequency and the outputs, and they are what moves
// the outputs to 03-05 and 03-06. The last output item is 16.
constexpr ParamDef kWicketOutput[] = {
    {"Analog Out Sel.", "", 0, 1, 0, RS, 0}, kAnalogOutGain, kDesiredFreq,
    {"Counter Value", "", 0, 9999, 0, RS, 0}, {"Preset Counter", "", 0, 9999, 0, RS, 0},
    Choice("Multi-Output 1", 1, 17), Choice("Multi-Output 2", 7, 17), // 03-05, 03-06
};
// With the outputs first, the shared desired-frequency record lands at row 4 of this group. In
// kPennonOutput it lands at row 8, and in kWicketOutput and kRookOutput at row 2, so its register
// depends on the series although the record is the same.
constexpr ParamDef kQuillOutput[] = {
    Choice("Multi-Output 1", 1, 30), Choice("Multi-Output 2", 2, 30),
    Choice("Multi-Output 3", 3, 30), Choice("Multi-Output 4", 4, 30),
    kDesiredFreq, kAnalogOutGain,
};
// The first four outputs are preset to items 1 to 4 and the other four to item 0. The eight output
// rows must stay ahead of the two shared records, or the desired frequency leaves 03-08.
constexpr ParamDef kPennonOutput[] = {
    Choice("Multi-Output 1", 1, 38), Choice("Multi-Output 2", 2, 38),
    Choice("Multi-Output 3", 3, 38), Choice("Multi-Output 4", 4, 38),
    Choice("Multi-Output 5", 0, 38), Choice("Multi-Output 6", 0, 38),
    Choice("Multi-Output 7", 0, 38), Choice("Multi-Output 8", 0, 38),
    kDesiredFreq, kAnalogOutGain,
};
// Used by series 6 and 8 alike; the last output item is 21.
constexpr ParamDef kRookOutput[] = {
    Choice("Multi-Output 1", 1, 22), Choice("Multi-Output 2", 2, 22), kDesiredFreq, kAnalogOutGain,
};

// Series 9 (its analog group).
constexpr ParamDef kInput[] = {
    kFreqBias, kBiasPolarity, kAnalogGain,
    {"Multi-Input 1", "", 1, 23, 0, 0, 1},
    {"Multi-Input 2", "", 2, 23, 0, 0, 2},
};
// Four analog rows come first, so input n is row n + 3: Multi-Input 1 is 04-04 and Multi-Input 5
// is 04-08. The presets follow the input number, and the last item is 21.
constexpr ParamDef kWicketInput[] = {
    kFreqBias, kBiasPolarity, kAnalogGain, kAnalogReverse,
    Choice("Multi-Input 1", 1, 22), Choice("Multi-Input 2", 2, 22), Choice("Multi-Input 3", 3, 22),
    Choice("Multi-Input 4", 4, 22), Choice("Multi-Input 5", 5, 22), // 04-04 .. 04-08
};
// The layout follows kWicketInput with a sixth input at 04-09 and a longer list, whose last item
// is 36.
constexpr ParamDef kQuillInput[] = {
    kFreqBias, kBiasPolarity, kAnalogGain, kAnalogReverse,
    Choice("Multi-Input 1", 1, 37), Choice("Multi-Input 2", 2, 37), Choice("Multi-Input 3", 3, 37),
    Choice("Multi-Input 4", 4, 37), Choice("Multi-Input 5", 5, 37), Choice("Multi-Input 6", 6, 37),
};
// The inputs come before the analog rows in this series, so Multi-Input 1 is 04-00 and the
// frequency bias moves to 04-08. There is no analog-reverse row here, unlike in the groups of
// series 1 and 2.
constexpr ParamDef kPennonInput[] = {
    Choice("Multi-Input 1", 1, 34), Choice("Multi-Input 2", 2, 34), Choice("Multi-Input 3", 3, 34),
    Choice("Multi-Input 4", 4, 34), Choice("Multi-Input 5", 5, 34), Choice("Multi-Input 6", 6, 34),
    Choice("Multi-Input 7", 7, 34), Choice("Multi-Input 8", 8, 34),
    kFreqBias, kBiasPolarity, kAnalogGain,
};
// Builds the input group for series 6 and 8, whose function lists differ in length; the argument
// is the item count, so 25 gives a last item of 24 and 23 gives 22.
constexpr std::array<ParamDef, 9> RookInput(int functions)
{
    // The numbered inputs start at 3 while their presets start at 1, so input n is preset to item
    // n - 2. The wire-mode row before them puts Multi-Input 3 at 04-05.
    return {kFreqBias, kBiasPolarity, kAnalogGain, kAnalogReverse, Choice("2/3-Wire Mode", 0, 3),
            Choice("Multi-Input 3", 1, functions), Choice("Multi-Input 4", 2, functions),
            Choice("Multi-Input 5", 3, functions), Choice("Multi-Input 6", 4, functions)};
}
constexpr auto kRookInput = RookInput(25);
constexpr auto kRookletInput = RookInput(23);

// Series 4 reports signed words where attribute bit 7 is set.
constexpr ParamDef kSignedInput[] = {
    {"Freq. Bias", "Hz", 0, 10000, Neg(-10000), D2 | RS | AttrSigned, 0},
    {"Torque Offset", "%", Neg(-50), 100, Neg(-100), D1 | RS | AttrSigned, Neg(-50)},
    kAnalogGain,
    {"Multi-Input 1", "", 1, 23, 0, 0, 1},
    {"Multi-Input 2", "", 2, 23, 0, 0, 2},
};

// Seven series share this group, that is, all but 0 and 3, but not at one number: it is group 4
// for series 4 and 9 and group 5 for the others. The step time has one decimal, so its maximum of
// 65000 is 6500.0 s and still fits the 16-bit word.
constexpr ParamDef kMultiStep[] = {
    {"1st Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"2nd Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"3rd Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"PLC Mode", "", 0, 4, 0, 0, 0},
    {"Time of Step 1", "Sec", 0, 65000, 0, D1, 0},
};

// Shared by the same seven series as kMultiStep, and group 6 in each of them. The degree unit is
// written as two adjacent literals because C is a hex digit: in one literal it would be read as
// part of the escape and not as a letter.
constexpr ParamDef kProtection[] = {
    {"Over-Volt Stall", "V", 3900, 4100, 3300, D1, 3900},
    {"Over-Curr Stall", "%", 170, 250, 20, 0, 170},
    {"Over-Torq Mode", "", 0, 4, 0, 0, 0},
    {"Heat Sink Temp.", "\xB0" "C", 45, 150, 0, RO, 45},
    {"Present Fault", "", 0, 60, 0, RO, 0},
};

// Currents are percentages here, unlike in kMotorWithTuning, where they are amperes with two
// decimals. kQuillMotor copies these four rows by index, so reordering them changes series 2 as
// well, while a fifth row would not reach it without an edit there.
constexpr ParamDef kMotor[] = {
    {"Motor Rated Curr", "%", 100, 120, 30, RS, 100},
    {"No-Load Current", "%", 40, 99, 0, RS, 40},
    {"Torque Compens.", "", 0, 10, 0, RS, 0},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
};

// Series 2 has the pole count of its wizard at 07-04.
constexpr ParamDef kQuillMotor[] = {
    kMotor[0], kMotor[1], kMotor[2], kMotor[3], kPoleNumber,
};

// Series 4 and 9: the first motor's nameplate, with the auto-tuning method first (05-00), so
// that 0500h has one meaning: the tuning window's method register.
constexpr ParamDef kMotorWithTuning[] = {
    {"Auto Tuning", "", 0, 3, 0, 0, 0},
    {"Full-Load Curr.", "A", 420, 6000, 0, D2, 420},
    {"Rated Power", "kW", 75, 9999, 0, D2, 75},
    {"Rated Speed", "rpm", 1710, 9999, 0, 0, 1710},
    kPoleNumber,
    {"No-Load Curr.", "A", 150, 6000, 0, D2, 150},
    {"Stator Resist.", "ohm", 1234, 65535, 0, D3, 1234},
    {"Rotor Resist.", "ohm", 987, 65535, 0, D3, 987},
    {"Leakage Induct.", "mH", 350, 9999, 0, D1, 350},
    {"Mutual Induct.", "mH", 1200, 9999, 0, D1, 1200},
};

// Series 5 reads its model code at 0700h: the identity code opens its motor group.
constexpr ParamDef kDriveAndMotor[] = {
    kIdentityCode,
    RatedCurrent(250),
    {"Motor Rated Curr", "%", 100, 120, 30, RS, 100},
    {"No-Load Current", "%", 40, 99, 0, RS, 40},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
};

// Series 6 has no such group, so its communication group is number 8, while the other series that
// number by group have it at 9.
constexpr ParamDef kSpecial[] = {
    {"DC Brake Current", "%", 0, 100, 0, 0, 0},
    {"DC Brake Time", "Sec", 0, 600, 0, D1, 0},
    {"Momentary Loss", "", 0, 2, 0, 0, 0},
    {"Skip Freq. 1", "Hz", 0, 60000, 0, D2, 0},
};

// The speed row holds a small code from 0 to 3 and not a bit rate, though its unit is bps. The
// fault treatment starts at 3, which is also its last permitted value.
constexpr ParamDef kComm[] = {
    {"Comm Address", "", 1, 254, 1, 0, 1},
    {"Transmission Spd", "bps", 1, 3, 0, 0, 1},
    {"Comm Fault Treat", "", 3, 3, 0, 0, 3},
    {"Comm Protocol", "", 0, 5, 0, 0, 0},
};

// These four rows repeat the start of kPidParams but not exactly: the three gains carry RS here,
// and the first row is a set-point choice with maximum 4. A change in one table therefore does not
// carry over to the other.
constexpr ParamDef kPid[] = {
    {"PID Set Point", "", 0, 4, 0, 0, 0},
    {"Proportional P", "", 100, 1000, 0, D2 | RS, 100},
    {"Integral Time I", "Sec", 100, 10000, 0, D2 | RS, 100},
    {"Derivative D", "Sec", 0, 100, 0, D2 | RS, 0},
};

// This is group 8 of series 4 and also what PidParams() returns. The offset row starts at FFFBh,
// which is -5 as a signed word, against a default of 0 and a range of -100 to 100; it checks that
// the reader honours AttrSigned, since unsigned it would read 65531.
constexpr ParamDef kPidParams[] = {
    {"PID Mode", "", 0, 3, 0, 0, 0},
    {"Proportional P", "", 100, 1000, 0, D2, 100},
    {"Integral Time I", "Sec", 100, 10000, 0, D2, 100},
    {"Derivative D", "Sec", 0, 100, 0, D2, 0},
    {"Upper Integral", "%", 100, 200, 0, 0, 100},
    {"Output Filter", "Sec", 0, 999, 0, D1, 0},
    {"Output Limit", "%", 100, 110, 0, 0, 100},
    {"Feedback Detect", "Sec", 600, 3600, 0, D1, 600},
    {"Feedback Loss", "", 0, 2, 0, 0, 0},
    {"PID Offset", "%", 0xFFFB, 100, Neg(-100), AttrSigned, 0},
};

// Group 10 of series 4 alone. The integral time of 100 is 1.00 s, and the pulse count starts at
// 600 and may not fall to 0.
constexpr ParamDef kSpeedFeedback[] = {
    {"PG Type", "", 0, 3, 0, 0, 0},
    {"PG Pulses", "ppr", 600, 20000, 1, 0, 600},
    {"ASR P Gain", "", 10, 40, 0, RS, 10},
    {"ASR I Time", "Sec", 100, 1000, 0, D2 | RS, 100},
};

// Group 11 of series 2 and 5. The motor count has a minimum of 1, and the delay of 10 is 1.0 s
// within a maximum of 360.0 s.
constexpr ParamDef kFanPump[] = {
    {"Circulate Mode", "", 0, 2, 0, 0, 0},
    {"Motor Count", "", 1, 4, 1, 0, 1},
    {"Switch Delay", "Sec", 10, 3600, 0, D1, 10},
};

// Closes the group list of each series. One row can be written and the other is read-only, both
// over the full 16-bit range.
constexpr ParamDef kReserved[] = {
    {"Reserved Param.", "", 0, 65535, 0, 0, 0},
    {"Factory Setting", "", 0, 65535, 0, RO, 0},
};

// ---- series 3: the drive reports no texts; the program names the parameters itself ------------
// Four registers a parameter (value, maximum, minimum, attribute).

constexpr ParamDef kTansy0[] = {
    {"Identity Code", "", 0, 255, 0, RO, 0}, {"Rated Current", "", 25, 65535, 0, RO | D1, 25},
    {"Parameter Reset", "", 0, 10, 0, 0, 0}, {"Startup Display", "", 0, 3, 0, RS, 0},
    {"User-Defined", "", 0, 4, 0, RS, 0}, {"User-Defined K", "", 10, 1600, 1, D1 | RS, 10},
    {"SW Version", "", 12, 255, 0, RO | D1, 12}, {"Password Input", "", 0, 999, 0, 0, 0},
    {"Password setting", "", 0, 999, 0, 0, 0},
};
// The unit is empty in each row of the series 3 tables, but the attribute still gives the
// decimals. The limits are this series' own: 40000 is 400.00 Hz, where kBasic allows 600.00 Hz,
// which is why the rows are not shared.
constexpr ParamDef kTansy1[] = {
    {"Max Output Freq.", "", 6000, 40000, 5000, D2, 6000}, {"Max Volt Freq.", "", 6000, 40000, 10, D2, 6000},
    {"Max Output Volt", "", 2200, 2550, 20, D1, 2200}, {"Mid-Point Freq.", "", 100, 40000, 10, D2, 100},
    {"Mid-Point Volt", "", 100, 2550, 20, D1, 100}, {"Min Output Freq.", "", 100, 2000, 10, D2, 100},
    {"Min Output Volt", "", 100, 1000, 20, D1, 100}, {"Up bound Freq.", "", 100, 110, 1, 0, 100},
    {"Low bound Freq.", "", 0, 100, 0, 0, 0}, {"Accel Time 1", "", 100, 6000, 1, D1 | RS, 100},
    {"Decel Time 1", "", 100, 6000, 1, D1 | RS, 100}, {"Accel Time 2", "", 100, 6000, 1, D1 | RS, 100},
    {"Decel Time 2", "", 100, 6000, 1, D1 | RS, 100}, {"Jog accel Time", "", 100, 6000, 1, D1 | RS, 100},
    {"Jog Decel Time", "", 100, 6000, 1, D1 | RS, 100}, {"Jog Freq", "", 600, 40000, 0, D2 | RS, 600},
    {"Auto ac/de set", "", 0, 3, 0, 0, 0}, {"S-Curve Accel", "", 0, 7, 0, 0, 0},
    {"S-Curve Decel", "", 0, 7, 0, 0, 0},
};
// The maxima here are written out as the last item itself and not as an item count as in Choice: a
// maximum of 4 stands for five items. The carrier frequency starts at its upper limit of 10.
constexpr ParamDef kTansy2[] = {
    {"Source Freq. Cmd", "", 0, 4, 0, RS, 0}, {"Source Oper Cmd", "", 0, 4, 0, 0, 0},
    {"Stop Method", "", 0, 1, 0, 0, 0}, {"PWM Carrier Freq", "", 10, 10, 3, 0, 10},
    {"Reverse disabled", "", 0, 2, 0, 0, 0}, {"ACI Input Loss", "", 0, 2, 0, 0, 0},
    {"Line start lock", "", 0, 1, 0, 0, 0},
};
constexpr ParamDef kTansy3[] = {
    {"Desired Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"Counter setting", "", 0, 999, 0, RS, 0},
    {"Counter attain", "", 0, 999, 0, RS, 0}, {"Multi-output 2", "", 1, 16, 0, 0, 1},
};
// The input presets are 1, 6 and 9 and do not follow the input number, unlike in most groups of
// the other series.
constexpr ParamDef kTansy4[] = {
    {"Bias Freq.", "", 0, 35000, 0, D2 | RS, 0}, {"Bias Polarity", "", 0, 1, 0, RS, 0},
    {"Ang input gain", "", 100, 200, 1, RS, 100}, {"Ang reverse set", "", 0, 2, 0, 0, 0},
    {"Multi-input 1", "", 1, 20, 0, 0, 1}, {"Multi-input 2", "", 6, 20, 0, 0, 6},
    {"Multi-input 3", "", 9, 20, 0, 0, 9},
};
// The step times have no decimals, so 65000 is a whole number of units here, while the same word
// in kMultiStep means 6500.0 s. The steps count from 0.
constexpr ParamDef kTansy5[] = {
    {"1st Step Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"2nd Step Freq.", "", 0, 40000, 0, D2 | RS, 0},
    {"3rd Step Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"PLC Mode", "", 0, 4, 0, 0, 0},
    {"PLC direction", "", 0, 15, 0, 0, 0}, {"Time Step 0", "", 0, 65000, 0, 0, 0},
    {"Time Step 1", "", 0, 65000, 0, 0, 0}, {"Time Step 2", "", 0, 65000, 0, 0, 0},
    {"Time Step 3", "", 0, 65000, 0, 0, 0},
};
// The stall level of 3900 is 390.0 within 330.0 to 410.0. The six fault records are read-only and
// start at 0, the code for no fault in kFaults.
constexpr ParamDef kTansy6[] = {
    {"OV Stall Level", "", 3900, 4100, 3300, D1, 3900}, {"OC Stall Level", "", 170, 200, 20, 0, 170},
    {"Over-Torq Mode", "", 0, 4, 0, 0, 0}, {"Over-Torq Level", "", 150, 200, 30, 0, 150},
    {"Over-torq time", "", 1, 100, 1, D1, 1}, {"OL1 mode", "", 2, 2, 0, 0, 2},
    {"OL1 character", "", 60, 600, 30, 0, 60}, {"1st Fault Record", "", 0, 30, 0, RO, 0},
    {"2nd Fault Record", "", 0, 30, 0, RO, 0}, {"3rd Fault Record", "", 0, 30, 0, RO, 0},
    {"4th Fault Record", "", 0, 30, 0, RO, 0}, {"5th Fault Record", "", 0, 30, 0, RO, 0},
    {"6th Fault Record", "", 0, 30, 0, RO, 0},
};
constexpr ParamDef kTansy7[] = {
    {"Motor rate curr", "", 100, 120, 30, RS, 100}, {"No-load current", "", 40, 99, 0, RS, 40},
    {"Torque compens", "", 1, 10, 0, RS, 1}, {"Slip compens", "", 0, 100, 0, D1 | RS, 0},
};
// Each skip band is a pair with the upper bound first, so the order of the two rows must be kept.
// The bounds have separate ranges of 0 to 400.00, and the table does not tie one to the other. The
// bands start at 0.
constexpr ParamDef kTansy8[] = {
    {"DC-Brake level", "", 0, 100, 0, 0, 0}, {"Start DC-brake t", "", 0, 600, 0, D1, 0},
    {"End DC-brake t", "", 0, 600, 0, D1, 0}, {"DC-brake start f", "", 0, 6000, 0, D2, 0},
    {"Power loss mode", "", 0, 2, 0, 0, 0}, {"Power loss time", "", 20, 50, 3, D1, 20},
    {"B.B.time", "", 5, 50, 3, D1, 5}, {"Speed Search A", "", 150, 200, 30, 0, 150},
    {"Skip Freq. 1 Up", "", 0, 40000, 0, D2, 0}, {"Skip Freq. 1 Low", "", 0, 40000, 0, D2, 0},
    {"Skip Freq. 2 Up", "", 0, 40000, 0, D2, 0}, {"Skip Freq. 2 Low", "", 0, 40000, 0, D2, 0},
    {"Skip Freq. 3 Up", "", 0, 40000, 0, D2, 0}, {"Skip Freq. 3 Low", "", 0, 40000, 0, D2, 0},
    {"Auto Restart", "", 0, 10, 0, 0, 0}, {"AVR Function", "", 2, 2, 0, 0, 2},
    {"Dynamic Brake V", "", 3800, 4000, 3500, D1, 3800}, {"DC-brake inhibit", "", 0, 1, 0, 0, 0},
};
// The watchdog row stands before the protocol, which makes the protocol row 4 here and row 3 in
// kComm.
constexpr ParamDef kTansy9[] = {
    {"Comm Address", "", 1, 254, 1, 0, 1}, {"Comm Speed", "", 1, 3, 0, 0, 1},
    {"Comm Fault", "", 3, 3, 0, 0, 3}, {"Comm Watchdog", "", 0, 600, 0, D1, 0},
    {"Comm Protocol", "", 0, 5, 0, 0, 0},
};

// ---- group lists ---------------------------------------------------------------------------------

// One group and the reserved group: the program numbers the second from 0256 on.
constexpr GroupDef kHarrowGroups[] = {
    {"Parameters", kHarrowParams}, {"Reserved", kReserved},
};

// The order of this list is the group numbering, so moving or dropping an entry renumbers all the
// groups after it. The titles are per series even where the rows are shared: kBasic is "Basic"
// here and "Basic Parameter" for series 2.
constexpr GroupDef kWicketGroups[] = {
    {"User", kWicketUser}, {"Basic", kBasic}, {"Operation", kWicketOperation},
    {"Output", kWicketOutput}, {"Input", kWicketInput}, {"Multi-Step", kMultiStep},
    {"Protection", kProtection}, {"Motor", kMotor}, {"Special", kSpecial},
    {"Communication", kComm}, {"PID", kPid}, {"Reserved", kReserved},
};

constexpr GroupDef kQuillGroups[] = {
    {"User Parameter", kQuillUser}, {"Basic Parameter", kBasic}, {"Operation Method", kQuillOperation},
    {"Output Function", kQuillOutput}, {"Input Function", kQuillInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kQuillMotor}, {"Special Param.", kSpecial},
    {"Communication", kComm}, {"PID Control", kPid}, {"Fan & Pump Ctrl", kFanPump},
    {"Reserved", kReserved},
};

// Only the reserved group is shared with the other series; the ten before it are the tables of
// series 3 alone.
constexpr GroupDef kTansyGroups[] = {
    {"User", kTansy0}, {"Basic", kTansy1}, {"Operation Method", kTansy2}, {"Output Function", kTansy3},
    {"Input Function", kTansy4}, {"Multi-Step Speed", kTansy5}, {"Protection", kTansy6},
    {"Motor", kTansy7}, {"Special", kTansy8}, {"Communication", kTansy9}, {"Reserved", kReserved},
};

// kMotorWithTuning has to stay at index 5, because its first row must answer at 0500h. PID control
// is group 8 here and group 10 in the other series that have it.
constexpr GroupDef kCorvelGroups[] = {
    {"System Param.", kCorvelSystem}, {"Basic Param.", kBasicFourPoint}, {"Digital In/Out", kCorvelInOut},
    {"Analog In/Out", kSignedInput}, {"Multi-Step Speed", kMultiStep}, {"Motor Param.", kMotorWithTuning},
    {"Protection", kProtection}, {"Special Param.", kSpecial}, {"PID Control", kPidParams},
    {"Communication", kComm}, {"Speed Feedback", kSpeedFeedback}, {"Reserved", kReserved},
};

// kDriveAndMotor has to stay at index 7: its first row is the identity code, and the record of
// series 5 names 0700h as the register of the model code.
constexpr GroupDef kPennonGroups[] = {
    {"AC Drive Status", kDriveStatus}, {"Basic", kBasic}, {"Operation Method", kPennonOperation},
    {"Output Function", kPennonOutput}, {"Input Function", kPennonInput}, {"Multi-step Speed", kMultiStep},
    {"Protection", kProtection}, {"AC Drive & Motor", kDriveAndMotor}, {"Special", kSpecial},
    {"Communication", kComm}, {"PID Control", kPid}, {"Fan & Pump Ctrl", kFanPump},
    {"Reserved", kReserved},
};

constexpr GroupDef kRookGroups[] = {
    {"User Parameter", kRookUser}, {"Basic Parameter", kBasic}, {"Operation Method", kRookOperation},
    {"Output Function", kRookOutput}, {"Input Function", kRookInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kMotor}, {"Communication", kComm},
    {"Reserved", kReserved},
};

// Operation and output are the arrays of series 6; only the user and input groups are built
// separately, with their own list lengths and rated current. The special group before
// communication is what sets the numbering apart from series 6.
constexpr GroupDef kRookletGroups[] = {
    {"User Parameter", kRookletUser}, {"Basic Parameter", kBasic}, {"Operation Method", kRookOperation},
    {"Output Function", kRookOutput}, {"Input Function", kRookletInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kMotor}, {"Special Param.", kSpecial},
    {"Communication", kComm}, {"Reserved", kReserved},
};

// The basic and motor groups are those of series 4, with motor again at index 5 for 0500h. The
// high-function group takes index 8, so PID control follows communication as group 10.
constexpr GroupDef kCorvanGroups[] = {
    {"System Param.", kCorvanSystem}, {"Basic Param.", kBasicFourPoint}, {"Digital In/Out", kCorvanInOut},
    {"Analog In/Out", kInput}, {"Multi-Step Speed", kMultiStep}, {"Motor Param.", kMotorWithTuning},
    {"Protection", kProtection}, {"Special Param.", kSpecial}, {"High-Function", kOutput},
    {"Communication", kComm}, {"PID Control", kPid}, {"Reserved", kReserved},
};

// ---- texts -------------------------------------------------------------------------------------

constexpr CodeText kFaults[] = {
    {0, "No fault", "---"},
    {1, "Over current", "oc"},       {2, "Over voltage", "ov"},
    {3, "Over heat", "oH"},          {4, "Drive overload", "oL"},
    {5, "Motor overload", "oL1"},    {6, "External fault", "EF"},
    {7, "Low voltage", "Lv"},        {8, "Ground fault", "GFF"},
    {9, "Comm. error", "cE"},        {10, "Over torque", "ot"},
    {11, "Phase loss", "PHL"},       {12, "Temp. \xB0" "C high", "tH"},
};

// The codes jump from 6 to 10, so a text has to be found by its code and not by its position. No
// text here is longer than 16 characters.
constexpr CodeText kExceptions[] = {
    {1, "Illegal Function", ""},     {2, "Illegal Address", ""},
    {3, "Illegal Data Val", ""},     {4, "Slave Failure", ""},
    {5, "Acknowledge", ""},          {6, "Slave Busy", ""},
    {10, "Comm. Time Out", ""},
};

// Holds the same seven codes as kExceptions with fuller wording of up to 21 characters; only
// series 0 uses it. A code added to one list is needed in the other as well.
constexpr CodeText kLongExceptions[] = {
    {1, "Illegal Function Code", ""}, {2, "Illegal Data Address", ""},
    {3, "Illegal Data Value", ""},    {4, "Slave Device Failure", ""},
    {5, "Acknowledge", ""},           {6, "Slave Device Busy", ""},
    {10, "Communication Timeout", ""},
};

// The address also appears in the record of series 0 as the register of its model code, so both
// places have to change together.
constexpr FixedRegister kHarrowExtra[] = {
    {0x0050, 0}, // model code (the value is the drive's model code)
};
// This register belongs to no parameter group of series 2, whose groups end at number 12, so it
// needs an entry of its own to be answered.
constexpr FixedRegister kQuillExtra[] = {
    {0x2304, 0}, // auto-tuning error code
};

// ---- the series ----------------------------------------------------------------------------------
// Status block from 2100h: fault code, status word, then the status values in their own scaling.

constexpr std::array<SeriesTable, 9> kSeries = {{
    {0, "Harrow", 0, 215, 0x0050, 2, false, 16,
     {0, 0, 6000, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0, 0, 6000, 0},
     0x2116, 3, {1234, 0x0441, 0}, 0x211B, 6000, 15, 20,
     kHarrowGroups, kFaults, kLongExceptions, kHarrowExtra},
    {1, "Wicket", 1, 110, 0x0000, 4, false, 11,
     {0, 0, 6000, 0, 0, 311, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x0100, 0}, 0x211B, 6000, 15, 16,
     kWicketGroups, kFaults, kExceptions, {}},
    {2, "Quill", 2, 301, 0x0000, 8, true, 16,
     {0, 0, 6000, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x0441, 0}, 0x211B, 6000, 15, 16,
     kQuillGroups, kFaults, kExceptions, kQuillExtra},
    {3, "Tansy", 5, 12, 0x0000, 4, false, 11,
     {0, 0, 6000, 0, 0, 311, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x210B, 2, {500, 0x0100, 0}, 0x0100, 0, 4, 16,
     kTansyGroups, kFaults, kExceptions, {}},
    {4, "Corvel", 4, 105, 0x0000, 10, true, 16,
     {0, 0, 6000, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x1441, 0}, 0x211B, 6000, 15, 16,
     kCorvelGroups, kFaults, kExceptions, {}},
    {5, "Pennon", 5, 220, 0x0700, 12, true, 14,
     {0, 0, 6000, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x0441, 0}, 0x211B, 6000, 15, 16,
     kPennonGroups, kFaults, kExceptions, {}},
    {6, "Rook", 6, 1003, 0x0000, 6, true, 11,
     {0, 0, 6000, 0, 0, 0, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x0441, 0}, 0x211B, 6000, 15, 16,
     kRookGroups, kFaults, kExceptions, {}},
    {8, "Rooklet", 8, 102, 0x0000, 4, true, 16,
     {0, 0, 6000, 0, 0, 0, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x0441, 0}, 0x211B, 6000, 15, 16,
     kRookletGroups, kFaults, kExceptions, {}},
    {9, "Corvan", 9, 118, 0x0000, 12, true, 16,
     {0, 0, 6000, 0, 0, 3110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0x2116, 3, {1234, 0x1441, 0}, 0x211B, 6000, 15, 16,
     kCorvanGroups, kFaults, kExceptions, {}},
}};

// Repeats the series numbers of kSeries as plain integers, because KnownSeries() hands out a span,
// which needs them next to each other in memory. A new series has to be entered in both places; 7
// is absent from both.
constexpr int kSeriesIds[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

} // namespace

// Gives other code the PID rows of series 4 without a search through its groups. The span views
// the constant table, so it stays valid for the whole run and shows the presets, not values
// written to a drive later.
std::span<const ParamDef> PidParams()
{
    return kPidParams;
}

// Finds the record by its series number and returns a pointer into the constant table, which the
// caller must not free. The result is null for an unknown number such as 7 or -1, so it has to be
// tested before use.
const SeriesTable* SeriesTableFor(int series)
{
    // The search compares the number field because positions and numbers part after 6: series 8 is
    // at index 7 and series 9 at index 8. The loop variable must be a reference, since the address
    // of a copy would dangle once the function returns.
    for (const SeriesTable& table : kSeries)
        if (table.series == series)
            return &table;
    return nullptr;
}

// Lists the numbers for which SeriesTableFor() finds a record, in ascending order. The view refers
// to constant storage and can be kept.
std::span<const int> KnownSeries()
{
    return kSeriesIds;
}

} // namespace sim
