// "Read Drive" end to end against the simulated drive in both framings: the main window goes on
// line, opens the parameter window as its launcher does, and the read runs inside the really
// shown progress window. The frames the drive received and the rows of the drive table are
// checked against the drive's own records; then the ways a read ends early (cancel, a refused
// parameter, silence answered Abort) and the name tables' bounds.
#include "ParameterLinkFixture.h"

#include "app/Com_setup.h"
#include "project/Password.h"
#include <QLineEdit>

#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "parameters/Parameter.h"
#include "parameters/Progress.h"
#include "parameters/Selgroupload.h"
#include "platform/ApdComPort.h"
#include "platform/DialogService.h"
#include "platform/LinkTick.h"
#include "project/Message.h"
#include "sim/SimTables.h"
#include "support/EventLoop.h"

#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using platform::DialogService;
using testsupport::WaitUntil;

namespace {

using ParameterRead = ParameterLink;

// ---- the read of every series ------------------------------------------------------------------

struct SeriesCase {
    int series;
    bool rtu;
};

std::string Name(const ::testing::TestParamInfo<SeriesCase>& info)
{
    return "Series" + std::to_string(info.param.series) + (info.param.rtu ? "Rtu" : "Ascii");
}

class EverySeries : public ParameterRead, public ::testing::WithParamInterface<SeriesCase> {};

QString Number(int series, bool isSigned, quint16 raw, int decimals)
{
    const int v = isSigned ? int(qint16(raw)) : int(raw);
    QString digits = QString::number(std::abs(v));
    if (decimals > 0) {
        digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    }
    (void)series;
    return v < 0 ? QStringLiteral("-") + digits : digits;
}

TEST_P(EverySeries, FillsTheDriveTableRowByRowFromTheDrivesRecords)
{
    const SeriesCase p = GetParam();
    linktest::DriveOnPort1 port(Config(p.series, p.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(p.rtu);
    const sim::SeriesTable* table = sim::SeriesTableFor(p.series);
    const int groups = int(table->groups.size()) - 1; // the last is the reserved group
    qsizetype before = 0;
    InParameterWindow([&] {
        before = port.Requests().size();
        Read();
    });

    // One request per parameter, in order, and nothing else.
    QStringList expected;
    const QString count = p.series == dsTansy ? QStringLiteral("0004") : QStringLiteral("000F");
    for (int g = 0; g < groups; ++g)
        for (int i = 0; i < int(table->groups[g].params.size()); ++i)
            expected << QStringLiteral("FF03") + linktest::Hex2(g) + linktest::Hex2(i) + count;
    const QStringList all = port.Requests();
    const qsizetype start = all.indexOf(expected.first(), before);
    ASSERT_EQ(start, before);
    const QStringList sent = all.mid(start, expected.size());
    EXPECT_EQ(sent, expected);

    // Row by row: a title row before each group (none for dsHarrow), then its parameters.
    int row = 1;
    for (int g = 0; g < groups; ++g) {
        if (p.series != dsHarrow) {
            EXPECT_EQ(Cell(1, row), QStringLiteral("*****"));
            EXPECT_EQ(Cell(3, row), ParameterForm->Names.GroupName(p.series, g)) << "group " << g;
            EXPECT_FALSE(Cell(3, row).isEmpty()) << "group " << g;
            EXPECT_FALSE(Grid()->HasCheckBox(0, row));
            ++row;
        }
        for (int i = 0; i < int(table->groups[g].params.size()); ++i, ++row) {
            const sim::ParamDef& d = table->groups[g].params[i];
            SCOPED_TRACE(testing::Message() << "group " << g << " index " << i);
            const QString address = linktest::Hex2(g) + linktest::Hex2(i);
            const QString number = p.series == dsHarrow
                ? (g == 1 ? QStringLiteral("%1").arg(i + 256, 4, 10, QLatin1Char('0')) : QString::number(i))
                : QStringLiteral("%1-%2").arg(g, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(Cell(1, row), number);
            EXPECT_EQ(Cell(2, row), address + QStringLiteral("H"));
            EXPECT_EQ(Cell(10, row), address);
            if (p.series == dsTansy)
                EXPECT_EQ(Cell(3, row), ParameterForm->Names.ParaName(g, i));
            else
                EXPECT_EQ(Cell(3, row).trimmed(), QString::fromLatin1(d.name));
            // The drive reports two decimals of dsWicket in bit 0.
            const int decimals = p.series == dsWicket ? ((d.attribute & 0x300) == 0x200 ? 2 : 0)
                                                      : (d.attribute >> 8) & 3;
            const bool isSigned = p.series == dsCorvel && (d.attribute & 0x80);
            EXPECT_EQ(Cell(11, row), QString::number(decimals));
            if (((g << 8) | i) != table->modelCodeRegister) { // the drive's model code stands there
                EXPECT_EQ(Cell(5, row), Number(p.series, isSigned, d.value, decimals));
            }
            EXPECT_EQ(Cell(7, row), Number(p.series, isSigned, d.minimum, decimals));
            EXPECT_EQ(Cell(8, row), Number(p.series, isSigned, d.maximum, decimals));
            if (p.series != dsTansy) {
                EXPECT_EQ(Cell(6, row), Number(p.series, isSigned, d.defaultValue, decimals));
            }
            EXPECT_EQ(Cell(9, row), (d.attribute & 8) ? "Read-Only" : "Writable");
            EXPECT_EQ(Cell(12, row), (d.attribute & 2) ? "true" : "false");
            EXPECT_TRUE(Grid()->HasCheckBox(0, row));
        }
    }
    EXPECT_EQ(Grid()->RowCount(), row);
    EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_FALSE(ParameterForm->RxTimer->isActive());
    // Unit and Default are hidden only for the series without texts.
    EXPECT_EQ(ParameterForm->HideUnit->isChecked(), p.series == dsTansy);
    // The tree: "All Parameters" and one node per title row.
    QTreeWidgetItem* drive = ParameterForm->ParaTreeView->topLevelItem(0);
    EXPECT_TRUE(drive->text(0).startsWith(QStringLiteral("Drive [ ")));
    EXPECT_EQ(drive->childCount(), 1 + (p.series == dsHarrow ? 0 : groups));
}

INSTANTIATE_TEST_SUITE_P(, EverySeries,
    ::testing::Values(SeriesCase{dsHarrow, false}, SeriesCase{dsHarrow, true},
                      SeriesCase{dsWicket, false}, SeriesCase{dsTansy, true},
                      SeriesCase{dsTansy, false}, SeriesCase{dsCorvel, true},
                      SeriesCase{dsPennon, false}, SeriesCase{dsQuill, true},
                      SeriesCase{dsRook, false}, SeriesCase{dsRooklet, true},
                      SeriesCase{dsCorvan, false}),
    Name);

TEST_F(ParameterRead, TheReservedGroupIsReadOnlyWhenAskedFor)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        sim::DriveConfig config = Config(dsRook, rtu);
        config.reserved = true;
        linktest::DriveOnPort1 port(config);
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        ASSERT_EQ(form->AddressInfo.ReservedParaFlag, 1);
        const int groups = form->AddressInfo.GroupCount;
        InParameterWindow([&] {
            EXPECT_TRUE(ParameterForm->ShowReservedParameters->isEnabled());
            Read(); // a plain read leaves the reserved group out
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
            const int plainRows = Grid()->RowCount();
            EXPECT_FALSE(ParameterForm->RparaGaLED->isVisible());
            DialogService::QueueShownModal(kUnderLoadMs);
            ParameterForm->ShowReservedParametersClick(nullptr);
            // Its title row and its parameters.
            const int reservedSize = int(sim::SeriesTableFor(dsRook)->groups[groups].params.size());
            EXPECT_EQ(Grid()->RowCount(), plainRows + 1 + reservedSize);
            EXPECT_TRUE(ParameterForm->RparaGaLED->isVisibleTo(ParameterForm));
            EXPECT_EQ(Cell(10, plainRows + 1), linktest::Hex2(groups) + QStringLiteral("00"));
            EXPECT_EQ(ParameterForm->ReservedRequested, 0);
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
            // The next plain read is plain again.
            Read();
            EXPECT_EQ(Grid()->RowCount(), plainRows);
        });
    }
}

TEST_F(ParameterRead, OneGroupHarrowTableNumbersGroupOneFrom0256)
{
    // dsHarrow numbers group 1 (the reserved group of a one-group drive) from 0256.
    sim::DriveConfig config = Config(dsHarrow, false);
    config.reserved = true;
    linktest::DriveOnPort1 port(config);
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    ASSERT_EQ(form->AddressInfo.GroupCount, 1);
    // This series reports its status word apart from the status block: a poll of its own.
    ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.ReservedParaFlag == 1; }, kUnderLoadMs));
    InParameterWindow([&] {
        DialogService::QueueShownModal(kUnderLoadMs);
        ParameterForm->ShowReservedParametersClick(nullptr);
    });
    const int first = 1 + int(sim::SeriesTableFor(dsHarrow)->groups[0].params.size());
    EXPECT_EQ(Cell(1, first - 1), QString::number(first - 2));
    EXPECT_EQ(Cell(1, first), QStringLiteral("0256"));
    EXPECT_EQ(Cell(1, first + 1), QStringLiteral("0257"));
}

// ---- a read that ends early -------------------------------------------------------------------

TEST_F(ParameterRead, CancelAnsweredYesAfterTenParametersKeepsExactlyTheRowsRead)
{
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        // Replies paced so that the wait below sees the rows one by one, however fast the
        // program sends.
        port.drive.SetReplyDelay(15);
        Read([&](QDialog*) {
            // The tenth parameter row is being waited for: the request is read after its reply.
            ASSERT_TRUE(WaitUntil([&] { return ParameterForm->RowsWritten() >= 11; }, kUnderLoadMs));
            DialogService::QueueAnswer(platform::mrYes);
            ProgressForm->CancelTransparentButtonClick(nullptr);
        });
    });
    const int rows = Grid()->RowCount();
    EXPECT_GE(rows, 12);
    EXPECT_LT(rows, 20);
    EXPECT_FALSE(Cell(1, rows - 1).isEmpty());
    EXPECT_EQ(ParameterForm->DriveTableLoaded, 0u);
    EXPECT_FALSE(ProgressForm->isVisible());
    // Nothing more was asked after the cancel.
    testsupport::Pump(100);
    EXPECT_EQ(Grid()->RowCount(), rows);
}

TEST_F(ParameterRead, CancelAnsweredNoReadsOn)
{
    linktest::DriveOnPort1 port(Config(dsRook, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    InParameterWindow([&] {
        Read([&](QDialog*) {
            ASSERT_TRUE(WaitUntil([&] { return ParameterForm->RowsWritten() >= 11; }, kUnderLoadMs));
            DialogService::QueueAnswer(platform::mrNo);
            ProgressForm->CancelTransparentButtonClick(nullptr);
        });
    });
    EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
}

TEST_F(ParameterRead, ARefusedParameterKeepsItsRowAndTheReadGoesOn)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(dsQuill, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        // A read of the whole record covers 15 registers: only the reads of group 3 reach 0300h.
        port.drive.SetException(0x0300, 2);
        InParameterWindow([&] { Read(); });
        EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
        int row = 1;
        for (int g = 0; g < 3; ++g)
            row += 1 + int(sim::SeriesTableFor(dsQuill)->groups[g].params.size());
        ++row; // group 3's title
        EXPECT_EQ(Cell(1, row), QStringLiteral("03-00"));
        EXPECT_EQ(Cell(10, row), QStringLiteral("0300"));
        EXPECT_TRUE(Cell(3, row).startsWith(QStringLiteral("CE 2 : "))) << Cell(3, row).toStdString();
        EXPECT_EQ(Cell(9, row), QStringLiteral("Read-Only"));
        EXPECT_TRUE(Cell(5, row).isEmpty());
        EXPECT_FALSE(Grid()->HasCheckBox(0, row));
        EXPECT_EQ(Cell(1, row + 1), QStringLiteral("03-01"));
        EXPECT_FALSE(Cell(5, row + 1).isEmpty());
    }
}

TEST_F(ParameterRead, SilenceAnsweredAbortEndsTheReadWithTheRowsRead)
{
    linktest::DriveOnPort1 port(Config(dsPennon, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        Read([&](QDialog*) {
            ASSERT_TRUE(WaitUntil([&] { return ParameterForm->RowsWritten() >= 5; }, kUnderLoadMs));
            port.drive.SetSilence();
            // Retry/Abort after the silent retries: Abort.
            DialogService::QueueModal([](QDialog* d) {
                if (auto* m = qobject_cast<TMessageForm*>(d))
                    m->UserChoice = 3;
                return int(platform::mrOk);
            });
        });
    });
    EXPECT_FALSE(ProgressForm->isVisible());
    EXPECT_EQ(ParameterForm->DriveTableLoaded, 0u);
    EXPECT_FALSE(ParameterForm->RxTimer->isActive());
    const int rows = Grid()->RowCount();
    EXPECT_GE(rows, 5);
    EXPECT_FALSE(Cell(1, rows - 1).isEmpty());
    EXPECT_EQ(ParameterForm->ReservedRequested, 0);
}

// A read that left parameters without a reply is not the drive's table: it ends not completed,
// the window says how many parameters got no reply, Save refuses the table, and the rows that
// were read stay. Two ways there: the drive goes away part-way and the user answers Abort, and a
// reply the link drops (a frame shorter than its own byte count) while the read runs to its end.
struct NoReplyCase {
    const char* name;
    bool driveGoesAway;
};

void PrintTo(const NoReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadWithoutReplies : public ParameterRead, public ::testing::WithParamInterface<NoReplyCase> {};

TEST_P(ReadWithoutReplies, EndsNotCompletedSaysHowManyAndSaveRefusesTheTable)
{
    const NoReplyCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    const sim::SeriesTable* table = sim::SeriesTableFor(dsQuill);
    int total = 0;
    for (size_t g = 0; g + 1 < table->groups.size(); ++g) // the last is the reserved group
        total += int(table->groups[g].params.size());
    InParameterWindow([&] {
        if (!p.driveGoesAway) {
            // The next frame the drive answers is the read's first: a reply of one register to
            // a read of fifteen, framed and checked correctly, its byte count the read's.
            port.drive.SetGarbage(QByteArray(":FF031E0001DF\r\n"), sim::GarbagePlacement::Instead, 1);
            Read();
        } else {
            port.drive.SetReplyDelay(15);
            Read([&](QDialog*) {
                ASSERT_TRUE(WaitUntil([&] { return ParameterForm->RowsWritten() >= 11; }, kUnderLoadMs));
                port.drive.Disappear();
                // Communication Timeout after the retries: Abort.
                DialogService::QueueModal([](QDialog* d) {
                    if (auto* m = qobject_cast<TMessageForm*>(d))
                        m->UserChoice = 3;
                    return int(platform::mrOk);
                });
            });
        }
        ASSERT_FALSE(ProgressForm->isVisible());
        EXPECT_EQ(ParameterForm->DriveTableLoaded, 0u);
        int answered = 0;
        for (int r = 1; r < Grid()->RowCount(); ++r)
            answered += Grid()->HasCheckBox(0, r) ? 1 : 0;
        EXPECT_GE(answered, p.driveGoesAway ? 8 : total - 1);
        EXPECT_LT(answered, total);
        const QString said = QStringLiteral("Parameter table is not completed !\n%1 of %2 parameters got no reply.")
                                 .arg(total - answered).arg(total);
        const auto& shown = DialogService::Shown();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const platform::ShownDialog& d) { return d.text == said; }))
            << said.toStdString();
        // The rows read keep their values.
        EXPECT_EQ(Cell(1, 2), QStringLiteral("00-00"));
        EXPECT_FALSE(Cell(5, p.driveGoesAway ? 2 : 3).isEmpty());
        DialogService::ClearShown();
        ParameterForm->SaveTransparentButtonClick(nullptr);
        ASSERT_FALSE(DialogService::Shown().empty());
        EXPECT_EQ(DialogService::Shown().front().text, QStringLiteral("Parameter table is not completed !"));
    });
}

INSTANTIATE_TEST_SUITE_P(, ReadWithoutReplies,
    ::testing::Values(NoReplyCase{"DriveGoesAwayAnsweredAbort", true},
                      NoReplyCase{"OneReplyDropped", false}),
    [](const ::testing::TestParamInfo<NoReplyCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterRead, OffLineTheReadIsRefusedAfterTheSetUp)
{
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    ParameterForm->ReadDriveTransparentButtonClick(nullptr);
    const auto& shown = DialogService::Shown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front().text, logo->MsgStr[6]);
    EXPECT_EQ(shown.back().text, logo->MsgStr[7]);
    EXPECT_FALSE(ParameterForm->RxTimer->isActive());
}

TEST_F(ParameterRead, ALinkRestartUnderTheWindowLeavesItDrivingTheLink)
{
    linktest::DriveOnPort1 port(Config(dsQuill, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    int mode = 0;
    InParameterWindow([&] {
        ParameterForm->show();
        form->Initial();
        mode = form->OperatingMode;
        ParameterForm->hide();
    });
    EXPECT_EQ(mode, omParameter);
    EXPECT_EQ(form->OperatingMode, omMain);
}

// ---- the name tables ----------------------------------------------------------------------------

TEST(ParameterNames, BuiltInRowsAndBoundsOfBothTables)
{
    TParameterNames names;
    names.FillBuiltIn();
    EXPECT_EQ(names.GroupName(1, 10), QStringLiteral("10 - PID"));
    EXPECT_EQ(names.GroupName(5, 12), QStringLiteral("12 - Reserved"));
    EXPECT_EQ(names.GroupName(20, 15), QStringLiteral("15 - Group15"));
    EXPECT_EQ(names.GroupName(20, 20), QStringLiteral("20 - Group20"));
    EXPECT_EQ(names.ParaName(9, 4), QStringLiteral("Comm Protocol"));
    EXPECT_EQ(names.ParaName(9, 5), QString());
    // Outside: empty, and a write is dropped rather than landing in another row.
    EXPECT_EQ(names.GroupName(30, 0), QString());
    EXPECT_EQ(names.GroupName(-1, 3), QString());
    EXPECT_EQ(names.ParaName(12, 0), QString());
    EXPECT_EQ(names.ParaName(0, 50), QString());
    names.SetGroupName(2, 15, QStringLiteral("15 - too many"));
    EXPECT_EQ(names.GroupName(3, 0), QStringLiteral("0 - User"));
    names.SetParaName(0, 50, QStringLiteral("x"));
    EXPECT_EQ(names.ParaName(1, 0), QStringLiteral("Max Output Freq."));
    names.SetGroupName(2, 3, QStringLiteral("3 - Output"));
    EXPECT_EQ(names.GroupName(2, 3), QStringLiteral("3 - Output"));
}

} // namespace

namespace {

// ---- reading through the keypad link ------------------------------------------------------------

class KeypadRead : public ParameterLink {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ParameterForm, ProgressForm, SelGroupLoadForm,
                                         MessageForm, PasswordForm, ComSetupForm>();
    }
    // Types `code` into the access-code window when it shows.
    static void TypeCode(const QString& code)
    {
        DialogService::QueueModal([code](QDialog* d) {
            if (auto* pw = qobject_cast<TPasswordForm*>(d)) {
                pw->PasswordMaskEdit->setText(code);
                QChar enter(u'\r');
                pw->PasswordMaskEditKeyPress(pw->PasswordMaskEdit, enter);
            }
            return int(platform::mrOk);
        });
    }
};

TEST_F(KeypadRead, UnlockedByItsCodeThenReadsTheKeypadsGroupsAndValuesAtRtu9600)
{
    linktest::DriveOnPort1 port(Config(dsQuill, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    const int groups = form->AddressInfo.GroupCount;
    qsizetype before = 0;
    InParameterWindow([&] {
        TParameterForm* p = ParameterForm;
        // A wrong code, given up: still locked.
        DialogService::QueueAnswer(platform::mrCancel);
        TypeCode(QStringLiteral("wrong"));
        p->ReadfromKeypadClick(nullptr);
        EXPECT_EQ(p->ReadfromKeypad->Tag, 0);
        TypeCode(QStringLiteral("quark"));
        p->ReadfromKeypadClick(nullptr);
        ASSERT_EQ(p->ReadfromKeypad->Tag, 1);
        // Cancel in the warning: nothing is sent, the drive stays the drive.
        DialogService::QueueAnswer(platform::mrCancel);
        p->ReadfromKeypadClick(nullptr);
        EXPECT_EQ(form->AddressInfo.DriveSeries, dsQuill);

        before = port.Requests().size();
        DialogService::QueueAnswer(platform::mrOk);
        bool shown = false;
        DialogService::QueueShownModal(kUnderLoadMs, [&shown](QDialog*) { shown = true; });
        p->ReadfromKeypadClick(nullptr);
        EXPECT_EQ(p->ModelUiLabel->Caption(), QStringLiteral("Keypad"));
        ASSERT_TRUE(WaitUntil([&] { return shown && !ProgressForm->isVisible(); }, kUnderLoadMs));
        EXPECT_EQ(p->DriveTableLoaded, 1u);
    });
    const QStringList sent = port.Requests().mid(before);
    ASSERT_GT(sent.size(), groups + 2);
    EXPECT_EQ(sent[0], QStringLiteral("FF0321110001"));
    for (int i = 0; i <= groups; ++i)
        EXPECT_EQ(sent[1 + i], QStringLiteral("FF03") + linktest::Hex2(groups + 1) + linktest::Hex2(i)
                                   + QStringLiteral("0001"));
    EXPECT_EQ(sent[groups + 2], QStringLiteral("FF0300000001"));
    // Rows of the value alone.
    const int row = 2; // after group 0's title
    EXPECT_EQ(Cell(1, row), QStringLiteral("00-00"));
    EXPECT_EQ(Cell(3, 1), ParameterForm->Names.GroupName(dsKeypad, 0));
    EXPECT_EQ(Cell(9, row), QStringLiteral("Writable"));
    EXPECT_EQ(Cell(11, row), QStringLiteral("0"));
    EXPECT_EQ(Cell(12, row), QStringLiteral("false"));
    for (int c : {3, 4, 6, 7, 8})
        EXPECT_TRUE(Cell(c, row).isEmpty()) << c;
    EXPECT_EQ(Cell(5, row + 1),
              QString::number(sim::SeriesTableFor(dsQuill)->groups[0].params[1].value));
    // After the window: off line, the set-up dialog on the keypad's settings.
    EXPECT_FALSE(form->IsOnLine());
    const QStringList s = ComSetupForm->PortSettings();
    EXPECT_EQ(s.mid(1), (QStringList{QStringLiteral("9600"), QStringLiteral("RTU"),
                                     QStringLiteral("8"), QStringLiteral("N"), QStringLiteral("2")}));
}

} // namespace
