// Writing a drive's parameters back through the "Write Check" window, end to end against the
// simulated drive in both framings: the frames the drive receives for Write Select, Write All
// and the factory reset (copy mode around them but for dsWicket), the Data texts the register
// cannot hold, refusals recorded with the drive's code, Abort without a read-back, and the
// values read back in the drive table and the open group view. Writes that were not confirmed
// (given up with Ignore, cut off by Abort or a lost line) are named in the error record and
// never show as the drive's values; copy mode left open is closed when the line is back. Then
// the text-to-register conversion by itself, as a table of cases.
#include "ParameterLinkFixture.h"

#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "parameters/Inputvalue.h"
#include "project/Message.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selparaprint.h"
#include "parameters/Selparasource.h"
#include "parameters/WriteValue.h"
#include "parameters/Writecheck.h"
#include "parameters/Writecheckerrrecord.h"
#include "platform/FileDialogs.h"
#include "platform/PortWatcher.h"
#include "sim/SimTables.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class ParameterWrite : public ParameterLink {
protected:
    std::unique_ptr<TLogoForm> BuildTheWindows() override
    {
        return testsupport::BuildWindows<ParameterForm, ProgressForm, SelGroupLoadForm,
                                         MessageForm, WriteCheckForm, WriteCheckErrRecordForm,
                                         SelParaSourceForm, SelCompKindForm, SelParaPrintForm,
                                         InputValueForm>();
    }

    TProStringGrid* Check() const { return WriteCheckForm->ProStringGrid1; }

    // The row of the drive table that holds register `address` ("0100").
    int RowOf(const QString& address) const
    {
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (Cell(10, r) == address)
                return r;
        return -1;
    }
    void Tick(const QString& address, const QString& data = QString())
    {
        const int r = RowOf(address);
        ASSERT_GT(r, 0) << address.toStdString();
        if (!data.isNull())
            Grid()->SetCellsEx(5, r, data);
        Grid()->SetCheckBoxState(0, r, true);
    }

    // Runs a write command with the write check really shown: OK, Yes, and the read-back's
    // progress window; `records` receives the error record's rows when it is shown.
    void Write(const std::function<void()>& command, QStringList* records = nullptr)
    {
        DialogService::QueueShownModal(kUnderLoadMs, [records](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            if (records)
                DialogService::QueueModal([records](QDialog* d) {
                    auto* form = qobject_cast<TWriteCheckErrRecordForm*>(d);
                    EXPECT_NE(form, nullptr) << "the error record, before the read-back";
                    if (form)
                        for (int r = 1; r < form->ErrorProStringGrid->RowCount() - 1; ++r) {
                            QStringList cells;
                            for (int c = 1; c <= 5; ++c)
                                cells << form->ErrorProStringGrid->GetCellsEx(c, r);
                            *records << cells.join(QLatin1Char('|'));
                        }
                    return int(platform::mrOk);
                });
            DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        command();
    }

    // The answers to the time-out question, as the message window numbers them.
    static constexpr int kRetry = 1;
    static constexpr int kIgnore = 2;
    static constexpr int kAbort = 3;

    // Runs Write Select with the write check really shown: OK, Yes, then what `script` queued
    // for the run (questions, the error record, the read-back); `afterOk` runs once the run has
    // started.
    void WriteSelect(const std::function<void()>& script, const std::function<void()>& afterOk = {})
    {
        DialogService::QueueShownModal(kUnderLoadMs, [&](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            script();
            WriteCheckForm->OKTransparentButtonClick(nullptr);
            if (afterOk)
                afterOk();
        });
        ParameterForm->WriteCheckTransparentButtonClick(nullptr);
    }
    // The next time-out question is answered `choice`, after `then` has run.
    static void QueueChoice(int choice, std::function<void()> then = {})
    {
        DialogService::QueueModal([choice, then](QDialog* d) {
            auto* m = qobject_cast<TMessageForm*>(d);
            EXPECT_NE(m, nullptr) << "the time-out question";
            if (then)
                then();
            if (m)
                m->UserChoice = choice;
            return int(platform::mrOk);
        });
    }
    // The next modal show is the error record: its rows, columns joined by '|', into `records`.
    static void QueueRecords(QStringList* records)
    {
        DialogService::QueueModal([records](QDialog* d) {
            auto* form = qobject_cast<TWriteCheckErrRecordForm*>(d);
            EXPECT_NE(form, nullptr) << "the error record";
            if (form)
                for (int r = 1; r < form->ErrorProStringGrid->RowCount() - 1; ++r) {
                    QStringList cells;
                    for (int c = 1; c <= 5; ++c)
                        cells << form->ErrorProStringGrid->GetCellsEx(c, r);
                    *records << cells.join(QLatin1Char('|'));
                }
            return int(platform::mrOk);
        });
    }

    // The write requests the drive received from `from` on.
    QStringList Writes(const linktest::DriveOnPort1& port, qsizetype from) const
    {
        QStringList writes;
        const QStringList all = port.Requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].startsWith(QStringLiteral("FF06")))
                writes << all[i];
        return writes;
    }
};

TEST_F(ParameterWrite, WriteSelectSendsTheTickedRowsInsideCopyModeAndReadsThemBack)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(dsQuill, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        qsizetype before = 0;
        InParameterWindow([&] {
            Read();
            ASSERT_EQ(ParameterForm->DriveTableLoaded, 1u);
            // A group view is open: it shows the values read back too.
            QTreeWidgetItem* group1 = ParameterForm->ParaTreeView->topLevelItem(0)->child(2);
            ParameterForm->ParaTreeView->setCurrentItem(group1);
            // 0102h has one decimal: "12.5" is 125.
            ASSERT_EQ(Cell(11, RowOf(QStringLiteral("0102"))), QStringLiteral("1"));
            const QString value = QStringLiteral("12.5");
            Tick(QStringLiteral("0102"), value);
            Tick(QStringLiteral("0103"));
            before = port.Requests().size();
            Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); });
            EXPECT_FALSE(WriteCheckForm->isVisible());
            EXPECT_FALSE(ProgressForm->isVisible());
            const QStringList writes = Writes(port, before);
            ASSERT_EQ(writes.size(), 4);
            EXPECT_EQ(writes[0], QStringLiteral("FF0620050003"));
            EXPECT_EQ(writes[1], QStringLiteral("FF060102007D"));
            EXPECT_TRUE(writes[2].startsWith(QStringLiteral("FF060103")));
            EXPECT_EQ(writes[3], QStringLiteral("FF0620050005"));
            // The read-back of both rows, after the closing write.
            const QStringList all = port.Requests();
            EXPECT_EQ(all.mid(all.lastIndexOf(writes[3]) + 1, 2),
                      (QStringList{QStringLiteral("FF0301020001"), QStringLiteral("FF0301030001")}));
            EXPECT_EQ(port.drive.ParameterValue(1, 2), quint16(125));
            // The table and the group view show what the drive holds.
            EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0102"))), value);
            TProStringGrid* sub = ParameterForm->SubDriveProStringGrid;
            bool found = false;
            for (int r = 1; r < sub->RowCount(); ++r)
                if (sub->GetCellsEx(10, r) == QStringLiteral("0102")) {
                    EXPECT_EQ(sub->GetCellsEx(5, r), value);
                    found = true;
                }
            EXPECT_TRUE(found);
            EXPECT_EQ(Check()->RowCount(), 2);
        });
    }
}

TEST_F(ParameterWrite, DsWicketWritesWithoutCopyMode)
{
    linktest::DriveOnPort1 port(Config(dsWicket, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        Read();
        const int r = RowOf(QStringLiteral("0002"));
        ASSERT_GT(r, 0);
        ASSERT_EQ(Cell(9, r), QStringLiteral("Writable"));
        Tick(QStringLiteral("0002"));
        const qsizetype before = port.Requests().size();
        Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); });
        const QStringList writes = Writes(port, before);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_TRUE(writes[0].startsWith(QStringLiteral("FF060002")));
    });
}

TEST_F(ParameterWrite, WriteAllAndFactoryResetWriteEveryWritableRow)
{
    linktest::DriveOnPort1 port(Config(dsPennon, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    InParameterWindow([&] {
        Read();
        int writable = 0;
        QStringList defaults;
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (Cell(9, r) == QStringLiteral("Writable")) {
                ++writable;
                defaults << Cell(10, r);
            }
        ASSERT_GT(writable, 0);
        qsizetype before = port.Requests().size();
        Write([] { ParameterForm->WriteAllTransparentButtonClick(nullptr); });
        QStringList writes = Writes(port, before);
        EXPECT_EQ(writes.size(), writable + 2);
        EXPECT_EQ(writes.first(), QStringLiteral("FF0620050003"));
        EXPECT_EQ(writes.last(), QStringLiteral("FF0620050005"));

        // The reset writes each row's Default.
        const sim::SeriesTable* table = sim::SeriesTableFor(dsPennon);
        before = port.Requests().size();
        Write([] { ParameterForm->ResetParameterClick(nullptr); });
        writes = Writes(port, before);
        ASSERT_EQ(writes.size(), writable + 2);
        const sim::ParamDef& first = table->groups[0].params[0];
        if (!(first.attribute & 8)) {
            EXPECT_EQ(writes[1], QStringLiteral("FF060000") + writevalue::Hex4(first.defaultValue));
        }
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (Cell(9, r) == QStringLiteral("Writable")) {
                const QString address = Cell(10, r);
                EXPECT_EQ(Cell(5, r), Cell(6, r)) << address.toStdString();
            }
    });
}

TEST_F(ParameterWrite, ASignedRowWritesTwosComplementAndReadsBackSigned)
{
    linktest::DriveOnPort1 port(Config(dsCorvel, true));
    ASSERT_TRUE(port.started);
    GoOnLine(true);
    InParameterWindow([&] {
        Read();
        // 0300h: two decimals, Min negative.
        const int r = RowOf(QStringLiteral("0300"));
        ASSERT_GT(r, 0);
        ASSERT_TRUE(Cell(7, r).startsWith(QLatin1Char('-')));
        Tick(QStringLiteral("0300"), QStringLiteral("-0.01"));
        const qsizetype before = port.Requests().size();
        Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); });
        const QStringList writes = Writes(port, before);
        ASSERT_EQ(writes.size(), 3);
        EXPECT_EQ(writes[1], QStringLiteral("FF060300FFFF"));
        EXPECT_EQ(port.drive.ParameterValue(3, 0), quint16(0xFFFF));
        EXPECT_EQ(Cell(5, r), QStringLiteral("-0.01"));
    });
}

TEST_F(ParameterWrite, ARefusedOpeningWriteAndATextThatCannotBeWrittenAreRecorded)
{
    linktest::DriveOnPort1 port(Config(dsRook, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        Read();
        port.drive.SetException(0x2005, 3);
        Tick(QStringLiteral("0101"), QStringLiteral("abc"));
        Tick(QStringLiteral("0102"));
        const QString kept = Cell(5, RowOf(QStringLiteral("0102")));
        const qsizetype before = port.Requests().size();
        QStringList records;
        Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); }, &records);
        const QStringList writes = Writes(port, before);
        // Nothing for the refused text; the opening refusal does not stop the run.
        ASSERT_EQ(writes.size(), 3);
        EXPECT_EQ(writes[0], QStringLiteral("FF0620050003"));
        EXPECT_TRUE(writes[1].startsWith(QStringLiteral("FF060102")));
        ASSERT_EQ(records.size(), 3);
        EXPECT_TRUE(records[0].startsWith(QStringLiteral("2005H|Copy Mode|3|3|"))) << records[0].toStdString();
        const int r = RowOf(QStringLiteral("0101"));
        EXPECT_EQ(records[1], Cell(1, r) + QStringLiteral("|") + Cell(3, r)
                                  + QStringLiteral("|abc||") + logo->MsgStr[22]);
        EXPECT_TRUE(records[2].startsWith(QStringLiteral("2005H|Copy Mode|5|3|")));
        EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0102"))), kept);
        // Closing the record emptied it for the next run.
        EXPECT_FALSE(WriteCheckErrRecordForm->HasRecords());
    });
}

TEST_F(ParameterWrite, AbortDuringTheRunEndsItWithoutReadBack)
{
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        Read();
        Tick(QStringLiteral("0101"));
        const QString kept = Cell(5, RowOf(QStringLiteral("0101")));
        port.drive.SetSilence();
        // Retry/Ignore/Abort after the silent retries: Abort.
        QStringList records;
        DialogService::QueueShownModal(kUnderLoadMs, [&records](QDialog*) {
            DialogService::QueueAnswer(platform::mrYes);
            DialogService::QueueModal([](QDialog* d) {
                if (auto* m = qobject_cast<TMessageForm*>(d))
                    m->UserChoice = 3;
                return int(platform::mrOk);
            });
            DialogService::QueueModal([&records](QDialog* d) {
                auto* form = qobject_cast<TWriteCheckErrRecordForm*>(d);
                EXPECT_NE(form, nullptr);
                if (form)
                    for (int r = 1; r < form->ErrorProStringGrid->RowCount() - 1; ++r)
                        records << form->ErrorProStringGrid->GetCellsEx(1, r) + QStringLiteral("|")
                                       + form->ErrorProStringGrid->GetCellsEx(5, r);
                return int(platform::mrOk);
            });
            WriteCheckForm->OKTransparentButtonClick(nullptr);
        });
        const qsizetype before = port.Requests().size();
        ParameterForm->WriteCheckTransparentButtonClick(nullptr);
        EXPECT_FALSE(WriteCheckForm->isVisible());
        EXPECT_FALSE(ProgressForm->isVisible());
        // The opening write in flight, the row never sent, and copy mode, which the drive may
        // have entered, left to the link to close.
        EXPECT_EQ(records, (QStringList {QStringLiteral("2005H|Communication Timeout"),
                                         Cell(1, RowOf(QStringLiteral("0101")))
                                             + QStringLiteral("|Not written: the run was stopped"),
                                         QStringLiteral("2005H|Drive left in copy mode")}));
        EXPECT_TRUE(form->CloseCopyModeOnReturn);
        EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0101"))), kept);
        // No read-back was asked for.
        for (const QString& request : port.Requests().mid(before))
            EXPECT_FALSE(request.startsWith(QStringLiteral("FF030101"))) << request.toStdString();
        EXPECT_EQ(form->ErrorChoice, TErrorChoice::None);
    });
}

// A table file edited in a spreadsheet or by hand: an Address that is not four upper-case hex
// digits ("107" with its leading zero dropped, "10102", "01 8", "010a") is no register the frame
// can carry. Such a row is recorded as not legal and nothing is sent for it, since the frame's
// digits would shift and write another register; the row with a whole address is written.
TEST_F(ParameterWrite, ARowWhoseAddressIsNotARegisterIsNeverSent)
{
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    QTemporaryDir files;
    InParameterWindow([&] {
        const char* const bad[] = {"107", "10102", "01 8", "010a"};
        QStringList lines = {
            ParameterForm->ModelUiLabel->Caption() + QStringLiteral("|")
                + ParameterForm->VersionUiLabel->Caption()
                + QStringLiteral("|4.8|230|0.75(1)|%1|2|0|5|").arg(int(dsQuill)),
            QStringLiteral("Check|Pr. No|MODBUS|Description|Unit|Data|Default|Min|Max|Attribute|Address|Dot|Run Set|"),
            QStringLiteral("V|01-06|0106H|Accel Time 1|Sec|12.5|10.0|0.1|6000.0|Writable|0106|1|true|"),
        };
        for (const char* address : bad)
            lines << QStringLiteral("V|01-0x|x|Edited|Sec|12.5|10.0|0.1|6000.0|Writable|%1|1|true|")
                         .arg(QLatin1String(address));
        const QString path = files.filePath(QStringLiteral("edited.txt"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            for (const QString& line : lines)
                f.write(line.toUtf8() + "\r\n");
        }
        platform::TFileDialog::QueueFileName(path);
        ParameterForm->ReadFileTransparentButtonClick(nullptr);
        ASSERT_EQ(ParameterForm->FileProStringGrid->GetCellsEx(10, 5), QStringLiteral("010a"));
        const auto held = [&] {
            std::vector<std::optional<quint16>> values;
            for (int p = 0; p <= 9; ++p)
                values.push_back(port.drive.ParameterValue(1, p));
            values.push_back(port.drive.ParameterValue(0, 8));
            return values;
        };
        const auto before = held();
        const qsizetype sent = port.Requests().size();
        QStringList records;
        Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); }, &records);
        const QStringList writes = Writes(port, sent);
        EXPECT_EQ(writes, QStringList({QStringLiteral("FF0620050003"), QStringLiteral("FF060106007D"),
                                       QStringLiteral("FF0620050005")}));
        EXPECT_EQ(port.drive.ParameterValue(1, 6), std::optional<quint16>(125));
        auto after = held();
        after[6] = before[6];
        EXPECT_EQ(after, before);
        ASSERT_EQ(records.size(), std::size(bad)) << records.join(QLatin1Char('\n')).toStdString();
        for (const QString& record : records)
            EXPECT_EQ(record, QStringLiteral("01-0x|Edited|12.5||") + logo->MsgStr[22]);
    });
}

// A value the drive refused, whose read-back the drive refused too, never shows as the row's
// Data: the drive table shows again what the drive reported, a file table keeps the file's value.
struct RefusedCase {
    const char* name;
    bool writeAll;
    bool fromFile; // the file table (saved from the drive table and read back) is the source
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedWriteAndReadBack : public ParameterWrite, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedWriteAndReadBack, LeaveTheValueFromBeforeTheWrite)
{
    const RefusedCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    QTemporaryDir files;
    InParameterWindow([&] {
        Read();
        const QString address = QStringLiteral("0102");
        const QString old = Cell(5, RowOf(address));
        ASSERT_NE(old, QStringLiteral("12.5"));
        TProStringGrid* table = Grid();
        if (p.fromFile) {
            // Save the drive table and read it back as the file table; only that tab stays.
            const QString path = files.filePath(QStringLiteral("drive.txt"));
            DialogService::QueueModal([](QDialog*) { return int(platform::mrOk); }); // source
            platform::TFileDialog::QueueFileName(path);
            ParameterForm->SaveTransparentButtonClick(nullptr);
            platform::TFileDialog::QueueFileName(path);
            ParameterForm->ReadFileTransparentButtonClick(nullptr);
            ParameterForm->PageControl1->setTabVisible(
                ParameterForm->PageControl1->indexOf(ParameterForm->DriveTabSheet), false);
            table = ParameterForm->FileProStringGrid;
        }
        int row = -1;
        for (int r = 1; r < table->RowCount(); ++r)
            if (table->GetCellsEx(10, r) == address)
                row = r;
        ASSERT_GT(row, 0);
        // The value typed into the table, and ticked as an edit ticks it.
        table->SetCellsEx(5, row, QStringLiteral("12.5"));
        table->SetCheckBoxState(0, row, true);
        port.drive.SetException(0x0102, 3); // the write and its read-back
        QStringList records;
        Write([&p] {
            if (p.writeAll)
                ParameterForm->WriteAllTransparentButtonClick(nullptr);
            else
                ParameterForm->WriteCheckTransparentButtonClick(nullptr);
        }, &records);
        const bool refusalRecorded = std::any_of(records.begin(), records.end(), [&](const QString& r) {
            return r.contains(QStringLiteral("|12.5|3|"));
        });
        EXPECT_TRUE(refusalRecorded) << records.join(QLatin1Char('\n')).toStdString();
        EXPECT_NE(port.drive.ParameterValue(1, 2), std::optional<quint16>(125));
        // The drive table shows the drive's value again; the file table keeps the file's.
        EXPECT_EQ(table->GetCellsEx(5, row), p.fromFile ? QStringLiteral("12.5") : old);
        // A row the drive took shows the value read back.
        const int taken = [&] {
            for (int r = 1; r < table->RowCount(); ++r)
                if (table->GetCellsEx(10, r) == QStringLiteral("0103"))
                    return r;
            return -1;
        }();
        ASSERT_GT(taken, 0);
        if (p.writeAll) {
            EXPECT_EQ(qRound(table->GetCellsEx(5, taken).toDouble()
                             * std::pow(10.0, table->GetCellsEx(11, taken).toInt())),
                      int(port.drive.ParameterValue(1, 3).value_or(0)));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(, RefusedWriteAndReadBack,
    ::testing::Values(RefusedCase{"WriteAllDriveTable", true, false},
                      RefusedCase{"WriteSelectDriveTable", false, false},
                      RefusedCase{"WriteAllFileTable", true, true}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// An echo that is not the write's own (another value, another register: a drive that reports
// what it did not take, or a late answer to an earlier request) confirms nothing: the write goes
// again, and the drive ends up holding the value the row shows.
struct WrongEchoCase {
    const char* name;
    quint16 echoAddress;
    bool echoOldValue; // else the written value, 007Dh
};

void PrintTo(const WrongEchoCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrongEchoToAWrite : public ParameterWrite, public ::testing::WithParamInterface<WrongEchoCase> {};

TEST_P(WrongEchoToAWrite, IsNoConfirmationAndTheWriteGoesAgain)
{
    const WrongEchoCase p = GetParam();
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(dsQuill, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        InParameterWindow([&] {
            Read();
            const QString address = QStringLiteral("0102");
            const quint16 old = port.drive.ParameterValue(1, 2).value_or(0);
            ASSERT_NE(old, 125);
            Tick(address, QStringLiteral("12.5"));
            port.drive.SetWrongEcho(0x0102, p.echoAddress, p.echoOldValue ? old : 0x007D, 1);
            const qsizetype before = port.Requests().size();
            Write([] { ParameterForm->WriteCheckTransparentButtonClick(nullptr); });
            EXPECT_FALSE(WriteCheckForm->isVisible());
            EXPECT_FALSE(ProgressForm->isVisible());
            EXPECT_EQ(Writes(port, before).count(QStringLiteral("FF060102007D")), 2);
            EXPECT_EQ(port.drive.ParameterValue(1, 2), quint16(125));
            EXPECT_EQ(Cell(5, RowOf(address)), QStringLiteral("12.5"));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(, WrongEchoToAWrite,
    ::testing::Values(WrongEchoCase{"AnotherValue", 0x0102, true},
                      WrongEchoCase{"AnotherRegister", 0x0103, false}),
    [](const ::testing::TestParamInfo<WrongEchoCase>& info) { return std::string(info.param.name); });

// A write given up with Ignore is named in the error record, and its row shows only what the drive
// reported: the value read back, or nothing where the read-back got no reply either (the table is
// then not the drive's whole table, and Save refuses it). The drive either never heard the write
// or took it with its echo lost; the read-back either answers or is given up with Abort.
struct IgnoredCase {
    const char* name;
    bool rtu;
    bool echoLost;      // else the drive never hears the write
    bool readBackFails; // the read-back of the row gets no reply: Abort
};

void PrintTo(const IgnoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class IgnoredWrite : public ParameterWrite, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredWrite, IsRecordedAndTheRowShowsOnlyWhatTheDriveReported)
{
    const IgnoredCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, p.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(p.rtu);
    InParameterWindow([&] {
        Read();
        const int silent = RowOf(QStringLiteral("0101"));
        const QString kept = Cell(5, silent);
        const auto held = port.drive.ParameterValue(1, 1);
        const QString typed = Cell(7, silent) == kept ? Cell(8, silent) : Cell(7, silent);
        ASSERT_NE(typed, kept);
        Tick(QStringLiteral("0101"), typed);
        Tick(QStringLiteral("0102"), QStringLiteral("12.5"));
        const qsizetype before = port.Requests().size();
        QStringList records;
        WriteSelect([&] {
            // Only the write of 0101h goes unanswered; the question comes after its retries.
            if (p.echoLost)
                port.drive.SetLostReplies(0x0101, 5);
            else
                port.drive.SetBlockSilence(0x01, 5);
            QueueChoice(kIgnore, [&] {
                if (p.readBackFails)
                    port.drive.SetLostReplies(0x0101, 5);
            });
            QueueRecords(&records);
            DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            if (p.readBackFails)
                QueueChoice(kAbort); // Ignore is not offered while the progress window shows
        });
        EXPECT_FALSE(WriteCheckForm->isVisible());
        EXPECT_FALSE(ProgressForm->isVisible());
        EXPECT_EQ(records, QStringList {Cell(1, silent) + QStringLiteral("|") + Cell(3, silent)
                                        + QStringLiteral("|") + typed
                                        + QStringLiteral("||Communication Timeout")});
        // The link's own tries of the write, and no more; the run went on.
        const QStringList writes = Writes(port, before);
        EXPECT_EQ(writes.filter(QStringLiteral("FF060101")).size(), 5);
        EXPECT_EQ(writes.count(QStringLiteral("FF060102007D")), 1);
        EXPECT_EQ(writes.last(), QStringLiteral("FF0620050005"));
        EXPECT_EQ(port.drive.ParameterValue(1, 2), quint16(125));
        EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0102"))), QStringLiteral("12.5"));
        if (p.echoLost)
            EXPECT_NE(port.drive.ParameterValue(1, 1), held);
        else
            EXPECT_EQ(port.drive.ParameterValue(1, 1), held);
        const QString shown = p.readBackFails ? QString() : p.echoLost ? typed : kept;
        EXPECT_EQ(Cell(5, silent), shown);
        EXPECT_EQ(ParameterForm->DriveTableLoaded, p.readBackFails ? 0u : 1u);
        DialogService::ClearShown();
        DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
        ParameterForm->SaveTransparentButtonClick(nullptr);
        ASSERT_FALSE(DialogService::Shown().empty());
        EXPECT_EQ(DialogService::Shown().front().text == QStringLiteral("Parameter table is not completed !"),
                  p.readBackFails);
    });
}

INSTANTIATE_TEST_SUITE_P(, IgnoredWrite,
    ::testing::Values(IgnoredCase {"NotHeardReadBackAnswers", false, false, false},
                      IgnoredCase {"EchoLostReadBackAnswers", true, true, false},
                      IgnoredCase {"EchoLostReadBackGivenUp", false, true, true},
                      IgnoredCase {"NotHeardReadBackGivenUp", true, false, true}),
    [](const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

// The factory reset cut off by Abort at its first write of group 2: the rows it wrote show their
// defaults, the row in flight shows nothing, every row it never sent keeps the drive's value, and
// the record names them all. Nothing is written after Abort but the closing copy-mode write,
// which goes first when the link starts again; a Read Drive after it completes.
TEST_F(ParameterWrite, AnAbortedFactoryResetShowsOnlyWhatTheDriveHolds)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(dsQuill, rtu));
        ASSERT_TRUE(port.started);
        // A row past the cut whose value is not its default.
        const sim::ParamDef& changed = sim::SeriesTableFor(dsQuill)->groups[3].params[0];
        ASSERT_FALSE(changed.attribute & 8);
        const quint16 notDefault = changed.defaultValue == changed.minimum ? changed.maximum
                                                                           : changed.minimum;
        ASSERT_TRUE(port.drive.SetParameterValue(3, 0, notDefault));
        GoOnLine(rtu);
        InParameterWindow([&] {
            Read();
            ASSERT_EQ(ParameterForm->DriveTableLoaded, 1u);
            const int cut = [&] {
                for (int r = 1; r < Grid()->RowCount(); ++r)
                    if (Cell(10, r).startsWith(QStringLiteral("02")) && Cell(9, r) == QStringLiteral("Writable"))
                        return r;
                return -1;
            }();
            ASSERT_GT(cut, 0);
            std::vector<QString> readValues;
            for (int r = 0; r < Grid()->RowCount(); ++r)
                readValues.push_back(Cell(5, r));
            const int later = RowOf(QStringLiteral("0300"));
            ASSERT_NE(Cell(5, later), Cell(6, later));
            const qsizetype before = port.Requests().size();
            QStringList records;
            DialogService::QueueShownModal(kUnderLoadMs, [&](QDialog*) {
                DialogService::QueueAnswer(platform::mrYes);
                port.drive.SetBlockSilence(0x02, 5);
                QueueChoice(kAbort);
                QueueRecords(&records);
                WriteCheckForm->OKTransparentButtonClick(nullptr);
            });
            ParameterForm->ResetParameterClick(nullptr);
            EXPECT_FALSE(WriteCheckForm->isVisible());
            EXPECT_FALSE(form->IsOnLine());
            // The drive's thread may take in the last try after the run has ended on a loaded
            // machine: the five tries are counted once it has.
            const QString cutWrite = QStringLiteral("FF06") + Cell(10, cut);
            EXPECT_TRUE(WaitUntil([&] { return Writes(port, before).filter(cutWrite).size() >= 5; },
                                  kUnderLoadMs));
            const QStringList writes = Writes(port, before);
            ASSERT_FALSE(writes.isEmpty());
            EXPECT_EQ(writes.filter(cutWrite).size(), 5);
            EXPECT_TRUE(writes.last().startsWith(QStringLiteral("FF06") + Cell(10, cut)));
            int notWritten = 0;
            for (int r = 1; r < Grid()->RowCount(); ++r) {
                if (Cell(9, r) != QStringLiteral("Writable"))
                    continue;
                SCOPED_TRACE(Cell(10, r).toStdString());
                if (r < cut)
                    EXPECT_EQ(Cell(5, r), Cell(6, r));
                else if (r == cut)
                    EXPECT_EQ(Cell(5, r), QString());
                else {
                    EXPECT_EQ(Cell(5, r), readValues[size_t(r)]);
                    ++notWritten;
                }
            }
            ASSERT_GT(notWritten, 0);
            ASSERT_EQ(records.size(), notWritten + 2);
            EXPECT_TRUE(records.first().startsWith(Cell(1, cut) + QStringLiteral("|")));
            EXPECT_TRUE(records.first().endsWith(QStringLiteral("||Communication Timeout")));
            EXPECT_TRUE(records.contains(Cell(1, later) + QStringLiteral("|") + Cell(3, later)
                                         + QStringLiteral("|") + Cell(6, later)
                                         + QStringLiteral("||Not written: the run was stopped")));
            EXPECT_EQ(records.last(), QStringLiteral("2005H|Copy Mode|5||Drive left in copy mode"));
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 0u);
            DialogService::ClearShown();
            ParameterForm->SaveTransparentButtonClick(nullptr);
            ASSERT_FALSE(DialogService::Shown().empty());
            EXPECT_EQ(DialogService::Shown().front().text, QStringLiteral("Parameter table is not completed !"));

            // The link starts again as the set-up's Accept starts it: copy mode is closed first.
            const qsizetype restart = port.Requests().size();
            form->TxTimer->start();
            ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.NewStatus == 1; }, kUnderLoadMs));
            ASSERT_GT(port.Requests().size(), restart);
            EXPECT_EQ(port.Requests()[restart], QStringLiteral("FF0620050005"));
            EXPECT_EQ(port.drive.ReadRegister(0x2005), quint16(5));
            EXPECT_EQ(Writes(port, restart), QStringList {QStringLiteral("FF0620050005")});
            EXPECT_FALSE(form->CloseCopyModeOnReturn);
            Read();
            EXPECT_FALSE(ProgressForm->isVisible());
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
            EXPECT_EQ(Cell(5, later), readValues[size_t(later)]);
        });
    }
}

// The adapter pulled right after the drive has taken the opening copy-mode write. Retry once it
// is back goes on from the row in flight, writes the rest and closes copy mode. Abort names the
// rows not written; the closing copy-mode write goes first once the line is back, and a Read
// Drive after it completes.
struct LineLostCase {
    const char* name;
    bool rtu;
    int choice;
};

void PrintTo(const LineLostCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineLostInCopyMode : public ParameterWrite, public ::testing::WithParamInterface<LineLostCase> {};

TEST_P(LineLostInCopyMode, EndsWithCopyModeClosedAndTheRowsNotWrittenNamed)
{
    const LineLostCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, p.rtu));
    ASSERT_TRUE(port.started);
    GoOnLine(p.rtu);
    form->PortWatch->SetInterval(5);
    const QString recovery = QStringLiteral("The connecting com port is recovery !!");
    const auto recovered = [&] { return form->MessageMemo->toPlainText().count(recovery); };
    InParameterWindow([&] {
        Read();
        const QStringList rows = {QStringLiteral("0102"), QStringLiteral("0103"), QStringLiteral("0104")};
        std::vector<QString> kept;
        for (const QString& address : rows) {
            kept.push_back(Cell(5, RowOf(address)));
            Tick(address);
        }
        Grid()->SetCellsEx(5, RowOf(QStringLiteral("0102")), QStringLiteral("12.5"));
        const qsizetype before = port.Requests().size();
        QStringList records;
        const int recoveredBefore = recovered();
        WriteSelect([&] {
            // The first try of 01-02 is lost with the adapter.
            port.drive.SetBlockSilence(0x01, 1);
            QueueChoice(p.choice, [&] {
                if (p.choice != kRetry)
                    return;
                ASSERT_TRUE(port.drive.Reappear());
                ASSERT_TRUE(WaitUntil([&] { return recovered() > recoveredBefore; }, kUnderLoadMs));
            });
            if (p.choice == kRetry)
                DialogService::QueueShownModal(kUnderLoadMs); // the read-back
            else
                QueueRecords(&records);
        }, [&] {
            ASSERT_TRUE(WaitUntil([&] { return port.Requests().mid(before).contains(QStringLiteral("FF060102007D")); },
                                  kUnderLoadMs));
            port.drive.Disappear();
        });
        EXPECT_FALSE(WriteCheckForm->isVisible());
        EXPECT_FALSE(ProgressForm->isVisible());
        QStringList sent = Writes(port, before);
        EXPECT_EQ(sent.first(), QStringLiteral("FF0620050003"));
        if (p.choice == kRetry) {
            EXPECT_TRUE(records.isEmpty());
            EXPECT_EQ(sent.count(QStringLiteral("FF060102007D")), 2);
            EXPECT_EQ(sent.filter(QStringLiteral("FF060103")).size(), 1);
            EXPECT_EQ(sent.filter(QStringLiteral("FF060104")).size(), 1);
            EXPECT_EQ(sent.last(), QStringLiteral("FF0620050005"));
            EXPECT_EQ(port.drive.ParameterValue(1, 2), quint16(125));
            EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0102"))), QStringLiteral("12.5"));
        } else {
            // Nothing after the row in flight; each row named.
            EXPECT_TRUE(sent.filter(QStringLiteral("FF060103")).isEmpty());
            EXPECT_TRUE(sent.filter(QStringLiteral("FF060104")).isEmpty());
            QStringList named;
            for (const QString& r : records)
                named << r.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + r.section(QLatin1Char('|'), 4);
            const auto number = [&](const QString& address) { return Cell(1, RowOf(address)); };
            EXPECT_EQ(named, (QStringList {number(rows[0]) + QStringLiteral("|Communication Timeout"),
                                           number(rows[1]) + QStringLiteral("|Not written: the run was stopped"),
                                           number(rows[2]) + QStringLiteral("|Not written: the run was stopped"),
                                           QStringLiteral("2005H|Drive left in copy mode")}));
            // Rows never sent show the drive's values; the row in flight is unknown.
            EXPECT_EQ(Cell(5, RowOf(rows[0])), QString());
            EXPECT_EQ(Cell(5, RowOf(rows[1])), kept[1]);
            EXPECT_EQ(Cell(5, RowOf(rows[2])), kept[2]);
            EXPECT_TRUE(form->CloseCopyModeOnReturn);

            // The adapter back and the link started as the set-up's Accept starts it.
            ASSERT_TRUE(port.drive.Reappear());
            ASSERT_TRUE(WaitUntil([&] { return recovered() > recoveredBefore; }, kUnderLoadMs));
            const qsizetype restart = port.Requests().size();
            form->TxTimer->start();
            ASSERT_TRUE(WaitUntil([&] { return form->AddressInfo.NewStatus == 1; }, kUnderLoadMs));
            ASSERT_GT(port.Requests().size(), restart);
            EXPECT_EQ(port.Requests()[restart], QStringLiteral("FF0620050005"));
            Read();
            EXPECT_FALSE(ProgressForm->isVisible());
            EXPECT_EQ(ParameterForm->DriveTableLoaded, 1u);
        }
        EXPECT_EQ(port.drive.ReadRegister(0x2005), quint16(5));
    });
}

INSTANTIATE_TEST_SUITE_P(, LineLostInCopyMode,
    ::testing::Values(LineLostCase {"RetryAscii", false, 1}, LineLostCase {"AbortRtu", true, 3},
                      LineLostCase {"RetryRtu", true, 1}, LineLostCase {"AbortAscii", false, 3}),
    [](const ::testing::TestParamInfo<LineLostCase>& info) { return std::string(info.param.name); });

// Cancel on the read-back's progress window does not stop the read-back: every written row is
// read back and the window closes itself.
TEST_F(ParameterWrite, CancelDuringTheReadBackReadsEveryRowBack)
{
    for (bool rtu : {false, true}) {
        SCOPED_TRACE(rtu ? "RTU" : "ASCII");
        linktest::DriveOnPort1 port(Config(dsQuill, rtu));
        ASSERT_TRUE(port.started);
        GoOnLine(rtu);
        InParameterWindow([&] {
            Read();
            Tick(QStringLiteral("0102"), QStringLiteral("12.5"));
            Tick(QStringLiteral("0103"));
            const qsizetype before = port.Requests().size();
            DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
                DialogService::QueueAnswer(platform::mrYes);
                DialogService::QueueShownModal(kUnderLoadMs, [](QDialog*) {
                    ProgressForm->CancelTransparentButtonClick(nullptr);
                });
                WriteCheckForm->OKTransparentButtonClick(nullptr);
            });
            ParameterForm->WriteCheckTransparentButtonClick(nullptr);
            EXPECT_FALSE(WriteCheckForm->isVisible());
            EXPECT_FALSE(ProgressForm->isVisible());
            for (const auto& shown : DialogService::Shown())
                EXPECT_NE(shown.text, QStringLiteral("Are you sure terminate ?"));
            QStringList reads;
            for (const QString& request : port.Requests().mid(before))
                if (request.startsWith(QStringLiteral("FF03010")))
                    reads << request;
            EXPECT_EQ(reads, (QStringList{QStringLiteral("FF0301020001"),
                                          QStringLiteral("FF0301030001")}));
            EXPECT_EQ(Cell(5, RowOf(QStringLiteral("0102"))), QStringLiteral("12.5"));
            EXPECT_EQ(Check()->RowCount(), 2);
        });
    }
}

// A file table made for another drive is written only when the user says so: the question names
// both drives, and No leaves the wire without a write. A file of the connected drive asks nothing.
struct FileDriveCase {
    const char* name;
    int series;          // of the file
    bool sameModel;      // the file's model caption is the connected drive's
    bool sameVersion;
    bool writeAll;       // Write All, else Write Select
    bool readDriveFirst; // both tabs: "from File" chosen in the source dialog
    int answer;          // to the question, when asked
};

void PrintTo(const FileDriveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileForAnotherDrive : public ParameterWrite, public ::testing::WithParamInterface<FileDriveCase> {
protected:
    // A file table with one ticked, writable row: 0106h "Accel Time 1" 12.5 (one decimal).
    QString WriteTableFile(const QString& model, const QString& version, int series)
    {
        const QStringList lines = {
            model + QStringLiteral("|") + version + QStringLiteral("|4.8|230|0.75(1)|")
                + QString::number(series) + QStringLiteral("|2|0|6|"),
            QStringLiteral("Check|Pr. No|MODBUS|Description|Unit|Data|Default|Min|Max|Attribute|Address|Dot|Run Set|"),
            QStringLiteral("V|01-06|0106H|Accel Time 1|Sec|12.5|10.0|0.1|6000.0|Writable|0106|1|true|"),
        };
        const QString path = files.filePath(QStringLiteral("table.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            f.write(line.toUtf8() + "\r\n");
        return path;
    }
    QTemporaryDir files;
};

TEST_P(FileForAnotherDrive, IsWrittenOnlyAfterTheUserConfirms)
{
    const FileDriveCase p = GetParam();
    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        if (p.readDriveFirst)
            Read();
        const QString driveModel = ParameterForm->ModelUiLabel->Caption();
        const QString driveVersion = ParameterForm->VersionUiLabel->Caption();
        ASSERT_FALSE(driveModel.isEmpty());
        const QString fileModel = p.sameModel ? driveModel : QStringLiteral("Harrow 0.75kW");
        const QString fileVersion = p.sameVersion ? driveVersion : QStringLiteral("9.99");
        platform::TFileDialog::QueueFileName(WriteTableFile(fileModel, fileVersion, p.series));
        ParameterForm->ReadFileTransparentButtonClick(nullptr);
        ASSERT_EQ(ParameterForm->FileProStringGrid->GetCellsEx(10, 1), QStringLiteral("0106"));
        const auto held = port.drive.ParameterValue(1, 6);
        ASSERT_TRUE(held.has_value());
        ASSERT_NE(*held, 125);
        if (p.readDriveFirst)
            DialogService::QueueModal([](QDialog*) {
                SelParaSourceForm->GaLEDClick(SelParaSourceForm->FileGaLED);
                return int(platform::mrOk);
            });
        const bool asked = p.series != dsQuill || !p.sameModel || !p.sameVersion;
        if (asked)
            DialogService::QueueAnswer(p.answer);
        DialogService::ClearShown();
        const qsizetype before = port.Requests().size();
        auto command = [&p] {
            if (p.writeAll)
                ParameterForm->WriteAllTransparentButtonClick(nullptr);
            else
                ParameterForm->WriteCheckTransparentButtonClick(nullptr);
        };
        if (!asked || p.answer == platform::mrYes)
            Write(command);
        else
            command();

        const auto& shown = DialogService::Shown();
        const auto question = std::find_if(shown.begin(), shown.end(), [](const platform::ShownDialog& d) {
            return d.text.startsWith(QStringLiteral("Different types !!\n"));
        });
        EXPECT_EQ(question != shown.end(), asked);
        if (question != shown.end()) {
            EXPECT_EQ(question->text, QStringLiteral("Different types !!\nFile:  ") + fileModel
                                          + QLatin1Char(' ') + fileVersion + QStringLiteral("\nDrive: ")
                                          + driveModel + QLatin1Char(' ') + driveVersion
                                          + QLatin1Char('\n') + logo->MsgStr[24]);
            EXPECT_EQ(question->caption, QStringLiteral("Cofirm"));
        }
        const bool written = !asked || p.answer == platform::mrYes;
        const QStringList writes = Writes(port, before);
        EXPECT_EQ(writes.contains(QStringLiteral("FF060106007D")), written);
        if (!written) {
            EXPECT_TRUE(writes.isEmpty());
            for (const auto& d : shown)
                EXPECT_NE(d.text, QStringLiteral("WriteCheckForm"));
        }
        EXPECT_EQ(port.drive.ParameterValue(1, 6), written ? quint16(125) : *held);
    });
}

INSTANTIATE_TEST_SUITE_P(, FileForAnotherDrive,
    ::testing::Values(
        FileDriveCase{"SeriesZeroWriteSelectFromFileNo", dsHarrow, false, true, false, true, platform::mrNo},
        FileDriveCase{"SeriesZeroWriteAllNo", dsHarrow, false, true, true, false, platform::mrNo},
        FileDriveCase{"OtherModelNo", dsQuill, false, true, false, false, platform::mrNo},
        FileDriveCase{"OtherVersionYes", dsQuill, true, false, false, false, platform::mrYes},
        FileDriveCase{"SameDriveAsksNothing", dsQuill, true, true, true, false, platform::mrYes}),
    [](const ::testing::TestParamInfo<FileDriveCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterWrite, CommandsRefuseWithTheirMessages)
{
    // Off line: the set-up command, and nothing more.
    DialogService::QueueModal([](QDialog*) { return int(platform::mrCancel); });
    ParameterForm->WriteAllTransparentButtonClick(nullptr);
    ASSERT_FALSE(DialogService::Shown().empty());
    EXPECT_EQ(DialogService::Shown().front().text, logo->MsgStr[6]);
    EXPECT_FALSE(WriteCheckForm->isVisible());

    linktest::DriveOnPort1 port(Config(dsQuill, false));
    ASSERT_TRUE(port.started);
    GoOnLine(false);
    InParameterWindow([&] {
        DialogService::ClearShown();
        ParameterForm->WriteCheckTransparentButtonClick(nullptr);
        ASSERT_FALSE(DialogService::Shown().empty());
        EXPECT_EQ(DialogService::Shown().back().text,
                  QStringLiteral("There is no parameter table be opened !"));
        Read();
        DialogService::ClearShown();
        ParameterForm->WriteCheckTransparentButtonClick(nullptr); // nothing ticked
        ASSERT_FALSE(DialogService::Shown().empty());
        EXPECT_EQ(DialogService::Shown().back().text, logo->MsgStr[8]);
    });
}

// ---- the Data text as a register value ----------------------------------------------------------

struct RegisterCase {
    const char* text;
    int decimals;
    bool isSigned;
    bool ok;
    quint16 value;
    int message;
};

TEST(WriteValue, DataTextsAsRegisterValues)
{
    using namespace writevalue;
    const RegisterCase cases[] = {
        {"12.5", 1, false, true, 125, 0},
        {"12.5", 2, false, true, 1250, 0},
        {"12,5", 2, false, true, 1250, 0},
        {"12", 2, false, true, 1200, 0},
        {".5", 1, false, true, 5, 0},
        {"0", 0, false, true, 0, 0},
        {"65535", 0, false, true, 0xFFFF, 0},
        {"655.35", 2, false, true, 0xFFFF, 0},
        {"-1", 0, true, true, 0xFFFF, 0},
        {"-32768", 0, true, true, 0x8000, 0},
        {"+7", 0, false, true, 7, 0},
        {"65536", 0, false, false, 0, kTooLarge},
        {"32768", 0, true, false, 0, kTooLarge},
        {"-1", 0, false, false, 0, kTooSmall},
        {"-32769", 0, true, false, 0, kTooSmall},
        {"99999999999999999999", 0, false, false, 0, kTooLarge},
        {"1.25", 1, false, false, 0, kNotLegal},
        {"1.5", 0, false, false, 0, kNotLegal},
        {"", 0, false, false, 0, kNotLegal},
        {"-", 0, true, false, 0, kNotLegal},
        {"1.2.3", 2, false, false, 0, kNotLegal},
        {"12a", 0, false, false, 0, kNotLegal},
        {"1e3", 0, false, false, 0, kNotLegal},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Register r = DataToRegister(QString::fromLatin1(c.text), c.decimals, c.isSigned);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok)
            EXPECT_EQ(r.value, c.value);
        else
            EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(Hex4(0x7D), QStringLiteral("007D"));
    EXPECT_EQ(Hex4(0xFFFF), QStringLiteral("FFFF"));
}

} // namespace
