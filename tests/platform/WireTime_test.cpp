// The time a frame takes on the line, in reply-timer ticks and in nanoseconds.
#include "platform/ApdComPort.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include <gtest/gtest.h>

namespace {

struct WireRow {
    const char* name;
    qsizetype characters;
    platform::TLineSettings line;
    int bits;
    quint32 ticks; // of 10 ms
    qint64 ns;     // rounded down: what the line takes at the least
};

// 17 characters: the ASCII frame ":FF0321010001DA\r\n"; 8 bytes: an RTU read request.
const WireRow kRows[] = {
    {"Ascii7N2At1200", 17, {1200, 7, false, 2}, 10, 15, 141666666},     // 141.7 ms
    {"Ascii8N2At1200", 17, {1200, 8, false, 2}, 11, 16, 155833333},     // 155.8 ms
    {"Ascii7N2At2400", 17, {2400, 7, false, 2}, 10, 8, 70833333},      // 70.8 ms
    {"Rtu8N1At19200", 8, {19200, 8, false, 1}, 10, 1, 4166666},       // 4.2 ms
    {"Rtu8E1At2400", 8, {2400, 8, true, 1}, 11, 4, 36666666},          // 36.7 ms
    {"Rtu8O2At1200", 8, {1200, 8, true, 2}, 12, 8, 80000000},          // 80 ms, exactly
    {"Ascii7E1At9600", 17, {9600, 7, true, 1}, 10, 2, 17708333},       // 17.7 ms
    {"Rtu8N2At115200", 8, {115200, 8, false, 2}, 11, 1, 763888},     // 0.76 ms
    {"Ascii7N1At115200", 91, {115200, 7, false, 1}, 9, 1, 7109375},   // 7.1 ms
    {"ExactlyTenTicks", 96, {9600, 8, false, 1}, 10, 10, 100000000},    // 100 ms, not rounded up
    {"NothingSent", 0, {1200, 7, false, 2}, 10, 0, 0},
    {"NoBaudRate", 17, {0, 7, false, 2}, 10, 0, 0},
};

class WireTime : public ::testing::TestWithParam<WireRow> {};

TEST_P(WireTime, BitsAndTicksFollowTheLineSettings)
{
    const WireRow& row = GetParam();
    EXPECT_EQ(platform::BitsPerCharacter(row.line), row.bits);
    EXPECT_EQ(platform::WireTicks(row.characters, row.line), row.ticks);
    EXPECT_EQ(platform::WireNs(row.characters, row.line), row.ns);
}

INSTANTIATE_TEST_SUITE_P(Lines, WireTime, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(WireTicks, CountTicksOfTheCurrentTickLength)
{
    const platform::TLineSettings line {1200, 7, false, 2};
    platform::SetLinkTickMsForTests(1);
    EXPECT_EQ(platform::WireTicks(17, line), 142u);
    platform::SetLinkTickMsForTests(50);
    EXPECT_EQ(platform::WireTicks(17, line), 3u);
    platform::SetLinkTickMsForTests(0);
    EXPECT_EQ(platform::WireTicks(17, line), 15u);
}

TEST(WireTicks, ReadThePortsLineSettings)
{
    TApdComPort port;
    port.SetBaud(1200);
    port.SetDatabits(8);
    port.SetParity(TApdComPort::pEven);
    port.SetStopbits(2);
    EXPECT_EQ(platform::WireTicks(8, port), 8u); // 12 bits a character: 80 ms
    EXPECT_EQ(platform::WireNs(8, port), 80000000);
    port.SetParity(TApdComPort::pNone);
    port.SetStopbits(1);
    port.SetBaud(19200);
    EXPECT_EQ(platform::WireTicks(8, port), 1u);
    port.SetBaud(2400);
    EXPECT_EQ(platform::WireTicks(17, port), 8u); // 170 bits: 70.8 ms
}
