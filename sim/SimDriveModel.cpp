/*
 * Answers Modbus register reads and writes from memory, starting from the values of a series
 * table. The constructor fills three stores: parameter groups, extra tuning parameters and flat
 * registers. Lookups try the parameters first, so a flat register at the same address would be
 * hidden. Handle checks a request and passes it to WriteRegister or ReadRegisters, giving the
 * tuning model its say before a status read or a run command takes effect. statusWord_ is the
 * master copy of the status, and RefreshStatusWord must follow a change to it so that the
 * registers agree.
 */
#include "sim/SimDriveModel.h"

#include <cstring>

namespace sim {

namespace {

constexpr quint16 kStatusBlock = 0x2100;
constexpr quint16 kIdentification = 0x2110;
constexpr quint16 kCommand = 0x2000;
constexpr quint16 kFrequencyCommand = 0x2001;
constexpr quint16 kFaultCommand = 0x2002;
constexpr quint16 kCopyMode = 0x2005;
constexpr quint16 kGroupNames = 0x3100;
constexpr quint16 kFaultTexts = 0x3200;
constexpr quint16 kExceptionTexts = 0x3300;
constexpr int kMaxReadCount = 125;
constexpr int kGroupNameChars = 16;
constexpr int kFaultTextChars = 16;
constexpr int kFaultShortChars = 4;

constexpr quint16 kJogBit = 0x0004;
constexpr quint16 kReverseBit = 0x0008;
constexpr quint16 kReservedBit = 0x0020; // the reserved parameter group is offered

void AppendWord(QByteArray& bytes, quint16 value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value & 0xFF));
}

// The casts to quint8 keep a byte of 80h or more from being sign-extended into the other half. The
// caller must make sure that at + 1 is inside the array.
quint16 WordAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<quint16>((static_cast<quint8>(bytes[at]) << 8) | static_cast<quint8>(bytes[at + 1]));
}

// The high bit of the function marks a refusal: function 06 with code 02 becomes 86 02.
QByteArray ExceptionPdu(quint8 function, quint8 code)
{
    QByteArray pdu;
    pdu.append(static_cast<char>(function | 0x80));
    pdu.append(static_cast<char>(code));
    return pdu;
}

// Series 1 keeps its two-decimal flag in bit 0 and knows no other decimals.
quint16 SeriesAttribute(int series, quint16 attribute)
{
    if (series != 1)
        return attribute;
    const bool twoDecimals = (attribute & 0x0300) == AttrDec2;
    // Both decimal bits are cleared before the flag is set, so a series 1 parameter with another
    // number of decimals ends up with none.
    return static_cast<quint16>((attribute & ~0x0300) | (twoDecimals ? AttrWicketDec2 : 0));
}

} // namespace

// The model keeps pointers to the table and to its parameter definitions, so the table must
// outlive it. The groups are loaded first because the FindParam checks further down depend on
// them.
DriveModel::DriveModel(const SeriesTable& table, int modelCode, bool reserved)
    : table_(&table), tuning_(table.series)
{
    for (const GroupDef& group : table.groups) {
        QList<Param> params;
        for (const ParamDef& def : group.params)
            params.append({&def, def.value, SeriesAttribute(table.series, def.attribute)});
        groups_.append(params);
    }
    for (int i = 0; i < table.statusRegisters; ++i)
        registers_[kStatusBlock + i] = table.status[i];
    registers_[kIdentification] = static_cast<quint16>(table.reportedSeries << 8);
    registers_[kIdentification + 1] = static_cast<quint16>(groupCount());
    registers_[kIdentification + 2] = table.firmwareVersion;
    for (int i = 0; i < table.displayWords; ++i)
        registers_[table.displayRegister + i] = table.displayValues[i];
    // A flat entry is made only when no parameter has this address, since reads would find the
    // parameter and never reach it.
    if (!FindParam(table.auxRegister))
        registers_[table.auxRegister] = table.auxValue;
    for (const FixedRegister& fixed : table.extraRegisters)
        registers_[fixed.address] = fixed.value;
    // The entries must exist even at zero: a register missing from registers_ is refused on
    // reading, and SetRegister will not create it.
    for (quint16 address : {kCommand, kFrequencyCommand, kFaultCommand, kCopyMode})
        registers_[address] = 0;
    // The sizes sit in the block just past the last group. With groups 0 to 9 they start at 0A00h,
    // and a group of 20 parameters reports 19, its highest index.
    const quint16 sizeBlock = static_cast<quint16>((groupCount() + 1) << 8);
    for (int g = 0; g <= groupCount(); ++g)
        registers_[sizeBlock + g] = static_cast<quint16>(groupSize(g) - 1);

    // Only the low byte of a given code is kept, so 1234h becomes 34h; the table's default is
    // taken as it is.
    const quint16 code = static_cast<quint16>(modelCode < 0 ? table.defaultModelCode : modelCode & 0xFF);
    if (Param* param = FindParam(table.modelCodeRegister))
        param->value = code;
    else
        registers_[table.modelCodeRegister] = code;
    statusWord_ = table.status[1];
    if (reserved)
        statusWord_ |= kReservedBit;
    // This needs the status block loaded above, because it derives 2103h from 2102h. It also
    // claims 2119h before the loop below tests which addresses are free.
    RefreshStatusWord();
    // The tuning and PID registers the groups lack; a group's own parameter or a fixed register
    // keeps its place (the groups hold the tuning method where it is one of theirs).
    for (const AddressedParam& extra : TuningParams(table.series))
        if (!FindParam(extra.address) && !registers_.contains(extra.address))
            extras_.insert(extra.address,
                           {&extra.def, extra.def.value, SeriesAttribute(table.series, extra.def.attribute)});
    tuning_.Install(registers_);
}

int DriveModel::groupSize(int group) const
{
    return group >= 0 && group < groups_.size() ? static_cast<int>(groups_[group].size()) : 0;
}

// The high byte of an address is the group and the low byte the index, so 0205h is parameter 5 of
// group 2. Neither store gains or loses entries after construction, so the returned pointer stays
// valid as long as the model.
const DriveModel::Param* DriveModel::FindParam(quint16 address) const
{
    if (const auto it = extras_.constFind(address); it != extras_.constEnd())
        return &it.value();
    const int group = address >> 8;
    const int index = address & 0xFF;
    if (group >= groups_.size() || index >= groups_[group].size())
        return nullptr;
    return &groups_[group][index];
}

DriveModel::Param* DriveModel::FindParam(quint16 address)
{
    return const_cast<Param*>(std::as_const(*this).FindParam(address));
}

const CodeText* DriveModel::FindText(std::span<const CodeText> texts, quint8 code)
{
    for (const CodeText& text : texts)
        if (text.code == code)
            return &text;
    return nullptr;
}

QByteArray DriveModel::PaddedText(const char* text, int chars)
{
    // leftJustified pads but does not cut by default, so the length is limited first. "Hz" in 4
    // characters becomes "Hz" and two blanks.
    QByteArray bytes(text, qMin<qsizetype>(static_cast<qsizetype>(std::strlen(text)), chars));
    return bytes.leftJustified(chars, ' ');
}

QByteArray DriveModel::Handle(const QByteArray& pdu)
{
    if (pdu.isEmpty())
        return {};
    const quint8 function = static_cast<quint8>(pdu[0]);
    if (function != 0x03 && function != 0x06)
        return ExceptionPdu(function, IllegalFunction);
    // Both functions carry the same five bytes: function, two of address, two of count or value.
    if (pdu.size() != 5)
        return ExceptionPdu(function, IllegalValue);
    const quint16 address = WordAt(pdu, 1);
    const quint16 word = WordAt(pdu, 3);
    if (function == 0x06) {
        const quint8 exception = WriteRegister(address, word);
        // An accepted write is answered by echoing the request unchanged.
        return exception ? ExceptionPdu(function, exception) : pdu;
    }
    // The limit also keeps the reply's one-byte length valid: 125 registers are 250 bytes.
    if (word == 0 || word > kMaxReadCount)
        return ExceptionPdu(function, IllegalValue);
    // Only a read that starts exactly here counts as a status read for the tuning model. It runs
    // before the reply is built, so a status change it makes shows in this same reply.
    if (address == kStatusWord) {
        tuning_.OnStatusRead(statusWord_, registers_);
        RefreshStatusWord();
    }
    // The counter goes up before the lookup, so a code scheduled for this read is already in its
    // reply. A read that starts at another address but covers 2100h is not counted.
    if (address == kStatusBlock) {
        ++statusReads_;
        if (const auto it = faultSchedule_.constFind(statusReads_); it != faultSchedule_.constEnd())
            SetFaultCode(*it);
    }
    quint8 exception = 0;
    const QByteArray data = ReadRegisters(address, word, exception);
    if (exception)
        return ExceptionPdu(function, exception);
    QByteArray reply;
    reply.append(static_cast<char>(function));
    reply.append(static_cast<char>(data.size()));
    reply.append(data);
    return reply;
}

QByteArray DriveModel::ReadRegisters(quint16 start, int count, quint8& exception) const
{
    // A block result may be empty with exception set, so the caller has to test exception before
    // using the data.
    if (std::optional<QByteArray> block = ReadBlock(start, count, exception))
        return *block;
    if (exception)
        return {};
    QByteArray data;
    for (int i = 0; i < count; ++i) {
        const std::optional<quint16> value = ReadRegister(static_cast<quint16>(start + i));
        // A run of flat registers may not cross into a parameter, which is read only from its own
        // address. One unknown register refuses the whole read, so partial data is never returned.
        if (!value || (i > 0 && FindParam(static_cast<quint16>(start + i)))) {
            exception = IllegalAddress;
            return {};
        }
        AppendWord(data, *value);
    }
    return data;
}

// Records that are read from their first register: texts at 31xxh-33xxh and parameter records.
std::optional<QByteArray> DriveModel::ReadBlock(quint16 start, int count, quint8& exception) const
{
    // The tuning model's texts come first and so take precedence over the blocks below.
    if (std::optional<QByteArray> text = tuning_.ErrorText(start, count))
        return *text;
    QByteArray data;
    const quint8 code = start & 0xFF;
    switch (start & 0xFF00) {
    case kGroupNames:
        // Leaving the switch with data still empty is how an unknown entry is refused. The bound
        // on code also protects the index into the table's groups.
        if (!table_->reportsGroupNames || code > groupCount())
            break;
        data = PaddedText(table_->groups[code].name, kGroupNameChars);
        break;
    case kFaultTexts:
        if (const CodeText* text = FindText(table_->faults, code))
            data = PaddedText(text->text, kFaultTextChars) + PaddedText(text->shortText, kFaultShortChars);
        break;
    case kExceptionTexts:
        if (const CodeText* text = FindText(table_->exceptions, code))
            data = PaddedText(text->text, table_->exceptionTextChars);
        break;
    default:
        if (const Param* param = FindParam(start)) {
            const ParamDef& def = *param->def;
            // A record is value, maximum, minimum, attribute and default (10 bytes), then name and
            // unit (20 bytes), cut to the length the series offers. A read of one register
            // therefore gets just the value.
            AppendWord(data, param->value);
            for (quint16 word : {def.maximum, def.minimum, param->attribute, def.defaultValue})
                AppendWord(data, word);
            data += PaddedText(def.name, 16) + PaddedText(def.unit, 4);
            data.truncate(table_->recordRegisters * 2);
            break;
        }
        // No value means that this is not a block address, and the caller goes on with the flat
        // registers.
        return std::nullopt;
    }
    // A shorter read gets the start of the record, a longer one is refused. For a 16-character
    // group name, 4 registers give the first 8 characters, while 9 would need 18 bytes and fail.
    if (data.isEmpty() || count * 2 > data.size()) {
        exception = IllegalAddress;
        return QByteArray();
    }
    return data.left(count * 2);
}

// Unlike a read through Handle, this neither counts as a status read nor moves the tuning model
// on.
std::optional<quint16> DriveModel::ReadRegister(quint16 address) const
{
    if (const Param* param = FindParam(address))
        return param->value;
    const auto it = registers_.constFind(address);
    if (it == registers_.constEnd())
        return std::nullopt;
    return it.value();
}

// Returns 0 or the exception code. The tuning model hears only of parameter writes that were
// accepted. Flat registers outside the switch can be read but not written.
quint8 DriveModel::WriteRegister(quint16 address, quint16 value)
{
    if (Param* param = FindParam(address)) {
        const quint8 exception = WriteParameter(*param, value);
        if (exception == 0)
            tuning_.OnParameterWrite(address, value);
        return exception;
    }
    switch (address) {
    case kCommand:
        // Only bits 0, 1, 4 and 5 may be set: 0012h passes, 0004h is refused.
        if (value & ~0x0033)
            return IllegalValue;
        if (tuning_.RefuseCommand(value))
            return IllegalValue;
        registers_[kCommand] = value;
        // An ignored command is still stored and answered as a success; only the status stays as
        // it was. A refused one above leaves no trace in the register.
        if (!tuning_.IgnoreCommand(value))
            RunCommand(value);
        return 0;
    case kFrequencyCommand:
        registers_[kFrequencyCommand] = value;
        registers_[kStatusBlock + 2] = value;
        RefreshStatusWord();
        return 0;
    case kFaultCommand:
        if (value > 3)
            return IllegalValue;
        registers_[kFaultCommand] = value;
        // The reset is handled before the external fault, so a value of 3 ends with fault 6 set.
        if (value & 0x0002)
            SetFaultCode(0);
        if (value & 0x0001)
            SetFaultCode(6); // external fault
        return 0;
    case kCopyMode:
        registers_[kCopyMode] = value;
        return 0;
    default:
        return IllegalAddress;
    }
}

quint8 DriveModel::WriteParameter(Param& param, quint16 value)
{
    const ParamDef& def = *param.def;
    if (param.attribute & AttrReadOnly)
        return IllegalValue;
    // Signed limits apply to series 4 only. With minimum FFF6h (-10) and maximum 10, FFFBh (-5) is
    // accepted here, while an unsigned comparison would find it above the maximum.
    const bool isSigned = table_->series == 4 && (param.attribute & AttrSigned);
    const bool inRange = isSigned
        ? static_cast<qint16>(value) >= static_cast<qint16>(def.minimum)
              && static_cast<qint16>(value) <= static_cast<qint16>(def.maximum)
        : value >= def.minimum && value <= def.maximum;
    if (!inRange)
        return IllegalValue;
    param.value = value;
    return 0;
}

// Bits 0-1 and bits 4-5 are separate fields, and zero in either leaves that part of the status
// alone. From status 0, command 32h sets the run bits and flips the direction, giving 000Bh; sent
// again it gives 0003h.
void DriveModel::RunCommand(quint16 value)
{
    switch (value & 0x0003) {
    case 1: statusWord_ &= ~(kRunBits | kJogBit); break;
    case 2: statusWord_ = static_cast<quint16>((statusWord_ & ~kJogBit) | kRunBits); break;
    case 3: statusWord_ |= kRunBits | kJogBit; break;
    default: break;
    }
    switch (value & 0x0030) {
    case 0x10: statusWord_ &= ~kReverseBit; break;
    case 0x20: statusWord_ |= kReverseBit; break;
    case 0x30: statusWord_ ^= kReverseBit; break;
    default: break;
    }
    RefreshStatusWord();
}

void DriveModel::RefreshStatusWord()
{
    registers_[kStatusWord] = statusWord_;
    if (table_->series != 0 && table_->series != 2) // these two report it at 2119h only
        registers_[kStatusBlock + 1] = statusWord_;
    // The output frequency follows the commanded one at once, without a ramp: with 3000 at 2102h,
    // 2103h reads 3000 while either run bit is set and 0 otherwise.
    const bool running = (statusWord_ & kRunBits) != 0;
    registers_[kStatusBlock + 3] = running ? registers_.value(kStatusBlock + 2) : 0;
}

bool DriveModel::SetRegister(quint16 address, quint16 value)
{
    // The status has to go through statusWord_, because a value put only into registers_ would be
    // overwritten by the next refresh.
    if (address == kStatusWord || (address == kStatusBlock + 1 && table_->series != 0 && table_->series != 2)) {
        statusWord_ = value;
        RefreshStatusWord();
        return true;
    }
    if (FindParam(address) || !registers_.contains(address))
        return false;
    registers_[address] = value;
    return true;
}

std::optional<quint16> DriveModel::ParameterValue(int group, int index) const
{
    // Without the range check an index could spill into the group number: group 2, index 256 would
    // address 0300h, the first parameter of group 3.
    if (group < 0 || group > 0xFF || index < 0 || index > 0xFF)
        return std::nullopt;
    const Param* param = FindParam(static_cast<quint16>((group << 8) | index));
    return param ? std::optional<quint16>(param->value) : std::nullopt;
}

// The tuning model is not told of this change, unlike a write that arrives through Handle.
bool DriveModel::SetParameterValue(int group, int index, quint16 value)
{
    if (group < 0 || group > 0xFF || index < 0 || index > 0xFF)
        return false;
    Param* param = FindParam(static_cast<quint16>((group << 8) | index));
    if (!param)
        return false;
    param->value = value;
    return true;
}

void DriveModel::SetFaultCode(quint8 code)
{
    // Only the low byte is the fault code; the high byte is kept, so 1200h with code 6 becomes
    // 1206h.
    registers_[kStatusBlock] = static_cast<quint16>((registers_.value(kStatusBlock) & 0xFF00) | code);
}

void DriveModel::ScheduleFaultCode(int pollsFromNow, quint8 code)
{
    // Zero and negative counts mean the next read, since a number already passed would never come
    // up again. Scheduling twice for the same read keeps the later code.
    faultSchedule_[statusReads_ + qMax(1, pollsFromNow)] = code;
}

} // namespace sim
