// The main window's link start, refusals of the identification reply (on a pseudo-terminal
// that answers by hand), the LED double-click, the history line, the close sequence, and the
// titles the window system shows.
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "app/SingleInstance.h"
#include "app/HistoryLine.h"
#include <QUuid>
#include "app/link/Checksums.h"
#include "app/texts/EnglishTexts.h"
#include "app/Com_setup.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "advanced/Advance.h"
#include "components/grid/core/Progrid.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTextEdit>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

QByteArray AsciiReply(const QByteArray& message)
{
    return ':' + message.toHex().toUpper()
         + QByteArray::number(CalcLRC(message), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

class MainFormShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::UseFolderWithPort(folder.path(), 1, pty.SlavePath());
        logo = testsupport::BuildWindows<AdvanceForm>();
        form = MainForm;
        form->ApdComPort1->SetComNumber(1);
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }

    // Waits for the identification request and answers it with series and group count.
    void AnswerIdentification(int series, int groupCount)
    {
        form->Initial();
        form->TxTimer->start();
        ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("\r\n"); }));
        EXPECT_EQ(pty.Received(), QByteArray(":FF0321100003CA\r\n"));
        QByteArray message = QByteArray::fromHex("FF0306");
        message += char(series);
        message += char(0);
        message += char(0);
        message += char(groupCount);
        message += QByteArray::fromHex("00D7");
        pty.Write(AsciiReply(message));
    }

    bool Shown(const QString& text) const
    {
        for (const auto& d : DialogService::Shown())
            if (d.text == text)
                return true;
        return false;
    }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    testsupport::PseudoTerminal pty;
    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

TEST_F(MainFormShellTest, LinkStartLeavesTheIdentificationWaitingOffLine)
{
    form->DriveUiLabel->SetCaption(QStringLiteral("Quill"));
    form->Initial();
    ASSERT_EQ(form->RequestQueue.Size(), 2);
    EXPECT_EQ(form->RequestQueue.At(0).Kind, rkIdentify);
    EXPECT_EQ(form->RequestQueue.At(0).Text, QStringLiteral("FF0321100003"));
    EXPECT_EQ(form->RequestQueue.At(1).Kind, rkSeriesSetup);
    EXPECT_FALSE(form->RequestQueue.At(1).HasText);
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->ApdComPort1->Open());
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_EQ(form->StatusLine->PanelText(1), QStringLiteral("Off - Line"));
    EXPECT_EQ(form->DriveUiLabel->Caption(), QString());
    EXPECT_EQ(form->LinkUp, 1);
    EXPECT_FALSE(form->AutoTuning->isEnabled());
}

TEST_F(MainFormShellTest, BrandVariant2StartsWithItsOwnRequestsAndPollsWithKind53)
{
    LogoForm->BrandVariant = 2;
    form->Initial();
    ASSERT_EQ(form->RequestQueue.Size(), 3);
    EXPECT_EQ(form->RequestQueue.At(0).Kind, rkAltIdentify);
    EXPECT_EQ(form->RequestQueue.At(1).Kind, rkAltAddress);
    EXPECT_EQ(form->RequestQueue.At(2).Kind, rkAltStatus);
    form->FlushQueues();
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("\r\n"); }));
    EXPECT_EQ(pty.Received().mid(0, 13), QByteArray(":FF032100000B"));
    EXPECT_EQ(form->RequestQueue.Front().Kind, rkAltStatusPoll);
}

TEST_F(MainFormShellTest, AnUnknownSeriesIsRefusedAndTheChainStops)
{
    AnswerIdentification(7, 9);
    ASSERT_TRUE(WaitUntil([&] { return Shown(QStringLiteral("ID code = 7. Can't identify this drive !")); }));
    EXPECT_EQ(form->LinkUp, 0);
    pty.ClearReceived();
    testsupport::Pump(100);
    EXPECT_TRUE(pty.Read().isEmpty()); // kind 21 is not sent
    EXPECT_FALSE(form->TxTimer->isActive());
}

TEST_F(MainFormShellTest, AGroupCountThatDoesNotFitEndsTheIdentification)
{
    AnswerIdentification(2, 15); // the series reports group names: 0..14 fit
    ASSERT_TRUE(WaitUntil([&] { return Shown(QStringLiteral("Initial drive failed !!")); }));
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_EQ(form->RequestQueue.Front().Kind, rkIdentify);
}

TEST_F(MainFormShellTest, AGroupCountOf19FitsASeriesWithoutGroupNames)
{
    AnswerIdentification(0, 19);
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("\r\n") && form->AddressInfo.GroupCount == 19; }));
    EXPECT_EQ(form->DriveUiLabel->Caption(), QStringLiteral("Harrow"));
    EXPECT_TRUE(DialogService::Shown().empty());
}

TEST_F(MainFormShellTest, HistoryLineIsDateTimeArrowMessage)
{
    form->ShowHistoryMsg(QStringLiteral("Communication Timeout"));
    const QString line = form->MessageMemo->toPlainText();
    EXPECT_TRUE(line.endsWith(QStringLiteral(" > Communication Timeout")));
    EXPECT_GT(line.indexOf(QStringLiteral(" > ")), 8);
}

// The reply of a read of `registers` registers in ASCII as the history spells it: the colon,
// station, function, byte count, data and a check (here a wrong one) in hex, CR LF as hex.
QString AsciiReadReply(int registers)
{
    QString text = QStringLiteral(":FF03") + QStringLiteral("%1").arg(2 * registers, 2, 16, QLatin1Char('0')).toUpper();
    for (int i = 0; i < registers; ++i)
        text += QStringLiteral("%1").arg(0x1000 + i, 4, 16, QLatin1Char('0')).toUpper();
    return text + QStringLiteral("5A\\x0D\\x0A");
}

// A line of dropped bytes shows the first 64 of them and how many there were; the verdict on a
// request's own reply is shown whole, up to the longest Modbus frame (256 bytes in RTU, 513
// characters in ASCII), and cut there only when more came. The text before "> " stays exactly as
// the link wrote it, and a shorter line or one without bytes is left whole.
TEST(HistoryLines, DroppedBytesAreCutToTheFirst64AndAVerdictIsShownWhole)
{
    const QString rtu600 = QString(QStringLiteral("FF")).repeated(600);
    const QString ascii64 = QStringLiteral(":") + QString(QStringLiteral("A")).repeated(61)
                          + QStringLiteral("\\x0D\\x0A");
    const QString checksum = QStringLiteral("Checksum Error !! Receive Data > ");
    const QString late = QStringLiteral("Late reply dropped !! Receive Data > ");
    const QString foreign = QStringLiteral("Reply to another request dropped !! Receive Data > ");
    // 14 registers: 67 characters, the LRC's last digit the 65th; 20 registers: 91 characters.
    const QString read14 = AsciiReadReply(14);
    const QString read20 = AsciiReadReply(20);
    // The longest ASCII frame: 255 bytes as hex after the colon, with CR LF (513 characters), and
    // a babble of 600 characters ended by the gathering (a control character among them).
    const QString ascii513 = QStringLiteral(":") + QString(QStringLiteral("B")).repeated(510)
                           + QStringLiteral("\\x0D\\x0A");
    const QString ascii600 = QStringLiteral("\\x13") + QString(QStringLiteral(":")).repeated(599);
    struct Case {
        const char* what;
        QString msg;
        bool ascii;
        QString shown;
    };
    const Case cases[] = {
        {"RTU, 600 bytes dropped", late + rtu600, false, late + rtu600.left(128) + QStringLiteral(" ... (600 bytes)")},
        {"RTU, 65 bytes of another request's", foreign + rtu600.left(130), false,
         foreign + rtu600.left(128) + QStringLiteral(" ... (65 bytes)")},
        {"RTU, a broken reply of 64 bytes", checksum + rtu600.left(128), false, checksum + rtu600.left(128)},
        {"RTU, a broken reply of 256 bytes, the longest frame", checksum + rtu600.left(512), false,
         checksum + rtu600.left(512)},
        {"RTU, 600 bytes taken as a broken reply", checksum + rtu600, false,
         checksum + rtu600.left(512) + QStringLiteral(" ... (600 bytes)")},
        {"ASCII, 64 bytes with CR LF as hex", checksum + ascii64, true, checksum + ascii64},
        {"ASCII, a broken reply of 14 registers keeps its LRC", checksum + read14, true, checksum + read14},
        {"ASCII, a broken reply of 20 registers keeps its data", checksum + read20, true, checksum + read20},
        {"ASCII, a broken reply of the longest frame", checksum + ascii513, true, checksum + ascii513},
        {"ASCII, 600 characters taken as a broken reply", checksum + ascii600, true,
         checksum + ascii600.left(4 + 512) + QStringLiteral(" ... (600 bytes)")},
        {"ASCII, a late reply of 14 registers dropped", late + read14, true,
         late + read14.left(64) + QStringLiteral(" ... (67 bytes)")},
        {"ASCII, a byte past 64 written as hex", foreign + ascii64 + QStringLiteral("\\x00:"), true,
         foreign + ascii64 + QStringLiteral(" ... (66 bytes)")},
        {"no bytes", QStringLiteral("Communication Timeout"), false, QStringLiteral("Communication Timeout")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::ShownMessage(c.msg, c.ascii).toStdString(), c.shown.toStdString()) << c.what;
}

// A second master on the line for a shift: the pane keeps its last lines, the newest last, and
// takes no undo history that would keep every line anyway; a 600-byte drop is shown cut.
TEST_F(MainFormShellTest, TheHistoryKeepsItsLastLinesNewestLast)
{
    const int lines = 50000;
    for (int i = 1; i <= lines; ++i)
        form->ShowHistoryMsg(QStringLiteral("Reply to another request dropped !! line %1").arg(i));
    const QTextDocument* doc = form->MessageMemo->document();
    EXPECT_EQ(doc->blockCount(), history::MaximumLines);
    EXPECT_TRUE(doc->firstBlock().text().endsWith(
        QStringLiteral(" > Reply to another request dropped !! line %1").arg(lines - history::MaximumLines + 1)))
        << doc->firstBlock().text().toStdString();
    EXPECT_TRUE(doc->lastBlock().text().endsWith(
        QStringLiteral(" > Reply to another request dropped !! line %1").arg(lines)));
    EXPECT_FALSE(doc->isUndoAvailable());

    form->ModbusMode = 1;
    form->ShowHistoryMsg(QStringLiteral("Late reply dropped !! Receive Data > ")
                         + QString(QStringLiteral("01")).repeated(600));
    const QString last = doc->lastBlock().text();
    EXPECT_TRUE(last.endsWith(QStringLiteral(" > Late reply dropped !! Receive Data > ")
                              + QString(QStringLiteral("01")).repeated(64) + QStringLiteral(" ... (600 bytes)")))
        << last.toStdString();
    EXPECT_EQ(doc->blockCount(), history::MaximumLines);
}

TEST_F(MainFormShellTest, DoubleClickOnLineAsksAndGoesOffLineOnYes)
{
    form->ComStatusGaLED->SetCaption(QStringLiteral("On Line"));
    form->TxTimer->start();
    DialogService::QueueAnswer(platform::mrNo);
    form->ComStatusGaLEDDblClick(nullptr);
    EXPECT_TRUE(form->TxTimer->isActive());
    DialogService::QueueAnswer(platform::mrYes);
    form->ComStatusGaLEDDblClick(nullptr);
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_EQ(form->ComStatusGaLED->Caption(), QStringLiteral("Off Line"));
    EXPECT_TRUE(Shown(EnglishDesignTexts().MsgStr[4]));
}

TEST_F(MainFormShellTest, CloseWritesDefaultPrjAndCmlAndStopsTheLink)
{
    AdvanceForm->CmdProStringGrid->SetCells(1, 1, QStringLiteral("FF0321000002"));
    form->TxTimer->start();
    form->close();
    QFile prj(folder.filePath(QStringLiteral("default.prj")));
    ASSERT_TRUE(prj.open(QIODevice::ReadOnly));
    const QByteArray text = prj.readAll();
    EXPECT_TRUE(text.startsWith("[Language]\r\nLangID="));
    EXPECT_EQ(text.count("\r\n"), 35);
    EXPECT_TRUE(text.contains("\r\n[ComSetup Form]\r\nCom port    ="));
    EXPECT_TRUE(text.endsWith("ComboBox4=-1\r\n") || text.contains("\r\nComboBox4="));
    QFile cml(folder.filePath(QStringLiteral("default.cml")));
    ASSERT_TRUE(cml.open(QIODevice::ReadOnly));
    const QByteArray list = cml.readAll();
    EXPECT_TRUE(list.startsWith("[Com Setup]\r\n"));
    EXPECT_TRUE(list.contains("\r\nCommand List      = FF0321000002\r\n"));
    EXPECT_TRUE(list.endsWith("\r\n"));
    EXPECT_FALSE(form->TxTimer->isActive());
    EXPECT_FALSE(form->ComStatusGaLED->Checked());
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(MainFormShellTest, AtExitDefaultCmlIsTheToolsListAsShown)
{
    // The tool always composes the whole file, so the exit writes it over the one read at start.
    QFile cml(folder.filePath(QStringLiteral("default.cml")));
    ASSERT_TRUE(cml.open(QIODevice::WriteOnly));
    cml.write("[Com Setup]\r\nsaved\r\n");
    cml.close();
    AdvanceForm->CmdProStringGrid->SetCells(1, 1, QStringLiteral("FF0621010005"));
    form->close();
    ASSERT_TRUE(cml.open(QIODevice::ReadOnly));
    const QByteArray list = cml.readAll();
    EXPECT_TRUE(list.contains("\r\nCommand List      = FF0621010005\r\n"));
    EXPECT_FALSE(list.contains("saved"));
}

TEST_F(MainFormShellTest, AFailedSettingsWriteIsReportedAndTheCloseGoesOn)
{
    QDir(folder.path()).mkdir(QStringLiteral("default.prj")); // a folder where the file goes
    form->TxTimer->start();
    form->close();
    bool reported = false;
    for (const auto& d : DialogService::Shown())
        reported |= d.text.startsWith(QStringLiteral("Can't write default.prj"));
    EXPECT_TRUE(reported);
    EXPECT_FALSE(form->TxTimer->isActive());
}

TEST_F(MainFormShellTest, TheAdvancedToolsOptionsShapeTheFrameAndItsLogTakesTheReply)
{
    form->Initial();
    form->FlushQueues();
    form->OperatingMode = omAdvance;
    // One register answers a request for three: taken as it stands without the rule check.
    AdvanceForm->CheckRuleCheckBox->setChecked(false);
    AdvanceForm->SendReady = 0;
    form->QueueRequest(rkAdvanceCommand, QStringLiteral("FF0321100003"));
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().endsWith("\r\n"); }));
    EXPECT_EQ(pty.Received(), QByteArray(":FF0321100003CA\r\n"));
    EXPECT_TRUE(AdvanceForm->MsgRichEdit->toPlainText().contains(
        QStringLiteral("Send > :FF0321100003CA\\x0D\\x0A .......  ")));
    EXPECT_EQ(AdvanceForm->StatusLine->PanelText(1), QStringLiteral("1"));
    pty.Write(AsciiReply(QByteArray::fromHex("FF03024142")));
    ASSERT_TRUE(WaitUntil([&] { return AdvanceForm->SendReady == 1; }))
        << AdvanceForm->MsgRichEdit->toPlainText().toStdString() << form->MessageMemo->toPlainText().toStdString()
        << " rx=" << form->Rx.RxByteCount << " active=" << form->RxTimer->isActive() << " tx=" << form->TxTimer->isActive() << " answered=" << form->RequestsAnswered << " mode=" << int(form->OperatingMode) << " q=" << form->RequestQueue.Size();
    EXPECT_EQ(AdvanceForm->RxHexTexts, QStringList {QStringLiteral("4142H")});
    EXPECT_EQ(AdvanceForm->RxAsciiTexts, QStringList {QStringLiteral("AB")});
    EXPECT_TRUE(AdvanceForm->MsgRichEdit->toPlainText().contains(QStringLiteral("Receive > :FF03024142")));

    // Without check characters the text goes out as typed; with the monitor on no reply is awaited.
    pty.ClearReceived();
    AdvanceForm->AddChksumCheckBox->setChecked(false);
    AdvanceForm->Monitor->setChecked(true);
    form->QueueRequest(rkAdvanceCommand, QStringLiteral("FF0321100003"));
    form->TxTimer->start();
    ASSERT_TRUE(WaitUntil([&] { return pty.Read().size() == 12; }));
    EXPECT_EQ(pty.Received(), QByteArray("FF0321100003"));
    EXPECT_FALSE(form->RxTimer->isActive());
}

TEST_F(MainFormShellTest, ASecondInstanceAsksTheFirstToComeForwardAndEnds)
{
    // A name of its own, so a program running on this machine does not get in the way.
    TSingleInstance::SetDefaultNameForTests(
        QStringLiteral("torquin-test-") + QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(form->FormCreate());
    TMainForm second;
    EXPECT_FALSE(second.FormCreate());
    // The second one wrote nothing.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("default.prj"))));
    TSingleInstance::SetDefaultNameForTests(QString());
}

// A start whose lock cannot be decided (a folder stands where the lock file belongs) or whose
// lock cannot answer later starts (a folder stands where its socket belongs) runs, and its
// history says so once.
TEST_F(MainFormShellTest, AStartWithoutAUsableLockRunsAndSaysSoOnce)
{
    const struct {
        const char* inTheWay; // the name a folder takes
        const char* said;     // what the history names
    } cases[] = {
        {".lock", ".lock: not a plain file"},
        {".socket", ".socket: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        const QString name = QStringLiteral("torquin-test-") + QUuid::createUuid().toString(QUuid::Id128);
        TSingleInstance::SetDefaultNameForTests(name);
        QTemporaryDir locks;
        ASSERT_TRUE(QDir(locks.path()).mkdir(name + QLatin1String(c.inTheWay)));
        platform::InstanceLock::SetFolderForTests(locks.path());
        form->AdoptInstance(nullptr); // a start of its own
        const QString before = form->MessageMemo->toPlainText();
        const bool started = form->FormCreate();
        platform::InstanceLock::SetFolderForTests(QString());
        TSingleInstance::SetDefaultNameForTests(QString());
        EXPECT_TRUE(started);
        const QString history = form->MessageMemo->toPlainText().mid(before.size());
        EXPECT_EQ(history.count(QStringLiteral("Single instance lock not usable (")), 1) << history.toStdString();
        EXPECT_TRUE(history.contains(name + QLatin1String(c.said))) << history.toStdString();
        if (QLatin1String(c.inTheWay) == QLatin1String(".socket")) {
            EXPECT_FALSE(QFile::exists(QDir(locks.path()).filePath(name + QStringLiteral(".lock"))))
                << "a lock that cannot answer is let go";
        }
    }
}

// ---- the drive panel at every width ----------------------------------------------------------

// Narrowed to the least width it allows, the window still shows the link LED with either of its
// captions whole, clear of the drive labels, every drive caption whole (also a language's
// longer one) and every toolbar button.
TEST_F(MainFormShellTest, TheLinkLedAndItsCaptionStayWholeAtTheLeastWidth)
{
    const struct {
        const char* name;
        const char* voltageCaption; // nullptr: the design's texts
    } rows[] = {
        {"design texts", nullptr},
        {"a longer language", "\u041d\u043e\u043c\u0438\u043d\u0430\u043b\u044c\u043d\u043e\u0435 "
                              "\u043d\u0430\u043f\u0440\u044f\u0436\u0435\u043d\u0438\u0435:"},
    };
    form->show();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.voltageCaption != nullptr) {
            LogoForm->MainText = EnglishDesignTexts().MainText;
            LogoForm->MainText.Label[3] = QString::fromUtf8(row.voltageCaption);
            LogoForm->LangLoaded = 1;
            form->ChangeLanguage();
        }
        form->resize(1, form->height());
        QCoreApplication::processEvents();
        ASSERT_GT(form->width(), 1);
        const QRect window = form->rect();
        for (const char* caption : {"Off Line", "On Line"}) {
            SCOPED_TRACE(caption);
            form->ComStatusGaLED->SetCaption(QString::fromLatin1(caption));
            QCoreApplication::processEvents();
            // The lamp and the caption, as much as the LED's painting needs.
            const QRect led(form->ComStatusGaLED->mapTo(form, QPoint(0, 0)),
                            form->ComStatusGaLED->sizeHint());
            EXPECT_TRUE(window.contains(led)) << led.right() << " beyond " << window.right();
            EXPECT_GE(form->ComStatusGaLED->width(), led.width());
            for (TUiLabel* label : {form->DispRatedCurrentUiLabel, form->RatedCurrentUiLabel}) {
                const QRect r(label->mapTo(form, QPoint(0, 0)), label->size());
                EXPECT_FALSE(r.intersects(led)) << label->objectName().toStdString();
            }
        }
        for (TUiLabel* label : {form->DispDriveUiLabel, form->DispVersionUiLabel,
                                form->DispHPUiLabel, form->DispRatedVoltageUiLabel,
                                form->DispRatedCurrentUiLabel}) {
            const QFontMetrics metrics(label->Font().ToQFont());
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->Caption()))
                << label->objectName().toStdString();
        }
        for (TTransparentButton* button : form->ToolPanel->findChildren<TTransparentButton*>()) {
            if (button->isHidden())
                continue;
            const QRect r(button->mapTo(form, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.contains(r)) << button->objectName().toStdString();
        }
    }
}

// ---- title bars ----------------------------------------------------------------------------
// A title bar shows what the window system is given, and the offscreen platform passes titles
// on to nothing. So this test runs itself again on a virtual X server (xvfb-run), puts the
// windows up there and reads their titles back from the server.

constexpr char kOnXServer[] = "TORQUIN_TEST_TITLES_ON_X";

// The title the X server holds for a window (_NET_WM_NAME, the one desktops show).
QString TitleOnServer(QWidget* window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not answer>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = out.indexOf(QLatin1Char('"'));
    const qsizetype last = out.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? out.mid(first + 1, last - first - 1) : out;
}

bool ShowsTitle(QWidget* window, const QString& title)
{
    return WaitUntil([&] { return TitleOnServer(window) == title; }, 5000);
}

void CheckTitlesOnXServer()
{
    QTemporaryDir folder;
    platform::SetProgramFolderForTests(folder.path());
    auto logo = testsupport::BuildWindows<ComSetupForm>();
    MainForm->show();
    EXPECT_TRUE(ShowsTitle(MainForm, QStringLiteral("Vorne Torquin")))
        << TitleOnServer(MainForm).toStdString();
    ComSetupForm->show();
    EXPECT_TRUE(ShowsTitle(ComSetupForm, QStringLiteral("Communication Setup")))
        << TitleOnServer(ComSetupForm).toStdString();
    ComSetupForm->hide();

    // A message box as the program puts one up, read while it waits for its answer.
    QString boxTitle;
    QTimer::singleShot(0, [&] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        ShowsTitle(box, QStringLiteral("Cofirm"));
        boxTitle = TitleOnServer(box);
        box->done(QDialog::Accepted);
    });
    DialogService::MessageBox(QStringLiteral("Do you want to On - Line now ?"),
                              QStringLiteral("Cofirm"), platform::MB_OK);
    EXPECT_EQ(boxTitle, QStringLiteral("Cofirm"));
    testsupport::DestroyWindows();
    platform::SetProgramFolderForTests(QString());
}

TEST(TitleBars, ReadExactlyTheWindowsCaptions)
{
    if (qEnvironmentVariableIsSet(kOnXServer)) {
        CheckTitlesOnXServer();
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        GTEST_SKIP() << "needs xvfb-run and xprop";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kOnXServer), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // A server number of its own, so that parallel runs rarely meet (-a moves on if taken).
    const qint64 server = 200 + QCoreApplication::applicationPid() % 600;
    run.start(QStringLiteral("xvfb-run"),
              {QStringLiteral("-a"), QStringLiteral("-n"), QString::number(server),
               QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
               QCoreApplication::applicationFilePath(),
               QStringLiteral("--gtest_filter=TitleBars.ReadExactlyTheWindowsCaptions")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
