// The advanced tool's side of the link: its options reach the main window's link as soon as a
// widget changes them (the link never reads the widgets), and what the link hands back lands in
// the tool's log, counters and monitor.
#include "support/AnotherUser.h"
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "support/PseudoTerminal.h"

#include "advanced/Advance.h"
#include "advanced/HistoryLog.h"
#include "advanced/ReceiveMonitor.h"
#include "app/MainForm.h"
#include "app/texts/EnglishTexts.h"
#include "platform/ApdComPort.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FileDialogs.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "components/ui/Transbtn.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class AdvanceLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderForTests(folder.path());
        logo = testsupport::BuildProgramWindows();
    }
    void TearDown() override
    {
        testsupport::DestroyProgramWindows();
        platform::SetProgramFolderForTests(QString());
    }

    QTemporaryDir folder;
    std::unique_ptr<TLogoForm> logo;
};

struct OptionCase {
    const char* name;
    std::function<void(TAdvanceForm&)> change;
    std::function<bool(const TAdvanceLinkOptions&)> handed;
};

TEST_F(AdvanceLinkTest, EveryOptionReachesTheLinkWhenItsWidgetChanges)
{
    // What the tool's design shows is what the link starts with.
    EXPECT_EQ(MainForm->AdvanceLinkOptions, AdvanceForm->LinkOptions());
    EXPECT_TRUE(MainForm->AdvanceLinkOptions.CheckRule);

    const OptionCase cases[] = {
        {"no check characters", [](TAdvanceForm& f) { f.AddChksumCheckBox->setChecked(false); },
         [](const TAdvanceLinkOptions& o) { return !o.AddChecksum; }},
        {"no check rule", [](TAdvanceForm& f) { f.CheckRuleCheckBox->setChecked(false); },
         [](const TAdvanceLinkOptions& o) { return !o.CheckRule; }},
        {"Fletcher bytes", [](TAdvanceForm& f) { f.Vorne->setChecked(false); },
         [](const TAdvanceLinkOptions& o) { return o.Fletcher; }},
        {"monitor", [](TAdvanceForm& f) { f.Monitor->setChecked(true); },
         [](const TAdvanceLinkOptions& o) { return o.Monitor; }},
        {"flasher", [](TAdvanceForm& f) { f.Flasher->setChecked(true); },
         [](const TAdvanceLinkOptions& o) { return o.Flasher; }},
        {"waits, on opening", [](TAdvanceForm& f) {
             f.FirstTimeout = 120;
             f.SecondTimeout = 30;
             f.show();
         },
         [](const TAdvanceLinkOptions& o) {
             return o.FirstTimeoutMs == 120 && o.SecondTimeoutMs == 30;
         }},
    };
    for (const OptionCase& c : cases) {
        c.change(*AdvanceForm);
        EXPECT_TRUE(c.handed(MainForm->AdvanceLinkOptions)) << c.name;
        EXPECT_EQ(MainForm->AdvanceLinkOptions, AdvanceForm->LinkOptions()) << c.name;
    }
    AdvanceForm->hide();
}

TEST_F(AdvanceLinkTest, ATimeOutIsTheToolsOwnWhenItStopsOnItOrRunsAList)
{
    struct Case { bool stopOnTimeout; quint8 listRunning; bool taken; quint8 sendReady; };
    const Case cases[] = {
        {false, 0, false, 0}, // a single command: the link's ladder goes on
        {false, 1, true, 1},  // the list goes on with its next command
        {true, 0, true, 1},   // stopped: nothing is outstanding, the tool is ready
    };
    int count = 0;
    for (const Case& c : cases) {
        AdvanceForm->TimeOutCheckBox->setChecked(c.stopOnTimeout);
        AdvanceForm->ListRunning = c.listRunning;
        AdvanceForm->SendReady = 0;
        AdvanceForm->LogSentFrame(QStringLiteral(":FF0321100003CA"));
        EXPECT_EQ(AdvanceForm->TakeTimeout(), c.taken);
        EXPECT_EQ(AdvanceForm->SendReady, c.sendReady);
        EXPECT_EQ(AdvanceForm->StatusLine->PanelText(5), QString::number(++count));
        const QString top = AdvanceForm->MsgRichEdit->FirstLine();
        EXPECT_TRUE(top.contains(QStringLiteral("Send > :FF0321100003CA")));
        EXPECT_TRUE(top.endsWith(QStringLiteral("Receive > No response")));
        EXPECT_EQ(AdvanceForm->MsgRichEdit->LineColour(0), QColor(Qt::red));
    }
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(1), QString::number(count));
}

TEST_F(AdvanceLinkTest, TheHistoryLogShowsTheNewestLineOnTopInItsColour)
{
    THistoryLog* log = AdvanceForm->MsgRichEdit;
    AdvanceForm->ListRunning = 0;
    AdvanceForm->ErrorCheckBox->setChecked(false);
    for (int i = 0; i < 30000; ++i)
        AdvanceForm->LogSentFrame(QStringLiteral("F%1").arg(i));
    AdvanceForm->ShowReplyError(QStringLiteral(":FF8302"), QStringLiteral("CE2"));
    AdvanceForm->LogSentFrame(QStringLiteral("last"));
    ASSERT_EQ(log->LineCount(), 30001);
    EXPECT_TRUE(log->Line(0).contains(QStringLiteral("Send > last .......  ")));
    EXPECT_EQ(log->LineColour(0), QColor(Qt::black));
    EXPECT_TRUE(log->Line(1).endsWith(QStringLiteral("Send > F29999 .......  Receive > :FF8302")));
    EXPECT_EQ(log->LineColour(1), QColor(0x80, 0x00, 0x80));
    EXPECT_TRUE(log->Line(30000).contains(QStringLiteral("Send > F0 ")));
    EXPECT_TRUE(log->toPlainText().startsWith(log->Line(0) + QLatin1Char('\n') + log->Line(1)));
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(1), QStringLiteral("30001"));
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(3), QStringLiteral("1"));
    // Clear empties the log and the three counts.
    AdvanceForm->ClearTransparentButtonClick(AdvanceForm);
    EXPECT_EQ(log->LineCount(), 0);
    EXPECT_TRUE(log->toPlainText().isEmpty());
    for (int panel : {1, 3, 5})
        EXPECT_EQ(AdvanceForm->StatusLine->PanelText(panel), QStringLiteral("0"));
}

// Date and time of a send line come from one reading of the program's clock: a frame sent in the
// last hundredth of a day carries that day's date, the next one the new day's.
TEST_F(AdvanceLinkTest, TheSendLineStampIsOneReadingOfTheClock)
{
    platform::ManualClock clock(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 990)));
    platform::SetClockForTests(&clock);
    struct Case { qint64 advanceMs; QDate date; const char* time; };
    const Case cases[] = {
        {0, QDate(2024, 2, 29), "23:59:59:99"},
        {15, QDate(2024, 3, 1), "00:00:00:00"},
        {10, QDate(2024, 3, 1), "00:00:00:01"},
    };
    for (const Case& c : cases) {
        clock.Advance(c.advanceMs);
        AdvanceForm->LogSentFrame(QStringLiteral("FRAME"));
        const QString expected = QStringLiteral("[")
                               + platform::DateToStr(platform::EncodeDate(c.date.year(), c.date.month(),
                                                                          c.date.day()))
                               + QStringLiteral(" ") + QLatin1String(c.time)
                               + QStringLiteral("] Send > FRAME .......  ");
        EXPECT_EQ(AdvanceForm->MsgRichEdit->FirstLine(), expected) << c.time;
    }
    platform::SetClockForTests(nullptr);
}

TEST_F(AdvanceLinkTest, ASingleReadKeepsItsRegistersInEveryRadix)
{
    // Station FF, function 03, 4 bytes: 4142h and 0005h, then the two check bytes.
    const QByteArray reply = QByteArray::fromHex("FF030441420005") + QByteArray(2, '\0');
    AdvanceForm->ListRunning = 0;
    AdvanceForm->ShowCommandReply(QStringLiteral("FF0321000002"), reply,
                                  QStringLiteral(":FF030441420005..\\x0D\\x0A"));
    EXPECT_EQ(AdvanceForm->RxHexTexts,
              (QStringList {QStringLiteral("4142H"), QStringLiteral("0005H")}));
    EXPECT_EQ(AdvanceForm->RxDecTexts,
              (QStringList {QStringLiteral("16706"), QStringLiteral("5")}));
    EXPECT_EQ(AdvanceForm->RxBinTexts,
              (QStringList {QStringLiteral("0100.0001-0100.0010"),
                            QStringLiteral("0000.0000-0000.0101")}));
    EXPECT_EQ(AdvanceForm->SendReady, 1);
    // A write's echo keeps the texts of the last read.
    AdvanceForm->ShowCommandReply(QStringLiteral("FF0621000001"),
                                  QByteArray::fromHex("FF06210000010000"), QString());
    EXPECT_EQ(AdvanceForm->RxHexTexts.size(), 2);
}

TEST_F(AdvanceLinkTest, MonitoredBytesAreCutIntoLinesOnlyWhileTheMonitorRuns)
{
    // The monitor listens on a plain pseudo-terminal of the test's own.
    testsupport::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    ASSERT_TRUE(testsupport::BindPort(folder.path(), 1, line.SlavePath()));
    MainForm->ApdComPort1->SetComNumber(1);
    MainForm->ModbusMode = 1;
    MainForm->OperatingMode = omAdvance;
    AdvanceForm->MonitorClick(AdvanceForm);
    AdvanceForm->WordCntLabeledEdit->setText(QStringLiteral("4"));
    const auto memo = [] { return AdvanceForm->RxMemo->toPlainText(); };

    AdvanceForm->RUNmonitorTransparentButtonClick(AdvanceForm);
    EXPECT_TRUE(MainForm->ApdComPort1->Open());
    EXPECT_FALSE(AdvanceForm->RUNmonitorTransparentButton->isEnabled());
    EXPECT_FALSE(AdvanceForm->Connection->isEnabled());
    ASSERT_TRUE(line.Write(QByteArray::fromHex("01020304050607")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return MainForm->RxLineText.size() == 12; }, 5000));
    EXPECT_EQ(memo(), QStringLiteral("\\x01\\x02\\x03\\x04"));
    // STOP shows the half line and closes the port.
    AdvanceForm->STOPmonitorTransparentButtonClick(AdvanceForm);
    EXPECT_EQ(memo(), QStringLiteral("\\x01\\x02\\x03\\x04\n\\x05\\x06\\x07"));
    EXPECT_FALSE(MainForm->ApdComPort1->Open());
    EXPECT_TRUE(AdvanceForm->RUNmonitorTransparentButton->isEnabled());
    EXPECT_TRUE(AdvanceForm->Connection->isEnabled());
    // Bytes that arrive while the monitor is idle make no line.
    QString idle;
    AdvanceForm->MonitorBytes(QByteArray::fromHex("AABB"), true, idle);
    EXPECT_TRUE(idle.isEmpty());

    // Clear leaves one empty line; a count that is no number is refused at RUN.
    AdvanceForm->ClearRecTransparentButtonClick(AdvanceForm);
    EXPECT_TRUE(memo().isEmpty());
    platform::ScriptedDialogs dialogs;
    AdvanceForm->WordCntLabeledEdit->setText(QStringLiteral("x"));
    AdvanceForm->RUNmonitorTransparentButtonClick(AdvanceForm);
    ASSERT_EQ(platform::DialogService::Shown().size(), 1u);
    EXPECT_EQ(platform::DialogService::Shown()[0].text, LogoForm->MsgStr[22]);
    EXPECT_TRUE(AdvanceForm->RUNmonitorTransparentButton->isEnabled());
    EXPECT_FALSE(MainForm->ApdComPort1->Open());
}

// The monitor's RUN (and the step command before it) opens the port as Com Setup's Test does,
// and says the same when it cannot:
// "doesn't exist" for a number that leads to no device, else the device, the system's reason and
// the way out. A port another program has locked is left to it.
TEST_F(AdvanceLinkTest, TheMonitorSaysWhyThePortDidNotOpenAsTheTestDoes)
{
    testsupport::PseudoTerminal held;
    ASSERT_TRUE(held.IsOpen());
    testsupport::ForeignDeviceLock other(held.SlavePath());
    if (!other.Held())
        GTEST_SKIP() << other.Why().toStdString();
    testsupport::LockedPseudoTerminal locked;
    ASSERT_FALSE(locked.SlavePath().isEmpty());
    const QString gone = folder.filePath(QStringLiteral("gone"));
    const struct {
        const char* what;
        QString device;
        QStringList said; // empty: the Test's "doesn't exist"
    } cases[] = {
        {"no device", gone, {}},
        {"a device that does not open", locked.SlavePath(),
         {locked.SlavePath(), QString::fromLocal8Bit(std::strerror(EIO))}},
        {"locked by another program", held.SlavePath(),
         {held.SlavePath(), QStringLiteral("in use by another program")}},
    };
    MainForm->ApdComPort1->SetComNumber(1);
    MainForm->OperatingMode = omAdvance;
    AdvanceForm->MonitorClick(AdvanceForm);
    AdvanceForm->WordCntLabeledEdit->setText(QStringLiteral("4"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptedDialogs dialogs;
        ASSERT_TRUE(testsupport::BindPort(folder.path(), 1, c.device));
        MainForm->ApdComPort1->SetComNumber(1);
        AdvanceForm->RUNmonitorTransparentButtonClick(AdvanceForm);
        ASSERT_EQ(platform::DialogService::Shown().size(), 1u);
        const platform::ShownDialog shown = platform::DialogService::Shown()[0];
        if (c.said.isEmpty())
            EXPECT_EQ(shown.text, EnglishDesignTexts().MsgStr[18]);
        for (const QString& part : c.said)
            EXPECT_TRUE(shown.text.contains(part)) << shown.text.toStdString();
        EXPECT_EQ(shown.caption, QStringLiteral("Error Message"));
        EXPECT_FALSE(MainForm->ApdComPort1->Open());
        EXPECT_TRUE(AdvanceForm->RUNmonitorTransparentButton->isEnabled());
        // The step command before the monitor says the same, and its step is not taken.
        const QString step = AdvanceForm->Button1->text();
        AdvanceForm->Button1Click(AdvanceForm);
        ASSERT_EQ(platform::DialogService::Shown().size(), 2u);
        EXPECT_EQ(platform::DialogService::Shown()[1].text, shown.text);
        EXPECT_EQ(AdvanceForm->Button1->text(), step);
    }
    EXPECT_TRUE(held.Read().isEmpty());
}

// A monitor left running for a shift keeps its last lines up to its bound: the oldest go, the
// first line says how many went, Save writes what it holds, and the memory it takes levels off.
TEST_F(AdvanceLinkTest, TheMonitorKeepsItsLastLinesAndSaysHowManyWereDropped)
{
    testsupport::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    ASSERT_TRUE(testsupport::BindPort(folder.path(), 1, line.SlavePath()));
    MainForm->ApdComPort1->SetComNumber(1);
    MainForm->OperatingMode = omAdvance;
    AdvanceForm->MonitorClick(AdvanceForm);
    AdvanceForm->WordCntLabeledEdit->setText(QStringLiteral("20"));
    AdvanceForm->RUNmonitorTransparentButtonClick(AdvanceForm);
    constexpr int kBound = 10000;
    AdvanceForm->RxMemo->SetMaximumLines(kBound);

    // Line i: its number in the first four bytes, then sixteen bytes of pattern.
    const auto lineBytes = [](int i) {
        QByteArray b(20, char(0xA5));
        for (int k = 0; k < 4; ++k)
            b[k] = char(quint32(i) >> (24 - 8 * k));
        return b;
    };
    QString& inProgress = MainForm->RxLineText;
    int fed = 0;
    const auto feed = [&](int upTo) {
        for (; fed < upTo; fed += 100) {
            QByteArray chunk;
            for (int i = fed; i < fed + 100; ++i)
                chunk += lineBytes(i);
            AdvanceForm->MonitorBytes(chunk, true, inProgress);
        }
    };
    const auto lineText = [&](int i) {
        TMonitorLine none;
        TMonitorSettings rtu;
        rtu.Rtu = true;
        return FeedMonitor(none, lineBytes(i), rtu).value(0);
    };
    // Heap in use, large blocks (mapped on their own) included.
    const auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks + m.hblkhd);
    };

    feed(2 * kBound);
    const qint64 atTwice = inUse();
    feed(4 * kBound);
    const qint64 atFourTimes = inUse();

    QTextDocument* doc = AdvanceForm->RxMemo->document();
    EXPECT_EQ(doc->blockCount(), kBound + 1);
    EXPECT_EQ(doc->firstBlock().text(), QStringLiteral("... 30,000 earlier lines dropped"));
    EXPECT_EQ(doc->findBlockByNumber(1).text(), lineText(3 * kBound));
    EXPECT_EQ(doc->lastBlock().text(), lineText(4 * kBound - 1));
    // Twice as many lines more cost no more than a little of what one bound of lines takes.
    EXPECT_LT(atFourTimes - atTwice, 1 << 20) << "bytes in use grew from " << atTwice << " to "
                                               << atFourTimes;

    // Save writes what the monitor shows, the note first.
    platform::ScriptedDialogs dialogs;
    const QString saved = folder.filePath(QStringLiteral("rx.txt"));
    platform::TFileDialog::QueueFileName(saved);
    AdvanceForm->SaveTransparentButtonClick(AdvanceForm);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"),
                                                                       Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kBound + 1);
    EXPECT_EQ(lines.first(), QStringLiteral("... 30,000 earlier lines dropped"));
    EXPECT_EQ(lines.last(), lineText(4 * kBound - 1));
    AdvanceForm->STOPmonitorTransparentButtonClick(AdvanceForm);

    // Clear forgets the dropped lines; the next line starts a memo of its own.
    AdvanceForm->ClearRecTransparentButtonClick(AdvanceForm);
    AdvanceForm->RUNmonitorTransparentButtonClick(AdvanceForm);
    AdvanceForm->MonitorBytes(lineBytes(7), true, inProgress);
    AdvanceForm->STOPmonitorTransparentButtonClick(AdvanceForm);
    EXPECT_EQ(AdvanceForm->RxMemo->toPlainText(), lineText(7) + QStringLiteral("\n"));
}

TEST_F(AdvanceLinkTest, SearchFindsEachOccurrenceInTurnThenSaysSo)
{
    platform::ScriptedDialogs dialogs;
    AdvanceForm->RxMemo->setPlainText(QStringLiteral("ab FF ab\nFF end"));
    AdvanceForm->SearchTransparentButtonClick(AdvanceForm);
    AdvanceForm->FindDialog1Find(QStringLiteral("FF"));
    EXPECT_EQ(AdvanceForm->RxMemo->textCursor().selectionStart(), 3);
    AdvanceForm->FindDialog1Find(QStringLiteral("FF"));
    EXPECT_EQ(AdvanceForm->RxMemo->textCursor().selectionStart(), 9);
    EXPECT_TRUE(platform::DialogService::Shown().empty());
    AdvanceForm->FindDialog1Find(QStringLiteral("FF"));
    ASSERT_EQ(platform::DialogService::Shown().size(), 1u);
    EXPECT_EQ(platform::DialogService::Shown()[0].text, LogoForm->MsgStr[33]);
    EXPECT_EQ(platform::DialogService::Shown()[0].caption, QStringLiteral("Cofirm"));
    EXPECT_EQ(AdvanceForm->RxMemo->textCursor().position(), 0);
    AdvanceForm->FindDialog1Find(QStringLiteral("ff"));
    EXPECT_EQ(platform::DialogService::Shown().size(), 2u) << "exact case";
}

} // namespace
