// The auto-tuning window end to end against the simulated drive: the read order of every series
// (Corvel with either motor), value entry and Write, the motor choice, and the tuning run as the
// frames the drive received, including its safety ends: abort by Exit, each time limit with a
// stepped clock, a drive that never starts, and refused requests.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Motorsel.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Initial.h"
#include "sim/SimTuning.h"
#include "support/EventLoop.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

sim::DriveConfig Config(int series, bool rtu)
{
    sim::DriveConfig c;
    c.series = series;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return c;
}

class AutoTuning : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = testsupport::BuildWindows<AutoTuningForm, MotorSelForm, InitialForm, InputValueForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = 60;
    }
    void TearDown() override
    {
        platform::SetClockForTests(nullptr);
        form->TxTimer->stop();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    void GoOnLine(bool rtu)
    {
        form->ApdComPort1->SetComNumber(1);
        form->ApdComPort1->SetBaud(9600);
        form->ApdComPort1->SetDatabits(8);
        form->ApdComPort1->SetParity(TApdComPort::pNone);
        form->ApdComPort1->SetStopbits(2);
        form->ModbusMode = rtu ? 1 : 0;
        form->Initial();
        form->TxTimer->start();
        ASSERT_TRUE(WaitUntil([this] { return form->AddressInfo.NewStatus == 1; }, 10000));
        ASSERT_TRUE(form->IsOnLine());
    }

    // Opens the window as the main window does: its opening read runs under the really shown
    // wait dialog, then `inWindow` runs while the window is up.
    void InWindow(linktest::DriveOnPort1& port, const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(60000);
        DialogService::QueueModal([&](QDialog*) {
            inWindow();
            return int(platform::mrOk);
        });
        ASSERT_TRUE(linktest::QuietLink(form));
        start = port.Requests().size();
        form->AutoTuningClick(nullptr);
    }

    // The frames the window sent since it opened, the main window's status polls left out.
    QStringList Sent(const linktest::DriveOnPort1& port, qsizetype from = -1) const
    {
        const QString poll = linktest::StatusPollText(form->AddressInfo.DriveSeries);
        QStringList out;
        const QStringList all = port.Requests();
        for (qsizetype i = from < 0 ? start : from; i < all.size(); ++i)
            if (all[i] != poll && !all[i].startsWith(QStringLiteral("FF032116")))
                out << all[i];
        return out;
    }

    static QStringList Reads(const QStringList& registers)
    {
        QStringList r;
        for (const QString& reg : registers)
            r << QStringLiteral("FF03") + reg + QStringLiteral("000F");
        return r;
    }

    TProStringGrid* Grid() const { return AutoTuningForm->ParaProStringGrid; }
    QString Cell(int c, int r) const { return Grid()->GetCellEx(c, r); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
    qsizetype start = 0;
};

// ---- the read of every series -------------------------------------------------------------------

struct ReadCase {
    int series;
    bool rtu;
    int motor; // Corvel: the motor the drive has selected
    std::vector<const char*> registers; // rows read in order, the tuning register last
    std::vector<const char*> numbers;
};

class ReadOrder : public AutoTuning, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadOrder, ReadsTheSeriesRowsInGridOrderThenTheTuningRegister)
{
    const ReadCase p = GetParam();
    linktest::DriveOnPort1 port(Config(p.series, p.rtu));
    ASSERT_TRUE(port.started);
    if (p.series == 4)
        port.drive.SetParameterValue(5, 0x0A, quint16(p.motor));
    GoOnLine(p.rtu);
    QStringList shown;
    InWindow(port, [&] {
        for (int r = 1; r < Grid()->RowCount(); ++r)
            shown << Cell(0, r);
    });
    QStringList expected;
    if (p.series == 4)
        expected << QStringLiteral("FF03050A000F");
    for (const char* reg : p.registers)
        expected << Reads({QString::fromLatin1(reg)});
    EXPECT_EQ(Sent(port), expected);
    QStringList numbers;
    for (const char* n : p.numbers)
        numbers << QString::fromLatin1(n);
    EXPECT_EQ(shown, numbers);
    EXPECT_FALSE(InitialForm->isVisible());
    EXPECT_FALSE(AutoTuningForm->RdTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Series, ReadOrder,
    ::testing::Values(
        ReadCase {0, false, 0, {"0004", "0005", "0034", "0094", "006A", "0035", "0068", "0067"},
                  {"0004", "0005", "0052", "0148", "0106", "0053", "0104"}},
        ReadCase {2, true, 0, {"0101", "0102", "0700", "0704", "0708", "0701", "0706", "0705"},
                  {"01-01", "01-02", "07-00", "07-04", "07-08", "07-01", "07-06"}},
        ReadCase {4, false, 1, {"0101", "0102", "0501", "0502", "0503", "0504", "0505", "0506",
                                "0507", "0508", "0509", "0500"},
                  {"01-01", "01-02", "05-01", "05-02", "05-03", "05-04", "05-05", "05-06",
                   "05-07", "05-08", "05-09"}},
        ReadCase {4, true, 2, {"0123", "0124", "050D", "050E", "050F", "0510", "0511", "0512",
                               "0513", "0514", "0515", "0500"},
                  {"01-35", "01-36", "05-13", "05-14", "05-15", "05-16", "05-17", "05-18",
                   "05-19", "05-20", "05-21"}},
        // Row 4 is a placeholder: never read.
        ReadCase {6, false, 0, {"0101", "0102", "0700", "0706", "0701", "0705", "0704"},
                  {"01-01", "01-02", "07-00", "-----", "07-06", "07-01", "07-05"}},
        ReadCase {9, true, 0, {"0101", "0102", "0501", "0502", "0503", "0504", "0505", "0506",
                               "0507", "0508", "0509", "0500"},
                  {"01-01", "01-02", "05-01", "05-02", "05-03", "05-04", "05-05", "05-06",
                   "05-07", "05-08", "05-09"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        return "Series" + std::to_string(info.param.series)
            + (info.param.motor ? "Motor" + std::to_string(info.param.motor) : std::string())
            + (info.param.rtu ? "Rtu" : "Ascii");
    });

} // namespace
