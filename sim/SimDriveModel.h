#pragma once
// The register model of the simulated drive: answers Modbus function 03 and 06 requests from the
// series' table and keeps the state that writes change (parameters, command registers, status).
#include "sim/SimTables.h"
#include "sim/SimTuning.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace sim {

// The status word every series answers at, and its two run bits.
constexpr quint16 kStatusWord = 0x2119;
constexpr quint16 kRunBits = 0x0003;

enum ExceptionCode : quint8 {
    IllegalFunction = 0x01,
    IllegalAddress = 0x02,
    IllegalValue = 0x03,
};

class DriveModel {
public:
    // `modelCode` < 0 takes the series' default model code.
    explicit DriveModel(const SeriesTable& table, int modelCode = -1, bool reserved = false);

    const SeriesTable& table() const { return *table_; }
    int groupCount() const { return static_cast<int>(groups_.size()) - 1; }
    int groupSize(int group) const; // number of parameters of the group (0 for no such group)

    // Answers one request PDU (function + data); returns the reply PDU (function + data), a
    // standard exception reply (function | 80h, code) when it is refused.
    QByteArray Handle(const QByteArray& pdu);

    // State for tests and for the command line front end.
    std::optional<quint16> ReadRegister(quint16 address) const;
    bool SetRegister(quint16 address, quint16 value); // status, display, command, fixed registers
    std::optional<quint16> ParameterValue(int group, int index) const;
    bool SetParameterValue(int group, int index, quint16 value); // bypasses limits and locks
    void SetFaultCode(quint8 code);
    // The fault code that the `pollsFromNow`-th read of the status block from now on (1: the
    // next) and the reads after it report, until another code is set or scheduled.
    void ScheduleFaultCode(int pollsFromNow, quint8 code);
    int StatusReads() const { return statusReads_; }
    quint16 StatusWord() const { return statusWord_; }
    TuningModel& tuning() { return tuning_; }

    // Register text of `text` padded with blanks (or cut) to `chars` Latin-1 characters.
    static QByteArray PaddedText(const char* text, int chars);

private:
    struct Param {
        const ParamDef* def;
        quint16 value;
        quint16 attribute;
    };

    QByteArray ReadRegisters(quint16 start, int count, quint8& exception) const;
    std::optional<QByteArray> ReadBlock(quint16 start, int count, quint8& exception) const;
    quint8 WriteRegister(quint16 address, quint16 value);
    quint8 WriteParameter(Param& param, quint16 value);
    void RunCommand(quint16 value);
    void RefreshStatusWord();
    const Param* FindParam(quint16 address) const;
    Param* FindParam(quint16 address);
    static const CodeText* FindText(std::span<const CodeText> texts, quint8 code);

    const SeriesTable* table_;
    QList<QList<Param>> groups_;
    QHash<quint16, Param> extras_; // the tuning and PID registers the groups lack
    QHash<quint16, quint16> registers_; // flat registers: status block, display, commands, fixed
    quint16 statusWord_ = 0;
    int statusReads_ = 0;
    QHash<int, quint8> faultSchedule_; // status read number -> fault code from then on
    TuningModel tuning_;
};

} // namespace sim
