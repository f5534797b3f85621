// The terminal settings the serial line asks for: the character frames and speeds the drive
// links use, in raw mode, whatever the device had before (a terminal's line editing, software
// and hardware flow control, parity marks). A pseudo-terminal keeps only some of them, so they
// are checked here, where they are made; ApdComPort_test checks what reaches a line.
#include "platform/SerialLine.h"

#include <gtest/gtest.h>
#include <termios.h>

namespace {

using platform::SerialParity;

// What a terminal left cooked holds: everything raw mode must take away.
termios Cooked()
{
    termios tio {};
    tio.c_iflag = ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | BRKINT;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_lflag = ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN;
    tio.c_cflag = CS5 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
    cfsetispeed(&tio, B300);
    cfsetospeed(&tio, B300);
    return tio;
}

struct FrameRow {
    int baud;
    speed_t code; // B0: no standard code
    int dataBits;
    SerialParity parity;
    int stopBits;
};

TEST(SerialLineSettings, RawModeWithTheFrameAndSpeedGiven)
{
    const FrameRow rows[] = {
        {1200, B1200, 7, SerialParity::None, 2},  {2400, B2400, 7, SerialParity::Even, 1},
        {4800, B4800, 7, SerialParity::Odd, 2},   {9600, B9600, 8, SerialParity::None, 1},
        {19200, B19200, 8, SerialParity::Even, 2}, {38400, B38400, 8, SerialParity::Odd, 1},
        {57600, B57600, 7, SerialParity::Even, 2}, {115200, B115200, 8, SerialParity::None, 2},
        {14400, B0, 8, SerialParity::Odd, 1},
    };
    for (const FrameRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.baud << " " << r.dataBits << " " << int(r.parity) << " " << r.stopBits);
        termios tio = Cooked();
        const bool standard = platform::MakeRawLine(&tio, {r.baud, r.dataBits, r.parity, r.stopBits});
        EXPECT_EQ(standard, r.code != B0);
        EXPECT_EQ(platform::IsStandardSpeed(r.baud), r.code != B0);
        if (r.code != B0) {
            EXPECT_EQ(cfgetispeed(&tio), r.code);
            EXPECT_EQ(cfgetospeed(&tio), r.code);
        }
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(r.dataBits == 7 ? CS7 : CS8));
        EXPECT_EQ(bool(tio.c_cflag & PARENB), r.parity != SerialParity::None);
        EXPECT_EQ(bool(tio.c_cflag & PARODD), r.parity == SerialParity::Odd);
        EXPECT_EQ(bool(tio.c_cflag & CSTOPB), r.stopBits == 2);
        EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL | CRTSCTS), tcflag_t(CREAD | CLOCAL));
        EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | BRKINT),
                  tcflag_t(0));
        EXPECT_EQ(tio.c_oflag & OPOST, tcflag_t(0));
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), tcflag_t(0));
        EXPECT_EQ(tio.c_cc[VMIN], 1);
        EXPECT_EQ(tio.c_cc[VTIME], 0);
    }
}

} // namespace
