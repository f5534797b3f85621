// The scope's channel choices and the monitor's meter choices kept in default.prj: a start and an
// exit without a drive write back the stored indexes the design lists do not hold, unchanged;
// against the simulated drive in both framings, a stored index is bound once the drive's list
// holds it, and on a first start with the shipped default.prj (only its language section) every
// channel records the status value its list shows.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uibuttons.h"
#include "diagnostics/Errhistory.h"
#include "diagnostics/Keypad.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::WaitUntil;

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The two sections as the close writes them: channel 8 and the first meter on indexes that only
// a drive's list holds.
const QStringList kTrend {QStringLiteral("[Trend Form]"),   QStringLiteral("Ch1UiPowerButton=True"),
                          QStringLiteral("Ch2UiPowerButton=True"), QStringLiteral("Ch3UiPowerButton=False"),
                          QStringLiteral("Ch4UiPowerButton=True"), QStringLiteral("Ch5UiPowerButton=True"),
                          QStringLiteral("Ch6UiPowerButton=True"), QStringLiteral("Ch7UiPowerButton=True"),
                          QStringLiteral("Ch8UiPowerButton=True"), QString(),
                          QStringLiteral("Ch1ComboBox=3"),         QStringLiteral("Ch2ComboBox=1"),
                          QStringLiteral("Ch3ComboBox=2"),         QStringLiteral("Ch4ComboBox=0"),
                          QStringLiteral("Ch5ComboBox=4"),         QStringLiteral("Ch6ComboBox=5"),
                          QStringLiteral("Ch7ComboBox=6"),         QStringLiteral("Ch8ComboBox=12")};
const QStringList kMonitor {QStringLiteral("[Monitor Form]"), QStringLiteral("ComboBox1=11"),
                            QStringLiteral("ComboBox2=1"), QStringLiteral("ComboBox3=2"),
                            QStringLiteral("ComboBox4=3")};

QStringList SectionOf(const QStringList& lines, const QString& header, qsizetype count)
{
    const qsizetype at = lines.indexOf(header);
    return at < 0 ? QStringList() : lines.mid(at, count);
}

TEST(SavedChoices, AStartAndAnExitWithoutADriveWriteTheStoredIndexesBackUnchanged)
{
    QTemporaryDir folder;
    platform::SetProgramFolderForTests(folder.path());
    const QString prj = QDir(folder.path()).filePath(QStringLiteral("default.prj"));
    ASSERT_TRUE(WriteText(prj, (QStringList {QStringLiteral("[Language]"), QStringLiteral("LangID=4"), QString()}
                                + kTrend + QStringList {QString()} + kMonitor)
                                   .join(QStringLiteral("\r\n"))
                               + QStringLiteral("\r\n")));
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<ScopeForm, MonitorForm>();
    EXPECT_EQ(ScopeForm->Ch8ComboBox->currentIndex(), -1) << "the design list holds 9 items";
    EXPECT_EQ(ScopeForm->ChannelItem[8], -1) << "unbound until a list holds it";
    EXPECT_EQ(MonitorForm->ComboBox1st->currentIndex(), -1);
    EXPECT_EQ(MonitorForm->Meter1stIndex, -1);
    MainForm->SaveProject();
    testsupport::DestroyWindows();
    platform::SetProgramFolderForTests(QString());
    const QStringList lines = ReadLines(prj);
    EXPECT_EQ(SectionOf(lines, kTrend.first(), kTrend.size()), kTrend);
    EXPECT_EQ(SectionOf(lines, kMonitor.first(), kMonitor.size()), kMonitor);
}

class SavedChoicesOnLine : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { platform::SetLinkTickMsForTests(1); }
    void TearDown() override
    {
        if (MainForm)
            MainForm->TxTimer->stop();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }
    // The windows built with `prj` as default.prj in the drive's program folder, then on line.
    void Start(linktest::DriveOnPort1& port, const QString& prj)
    {
        ASSERT_TRUE(WriteText(port.folder.filePath(QStringLiteral("default.prj")), prj));
        logo = testsupport::BuildWindows<ScopeForm, MonitorForm, MeterTypeForm, KeypadForm, ErrHistoryForm>();
        TMainForm* form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        ASSERT_TRUE(linktest::GoOnLine(*form, GetParam()));
    }
    // Records the drive's status values (set apart: value k = 100 + 7k where the drive lets it)
    // in the scope and checks that every channel recorded the value its list shows.
    void ExpectEveryChannelRecordsWhatItsListShows(linktest::DriveOnPort1& port)
    {
        for (int k = 0; k < 14; ++k)
            port.drive.SetRegister(quint16(0x2102 + k), quint16(100 + 7 * k));
        TScopeForm* f = ScopeForm;
        platform::DialogService::QueueModal([&](QDialog*) -> int {
            f->StartUiPowerButton->SetActive(true);
            f->StartUiPowerButtonClick();
            const auto boxes = f->ChannelBoxes();
            auto recorded = [&](int ch) {
                const int shown = boxes[size_t(ch - 1)]->currentIndex();
                return f->GaTrend1->GetChannel(ch)->Digit()
                    == int(port.drive.ReadRegister(quint16(0x2102 + shown)).value_or(0xFFFF));
            };
            // The channels fill as their reads come back, one poll after another.
            EXPECT_TRUE(WaitUntil([&] {
                for (int ch = 1; ch <= 8; ++ch)
                    if (!recorded(ch))
                        return false;
                return true;
            }, 10000));
            for (int ch = 1; ch <= 8; ++ch) {
                const int shown = boxes[size_t(ch - 1)]->currentIndex();
                EXPECT_GE(shown, 0) << "channel " << ch;
                EXPECT_EQ(f->ChannelItem[ch], shown) << "channel " << ch;
                EXPECT_TRUE(recorded(ch)) << "channel " << ch << " recorded " << f->GaTrend1->GetChannel(ch)->Digit();
            }
            f->StartUiPowerButton->SetActive(false);
            f->StartUiPowerButtonClick();
            return int(platform::mrOk);
        });
        MainForm->TrendTransparentButtonClick(nullptr);
    }
    std::unique_ptr<TLogoForm> logo;
    platform::ScriptedDialogs dialogs;
};

sim::DriveConfig Series0(bool rtu)
{
    sim::DriveConfig c;
    c.series = 0;
    c.framing = rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    return c;
}

TEST_P(SavedChoicesOnLine, OnAFirstStartEveryChannelRecordsTheValueItsListShows)
{
    linktest::DriveOnPort1 port(Series0(GetParam()));
    ASSERT_TRUE(port.started);
    Start(port, QStringLiteral("[Language]\r\nLangID=4\r\n")); // as shipped
    ExpectEveryChannelRecordsWhatItsListShows(port);
}

TEST_P(SavedChoicesOnLine, AStoredIndexIsBoundOnceTheDrivesListHoldsIt)
{
    linktest::DriveOnPort1 port(Series0(GetParam()));
    ASSERT_TRUE(port.started);
    Start(port, (kTrend + QStringList {QString()} + kMonitor).join(QStringLiteral("\r\n")));
    ASSERT_GT(ScopeForm->Ch8ComboBox->count(), 12);
    EXPECT_EQ(ScopeForm->Ch8ComboBox->currentIndex(), 12);
    EXPECT_EQ(ScopeForm->ChannelItem[8], 12);
    EXPECT_EQ(MonitorForm->ComboBox1st->currentIndex(), 11);
    EXPECT_EQ(MonitorForm->Meter1stIndex, 11);
    ExpectEveryChannelRecordsWhatItsListShows(port);
}

INSTANTIATE_TEST_SUITE_P(Framings, SavedChoicesOnLine, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Rtu" : "Ascii");
                         });

} // namespace
