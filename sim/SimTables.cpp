// Per-series data of the simulated drive. One SeriesTable per series; the parameter groups are
// shared where series have the same parameters.
#include "sim/SimTables.h"

#include <array>

namespace sim {

namespace {

constexpr quint16 RO = AttrReadOnly;
constexpr quint16 RS = AttrRunSet;
constexpr quint16 D1 = AttrDec1;
constexpr quint16 D2 = AttrDec2;
constexpr quint16 Neg(int value) { return static_cast<quint16>(value); }

// ---- parameter groups ------------------------------------------------------------------------
// name, unit, value, maximum, minimum, attribute, default

constexpr ParamDef kIdentity[] = {
    {"Identity Code", "", 0, 255, 0, RO, 0}, // value: the model code
    {"Rated Current", "A", 50, 65535, 0, RO | D1, 50},
    {"Parameter Reset", "", 0, 10, 0, 0, 0},
    {"Start-up Display", "", 0, 4, 0, RS, 0},
    {"User Def. Coeff.", "", 100, 16000, 1, RS | D2, 100},
    {"Software Version", "", 120, 65535, 0, RO | D2, 120},
    {"Password Input", "", 0, 9999, 0, 0, 0},
};

constexpr ParamDef kUser[] = {
    {"Start-up Display", "", 0, 4, 0, RS, 0},
    {"User Def. Coeff.", "", 100, 16000, 1, RS | D2, 100},
    {"Parameter Lock", "", 0, 1, 0, RS, 0},
    {"Parameter Reset", "", 0, 10, 0, 0, 0},
};

constexpr ParamDef kDriveStatus[] = {
    {"Output Current", "A", 0, 65535, 0, RO | D1, 0},
    {"DC-Bus Voltage", "V", 3110, 65535, 0, RO | D1, 3110},
    {"Output Voltage", "V", 0, 65535, 0, RO | D1, 0},
    {"Power Factor", "deg", 0, 180, 0, RO, 0},
    {"Output Power", "kW", 0, 65535, 0, RO | D2, 0},
};

constexpr ParamDef kBasic[] = {
    {"Max Output Freq.", "Hz", 6000, 60000, 5000, D2, 6000},
    {"Max Volt Freq.", "Hz", 6000, 60000, 10, D2, 6000},
    {"Max Output Volt", "V", 2200, 2550, 1, D1, 2200},
    {"Mid-Point Freq.", "Hz", 150, 60000, 10, D2, 150},
    {"Mid-Point Volt", "V", 100, 2550, 1, D1, 100},
    {"Min Output Freq.", "Hz", 150, 60000, 10, D2, 150},
    {"Accel Time 1", "Sec", 100, 60000, 1, D1 | RS, 100},
    {"Decel Time 1", "Sec", 100, 60000, 1, D1 | RS, 100},
    {"Jog Frequency", "Hz", 600, 40000, 0, D2 | RS, 600},
};

constexpr ParamDef kOperation[] = {
    {"Source of Freq.", "", 0, 4, 0, RS, 0},
    {"Source of Oper.", "", 0, 4, 0, 0, 0},
    {"Stop Method", "", 0, 1, 0, 0, 0},
    {"PWM Carrier Freq", "kHz", 10, 15, 1, 0, 10},
    {"Reverse Disable", "", 0, 2, 0, 0, 0},
};

constexpr ParamDef kOutput[] = {
    {"Multi-Output 1", "", 1, 20, 0, 0, 1},
    {"Multi-Output 2", "", 2, 20, 0, 0, 2},
    {"Desired Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"Analog Out Gain", "%", 100, 200, 1, RS, 100},
};

constexpr ParamDef kInput[] = {
    {"Freq. Bias", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"Bias Polarity", "", 0, 1, 0, RS, 0},
    {"Analog Gain", "%", 100, 200, 1, RS, 100},
    {"Multi-Input 1", "", 1, 23, 0, 0, 1},
    {"Multi-Input 2", "", 2, 23, 0, 0, 2},
};

// Series 4 reports signed words where attribute bit 7 is set.
constexpr ParamDef kSignedInput[] = {
    {"Freq. Bias", "Hz", 0, 10000, Neg(-10000), D2 | RS | AttrSigned, 0},
    {"Torque Offset", "%", Neg(-50), 100, Neg(-100), D1 | RS | AttrSigned, Neg(-50)},
    {"Analog Gain", "%", 100, 200, 1, RS, 100},
    {"Multi-Input 1", "", 1, 23, 0, 0, 1},
    {"Multi-Input 2", "", 2, 23, 0, 0, 2},
};

constexpr ParamDef kMultiStep[] = {
    {"1st Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"2nd Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"3rd Step Freq.", "Hz", 0, 60000, 0, D2 | RS, 0},
    {"PLC Mode", "", 0, 4, 0, 0, 0},
    {"Time of Step 1", "Sec", 0, 65000, 0, D1, 0},
};

constexpr ParamDef kProtection[] = {
    {"Over-Volt Stall", "V", 3900, 4100, 3300, D1, 3900},
    {"Over-Curr Stall", "%", 170, 250, 20, 0, 170},
    {"Over-Torq Mode", "", 0, 4, 0, 0, 0},
    {"Heat Sink Temp.", "\xB0" "C", 45, 150, 0, RO, 45},
    {"Present Fault", "", 0, 60, 0, RO, 0},
};

constexpr ParamDef kMotor[] = {
    {"Motor Rated Curr", "%", 100, 120, 30, RS, 100},
    {"No-Load Current", "%", 40, 99, 0, RS, 40},
    {"Torque Compens.", "", 0, 10, 0, RS, 0},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
};

// Series 4 and 9 keep the auto-tuning method as the first parameter of their motor group (05-00),
// so that 0500h has one meaning: the tuning window's method register.
constexpr ParamDef kMotorWithTuning[] = {
    {"Auto Tuning", "", 0, 3, 0, 0, 0},
    {"Motor Rated Curr", "%", 100, 120, 30, RS, 100},
    {"No-Load Current", "%", 40, 99, 0, RS, 40},
    {"Torque Compens.", "", 0, 10, 0, RS, 0},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
};

// Series 5 reads its model code at 0700h: the identity code opens its motor group.
constexpr ParamDef kDriveAndMotor[] = {
    {"Identity Code", "", 0, 255, 0, RO, 0},
    {"Rated Current", "A", 50, 65535, 0, RO | D1, 50},
    {"Motor Rated Curr", "%", 100, 120, 30, RS, 100},
    {"No-Load Current", "%", 40, 99, 0, RS, 40},
    {"Slip Compens.", "", 0, 100, 0, D1 | RS, 0},
};

constexpr ParamDef kSpecial[] = {
    {"DC Brake Current", "%", 0, 100, 0, 0, 0},
    {"DC Brake Time", "Sec", 0, 600, 0, D1, 0},
    {"Momentary Loss", "", 0, 2, 0, 0, 0},
    {"Skip Freq. 1", "Hz", 0, 60000, 0, D2, 0},
};

constexpr ParamDef kComm[] = {
    {"Comm Address", "", 1, 254, 1, 0, 1},
    {"Transmission Spd", "bps", 1, 3, 0, 0, 1},
    {"Comm Fault Treat", "", 3, 3, 0, 0, 3},
    {"Comm Protocol", "", 0, 5, 0, 0, 0},
};

constexpr ParamDef kPid[] = {
    {"PID Set Point", "", 0, 4, 0, 0, 0},
    {"Proportional P", "", 100, 1000, 0, D2 | RS, 100},
    {"Integral Time I", "Sec", 100, 10000, 0, D2 | RS, 100},
    {"Derivative D", "Sec", 0, 100, 0, D2 | RS, 0},
};

constexpr ParamDef kFanPump[] = {
    {"Circulate Mode", "", 0, 2, 0, 0, 0},
    {"Motor Count", "", 1, 4, 1, 0, 1},
    {"Switch Delay", "Sec", 10, 3600, 0, D1, 10},
};

constexpr ParamDef kReserved[] = {
    {"Reserved Param.", "", 0, 65535, 0, 0, 0},
    {"Factory Setting", "", 0, 65535, 0, RO, 0},
};

// ---- series 3: the drive reports no texts; the program names the parameters itself ------------
// Four registers a parameter (value, maximum, minimum, attribute).

constexpr ParamDef kTansy0[] = {
    {"Identity Code", "", 0, 255, 0, RO, 0}, {"Rated Current", "", 25, 65535, 0, RO | D1, 25},
    {"Parameter Reset", "", 0, 10, 0, 0, 0}, {"Startup Display", "", 0, 4, 0, RS, 0},
    {"User-Defined", "", 0, 65535, 0, RO, 0}, {"User-Defined K", "", 10, 1600, 1, D1 | RS, 10},
    {"SW Version", "", 12, 255, 0, RO | D1, 12}, {"Password Input", "", 0, 999, 0, 0, 0},
    {"Password setting", "", 0, 999, 0, 0, 0},
};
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
constexpr ParamDef kTansy2[] = {
    {"Source Freq. Cmd", "", 0, 4, 0, RS, 0}, {"Source Oper Cmd", "", 0, 4, 0, 0, 0},
    {"Stop Method", "", 0, 1, 0, 0, 0}, {"PWM Carrier Freq", "", 10, 10, 3, 0, 10},
    {"Reverse disabled", "", 0, 2, 0, 0, 0}, {"ACI Input Loss", "", 0, 2, 0, 0, 0},
    {"Line start lock", "", 0, 1, 0, 0, 0},
};
constexpr ParamDef kTansy3[] = {
    {"Desired Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"Counter setting", "", 0, 999, 0, RS, 0},
    {"Counter attain", "", 0, 999, 0, RS, 0}, {"Multi-output 2", "", 1, 18, 0, 0, 1},
};
constexpr ParamDef kTansy4[] = {
    {"Bias Freq.", "", 0, 35000, 0, D2 | RS, 0}, {"Bias Polarity", "", 0, 1, 0, RS, 0},
    {"Ang input gain", "", 100, 200, 1, RS, 100}, {"Ang reverse set", "", 0, 2, 0, 0, 0},
    {"Multi-input 1", "", 1, 20, 0, 0, 1}, {"Multi-input 2", "", 6, 20, 0, 0, 6},
    {"Multi-input 3", "", 9, 20, 0, 0, 9},
};
constexpr ParamDef kTansy5[] = {
    {"1st Step Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"2nd Step Freq.", "", 0, 40000, 0, D2 | RS, 0},
    {"3rd Step Freq.", "", 0, 40000, 0, D2 | RS, 0}, {"PLC Mode", "", 0, 4, 0, 0, 0},
    {"PLC direction", "", 0, 15, 0, 0, 0}, {"Time Step 0", "", 0, 65000, 0, 0, 0},
    {"Time Step 1", "", 0, 65000, 0, 0, 0}, {"Time Step 2", "", 0, 65000, 0, 0, 0},
    {"Time Step 3", "", 0, 65000, 0, 0, 0},
};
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
constexpr ParamDef kTansy9[] = {
    {"Comm Address", "", 1, 254, 1, 0, 1}, {"Comm Speed", "", 1, 3, 0, 0, 1},
    {"Comm Fault", "", 3, 3, 0, 0, 3}, {"Comm Watchdog", "", 0, 600, 0, D1, 0},
    {"Comm Protocol", "", 0, 5, 0, 0, 0},
};

// ---- group lists ---------------------------------------------------------------------------------

constexpr GroupDef kHarrowGroups[] = {
    {"User", kUser}, {"Basic", kBasic}, {"Operation", kOperation}, {"Output", kOutput},
    {"Input", kInput}, {"Multi-Step", kMultiStep}, {"Protection", kProtection}, {"Motor", kMotor},
    {"Communication", kComm}, {"Reserved", kReserved},
};

constexpr GroupDef kWicketGroups[] = {
    {"User", kIdentity}, {"Basic", kBasic}, {"Operation", kOperation}, {"Output", kOutput},
    {"Input", kInput}, {"Multi-Step", kMultiStep}, {"Protection", kProtection}, {"Motor", kMotor},
    {"Special", kSpecial}, {"Communication", kComm}, {"PID", kPid}, {"Reserved", kReserved},
};

constexpr GroupDef kQuillGroups[] = {
    {"User Parameter", kIdentity}, {"Basic Parameter", kBasic}, {"Operation Method", kOperation},
    {"Output Function", kOutput}, {"Input Function", kInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kMotor}, {"Special Param.", kSpecial},
    {"Communication", kComm}, {"PID Control", kPid}, {"Fan & Pump Ctrl", kFanPump},
    {"Reserved", kReserved},
};

constexpr GroupDef kTansyGroups[] = {
    {"User", kTansy0}, {"Basic", kTansy1}, {"Operation Method", kTansy2}, {"Output Function", kTansy3},
    {"Input Function", kTansy4}, {"Multi-Step Speed", kTansy5}, {"Protection", kTansy6},
    {"Motor", kTansy7}, {"Special", kTansy8}, {"Communication", kTansy9}, {"Reserved", kReserved},
};

constexpr GroupDef kCorvelGroups[] = {
    {"System Param.", kIdentity}, {"Basic Param.", kBasic}, {"Digital In/Out", kOperation},
    {"Analog In/Out", kSignedInput}, {"Multi-Step Speed", kMultiStep}, {"Motor Param.", kMotorWithTuning},
    {"Protection", kProtection}, {"Special Param.", kSpecial}, {"High-Function", kOutput},
    {"Communication", kComm}, {"Speed Feedback", kPid}, {"Reserved", kReserved},
};

constexpr GroupDef kPennonGroups[] = {
    {"AC Drive Status", kDriveStatus}, {"Basic", kBasic}, {"Operation Method", kOperation},
    {"Output Function", kOutput}, {"Input Function", kInput}, {"Multi-step Speed", kMultiStep},
    {"Protection", kProtection}, {"AC Drive & Motor", kDriveAndMotor}, {"Special", kSpecial},
    {"Communication", kComm}, {"PID Control", kPid}, {"Fan & Pump Ctrl", kFanPump},
    {"Reserved", kReserved},
};

constexpr GroupDef kRookGroups[] = {
    {"User Parameter", kIdentity}, {"Basic Parameter", kBasic}, {"Operation Method", kOperation},
    {"Output Function", kOutput}, {"Input Function", kInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kMotor}, {"Communication", kComm},
    {"Reserved", kReserved},
};

constexpr GroupDef kRookletGroups[] = {
    {"User Parameter", kIdentity}, {"Basic Parameter", kBasic}, {"Operation Method", kOperation},
    {"Output Function", kOutput}, {"Input Function", kInput}, {"Multi-Step Speed", kMultiStep},
    {"Protection", kProtection}, {"Motor Parameter", kMotor}, {"Special Param.", kSpecial},
    {"Communication", kComm}, {"Reserved", kReserved},
};

constexpr GroupDef kCorvanGroups[] = {
    {"System Param.", kIdentity}, {"Basic Param.", kBasic}, {"Digital In/Out", kOperation},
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

constexpr CodeText kExceptions[] = {
    {1, "Illegal Function", ""},     {2, "Illegal Address", ""},
    {3, "Illegal Data Val", ""},     {4, "Slave Failure", ""},
    {5, "Acknowledge", ""},          {6, "Slave Busy", ""},
    {10, "Comm. Time Out", ""},
};

constexpr CodeText kLongExceptions[] = {
    {1, "Illegal Function Code", ""}, {2, "Illegal Data Address", ""},
    {3, "Illegal Data Value", ""},    {4, "Slave Device Failure", ""},
    {5, "Acknowledge", ""},           {6, "Slave Device Busy", ""},
    {10, "Communication Timeout", ""},
};

constexpr FixedRegister kHarrowExtra[] = {
    {0x0050, 0}, // model code (the value is the drive's model code)
};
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

constexpr int kSeriesIds[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

} // namespace

const SeriesTable* SeriesTableFor(int series)
{
    for (const SeriesTable& table : kSeries)
        if (table.series == series)
            return &table;
    return nullptr;
}

std::span<const int> KnownSeries()
{
    return kSeriesIds;
}

} // namespace sim
