// Parameter table files in text and CSV as the user meets them: Save writes the drive, file or
// comparison table in the earlier program's layout (checked byte for byte), Read File brings it
// back into the file table or the comparison tab, files of the earlier program open, and a
// damaged file changes nothing and says where it is damaged.
#include "support/PipeWatchdog.h"
#include "support/ProgramWindows.h"
#include "support/LimitedChild.h"
#include "support/SmallVolume.h"

#include "app/MainForm.h"
#include "app/design/StatusBar.h"
#include "components/files/Riredavevirazu28.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterFileFormat.h"
#include "parameters/ParameterWorkbook.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selparaprint.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/Workbook.h"
#include "platform/WorkbookInspect.h"
#include "platform/ZipArchive.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

using platform::DialogService;

namespace {

// Cells 1 to 12 of a drive grid row; "T" rows are group titles.
struct Row {
    // Entry c - 1 belongs to grid column c. Column 0 holds the check box and has no text here.
    const char* cells[12];
    int box; // -1 none, 0 unticked, 1 ticked
};

// Two groups with two parameters and one, matching the group sizes the fixture sets. The cells are
// picked for the layouts: a unit of exactly four blanks, a description with trailing blanks, an
// empty last cell in the group titles and a negative value. 00-00 has Data equal to Default while
// 00-01 and 01-00 differ, which decides what a comparison with the defaults lists.
const Row kDriveRows[] = {
    {{"*****", "*****", "0 - User", "*****", "*****", "*****", "*****", "*****", "*****", "*****", "*****", ""}, -1},
    {{"00-00", "0000", "Identity Code", "    ", "5", "5", "0", "255", "Read-Only", "0000", "0", "0"}, 0},
    {{"00-01", "0001", "Stop Method     ", "", "1", "0", "0", "3", "Writable", "0001", "0", "1"}, 1},
    {{"*****", "*****", "1 - Basic", "*****", "*****", "*****", "*****", "*****", "*****", "*****", "*****", ""}, -1},
    {{"01-00", "0100", "Bias", "%", "-12.5", "0.0", "-100.0", "100.0", "Writable", "0100", "1", "1"}, 0},
};

// The last three grid titles differ from the saved heading, which reads "Address", "Dot" and "Run
// Set". A save that copied these grid titles would fail the byte comparison.
const char* const kTitles[] = {"Pr. No", "MODBUS", "Description", "Unit", "Data", "Default",
                               "Min", "Max", "Attribute", "Addr", "Dot", "RunSet"};

// The drive table above saved as text, the reserved group open: the layout written out by hand.
const char* const kDriveText[] = {
    "VFD007C23A|1.05|4.8|230|0.75(1)|2|3|2|1|1|",
    "Check    |Pr. No   |MODBUS   |Description     |Unit     |Data     |Default  |Min      |Max      |Attribute|Address  |Dot      |Run Set  |",
    "X        |*****    |*****    |0 - User|*****    |*****    |*****    |*****    |*****    |*****    |*****    |*****    |         |",
    "X        |00-00    |0000     |Identity Code|####     |5        |5        |0        |255      |Read-Only|0000     |0        |0        |",
    "V        |00-01    |0001     |Stop Method     |         |1        |0        |0        |3        |Writable |0001     |0        |1        |",
    "X        |*****    |*****    |1 - Basic|*****    |*****    |*****    |*****    |*****    |*****    |*****    |*****    |         |",
    "X        |01-00    |0100     |Bias|%        |-12.5    |0.0      |-100.0   |100.0    |Writable |0100     |1        |1        |",
};

// Every line ends in CR LF, the last one too, so the comparison also covers the end of the file.
QByteArray Joined(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Swapping all bars works only because no cell of this table holds a bar, a comma or a semicolon.
// The numbers keep their decimal point in the semicolon version as well: "-12.5" stays as it is
// when the settings use a comma.
QStringList DriveTextLines(QChar sep)
{
    QStringList lines;
    for (const char* line : kDriveText)
        lines << QString::fromLatin1(line).replace(QLatin1Char('|'), sep);
    return lines;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that could not be opened apart from one that is empty, and it shows
    // up readably in a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns nothing because ASSERT_TRUE can only be used in a void function. A failure is recorded
// but does not stop the calling test. The file is flushed and closed when f goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the program's windows, fills the drive grid by hand instead of from a drive, and then
// works through the same handlers the user's clicks reach. A test queues the answers to the modal
// dialogs first, calls the handler, and afterwards looks at the files, the grids and the recorded
// messages.
class ParameterFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ParameterForm, SelCompKindForm, SelFileFormatForm,
                                         SelParaPrintForm>();
        // A shorter name for the global window; the fixture does not own it.
        form = ParameterForm;
        ASSERT_TRUE(dir.isValid());
        ADDRESSINFO& info = MainForm->AddressInfo;
        info.DriveSeries = dsQuill;
        // Two groups of sizes 2 and 1. The third size lies beyond the count and belongs to the
        // reserved group, which a save adds while the lamp set visible below is showing: the
        // information line then reads 3 groups with sizes 2, 1 and 1.
        info.GroupCount = 2;
        info.GroupSizes[0] = 2;
        info.GroupSizes[1] = 1;
        info.GroupSizes[2] = 1;
        form->ModelUiLabel->SetCaption(QStringLiteral("VFD007C23A"));
        form->VersionUiLabel->SetCaption(QStringLiteral("1.05"));
        form->RatedCurrentUiLabel->SetCaption(QStringLiteral("4.8"));
        form->RatedVoltageUiLabel->SetCaption(QStringLiteral("230"));
        form->HPUiLabel->SetCaption(QStringLiteral("0.75(1)"));
        form->RparaGaLED->setVisible(true);
        TProStringGrid* g = form->DriveProStringGrid;
        // One more than the data rows, as row 0 holds the column titles. Data row i therefore
        // lands in grid row i + 1.
        g->SetRowCount(int(std::size(kDriveRows)) + 1);
        for (int c = 1; c <= 12; ++c)
            g->SetCellsEx(c, 0, QString::fromLatin1(kTitles[c - 1]));
        for (int i = 0; i < int(std::size(kDriveRows)); ++i) {
            for (int c = 1; c <= 12; ++c)
                g->SetCellsEx(c, i + 1, QString::fromLatin1(kDriveRows[i].cells[c - 1]));
            // Group titles get no check box at all. The tests tell "no box" from "box not ticked"
            // by the return value of GetCheckBoxState.
            if (kDriveRows[i].box >= 0)
                g->AddCheckBox(0, i + 1, kDriveRows[i].box == 1, false);
        }
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->DriveTabSheet), true);
        // Marks the drive table as complete. With 0 it may not be saved, which the close-tab test
        // uses for its "not completed" case.
        form->DriveTableLoaded = 1;
    }
    void TearDown() override
    {
        // A test may end with names still queued, for instance after a failed assertion; they must
        // not answer a file dialog of the next test.
        platform::TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
    }

    // This setting also picks the separator of a saved CSV file: a comma between fields when
    // decimals use a point, a semicolon when they use a comma.
    void SetDecimalSep(const char* sep) { LogoForm->DecimalSep = QString::fromLatin1(sep); }

    // Takes the lamp as a pointer to member, so that tables of cases can name a format without
    // naming a form object. The choice stays in the form until it is changed, and a test that
    // saves without calling this gets the last one.
    void ChooseFormat(TGaLED* TSelFileFormatForm::*led)
    {
        SelFileFormatForm->GaLEDClick(SelFileFormatForm->*led);
    }

    // Save through the button: the source chosen by its tab caption, the name typed.
    void SaveAs(QWidget* page, TGaLED* TSelFileFormatForm::*led, const QString& name)
    {
        ChooseFormat(led);
        // Reads the caption from the tab itself, so the entry picked in the source dialog follows
        // whatever the tab is called at that moment.
        const QString caption = form->PageControl1->tabText(form->PageControl1->indexOf(page));
        // Both answers must be queued before the handler runs, because it goes through the source
        // dialog and the file dialog before it returns. The caption is captured by value, so the
        // lambda does not depend on this function's locals.
        DialogService::QueueModal([caption](QDialog*) {
            SelParaPrintForm->ParameterComboBox->setCurrentText(caption);
            return int(platform::mrOk);
        });
        platform::TFileDialog::QueueFileName(name);
        form->SaveTransparentButtonClick(nullptr);
    }

    // Read File as a double-click in the folder list does it.
    void ReadFromList(const QString& path)
    {
        // The handler takes no path of its own, so the file must be selected first.
        form->FbFilelistView->SetSelectedItem(path);
        form->FbFilelistViewDblClick(nullptr);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // The record holds the program's own modal forms as well as message boxes, so this searches
    // backwards for the last real message. It gives the caption and text together, such as "Error:
    // Can't open the file !", or an empty string when no message was shown since the record was
    // last cleared.
    QString LastMessage() const
    {
        const auto& shown = DialogService::Shown();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->kind == platform::ShownDialog::Kind::Message)
                return it->caption + QStringLiteral(": ") + it->text;
        return QString();
    }

    // False both for a row without a box and for a box that is not ticked. Where the difference
    // matters the tests call GetCheckBoxState themselves.
    bool Ticked(TProStringGrid* g, int row) const
    {
        bool s = false;
        return g->GetCheckBoxState(0, row, s) && s;
    }

    // The file table holds the drive table, cell by cell and box by box, with the layout's
    // losses: "####" for four spaces and trailing blanks outside Description.
    void ExpectFileTableIsDriveTable(bool fourSpacesLost = true)
    {
        TProStringGrid* d = form->DriveProStringGrid;
        TProStringGrid* f = form->FileProStringGrid;
        // Fatal, because the loops below would otherwise read rows that only one of the two grids
        // has.
        ASSERT_EQ(f->RowCount(), d->RowCount());
        for (int r = 1; r < d->RowCount(); ++r) {
            for (int c = 1; c <= 12; ++c) {
                // A unit of four blanks is written as "####" in text and CSV and comes back empty,
                // so the expectation is emptied too. Workbooks keep the blanks, and their test
                // passes false to have the cell compared as it is.
                QString want = d->GetCellsEx(c, r);
                if (fourSpacesLost && want == QStringLiteral("    "))
                    want.clear();
                EXPECT_EQ(f->GetCellsEx(c, r), want) << "row " << r << " col " << c;
            }
            bool ds = false, fs = false;
            // Compares whether a box exists and, through the two out values, whether it is ticked.
            // Both start as false, so rows without a box agree.
            EXPECT_EQ(f->GetCheckBoxState(0, r, fs), d->GetCheckBoxState(0, r, ds)) << r;
            EXPECT_EQ(fs, ds) << r;
        }
        EXPECT_EQ(form->ModelFUiLabel->Caption(), QStringLiteral("VFD007C23A"));
        EXPECT_EQ(form->HPFUiLabel->Caption(), QStringLiteral("0.75(1)"));
        EXPECT_EQ(form->FileSeries, dsQuill);
        // Expects the reserved group to be counted exactly when its lamp is not hidden. isHidden
        // is used because isVisible would also be false for a lamp that is switched on inside a
        // window that is not on screen.
        EXPECT_EQ(form->FileGroupCount, form->RparaGaLED->isHidden() ? 2 : 3);
        EXPECT_EQ(form->FileGroupSizes[0], 2);
        EXPECT_EQ(form->FileGroupSizes[1], 1);
    }

    // The members are destroyed from the bottom up: the folder with the written files first, then
    // the settings object, and the dialog script last.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TParameterForm* form = nullptr;
    QTemporaryDir dir;
};

TEST_F(ParameterFile, DriveTableTextAndCsvAreWrittenInTheLayoutByteForByte)
{
    // Each case gives the name typed and the file expected. The extension is added only when the
    // name has none, and then as ".txt" or ".CSV"; a typed ".csv" keeps its small letters. The
    // third case turns the decimal separator into a comma, which makes the fields end in
    // semicolons.
    struct Case {
        const char* decimalSep;
        TGaLED* TSelFileFormatForm::*led;
        const char* typed;
        const char* file;
        QChar sep;
    } cases[] = {
        {".", &TSelFileFormatForm::TxtGaLED, "table", "table.txt", u'|'},
        {".", &TSelFileFormatForm::CsvGaLED, "comma", "comma.CSV", u','},
        {",", &TSelFileFormatForm::CsvGaLED, "semi", "semi.CSV", u';'},
        {".", &TSelFileFormatForm::TxtGaLED, "typed.txt", "typed.txt", u'|'}, // no second ".txt"
        {".", &TSelFileFormatForm::CsvGaLED, "typed.csv", "typed.csv", u','},
    };
    for (const Case& c : cases) {
        SetDecimalSep(c.decimalSep);
        SaveAs(form->DriveTabSheet, c.led, Path(QString::fromLatin1(c.typed)));
        // Compares the raw bytes and not parsed fields, so padding, separators and line ends are
        // all part of the check.
        EXPECT_EQ(ReadAll(Path(QString::fromLatin1(c.file))), Joined(DriveTextLines(c.sep))) << c.file;
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("typed.txt.txt"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("typed.csv.CSV"))));
    // Checked once for all five saves, as nothing clears the message record between them.
    EXPECT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
}

TEST_F(ParameterFile, TheReservedGroupCountsOnlyWhileItsLampShows)
{
    form->RparaGaLED->setVisible(false);
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("t")));
    // After the series 2 come 2 groups with sizes 2 and 1. With the lamp showing, the same table
    // gives "2|3|2|1|1|".
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("t.txt"))).startsWith("VFD007C23A|1.05|4.8|230|0.75(1)|2|2|2|1|\r\n"));
}

TEST_F(ParameterFile, DriveTableReadsBackIntoTheFileTableInEveryTextFormat)
{
    struct Case {
        const char* decimalSep;
        TGaLED* TSelFileFormatForm::*led;
        const char* file;
    } cases[] = {
        {".", &TSelFileFormatForm::TxtGaLED, "a.txt"},
        {".", &TSelFileFormatForm::CsvGaLED, "b.CSV"},
        {",", &TSelFileFormatForm::CsvGaLED, "c.CSV"},
    };
    for (const Case& c : cases) {
        SetDecimalSep(c.decimalSep);
        // Cuts off the last extension only, so a dot elsewhere in the temporary path does no harm:
        // ".../a.txt" is typed as ".../a", and the save has to add the ending again.
        const QString typed = Path(QString::fromLatin1(c.file)).section(QLatin1Char('.'), 0, -2);
        SaveAs(form->DriveTabSheet, c.led, typed);
        // Shrinks the file table to the title row and one more, so that a read that did nothing
        // cannot pass with the rows of the previous case.
        form->FileProStringGrid->SetRowCount(2);
        ReadFromList(Path(QString::fromLatin1(c.file)));
        SCOPED_TRACE(c.file);
        ExpectFileTableIsDriveTable();
        EXPECT_EQ(form->TableFileName, Path(QString::fromLatin1(c.file)));
        EXPECT_EQ(form->PageControl1->currentWidget(), form->FileTabSheet);
        EXPECT_TRUE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->FileTabSheet)));
    }
    // Top-level entry 0 of the tree stands for the drive and entry 1 for the file.
    QTreeWidgetItem* node = form->ParaTreeView->topLevelItem(1);
    EXPECT_EQ(node->text(0), QStringLiteral("File [ VFD007C23A ]"));
    // The reserved group gets an entry too, since the information line counts three groups,
    // although the table has title rows for only two of them.
    ASSERT_EQ(node->childCount(), 4); // "All Parameters" and one per group
    EXPECT_EQ(node->child(0)->text(0), QStringLiteral("All Parameters"));
    EXPECT_EQ(node->child(1)->text(0), QStringLiteral("0 - User"));
    EXPECT_EQ(node->child(2)->text(0), QStringLiteral("1 - Basic"));
    EXPECT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
}

TEST_F(ParameterFile, TheFileTableSavesAndReadsBackWhole)
{
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("d")));
    ReadFromList(Path(QStringLiteral("d.txt")));
    // The second save takes the file table as its source, so the text passes through one read and
    // two writes.
    SaveAs(form->FileTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("f")));
    // The four-space unit came back empty; the file grid's own titles head the columns.
    QStringList lines = DriveTextLines(u'|');
    lines[3].replace(QStringLiteral("|####     |"), QStringLiteral("|         |"));
    QStringList titles;
    for (int c = 1; c <= 9; ++c)
        titles << form->FileProStringGrid->GetCellsEx(c, 0);
    // The first nine headings come from the grid and the last three are fixed. Each heading is
    // padded to 9 characters except Description, which is followed by five blanks whatever its
    // length. One arg call with all nine texts replaces the markers in a single pass, so a "%" in
    // a title could not be mistaken for a marker.
    lines[1] = QStringLiteral("Check    |%1|%2|%3     |%4|%5|%6|%7|%8|%9|Address  |Dot      |Run Set  |")
                   .arg(titles[0].leftJustified(9), titles[1].leftJustified(9), titles[2],
                        titles[3].leftJustified(9), titles[4].leftJustified(9),
                        titles[5].leftJustified(9), titles[6].leftJustified(9),
                        titles[7].leftJustified(9), titles[8].leftJustified(9));
    // Compared as std::string, so a failure prints the two texts in readable form.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("f.txt"))).toStdString(), Joined(lines).toStdString());
}

TEST_F(ParameterFile, ValuesTheLayoutWouldBreakAreKeptWhole)
{
    TProStringGrid* g = form->DriveProStringGrid;
    // Row 5 is 01-00. The new values hold both separators, quotes and an inner blank, and one is
    // longer than the 9 characters its column is padded to.
    g->SetCellsEx(3, 5, QStringLiteral("Accel, decel | \"fast\""));
    g->SetCellsEx(4, 5, QStringLiteral("a,b"));
    g->SetCellsEx(5, 5, QStringLiteral("-12345.678901"));
    g->SetCellsEx(8, 5, QStringLiteral("A B"));
    g->SetCellsEx(9, 5, QStringLiteral("say \"x\""));
    for (auto led : {&TSelFileFormatForm::TxtGaLED, &TSelFileFormatForm::CsvGaLED}) {
        const bool csv = led == &TSelFileFormatForm::CsvGaLED;
        SaveAs(form->DriveTabSheet, led, Path(QStringLiteral("w")));
        const QString file = Path(csv ? QStringLiteral("w.CSV") : QStringLiteral("w.txt"));
        if (!csv) {
            // Only a field that needs it is quoted. The description holds a bar and quotes, so it
            // is wrapped and its quotes doubled. "a,b" has no bar, so in the text format it stays
            // plain and is padded with six blanks. The 13 characters of the number are written in
            // full, not cut to the column width.
            EXPECT_TRUE(ReadAll(file).contains("|\"Accel, decel | \"\"fast\"\"\"|a,b      |-12345.678901|"));
        }
        ReadFromList(file);
        SCOPED_TRACE(csv ? "csv" : "text");
        ExpectFileTableIsDriveTable();
    }
}

// Cells holding line breaks (a workbook edited in a spreadsheet, a drive's raw text) next to a
// quote and the separators: every table saved as text or CSV reads back cell for cell, the
// comparison with its information values too.
TEST_F(ParameterFile, CellsHoldingLineBreaksReadBackCellForCell)
{
    // The third format is again CSV, but with a decimal comma, so its fields are separated by
    // semicolons.
    struct Format {
        const char* decimalSep;
        TGaLED* TSelFileFormatForm::*led;
        const char* extension;
    } formats[] = {
        {".", &TSelFileFormatForm::TxtGaLED, ".txt"},
        {".", &TSelFileFormatForm::CsvGaLED, ".CSV"},
        {",", &TSelFileFormatForm::CsvGaLED, ".CSV"},
    };
    // Covers CR LF, a lone LF and a lone CR, a break at the end of a cell, a cell that is nothing
    // but a break, and one that begins with a quote and has a break right behind it.
    const char* const texts[] = {
        "Two\r\nlines", "LF\nonly", "CR\ronly", "say \"x\" | a,b; c\r\n", "\r\n", "\"\nquoted\"",
    };
    TProStringGrid* d = form->DriveProStringGrid;
    int n = 0;
    for (const Format& f : formats) {
        for (const char* text : texts) {
            const QString cell = QString::fromLatin1(text);
            SCOPED_TRACE(std::string(f.extension) + " " + f.decimalSep + " " + text);
            SetDecimalSep(f.decimalSep);
            d->SetCellsEx(3, 5, cell);                         // Description
            d->SetCellsEx(4, 2, cell);                         // Unit
            form->RatedVoltageUiLabel->SetCaption(cell);       // a label of the information line
            // A new name for each pass, so a save that wrote nothing cannot be hidden by the file
            // of an earlier pass.
            const QString name = Path(QStringLiteral("t%1").arg(++n));
            SaveAs(form->DriveTabSheet, f.led, name);
            ReadFromList(name + QString::fromLatin1(f.extension));
            EXPECT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
            ExpectFileTableIsDriveTable();
            EXPECT_EQ(form->RatedVoltageFUiLabel->Caption(), cell);

            // Drive against file: the rows and the information values come back.
            form->CompareProStringGrid->SetCellsEx(3, 2, QString());
            // The kind is chosen by its text in the queued answer, which must be in place before
            // the Compare handler below opens the dialog.
            DialogService::QueueModal([](QDialog*) {
                SelCompKindForm->ParameterComboBox->setCurrentText(QStringLiteral("Drive vs. default"));
                return int(platform::mrOk);
            });
            form->CompareTransparentButtonClick(nullptr);
            TProStringGrid* cmp = form->CompareProStringGrid;
            QStringList before;
            for (int r = 1; r < cmp->RowCount(); ++r)
                for (int c = 1; c <= 10; ++c)
                    before << cmp->GetCellsEx(c, r);
            // Makes sure the special text really is in the comparison. It gets there through
            // 01-00, whose Data differs from its Default; without it, equal rows before and after
            // would prove nothing about line breaks.
            ASSERT_TRUE(before.contains(cell));
            SaveAs(form->CompareTabSheet, f.led, name + QStringLiteral("c"));
            // Drops the rows and empties the rated voltage cell, so what is checked next has to
            // come from the file. The hidden row is shown first, so that row 1 is the drive's row
            // when the cell is cleared.
            cmp->SetRowCount(2);
            form->CompInfoProStringGrid->UnHideRowsAll();
            form->CompInfoProStringGrid->SetCellsEx(5, 1, QString());
            ReadFromList(name + QStringLiteral("c") + QString::fromLatin1(f.extension));
            EXPECT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
            QStringList after;
            for (int r = 1; r < cmp->RowCount(); ++r)
                for (int c = 1; c <= 10; ++c)
                    after << cmp->GetCellsEx(c, r);
            EXPECT_EQ(after, before);
            form->CompInfoProStringGrid->UnHideRowsAll();
            // Column 5 of the drive's row is the rated voltage, set to the special text above, and
            // column 6 is the power rating after it, which shows that the break did not shift the
            // values that follow.
            EXPECT_EQ(form->CompInfoProStringGrid->GetCellsEx(5, 1), cell);
            EXPECT_EQ(form->CompInfoProStringGrid->GetCellsEx(6, 1), QStringLiteral("0.75(1)"));
        }
    }
}

TEST_F(ParameterFile, ComparisonFilesCarryTheirSectionsAndHideTheUnusedRow)
{
    // Drive vs. default: the first kind offered.
    form->CompareTransparentButtonClick(nullptr);
    // No answer was queued for the kind dialog, so this confirms which kind the default answer
    // chose before the file is compared with it.
    ASSERT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. default"));
    SaveAs(form->CompareTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("cmp")));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("cmp.txt")));
    const QList<QByteArray> lines = bytes.split('\n');
    // Fatal, because the loop below reads the first 23 lines by index.
    ASSERT_GE(lines.size(), 23);
    // Splitting at LF leaves the CR on each line, so the expected lines carry it and the line ends
    // are checked as well. The file section is written with empty values, as this kind uses no
    // file table. 00-00 does not appear in the result, because its Data equals its Default. The
    // tenth column is headed Address but says which table a row comes from.
    const char* const head[] = {
        "[Comparison Type]\r", "Drive vs. default\r", "\r", "[Drive Info]\r",
        "Table Source =drive\r", "Drive Series =VFD007C23A\r", "Version      =1.05\r",
        "Rated Current=4.8\r", "Rated Voltage=230\r", "kW(Hp)       =0.75(1)\r", "\r",
        "[File Info]\r", "Table Source =\r", "Drive Series =\r", "Version      =\r",
        "Rated Current=\r", "Rated Voltage=\r", "kW(Hp)       =\r", "\r", "[Result]\r",
        "Pr. No   |MODBUS   |Description     |Unit     |Data     |Default  |Min      |Max      |Attribute|Address  |\r",
        "*****    |*****    |0 - User|*****    |*****    |*****    |*****    |*****    |*****    |Drive    |\r",
        "00-01    |0001     |Stop Method     |         |1        |0        |0        |3        |Writable |Drive    |\r",
    };
    for (int i = 0; i < int(std::size(head)); ++i)
        EXPECT_EQ(lines[i], QByteArray(head[i])) << "line " << i + 1;
    // The file row is hidden again after the save read it.
    EXPECT_EQ(form->CompInfoProStringGrid->RowCount(), 2);

    // Read back into a cleared comparison tab.
    const int rows = form->CompareProStringGrid->RowCount();
    QStringList before;
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c <= 10; ++c)
            before << form->CompareProStringGrid->GetCellsEx(c, r);
    // Clears the kind, the rows and the hidden state, so each of them has to be set again by the
    // read.
    form->CompKindLabel->SetCaption(QString());
    form->CompareProStringGrid->SetRowCount(2);
    form->CompInfoProStringGrid->UnHideRowsAll();
    ReadFromList(Path(QStringLiteral("cmp.txt")));
    EXPECT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. default"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->CompareTabSheet);
    // Fatal, since the cell loop below runs over the old number of rows.
    ASSERT_EQ(form->CompareProStringGrid->RowCount(), rows);
    QStringList after;
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c <= 10; ++c)
            after << form->CompareProStringGrid->GetCellsEx(c, r);
    EXPECT_EQ(after, before);
    TProStringGrid* info = form->CompInfoProStringGrid;
    EXPECT_EQ(info->RowCount(), 2); // the file row hidden
    // The rows are shown again before reading cells, so that the row numbers mean the same
    // whichever row was hidden: 1 is the drive, 2 the file.
    info->UnHideRowsAll();
    EXPECT_EQ(info->GetCellsEx(2, 1), QStringLiteral("VFD007C23A"));
    EXPECT_EQ(info->GetCellsEx(6, 1), QStringLiteral("0.75(1)"));
}

TEST_F(ParameterFile, FileVsDefaultHidesTheDriveRowAndReadsBackInCsv)
{
    // This kind needs a loaded file table, so the drive table is saved and read back first.
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("src")));
    ReadFromList(Path(QStringLiteral("src.txt")));
    DialogService::QueueModal([](QDialog*) {
        SelCompKindForm->ParameterComboBox->setCurrentText(QStringLiteral("File vs. default"));
        return int(platform::mrOk);
    });
    form->CompareTransparentButtonClick(nullptr);
    ASSERT_EQ(form->CompKindLabel->Caption(), QStringLiteral("File vs. default"));
    SaveAs(form->CompareTabSheet, &TSelFileFormatForm::CsvGaLED, Path(QStringLiteral("fcmp")));
    const QByteArray bytes = ReadAll(Path(QStringLiteral("fcmp.CSV")));
    // For a file the source is its full path, where a drive's source is just the word "drive".
    EXPECT_TRUE(bytes.contains("\r\n[File Info]\r\nTable Source =" + Path(QStringLiteral("src.txt")).toUtf8()));
    form->CompInfoProStringGrid->UnHideRowsAll();
    // Empties the file's model in row 2, so the value found after the read cannot be the one left
    // from the comparison.
    form->CompInfoProStringGrid->SetCellsEx(2, 2, QString());
    ReadFromList(Path(QStringLiteral("fcmp.CSV")));
    TProStringGrid* info = form->CompInfoProStringGrid;
    // Two rows again, but this time the drive's row is the hidden one.
    EXPECT_EQ(info->RowCount(), 2);
    info->UnHideRowsAll();
    EXPECT_EQ(info->GetCellsEx(2, 2), QStringLiteral("VFD007C23A"));
    EXPECT_EQ(form->CompareProStringGrid->GetCellsEx(10, 2), QStringLiteral("File"));
}

TEST_F(ParameterFile, FilesOfTheEarlierProgramOpen)
{
    // Written by hand in the earlier program's shape: a quoted comma in Description, a value
    // with an inner space, "####" in Data, series 3.
    const QByteArray csv =
        "M1,2.0,1.5,460,1.5(2),3,1,2,\r\n"
        "Check    ,Pr. No   ,MODBUS   ,Description     ,Unit     ,Data     ,Default  ,Min      ,Max      ,Attribute,Address  ,Dot      ,Run Set  ,\r\n"
        "V        ,00-00    ,0000     ,\"Accel, decel\",A B      ,####     ,1        ,0        ,9        ,Writable ,0000     ,0        ,1        ,\r\n"
        "X        ,00-01    ,0001     ,Name,s        ,7        ,1        ,0        ,9        ,Writable ,0001     ,0        ,1        ,\r\n";
    WriteBytes(Path(QStringLiteral("old.csv")), csv);
    // The same table written where "," is the decimal separator reads where it is ".".
    QByteArray semi = csv;
    // Three steps. The quotes go first, since a comma needs none where fields are separated by
    // semicolons. Then all commas become semicolons, which also changes the one inside the
    // description, and the last step turns that one back into a comma.
    semi.replace("\"Accel, decel\"", "Accel, decel").replace(',', ';').replace("Accel; decel", "Accel, decel");
    WriteBytes(Path(QStringLiteral("semi.CSV")), semi);
    // The settings now call for commas between the fields, so reading the second file works only
    // if the separator is recognised from the file itself.
    SetDecimalSep(".");
    for (const char* name : {"old.csv", "semi.CSV"}) {
        SCOPED_TRACE(name);
        ReadFromList(Path(QString::fromLatin1(name)));
        TProStringGrid* f = form->FileProStringGrid;
        ASSERT_EQ(f->RowCount(), 3);
        EXPECT_EQ(f->GetCellsEx(3, 1), QStringLiteral("Accel, decel"));
        EXPECT_EQ(f->GetCellsEx(4, 1), QStringLiteral("A B"));
        // The "####" marker is read as empty in Data as well, not only in the unit column.
        EXPECT_EQ(f->GetCellsEx(5, 1), QString());
        EXPECT_EQ(f->GetCellsEx(12, 1), QStringLiteral("1"));
        EXPECT_TRUE(Ticked(f, 1));
        EXPECT_FALSE(Ticked(f, 2));
        // The series number 3 in the information line is the one that corresponds to dsTansy.
        EXPECT_EQ(form->FileSeries, dsTansy);
        // Series 3 has no Unit and Default.
        EXPECT_TRUE(form->HideUnit->isChecked());
        EXPECT_TRUE(form->HideDefault->isChecked());
    }
    // A quote that opens a field and closes nowhere stays on its line.
    WriteBytes(Path(QStringLiteral("open.txt")),
               "M1|2.0|1.5|460|1.5(2)|3|1|2|\r\n"
               "Check|Pr. No|MODBUS|Description|Unit|Data|Default|Min|Max|Attribute|Address|Dot|Run Set|\r\n"
               "X|00-00|0000|\"Hot start|s|1|1|0|9|Writable|0000|0|1|\r\n"
               "X|00-01|0001|Cold|s|2|1|0|9|Writable|0001|0|1|\r\n");
    ReadFromList(Path(QStringLiteral("open.txt")));
    // The title row and two parameters. If the open quote ran on past its line, the second
    // parameter would be swallowed by the description of the first.
    ASSERT_EQ(form->FileProStringGrid->RowCount(), 3);
    EXPECT_EQ(form->FileProStringGrid->GetCellsEx(3, 1), QStringLiteral("\"Hot start"));
    EXPECT_EQ(form->FileProStringGrid->GetCellsEx(3, 2), QStringLiteral("Cold"));
    // Another series shows them again.
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("q")));
    ReadFromList(Path(QStringLiteral("q.txt")));
    // The drive table has series 2, so reading it has to take the ticks off again; otherwise the
    // two columns would stay hidden for every later file.
    EXPECT_FALSE(form->HideUnit->isChecked());
    EXPECT_FALSE(form->HideDefault->isChecked());
}

// The Folder page's list: a double-click on a folder goes into it, a folder named like a
// parameter file included; a double-click on a parameter file still reads it.
TEST_F(ParameterFile, ADoubleClickOpensAFolderAndReadsAFile)
{
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("table")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tables.txt")));
    // A real table inside the folder whose name ends in ".txt", so the end of the test can show
    // that files are still read after entering such a folder.
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("table.txt")), Path(QStringLiteral("tables.txt/inner.txt"))));
    TFbFilelistView28* list = form->FbFilelistView;
    // The row named `name` double-clicked as the mouse does it: pressed and released (selecting
    // it), then the double-click.
    const auto doubleClick = [list](const QString& name) {
        // Returns false when no row has the name, which makes the ASSERT at the call fail instead
        // of double-clicking some other row.
        for (int i = 0; i < list->Count(); ++i)
            if (const TFileInfo* r = list->Record(i); r && r->Name == name) {
                // The row has to be focused before Click and DblClick, as neither call names a
                // row.
                list->SetItemFocused(i);
                list->Click();
                list->DblClick();
                return true;
            }
        return false;
    };
    // Both sides of the comparisons go through cleanPath, so a trailing slash does not count as a
    // different folder.
    const auto listed = [list] { return QDir::cleanPath(list->Directory()).toStdString(); };
    for (const char* folder : {"sub", "tables.txt"}) {
        SCOPED_TRACE(folder);
        // Goes back to the starting folder, as the previous round left the list inside another
        // one.
        list->SetDirectory(dir.path());
        ASSERT_EQ(listed(), QDir::cleanPath(dir.path()).toStdString());
        DialogService::ClearShown();
        ASSERT_TRUE(doubleClick(QString::fromLatin1(folder)));
        EXPECT_EQ(listed(), QDir::cleanPath(Path(QString::fromLatin1(folder))).toStdString());
        EXPECT_TRUE(DialogService::Shown().empty()) << qPrintable(LastMessage());
        // Nothing has been read in this test so far, so a visible file tab would mean that a
        // folder was taken for a table.
        EXPECT_FALSE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->FileTabSheet)));
    }
    // Inside "tables.txt": its parameter file is read.
    ASSERT_TRUE(doubleClick(QStringLiteral("inner.txt")));
    EXPECT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
    EXPECT_EQ(form->TableFileName, Path(QStringLiteral("tables.txt/inner.txt")));
    ExpectFileTableIsDriveTable();
}

// A pipe or a device where a table file is expected: Read File says it cannot open it, never
// waits for a writer or reads for ever, and the file table stays as it was.
TEST_F(ParameterFile, APipeOrDeviceNamedLikeATableIsRefusedWithoutWaiting)
{
    // Loads a good table first, so that "unchanged" below means a filled table and its name, not
    // an empty window.
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("good")));
    ReadFromList(Path(QStringLiteral("good.txt")));
    const int rows = form->FileProStringGrid->RowCount();
    // The names cover the text, CSV and both workbook extensions, so the refusal has to hold for
    // each way a table can be read.
    for (const char* name : {"pipe.txt", "pipe.csv", "pipe.xlsx", "zero.txt", "zero.xls"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name));
        if (QByteArray(name).startsWith("pipe")) {
            // A pipe nobody writes to: a plain blocking open for reading would wait here for a
            // writer that never comes.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (QByteArray(name).startsWith("zero")) {
            // A link to a device that delivers zero bytes without end, so reading up to the end of
            // the file would never finish.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        // Watches the pipe during the read, so that a waiting read ends in a failed check at
        // Stop() and not in a test that hangs.
        testsupport::PipeWatchdog watchdog(path);
        DialogService::ClearShown();
        ReadFromList(path);
        EXPECT_FALSE(watchdog.Stop()) << "the read waited on the pipe";
        EXPECT_EQ(LastMessage().toStdString(), "Error: Can't open the file !");
        EXPECT_EQ(form->TableFileName, Path(QStringLiteral("good.txt")));
        EXPECT_EQ(form->FileProStringGrid->RowCount(), rows);
        ExpectFileTableIsDriveTable();
    }
}

TEST_F(ParameterFile, ASeriesZeroTableHasOnlyAllParametersInTheTree)
{
    const QByteArray text =
        "H1|1.0|2.0|230|0.4|0|1|2|\r\n"
        "Check    |Pr. No   |MODBUS   |Description     |Unit     |Data     |Default  |Min      |Max      |Attribute|Address  |Dot      |Run Set  |\r\n"
        "X        |0-00     |0000     |One|         |1        |1        |0        |9        |Writable |0000     |0        |1        |\r\n"
        "X        |0-01     |0001     |Two|         |2        |1        |0        |9        |Writable |0001     |0        |1        |\r\n";
    // The extension is in capitals and still counts as a text table.
    WriteBytes(Path(QStringLiteral("h.TXT")), text);
    ReadFromList(Path(QStringLiteral("h.TXT")));
    QTreeWidgetItem* node = form->ParaTreeView->topLevelItem(1);
    EXPECT_EQ(node->text(0), QStringLiteral("File [ H1 ]"));
    // The one entry is "All Parameters". The table counts one group of size 2, but its rows have
    // no group title.
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(form->FileProStringGrid->RowCount(), 3);
}

TEST_F(ParameterFile, ADamagedFileChangesNothingAndSaysWhere)
{
    // The good table is the state every refusal below has to leave alone, down to its file name
    // and the caption in the tree.
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("good")));
    ReadFromList(Path(QStringLiteral("good.txt")));
    const QString title = QStringLiteral("Check|Pr. No|MODBUS|Description|Unit|Data|Default|Min|Max|Attribute|Address|Dot|Run Set|\r\n");
    const QString row = QStringLiteral("X|0-00|0000|One||1|1|0|9|Writable|0000|0|1|\r\n");
    // An information line that agrees with itself, with a count of 43 followed by 43 sizes of 1,
    // so the limit of 42 groups is the only thing it breaks.
    QString groups43 = QStringLiteral("M|1|1|1|1|2|43|");
    for (int i = 0; i < 43; ++i)
        groups43 += QStringLiteral("1|");
    // Each content is wrong in one place, and the message has to name it by line. In "sizes.txt"
    // the count 3 is followed by two sizes; in "short.txt" the fourth line has 3 fields where the
    // check mark and 12 columns make 13. "mixed.Txt" is refused without a reason line, although
    // ".txt" and ".TXT" are both read elsewhere in these tests.
    struct Case {
        const char* name;
        QString content; // empty: no file at all
        const char* message;
    } cases[] = {
        {"groups.txt", groups43 + QStringLiteral("\r\n") + title + row,
         "Warning: File format not support !\nline 1: 43 groups, at most 42 are possible"},
        {"series.txt", QStringLiteral("M|1|1|1|1|x|1|1|\r\n") + title + row,
         "Warning: File format not support !\nline 1: the series \"x\" is not a number from 0 to 255"},
        {"bigseries.txt", QStringLiteral("M|1|1|1|1|256|1|1|\r\n") + title + row,
         "Warning: File format not support !\nline 1: the series \"256\" is not a number from 0 to 255"},
        {"sizes.txt", QStringLiteral("M|1|1|1|1|2|3|1|1|\r\n") + title + row,
         "Warning: File format not support !\nline 1: 3 groups but 2 group sizes"},
        {"size.txt", QStringLiteral("M|1|1|1|1|2|1|ten|\r\n") + title + row,
         "Warning: File format not support !\nline 1: the size of group 0 \"ten\" is not a whole number"},
        {"short.txt", QStringLiteral("M|1|1|1|1|2|1|1|\r\n") + title + row + QStringLiteral("X|0-01|0001|\r\n"),
         "Warning: File format not support !\nline 4: 3 fields, 13 are needed"},
        {"info.txt", QStringLiteral("M|1|1|\r\n") + title + row,
         "Warning: File format not support !\nline 1: the information line has 3 fields, 7 are needed"},
        {"cmp.txt", QStringLiteral("[Comparison Type]\r\nDrive vs. default\r\n\r\n[Drive Info]\r\nTable Source =drive\r\n"),
         "Warning: File format not support !\nline 4: [Drive Info] is cut short"},
        {"noresult.txt", QStringLiteral("[Comparison Type]\r\nDrive vs. default\r\n"),
         "Warning: File format not support !\nno [Result] section"},
        {"mixed.Txt", QStringLiteral("M|1|1|1|1|2|1|1|\r\n") + title + row,
         "Warning: File format not support !"},
        {"missing.txt", QString(), "Error: Can't open the file !"},
    };
    const int rows = form->FileProStringGrid->RowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty content means that no file is written, which gives the "Can't open" error
        // instead of the format warning.
        if (!c.content.isEmpty())
            WriteBytes(Path(QString::fromLatin1(c.name)), c.content.toUtf8());
        // Clears the record first, so that LastMessage cannot return the refusal of the case
        // before.
        DialogService::ClearShown();
        ReadFromList(Path(QString::fromLatin1(c.name)));
        EXPECT_EQ(LastMessage().toStdString(), c.message);
        EXPECT_EQ(form->TableFileName, Path(QStringLiteral("good.txt")));
        EXPECT_EQ(form->FileProStringGrid->RowCount(), rows);
        EXPECT_EQ(form->ModelFUiLabel->Caption(), QStringLiteral("VFD007C23A"));
        EXPECT_EQ(form->ParaTreeView->topLevelItem(1)->text(0), QStringLiteral("File [ VFD007C23A ]"));
        ExpectFileTableIsDriveTable();
    }
}

// Files of hostile size through Read File, each read in a child under a memory limit: refused by
// their first bytes or size before they are read whole (2 GB that take no disk), or by what a
// small workbook claims to hold, with the window's warning and the reason; the file table, its
// name and the tree stay as they were.
TEST_F(ParameterFile, FilesOfHostileSizeAreRefusedAndChangeNothing)
{
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("good")));
    ReadFromList(Path(QStringLiteral("good.txt")));
    const int rows = form->FileProStringGrid->RowCount();
    // Makes a file that begins with the given bytes and is then stretched to 2 GB (2 << 30 =
    // 2147483648 bytes) as a hole. The inner lambda captures head by value because it runs long
    // after this call has returned.
    const auto sparse = [](const QByteArray& head) {
        return [head](const QString& path) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(head) == head.size())
                [[maybe_unused]] const int rc = ::ftruncate(file.handle(), qint64(2) << 30);
        };
    };
    // Builds the smallest workbook that leads a reader to the shared strings: the package
    // relations, the workbook, one empty sheet and the strings part. Only that last part differs,
    // so its content alone decides how the file is taken.
    const auto archive = [](const QByteArray& sharedStrings) {
        return [sharedStrings](const QString& path) {
            platform::TZipWriter zip;
            zip.Add(QStringLiteral("_rels/.rels"),
                    R"(<Relationships><Relationship Id="r" Type="x/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
            zip.Add(QStringLiteral("xl/workbook.xml"),
                    R"(<workbook xmlns:r="urn:r"><sheets><sheet name="Drive Info" r:id="s"/></sheets></workbook>)");
            zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"),
                    R"(<Relationships><Relationship Id="s" Type="x/worksheet" Target="sheet.xml"/>)"
                    R"(<Relationship Id="t" Type="x/sharedStrings" Target="strings.xml"/></Relationships>)");
            zip.Add(QStringLiteral("xl/sheet.xml"), "<worksheet><sheetData/></worksheet>");
            zip.Add(QStringLiteral("xl/strings.xml"), sharedStrings);
            WriteBytes(path, zip.Finish());
        };
    };
    // The limits in the messages are 256 MiB for an .xlsx file (268435456) and 128 MiB for text
    // and CSV (134217728), both far below the 2 GB files. "strings.xlsx" has to fail on what it
    // unpacks to instead: 50 million empty entries of 5 bytes each, about 250 MB of XML, against a
    // limit of 1048576 strings.
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"zeros.xls", sparse({}), "neither an .xlsx archive nor a readable .xls workbook"},
        {"big.xlsx", sparse("PK\x03\x04"), "too large: more than 268435456 bytes"},
        {"big.csv", sparse("M,1,1,1,1,2,1,1,\r\n"), "too large: more than 134217728 bytes"},
        {"big.txt", sparse({}), "too large: more than 134217728 bytes"},
        {"strings.xlsx", archive("<sst>" + QByteArray("<si/>").repeated(50'000'000) + "</sst>"),
         "too large: more than 1048576 shared strings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        // The first number is the memory limit, 384 MiB. The first lambda makes the file, the
        // second reads it and returns what is to be checked as text.
        const auto got = testsupport::RunLimited(
            qint64(384) << 20, 180000, [&] { c.make(path); },
            [&] {
                DialogService::ClearShown();
                ReadFromList(path);
                // Has to be compared here, in the process that does the read: a table changed in
                // the child would not be seen from the parent. A change is reported by adding a
                // line to the message, which breaks the comparison below.
                const bool same = form->TableFileName == Path(QStringLiteral("good.txt"))
                                  && form->FileProStringGrid->RowCount() == rows
                                  && form->ParaTreeView->topLevelItem(1)->text(0) == QStringLiteral("File [ VFD007C23A ]");
                return LastMessage() + (same ? QString() : QStringLiteral("\n(the file table changed)"));
            });
        // Fatal, because without a finished child there is no text to compare, and Why says what
        // stopped it.
        ASSERT_TRUE(got.Finished) << qPrintable(got.Why);
        EXPECT_EQ(got.Text.toStdString(), "Warning: File format not support !\n" + path.toStdString() + ": " + c.reason);
        QFile::remove(path);
    }
    ExpectFileTableIsDriveTable();
}

TEST_F(ParameterFile, CancelAndFailedWritesLeaveFilesAlone)
{
    // Cancel in the save dialog: nothing written.
    ChooseFormat(&TSelFileFormatForm::TxtGaLED);
    // An empty queued name stands for Cancel in the file dialog.
    platform::TFileDialog::QueueFileName(QString());
    form->SaveTransparentButtonClick(nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A folder that cannot take the file: one message naming it.
    const QString bad = Path(QStringLiteral("no-such-folder/table"));
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, bad);
    // The message names the file with the ".txt" that the save added, not just the name as typed.
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Error: Can't save the file !\n") + bad + QStringLiteral(".txt")))
        << qPrintable(LastMessage());

    // Cancel in the open dialog: the file table stays as it was.
    DialogService::ClearShown();
    platform::TFileDialog::QueueFileName(QString());
    form->ReadFileTransparentButtonClick(nullptr);
    // No file has been read in this test, so the file tab must still be hidden after a cancelled
    // open.
    EXPECT_FALSE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->FileTabSheet)));
    EXPECT_TRUE(LastMessage().isEmpty());
}

// A volume with no room left: every format of Save keeps the old file byte for byte, says so in
// one box with the system's reason and leaves nothing beside it; a read-only volume gives its own
// reason, not a guess from the file's mode.
TEST_F(ParameterFile, SavesOnAFullOrReadOnlyVolumeKeepTheOldFile)
{
    const struct {
        const char* name;
        TGaLED* TSelFileFormatForm::*led;
        const char* file;
    } formats[] = {{"text", &TSelFileFormatForm::TxtGaLED, "table.txt"},
                   {"csv", &TSelFileFormatForm::CsvGaLED, "table.CSV"},
                   {"workbook", &TSelFileFormatForm::ExcelGaLED, "table.xlsx"}};
    for (const bool readOnly : {false, true}) {
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(f.name) + (readOnly ? ", read-only" : ", full"));
            // A fresh volume for each combination, so that neither the filling nor the read-only
            // state carries over to the next.
            testsupport::SmallVolume volume;
            // GTEST_SKIP leaves the whole test, not just this round, so nothing more is tried
            // where such a volume cannot be mounted.
            if (!volume.Mounted())
                GTEST_SKIP() << qPrintable(volume.Why());
            const QString path = volume.Path(f.file);
            // The old file has to be in place before the volume is filled or made read-only, as it
            // could not be written afterwards.
            WriteBytes(path, "old table\r\n");
            if (readOnly)
                ASSERT_TRUE(volume.SetReadOnly(true));
            else
                volume.Fill(0);
            DialogService::ClearShown();
            // Remembers the status lines of both windows: a save that failed must not leave a new
            // status text behind in either.
            const QString status = MainForm->StatusLine->PanelText(0) + "|" + form->StatusLine->PanelText(0);
            SaveAs(form->DriveTabSheet, f.led, path);
            EXPECT_EQ(ReadAll(path), "old table\r\n");
            // The old table is the only entry, so a temporary file from the failed save would be
            // found here.
            EXPECT_EQ(volume.Entries(), QStringList{f.file});
            int boxes = 0;
            // Counts message boxes only, since the source dialog is in the record as well. One
            // failed save must give one box.
            for (const auto& d : DialogService::Shown())
                boxes += d.kind == platform::ShownDialog::Kind::Message;
            EXPECT_EQ(boxes, 1);
            const QString box = LastMessage();
            EXPECT_TRUE(box.startsWith("Error: Can't save the file !\n" + path + "\n")) << qPrintable(box);
            // The ending is the system's own text for the error. Checking it separates a full disk
            // from a read-only volume, which begin with the same message.
            EXPECT_TRUE(box.endsWith(readOnly ? ": Read-only file system" : ": No space left on device"))
                << qPrintable(box);
            EXPECT_EQ(MainForm->StatusLine->PanelText(0) + "|" + form->StatusLine->PanelText(0), status);
            volume.SetReadOnly(false);
        }
    }
}

// "Close tab" answered Yes closes the tab only once its table is saved: a save cancelled, one
// that failed, or a drive table that may not be saved leaves the tab and its table as they were.
TEST_F(ParameterFile, CloseTabAfterYesClosesOnlyASavedTable)
{
    // What happens after the answer Yes: a good name, no name, a folder that does not exist, a
    // full volume, or a drive table that is not complete. The two workbook values repeat cancel
    // and full disk with the .xlsx format.
    enum class Save { Written, Cancelled, Failed, DiskFull, WorkbookDiskFull, WorkbookCancelled, Incomplete };
    struct Case {
        const char* name;
        bool fileTab;
        Save save;
        bool closes;
    } cases[] = {
        {"drive, written", false, Save::Written, true},
        {"drive, cancelled", false, Save::Cancelled, false},
        {"drive, failed", false, Save::Failed, false},
        {"drive, workbook cancelled", false, Save::WorkbookCancelled, false},
        {"drive, not completed", false, Save::Incomplete, false},
        {"file, written", true, Save::Written, true},
        {"file, cancelled", true, Save::Cancelled, false},
        {"file, failed", true, Save::Failed, false},
        {"drive, disk full", false, Save::DiskFull, false},
        {"file, disk full", true, Save::DiskFull, false},
        {"file, workbook on a full disk", true, Save::WorkbookDiskFull, false},
    };
    // One volume filled up front serves all the disk-full cases, since none of them may leave
    // anything on it.
    testsupport::SmallVolume volume;
    if (volume.Mounted())
        volume.Fill(0);
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::TxtGaLED, Path(QStringLiteral("src")));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool diskFull = c.save == Save::DiskFull || c.save == Save::WorkbookDiskFull;
        // Passes over only the cases that need the volume, so the others still run where it cannot
        // be mounted.
        if (diskFull && !volume.Mounted()) {
            std::cout << "skipped: " << qPrintable(volume.Why()) << "\n";
            continue;
        }
        QWidget* page = c.fileTab ? form->FileTabSheet : form->DriveTabSheet;
        // Set in every round, because the "not completed" case leaves it at 0 for the cases after
        // it.
        form->DriveTableLoaded = c.save == Save::Incomplete ? 0 : 1;
        // An earlier round may have closed the drive tab, so it is shown again; the read that
        // follows does the same for the file tab.
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->DriveTabSheet), true);
        ReadFromList(Path(QStringLiteral("src.txt"))); // shows the file tab
        form->PageControl1->setCurrentWidget(page);
        const int node = c.fileTab ? 1 : 0;
        const QString nodeText = form->ParaTreeView->topLevelItem(node)->text(0);
        ChooseFormat(c.save == Save::WorkbookCancelled || c.save == Save::WorkbookDiskFull
                         ? &TSelFileFormatForm::ExcelGaLED
                         : &TSelFileFormatForm::TxtGaLED);
        const QString name = Path(QStringLiteral("closed%1").arg(++n));
        // Queues the answer to the file dialog: a name, or an empty string for Cancel. The
        // incomplete table gets nothing at all.
        if (c.save == Save::Written)
            platform::TFileDialog::QueueFileName(name);
        else if (c.save == Save::Failed)
            platform::TFileDialog::QueueFileName(Path(QStringLiteral("no-such-folder/t")));
        else if (diskFull)
            platform::TFileDialog::QueueFileName(volume.Path(QStringLiteral("t")));
        else if (c.save != Save::Incomplete)
            platform::TFileDialog::QueueFileName(QString());
        // Answers the question whether to save with Yes, so whether the tab closes depends on the
        // save alone.
        DialogService::QueueAnswer(platform::mrYes);
        form->CloseTabClick(nullptr);
        // The file exists exactly in the written cases, which also shows that Cancel and the
        // incomplete table wrote nothing under this name.
        EXPECT_EQ(QFile::exists(name + QStringLiteral(".txt")), c.save == Save::Written);
        EXPECT_EQ(form->PageControl1->isTabVisible(form->PageControl1->indexOf(page)), !c.closes);
        if (diskFull) {
            EXPECT_EQ(volume.Entries(), QStringList{});
        }
        if (!c.closes) {
            EXPECT_EQ(form->PageControl1->currentWidget(), page);
            EXPECT_EQ(form->ParaTreeView->topLevelItem(node)->text(0), nodeText);
        }
        // A name that a case did not use up would otherwise answer the file dialog of the next
        // one.
        platform::TFileDialog::ClearQueuedFileNames();
    }
}

TEST_F(ParameterFile, WorkbooksSaveInTheirLayoutAndReadBack)
{
    // Without the reserved group the workbook has two group sheets, one for each title row of the
    // table.
    form->RparaGaLED->setVisible(false);
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("book")));
    ASSERT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
    // Opens the file with the workbook layer alone, so the layout is checked apart from the
    // window's own reading.
    const platform::TWorkbook book = platform::ReadWorkbook(Path(QStringLiteral("book.xlsx")), u'.');
    QStringList names;
    for (const auto& sheet : book.Sheets)
        names << sheet.Name;
    EXPECT_EQ(names, (QStringList{"Drive Info", "Group 0", "Group 1"}));
    const auto& info = book.Sheets[0];
    const char* const expectInfo[][4] = {{"Model", "VFD007C23A", "", ""}, {"HP", "0.75(1)", "", ""},
                                         {"Drive ID", "2", "", ""}, {"Group Number", "2", "", ""},
                                         {"Function Number", "2", "1", ""}};
    // Sheet rows counted from 0. The group sizes stand side by side in the last row, "2" and then
    // "1", with the label "Function Number" before them.
    const int infoRows[] = {0, 4, 5, 6, 7};
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(info.Text(infoRows[i], c), QString::fromLatin1(expectInfo[i][c])) << i << "," << c;
    // On a group sheet row 0 holds the group title, row 2 the column titles and the parameters
    // start in row 3, so row 4 is 00-01 with its tick written as "V". Column 0 is the check mark,
    // which puts Description in column 3.
    const auto& group0 = book.Sheets[1];
    EXPECT_EQ(group0.Text(0, 0), QStringLiteral("0 - User"));
    EXPECT_EQ(group0.Text(2, 0), QStringLiteral("Check"));
    EXPECT_EQ(group0.Text(2, 12), QStringLiteral("Run Set"));
    EXPECT_EQ(group0.Text(4, 0), QStringLiteral("V"));
    EXPECT_EQ(group0.Text(4, 3), QStringLiteral("Stop Method     "));

    ReadFromList(Path(QStringLiteral("book.xlsx")));
    // A workbook keeps the unit of four blanks, so the cells are compared without the allowance
    // made for text and CSV.
    ExpectFileTableIsDriveTable(false);

    // The comparison workbook.
    form->CompareTransparentButtonClick(nullptr);
    QStringList before;
    const int rows = form->CompareProStringGrid->RowCount();
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c <= 10; ++c)
            before << form->CompareProStringGrid->GetCellsEx(c, r);
    SaveAs(form->CompareTabSheet, &TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("cbook.xlsx")));
    // The name was typed with its extension, so none may be added.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("cbook.xlsx.xlsx"))));
    // Shrinks the rows and clears the kind, so both have to come back from the workbook.
    form->CompareProStringGrid->SetRowCount(2);
    form->CompKindLabel->SetCaption(QString());
    ReadFromList(Path(QStringLiteral("cbook.xlsx")));
    EXPECT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. default"));
    ASSERT_EQ(form->CompareProStringGrid->RowCount(), rows);
    QStringList after;
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c <= 10; ++c)
            after << form->CompareProStringGrid->GetCellsEx(c, r);
    EXPECT_EQ(after, before);
    EXPECT_EQ(form->CompInfoProStringGrid->RowCount(), 2);
}

TEST_F(ParameterFile, ASeriesZeroWorkbookHasOneParameterSheet)
{
    const QByteArray text =
        "H1|1.0|2.0|230|0.4|0|1|2|\r\n"
        "Check    |Pr. No   |MODBUS   |Description     |Unit     |Data     |Default  |Min      |Max      |Attribute|Address  |Dot      |Run Set  |\r\n"
        "V        |0-00     |0000     |One|         |1        |1        |0        |9        |Writable |0000     |0        |1        |\r\n"
        "X        |0-01     |0001     |Two|         |2        |1        |0        |9        |Writable |0001     |0        |1        |\r\n";
    WriteBytes(Path(QStringLiteral("h.txt")), text);
    // Read from text first, since the file table is the source of the workbook saved next.
    ReadFromList(Path(QStringLiteral("h.txt")));
    SaveAs(form->FileTabSheet, &TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("h0")));
    const platform::TWorkbook book = platform::ReadWorkbook(Path(QStringLiteral("h0.xlsx")), u'.');
    ASSERT_EQ(book.Sheets.size(), 2u);
    EXPECT_EQ(book.Sheets[1].Name, QStringLiteral("Group 0"));
    // Without a group title the column titles move up to row 0 and the parameters start in row 1.
    // The second one, "Two", is therefore in row 2.
    EXPECT_EQ(book.Sheets[1].Text(0, 1), QStringLiteral("Pr. No"));
    EXPECT_EQ(book.Sheets[1].Text(2, 3), QStringLiteral("Two"));
    form->FileProStringGrid->SetRowCount(2);
    ReadFromList(Path(QStringLiteral("h0.xlsx")));
    EXPECT_EQ(form->FileProStringGrid->RowCount(), 3);
    EXPECT_EQ(form->FileProStringGrid->GetCellsEx(3, 2), QStringLiteral("Two"));
    // The tick of 0-00 survives both steps, from "V" in the text file through the workbook.
    EXPECT_TRUE(Ticked(form->FileProStringGrid, 1));
    EXPECT_EQ(form->ParaTreeView->topLevelItem(1)->childCount(), 1);
    // A broken workbook changes nothing.
    WriteBytes(Path(QStringLiteral("broken.xlsx")), "PK\x03\x04 not really");
    DialogService::ClearShown();
    ReadFromList(Path(QStringLiteral("broken.xlsx")));
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Warning: File format not support !\n")));
    // The file name still is that of the last good read, so the refused workbook did not replace
    // it.
    EXPECT_EQ(form->TableFileName, Path(QStringLiteral("h0.xlsx")));
}

// Legacy .xls workbooks of the earlier program (tests/parameters/data, made by its script) open
// through Read File, whatever case the extension has; numbers typed into cells read with the
// settings' decimal separator.
TEST_F(ParameterFile, LegacyWorkbooksOpen)
{
    const QString data = QStringLiteral(TORQUIN_PARAMETER_DATA);
    // The copy gets its extension in capitals, so the test also covers recognising ".XLS".
    const QString table = Path(QStringLiteral("old.XLS"));
    ASSERT_TRUE(QFile::copy(data + QStringLiteral("/parameters.xls"), table));
    // The same file is read under both settings, as only the reading can decide how a number
    // stored in a cell is turned into text.
    for (const char* decimalSep : {".", ","}) {
        SCOPED_TRACE(decimalSep);
        SetDecimalSep(decimalSep);
        form->FileProStringGrid->SetRowCount(2);
        DialogService::ClearShown();
        ReadFromList(table);
        ASSERT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
        TProStringGrid* f = form->FileProStringGrid;
        // The column titles, two group titles and three parameters.
        ASSERT_EQ(f->RowCount(), 6);
        const QString decimal = QString::fromLatin1(decimalSep);
        // The Data cells of rows 3 and 5 follow the setting: "10.5" with a point, "10,5" with a
        // comma. The Default "10.0" in row 3 keeps its point under both, so not every figure is
        // converted.
        const struct {
            int row, col;
            QString text;
        } cells[] = {
            {1, 1, "*****"}, {1, 3, "0 - System"}, {1, 11, "*****"}, {1, 12, ""},
            {2, 1, "00-00"}, {2, 4, ""}, {2, 9, "Read-Only"}, {2, 12, "0"},
            {3, 3, "Accel, decel"}, {3, 5, "10" + decimal + "5"}, {3, 6, "10.0"},
            {4, 3, "1 - Basic"}, {5, 1, "01-00"}, {5, 5, "-12" + decimal + "5"}, {5, 10, "0100"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(f->GetCellsEx(c.col, c.row), c.text) << c.row << "," << c.col;
        EXPECT_TRUE(Ticked(f, 2));
        EXPECT_FALSE(Ticked(f, 3));
        bool state = false;
        EXPECT_FALSE(f->GetCheckBoxState(0, 1, state)); // a title row has no box
        EXPECT_EQ(form->FileSeries, 2);
        EXPECT_EQ(form->FileGroupCount, 2);
        EXPECT_EQ(form->FileGroupSizes[0], 2);
        EXPECT_EQ(form->FileGroupSizes[1], 1);
        EXPECT_EQ(form->ModelFUiLabel->Caption(), QStringLiteral("VFD022E43A"));
        EXPECT_EQ(form->HPFUiLabel->Caption(), QStringLiteral("2.2(3)"));
        EXPECT_EQ(form->TableFileName, table);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->FileTabSheet);
        QTreeWidgetItem* node = form->ParaTreeView->topLevelItem(1);
        EXPECT_EQ(node->text(0), QStringLiteral("File [ VFD022E43A ]"));
        // "All Parameters" and one entry for each of the two groups, the last of which is checked
        // by name.
        ASSERT_EQ(node->childCount(), 3);
        EXPECT_EQ(node->child(2)->text(0), QStringLiteral("1 - Basic"));
    }

    SetDecimalSep(".");
    DialogService::ClearShown();
    ReadFromList(data + QStringLiteral("/comparison.xls"));
    ASSERT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
    EXPECT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. default"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->CompareTabSheet);
    TProStringGrid* c = form->CompareProStringGrid;
    ASSERT_EQ(c->RowCount(), 3);
    EXPECT_EQ(c->GetCellsEx(3, 1), QStringLiteral("0 - System"));
    EXPECT_EQ(c->GetCellsEx(5, 2), QStringLiteral("10.5"));
    EXPECT_EQ(c->GetCellsEx(10, 2), QStringLiteral("Drive"));
    TProStringGrid* info = form->CompInfoProStringGrid;
    EXPECT_EQ(info->RowCount(), 2); // the file row hidden
    // Row 1 can be read without showing all rows first, since the drive's row is the one left
    // visible.
    EXPECT_EQ(info->GetCellsEx(2, 1), QStringLiteral("VFD022E43A"));

    // A legacy workbook cut short: refused, the file table as it was.
    QFile whole(data + QStringLiteral("/parameters.xls"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Keeps just the first 1500 bytes, so the file starts like a real workbook and then breaks
    // off.
    WriteBytes(Path(QStringLiteral("cut.xls")), whole.readAll().left(1500));
    DialogService::ClearShown();
    ReadFromList(Path(QStringLiteral("cut.xls")));
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Warning: File format not support !\n"))) << qPrintable(LastMessage());
    // Still the table read before the comparison: neither the comparison nor the refused file has
    // changed the name of the file table.
    EXPECT_EQ(form->TableFileName, table);
    EXPECT_EQ(form->FileProStringGrid->RowCount(), 6);
}

// The program's own parameter workbook opened in a spreadsheet (LibreOffice Calc), a note typed
// a few rows below group 0 and another right below the last row of group 1, and saved as .xlsx
// and as .xls (tests/parameters/data): Read File takes each group's size + 1 rows and leaves the
// notes alone, whichever kind of workbook holds them.
TEST_F(ParameterFile, NotesTypedBelowAGroupAreNoParameters)
{
    const QString data = QStringLiteral(TORQUIN_PARAMETER_DATA);
    // The sizes are 2 and 1, but the sheets hold three and two parameters, one more than the size
    // each. With the two group titles that makes seven rows. A note taken for a parameter would
    // show up as an eighth.
    const struct {
        int row;
        const char* prNo;
        const char* description;
        int box;
    } rows[] = {
        {1, "*****", "0 - User", -1}, {2, "00-00", "Identity Code", 0}, {3, "00-01", "Stop Method", 1},
        {4, "00-02", "Accel", 0},     {5, "*****", "1 - Basic", -1},    {6, "01-00", "Bias", 0},
        {7, "01-01", "Gain", 1},
    };
    for (const char* name : {"parameters-note.xlsx", "parameters-note.xls"}) {
        SCOPED_TRACE(name);
        form->FileProStringGrid->SetRowCount(2);
        DialogService::ClearShown();
        ReadFromList(data + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
        TProStringGrid* f = form->FileProStringGrid;
        // Fatal, and the main check against the notes: exactly the listed rows and the title row.
        ASSERT_EQ(f->RowCount(), int(std::size(rows)) + 1);
        for (const auto& r : rows) {
            EXPECT_EQ(f->GetCellsEx(1, r.row), QString::fromLatin1(r.prNo)) << r.row;
            EXPECT_EQ(f->GetCellsEx(3, r.row), QString::fromLatin1(r.description)) << r.row;
            // Stays false for a title row, which has no box, and that is what the comparison with
            // r.box == 1 expects there.
            bool state = false;
            EXPECT_EQ(f->GetCheckBoxState(0, r.row, state), r.box >= 0) << r.row;
            EXPECT_EQ(state, r.box == 1) << r.row;
        }
        EXPECT_EQ(form->FileGroupCount, 2);
        EXPECT_EQ(form->FileGroupSizes[0], 2);
        EXPECT_EQ(form->FileGroupSizes[1], 1);
        ASSERT_EQ(form->ParaTreeView->topLevelItem(1)->childCount(), 3);
    }
}

// Comparisons a spreadsheet opened and saved back (tests/parameters/data, written by LibreOffice
// Calc from files in this program's layout): section lines padded with separators to the widest
// row, text cells quoted, rows without their last empty field, numbers as the spreadsheet shows
// them. Each opens as the comparison it is, cell for cell as the spreadsheet showed it, wherever
// the decimal separator of the settings points.
TEST_F(ParameterFile, ComparisonsSavedBackByASpreadsheetOpen)
{
    const QString data = QStringLiteral(TORQUIN_PARAMETER_DATA);
    // The comma and semicolon files are each read under both settings, so one reading of each has
    // to find the separator in the file against what the settings suggest.
    const struct {
        const char* file;
        const char* decimalSep;
    } cases[] = {
        {"comparison-resaved.txt", "."},          {"comparison-resaved-comma.csv", "."},
        {"comparison-resaved-comma.csv", ","},    {"comparison-resaved-semicolon.csv", ","},
        {"comparison-resaved-semicolon.csv", "."},
    };
    // The cells as the spreadsheet left them: the address "0001" has become "1" and "10.0" has
    // become "10". The reader takes them as they stand and does not restore the zeros.
    const QStringList rows[] = {
        {"*****", "*****", "0 - User", "*****", "*****", "*****", "*****", "*****", "*****", "Drive"},
        {"00-01", "1", "Stop Method", "", "1", "0", "0", "3", "Writable", "Drive"},
        {"00-02", "2", "Accel, decel", "s", "10.5", "10", "0.1", "600", "Writable", "File"},
        {"*****", "*****", "1 - Basic", "*****", "*****", "*****", "*****", "*****", "*****", "Drive"},
        {"01-00", "100", "Bias", "%", "-12.5", "0", "-100", "100", "Writable", "Drive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.decimalSep);
        const bool semicolon = QByteArray(c.file).contains("semicolon");
        SetDecimalSep(c.decimalSep);
        // Clears the kind and the rows of the previous file, whose contents would otherwise pass
        // for those of the next.
        form->CompKindLabel->SetCaption(QString());
        form->CompareProStringGrid->SetRowCount(2);
        DialogService::ClearShown();
        ReadFromList(data + QLatin1Char('/') + QString::fromLatin1(c.file));
        ASSERT_TRUE(LastMessage().isEmpty()) << qPrintable(LastMessage());
        EXPECT_EQ(form->CompKindLabel->Caption(), QStringLiteral("Drive vs. File"));
        EXPECT_EQ(form->PageControl1->currentWidget(), form->CompareTabSheet);
        TProStringGrid* cmp = form->CompareProStringGrid;
        ASSERT_EQ(cmp->RowCount(), int(std::size(rows)) + 1);
        for (int r = 0; r < int(std::size(rows)); ++r)
            for (int col = 1; col <= 10; ++col)
                EXPECT_EQ(cmp->GetCellsEx(col, r + 1), rows[r][col - 1]) << "row " << r + 1 << " col " << col;
        TProStringGrid* info = form->CompInfoProStringGrid;
        // The titles and both information rows, as this kind hides neither.
        EXPECT_EQ(info->RowCount(), 3); // "Drive vs. File" shows both rows
        // In the semicolon file the information values carry a decimal comma, "4,8" and "0,75(1)",
        // while its result rows still read "10.5". The values are expected as they stand in the
        // file, whichever setting is active.
        const QString current = semicolon ? QStringLiteral("4,8") : QStringLiteral("4.8");
        const QStringList drive{"drive", "VFD007C23A", "1.05", current, "230",
                                semicolon ? QStringLiteral("0,75(1)") : QStringLiteral("0.75(1)")};
        for (int col = 1; col <= 6; ++col) {
            EXPECT_EQ(info->GetCellsEx(col, 1), drive[col - 1]) << col;
            // Both rows hold the same values except for the source, which is "drive" in the first
            // and a path in the second.
            EXPECT_EQ(info->GetCellsEx(col, 2), col == 1 ? QStringLiteral("/home/user/tables/pump.txt") : drive[col - 1])
                << col;
        }
    }
}

// The lines of a comparison's sections as spreadsheets save them, one case each: the kind and
// the information values come back without padding, quotes or trailing blanks; a value split
// into two cells at a separator it held joins up again; the writer's own quotes around a value
// come off as in a file it wrote.
TEST(ParameterFileFields, ComparisonSectionLinesAsSpreadsheetsSaveThem)
{
    // Two cases need a trace. In "split at a separator" the cells are "Drive Series =A" and "B",
    // and joining them with the comma gives "A,B". In "the writer's quotes" the spreadsheet's
    // quoting comes off first and leaves a value of three quotes, x and a quote; the writer's
    // outer pair comes off next, and the doubled quote left inside becomes one, which gives "x
    // with one quote in front.
    const struct {
        const char* what;
        const char* kindLine;
        const char* modelLine; // the drive's "Drive Series" line
        bool csv;
        const char* kind;
        const char* model;
    } cases[] = {
        {"as written", "Drive vs. File", "Drive Series =VFD007C23A", false, "Drive vs. File", "VFD007C23A"},
        {"padded", "Drive vs. File|||||", "Drive Series =VFD007C23A||||", false, "Drive vs. File", "VFD007C23A"},
        {"quoted", "\"Drive vs. File\"|||", "\"Drive Series =VFD007C23A\"|||", false, "Drive vs. File", "VFD007C23A"},
        {"blanks", "Drive vs. File   ,,,", "Drive Series =VFD 007  ,,,", true, "Drive vs. File", "VFD 007"},
        {"split at a separator", "Drive vs. File,,,", "\"Drive Series =A\",B,,,", true, "Drive vs. File", "A,B"},
        {"doubled quotes", "Drive vs. File;;;", "\"Drive Series =say \"\"x\"\"\";;;", true, "Drive vs. File",
         "say \"x\""},
        {"the writer's quotes", "Drive vs. File|||", "\"Drive Series =\"\"\"\"\"\"x\"\"\"|||", false, "Drive vs. File",
         "\"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A CSV case names its separator by the last character of its kind line, so that line must
        // end in padding.
        const QChar sep = c.csv ? QChar(QString::fromLatin1(c.kindLine).back()) : QChar(u'|');
        const QString pad = QString(4, sep);
        // Builds the shortest comparison that parses: the kind, the drive's section and a result
        // heading. The section for the file is left out, and the parser still has to accept it.
        // The kind and model lines bring their own padding, the others get four separators.
        QStringList lines{QStringLiteral("[Comparison Type]") + pad, QString::fromLatin1(c.kindLine), pad,
                          QStringLiteral("[Drive Info]") + pad, QStringLiteral("Table Source =drive") + pad,
                          QString::fromLatin1(c.modelLine)};
        for (const char* key : {"Version      =1", "Rated Current=2", "Rated Voltage=3", "kW(Hp)       =4"})
            lines << QString::fromLatin1(key) + pad;
        lines << pad << QStringLiteral("[Result]") + pad
              << QStringLiteral("Pr. No%1MODBUS%1Description%1Unit%1Data%1Default%1Min%1Max%1Attribute%1Note").arg(sep);
        // The decimal separator passed is a point in all cases, so the semicolon case also depends
        // on the parser finding the separator in the lines.
        const paramfile::TParsedFile parsed = paramfile::ParseText(lines.join(QStringLiteral("\n")), c.csv, QStringLiteral("."));
        ASSERT_TRUE(parsed.Comparison.has_value()) << parsed.Error.toStdString();
        EXPECT_EQ(parsed.Comparison->Kind, QString::fromLatin1(c.kind));
        // The values before and after the model are checked too, so a model line split wrongly
        // could not shift its neighbours unnoticed.
        EXPECT_EQ(parsed.Comparison->Info[0].value(0), QStringLiteral("drive"));
        EXPECT_EQ(parsed.Comparison->Info[0].value(1), QString::fromLatin1(c.model));
        EXPECT_EQ(parsed.Comparison->Info[0].value(5), QStringLiteral("4"));
    }
}

// The styles the layouts give their cells, seen in the written archive: what a reader of the
// workbook layer cannot show.
TEST_F(ParameterFile, WorkbookLayoutsCarryTheirStyles)
{
    using workbookinspect::CellStyles;
    using workbookinspect::Elements;
    using workbookinspect::ZipPart;
    using Attributes = std::map<QString, QString>;
    // Indexes elements by one of their attributes. at() throws when an element lacks the
    // attribute, and of two elements with the same key the later one stays.
    auto byKey = [](const std::vector<Attributes>& elements, const char* key) {
        std::map<QString, Attributes> out;
        for (const Attributes& e : elements)
            out[e.at(QString::fromLatin1(key))] = e;
        return out;
    };
    struct Style {
        QString fill, font;
        bool bold;
    };
    // Each cell's style by its reference; every one must be text ("@").
    auto cellStyles = [](const QString& file, const QByteArray& sheetXml) {
        const auto styles = CellStyles(ZipPart(file, QStringLiteral("xl/styles.xml")));
        std::map<QString, Style> out;
        for (const auto& c : Elements(sheetXml, QStringLiteral("c"))) {
            // A cell without an "s" attribute uses style 0, the default of the format.
            const auto& st = styles.at(c.count(QStringLiteral("s")) ? c.at(QStringLiteral("s")).toInt() : 0);
            EXPECT_EQ(st.NumberFormat, QStringLiteral("@")) << c.at(QStringLiteral("r")).toStdString();
            out[c.at(QStringLiteral("r"))] = {st.Fill, st.Font, st.Bold};
        }
        return out;
    };
    // Returns the numbers of hidden rows as the file writes them: as text and counted from 1,
    // unlike the zero-based rows of the workbook layer.
    auto hiddenRows = [](const QByteArray& xml) {
        QStringList rows;
        for (const auto& row : Elements(xml, QStringLiteral("row")))
            if (row.count(QStringLiteral("hidden")) && row.at(QStringLiteral("hidden")) == QStringLiteral("1"))
                rows << row.at(QStringLiteral("r"));
        return rows;
    };
    // Colours are stored as alpha, red, green and blue in hex, so each begins with FF for opaque.
    const QString teal = QStringLiteral("FF008080"), white = QStringLiteral("FFFFFFFF");

    form->RparaGaLED->setVisible(false);
    SaveAs(form->DriveTabSheet, &TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("styled")));
    const QString book = Path(QStringLiteral("styled.xlsx"));
    // "Drive Info": the series, group count and sizes rows hidden, column A 15 wide.
    const QByteArray info = ZipPart(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Rows 6 to 8 are the zero-based rows 5 to 7 of the layout test: Drive ID, Group Number and
    // Function Number.
    EXPECT_EQ(hiddenRows(info), (QStringList{"6", "7", "8"}));
    const auto infoCols = byKey(Elements(info, QStringLiteral("col")), "min");
    ASSERT_EQ(infoCols.count(QStringLiteral("1")), 1u);
    // The file stores the width with 0.71 added: 15 is written as 15.71, and the 20 of the
    // description columns as 20.71.
    EXPECT_NEAR(infoCols.at(QStringLiteral("1")).at(QStringLiteral("width")).toDouble(), 15.71, 0.01);
    // A group sheet: the bold title merged over A to J, the teal title row in white, the
    // changed Data yellow, Address, Dot and Run Set hidden, Description 20 wide.
    const QByteArray group = ZipPart(book, QStringLiteral("xl/worksheets/sheet2.xml"));
    const auto merges = Elements(group, QStringLiteral("mergeCell"));
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].at(QStringLiteral("ref")), QStringLiteral("A1:J1"));
    auto cells = cellStyles(book, group);
    EXPECT_TRUE(cells[QStringLiteral("A1")].bold);
    // The first column, Description, the last visible one and the last of all. M3 is coloured
    // although its column is hidden.
    for (const char* ref : {"A3", "D3", "J3", "M3"}) {
        EXPECT_EQ(cells[QString::fromLatin1(ref)].fill, teal) << ref;
        EXPECT_EQ(cells[QString::fromLatin1(ref)].font, white) << ref;
    }
    EXPECT_EQ(cells[QStringLiteral("F4")].fill, QString()); // 00-00: Data equals Default
    EXPECT_EQ(cells[QStringLiteral("F5")].fill, QStringLiteral("FFFFFF00")); // 00-01: it differs
    EXPECT_EQ(cells[QStringLiteral("G5")].fill, QString());
    const auto cols = byKey(Elements(group, QStringLiteral("col")), "min");
    // Column 4 is D, the Description, because column A holds the check marks. In the comparison
    // below, which has no such column, it is column 3.
    EXPECT_NEAR(cols.at(QStringLiteral("4")).at(QStringLiteral("width")).toDouble(), 20.71, 0.01);
    for (const char* col : {"11", "12", "13"})
        EXPECT_EQ(cols.at(QString::fromLatin1(col)).at(QStringLiteral("hidden")), QStringLiteral("1")) << col;
    // Attribute, the last column before the hidden ones, has no entry of its own, so hiding does
    // not start one column too early.
    EXPECT_EQ(cols.count(QStringLiteral("10")), 0u);
    // The second group has its own sheet with the same styles and the change of 01-00.
    cells = cellStyles(book, ZipPart(book, QStringLiteral("xl/worksheets/sheet3.xml")));
    EXPECT_EQ(cells[QStringLiteral("A3")].fill, teal);
    // 01-00 is the first parameter of the second sheet. Its Data -12.5 differs from the Default
    // 0.0.
    EXPECT_EQ(cells[QStringLiteral("F4")].fill, QStringLiteral("FFFFFF00"));

    // The comparison: the count row hidden, the title row grey and bold, a group title teal in
    // white, column C 20 wide.
    form->CompareTransparentButtonClick(nullptr);
    SaveAs(form->CompareTabSheet, &TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("styledcmp")));
    const QString cmpBook = Path(QStringLiteral("styledcmp.xlsx"));
    const QByteArray cmp = ZipPart(cmpBook, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Row 10 counted from 1 is the zero-based row 9, from which the reader takes the number of
    // rows.
    EXPECT_EQ(hiddenRows(cmp), (QStringList{"10"}));
    cells = cellStyles(cmpBook, cmp);
    for (const char* ref : {"A11", "J11"}) {
        EXPECT_EQ(cells[QString::fromLatin1(ref)].fill, QStringLiteral("FFC0C0C0")) << ref;
        EXPECT_TRUE(cells[QString::fromLatin1(ref)].bold) << ref;
    }
    EXPECT_EQ(cells[QStringLiteral("C12")].fill, teal); // "0 - User"
    EXPECT_EQ(cells[QStringLiteral("C12")].font, white);
    EXPECT_EQ(cells[QStringLiteral("C13")].fill, QString()); // 00-01
    EXPECT_FALSE(cells[QStringLiteral("C13")].bold);
    const auto cmpCols = byKey(Elements(cmp, QStringLiteral("col")), "min");
    EXPECT_NEAR(cmpCols.at(QStringLiteral("3")).at(QStringLiteral("width")).toDouble(), 20.71, 0.01);
    // Unlike a group sheet, the comparison has no title merged across its columns.
    EXPECT_TRUE(Elements(cmp, QStringLiteral("mergeCell")).empty());
}

TEST(ParameterFileFields, SplitKeepsEmptyFieldsAndQuotedSeparators)
{
    struct Case {
        const char* line;
        // A separator ends a field instead of starting one, so "a|b|" has two fields and an empty
        // line has none, while "a||b" keeps its empty middle. Quotes count only at the start of a
        // field and only if they are closed. Blanks between the closing quote and the separator
        // stay part of the field, as in the fifth case.
        QStringList fields;
    } cases[] = {
        {"a|b|", {"a", "b"}},
        {"a||b", {"a", "", "b"}},
        {"|a|", {"", "a"}},
        {"\"a|b\"|c|", {"a|b", "c"}},
        {"\"say \"\"x\"\"\"   |c|", {"say \"x\"   ", "c"}},
        {"\"open|c|", {"\"open", "c"}}, // a quote never closed is taken as it stands
        {"x\"y|z|", {"x\"y", "z"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paramfile::SplitFields(QString::fromLatin1(c.line), u'|'), c.fields) << c.line;
}

// Every information value a file may carry, written in each layout and parsed again, comes back
// as it was: a comparison's six values and a parameter table's labels. The separator just before
// a line break once made the comparison's value look like a line a spreadsheet saved back, and
// the file written could not be read again ("no "=" in the information line").
TEST(ParameterFileFields, EveryInformationValueReadsBack)
{
    // Mixes what could go wrong at either end of a value: a separator last or next to a break, an
    // opening quote without a partner, leading and trailing blanks, a lone "=". "####" has to come
    // back as it is, although the same text in a table cell is read as empty.
    const char* const values[] = {
        "/a/tw|\nlines.txt", "a,\r\nb", "a;\rb", "x|", "x,", "x;", "\"q", "say \"x\"|\n", "trail ", " lead",
        "####", "|\n|", "\"a\"|\nb\"", "a\n\"\"|", "=", "\n",
    };
    const struct {
        const char* what;
        bool csv;
        const char* decimalSep;
    } layouts[] = {{"text", false, "."}, {"csv", true, "."}, {"csv with decimal comma", true, ","}};
    for (const auto& l : layouts) {
        const QString decimalSep = QString::fromLatin1(l.decimalSep);
        // The bar for text, and for CSV the comma or, with a decimal comma, the semicolon.
        const QChar sep = paramfile::Separator(l.csv, decimalSep);
        for (const char* v : values) {
            const QString value = QString::fromLatin1(v);
            SCOPED_TRACE(std::string(l.what) + ": " + v);

            paramfile::TComparisonTable cmp;
            cmp.Kind = QStringLiteral("Drive vs. File");
            // The value stands first, last and in between, and in both rows, because the ends of a
            // line are treated differently from its middle when padding is taken off.
            cmp.Info = {QStringList{value, "VFD007C23A", "1.05", "4.8", "230", value},
                        QStringList{"drive", value, "1.05", "4.8", value, "0.75(1)"}};
            // The first row is the one for the column titles, so the filled row after it is the
            // real entry.
            cmp.Rows.push_back(paramfile::TFileRow{std::vector<QString>(paramfile::kComparisonColumns), false});
            cmp.Rows.push_back(paramfile::TFileRow{std::vector<QString>(paramfile::kComparisonColumns, "1"), false});
            // The lines are joined with CR LF while several values hold a lone LF or CR, so the
            // parser has to find the end of a value by its quotes and not by the next break.
            const paramfile::TParsedFile cmpBack = paramfile::ParseText(
                paramfile::ComparisonTableLines(cmp, sep).join(QStringLiteral("\r\n")) + "\r\n", l.csv, decimalSep);
            ASSERT_TRUE(cmpBack.Comparison.has_value()) << cmpBack.Error.toStdString();
            EXPECT_EQ(cmpBack.Comparison->Info, cmp.Info);

            paramfile::TParameterTable table;
            // The five labels are model, version, rated current, rated voltage and power. The
            // special value takes the first, the middle and the last of them.
            table.Labels = QStringList{value, "1.05", value, "230", value};
            table.Series = 3;
            // One group of size 1, followed below by the title row and one ticked parameter, so
            // that the information line agrees with the rows.
            table.GroupSizes = {1};
            table.Rows.push_back(paramfile::TFileRow{std::vector<QString>(paramfile::kParameterColumns), false});
            table.Rows.push_back(paramfile::TFileRow{std::vector<QString>(paramfile::kParameterColumns, "1"), true});
            const paramfile::TParsedFile tableBack = paramfile::ParseText(
                paramfile::ParameterTableLines(table, sep).join(QStringLiteral("\r\n")) + "\r\n", l.csv, decimalSep);
            ASSERT_TRUE(tableBack.Parameters.has_value()) << tableBack.Error.toStdString();
            EXPECT_EQ(tableBack.Parameters->Labels, table.Labels);
        }
    }
}

} // namespace

// A comparison workbook's row count cannot ask for more rows than its sheet holds: a damaged
// count would otherwise build up to a million empty rows.
TEST(ParameterWorkbookRead, AComparisonRowCountIsBoundByTheRowsPresent)
{
    // Builds a comparison sheet in memory with just what the reader needs: the marker in the first
    // cell, the count in row 9 and two rows from row 10 on. Only the count changes between the
    // cases.
    const auto book = [](const QString& count) {
        platform::TWorkbookSheet sheet;
        sheet.Name = QStringLiteral("Compare");
        // Adds a text cell through a reference to sheet, so it must not be used after book has
        // returned.
        const auto put = [&](int row, int col, const QString& text) {
            platform::TWorkbookCell cell;
            cell.Row = row;
            cell.Col = col;
            cell.Kind = platform::TWorkbookCell::Kind::Text;
            cell.Text = text;
            sheet.Cells.push_back(cell);
        };
        put(0, 0, QStringLiteral("Comparison Type:"));
        put(9, 1, count);
        put(10, 0, QStringLiteral("00-00"));
        put(11, 0, QStringLiteral("00-01"));
        // The highest zero-based row is 11, so the sheet has 12 rows. From row 10 on that leaves
        // 12 - 10 = 2, the largest count that can be true.
        sheet.RowCount = 12;
        sheet.ColCount = 2;
        platform::TWorkbook wb;
        wb.Sheets.push_back(sheet);
        return wb;
    };
    // A count that matches the rows exactly is still accepted, so the bound is not one too strict.
    const paramfile::TParsedFile two = paramfile::ParseWorkbook(book(QStringLiteral("2")));
    ASSERT_TRUE(two.Error.isEmpty()) << two.Error.toStdString();
    ASSERT_TRUE(two.Comparison.has_value());
    EXPECT_EQ(two.Comparison->Rows.size(), 2u);
    // "3" is the smallest count too large for the sheet, and the million stands for a badly
    // damaged one. Both are refused outright, not cut down to the rows present.
    for (const char* count : {"3", "1000000"}) {
        const paramfile::TParsedFile over = paramfile::ParseWorkbook(book(QString::fromLatin1(count)));
        EXPECT_FALSE(over.Comparison.has_value()) << count;
        EXPECT_TRUE(over.Error.contains(QStringLiteral("the row count"))) << over.Error.toStdString();
    }
}
