// The auto-tuning window end to end against the simulated drive: the read order of every series
// (Corvel with either motor), value entry and Write, the motor choice, and the tuning run as the
// frames the drive received, including its safety ends: abort by Exit, each time limit with a
// stepped clock, a drive that never starts, refused requests, and a run that did not complete
// (a refused RUN, Exit before RUN, a fault trip) putting the tuning register back; and a run that
// completes on every series with a tuning page against the simulated drive as it starts.
#include "support/OnLineWindowTest.h"

#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/Autotuning.h"
#include "diagnostics/Motorsel.h"
#include "drive/SeriesPictures.h"
#include "parameters/Inputvalue.h"
#include "platform/ApdComPort.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Initial.h"
#include "sim/SimOptions.h"
#include "sim/SimTuning.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QPainter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

class AutoTuning : public testsupport::OnLineWindowTest {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<AutoTuningForm, MotorSelForm, InitialForm, InputValueForm>();
    }
    void TearDown() override
    {
        platform::SetClockForTests(nullptr);
        OnLineWindowTest::TearDown();
    }

    // Opens the window as the main window does: its opening read runs under the really shown
    // wait dialog, then `inWindow` runs while the window is up.
    void InWindow(linktest::DriveOnPort1& port, const std::function<void()>& inWindow)
    {
        DialogService::QueueShownModal(60000);
        InModalWindow(inWindow, [&] {
            start = port.Requests().size();
            form->AutoTuningClick(nullptr);
        });
    }

    // The frames the window sent since it opened, the main window's status polls left out.
    QStringList Sent(const linktest::DriveOnPort1& port, qsizetype from = -1) const
    {
        return FramesBesidePolls(port, from < 0 ? start : from);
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
        // Row 4 is the table's filler row ("-----", register "null"): never read.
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

// ---- value entry, write and motor choice --------------------------------------------------------

// The drive's picture beside the buttons shows whole: scaled into its panel at its own
// proportions, for every series' picture.
TEST(AutoTuningPicture, TheDrivePictureShowsWholeInItsPanel)
{
    platform::ScriptedDialogs dialogs;
    auto logo = testsupport::BuildWindows<AutoTuningForm>();
    for (int series : {0, 2, 4, 6, 9}) {
        SCOPED_TRACE(series);
        const QPixmap picture = SeriesPicture(series);
        AutoTuningForm->PrepareForSeries(series, picture);
        AutoTuningForm->RdTimer->stop();
        const QLabel* image = AutoTuningForm->Image1;
        EXPECT_TRUE(AutoTuningForm->Panel4->contentsRect().contains(image->geometry()));
        const QSize shown = image->pixmap().size();
        EXPECT_TRUE(shown.width() <= image->width() && shown.height() <= image->height());
        EXPECT_TRUE(shown.width() == image->width() || shown.height() == image->height());
        EXPECT_NEAR(double(shown.width()) / shown.height(),
                    double(picture.width()) / picture.height(), 0.02);
    }
    testsupport::DestroyWindows();
}

// The method list names every method and says whether it turns the motor: with the built-in
// English, with a language file that leaves the method texts empty (one written before it had
// them), and with a language that names them.
TEST(AutoTuningMethods, TheListNamesEveryMethodOfEverySeries)
{
    platform::ScriptedDialogs dialogs;
    const QStringList general {"0: No auto-tuning", "1: Static tuning (motor stands still)",
                               "2: Rotating tuning (motor turns)"};
    const QStringList corvel {"0: No auto-tuning", "1: Rotating tuning (motor turns)",
                              "2: Static tuning (motor stands still)",
                              "3: Static tuning 2 (motor stands still)"};
    const QStringList named {"Aus", "Stillstand", "Drehend", "Keiner", "Drehend", "Stillstand",
                             "Stillstand 2"};
    enum class Language { None, WithoutMethodTexts, Naming };
    for (Language language : {Language::None, Language::WithoutMethodTexts, Language::Naming}) {
        SCOPED_TRACE(int(language));
        auto logo = testsupport::detail::BuildSettings();
        if (language != Language::None) {
            logo->LangLoaded = 1;
            logo->AutoTuningText = EnglishDesignTexts().AutoTuningText;
            for (int i = 0; i < 12; ++i)
                logo->AutoTuningText.Label[5 + i] =
                    language == Language::Naming && i >= 5 ? named[i - 5] : QString();
        }
        testsupport::CreateWindows<AutoTuningForm>();
        for (int series : {0, 2, 4, 6, 9}) {
            SCOPED_TRACE(series);
            AutoTuningForm->PrepareForSeries(series, QPixmap());
            AutoTuningForm->RdTimer->stop();
            QComboBox* list = AutoTuningForm->TuneParaComboBox;
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            const QStringList& english = series == 4 ? corvel : general;
            EXPECT_EQ(items, language != Language::Naming ? english
                                                          : series == 4 ? named.mid(3) : named.mid(0, 3));
            // A chosen method says what it does, the motor's turning first of all.
            const int turns = series == 4 ? 1 : 2;
            list->setCurrentIndex(turns);
            AutoTuningForm->TuneParaComboBoxChange();
            EXPECT_TRUE(AutoTuningForm->TuneDesLabel->text().contains(QStringLiteral("The motor turns")));
            EXPECT_TRUE(AutoTuningForm->TuneTransparentButton->isEnabled());
        }
        testsupport::DestroyWindows();
    }
}

// The window on the simulated drive of a series with each motor table, the method that turns the
// motor chosen and the list open: written as pictures on request (TORQUIN_WINDOW_PICTURES names
// a folder), for looking at.
TEST_F(AutoTuning, PicturesOnRequest)
{
    const QString folder = qEnvironmentVariable("TORQUIN_WINDOW_PICTURES");
    if (folder.isEmpty())
        GTEST_SKIP() << "TORQUIN_WINDOW_PICTURES names no folder";
    QDir().mkpath(folder);
    for (int series : {0, 4}) {
        linktest::DriveOnPort1 port(Config(series, false));
        ASSERT_TRUE(port.started);
        GoOnLine(false);
        InWindow(port, [&] {
            QComboBox* list = AutoTuningForm->TuneParaComboBox;
            list->setCurrentIndex(series == 4 ? 1 : 2);
            AutoTuningForm->TuneParaComboBoxChange();
            testsupport::Pump(50);
            QPixmap shot = AutoTuningForm->grab();
            shot.save(QStringLiteral("%1/autotuning-series%2.png").arg(folder).arg(series));
            list->showPopup();
            testsupport::Pump(50);
            QWidget* popup = list->view()->window();
            QPainter painter(&shot);
            painter.drawPixmap(popup->mapToGlobal(QPoint()) - AutoTuningForm->mapToGlobal(QPoint()),
                               popup->grab());
            painter.end();
            shot.save(QStringLiteral("%1/autotuning-series%2-open.png").arg(folder).arg(series));
            list->hidePopup();
            AutoTuningForm->StopReads();
        });
    }
}

TEST_F(AutoTuning, AnEditedValueIsWrittenWithEveryRowThenAllRowsAreReadAgain)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    qsizetype mark = 0;
    QString prompt;
    InWindow(port, [&] {
        DialogService::QueueModal([&](QDialog*) {
            prompt = InputValueForm->PrInforUiLabel->Caption();
            InputValueForm->InputEdit->setText(QStringLiteral("50.00"));
            InputValueForm->OKTransparentButtonClick(nullptr);
            return int(platform::mrOk);
        });
        AutoTuningForm->ParaProStringGridDblClickCell(Grid(), 1, 3);
        EXPECT_EQ(Cell(3, 1), QStringLiteral("50.00"));
        mark = port.Requests().size();
        DialogService::QueueShownModal(60000);
        AutoTuningForm->WriteTransparentButtonClick();
    });
    EXPECT_EQ(prompt, QStringLiteral("01-01: ") + Cell(1, 1) + QStringLiteral(" (0.10 ~ 600.00 )"))
        << "the prompt names the row and its limits";
    const QStringList sent = Sent(port, mark);
    ASSERT_GE(sent.size(), 15);
    EXPECT_EQ(sent.first(), QStringLiteral("FF0601011388"));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(sent[i].startsWith(QStringLiteral("FF06"))) << i;
    EXPECT_EQ(sent.mid(7), Reads({"0101", "0102", "0700", "0704", "0708", "0701", "0706", "0705"}))
        << "the re-read follows the writes; the tuning register is read, never written";
    EXPECT_EQ(port.drive.ParameterValue(1, 1), std::optional<quint16>(5000));
}

TEST_F(AutoTuning, ChoosingMotorTwoWritesTheChoiceThenReadsMotorTwosRows)
{
    linktest::DriveOnPort1 port(Config(4, false));
    ASSERT_TRUE(port.started);
    port.drive.SetParameterValue(5, 0x0A, 1);
    GoOnLine(false);
    qsizetype mark = 0;
    bool motor1Red = false;
    InWindow(port, [&] {
        DialogService::QueueModal([&](QDialog*) {
            motor1Red = MotorSelForm->PanelColor(MotorSelForm->Motor1Panel) == 0x0000FF;
            MotorSelForm->Motor2TransparentButtonClick();
            MotorSelForm->OKTransparentButtonClick();
            return int(platform::mrOk);
        });
        mark = port.Requests().size();
        AutoTuningForm->MotorSelTransparentButtonClick();
        EXPECT_TRUE(WaitUntil([&] { return !AutoTuningForm->RdTimer->isActive(); }, 20000));
    });
    EXPECT_TRUE(motor1Red) << "the dialog opens on the drive's motor";
    QStringList expected {QStringLiteral("FF06050A0002"), QStringLiteral("FF03050A000F")};
    expected << Reads({"0123", "0124", "050D", "050E", "050F", "0510", "0511", "0512", "0513",
                       "0514", "0515", "0500"});
    EXPECT_EQ(Sent(port, mark), expected);
    EXPECT_EQ(port.drive.ParameterValue(5, 0x0A), std::optional<quint16>(2));
}

// ---- the tuning run ---------------------------------------------------------------------------

// Consecutive equal frames (the polls of one wait) as one.
QStringList Collapsed(const QStringList& frames)
{
    QStringList out;
    for (const QString& f : frames)
        if (out.isEmpty() || out.last() != f)
            out << f;
    return out;
}

const QString kStop = QStringLiteral("FF0620000001");
const QString kRun = QStringLiteral("FF0620000002");
const QString kPoll = QStringLiteral("FF0321190004");

class TuningRun : public AutoTuning {
protected:
    // Opens the window, picks `method` and presses START with the messages answered as queued
    // by `before`; `during` runs while the run is on. Returns the frames from START on.
    QStringList Run(linktest::DriveOnPort1& port, int method, const std::function<void()>& before = {},
                    const std::function<void()>& during = {})
    {
        qsizetype mark = 0;
        InWindow(port, [&] {
            AutoTuningForm->TuneParaComboBox->setCurrentIndex(method);
            AutoTuningForm->TuneParaComboBoxChange();
            if (before)
                before();
            DialogService::QueueShownModal(60000); // the re-read's wait dialog
            mark = port.Requests().size();
            AutoTuningForm->TuneTransparentButtonClick();
            if (during)
                during();
            EXPECT_TRUE(WaitUntil([] { return !AutoTuningForm->Tuning()
                                                  && !AutoTuningForm->MonitorTimer->isActive()
                                                  && !AutoTuningForm->RdTimer->isActive(); },
                                  30000));
        });
        return Sent(port, mark);
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const platform::ShownDialog& d : DialogService::Shown())
            if (d.kind == platform::ShownDialog::Kind::Message)
                texts << d.caption + QStringLiteral(": ") + d.text;
        return texts;
    }
    QString Msg(int i) const { return logo->MsgStr[i]; }
};

TEST_F(TuningRun, MethodOneOfHarrowRunsWithoutAskingAndEndsInSuccessAndAReRead)
{
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    const QStringList sent = Collapsed(Run(port, 1));
    const QStringList expected = QStringList {kStop, kPoll, QStringLiteral("FF0600670001"), kRun, kPoll,
                                              QStringLiteral("FF0321180001")}
        + Reads({"0004", "0005", "0034", "0094", "006A", "0035", "0068", "0067"});
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Messages(), QStringList {QStringLiteral("Confirm: ") + Msg(34)});
    EXPECT_EQ(AutoTuningForm->TuneParaComboBox->currentIndex(), 1) << "the drive keeps the method";
    EXPECT_TRUE(AutoTuningForm->TuneTransparentButton->isEnabled());
    EXPECT_TRUE(AutoTuningForm->ReadTransparentButton->isEnabled());
}

TEST_F(TuningRun, TheMeterFollowsTheSpeedRegisterWhileTheDriveRuns)
{
    linktest::DriveOnPort1 port(Config(0, true));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions({8, false, false, false});
    GoOnLine(true);
    int highest = 0;
    Run(port, 1, {}, [&] {
        WaitUntil([&] {
            highest = std::max(highest, AutoTuningForm->SpeedGa120Meter->Digit());
            return !AutoTuningForm->Tuning();
        }, 20000);
    });
    EXPECT_EQ(highest, 6000);
    EXPECT_EQ(AutoTuningForm->SpeedGa120Meter->Digit(), 0) << "standstill shows 0";
}

struct AskCase {
    int series;
    int method;
    bool asks;
};

class Asking : public TuningRun, public ::testing::WithParamInterface<AskCase> {};

TEST_P(Asking, TheMethodThatTurnsTheMotorAsksFirstAndCancelSendsNothing)
{
    const AskCase p = GetParam();
    linktest::DriveOnPort1 port(Config(p.series, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    qsizetype mark = 0;
    InWindow(port, [&] {
        AutoTuningForm->TuneParaComboBox->setCurrentIndex(p.method);
        AutoTuningForm->TuneParaComboBoxChange();
        DialogService::ClearShown();
        DialogService::QueueAnswer(platform::mrCancel);
        mark = port.Requests().size();
        AutoTuningForm->TuneTransparentButtonClick();
        if (p.asks)
            EXPECT_FALSE(AutoTuningForm->Tuning());
        else
            EXPECT_TRUE(WaitUntil([&] { return !Sent(port, mark).isEmpty(); }, 10000));
        AutoTuningForm->StopReads();
    });
    const QString question = QStringLiteral("Caution: ") + Msg(36);
    EXPECT_EQ(Messages().contains(question), p.asks);
    if (p.asks)
        EXPECT_EQ(Sent(port, mark), QStringList()) << "Cancel sends nothing";
    else
        EXPECT_EQ(Sent(port, mark).value(0), kStop) << "the run starts with STOP";
}

INSTANTIATE_TEST_SUITE_P(Methods, Asking,
                         ::testing::Values(AskCase {4, 1, true}, AskCase {0, 2, true},
                                           AskCase {4, 2, false}, AskCase {0, 1, false}));

TEST_F(TuningRun, AHarrowErrorShowsTheDrivesTextAndYesResetsTheDrive)
{
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    port.drive.SetRegister(0x2118, 0x2100);
    const QStringList sent = Collapsed(Run(port, 1, [] { DialogService::QueueAnswer(platform::mrYes); }));
    const qsizetype at = sent.indexOf(QStringLiteral("FF0321180001"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent.mid(at + 1, 2), (QStringList {QStringLiteral("FF033321000A"), QStringLiteral("FF0620020002")}));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0], QStringLiteral("Caution: Auto tuning error   , ") + Msg(35));
}

TEST_F(TuningRun, AQuillErrorComesFromItsOwnRegisterAndYesSendsStop)
{
    linktest::DriveOnPort1 port(Config(2, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    port.drive.SetRegister(0x2304, 0x0021);
    const QStringList sent = Collapsed(Run(port, 1, [] { DialogService::QueueAnswer(platform::mrYes); }));
    const qsizetype at = sent.indexOf(QStringLiteral("FF0323040001"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent.mid(at + 1, 2), (QStringList {QStringLiteral("FF033321000A"), kStop}));
    EXPECT_FALSE(sent.contains(QStringLiteral("FF0321180001")));
}

// ---- the run's safe ends -------------------------------------------------------------------

TEST_F(TuningRun, ExitMidRunSendsStopAndNothingFollows)
{
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions({4, true, false, false});
    GoOnLine(false);
    qsizetype mark = 0;
    bool exitEnabled = false;
    InWindow(port, [&] {
        AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
        AutoTuningForm->TuneParaComboBoxChange();
        mark = port.Requests().size();
        AutoTuningForm->TuneTransparentButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return Sent(port, mark).count(kPoll) >= 6; }, 20000));
        exitEnabled = AutoTuningForm->ExitTransparentButton->isEnabled();
        AutoTuningForm->ExitTransparentButtonClick();
        EXPECT_FALSE(AutoTuningForm->MonitorTimer->isActive());
        testsupport::Pump(200);
    });
    EXPECT_TRUE(exitEnabled);
    const QStringList sent = Sent(port, mark);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.contains(kRun));
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent.mid(sent.size() - 2), (QStringList {kStop, QStringLiteral("FF0600670000")}))
        << "STOP, then the tuning register put back, are the last frames the window sends";
    EXPECT_EQ(port.drive.ReadRegister(0x2119).value_or(0xFFFF) & 3, 0) << "the drive stands still";
    EXPECT_FALSE(AutoTuningForm->Tuning());
}

// Exit while the drive's answer to a status read is on its way: STOP follows that answer, never
// taken out from under it (the answer dropped as another request's and STOP sent only after a
// time-out of its own).
TEST_F(TuningRun, ExitWhileAReadIsInFlightSendsStopRightAfterItsAnswer)
{
    linktest::DriveOnPort1 port(Config(0, true));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions({4, true, false, false});
    GoOnLine(true);
    // Long enough that the held answer is never timed out, however loaded the machine.
    form->ComSetupTimeout = form->ReplyTickLimit = 20000;
    QString history;
    bool stopped = false;
    InWindow(port, [&] {
        AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
        AutoTuningForm->TuneParaComboBoxChange();
        AutoTuningForm->TuneTransparentButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return Sent(port).contains(kRun); }, 20000));
        // RUN's own answer has reached the program before the drive holds its answers: a loaded
        // machine can leave it still on its way, and the link would then wait for it, held,
        // with no status read to follow.
        const qint64 answered = form->RequestsAnswered;
        ASSERT_TRUE(WaitUntil([&] { return form->RequestsAnswered > answered; }, 20000));
        form->MessageMemo->clear();
        // The held answer may be to a read the drive had already heard when it began to hold:
        // what counts is an answer waiting in the drive while the link waits for it.
        port.drive.HoldReplies();
        ASSERT_TRUE(WaitUntil([&] { return port.drive.HoldsReply() && form->RxTimer->isActive(); }, 20000))
            << "a request whose answer is held";
        QTimer::singleShot(50, [&] { port.drive.ReleaseReplies(); });
        AutoTuningForm->ExitTransparentButtonClick();
        stopped = (port.drive.ReadRegister(0x2119).value_or(3) & 3) == 0;
        history = form->MessageMemo->toPlainText();
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(history.contains(QStringLiteral("dropped"))) << history.toStdString();
    EXPECT_FALSE(history.contains(QStringLiteral("Communication Timeout"))) << history.toStdString();
}

// The drive goes silent in a run that never ends: the run limit passes while the status read
// waits out the link's pause before its retry, and STOP goes out in the read's place, not after
// its retries; the drive stops once the line lets it.
TEST_F(TuningRun, TheRunLimitSendsStopAheadOfAReadWaitingForItsRetry)
{
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions({4, true, false, false});
    GoOnLine(false);
    platform::ManualClock clock;
    platform::SetClockForTests(&clock);
    QStringList afterLimit;
    Run(port, 1, {}, [&] {
        ASSERT_TRUE(WaitUntil([&] {
            const QStringList s = Sent(port);
            const qsizetype at = s.lastIndexOf(kRun);
            return at >= 0 && s.mid(at).count(kPoll) >= 2;
        }, 20000));
        port.drive.SetSilence(2);
        // No event runs from here to the clock's step: the retry is still to go.
        ASSERT_TRUE(WaitUntil([&] { return form->TimeoutCount >= 1 && !form->RxTimer->isActive(); },
                              20000));
        const qsizetype mark = port.Requests().size();
        clock.Advance(TAutoTuningForm::RunLimitMs + 1000);
        ASSERT_TRUE(WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(3) & 3) == 0; },
                              20000)) << "the drive stops";
        afterLimit = port.Requests().mid(mark);
    });
    ASSERT_FALSE(afterLimit.isEmpty());
    EXPECT_EQ(afterLimit.first(), kStop) << afterLimit.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Messages(), QStringList {QStringLiteral("Error: Auto Tuning is not finished !!")});
}

struct LimitCase {
    const char* name;
    sim::TuningOptions options;
    bool runningBefore; // the drive runs when START is pressed
    qint64 advanceMs;
    const char* after;  // the frame after which the clock moves on
    bool methodWritten;
};

class Limits : public TuningRun, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, ALimitEndsTheRunWithStopAndAnErrorNeverWithSuccess)
{
    const LimitCase p = GetParam();
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions(p.options);
    GoOnLine(false);
    if (p.runningBefore)
        port.drive.SetRegister(0x2119, 0x0003);
    platform::ManualClock clock;
    platform::SetClockForTests(&clock);
    const QStringList sent = Run(port, 1, {}, [&] {
        const QString after = QString::fromLatin1(p.after);
        ASSERT_TRUE(WaitUntil([&] {
            const QStringList s = Sent(port);
            const qsizetype at = s.lastIndexOf(after);
            return at >= 0 && s.mid(at).count(kPoll) >= 2;
        }, 20000));
        clock.Advance(p.advanceMs - 1000);
        testsupport::Pump(50);
        EXPECT_TRUE(AutoTuningForm->Tuning()) << "not before the limit";
        clock.Advance(1001);
    });
    EXPECT_EQ(Messages(), QStringList {QStringLiteral("Error: Auto Tuning is not finished !!")});
    const qsizetype stop = sent.lastIndexOf(kStop);
    ASSERT_GT(stop, 0);
    // STOP, then the tuning register put back once the method may be in the drive, then the
    // re-read.
    const QStringList afterStop = p.methodWritten
        ? QStringList {QStringLiteral("FF0600670000")} + Reads({"0004"}) : Reads({"0004"});
    EXPECT_EQ(sent.mid(stop + 1, afterStop.size()), afterStop);
    EXPECT_EQ(sent.contains(QStringLiteral("FF0600670001")), p.methodWritten);
    EXPECT_FALSE(sent.contains(QStringLiteral("FF0321180001"))) << "no error register: no success";
}

INSTANTIATE_TEST_SUITE_P(
    Run, Limits,
    ::testing::Values(
        LimitCase {"Standstill", {4, false, false, true}, true, 30000, "FF0620000001", false},
        LimitCase {"NeverStarts", {4, false, true, false}, false, 10000, "FF0620000002", true},
        LimitCase {"NeverStops", {4, true, false, false}, false, 300000, "FF0620000002", true}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(TuningRun, ARefusedMethodWriteEndsTheRunWithStopBeforeRun)
{
    linktest::DriveOnPort1 port(Config(0, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    const QStringList sent = Collapsed(Run(port, 1, [&] { port.drive.SetException(0x0067, 0x03); }));
    const qsizetype at = sent.indexOf(QStringLiteral("FF0600670001"));
    ASSERT_GE(at, 0);
    EXPECT_FALSE(sent.contains(kRun));
    EXPECT_EQ(sent.mid(at + 1).value(0).left(6), QStringLiteral("FF0333")) << "the link reads the refusal's text";
    EXPECT_TRUE(sent.mid(at + 1).contains(kStop));
    EXPECT_EQ(Messages(), QStringList {QStringLiteral("Error: Auto Tuning is not finished !!")});
}

TEST_F(TuningRun, AbortOfTheLinkMidRunStopsTheRunAndLeavesTheWindowRefusingOffLine)
{
    linktest::DriveOnPort1 port(Config(0, false));
    ASSERT_TRUE(port.started);
    port.drive.SetTuningOptions({4, true, false, false});
    GoOnLine(false);
    bool buttonsBack = false;
    qsizetype afterAbort = 0;
    InWindow(port, [&] {
        AutoTuningForm->TuneParaComboBox->setCurrentIndex(1);
        AutoTuningForm->TuneParaComboBoxChange();
        AutoTuningForm->TuneTransparentButtonClick();
        ASSERT_TRUE(WaitUntil([&] { return Sent(port).contains(kRun); }, 20000));
        port.drive.SetSilence();
        DialogService::QueueAnswer(platform::mrAbort);
        ASSERT_TRUE(WaitUntil([&] { return !AutoTuningForm->Tuning(); }, 30000));
        EXPECT_FALSE(AutoTuningForm->MonitorTimer->isActive());
        buttonsBack = AutoTuningForm->ReadTransparentButton->isEnabled()
            && AutoTuningForm->ExitTransparentButton->isEnabled()
            && AutoTuningForm->TuneParaComboBox->isEnabled();
        ASSERT_FALSE(form->IsOnLine());
        DialogService::ClearShown();
        afterAbort = port.Requests().size();
        AutoTuningForm->TuneTransparentButtonClick();
        AutoTuningForm->ReadTransparentButtonClick();
        AutoTuningForm->WriteTransparentButtonClick();
    });
    EXPECT_TRUE(buttonsBack);
    const QString offLine = QStringLiteral("Cofirm: ") + Msg(1);
    EXPECT_EQ(Messages(), (QStringList {offLine, offLine, offLine}));
    EXPECT_EQ(Sent(port, afterAbort).filter(QStringLiteral("FF06")), QStringList());
}

// ---- a run that did not complete leaves nothing armed ----------------------------------------

struct ArmedCase {
    const char* name;
    bool rtu;
    enum { RunRefused, ExitBeforeRun, FaultTrip } how;
};

class NothingArmed : public TuningRun, public ::testing::WithParamInterface<ArmedCase> {};

// The drive takes the method write, then the run ends before the drive completed it: the window
// puts the tuning register back to what it read before START (here 0, no method), after STOP, and
// never reports success.
TEST_P(NothingArmed, TheTuningRegisterIsPutBackAfterStop)
{
    const ArmedCase p = GetParam();
    linktest::DriveOnPort1 port(Config(0, p.rtu));
    ASSERT_TRUE(port.started);
    sim::TuningOptions options;
    options.refusesRun = p.how == ArmedCase::RunRefused;
    options.runningPolls = 1000; // a trip comes long before the run would end
    port.drive.SetTuningOptions(options);
    GoOnLine(p.rtu);
    const QString method = QStringLiteral("FF0600670001");
    const QString putBack = QStringLiteral("FF0600670000");
    bool shownAfter = false;
    const QStringList sent = Collapsed(Run(port, 1, [&] {
        if (p.how == ArmedCase::ExitBeforeRun) {
            // The method write's echo is slow: Exit is pressed while it is on its way.
            form->ComSetupTimeout = form->ReplyTickLimit = 3 * testsupport::PatientReplyTicks();
            port.drive.SetReplyDelay(250);
        }
    }, [&] {
        switch (p.how) {
        case ArmedCase::RunRefused:
            break;
        case ArmedCase::ExitBeforeRun:
            ASSERT_TRUE(WaitUntil([&] { return Sent(port).contains(method); }, 20000));
            AutoTuningForm->ExitTransparentButtonClick();
            port.drive.ClearFaults();
            break;
        case ArmedCase::FaultTrip:
            ASSERT_TRUE(WaitUntil([&] { return Sent(port).contains(kRun); }, 20000));
            ASSERT_TRUE(WaitUntil([&] { return (port.drive.ReadRegister(0x2119).value_or(0) & 3) != 0; }, 20000));
            port.drive.ScheduleFaultCode(1, 6);
            break;
        }
    }));
    shownAfter = AutoTuningForm->TuneParaComboBox->currentIndex() == 0;
    EXPECT_EQ(port.drive.ReadRegister(0x0067), std::optional<quint16>(0)) << "the drive holds no method";
    const qsizetype at = sent.indexOf(method);
    ASSERT_GE(at, 0);
    const qsizetype back = sent.indexOf(putBack, at);
    ASSERT_GT(back, at) << sent.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sent[back - 1], kStop) << "STOP first, then the register put back";
    EXPECT_EQ(sent.contains(kRun), p.how != ArmedCase::ExitBeforeRun);
    switch (p.how) {
    case ArmedCase::RunRefused:
        EXPECT_EQ(Messages(), QStringList {QStringLiteral("Error: Auto Tuning is not finished !!")});
        EXPECT_TRUE(shownAfter) << "the re-read shows the method put back";
        break;
    case ArmedCase::ExitBeforeRun:
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_EQ(sent.last(), putBack) << "nothing after the register is put back";
        break;
    case ArmedCase::FaultTrip:
        EXPECT_EQ(Messages(), QStringList {QStringLiteral("Error: Auto Tuning is not finished !!\n"
                                                          "EF : External fault")});
        EXPECT_FALSE(sent.contains(QStringLiteral("FF0321180001"))) << "no error register: no success";
        EXPECT_TRUE(shownAfter);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NothingArmed,
    ::testing::Values(ArmedCase {"RunRefusedAscii", false, ArmedCase::RunRefused},
                      ArmedCase {"RunRefusedRtu", true, ArmedCase::RunRefused},
                      ArmedCase {"ExitBeforeRunAscii", false, ArmedCase::ExitBeforeRun},
                      ArmedCase {"ExitBeforeRunRtu", true, ArmedCase::ExitBeforeRun},
                      ArmedCase {"FaultTripAscii", false, ArmedCase::FaultTrip},
                      ArmedCase {"FaultTripRtu", true, ArmedCase::FaultTrip}),
    [](const ::testing::TestParamInfo<ArmedCase>& info) { return std::string(info.param.name); });

TEST_F(TuningRun, APutBackTheDriveRefusesIsSaidInTheBox)
{
    linktest::DriveOnPort1 port(Config(2, false));
    ASSERT_TRUE(port.started);
    sim::TuningOptions options;
    options.refusesRun = true;
    port.drive.SetTuningOptions(options);
    GoOnLine(false);
    Run(port, 1, {}, [&] {
        // Once the method is in, the drive takes no further write of the register.
        ASSERT_TRUE(WaitUntil([&] { return Sent(port).contains(QStringLiteral("FF0607050001")); }, 20000));
        port.drive.SetException(0x0705, 0x03);
    });
    EXPECT_EQ(port.drive.ReadRegister(0x0705), std::optional<quint16>(1));
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Messages().last(), QStringLiteral("Error: Auto Tuning is not finished !!\n"
                                                "The tuning method is still set in the drive !!"));
}

// torquin-sim as the program starts it (the wizard's registers on): a run completes on every
// series that has a tuning page.
struct SeriesRunCase {
    int series;
    bool rtu;
};

class DefaultSimulatedDrive : public TuningRun, public ::testing::WithParamInterface<SeriesRunCase> {};

TEST_P(DefaultSimulatedDrive, ATuningRunCompletes)
{
    const SeriesRunCase p = GetParam();
    // At the pseudo-terminal's own speed: the run's steps are the matter here, not the line's pace.
    const sim::ParsedOptions options = sim::ParseOptions(
        {QStringLiteral("--series"), QString::number(p.series), QStringLiteral("--mode"),
         p.rtu ? QStringLiteral("rtu") : QStringLiteral("ascii"), QStringLiteral("--pty-speed")});
    ASSERT_TRUE(options.error.isEmpty());
    linktest::DriveOnPort1 port(options.config);
    ASSERT_TRUE(port.started);
    GoOnLine(p.rtu);
    // The method that starts without the question: 2 on the Corvel series, 1 on the others.
    const int method = p.series == 4 ? 2 : 1;
    const QStringList sent = Collapsed(Run(port, method));
    EXPECT_TRUE(sent.contains(kRun)) << sent.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Messages(), QStringList {QStringLiteral("Confirm: ") + Msg(34)});
}

INSTANTIATE_TEST_SUITE_P(
    TuningSeries, DefaultSimulatedDrive,
    ::testing::Values(SeriesRunCase {0, false}, SeriesRunCase {2, true}, SeriesRunCase {4, false},
                      SeriesRunCase {4, true}, SeriesRunCase {6, true}, SeriesRunCase {9, false},
                      SeriesRunCase {9, true}),
    [](const ::testing::TestParamInfo<SeriesRunCase>& info) {
        return "Series" + std::to_string(info.param.series) + (info.param.rtu ? "Rtu" : "Ascii");
    });

TEST_F(AutoTuning, ATuningValueWithoutAnItemLeavesStartDisabledAndSmallRangesAreEditedFromAList)
{
    linktest::DriveOnPort1 port(Config(0, true));
    ASSERT_TRUE(port.started);
    port.drive.SetParameterValue(0, 0x67, 3); // the list holds methods 0..2
    GoOnLine(true);
    QStringList items;
    InWindow(port, [&] {
        EXPECT_EQ(AutoTuningForm->TuneParaComboBox->currentIndex(), -1);
        EXPECT_FALSE(AutoTuningForm->TuneTransparentButton->isEnabled());
        EXPECT_TRUE(AutoTuningForm->TuneDesLabel->text().isEmpty());
        for (int i = 0; i < AutoTuningForm->TuneParaComboBox->count(); ++i)
            items << AutoTuningForm->TuneParaComboBox->itemText(i);
        // Row 5 is the pole number, 2..8 without decimals: a list, not the edit box.
        DialogService::QueueModal([&](QDialog*) {
            EXPECT_TRUE(InputValueForm->InputComboBox->isVisibleTo(InputValueForm));
            EXPECT_FALSE(InputValueForm->InputEdit->isVisibleTo(InputValueForm));
            EXPECT_EQ(InputValueForm->InputComboBox->count(), 7);
            EXPECT_EQ(InputValueForm->InputComboBox->currentText(), QStringLiteral("4"));
            return int(platform::mrCancel);
        });
        AutoTuningForm->ParaProStringGridDblClickCell(Grid(), 5, 3);
        EXPECT_EQ(Cell(3, 5), QStringLiteral("4")) << "cancelled: the row keeps its value";
    });
    EXPECT_EQ(items, (QStringList {"0: No auto-tuning", "1: Static tuning (motor stands still)",
                                   "2: Rotating tuning (motor turns)"}));
}

} // namespace
