// Parameter tables on a machine that writes decimals with a comma, and carried between such a
// machine and one that writes a point: a parameter workbook holds its numbers as the format
// requires, and a CSV table from the other kind of machine compares equal with the drive's table
// where the values are equal and its rows are edited against their limits.
#include "support/CommaMachine.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "components/files/Riredavevirazu28.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Inputvalue.h"
#include "parameters/Parameter.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selfileformat.h"
#include "parameters/Selparaprint.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/WorkbookInspect.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

using platform::DialogService;

namespace {

const bool kCommaMachine = support::RunAsCommaMachine();

// Cells 1 to 12 of the drive table with "." for the decimal separator in Data, Default, Min and
// Max; the first row is the group title.
const char* const kRows[][12] = {
    {"*****", "*****", "0 - User", "*****", "*****", "*****", "*****", "*****", "*****", "*****", "*****", ""},
    {"00-00", "0000", "Identity Code", "", "5", "5", "0", "255", "Read-Only", "0000", "0", "0"},
    {"00-01", "0001", "Accel Time", "s", "10.5", "10.0", "0.1", "600.0", "Writable", "0001", "1", "1"},
    {"00-02", "0002", "Gain", "", "0.50", "1.00", "0.10", "2.00", "Writable", "0002", "2", "1"},
};
constexpr int kGainRow = 4;

class TablesBetweenMachines : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ParameterForm, InputValueForm, SelCompKindForm,
                                         SelFileFormatForm, SelParaPrintForm>();
        form = ParameterForm;
        ASSERT_TRUE(dir.isValid());
        ADDRESSINFO& info = MainForm->AddressInfo;
        info.DriveSeries = dsQuill;
        info.GroupCount = 1;
        info.GroupSizes[0] = 2;
        form->ModelUiLabel->SetCaption(QStringLiteral("VFD007C23A"));
        form->VersionUiLabel->SetCaption(QStringLiteral("1.05"));
        form->RparaGaLED->setVisible(false);
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(form->DriveTabSheet), true);
        form->DriveTableLoaded = 1;
    }
    void TearDown() override
    {
        platform::TFileDialog::ClearQueuedFileNames();
        testsupport::DestroyWindows();
    }

    // The drive table as this machine shows it: its separator in every number.
    void ReadDriveTableAs(const QString& sep)
    {
        LogoForm->DecimalSep = sep;
        TProStringGrid* g = form->DriveProStringGrid;
        g->SetRowCount(int(std::size(kRows)) + 1);
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            for (int c = 1; c <= 12; ++c) {
                QString text = QString::fromLatin1(kRows[i][c - 1]);
                if (c >= 5 && c <= 8)
                    text.replace(QLatin1Char('.'), sep);
                g->SetCellsEx(c, i + 1, text);
            }
            if (i > 0)
                g->AddCheckBox(0, i + 1, false, false);
        }
    }

    void SaveDriveTable(TGaLED* TSelFileFormatForm::*format, const QString& name)
    {
        SelFileFormatForm->GaLEDClick(SelFileFormatForm->*format);
        const QString caption = form->PageControl1->tabText(form->PageControl1->indexOf(form->DriveTabSheet));
        DialogService::QueueModal([caption](QDialog*) {
            SelParaPrintForm->ParameterComboBox->setCurrentText(caption);
            return int(platform::mrOk);
        });
        platform::TFileDialog::QueueFileName(name);
        form->SaveTransparentButtonClick(nullptr);
    }

    void ReadFile(const QString& path)
    {
        form->FbFilelistView->SetSelectedItem(path);
        form->FbFilelistViewDblClick(nullptr);
    }

    void CompareDriveWithFile()
    {
        DialogService::QueueModal([](QDialog*) {
            SelCompKindForm->ParameterComboBox->setCurrentText(QStringLiteral("Drive vs. File"));
            return int(platform::mrOk);
        });
        form->CompareTransparentButtonClick(nullptr);
    }

    // The message boxes shown, one a line.
    std::string Messages() const
    {
        QStringList texts;
        for (const auto& shown : DialogService::Shown())
            if (shown.kind == platform::ShownDialog::Kind::Message)
                texts << shown.caption + QStringLiteral(": ") + shown.text;
        return texts.join(QLatin1Char('\n')).toStdString();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TParameterForm* form = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(TablesBetweenMachines, AParameterWorkbookHoldsNoDecimalComma)
{
    SKIP_UNLESS_COMMA_MACHINE(kCommaMachine);
    ReadDriveTableAs(QStringLiteral(","));
    SaveDriveTable(&TSelFileFormatForm::ExcelGaLED, Path(QStringLiteral("book")));
    ASSERT_EQ(Messages(), "");
    const QString book = Path(QStringLiteral("book.xlsx"));
    const QStringList parts = workbookinspect::ZipPartNames(book);
    ASSERT_TRUE(parts.contains(QStringLiteral("xl/worksheets/sheet2.xml")));
    // An attribute or element that is a number written with a comma ("15,7109375", "0,7").
    const QRegularExpression decimalComma(QStringLiteral("(=\"|>)-?[0-9]+,[0-9]+(\"|<)"));
    for (const QString& part : parts) {
        // The shared strings are the cells' texts, which keep the user's separator.
        if (!part.endsWith(QLatin1String(".xml")) || part == QLatin1String("xl/sharedStrings.xml"))
            continue;
        const QString xml = QString::fromUtf8(workbookinspect::ZipPart(book, part));
        const QRegularExpressionMatch found = decimalComma.match(xml);
        EXPECT_FALSE(found.hasMatch()) << part.toStdString() << ": " << found.captured(0).toStdString();
    }

    // The values themselves are texts in the user's language, and read back as written.
    ReadFile(book);
    EXPECT_EQ(form->FileProStringGrid->GetCellsEx(5, kGainRow), QStringLiteral("0,50"));
    EXPECT_EQ(form->FileProStringGrid->GetCellsEx(7, kGainRow), QStringLiteral("0,10"));
}

TEST_F(TablesBetweenMachines, ACsvTableFromTheOtherKindOfMachineComparesAndEditsByValue)
{
    SKIP_UNLESS_COMMA_MACHINE(kCommaMachine);
    const struct {
        const char* writer;
        const char* reader;
    } cases[] = {{",", "."}, {".", ","}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("written with \"") + c.writer + "\", read with \"" + c.reader + "\"");
        const QString writer = QString::fromLatin1(c.writer), reader = QString::fromLatin1(c.reader);
        const QString file = Path(QStringLiteral("table%1.CSV").arg(c.writer == QByteArray(",") ? 1 : 2));
        ReadDriveTableAs(writer);
        SaveDriveTable(&TSelFileFormatForm::CsvGaLED, file.chopped(4));
        ASSERT_TRUE(QFile::exists(file)) << Messages();
        ReadDriveTableAs(reader);
        DialogService::ClearShown();
        ReadFile(file);
        TProStringGrid* f = form->FileProStringGrid;
        ASSERT_EQ(f->GetCellsEx(5, 3).toStdString(), "10" + std::string(c.writer) + "5")
            << "the table is read cell for cell";

        CompareDriveWithFile();
        EXPECT_EQ(Messages(), "Cofirm: No different !");

        // The Gain row, limits "0,10" to "2,00" in the writer's form, edited in the reader's.
        QString shownValue;
        DialogService::ClearShown();
        DialogService::QueueModal([&shownValue, &reader](QDialog*) {
            shownValue = InputValueForm->InputEdit->text();
            InputValueForm->InputEdit->setText(QStringLiteral("1") + reader + QStringLiteral("25"));
            InputValueForm->OKTransparentButtonClick(nullptr);
            return int(InputValueForm->Accepted ? platform::mrOk : platform::mrCancel);
        });
        form->ProcessProStringGridDblClickCell(f, kGainRow, 5);
        EXPECT_EQ(Messages(), "");
        EXPECT_EQ(shownValue.toStdString(), "0" + std::string(c.reader) + "50");
        EXPECT_EQ(f->GetCellsEx(5, kGainRow).toStdString(), "1" + std::string(c.reader) + "25");

        // Now the one edited parameter differs.
        DialogService::ClearShown();
        CompareDriveWithFile();
        EXPECT_EQ(Messages(), "");
        TProStringGrid* result = form->CompareProStringGrid;
        ASSERT_EQ(result->RowCount(), 3);
        EXPECT_EQ(result->GetCellsEx(1, 1), QStringLiteral("00-02"));
        EXPECT_EQ(result->GetCellsEx(10, 2), QStringLiteral("File"));
    }
}
