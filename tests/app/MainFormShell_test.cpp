// The main window's link start, refusals of the identification reply (on a pseudo-terminal
// that answers by hand), the LED double-click, the history line and the close sequence.
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "app/SingleInstance.h"
#include <QUuid>
#include "app/link/Checksums.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "advanced/Advance.h"
#include "components/grid/core/Progrid.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "support/EventLoop.h"
#include "support/PseudoTerminal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QTextEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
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

} // namespace
