// The input-command page and the flasher: the field frame as a table of cases, single frames
// and raw texts end to end against the simulated drive in both framings (the reply table, the
// history, the refusals), the S-record loader, and a flash sent to a plain pseudo-terminal of
// the test's own (every line arrives, in order, unframed).
#include "support/EventLoop.h"
#include "support/PortsMap.h"
#include "support/ProgramWindows.h"
#include "support/PseudoTerminal.h"
#include "app/link/LinkTestSupport.h"
#include "advanced/AdvanceOnDrive.h"

#include "advanced/Advance.h"
#include "advanced/InputFrame.h"
#include "advanced/MotFile.h"
#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"
#include "project/Message.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using linktest::DriveOnPort1;
using platform::DialogService;
using testsupport::WaitUntil;

namespace {

// Each case runs the four field texts through FieldFrame and compares the hex text it returns,
// which carries no checksum. For station "16", a read, address "a" and decimal data "65535", the
// parts are 10, 03, 000A and FFFF. A write puts 06 in the second byte. Empty data counts as zero,
// while an empty address is refused.
TEST(FieldFrame, EveryFieldIsCheckedAndTheFrameIsPaddedToItsWidths)
{
    struct Case { const char* id; bool read; const char* address; const char* data; bool hex;
                  const char* frame; };
    const Case cases[] = {
        {"1", true, "2100", "3", false, "010321000003"},
        {"255", false, "2001", "1F4", true, "FF06200101F4"},
        {"255", false, "2001", "1f4", true, "FF06200101F4"},
        {"0", true, "21", "", true, "000300210000"},
        {"16", true, "a", "65535", false, "1003000AFFFF"},
        // Refused: nothing is sent.
        {"256", true, "2100", "1", false, nullptr},
        {"-1", true, "2100", "1", false, nullptr},
        {"x", true, "2100", "1", false, nullptr},
        {"1", true, "", "1", false, nullptr},
        {"1", true, "21000", "1", false, nullptr},
        {"1", true, "21G0", "1", false, nullptr},
        {"1", false, "2100", "70000", false, nullptr},
        {"1", false, "2100", "12345", true, nullptr},
        {"1", false, "2100", "1.5", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.address << " " << c.data);
        const auto frame = FieldFrame(QString::fromLatin1(c.id), c.read,
                                      QString::fromLatin1(c.address),
                                      QString::fromLatin1(c.data), c.hex);
        // A null frame marks a case that must be refused. The continue keeps the empty optional
        // from being dereferenced below.
        if (!c.frame) {
            EXPECT_FALSE(frame.has_value());
            continue;
        }
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(*frame, QString::fromLatin1(c.frame));
    }
}

// Only the first two characters are turned into their character codes, so S1 becomes 5331, and the
// rest of the record is copied as it stands. The checksum is FF less the low byte of the sum: for
// S1050000AABB95, 05 + 00 + 00 + AA + BB is 16A, and FF - 6A gives 95. Empty lines and a trailing
// carriage return are dropped without an error.
TEST(MotFile, EachRecordBecomesItsSendTextAndABrokenFileGivesNone)
{
    const TMotLoad good = ConvertMotLines({QStringLiteral("S00600004844521B"), QString(),
                                           QStringLiteral("S1050000AABB95\r"),
                                           QStringLiteral("S9030000FC")});
    EXPECT_EQ(good.BadLine, 0);
    EXPECT_EQ(good.Lines, (QStringList {QStringLiteral("53300600004844521B"),
                                        QStringLiteral("5331050000AABB95"),
                                        QStringLiteral("5339030000FC")}));
    struct Bad { QStringList lines; int line; bool sum; };
    // The line number counts from 1, and 0 means no error. The flag separates a record that cannot
    // be read (wrong letter, bad digit, odd number of digits) from one that reads well but whose
    // count or checksum disagrees. With AABC the bytes add up to 16B, so the check would have to
    // be 94, not 95.
    const Bad bad[] = {
        {{QStringLiteral("S1050000AABB95"), QStringLiteral("X1050000")}, 2, false},
        {{QStringLiteral("SX050000")}, 1, false},
        {{QStringLiteral("S")}, 1, false},
        {{QStringLiteral("S1050000AABB95"), QStringLiteral("S105000")}, 2, false},
        {{QStringLiteral("S1GG")}, 1, false},
        // Whole in form, yet not the record written: cut short, a byte changed, a wrong count.
        {{QStringLiteral("S00600004844521B"), QStringLiteral("S1050000AA")}, 2, true},
        {{QStringLiteral("S1050000AABC95")}, 1, true},
        {{QStringLiteral("S1060000AABB95")}, 1, true},
        {{QStringLiteral("S10500")}, 1, true},
    };
    for (const Bad& b : bad) {
        const TMotLoad load = ConvertMotLines(b.lines);
        EXPECT_EQ(load.BadLine, b.line) << b.lines.join(' ').toStdString();
        EXPECT_EQ(load.BadSum, b.sum) << b.lines.join(' ').toStdString();
        // Loading is all or nothing: a good first record is not handed over when a later one
        // fails, so half a file can never be taken for a whole one.
        EXPECT_TRUE(load.Lines.isEmpty());
    }
    EXPECT_TRUE(ConvertMotLines({}).Lines.isEmpty());
}

// Every test on this fixture runs once per framing. The expected requests are the same in both,
// because the drive's log is compared without start marks or checksums.
class InputPage : public advancetest::AdvanceOnDrive {
protected:
    void SetUp() override
    {
        AdvanceOnDrive::SetUp();
        // These two values come back in the reply checks: 0x4142 is 16706 in decimal, and 6000 is
        // 1770 in hex.
        port.drive.SetRegister(0x2100, 0x4142);
        port.drive.SetRegister(0x2101, 6000);
    }
    bool Done(int ms = 20000)
    {
        // All three conditions are needed. The queue is already empty while the last request still
        // waits for its reply, so the receive timer must have stopped and the page must be ready
        // to send again. On a time-out this returns false, which callers turn into a fatal
        // failure.
        return WaitUntil([&] { return MainForm->RequestQueue.Empty() && !MainForm->RxTimer->isActive()
                                      && form->SendReady == 1; }, ms);
    }
    QString Reply(int c, int r) const { return form->RxProStringGrid->Cells(c, r); }
    void Key(QWidget* w, int key, const QString& text)
    {
        // sendEvent delivers the key before it returns and takes no ownership, so a stack event is
        // fine and the text can be checked on the next line. For plain characters callers pass key
        // 0, so the page has only the event's text to go by.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }

};

TEST_P(InputPage, AFieldFrameFillsTheReplyTableInEveryRadix)
{
    // Set by hand to show that sending a field frame clears it. The address is not filled in here:
    // the 2100 in the request is what the field holds when the window opens.
    form->ListRunning = 1;
    form->IDLabeledEdit->setText(QStringLiteral("255"));
    form->DataLabeledEdit->setText(QStringLiteral("2"));
    form->SendFixTransparentButtonClick(form);
    EXPECT_EQ(form->ListRunning, 0);
    ASSERT_TRUE(Done());
    EXPECT_EQ(port.Requests(), QStringList {QStringLiteral("FF0321000002")});
    ASSERT_EQ(form->RxProStringGrid->RowCount(), 4);
    const QStringList row1 {QStringLiteral("2100H"), QStringLiteral("4142H"), QStringLiteral("16706"),
                            QStringLiteral("0100.0001-0100.0010"), QStringLiteral("AB")};
    const QStringList row2 {QStringLiteral("2101H"), QStringLiteral("1770H"), QStringLiteral("6000"),
                            QStringLiteral("0001.0111-0111.0000"), QString()};
    // The binary column splits the value into groups of four bits: 0x1770 reads
    // 0001.0111-0111.0000.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(Reply(c, 1), row1[c]);
        EXPECT_EQ(Reply(c, 2), row2[c]);
    }

    // A write in hex entry; the caption follows the option.
    form->OptionComboBox->setCurrentIndex(1);
    EXPECT_EQ(form->DataLabel->text(), QStringLiteral("Data"));
    // One click turns data entry from decimal to hex, so 1F4 below is accepted and goes out as
    // 01F4. The mode stays on for the refusal further down, where 12345 is too long for four hex
    // digits.
    form->ChangeHDButtonClick(form);
    EXPECT_EQ(form->ChangeHDButton->text(), QStringLiteral("H"));
    form->AddressLabeledEdit->setText(QStringLiteral("2001"));
    form->DataLabeledEdit->setText(QStringLiteral("1F4"));
    form->SendFixTransparentButtonClick(form);
    ASSERT_TRUE(Done());
    EXPECT_EQ(port.Requests().last(), QStringLiteral("FF06200101F4"));
    EXPECT_EQ(Reply(1, 1), QStringLiteral("4142H")) << "a write's echo keeps the table";

    // A field out of range is refused with the message and nothing goes out.
    form->DataLabeledEdit->setText(QStringLiteral("12345"));
    form->SendFixTransparentButtonClick(form);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, LogoForm->MsgStr[22]);
    EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Error"));
    // The absence of a frame cannot be waited for, so the event loop gets a moment in which a
    // wrongly queued one would show up. The two requests counted are the read and the write above.
    testsupport::Pump(50);
    EXPECT_EQ(port.Requests().size(), 2);
}

TEST_P(InputPage, RawTextsGoOutAsTypedAndKeepTheirHistory)
{
    form->InputDataEdit->setText(QStringLiteral("FF0321010001"));
    form->SendAnyTransparentButtonClick(form);
    ASSERT_TRUE(Done());
    // The second click needs no retyping because the button leaves the text in place, unlike
    // Enter. The history takes the same text twice, without merging duplicates.
    form->SendAnyTransparentButtonClick(form);
    ASSERT_TRUE(Done());
    EXPECT_EQ(port.Requests(), QStringList(2, QStringLiteral("FF0321010001")));
    EXPECT_EQ(form->InputDataComboBox->count(), 2);
    EXPECT_EQ(Reply(1, 1), QStringLiteral("1770H"));

    // Typing: capitals; Enter sends and clears when the link is ready, not while it is busy.
    form->InputDataEdit->clear();
    for (const char* ch : {"f", "f", "0", "3", "2", "1", "0", "0", "0", "0", "0", "1"})
        Key(form->InputDataEdit, 0, QString::fromLatin1(ch));
    EXPECT_EQ(form->InputDataEdit->text(), QStringLiteral("FF0321000001"));
    // A busy link is imitated by hand, so the flag must also be put back by hand: Done waits for
    // it to be 1.
    form->SendReady = 0;
    Key(form->InputDataEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(form->InputDataEdit->text(), QStringLiteral("FF0321000001"));
    EXPECT_EQ(form->InputDataComboBox->count(), 2);
    form->SendReady = 1;
    Key(form->InputDataEdit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(form->InputDataEdit->text().isEmpty());
    ASSERT_TRUE(Done());
    EXPECT_EQ(port.Requests().last(), QStringLiteral("FF0321000001"));
    // The newest text goes to the top of the history, so index 1 is the earlier one. The change
    // handler is called directly to bring it back into the edit.
    EXPECT_EQ(form->InputDataComboBox->itemText(0), QStringLiteral("FF0321000001"));
    form->InputDataComboBox->setCurrentIndex(1);
    form->InputDataComboBoxChange(form->InputDataComboBox);
    EXPECT_EQ(form->InputDataEdit->text(), QStringLiteral("FF0321010001"));

    // An empty text is not queued.
    form->InputDataEdit->clear();
    form->SendAnyTransparentButtonClick(form);
    testsupport::Pump(50);
    EXPECT_EQ(port.Requests().size(), 3);
    EXPECT_EQ(form->InputDataComboBox->count(), 3);

    // The hex fields take hex digits only, as capitals.
    form->AddressLabeledEdit->clear();
    for (const char* ch : {"a", "g", ".", "-", "1"})
        Key(form->AddressLabeledEdit, 0, QString::fromLatin1(ch));
    EXPECT_EQ(form->AddressLabeledEdit->text(), QStringLiteral("A1"));
    // The station field is decimal: the letter a, which the address field accepts, is dropped here
    // along with the minus sign.
    form->IDLabeledEdit->clear();
    for (const char* ch : {"1", "a", "-", "2"})
        Key(form->IDLabeledEdit, 0, QString::fromLatin1(ch));
    EXPECT_EQ(form->IDLabeledEdit->text(), QStringLiteral("12"));
}

INSTANTIATE_TEST_SUITE_P(Framings, InputPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rtu" : "Ascii"; });

// --- the flasher -------------------------------------------------------------------------------

class Flasher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder takes the program folder's place before the windows are built.
        // TearDown goes the other way round, windows first and then the folder setting.
        platform::SetProgramFolderForTests(folder.path());
        logo = testsupport::BuildWindows<MessageForm, AdvanceForm>();
        form = AdvanceForm;
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile f(path);
        // A fatal assertion cannot be used in a function that returns a value. The file is closed
        // when f goes out of scope, so the bytes are written out before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Declared first and therefore destroyed last, after the dialogs and the logo form. The form
    // pointer below owns nothing.
    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TAdvanceForm* form = nullptr;
};

TEST_F(Flasher, EveryLineArrivesInOrderUnframedAndTheGaugeEndsFull)
{
    testsupport::PseudoTerminal line;
    ASSERT_TRUE(line.IsOpen());
    ASSERT_TRUE(testsupport::BindPort(folder.path(), 1, line.SlavePath()));
    MainForm->ApdComPort1->SetComNumber(1);
    MainForm->ModbusMode = 0;
    MainForm->OperatingMode = omAdvance;
    form->FlasherClick(form);
    EXPECT_TRUE(form->Flasher->isChecked());

    QByteArray file;
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        // Five bytes follow the count: the address, AA, BB and the checksum.
        const int address = 0x1000 + i;
        // For the first record the sum is 05 + 10 + 00 + AA + BB = 17A, so the check is FF - 7A =
        // 85 and the record is S1051000AABB85. Adding 100 hex and cutting the first digit keeps
        // the check at two digits.
        const int check = 0xFF - ((5 + (address >> 8) + (address & 0xFF) + 0xAA + 0xBB) & 0xFF);
        const QByteArray record = QByteArray("S105") + QByteArray::number(address, 16).toUpper() + "AABB"
                                + QByteArray::number(0x100 + check, 16).toUpper().mid(1);
        file += record + "\r\n";
        expected << QStringLiteral("5331") + QString::fromLatin1(record.mid(2));
    }
    // The file name answers the next file dialog, so it has to be queued before the click that
    // opens it.
    platform::TFileDialog::QueueFileName(Write("image.mot", file));
    form->LoadFileTransparentButtonClick(form);
    EXPECT_EQ(form->FlashLineCount, 40u);
    // A child widget of a hidden window never counts as visible, so the check only means something
    // when the form is shown.
    EXPECT_TRUE(form->FileMemo->isVisible() || !form->isVisible());

    form->FirstTimeout = 1;
    form->SendFileTransparentButtonClick(form);
    EXPECT_FALSE(form->SendFileTransparentButton->isEnabled());
    EXPECT_TRUE(form->StopSendFileTransparentButton->isEnabled());
    // Each record is 16 characters on the line, 640 in all, with nothing between them. Waiting for
    // at least that many lets surplus bytes end the wait and then fail the exact comparison.
    ASSERT_TRUE(WaitUntil([&] {
        return line.Read().size() >= expected.join(QString()).size();
    }, 20000));
    EXPECT_EQ(QString::fromLatin1(line.Received()), expected.join(QString()));
    EXPECT_EQ(form->SendCGauge->value(), 40);
    EXPECT_EQ(form->SendCGauge->maximum(), 40);
    EXPECT_EQ(form->FmonitorMemo->toPlainText(), expected.join(QLatin1Char('\n')));
    // The page stays in its sending state until STOP.
    testsupport::Pump(30);
    EXPECT_FALSE(form->MotTimer->isActive());
    EXPECT_TRUE(form->StopSendFileTransparentButton->isEnabled());
    form->StopSendFileTransparentButtonClick(form);
    EXPECT_TRUE(form->SendFileTransparentButton->isEnabled());

    // A broken file loads nothing and names its line.
    platform::TFileDialog::QueueFileName(Write("broken.mot", "S1050000AABB95\nS1ZZ\n"));
    form->LoadFileTransparentButtonClick(form);
    // A single message also shows that the good load and the flash raised none.
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_TRUE(DialogService::Shown()[0].text.contains(QStringLiteral("Line 2")));
    // The failed load leaves the earlier image in place, both its count and its text.
    EXPECT_EQ(form->FlashLineCount, 40u);
    EXPECT_EQ(form->FileMemo->document()->blockCount(), 40);
}

} // namespace
