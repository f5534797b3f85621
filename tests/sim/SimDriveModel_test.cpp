// The register model behind the simulated drive: records, texts, limits and locks per series.
#include "sim/SimDriveModel.h"

#include <gtest/gtest.h>

using sim::DriveModel;
using sim::SeriesTableFor;

namespace {

// Builds a five-byte request: the function byte, then two words, high byte first. The second word
// is the register count for function 0x03 and the value to store for 0x06. There is no station
// address or checksum, because Handle works on the bare PDU.
QByteArray Request(quint8 function, quint16 address, quint16 word)
{
    QByteArray pdu;
    pdu.append(static_cast<char>(function));
    for (quint16 w : {address, word}) {
        pdu.append(static_cast<char>(w >> 8));
        pdu.append(static_cast<char>(w & 0xFF));
    }
    return pdu;
}

QByteArray Read(DriveModel& model, quint16 address, quint16 count)
{
    return model.Handle(Request(0x03, address, count));
}

// Function code and byte count fill bytes 0 and 1, so register r starts at byte 2r: register 1 is
// bytes 2 and 3. The quint8 casts keep a byte of 0x80 or more from being sign-extended into the
// high half. The reply must hold at least 2r + 2 bytes, which a two-byte exception never does.
quint16 Word(const QByteArray& reply, int r) // register r from 1 of a read reply PDU
{
    return static_cast<quint16>((static_cast<quint8>(reply[2 * r]) << 8) | static_cast<quint8>(reply[2 * r + 1]));
}

// An exception reply is the function code with its top bit set, then the code, so a refused 0x03
// comes back as 0x83.
QByteArray Exception(quint8 function, quint8 code)
{
    return QByteArray(1, static_cast<char>(function | 0x80)) + QByteArray(1, static_cast<char>(code));
}

} // namespace

TEST(SimDriveModel, ParameterRecordHoldsWordsNameAndUnitAsLatin1)
{
    DriveModel model(*SeriesTableFor(2));
    // Fifteen registers are 30 data bytes: five words, the name in registers 6 to 13 (from byte
    // 12) and the unit in 14 and 15 (from byte 28).
    const QByteArray record = Read(model, 0x0603, 15); // protection: heat sink temperature
    ASSERT_EQ(record.size(), 2 + 30);
    EXPECT_EQ(record.mid(12, 16), QByteArray("Heat Sink Temp. "));
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(record.mid(28, 4), QByteArray("\xB0" "C  "));
    EXPECT_TRUE(Word(record, 4) & sim::AttrReadOnly);
    // A shorter read gives the first registers of the same record.
    EXPECT_EQ(Read(model, 0x0603, 4).mid(2), record.mid(2, 8));
    EXPECT_EQ(Read(model, 0x0603, 16), Exception(0x03, sim::IllegalAddress));
}

TEST(SimDriveModel, SeriesThreeReportsFourRegistersAndIdentifiesAsFiveWithTenGroups)
{
    DriveModel model(*SeriesTableFor(3));
    const QByteArray id = Read(model, 0x2110, 3);
    EXPECT_EQ(Word(id, 1) >> 8, 5);
    EXPECT_EQ(Word(id, 2) & 0xFF, 10);
    EXPECT_EQ(Read(model, 0x0100, 4).size(), 2 + 8);
    EXPECT_EQ(Read(model, 0x0100, 5), Exception(0x03, sim::IllegalAddress));
    EXPECT_EQ(Word(Read(model, 0x0006, 1), 1), model.table().firmwareVersion);
    EXPECT_EQ(Read(model, 0x3100, 8), Exception(0x03, sim::IllegalAddress)); // no group names
    // Group sizes at (GroupCount + 1, g): the highest index of group g.
    for (int g = 0; g <= 10; ++g)
        EXPECT_EQ(Word(Read(model, static_cast<quint16>(0x0B00 + g), 1), 1) + 1, model.groupSize(g));
}

TEST(SimDriveModel, ModelCodeComesFromTheConfigurationAndIsReadOnly)
{
    for (int series : {0, 1, 5}) {
        const quint16 address = SeriesTableFor(series)->modelCodeRegister;
        DriveModel byDefault(*SeriesTableFor(series));
        EXPECT_EQ(Word(Read(byDefault, address, 1), 1), SeriesTableFor(series)->defaultModelCode);
        DriveModel chosen(*SeriesTableFor(series), 200);
        EXPECT_EQ(Word(Read(chosen, address, 1), 1), 200);
        // Just the first byte is compared, so this shows that the write is refused but not with
        // which code.
        EXPECT_EQ(chosen.Handle(Request(0x06, address, 3)).at(0), static_cast<char>(0x86));
    }
}

TEST(SimDriveModel, WritesStayWithinLimitsAndLocks)
{
    struct Case {
        int series;
        quint16 address;
        quint16 value;
        quint8 exception; // 0: taken
    };
    // Both limits are inclusive: 5000 and 60000 are taken, 4999 and 60001 refused. Negative values
    // travel as two's complement, so -5000 is sent as 60536. A read-only parameter answers
    // IllegalValue, while the read-only status register answers IllegalAddress.
    const Case cases[] = {
        {2, 0x0100, 5000, 0},        {2, 0x0100, 60000, 0},       {2, 0x0100, 4999, sim::IllegalValue},
        {2, 0x0100, 60001, sim::IllegalValue},                    {2, 0x0603, 50, sim::IllegalValue},
        {4, 0x0300, static_cast<quint16>(-5000), 0},              // signed: -50.00 Hz
        {4, 0x0300, static_cast<quint16>(-10001), sim::IllegalValue},
        {4, 0x0302, static_cast<quint16>(-1), sim::IllegalValue}, // unsigned parameter of series 4
        {2, 0x0300 + 0x40, 1, sim::IllegalAddress},               // no such parameter
        {2, 0x2100, 1, sim::IllegalAddress},                      // status is read-only
        {2, 0x2002, 9, sim::IllegalValue},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh model, so a value written by one cannot affect the next.
        DriveModel model(*SeriesTableFor(c.series));
        const QByteArray request = Request(0x06, c.address, c.value);
        const QByteArray reply = model.Handle(request);
        if (c.exception == 0) {
            // An accepted write is answered with the request itself, byte for byte.
            EXPECT_EQ(reply, request);
            EXPECT_EQ(model.ReadRegister(c.address), c.value);
        } else {
            EXPECT_EQ(reply, Exception(0x06, c.exception)) << c.series << " " << std::hex << c.address;
        }
    }
}

TEST(SimDriveModel, SeriesOneCarriesTwoDecimalsInBitZero)
{
    DriveModel model(*SeriesTableFor(1));
    const quint16 attribute = Word(Read(model, 0x0100, 4), 4); // maximum output frequency, 0.01 Hz
    // The mask keeps bits 0, 8 and 9: bit 0 must be set, and bits 8 and 9, where other series hold
    // their decimal count, must be clear.
    EXPECT_EQ(attribute & 0x0301, 0x0001);
}

TEST(SimDriveModel, TextsHaveTheirSeriesLength)
{
    DriveModel harrow(*SeriesTableFor(0));
    EXPECT_EQ(Read(harrow, 0x3302, 10).size(), 2 + 20);
    EXPECT_EQ(Read(harrow, 0x3302, 11), Exception(0x03, sim::IllegalAddress));
    DriveModel quill(*SeriesTableFor(2));
    EXPECT_EQ(Read(quill, 0x3302, 8).size(), 2 + 16);
    EXPECT_EQ(Read(quill, 0x3302, 9), Exception(0x03, sim::IllegalAddress));
    // The low address byte is the fault code. Eight registers of text are followed by two of short
    // code, both padded with spaces.
    const QByteArray fault = Read(quill, 0x3201, 10);
    ASSERT_EQ(fault.size(), 2 + 20);
    EXPECT_EQ(fault.mid(2, 16), QByteArray("Over current    "));
    EXPECT_EQ(fault.mid(18, 4), QByteArray("oc  "));
    EXPECT_EQ(Read(quill, 0x32FE, 10), Exception(0x03, sim::IllegalAddress));
    EXPECT_EQ(Read(quill, 0x3100, 8).mid(2), QByteArray("User Parameter  "));
}

TEST(SimDriveModel, MalformedRequestsGetExceptions)
{
    DriveModel model(*SeriesTableFor(9));
    EXPECT_EQ(model.Handle(QByteArray::fromHex("03")), Exception(0x03, sim::IllegalValue));
    // A valid read of one register with one byte too many; the length must match exactly.
    EXPECT_EQ(model.Handle(QByteArray::fromHex("0321000001FF")), Exception(0x03, sim::IllegalValue));
    EXPECT_EQ(Read(model, 0x2100, 0), Exception(0x03, sim::IllegalValue));
    // The count is judged before the address: 126 registers from 0x2100 would also run off the
    // map, yet the answer is IllegalValue.
    EXPECT_EQ(Read(model, 0x2100, 126), Exception(0x03, sim::IllegalValue));
    // 211Ch, the speed the tuning run shows, ends the status registers.
    EXPECT_EQ(Read(model, 0x211C, 2), Exception(0x03, sim::IllegalAddress)); // runs off the map
    EXPECT_EQ(model.Handle(QByteArray::fromHex("2B0E0100")), Exception(0x2B, sim::IllegalFunction));
    // With no function byte there is nothing to build an exception from, so the reply is empty.
    EXPECT_TRUE(model.Handle(QByteArray()).isEmpty());
}

TEST(SimDriveModel, SeriesZeroAndTwoReportTheStatusWordAt2119Only)
{
    for (int series : {0, 2, 4}) {
        DriveModel model(*SeriesTableFor(series));
        model.SetRegister(0x2119, 0x0027);
        EXPECT_EQ(Word(Read(model, 0x2119, 1), 1), 0x0027);
        // Series 4 shows the same word at 0x2101 as well; series 0 and 2 answer that read
        // normally, with 0.
        EXPECT_EQ(Word(Read(model, 0x2101, 1), 1), series == 4 ? 0x0027 : 0) << series;
    }
}

// A fault scheduled at a status read: the reads before it report the old code, that read and
// the ones after it the new one; other reads do not count.
TEST(SimDriveModel, AScheduledFaultCodeStartsAtItsStatusRead)
{
    DriveModel model(*SeriesTableFor(2));
    model.SetFaultCode(5);
    model.ScheduleFaultCode(3, 9);
    // Every call is itself a status read and advances the schedule, so the number and order of
    // calls below matter. A read of two registers counts once.
    const auto faultCode = [&] { return Word(Read(model, 0x2100, 2), 1) & 0xFF; };
    EXPECT_EQ(faultCode(), 5);
    Read(model, 0x0100, 1); // not a status read
    EXPECT_EQ(faultCode(), 5);
    // This is the third status read, the one the schedule names, so it already reports 9.
    EXPECT_EQ(faultCode(), 9);
    EXPECT_EQ(faultCode(), 9);
    EXPECT_EQ(model.StatusReads(), 4);
    // The fault texts of both codes are there.
    EXPECT_EQ(Read(model, 0x3205, 10).mid(2, 16), QByteArray("Motor overload  "));
    EXPECT_EQ(Read(model, 0x3209, 10).mid(2, 16), QByteArray("Comm. error     "));
}
