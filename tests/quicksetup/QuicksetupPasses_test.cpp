// The wizard's read and write passes end to end against the simulated drive of every series, in
// both framings: the quick-setup button, the source dialog answered with the drive lamp, the read
// pass under the wait dialog (exactly the series' read commands, in slot order), the controls
// showing the drive's values, and OK + Yes writing every used slot back in slot order without a
// refusal from the drive the README starts (a refusal comes only where a test asks for one); and
// nothing written that nobody entered: a project that gives the wizard nothing whole keeps it
// shut, one change after a read is written once, OK with nothing filled says so. Also, headless,
// how a reply is taken apart: signed words, decimals and one-register replies.
#include "support/ProgramWindows.h"
#include "../app/link/LinkTestSupport.h"

#include "app/MainForm.h"
#include "app/link/HexTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uilabel.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/LinkTick.h"
#include "project/Initial.h"
#include "quicksetup/Qssource.h"
#include "quicksetup/Quicksetup.h"
#include "support/EventLoop.h"
#include "support/LinkPatience.h"
#include "sim/SimOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

struct PassCase {
    int series;
    bool rtu;
    int reads;
};

class PassFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<InitialForm, QuickSetupForm, QSsourceForm>();
        form = MainForm;
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        DialogService::BeginScript();
    }
    void TearDown() override
    {
        DialogService::EndScript();
        form->TxTimer->stop();
        testsupport::DestroyWindows();
    }
    // The drive as torquin-sim starts it for the README's run command, in the series and framing
    // of the case, at the pseudo-terminal's own speed: what the wizard reads and writes is the
    // matter here, not the line's pace.
    static sim::DriveConfig Config(int series, bool rtu)
    {
        const sim::ParsedOptions o = sim::ParseOptions(
            {QStringLiteral("--series"), QString::number(series), QStringLiteral("--mode"),
             rtu ? QStringLiteral("rtu") : QStringLiteral("ascii"), QStringLiteral("--pty-speed")});
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        return o.config;
    }
    void GoOnLine(bool rtu)
    {
        ASSERT_TRUE(linktest::GoOnLine(*form, rtu));
        ASSERT_TRUE(form->IsOnLine());
    }
    // Opens the wizard from the drive; `inWizard` acts on it while it shows.
    void OpenFromDrive(std::function<void()> inWizard)
    {
        DialogService::QueueModal([](QDialog* d) {
            EXPECT_EQ(d, QSsourceForm);
            QSsourceForm->DriveGaLEDClick();
            QSsourceForm->OKTransparentButtonClick();
            return int(platform::mrOk);
        });
        DialogService::QueueShownModal(20000);
        DialogService::QueueModal([inWizard](QDialog* d) {
            EXPECT_EQ(d, QuickSetupForm);
            inWizard();
            return int(platform::mrOk);
        });
        QuietLink();
        form->QuickSetupTransparentButtonClick(nullptr);
    }
    // The button is pressed between two requests: a poll whose reply is still on its way when
    // the launcher pauses the link is a separate matter (see the link's own tests).
    void QuietLink() { ASSERT_TRUE(linktest::QuietLink(form)); }
    static QStringList Only(const QStringList& requests, const QString& prefix)
    {
        QStringList out;
        for (const QString& r : requests)
            if (r.startsWith(prefix) && !r.startsWith(QStringLiteral("FF0321")))
                out << r;
        return out;
    }

    std::unique_ptr<TLogoForm> logo;
    TMainForm* form = nullptr;
};

class QuickSetupPasses : public PassFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(QuickSetupPasses, ReadsShowsAndWritesEveryUsedSlotInSlotOrder)
{
    const PassCase c = GetParam();
    linktest::DriveOnPort1 port(Config(c.series, c.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    TQuickSetupForm& w = *QuickSetupForm;
    QStringList expectedReads, expectedWrites;
    for (int s = 1; s <= 40; ++s) {
        if (w.ReadCommands[s] == QStringLiteral("cmdSkip"))
            continue;
        expectedReads << w.ReadCommands[s];
        const quint16 value = *port.drive.ReadRegister(
            static_cast<quint16>(w.SlotAddresses[s].toUInt(nullptr, 16)));
        expectedWrites << QStringLiteral("FF06") + w.SlotAddresses[s]
                              + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
    }
    ASSERT_EQ(expectedReads.size(), c.reads);

    const qsizetype before = port.Requests().size();
    OpenFromDrive([&] {
        for (int s = 1; s <= 40; ++s) {
            if (w.ReadCommands[s] == QStringLiteral("cmdSkip"))
                continue;
            const quint16 raw = static_cast<quint16>(w.SlotValues[s]);
            EXPECT_EQ(raw, *port.drive.ReadRegister(
                               static_cast<quint16>(w.SlotAddresses[s].toUInt(nullptr, 16))))
                << "slot " << s;
            if (QComboBox* list = w.SlotCombos[s]) {
                // Hidden lists (Pennon S4Out.5-8, Rooklet S1.4) have no items to show.
                EXPECT_EQ(list->currentIndex(), list->count() ? w.SlotValues[s] : -1) << "slot " << s;
            } else {
                EXPECT_EQ(w.SlotEdits[s]->text(), w.ValueText(s, w.SlotValues[s])) << "slot " << s;
            }
        }
        // Words taken apart as the series wants them: Wicket's decimal flag in bit 0.
        if (c.series == 1) {
            EXPECT_EQ(w.SlotEdits[3]->text(), QStringLiteral("1.39"));
        }
        // A project file's values for the slots the user cannot see (Pennon S4Out.5-8, Rooklet
        // S1.4) never reach the drive: they are written back with what the drive gave.
        for (int s = 1; s <= 40; ++s)
            if (w.SlotCombos[s] && w.SlotCombos[s]->isHidden())
                w.SlotValues[s] += 1;
        // No then Yes: No sends nothing; Yes writes under the wait dialog.
        const qsizetype beforeNo = port.Requests().size();
        DialogService::QueueAnswer(platform::mrNo);
        w.OkBitBtnClick();
        WaitUntil([] { return false; }, 200);
        EXPECT_TRUE(Only(port.Requests().mid(beforeNo), QStringLiteral("FF06")).isEmpty());
        EXPECT_FALSE(w.WRTimer->isActive());
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueShownModal(20000);
        w.OkBitBtnClick();
    });
    const QStringList sent = port.Requests().mid(before);
    EXPECT_EQ(Only(sent, QStringLiteral("FF03")).filter(QRegularExpression(QStringLiteral("^FF03[0-9A-F]{4}000[14]$"))),
              expectedReads);
    EXPECT_EQ(Only(sent, QStringLiteral("FF06")), expectedWrites);
    // The untouched wizard ends without a refusal.
    QStringList boxes;
    for (const auto& shown : DialogService::Shown())
        if (shown.kind == platform::ShownDialog::Kind::Message)
            boxes << shown.caption + QLatin1Char('|') + shown.text;
    QStringList expectedBoxes {QStringLiteral("Cofirm|Do you want write these settings to drive ?"),
                               QStringLiteral("Cofirm|Do you want write these settings to drive ?")};
    QStringList all;
    for (const auto& shown : DialogService::Shown())
        all << shown.caption + QLatin1Char('|') + shown.text;
    EXPECT_EQ(boxes, expectedBoxes) << sent.join(QLatin1Char(' ')).toStdString() << "\n"
                                    << all.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(InitialForm->isVisible());
    EXPECT_FALSE(w.WRTimer->isActive());
    EXPECT_FALSE(w.RDTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(EverySeries, QuickSetupPasses,
    ::testing::Values(PassCase {0, false, 25}, PassCase {1, true, 26}, PassCase {2, false, 31},
                      PassCase {3, true, 23}, PassCase {4, false, 34}, PassCase {5, true, 35},
                      PassCase {6, false, 27}, PassCase {8, true, 27}, PassCase {9, false, 37},
                      PassCase {0, true, 25}, PassCase {1, false, 26}, PassCase {2, true, 31},
                      PassCase {3, false, 23}, PassCase {4, true, 34}, PassCase {5, false, 35},
                      PassCase {6, true, 27}, PassCase {8, false, 27}, PassCase {9, true, 37}));

// ---- the pole count on the wire ---------------------------------------------------------------

struct PoleCase {
    int series;
    bool rtu;
};

class PoleCount : public PassFixture, public ::testing::WithParamInterface<PoleCase> {};

// Typed key by key into S1.7 against the drive's limit of 20 poles: "30" and "70000" are each
// refused with a message and put back, and OK writes the drive's own value, never a value the
// user was told was refused, nor one cut to 16 bits.
TEST_P(PoleCount, ARefusedPoleCountNeverReachesTheDrive)
{
    const PoleCase c = GetParam();
    linktest::DriveOnPort1 port(Config(c.series, c.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    TQuickSetupForm& w = *QuickSetupForm;
    form->ReplyTickLimit = testsupport::PatientReplyTicks();
    const QString reg = w.SlotAddresses[7];
    ASSERT_FALSE(reg.isEmpty());
    QStringList shown;
    const qsizetype before = port.Requests().size();
    OpenFromDrive([&] {
        QLineEdit* edit = w.SlotEdits[7];
        EXPECT_EQ(edit->text(), QStringLiteral("4"));
        for (const QString& typed : {QStringLiteral("30"), QStringLiteral("70000")}) {
            edit->selectAll();
            for (QChar ch : typed) {
                QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
                QApplication::sendEvent(edit, &press);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(edit, &enter);
            shown << edit->text();
            w.LabeledEditExit(7);
        }
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueShownModal(20000);
        w.OkBitBtnClick();
    });
    EXPECT_EQ(shown, (QStringList {QStringLiteral("4"), QStringLiteral("4")}));
    QStringList boxes;
    for (const auto& d : DialogService::Shown())
        if (d.caption == QStringLiteral("Error"))
            boxes << d.text;
    EXPECT_EQ(boxes, QStringList(2, QStringLiteral("Value is too large !! Please check it ...")));
    EXPECT_EQ(Only(port.Requests().mid(before), QStringLiteral("FF06") + reg),
              QStringList {QStringLiteral("FF06") + reg + QStringLiteral("0004")});
}

INSTANTIATE_TEST_SUITE_P(PoleSeries, PoleCount,
                         ::testing::Values(PoleCase {4, false}, PoleCase {4, true},
                                           PoleCase {9, true}, PoleCase {9, false}));

// ---- faults ---------------------------------------------------------------------------------

enum class Fault { ReadRefused, WriteRefused, LastWriteRefused, SilenceIgnore, SilenceAbort };

struct FaultCase {
    Fault fault;
    bool rtu;
    const char* name;
};

class QuickSetupFaultCases : public PassFixture,
                             public ::testing::WithParamInterface<FaultCase> {};

TEST_P(QuickSetupFaultCases, EndWithTheirMessageAndNoHang)
{
    const FaultCase c = GetParam();
    constexpr int kSeries = 2; // Quill: slot 1 is its first read
    linktest::DriveOnPort1 port(Config(kSeries, c.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(c.rtu);
    TQuickSetupForm& w = *QuickSetupForm;
    // No other slot's four-register read reaches slot 4's register; slot 38 is the last used.
    const int slot = c.fault == Fault::LastWriteRefused ? 38 : 4;
    const quint16 reg = static_cast<quint16>(w.SlotAddresses[slot].toUInt(nullptr, 16));
    const QString caption = w.SlotLabels[slot]->text();
    const bool silence = c.fault == Fault::SilenceIgnore || c.fault == Fault::SilenceAbort;
    if (silence) {
        // Short ticks keep the time-out ladder quick; only the silent read waits 60 ms (below).
        platform::SetLinkTickMsForTests(1);
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
    }
    struct TickReset {
        ~TickReset() { platform::SetLinkTickMsForTests(0); }
    } tickReset;
    // The silence falls on the first read, slot 1.
    const int faultSlot = silence ? 1 : slot;
    bool offLineRefused = false;
    bool unreadShown = false;
    switch (c.fault) {
    case Fault::ReadRefused: port.drive.SetException(reg, 0x02); break;
    default: break;
    }
    DialogService::QueueModal([](QDialog*) {
        QSsourceForm->DriveGaLEDClick();
        QSsourceForm->OKTransparentButtonClick();
        return int(platform::mrOk);
    });
    if (silence) {
        // Slot 1's read and its four retries go unanswered (the status block, at 21xxh, is not
        // touched); the question that follows is answered with Ignore or Abort.
        port.drive.SetBlockSilence(0x00, 5);
        DialogService::QueueAnswer(c.fault == Fault::SilenceIgnore ? platform::mrIgnore
                                                                   : platform::mrAbort);
    }
    DialogService::QueueShownModal(20000);
    DialogService::QueueModal([&](QDialog*) {
        unreadShown = !w.SlotCombos[faultSlot]->isEnabled()
                      && w.SlotCombos[faultSlot]->currentIndex() == -1;
        if (c.fault == Fault::WriteRefused || c.fault == Fault::LastWriteRefused)
            port.drive.SetException(reg, 0x03);
        DialogService::QueueAnswer(platform::mrYes);
        if (c.fault != Fault::SilenceAbort)
            DialogService::QueueShownModal(20000);
        const qsizetype before = port.Requests().size();
        w.OkBitBtnClick();
        offLineRefused = c.fault == Fault::SilenceAbort
                         && port.Requests().mid(before).filter(QStringLiteral("FF06")).isEmpty();
        return int(platform::mrOk);
    });
    QuietLink();
    if (silence)
        form->ReplyTickLimit = 60; // slot 1's read goes first; any good reply restores the patience
    form->QuickSetupTransparentButtonClick(nullptr);

    EXPECT_FALSE(w.RDTimer->isActive());
    EXPECT_FALSE(w.WRTimer->isActive());
    EXPECT_FALSE(InitialForm->isVisible());
    QStringList boxes;
    for (const auto& shown : DialogService::Shown())
        if (shown.kind == platform::ShownDialog::Kind::Message
            && shown.caption == QStringLiteral("Warning Message"))
            boxes << shown.text;
    const QStringList writes = port.Requests().filter(QStringLiteral("FF06"));
    QStringList all;
    for (const auto& shown : DialogService::Shown())
        all << shown.caption + QLatin1Char('|') + shown.text;
    SCOPED_TRACE(all.join(QLatin1Char('\n')).toStdString());
    const QString slotWrite = QStringLiteral("FF06") + w.SlotAddresses[faultSlot];
    switch (c.fault) {
    case Fault::ReadRefused:
    case Fault::SilenceIgnore:
        EXPECT_TRUE(unreadShown);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.first(), QStringLiteral("Can't read these parameters:\n")
                                     + w.SlotLabels[faultSlot]->text());
        EXPECT_TRUE(writes.filter(slotWrite).isEmpty());
        EXPECT_FALSE(writes.isEmpty());
        break;
    case Fault::WriteRefused:
    case Fault::LastWriteRefused:
    {
        // The last slot's refusal is in the box only if the pass waited for its echo.
        EXPECT_EQ(boxes, QStringList {QStringLiteral("Parameter can not be set !!\n") + caption});
    }
        // The pass goes on after the refusal: the last used slot is written too.
        EXPECT_TRUE(writes.last().startsWith(QStringLiteral("FF06") + w.SlotAddresses[38]));
        break;
    case Fault::SilenceAbort:
        EXPECT_TRUE(offLineRefused);
        EXPECT_TRUE(boxes.contains(QStringLiteral("Please On - Line first !!")));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, QuickSetupFaultCases,
    ::testing::Values(FaultCase {Fault::ReadRefused, false, "read refused"},
                      FaultCase {Fault::ReadRefused, true, "read refused"},
                      FaultCase {Fault::WriteRefused, true, "write refused"},
                      FaultCase {Fault::LastWriteRefused, false, "last write refused"},
                      FaultCase {Fault::SilenceIgnore, false, "silence then Ignore"},
                      FaultCase {Fault::SilenceAbort, true, "silence then Abort"}));

// Abort in the write pass: the slot in flight and every slot the pass had not written yet are
// named in the wizard's own list, and nothing is written after the Abort.
TEST_F(PassFixture, AbortInTheWritePassNamesTheSlotInFlightAndTheSlotsNotWritten)
{
    platform::SetLinkTickMsForTests(1);
    struct TickReset {
        ~TickReset() { platform::SetLinkTickMsForTests(0); }
    } tickReset;
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(2, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        form->ComSetupTimeout = form->ReplyTickLimit = testsupport::PatientReplyTicks();
        TQuickSetupForm& w = *QuickSetupForm;
        QStringList notSet;
        QString cutWrite;
        qsizetype before = 0;
        DialogService::ClearShown();
        OpenFromDrive([&] {
            // The eighth slot written is the one in flight when the user aborts.
            std::vector<int> written;
            for (int s = 1; s <= 40; ++s)
                if (w.ReadCommands[s] != QStringLiteral("cmdSkip") && !w.ReadCommands[s].isEmpty()
                    && !w.SlotUnread[s])
                    written.push_back(s);
            ASSERT_GT(written.size(), 9u);
            for (size_t i = 7; i < written.size(); ++i)
                notSet << w.SlotLabels[written[i]]->text();
            cutWrite = QStringLiteral("FF06") + w.SlotAddresses[written[7]];
            port.drive.SetLostReplies(quint16(w.SlotAddresses[written[7]].toUInt(nullptr, 16)), 5);
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueAnswer(platform::mrAbort);
            DialogService::QueueShownModal(60000);
            before = port.Requests().size();
            w.OkBitBtnClick();
        });
        EXPECT_FALSE(w.WRTimer->isActive());
        EXPECT_FALSE(InitialForm->isVisible());
        QStringList boxes;
        for (const auto& shown : DialogService::Shown())
            if (shown.caption == QStringLiteral("Warning Message"))
                boxes << shown.text;
        EXPECT_EQ(boxes, QStringList {QStringLiteral("Parameter can not be set !!\n") + notSet.join(QLatin1Char('\n'))});
        // The drive's thread may take in the last try after the pass has ended on a loaded
        // machine: the five tries are counted once it has.
        EXPECT_TRUE(WaitUntil([&] {
            return Only(port.Requests().mid(before), QStringLiteral("FF06")).filter(cutWrite).size() >= 5;
        }, 60000));
        const QStringList writes = Only(port.Requests().mid(before), QStringLiteral("FF06"));
        EXPECT_EQ(writes.filter(cutWrite).size(), 5);
        ASSERT_FALSE(writes.isEmpty());
        EXPECT_TRUE(writes.last().startsWith(cutWrite)) << "nothing written after Abort";
    }
}

// ---- a project made for another drive --------------------------------------------------------

// A project's values loaded "from file" while a drive of another series, or another version, is
// on line are written only when the user says so: after the write question comes the comparison
// question with both drives' names, and No leaves the wire without a write. A project of the
// connected drive asks nothing more.
struct ProjectDriveCase {
    const char* name;
    const char* drive;   // the project's stored drive name; empty: the connected drive's
    bool otherVersion;   // the project's stored version differs from the connected drive's
    int answer;          // to the comparison question, when asked
};

void PrintTo(const ProjectDriveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProjectFixture : public PassFixture {
protected:
    // A project holding only the wizard's section: every list at its first item, every edit 1,
    // four poles.
    QString WriteProject(const QString& drive, const QString& version)
    {
        QStringList step1, step2;
        for (int s = 1; s <= 7; ++s)
            step1 << (QuickSetupForm->SlotCombos[size_t(s)] ? QStringLiteral("0")
                      : s == 7                              ? QStringLiteral("4")
                                                            : QStringLiteral("1"));
        for (int s = 8; s <= 21; ++s)
            step2 << QStringLiteral("1");
        const QString lists3 = QStringList(3, QStringLiteral("0")).join(QLatin1Char(','));
        const QString lists8 = QStringList(8, QStringLiteral("0")).join(QLatin1Char(','));
        const QStringList lines = {
            QStringLiteral("[QuickSetup Form]"),
            QStringLiteral("Drive    = ") + drive,
            QStringLiteral("Version  = ") + version,
            QStringLiteral("kW(Hp)   = 0.75 ( 1 )"),
            QStringLiteral("Rated_V  = 230"),
            QStringLiteral("Rated_A  = 4.8"),
            QStringLiteral("Step1    = ") + step1.join(QLatin1Char('|')),
            QStringLiteral("Step2    = ") + step2.join(QLatin1Char('|')),
            QStringLiteral("Step3    = ") + lists3,
            QStringLiteral("Step4Out = ") + lists8,
            QStringLiteral("Step4In  = ") + lists8,
        };
        const QString path = files.filePath(QStringLiteral("project.prj"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            f.write(line.toUtf8() + "\r\n");
        return path;
    }
    // The project opened with File > Open.
    void OpenProject(const QString& drive, const QString& version)
    {
        platform::TFileDialog::QueueFileName(WriteProject(drive, version));
        form->OpenTransparentButtonClick(nullptr);
        ASSERT_EQ(QuickSetupForm->DriveInfo.Drive, drive);
    }
    // The wizard opened from the project; `inWizard` acts on it while it shows.
    void OpenFromProject(std::function<void()> inWizard)
    {
        DialogService::QueueModal([](QDialog* d) {
            EXPECT_EQ(d, QSsourceForm);
            QSsourceForm->FileGaLEDClick();
            QSsourceForm->OKTransparentButtonClick();
            return int(platform::mrOk);
        });
        DialogService::QueueModal([inWizard](QDialog* d) {
            EXPECT_EQ(d, QuickSetupForm);
            inWizard();
            return int(platform::mrOk);
        });
        QuietLink();
        form->QuickSetupTransparentButtonClick(nullptr);
    }
    static QStringList Questions()
    {
        QStringList questions;
        for (const auto& d : DialogService::Shown())
            if (d.kind == platform::ShownDialog::Kind::Message && d.caption == QStringLiteral("Cofirm"))
                questions << d.text;
        return questions;
    }
    QTemporaryDir files;
};

class ProjectForAnotherDrive : public ProjectFixture,
                               public ::testing::WithParamInterface<ProjectDriveCase> {};

TEST_P(ProjectForAnotherDrive, IsWrittenOnlyAfterTheUserConfirms)
{
    const ProjectDriveCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    form->ReplyTickLimit = testsupport::PatientReplyTicks();
    const QString driveName = form->DriveUiLabel->Caption();
    const QString driveVersion = form->VersionUiLabel->Caption();
    ASSERT_FALSE(driveName.isEmpty());
    const QString fileName = *p.drive ? QString::fromLatin1(p.drive) : driveName;
    const QString fileVersion = p.otherVersion ? QStringLiteral("9.99") : driveVersion;
    OpenProject(fileName, fileVersion);

    const bool asked = fileName != driveName || p.otherVersion;
    const bool written = !asked || p.answer == platform::mrYes;
    DialogService::ClearShown();
    const qsizetype before = port.Requests().size();
    OpenFromProject([&] {
        EXPECT_EQ(QuickSetupForm->SlotEdits[7]->text(), QStringLiteral("4"));
        DialogService::QueueAnswer(platform::mrYes); // "Do you want write these settings to drive ?"
        if (asked)
            DialogService::QueueAnswer(p.answer);
        // The wait dialog of a write pass, should one start.
        DialogService::QueueShownModal(20000);
        QuickSetupForm->OkBitBtnClick();
    });

    const QStringList questions = Questions();
    QStringList expected {QStringLiteral("Do you want write these settings to drive ?")};
    if (asked)
        expected << QStringLiteral("Different types !!\nFile:  ") + fileName + QLatin1Char(' ')
                        + fileVersion + QStringLiteral("\nDrive: ") + driveName + QLatin1Char(' ')
                        + driveVersion + QLatin1Char('\n') + logo->MsgStr[24];
    EXPECT_EQ(questions.join(QStringLiteral("\n--\n")).toStdString(),
              expected.join(QStringLiteral("\n--\n")).toStdString());
    const QStringList writes = Only(port.Requests().mid(before), QStringLiteral("FF06"));
    EXPECT_EQ(!writes.isEmpty(), written) << writes.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QuickSetupForm->WRTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(, ProjectForAnotherDrive,
    ::testing::Values(ProjectDriveCase {"SeriesZeroNo", "Harrow", false, platform::mrNo},
                      ProjectDriveCase {"SeriesZeroYes", "Harrow", false, platform::mrYes},
                      ProjectDriveCase {"OtherVersionNo", "", true, platform::mrNo},
                      ProjectDriveCase {"SameDriveAsksNothing", "", false, platform::mrYes}),
    [](const ::testing::TestParamInfo<ProjectDriveCase>& i) { return std::string(i.param.name); });

// Once a read has put the drive's own values into the wizard, OK writes them without the
// comparison question, whatever project was loaded before.
TEST_F(ProjectFixture, ADriveReadAfterAnotherDrivesProjectAsksNothing)
{
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    form->ReplyTickLimit = testsupport::PatientReplyTicks();
    OpenProject(QStringLiteral("Harrow"), form->VersionUiLabel->Caption());
    OpenFromProject([] {
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueAnswer(platform::mrNo);
        QuickSetupForm->OkBitBtnClick();
    });
    ASSERT_EQ(Questions().size(), 2);
    DialogService::ClearShown();
    const qsizetype before = port.Requests().size();
    OpenFromDrive([] {
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueShownModal(20000);
        QuickSetupForm->OkBitBtnClick();
    });
    EXPECT_EQ(Questions(), QStringList {QStringLiteral("Do you want write these settings to drive ?")});
    EXPECT_FALSE(Only(port.Requests().mid(before), QStringLiteral("FF06")).isEmpty());
}

// A project's drive texts and wizard values are what Save keeps until a read from the drive
// puts the drive's own values into the wizard; from then on Save keeps the drive the main
// window shows and the wizard's values.
TEST_F(ProjectFixture, SaveKeepsAProjectsWizardValuesUntilADriveReadReplacesThem)
{
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    form->ReplyTickLimit = testsupport::PatientReplyTicks();
    OpenProject(QStringLiteral("Harrow"), QStringLiteral("9.99"));
    const auto saved = [&](const QString& name) {
        platform::TFileDialog::QueueFileName(files.filePath(name));
        form->SaveTransparentButtonClick(nullptr);
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    };
    QFile f(files.filePath(QStringLiteral("project.prj")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList project = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));

    const QStringList before = saved(QStringLiteral("before.prj"));
    ASSERT_EQ(before.size(), 38);
    EXPECT_EQ(before.mid(26, 10), project.mid(1, 10));

    OpenFromDrive([] {});
    ASSERT_TRUE(std::any_of(QuickSetupForm->SlotReadFromDrive.begin(),
                            QuickSetupForm->SlotReadFromDrive.end(), [](bool b) { return b; }));
    const QStringList after = saved(QStringLiteral("after.prj"));
    ASSERT_EQ(after.size(), 38);
    EXPECT_EQ(after[26], QStringLiteral("Drive    = ") + form->DriveUiLabel->Caption());
    EXPECT_EQ(after[27], QStringLiteral("Version  = ") + form->VersionUiLabel->Caption());
    EXPECT_NE(after.mid(31, 5), project.mid(6, 5)) << "the drive's values, not the project's";
}

// ---- nothing written that nobody entered -----------------------------------------------------

// The wizard's registers as the drive holds them, slot by slot (0 where the series uses none).
class NothingUnfilledFixture : public ProjectFixture {
protected:
    static std::array<int, 41> Registers(const linktest::DriveOnPort1& port)
    {
        std::array<int, 41> values {};
        for (int s = 1; s <= 40; ++s)
            if (QuickSetupForm->ReadCommands[size_t(s)] != QStringLiteral("cmdSkip"))
                values[size_t(s)] = *port.drive.ReadRegister(
                    static_cast<quint16>(QuickSetupForm->SlotAddresses[size_t(s)].toUInt(nullptr, 16)));
        return values;
    }
    // A project of the connected drive holding these five wizard lines.
    void OpenProjectLines(const QStringList& steps)
    {
        const QStringList keys = {"Step1    = ", "Step2    = ", "Step3    = ", "Step4Out = ",
                                  "Step4In  = "};
        QStringList lines = {QStringLiteral("[QuickSetup Form]"),
                             QStringLiteral("Drive    = ") + form->DriveUiLabel->Caption(),
                             QStringLiteral("Version  = ") + form->VersionUiLabel->Caption(),
                             QStringLiteral("kW(Hp)   = 0.75 ( 1 )"), QStringLiteral("Rated_V  = 230"),
                             QStringLiteral("Rated_A  = 4.8")};
        for (int k = 0; k < 5; ++k)
            lines << keys[k] + steps[k];
        const QString path = files.filePath(QStringLiteral("unfilled.prj"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            f.write(line.toUtf8() + "\r\n");
        f.close();
        platform::TFileDialog::QueueFileName(path);
        form->OpenTransparentButtonClick(nullptr);
        ASSERT_TRUE(QuickSetupForm->ProjectValuesHeld);
    }
    // The wizard lines File > Save writes now.
    QStringList SavedSteps()
    {
        const QString path = files.filePath(QStringLiteral("saved.prj"));
        platform::TFileDialog::QueueFileName(path);
        form->SaveTransparentButtonClick(nullptr);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList steps;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("Step")))
                steps << line.mid(11);
        return steps;
    }
    // Lists compared as their lines, so that a failure reads as text.
    static std::string Text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }
    static QStringList Warnings()
    {
        QStringList texts;
        for (const auto& d : DialogService::Shown())
            if (d.kind == platform::ShownDialog::Kind::Message
                && d.caption == QStringLiteral("Warning Message"))
                texts << d.text;
        return texts;
    }
    // The drive as the README's run command starts it (series 0), on line.
    void DriveOnLine(linktest::DriveOnPort1& port)
    {
        ASSERT_TRUE(port.started);
        GoOnLine(false);
        form->ReplyTickLimit = testsupport::PatientReplyTicks();
    }
};

// The project source when the project gives the wizard nothing whole to show: no project opened
// in this run, one saved with nothing filled (lists unset, the design's first texts in the
// edits), one with an edit left empty, one with a choice the list does not have. The wizard
// stays shut and the user is told why; nothing reaches the drive, whose registers read the same
// before and after; and a project saved afterwards keeps no value nobody gave.
struct UnfilledCase {
    const char* name;
    std::vector<const char*> steps; // the project's five wizard lines; none: no project opened
    int slot;                       // the slot the message names (0: none)
    const char* why;                // the reason after the slot's caption
};

void PrintTo(const UnfilledCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnfilledProject : public NothingUnfilledFixture,
                        public ::testing::WithParamInterface<UnfilledCase> {};

TEST_P(UnfilledProject, KeepsTheWizardShutWritesNothingAndSaysWhy)
{
    const UnfilledCase c = GetParam();
    linktest::DriveOnPort1 port(Config(0, false));
    DriveOnLine(port);
    if (!c.steps.empty()) {
        QStringList steps;
        for (const char* s : c.steps)
            steps << QString::fromLatin1(s);
        OpenProjectLines(steps);
    }
    const std::array<int, 41> before = Registers(port);
    DialogService::ClearShown();
    const qsizetype sent = port.Requests().size();
    bool wizardShown = false;
    OpenFromProject([&] {
        wizardShown = true;
        DialogService::QueueAnswer(platform::mrYes); // "Do you want write these settings to drive ?"
        DialogService::QueueShownModal(20000);       // the wait dialog of a write pass
        QuickSetupForm->OkBitBtnClick();
    });
    EXPECT_FALSE(wizardShown);
    EXPECT_EQ(Text(Only(port.Requests().mid(sent), QStringLiteral("FF06"))), "");
    EXPECT_EQ(Registers(port), before);
    const QString why = c.slot ? QuickSetupForm->SlotLabels[size_t(c.slot)]->text().simplified()
                                     + QStringLiteral(": ") + QString::fromLatin1(c.why)
                               : QString::fromLatin1(c.why);
    EXPECT_EQ(Text(Warnings()), Text({QStringLiteral("Parameter value Not correct !!\n") + why}));

    const QStringList saved = SavedSteps();
    EXPECT_EQ(Text(saved), Text({"-1|-1||-1|||", QString(13, u'|'), "-1,-1,-1",
                                 "-1,-1,-1,-1,-1,-1,-1,-1", "-1,-1,-1,-1,-1,-1,-1,-1"}))
        << "no value nobody gave";
}

INSTANTIATE_TEST_SUITE_P(, UnfilledProject,
    ::testing::Values(
        UnfilledCase {"NoProjectOpened", {}, 0,
                      "No project with quick-setup values has been opened (File > Open...)."},
        // As a wizard nobody filled saved it: lists unset, the design's first texts.
        UnfilledCase {"SavedWithNothingFilled",
                      {"-1|-1|0.1|-1|100|60|4", "|||||||||||||", "-1,-1,-1",
                       "-1,-1,-1,-1,-1,-1,-1,-1", "-1,-1,-1,-1,-1,-1,-1,-1"},
                      2, "the project holds no value."},
        UnfilledCase {"AnEditLeftEmpty",
                      {"0|0|1|0|1|1|4", "1|1||1|1|1|1|1|1|1|1|1|1|1", "0,0,0", "0,0,0,0,0,0,0,0",
                       "0,0,0,0,0,0,0,0"},
                      10, "the project holds no value."},
        UnfilledCase {"AChoiceTheListLacks",
                      {"0|0|1|0|1|1|4", "1|1|1|1|1|1|1|1|1|1|1|1|1|1", "0,99,0", "0,0,0,0,0,0,0,0",
                       "0,0,0,0,0,0,0,0"},
                      23, "\"99\" is not one of its choices."}),
    [](const ::testing::TestParamInfo<UnfilledCase>& i) { return std::string(i.param.name); });

// The drive source with one list changed by the user: that slot is written once, with the
// user's value; every other write carries the drive's own value, so the drive ends as it was
// but for that one register.
TEST_F(NothingUnfilledFixture, ADriveReadWithOneChangeWritesThatChangeOnce)
{
    linktest::DriveOnPort1 port(Config(0, false));
    DriveOnLine(port);
    TQuickSetupForm& w = *QuickSetupForm;
    const std::array<int, 41> before = Registers(port);
    int changed = 0;
    qsizetype sent = 0;
    OpenFromDrive([&] {
        // The first list the user can move one item down.
        for (int s = 1; s <= 40 && !changed; ++s) {
            QComboBox* list = w.SlotCombos[size_t(s)];
            if (list && !list->isHidden() && list->isEnabled() && list->currentIndex() >= 0
                && list->currentIndex() + 1 < list->count())
                changed = s;
        }
        ASSERT_NE(changed, 0);
        QComboBox* list = w.SlotCombos[size_t(changed)];
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &down);
        ASSERT_EQ(list->currentIndex(), before[size_t(changed)] + 1);
        sent = port.Requests().size();
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueShownModal(20000);
        w.OkBitBtnClick();
    });
    ASSERT_NE(changed, 0);
    const QString address = w.SlotAddresses[size_t(changed)];
    const QStringList writes = Only(port.Requests().mid(sent), QStringLiteral("FF06"));
    const QString change = QStringLiteral("FF06") + address
                           + QStringLiteral("%1").arg(before[size_t(changed)] + 1, 4, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(writes.filter(QStringLiteral("FF06") + address).join(u' ').toStdString(),
              change.toStdString());
    std::array<int, 41> expected = before;
    expected[size_t(changed)] += 1;
    EXPECT_EQ(Registers(port), expected);
    for (const QString& write : writes) {
        int slot = 0;
        for (int s = 1; s <= 40 && !slot; ++s)
            if (w.ReadCommands[size_t(s)] != QStringLiteral("cmdSkip") && write.mid(4, 4) == w.SlotAddresses[size_t(s)])
                slot = s;
        ASSERT_NE(slot, 0) << write.toStdString();
        EXPECT_EQ(write.mid(8).toUInt(nullptr, 16), quint32(expected[size_t(slot)])) << write.toStdString();
    }
}

// OK with nothing filled (every read of the drive refused): nothing is written, and the user is
// told so.
TEST_F(NothingUnfilledFixture, OkWithNothingFilledWritesNothingAndSaysSo)
{
    linktest::DriveOnPort1 port(Config(0, false));
    DriveOnLine(port);
    TQuickSetupForm& w = *QuickSetupForm;
    for (int s = 1; s <= 40; ++s)
        if (w.ReadCommands[size_t(s)] != QStringLiteral("cmdSkip"))
            port.drive.SetException(static_cast<quint16>(w.SlotAddresses[size_t(s)].toUInt(nullptr, 16)), 0x02);
    const std::array<int, 41> before = Registers(port);
    qsizetype sent = 0;
    OpenFromDrive([&] {
        sent = port.Requests().size();
        DialogService::ClearShown();
        DialogService::QueueAnswer(platform::mrYes);
        DialogService::QueueShownModal(20000);
        w.OkBitBtnClick();
    });
    EXPECT_EQ(Text(Only(port.Requests().mid(sent), QStringLiteral("FF06"))), "");
    EXPECT_EQ(Registers(port), before);
    EXPECT_EQ(Text(Warnings()), "Nothing was written to the drive: no value was read from the drive "
                                "or a project file, or entered.");
    EXPECT_FALSE(w.WRTimer->isActive());
}

// ---- replies taken apart, headless ----------------------------------------------------------

struct ReplyCase {
    const char* name;
    int series;
    int slot;
    std::vector<quint16> words; // the registers of the reply
    qint32 value, high, low;
    quint8 decimals;
    const char* shown;
};

class QuickSetupReplies : public ::testing::TestWithParam<ReplyCase> {
protected:
    void SetUp() override { logo = testsupport::BuildWindows<QuickSetupForm>(); }
    void TearDown() override
    {
        MainForm->TxTimer->stop();
        testsupport::DestroyWindows();
    }
    std::unique_ptr<TLogoForm> logo;
};

TEST_P(QuickSetupReplies, SignednessDecimalsAndShortRepliesFollowTheSeries)
{
    const ReplyCase c = GetParam();
    MainForm->AddressInfo.DriveSeries = static_cast<quint8>(c.series);
    TQuickSetupForm& w = *QuickSetupForm;
    w.Initial();
    w.StartDriveRead();
    w.RDTimer->stop();
    // The words of an earlier four-register reply are still there behind a shorter one.
    MainForm->ReplyValues.fill(0);
    const quint16 stale[] = {7, 0x1234, 0x0003, 0x0280};
    std::copy(std::begin(stale), std::end(stale), MainForm->ReplyValues.begin());
    std::copy(c.words.begin(), c.words.end(), MainForm->ReplyValues.begin());
    MainForm->MessageText = QByteArray(static_cast<qsizetype>(c.words.size() * 2), '\0');
    MainForm->ParameterInfo.RequestError = 0;
    MainForm->ParameterInfo.ReadDone = 1;
    w.SlotIndex = static_cast<quint8>(c.slot + 1); // the reply of `slot` is the one in
    w.RDTimerTimer();
    MainForm->TxTimer->stop();
    EXPECT_EQ(w.SlotValues[c.slot], c.value);
    EXPECT_EQ(w.SlotHighs[c.slot], c.high);
    EXPECT_EQ(w.SlotLows[c.slot], c.low);
    EXPECT_EQ(w.SlotDecimals[c.slot], c.decimals);
    EXPECT_EQ(w.ValueText(c.slot, w.SlotValues[c.slot]), QString::fromLatin1(c.shown));
    // The write pass sends the value as it came.
    EXPECT_EQ(QStringLiteral("%1").arg(static_cast<quint16>(w.SlotValues[c.slot]), 4, 16,
                                      QLatin1Char('0')).toUpper(),
              QStringLiteral("%1").arg(c.words[0], 4, 16, QLatin1Char('0')).toUpper());
}

INSTANTIATE_TEST_SUITE_P(Decode, QuickSetupReplies, ::testing::Values(
    // Corvel S2.1 with attribute bit 7: the three words are signed.
    ReplyCase {"corvel signed", 4, 8, {0xFFFF, 0x7FFF, 0xFF00, 0x0080}, -1, 32767, -256, 0, "-1"},
    ReplyCase {"corvel signed dec", 4, 8, {0xFFF6, 0x03E8, 0xFC18, 0x0180}, -10, 1000, -1000, 1, "-1.0"},
    // Without bit 7, or on another series, the same words are unsigned.
    ReplyCase {"corvel unsigned", 4, 8, {0xFFFF, 0xFFFF, 0, 0x0000}, 65535, 65535, 0, 0, "65535"},
    ReplyCase {"quill bit 7", 2, 8, {0xFFFF, 0xFFFF, 0, 0x0080}, 65535, 65535, 0, 0, "65535"},
    // Wicket: two decimals from bit 0, whatever bits 8-9 hold; others from bits 8-9.
    ReplyCase {"wicket bit 0", 1, 3, {1250, 9999, 0, 0x0301}, 1250, 9999, 0, 2, "12.50"},
    ReplyCase {"wicket no bit 0", 1, 3, {1250, 9999, 0, 0x0300}, 1250, 9999, 0, 0, "1250"},
    ReplyCase {"quill bits 8-9", 2, 8, {1250, 9999, 0, 0x0301}, 1250, 9999, 0, 3, "1.250"},
    // Pennon's step-4 slots read one register: limits and decimals 0, not the stale words.
    ReplyCase {"pennon one register", 5, 25, {3}, 3, 0, 0, 0, "3"}),
    [](const ::testing::TestParamInfo<ReplyCase>& i) {
        QString n = QString::fromLatin1(i.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

} // namespace
