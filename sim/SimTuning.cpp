/*
 * Maps each series to its motor-data, tuning-method, motor-select and PID registers, and plays a
 * tuning run that advances by counted status reads instead of time. RowsOf lists the addresses,
 * Build pairs them by position with parameter rows, and TuningParams hands out the stored results.
 * In TuningModel a nonzero write to the method register arms a run, the next RUN uses that up and
 * sets the read counter, and OnStatusRead counts down to standstill. RefuseCommand has to be asked
 * before IgnoreCommand, which clears the flag the refusal depends on.
 */
#include "sim/SimTuning.h"

#include "sim/SimDriveModel.h"

#include <array>
#include <vector>

namespace sim {

namespace {

constexpr quint16 kErrorRegister = 0x2118;
constexpr quint16 kQuillErrorRegister = 0x2304;
constexpr quint16 kSpeed = 0x211C;
constexpr quint16 kSpeedStep = 1500; // 15.00 Hz more on every status read of the run
constexpr quint16 kTopSpeed = 6000;
// Both decimal bits set mean three decimals: the stator value 1234 reads as 1.234 ohm.
constexpr quint16 kDec3 = 0x0300;

// name, unit, value, maximum, minimum, attribute, default: one record shape reused by the rows.
constexpr ParamDef kMotorData[] = {
    {"Rated Voltage", "V", 2200, 5100, 0, AttrDec1, 2200},
    {"Rated Current", "A", 125, 6000, 0, AttrDec2, 125},
    {"Rated Power", "kW", 75, 9999, 0, AttrDec2, 75},
    {"Rated Speed", "rpm", 1710, 9999, 0, 0, 1710},
    {"Pole Number", "", 4, 8, 2, 0, 4},
    {"Rated Freq.", "Hz", 6000, 60000, 0, AttrDec2, 6000},
    {"No-Load Curr.", "%", 40, 99, 0, 0, 40},
    {"Stator Resist.", "ohm", 1234, 65535, 0, kDec3, 1234},
    {"Rotor Resist.", "ohm", 987, 65535, 0, kDec3, 987},
    {"Leakage Induct.", "mH", 350, 9999, 0, AttrDec1, 350},
    {"Mutual Induct.", "mH", 1200, 9999, 0, AttrDec1, 1200},
};
constexpr ParamDef kMethod = {"Auto Tuning", "", 0, 3, 0, 0, 0};
constexpr ParamDef kMotorSelect = {"Motor Select", "", 1, 2, 1, 0, 1};

struct Rows {
    std::vector<quint16> motor;  // auto-tuning motor rows, in the window's order
    // 0 means the series has no such register, here and in select; Build then adds no row.
    quint16 method = 0;
    std::vector<quint16> motor2; // series 4: the second motor's rows
    quint16 select = 0;
    std::vector<quint16> pid;
};

std::vector<quint16> Range(quint16 from, quint16 to)
{
    std::vector<quint16> r;
    // Both ends are included, so 0A00h to 0A07h gives eight addresses. `to` must stay below FFFFh,
    // or the 16-bit counter wraps to 0 and the loop never ends.
    for (quint16 a = from; a <= to; ++a)
        r.push_back(a);
    return r;
}

std::vector<quint16> Join(std::vector<quint16> a, const std::vector<quint16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Rows RowsOf(int series)
{
    Rows r;
    switch (series) {
    case 0:
        r.motor = {0x0004, 0x0005, 0x0034, 0x0094, 0x006A, 0x0035, 0x0068};
        r.method = 0x0067;
        r.pid = Join(Range(0x0074, 0x007A), Range(0x0080, 0x0086));
        break;
    case 1:
        r.pid = Range(0x0A00, 0x0A07);
        break;
    case 2:
        r.motor = {0x0101, 0x0102, 0x0700, 0x0704, 0x0708, 0x0701, 0x0706};
        r.method = 0x0705;
        r.pid = Range(0x0A00, 0x0A07);
        break;
    case 4:
        // Two addresses plus nine from the range make eleven, one for each row of kMotorData.
        r.motor = Join({0x0101, 0x0102}, Range(0x0501, 0x0509));
        r.motor2 = Join({0x0123, 0x0124}, Range(0x050D, 0x0515));
        r.method = 0x0500;
        r.select = 0x050A;
        r.pid = Range(0x0800, 0x0809);
        break;
    case 5:
        r.pid = Join(Range(0x1001, 0x1007), {0x0107, 0x0108});
        break;
    case 6:
        r.motor = {0x0101, 0x0102, 0x0700, 0x0706, 0x0701, 0x0705};
        r.method = 0x0704;
        r.pid = Join(Range(0x0A01, 0x0A07), {0x0A0A});
        break;
    case 8:
        r.pid = Join(Range(0x0A01, 0x0A07), {0x0A0A});
        break;
    case 9:
        r.motor = Join({0x0101, 0x0102}, Range(0x0501, 0x0509));
        r.method = 0x0500;
        break;
    default:
        break;
    }
    return r;
}

std::vector<AddressedParam> Build(int series)
{
    const Rows r = RowsOf(series);
    std::vector<AddressedParam> params;
    const auto add = [&](quint16 address, const ParamDef& def) {
        // The first row added for an address stays, so a PID row cannot replace a motor row.
        for (const AddressedParam& p : params)
            if (p.address == address)
                return;
        params.push_back({address, def});
    };
    // The index restarts for the second motor, so both lists begin at the first row of kMotorData.
    for (const std::vector<quint16>* motor : {&r.motor, &r.motor2})
        for (size_t i = 0; i < motor->size(); ++i)
            add((*motor)[i], kMotorData[i % std::size(kMotorData)]);
    if (r.method)
        add(r.method, kMethod);
    if (r.select)
        add(r.select, kMotorSelect);
    const std::span<const ParamDef> pidRows = PidParams();
    for (size_t i = 0; i < r.pid.size(); ++i) {
        ParamDef def = pidRows[i % pidRows.size()];
        // Only series 4 knows signed parameters; the others get the same row unsigned.
        if (series != 4 && (def.attribute & AttrSigned))
            def = {"PID Offset", "%", 5, 100, 0, 0, 0};
        add(r.pid[i], def);
    }
    return params;
}

// The drive's texts of the tuning error codes, 20 characters.
struct ErrorTextDef {
    quint8 code;
    const char* text;
};
constexpr ErrorTextDef kErrorTexts[] = {
    {0x21, "Auto tuning error"},
    {0xA5, "Tuning timeout"},
};

} // namespace

std::span<const AddressedParam> TuningParams(int series)
{
    // Built on the first call and unchanged afterwards, so the spans returned stay valid.
    static const std::array<std::vector<AddressedParam>, 10> all = [] {
        std::array<std::vector<AddressedParam>, 10> a;
        for (int s = 0; s < 10; ++s)
            a[s] = Build(s);
        return a;
    }();
    if (series < 0 || series >= 10)
        return {};
    return all[series];
}

quint16 TuningRegister(int series)
{
    return RowsOf(series).method;
}

void TuningModel::Install(QHash<quint16, quint16>& registers) const
{
    // The cast gives the list a single element type; a plain int beside the quint16 constants
    // would not compile. Registers already present keep their values.
    for (quint16 address : {kErrorRegister, quint16(0x211A), kSpeed})
        if (!registers.contains(address))
            registers[address] = 0;
    if (series_ == 2 && !registers.contains(kQuillErrorRegister))
        registers[kQuillErrorRegister] = 0;
}

void TuningModel::OnParameterWrite(quint16 address, quint16 value)
{
    // TuningRegister gives 0 for a series without tuning, so a write to register 0 must not arm a
    // run. Writing method 0 disarms.
    if (address == TuningRegister(series_) && address != 0)
        methodWritten_ = value != 0;
}

bool TuningModel::RefuseCommand(quint16 command) const
{
    // The flag is left set, so a repeated RUN is refused again.
    return options.refusesRun && (command & kRunBits) == 2 && methodWritten_;
}

bool TuningModel::IgnoreCommand(quint16 command)
{
    switch (command & kRunBits) {
    case 1: // STOP ends a run at once
        // Returns before any state changes, so the run and an armed method both survive the STOP.
        if (options.ignoresStop)
            return true;
        pollsLeft_ = 0;
        methodWritten_ = false;
        return false;
    case 2:
        if (!methodWritten_)
            return false;
        // One method write serves one RUN, even when neverStarts swallows it; the next RUN is an
        // ordinary one.
        methodWritten_ = false;
        if (options.neverStarts)
            return true;
        // -1 is never counted down. The minimum of 1 keeps a zero option from meaning that no run
        // is under way.
        pollsLeft_ = options.neverStops ? -1 : qMax(1, options.runningPolls);
        pollsSeen_ = 0;
        return false;
    default:
        return false;
    }
}

void TuningModel::OnStatusRead(quint16& statusWord, QHash<quint16, quint16>& registers)
{
    if (pollsLeft_ == 0)
        return;
    ++pollsSeen_;
    if (pollsLeft_ > 0 && --pollsLeft_ == 0) {
        statusWord &= ~kRunBits;
        registers[kSpeed] = 0;
        return;
    }
    // Successive reads give 1500, 3000, 4500 and 6000, then stay at 6000.
    registers[kSpeed] = quint16(qMin<int>(kTopSpeed, pollsSeen_ * kSpeedStep));
}

std::optional<QByteArray> TuningModel::ErrorText(quint16 start, int count) const
{
    const quint16 block = series_ == 4 ? 0x3200 : 0x3300;
    // The high byte selects the text block and the low byte the code: 33A5h with count 10 yields
    // "Tuning timeout" on series 2, while series 4 needs 32A5h.
    if ((start & 0xFF00) != block || count != 10)
        return std::nullopt;
    for (const ErrorTextDef& t : kErrorTexts)
        if (t.code == (start & 0xFF))
            return DriveModel::PaddedText(t.text, 20);
    return std::nullopt;
}

} // namespace sim
