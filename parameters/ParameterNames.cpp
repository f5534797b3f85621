/*
 * Supplies the built-in captions of parameter groups and parameters and answers lookups by number.
 * Both tables are flat arrays; GroupEntry and ParaEntry turn a pair of numbers into an array index
 * or -1, and the getters and setters go through them. FillBuiltIn empties both tables before
 * writing its rows, so it has to run before names are set from elsewhere, or those are lost.
 * Before it has run, lookups give empty strings.
 */
#include "parameters/ParameterNames.h"

#include <initializer_list>

namespace {

// The rows differ in length, which an initializer_list allows. A name's position in its list is
// its group number, so inserting one in the middle renumbers those after it.
struct SeriesGroupNames {
    int series;
    std::initializer_list<const char*> names;
};

// A row may hold at most 15 names: FillBuiltIn stores them through SetGroupName, which silently
// drops group 15 and above.
const SeriesGroupNames kGroupNames[] = {
    {1, {"0 - User", "1 - Basic", "2 - Operation Method", "3 - Output Function",
         "4 - Input Function", "5 - Multi-Step Speed and PLC", "6 - Protection", "7 - Motor",
         "8 - Special", "9 - Communication", "10 - PID", "11 - Reserved"}},
    {3, {"0 - User", "1 - Basic", "2 - Operation Method", "3 - Output Function",
         "4 - Input Function", "5 - Multi-Step Speed and PLC", "6 - Protection", "7 - Motor",
         "8 - Special", "9 - Communication", "10 - Reserved"}},
    {5, {"0 - AC Drive Status", "1 - Basic", "2 - Operation Method", "3 - Output Function",
         "4 - Input Function", "5 - Multi-step Speed Frequency", "6 - Protection Function",
         "7 - AC Drive and Motor", "8 - Special", "9 - Communication", "10 - PID Control",
         "11 - Fan and Pump Control", "12 - Reserved"}},
    {7, {"################", "################", "################", "################",
         "################", "################", "################", "################",
         "################", "################", "################", "################"}},
};

// The keypad row starts at entry 20 * 15 = 300, and its 21 groups take entries 300 to 320. Groups
// 15 to 20 thus lie in 315 to 320, the first six places of row 21, so series 21 cannot be given
// names of its own.
constexpr int kKeypadSeries = 20;
constexpr int kKeypadGroups = 21;

// The outer position is the group and the inner one the parameter's index, with no series
// involved. ParaName(2, 1), for example, reads entry 2 * 50 + 1 = 101, "Source Oper Cmd".
const std::initializer_list<const char*> kParaNames[] = {
    {"Identity Code", "Rated Current", "Parameter Reset", "Startup Display", "User-Defined",
     "User-Defined K", "SW Version", "Password Input", "Password setting"},
    {"Max Output Freq.", "Max Volt Freq.", "Max Output Volt", "Mid-Point Freq.", "Mid-Point Volt",
     "Min Output Freq.", "Min Output Volt", "Up bound Freq.", "Low bound Freq.", "Accel Time 1",
     "Decel Time 1", "Accel Time 2", "Decel Time 2", "Jog accel Time", "Jog Decel Time",
     "Jog Freq", "Auto ac/de set", "S-Curve Accel", "S-Curve Decel"},
    {"Source Freq. Cmd", "Source Oper Cmd", "Stop Method", "PWM Carrier Freq",
     "Reverse disabled", "ACI Input Loss", "Line start lock"},
    {"Desired Freq.", "Counter setting", "Counter attain", "Multi-output 2"},
    {"Bias Freq.", "Bias Polarity", "Ang input gain", "Ang reverse set", "Multi-input 1",
     "Multi-input 2", "Multi-input 3"},
    {"1st Step Freq.", "2nd Step Freq.", "3rd Step Freq.", "PLC Mode", "PLC direction",
     "Time Step 0", "Time Step 1", "Time Step 2", "Time Step 3"},
    {"OV Stall Level", "OC Stall Level", "Over-Torq Mode", "Over-Torq Level", "Over-torq time",
     "OL1 mode", "OL1 character", "1st Fault Record", "2nd Fault Record", "3rd Fault Record",
     "4th Fault Record", "5th Fault Record", "6th Fault Record"},
    {"Motor rate curr", "No-load current", "Torque compens", "Slip compens"},
    {"DC-Brake level", "Start DC-brake t", "End DC-brake t", "DC-brake start f",
     "Power loss mode", "Power loss time", "B.B.time", "Speed Search A", "Skip Freq. 1 Up",
     "Skip Freq. 1 Low", "Skip Freq. 2 Up", "Skip Freq. 2 Low", "Skip Freq. 3 Up",
     "Skip Freq. 3 Low", "Auto Restart", "AVR Function", "Dynamic Brake V", "DC-brake inhibit"},
    {"Comm Address", "Comm Speed", "Comm Fault", "Comm Watchdog", "Comm Protocol"},
};

} // namespace

// Each keypad name uses its number twice, since arg replaces both %1 marks: group 3 becomes "3 -
// Group3".
void TParameterNames::FillBuiltIn()
{
    groupNames_.fill(QString());
    paraNames_.fill(QString());
    for (const SeriesGroupNames& row : kGroupNames) {
        int group = 0;
        for (const char* name : row.names)
            SetGroupName(row.series, group++, QString::fromLatin1(name));
    }
    // The keypad row runs on into row 21: its entries are written straight, past the
    // per-series bound that protects the identified series' rows.
    for (int group = 0; group < kKeypadGroups; ++group)
        groupNames_[kKeypadSeries * GroupsPerSeries + group]
            = QStringLiteral("%1 - Group%1").arg(group);
    int group = 0;
    for (const auto& names : kParaNames) {
        int index = 0;
        for (const char* name : names)
            SetParaName(group, index++, QString::fromLatin1(name));
        ++group;
    }
}

// Leaves group unbounded by the row length on purpose, because the keypad's groups 15 to 20 are
// read through it: series 20, group 17 gives 317. Only the end of the table is checked, so series
// 29, group 15 gives 450 and is refused.
int TParameterNames::GroupEntry(int series, int group)
{
    if (series < 0 || group < 0)
        return -1;
    const int entry = series * GroupsPerSeries + group;
    return entry < GroupNameCount ? entry : -1;
}

// Unlike GroupEntry, this refuses an index beyond its own row. The last valid pair is group 11,
// index 49, entry 599; group 12 would start at 600 and gives -1.
int TParameterNames::ParaEntry(int group, int index)
{
    if (group < 0 || index < 0 || index >= NamesPerGroup)
        return -1;
    const int entry = group * NamesPerGroup + index;
    return entry < ParaNameCount ? entry : -1;
}

QString TParameterNames::GroupName(int series, int group) const
{
    const int entry = GroupEntry(series, group);
    return entry < 0 ? QString() : groupNames_[entry];
}

// The bound holds for the keypad series too, so its groups 15 to 20 can be read with GroupName but
// not changed here.
void TParameterNames::SetGroupName(int series, int group, const QString& name)
{
    // A write stays inside its series' own row, so a drive reporting too many groups cannot
    // overwrite the next series' names.
    if (group >= GroupsPerSeries)
        return;
    const int entry = GroupEntry(series, group);
    if (entry >= 0)
        groupNames_[entry] = name;
}

QString TParameterNames::ParaName(int group, int index) const
{
    const int entry = ParaEntry(group, index);
    return entry < 0 ? QString() : paraNames_[entry];
}

// A pair outside the table is dropped without any sign to the caller.
void TParameterNames::SetParaName(int group, int index, const QString& name)
{
    const int entry = ParaEntry(group, index);
    if (entry >= 0)
        paraNames_[entry] = name;
}
