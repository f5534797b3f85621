// Behind a gateway that has grown slow, on a line with a spike now and then, end to end through
// the program's windows at the real reply tick against the simulated drive behind a USB serial
// adapter (support/AdapterRelay.h): no value read is another register's. A spike that falls
// silent in a read's wait is no word from the drive, so the answer owed to that sending is
// drained, never taken for the next read of the same shape.
#include "support/DriveBehindAdapter.h"
#include "support/EventLoop.h"
#include "support/MainHistory.h"
#include "support/OnLineMainWindow.h"
#include "link/LinkTestSupport.h"

#include "app/Com_setup.h"
#include "app/MainForm.h"
#include "parameters/Parameter.h"
#include "platform/DialogService.h"
#include "project/Connect.h"

#include <iostream>

using platform::DialogService;
using testsupport::DriveBehindAdapter;
using testsupport::History;
using testsupport::WaitUntil;

namespace {

constexpr int kUnderLoadMs = 240000;

struct GatewayCase {
    const char* name;
    bool rtu;
    int baud;
    const char* spike; // one byte every 250 ms that may begin an answer: the station FFh, a colon
};

void PrintTo(const GatewayCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlowGatewayReads : public testsupport::OnLineMainWindow<ComSetupForm, ConnectForm, ParameterForm>,
                         public ::testing::WithParamInterface<GatewayCase> {
protected:
    SlowGatewayReads() : OnLineMainWindow(kUnderLoadMs) {}

    // A refresh read of one register, queued as the parameter window queues it while the main
    // window polls; true once its flag is up.
    bool RefreshRead(quint16 address)
    {
        form->ParameterInfo.ReadDone = 0;
        form->QueueRequest(rkRefreshRead, QStringLiteral("FF03") + QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'))
                                              + QStringLiteral("0001"));
        if (!form->RxTimer->isActive())
            form->TxTimer->start();
        return WaitUntil([&] { return form->ParameterInfo.ReadDone == 1; }, kUnderLoadMs);
    }

    // The main window's next status poll answered.
    bool Poll()
    {
        const qint64 answered = form->RequestsAnswered;
        if (!form->RxTimer->isActive() && !form->TxTimer->isActive())
            form->TxTimer->start();
        return WaitUntil([&] { return form->RequestsAnswered > answered; }, kUnderLoadMs);
    }
};

// ---- behind a gateway that has grown slow -------------------------------------------------------

// The gateway answers reads in 150 ms, past a read's first-byte wait (about 110 ms), so each read
// times out once and is read on its second sending; a spike every 250 ms may fall in any wait.
// Nine parameters, each with a value of its own, read three times each with the parameter
// window's refresh read, the main window polling the status word between them: every value read
// is the drive's own for that register, never the status word's or another parameter's.
TEST_P(SlowGatewayReads, BehindASlowGatewayNoValueReadIsAnotherRegisters)
{
    const GatewayCase c = GetParam();
    DriveBehindAdapter line(testsupport::SmallDrive(c.baud, c.rtu));
    ASSERT_TRUE(line.started);
    ASSERT_TRUE(GoOnLine(c.baud, c.rtu)) << History().toStdString();
    for (int i = 0; i < 40; ++i)
        DialogService::QueueAnswer(platform::mrRetry);
    constexpr int kParameters = 9;
    for (int i = 0; i < kParameters; ++i)
        ASSERT_TRUE(line.drive.SetParameterValue(0, i, quint16(1000 + 111 * i))) << i;
    line.relay.SetReadTurnaroundMs(150);
    testsupport::ForeignTraffic spikes;
    spikes.Frames = {QByteArray(c.spike)};
    spikes.PeriodMs = 250;
    line.relay.SetForeignTraffic(spikes);

    int wrong = 0;
    int unread = 0;
    QStringList told;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kParameters; ++i) {
            ASSERT_TRUE(RefreshRead(quint16(i))) << History().toStdString();
            const quint16 held = line.drive.ParameterValue(0, i).value_or(0);
            if (form->ParameterInfo.RequestError != 0) {
                ++unread;
                told << QStringLiteral("00-%1 not read").arg(i, 2, 10, QLatin1Char('0'));
            } else if (form->ParameterInfo.Value != held) {
                ++wrong;
                told << QStringLiteral("00-%1 read %2 for %3").arg(i, 2, 10, QLatin1Char('0'))
                            .arg(form->ParameterInfo.Value).arg(held);
            }
            ASSERT_TRUE(Poll()) << History().toStdString();
        }
    }
    line.relay.StopForeignTraffic();
    std::cout << "[ figures  ] " << c.name << ": " << wrong << " of " << 3 * kParameters
              << " reads held another register's value, " << unread << " not read; "
              << line.relay.ForeignBytesSent() << " spikes " << told.join(QStringLiteral("; ")).toStdString() << "\n";
    EXPECT_EQ(wrong, 0) << told.join('\n').toStdString() << "\n" << History().toStdString();
    EXPECT_EQ(unread, 0) << told.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, SlowGatewayReads,
    ::testing::Values(GatewayCase {"StationRtu19200", true, 19200, "\xFF"},
                      GatewayCase {"ColonAscii9600", false, 9600, ":"}),
    [](const ::testing::TestParamInfo<GatewayCase>& info) { return std::string(info.param.name); });

} // namespace
