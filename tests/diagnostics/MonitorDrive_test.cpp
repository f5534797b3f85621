// The monitor end to end against the simulated drive: the main window polls, the monitor opens
// as its launcher opens it, Start samples, and the meters and the trend follow the drive's
// frequency command as it changes; the monitor itself sends nothing.
#include "support/ProgramWindows.h"
#include "app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/RequestKinds.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/TrendSamples.h"
#include "support/LinkPatience.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::WaitUntil;

namespace {

class MonitorDrive : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        logo = testsupport::BuildWindows<MonitorForm, MeterTypeForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        sim::DriveConfig config;
        config.series = 2;
        config.framing = GetParam() ? sim::Framing::Rtu : sim::Framing::Ascii;
        port = std::make_unique<linktest::DriveOnPort1>(config);
        ASSERT_TRUE(linktest::GoOnLine(*form, GetParam()));
    }
    void TearDown() override
    {
        MonitorForm->close();
        form->TxTimer->stop();
        port.reset();
        testsupport::DestroyWindows();
        platform::SetLinkTickMsForTests(0);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    std::unique_ptr<linktest::DriveOnPort1> port;
    TMainForm* form = nullptr;
};

// Replies withheld: the trend takes no sample of the last record, neither while the link waits
// for the reply nor after its time-out, which pauses the sampling as the trend window's; the
// drive's next answer resumes it with new samples.
TEST_P(MonitorDrive, ASilentDriveAddsNoSamplesOfTheLastRecord)
{
    TMonitorForm* m = MonitorForm;
    form->OperatingMode = omMonitor;
    m->show();
    m->StartUiPowerButton->SetActive(true);
    m->StartUiPowerButtonClick();
    ASSERT_TRUE(WaitUntil([m] { return testsupport::TrendSamples(m->GaTrend1) >= 3; }, 20000));
    port->drive.SetSilence(2);
    // A record already on its way may still come, and be sampled once.
    const int atSilence = testsupport::TrendSamples(m->GaTrend1);
    ASSERT_TRUE(WaitUntil([this] { return form->TimeoutCount >= 1; }, 20000));
    EXPECT_FALSE(m->GetDataTimer->isActive());
    EXPECT_FALSE(m->GaTrend1->StartRecording());
    EXPECT_LE(testsupport::TrendSamples(m->GaTrend1), atSilence + 2)
        << "samples while the link waited for a reply that never came";
    ASSERT_TRUE(WaitUntil([m] { return m->GaTrend1->StartRecording(); }, 20000));
    EXPECT_TRUE(m->StartUiPowerButton->Active());
    const int resumed = testsupport::TrendSamples(m->GaTrend1);
    EXPECT_TRUE(WaitUntil([m, resumed] { return testsupport::TrendSamples(m->GaTrend1) > resumed + 2; }, 20000));
}

TEST_P(MonitorDrive, TheMetersFollowTheDrivesFrequency)
{
    TMonitorForm* m = MonitorForm;
    form->OperatingMode = omMonitor;
    m->show();
    m->StartUiPowerButton->SetActive(true);
    m->StartUiPowerButtonClick();
    ASSERT_TRUE(m->GetDataTimer->isActive());
    const qsizetype from = port->Requests().size();

    // Frequency command on the first meter, output frequency on the second, the needle on the
    // frequency command and the trend on the output frequency.
    for (auto [box, index] : {std::pair {m->ComboBox1st, 0}, std::pair {m->ComboBox2nd, 1},
                              std::pair {m->UiMeterComboBox, 0}, std::pair {m->Ch1ComboBox, 1}}) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    ASSERT_TRUE(port->drive.SetRegister(0x2001, 7550)); // 75.50 Hz
    ASSERT_TRUE(port->drive.SetRegister(0x2102, 7550));
    ASSERT_TRUE(WaitUntil([m] { return m->Meter1stValueLabel->text() == "75.50 Hz"; }, 10000));
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->Position(), 75.5);
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->MaxValue(), 100);
    EXPECT_EQ(m->UiMeter->Position(), 75);
    EXPECT_EQ(m->UiMeter->Caption(), QStringLiteral("75 Hz"));
    EXPECT_EQ(m->GaHMeter1st->Digit(), 7550);
    EXPECT_TRUE(m->GaTrend1->StartRecording());

    // Above every range: each grows by its own rule.
    ASSERT_TRUE(port->drive.SetRegister(0x2102, 12000));
    ASSERT_TRUE(WaitUntil([m] { return m->Meter1stValueLabel->text() == "120.00 Hz"; }, 10000));
    EXPECT_EQ(m->UiMeter->MaxValue(), 121);
    EXPECT_DOUBLE_EQ(m->UiAngularMeter1st->MaxValue(), 121);
    EXPECT_EQ(m->GaHMeter1st->SignalSettings().DigitalTo(), 12000);

    // The monitor sends nothing of its own: the line carries the main window's polls only.
    for (const QString& frame : port->Requests().mid(from))
        EXPECT_TRUE(frame == linktest::StatusPollText(2) || frame == StatusWordCommand())
            << frame.toStdString();

    m->close();
    EXPECT_FALSE(m->GetDataTimer->isActive());
    EXPECT_EQ(m->Meter1stValueLabel->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Framings, MonitorDrive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

// The shipped English language file with every text changed ("Zz " before it), the language
// section's aside kept.
QByteArray EveryTextChanged()
{
    QFile shipped(QStringLiteral(TORQUIN_LANGUAGE_FILE));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(shipped.readAll()).split(QStringLiteral("\r\n"));
    QString section;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.trimmed();
        else if (line.contains(QLatin1Char('=')) && section != QLatin1String("[Language]")
                 && line.indexOf(QLatin1Char('=')) + 1 < line.size())
            line.insert(line.indexOf(QLatin1Char('=')) + 1, QStringLiteral("Zz "));
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

// The monitor beside the trend, whose lists it follows, on line with a drive of series 2.
class ChannelListsLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetLinkTickMsForTests(1);
        sim::DriveConfig config;
        config.series = 2;
        port = std::make_unique<linktest::DriveOnPort1>(config);
        logo = testsupport::BuildWindows<ScopeForm, MonitorForm, MeterTypeForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        ASSERT_TRUE(linktest::GoOnLine(*form, false));
    }
    void TearDown() override
    {
        form->TxTimer->stop();
        testsupport::DestroyWindows();
        port.reset();
        platform::SetLinkTickMsForTests(0);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<linktest::DriveOnPort1> port;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

// Options > Setup Language with a file that changes every text: each channel list of the monitor
// and of the trend shows the file's text of the item it showed, and its tooltip repeats it, also
// as the mouse rests on it; a switch back gives the English texts back the same way.
TEST_F(ChannelListsLanguage, EachListShowsTheFilesItemAndItsTooltipRepeatsIt)
{
    QDir(port->folder.path()).mkpath(QStringLiteral("Language file"));
    const QByteArray changed = EveryTextChanged();
    ASSERT_FALSE(changed.isEmpty());
    for (const char* name : {"Lang_CHT.txt", "Lang_EN.txt"}) {
        QFile file(port->folder.filePath(QStringLiteral("Language file/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QFile english(QStringLiteral(TORQUIN_LANGUAGE_FILE));
        ASSERT_TRUE(english.open(QIODevice::ReadOnly));
        file.write(QLatin1String(name) == QLatin1String("Lang_CHT.txt") ? changed : english.readAll());
    }
    QList<QComboBox*> lists = {MonitorForm->ComboBox1st, MonitorForm->ComboBox2nd,
                               MonitorForm->UiMeterComboBox, MonitorForm->Ch1ComboBox};
    for (QComboBox* box : ScopeForm->ChannelBoxes())
        lists << box;
    // Each list shows an item: its first, third ...
    QStringList english;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        ASSERT_GT(lists[i]->count(), 4) << lists[i]->objectName().toStdString();
        lists[i]->setCurrentIndex(int(i % 4));
        emit lists[i]->activated(int(i % 4));
        english << lists[i]->currentText();
    }
    const auto expectShown = [&](const QStringList& texts) {
        for (qsizetype i = 0; i < lists.size(); ++i) {
            QComboBox* box = lists[i];
            SCOPED_TRACE(box->parentWidget()->window()->objectName().toStdString() + "."
                         + box->objectName().toStdString());
            EXPECT_EQ(box->currentIndex(), int(i % 4));
            EXPECT_EQ(box->currentText().toStdString(), texts[i].toStdString());
            EXPECT_EQ(box->toolTip().toStdString(), texts[i].toStdString());
            QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
            QCoreApplication::sendEvent(box, &rest);
            EXPECT_EQ(box->toolTip().toStdString(), texts[i].toStdString());
        }
    };

    form->ChineseTClick(form);
    ASSERT_TRUE(platform::DialogService::Shown().empty()) << "the file was refused";
    QStringList translated;
    for (const QString& text : english)
        translated << QStringLiteral("Zz ") + text;
    expectShown(translated);

    form->EnglishClick(form);
    ASSERT_TRUE(platform::DialogService::Shown().empty()) << "the file was refused";
    expectShown(english);
}

// Off line, before any drive has been identified, the lists hold the design's nine values. A
// switch to a language that names every value otherwise gives each list the language's names,
// each keeping what it shows, and English gives the design's own names back, typos included; a
// window built while a language is loaded shows its names from the start.
TEST(ChannelListsOffLine, EachListSpeaksTheLanguageChosenAndKeepsItsChoice)
{
    platform::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    platform::SetProgramFolderForTests(folder.path());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Language file")));
    QFile english(QStringLiteral(TORQUIN_LANGUAGE_FILE));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const QByteArray englishBytes = english.readAll();
    for (const auto& [name, bytes] : {std::pair {"Lang_CHT.txt", EveryTextChanged()},
                                      std::pair {"Lang_EN.txt", englishBytes}}) {
        QFile file(folder.filePath(QStringLiteral("Language file/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QStringList design = {
        "Frequency command", "Output Freuency", "Output Current A", "DC-BUS Voltage U",
        "Output Voltage E", "Step number of Multi-Step Speed Operation",
        "Step number of PLC operation", "Time of PLC operation", "Counter value"};
    const QStringList translated = {
        "Zz Frequency command F", "Zz Output Frequency H", "Zz Output Current A",
        "Zz DC-BUS Voltage U", "Zz Output Voltage E", "Zz Step Number of Multi-Step Speed Operation",
        "Zz Step number of PLC operation", "Zz Time of PLC Operation", "Zz Counter Value"};
    const auto lists = [] {
        QList<QComboBox*> all = {MonitorForm->ComboBox1st, MonitorForm->ComboBox2nd,
                                 MonitorForm->UiMeterComboBox, MonitorForm->Ch1ComboBox};
        for (QComboBox* box : ScopeForm->ChannelBoxes())
            all << box;
        return all;
    };
    const auto expectItems = [&](const QStringList& items, const char* when) {
        for (QComboBox* box : lists()) {
            SCOPED_TRACE(std::string(when) + ": " + box->window()->objectName().toStdString() + "."
                         + box->objectName().toStdString());
            QStringList shown;
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
            EXPECT_EQ(shown.join(u'|').toStdString(), items.join(u'|').toStdString());
            EXPECT_EQ(box->toolTip().toStdString(), box->currentText().toStdString());
        }
    };

    std::unique_ptr<TLogoForm> logo = testsupport::BuildWindows<ScopeForm, MonitorForm, MeterTypeForm>();
    ASSERT_NE(MainForm->ComStatusGaLED->Caption(), QStringLiteral("On Line"));
    expectItems(design, "English at start");
    QList<int> chosen;
    for (QComboBox* box : lists()) {
        box->setCurrentIndex(int(chosen.size() % 9));
        emit box->activated(box->currentIndex());
        chosen << box->currentIndex();
    }
    MainForm->ChineseTClick(MainForm);
    ASSERT_TRUE(platform::DialogService::Shown().empty()) << "the file was refused";
    expectItems(translated, "after the switch");
    for (qsizetype i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(lists()[i]->currentIndex(), chosen[i]) << i;
    MainForm->EnglishClick(MainForm);
    ASSERT_TRUE(platform::DialogService::Shown().empty()) << "the file was refused";
    expectItems(design, "back in English");
    for (qsizetype i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(lists()[i]->currentIndex(), chosen[i]) << i;

    // Built while the language is loaded, as at a start in that language.
    MainForm->ChineseTClick(MainForm);
    const LANGUAGETABLES loaded = *LogoForm;
    testsupport::DestroyWindows();
    logo.reset();
    logo = std::make_unique<TLogoForm>();
    static_cast<LANGUAGETABLES&>(*logo) = loaded;
    LogoForm = logo.get();
    ASSERT_EQ(LogoForm->LangLoaded, 1);
    testsupport::CreateWindows<ScopeForm, MonitorForm, MeterTypeForm>();
    expectItems(translated, "built in the language");
    testsupport::DestroyWindows();
    platform::SetProgramFolderForTests(QString());
}

} // namespace
