// The simulated drive's tuning run: it runs only after a tuning method and RUN, for the set number
// of status reads, then stands still; the options make it never start, never stop, or ignore
// STOP, or refuse RUN; the drive's texts of tuning error codes are ten registers long; and every
// register the tuning window steers the run with has one owner.
#include "sim/SimDriveModel.h"

#include <gtest/gtest.h>

using sim::DriveModel;

namespace {

QByteArray Pdu(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Bits 0-1 of 2119h after one status read.
int RunBits(DriveModel& model)
{
    const QByteArray reply = model.Handle(Pdu("0321190004"));
    return static_cast<quint8>(reply.at(3)) & 3;
}

struct RunCase {
    const char* name;
    sim::TuningOptions options;
    bool method;              // a tuning method is written before RUN
    std::vector<int> runBits; // per status read after RUN
};

class TuningRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(TuningRun, FollowsItsOptions)
{
    const RunCase c = GetParam();
    DriveModel model(*sim::SeriesTableFor(0));
    model.tuning().options = c.options;
    if (c.method) {
        ASSERT_EQ(model.Handle(Pdu("0600670001")), Pdu("0600670001"));
    }
    model.Handle(Pdu("0620000002"));
    std::vector<int> seen;
    for (size_t i = 0; i < c.runBits.size(); ++i)
        seen.push_back(RunBits(model));
    EXPECT_EQ(seen, c.runBits);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TuningRun,
    ::testing::Values(
        RunCase {"ThreePolls", {3, false, false, false}, true, {3, 3, 0, 0}},
        RunCase {"NoMethodRunsOn", {3, false, false, false}, false, {3, 3, 3, 3}},
        RunCase {"NeverStarts", {3, false, true, false}, true, {0, 0, 0}},
        RunCase {"NeverStops", {3, true, false, false}, true, {3, 3, 3, 3, 3}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(SimTuning, StopEndsARunUnlessTheDriveIgnoresIt)
{
    DriveModel model(*sim::SeriesTableFor(0));
    model.tuning().options = {3, true, false, false};
    model.Handle(Pdu("0600670001"));
    model.Handle(Pdu("0620000002"));
    EXPECT_EQ(RunBits(model), 3);
    model.Handle(Pdu("0620000001"));
    EXPECT_EQ(RunBits(model), 0);
    model.tuning().options.ignoresStop = true;
    model.Handle(Pdu("0620000002"));
    model.Handle(Pdu("0620000001"));
    EXPECT_EQ(RunBits(model), 3);
}

TEST(SimTuning, TheSpeedRampsWhileRunningAndIsZeroAtStandstill)
{
    DriveModel model(*sim::SeriesTableFor(2));
    model.tuning().options = {6, false, false, false};
    model.Handle(Pdu("0607050001"));
    model.Handle(Pdu("0620000002"));
    QList<int> speeds;
    for (int i = 0; i < 6; ++i) {
        const QByteArray reply = model.Handle(Pdu("0321190004"));
        speeds << ((static_cast<quint8>(reply.at(8)) << 8) | static_cast<quint8>(reply.at(9)));
    }
    EXPECT_EQ(speeds, (QList<int> {1500, 3000, 4500, 6000, 6000, 0}));
}

TEST(SimTuning, ErrorTextsAreTenRegistersInTheSeriesBlock)
{
    DriveModel harrow(*sim::SeriesTableFor(0));
    const QByteArray text = harrow.Handle(Pdu("033321000A"));
    ASSERT_EQ(text.size(), 22);
    EXPECT_EQ(text.mid(2), QByteArray("Auto tuning error   "));
    DriveModel corvel(*sim::SeriesTableFor(4));
    EXPECT_EQ(corvel.Handle(Pdu("033221000A")).mid(2), QByteArray("Auto tuning error   "));
    EXPECT_EQ(corvel.Handle(Pdu("0333A5000A")).at(0), char(0x83)) << "not Corvel's block";
}

TEST(SimTuning, EverySeriesAnswersItsTuningAndPidRows)
{
    const struct {
        int series;
        std::vector<quint16> registers;
    } cases[] = {
        {0, {0x0067, 0x0094, 0x0074, 0x0086}},
        {1, {0x0A07}},
        {2, {0x0705, 0x0708, 0x0A07, 0x2304}},
        {4, {0x0500, 0x050A, 0x0123, 0x0515, 0x0809}},
        {5, {0x1001, 0x1007, 0x0107, 0x0108}},
        {6, {0x0704, 0x0A0A}},
        {8, {0x0A0A}},
        {9, {0x0500, 0x0509}},
    };
    for (const auto& c : cases) {
        DriveModel model(*sim::SeriesTableFor(c.series));
        for (quint16 reg : c.registers)
            EXPECT_TRUE(model.ReadRegister(reg).has_value()) << "series " << c.series << " " << std::hex << reg;
    }
}

TEST(SimTuning, ARefusedRunStartsNothing)
{
    DriveModel model(*sim::SeriesTableFor(0));
    model.tuning().options.refusesRun = true;
    EXPECT_EQ(model.Handle(Pdu("0620000002")), Pdu("0620000002")) << "a plain RUN is taken";
    model.Handle(Pdu("0620000001"));
    ASSERT_EQ(model.Handle(Pdu("0600670001")), Pdu("0600670001"));
    EXPECT_EQ(model.Handle(Pdu("0620000002")), Pdu("8603"));
    EXPECT_EQ(RunBits(model), 0);
}

// The tuning-method register (and Corvel's motor choice) answers as the tuning's record on every
// series with a tuning page, and a method written there is taken.
TEST(SimTuning, TheTuningRegistersHaveOneOwner)
{
    for (int series : {0, 2, 4, 6, 9}) {
        SCOPED_TRACE(testing::Message() << "series " << series);
        DriveModel model(*sim::SeriesTableFor(series));
        const quint16 reg = sim::TuningRegister(series);
        ASSERT_NE(reg, 0);
        const QByteArray read = QByteArray::fromHex("03") + QByteArray(1, char(reg >> 8))
            + QByteArray(1, char(reg & 0xFF)) + QByteArray::fromHex("000F");
        const QByteArray record = model.Handle(read);
        ASSERT_EQ(record.at(0), 0x03);
        EXPECT_EQ(record.mid(2 + 10, 16), QByteArray("Auto Tuning     "));
        EXPECT_EQ(record.mid(2, 6), QByteArray::fromHex("000000030000")) << "0, max 3, min 0";
        const QByteArray write = QByteArray::fromHex("06") + read.mid(1, 2) + QByteArray::fromHex("0002");
        EXPECT_EQ(model.Handle(write), write);
        if (series == 4) {
            EXPECT_EQ(model.Handle(Pdu("03050A000F")).mid(2 + 10, 16), QByteArray("Motor Select    "));
        }
    }
}

} // namespace
