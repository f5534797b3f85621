// Printing the parameter tables: the report's page list (what text lands where on which page)
// for the drive table, the file table and each comparison kind; pages that break a long table;
// the Print button's refusal, its choice list and the preview it opens; one PDF written headless;
// the report on each paper the preview and the print dialog offer, a page range, and jobs that a
// print system refuses or that cannot be spooled.
#include "support/CupsScheduler.h"
#include "support/PdfWords.h"
#include "support/PipeWatchdog.h"
#include "support/ProgramWindows.h"
#include "support/SmallVolume.h"

#include "app/MainForm.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterPrint.h"
#include "parameters/Selcomparekind.h"
#include "parameters/Selparaprint.h"
#include "platform/DialogService.h"
#include "platform/Font.h"
#include "platform/PrintJob.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

using platform::DialogService;
using namespace paramprint;

namespace {

// The texts of one page and band, as "left,top:text", in layout order.
QStringList Texts(const ReportLayout& layout, int page, Band band)
{
    QStringList out;
    for (const PlacedText& t : layout.texts)
        if (t.page == page && t.band == band)
            out << QStringLiteral("%1,%2:%3").arg(t.left).arg(t.top).arg(t.text);
    return out;
}

const PlacedText* Find(const ReportLayout& layout, const QString& text)
{
    for (const PlacedText& t : layout.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

ReportRow Row(const QString& prNo, const QString& data = QString(), const QString& note = QString())
{
    ReportRow row;
    row[0] = prNo;
    row[4] = data;
    row[9] = note;
    return row;
}

const QStringList kCaptions = {
    QStringLiteral("8,21:Table Source:"),   QStringLiteral("8,50:Drive Series:"),
    QStringLiteral("8,69:Version:"),        QStringLiteral("8,88:kw(Hp):"),
    QStringLiteral("8,107:Rated Current:"), QStringLiteral("8,126:Rated Voltage:")};

const QStringList kHeaders = {QStringLiteral("Pr. No"), QStringLiteral("MODBUS"),
                              QStringLiteral("Description"), QStringLiteral("Unit"),
                              QStringLiteral("Data"), QStringLiteral("Default"),
                              QStringLiteral("Min"), QStringLiteral("Max"),
                              QStringLiteral("Attribute"), QStringLiteral("Note")};

QStringList HeaderTexts(const ReportLayout& layout, int page)
{
    QStringList out;
    for (const PlacedText& t : layout.texts)
        if (t.page == page && t.band == Band::ColumnHeader)
            out << t.text;
    return out;
}

// ---- the layout alone ----

TEST(ReportLayout, TitleBandPlacesEachValueBesideItsOwnCaption)
{
    ReportSource source;
    source.title = {TitleColumn{133, {"drive", "Quill 2.2kW", "1.07", "5.1A", "230V", "2.2(3)"}},
                    TitleColumn{254, {"/t/a.txt", "Quill 1.5kW", "1.05", "4.2A", "231V", "1.5(2)"}}};
    source.date = QStringLiteral("13/12/2026 01:02:03");
    const ReportLayout layout = LayoutReport(source);
    QStringList expected = kCaptions;
    expected << "133,21:drive" << "133,50:Quill 2.2kW" << "133,69:1.07" << "133,88:2.2(3)"
             << "133,107:5.1A" << "133,126:230V";
    expected << "254,21:/t/a.txt" << "254,50:Quill 1.5kW" << "254,69:1.05" << "254,88:1.5(2)"
             << "254,107:4.2A" << "254,126:231V";
    expected << "568,126:13/12/2026 01:02:03";
    EXPECT_EQ(Texts(layout, 1, Band::Title), expected);
}

TEST(ReportLayout, NoteColumnOnlyForTheComparison)
{
    ReportSource source;
    source.rows = {Row("00-01", "5", "Drive")};
    EXPECT_EQ(HeaderTexts(LayoutReport(source), 1), kHeaders.mid(0, 9));
    EXPECT_EQ(Find(LayoutReport(source), "Drive"), nullptr); // the Note cell is not printed
    source.note = true;
    const ReportLayout compared = LayoutReport(source);
    EXPECT_EQ(HeaderTexts(compared, 1), kHeaders);
    const PlacedText* note = Find(compared, "Drive");
    ASSERT_NE(note, nullptr);
    // Under its header, on the first detail line below the title and header bands.
    const PlacedText* header = Find(compared, "Note");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(note->left, header->left);
    EXPECT_EQ(note->top, kTitleHeight + kHeaderHeight + 2);
    EXPECT_EQ(Find(compared, "5")->left, Find(compared, "Data")->left);
}

TEST(ReportLayout, HeaderColumnsTakeTheirTextsWidthAtThePrintFont)
{
    // "MODBUS" ran into "Description" ("MODBUSDescription"): each header text fits its column
    // with at least a blank's width before the next, and the columns still fit the page.
    ReportSource source;
    source.note = true;
    const ReportLayout layout = LayoutReport(source, 1000);
    QFont font(platform::MapFontName(QStringLiteral("Arial")));
    font.setPixelSize(paramprint::kFontPixels);
    const QFontMetrics metrics(font);
    int right = 0;
    for (const PlacedText& t : layout.texts) {
        if (t.band != Band::ColumnHeader)
            continue;
        SCOPED_TRACE(t.text.toStdString());
        const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
        EXPECT_GE(t.width, metrics.horizontalAdvance(t.text) + blank);
        EXPECT_GE(t.left, right) << "the previous column's text runs into this one";
        right = t.left + metrics.horizontalAdvance(t.text) + blank;
    }
    EXPECT_LE(right, paramprint::PrintableSize().width());
}

TEST(ReportLayout, EmptyTablePrintsOnePageWithTitleHeaderAndFooter)
{
    ReportSource source;
    const ReportLayout layout = LayoutReport(source);
    EXPECT_EQ(layout.pages, 1);
    EXPECT_EQ(Texts(layout, 1, Band::Title), kCaptions);
    EXPECT_EQ(HeaderTexts(layout, 1).size(), 9);
    EXPECT_TRUE(Texts(layout, 1, Band::Detail).isEmpty());
    EXPECT_EQ(Texts(layout, 1, Band::PageFooter),
              QStringList{QStringLiteral("8,%1:Page 1").arg(PrintableSize().height() - 18)});
}

TEST(ReportLayout, LongTableBreaksIntoNumberedPagesEachWithItsHeader)
{
    const int height = PrintableSize().height();
    ASSERT_NEAR(height, 1046, 1); // 277 mm at 96 per inch
    ReportSource source;
    for (int i = 0; i < 200; ++i)
        source.rows.push_back(Row(QStringLiteral("R%1").arg(i)));
    const ReportLayout layout = LayoutReport(source);
    const int first = (height - kFooterHeight - kTitleHeight - kHeaderHeight) / kDetailHeight;
    const int later = (height - kFooterHeight - kHeaderHeight) / kDetailHeight;
    const int pages = 1 + (200 - first + later - 1) / later;
    ASSERT_EQ(layout.pages, pages);
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        EXPECT_EQ(Texts(layout, p, Band::PageFooter).join(QString()),
                  QStringLiteral("8,%1:Page %2").arg(height - 18).arg(p));
        EXPECT_EQ(HeaderTexts(layout, p).size(), 9) << p;
        EXPECT_EQ(Texts(layout, p, Band::Title).isEmpty(), p > 1) << p;
    }
    // Every row once, in order, on the page its position gives, inside the page above the footer.
    int row = 0;
    for (const PlacedText& t : layout.texts) {
        if (t.band != Band::Detail)
            continue;
        EXPECT_EQ(t.text, QStringLiteral("R%1").arg(row));
        const int expectedPage = row < first ? 1 : 2 + (row - first) / later;
        EXPECT_EQ(t.page, expectedPage) << row;
        EXPECT_LE(t.top + kDetailHeight, height - kFooterHeight + 2) << row;
        ++row;
    }
    EXPECT_EQ(row, 200);
    // The last row of page 1 and the first of page 2.
    EXPECT_EQ(Find(layout, QStringLiteral("R%1").arg(first - 1))->page, 1);
    const PlacedText* top2 = Find(layout, QStringLiteral("R%1").arg(first));
    EXPECT_EQ(top2->page, 2);
    EXPECT_EQ(top2->top, kHeaderHeight + 2);
}

// ---- the window ----

struct GridRow {
    const char* cells[11]; // columns 1-11: Pr. No ... Attribute, address, dot
};

const GridRow kDrive[] = {
    {{"*****", "*****", "0 - User", "*****", "*****", "*****", "*****", "*****", "*****", "", ""}},
    {{"00-00", "0000", "Identity Code", "", "5", "5", "0", "255", "Read-Only", "0000", "0"}},
    {{"00-01", "0001", "Stop Method", "", "1", "0", "0", "3", "Writable", "0001", "0"}},
    {{"*****", "*****", "1 - Basic", "*****", "*****", "*****", "*****", "*****", "*****", "", ""}},
    {{"01-00", "0100", "Max Output Freq.", "Hz", "60.00", "60.00", "50.00", "600.00", "Writable",
      "0100", "2"}},
};

class ParameterPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        logo = testsupport::BuildWindows<ParameterForm, SelCompKindForm, SelParaPrintForm>();
        form = ParameterForm;
        Fill(form->DriveProStringGrid);
        Fill(form->FileProStringGrid);
        // The file differs from the drive in one Data cell.
        form->FileProStringGrid->SetCellsEx(5, 3, QStringLiteral("2"));
        form->ModelUiLabel->SetCaption(QStringLiteral("Quill 2.2kW"));
        form->VersionUiLabel->SetCaption(QStringLiteral("1.07"));
        form->RatedCurrentUiLabel->SetCaption(QStringLiteral("5.1A"));
        form->RatedVoltageUiLabel->SetCaption(QStringLiteral("230V"));
        form->HPUiLabel->SetCaption(QStringLiteral("2.2(3)"));
        form->TableFileName = QStringLiteral("/data/old.txt");
        form->ModelFUiLabel->SetCaption(QStringLiteral("Quill 2.2kW"));
        form->VersionFUiLabel->SetCaption(QStringLiteral("1.05"));
        form->RatedCurrentFUiLabel->SetCaption(QStringLiteral("5.0A"));
        form->RatedVoltageFUiLabel->SetCaption(QStringLiteral("220V"));
        form->HPFUiLabel->SetCaption(QStringLiteral("2.2(3)F"));
        MainForm->AddressInfo.GroupCount = 2;
        MainForm->AddressInfo.GroupSizes[0] = 1;
        MainForm->AddressInfo.GroupSizes[1] = 0;
        form->FileGroupCount = 2;
        form->FileGroupSizes[0] = 1;
        form->FileGroupSizes[1] = 0;
    }
    void TearDown() override { testsupport::DestroyWindows(); }

    static void Fill(TProStringGrid* g)
    {
        g->SetRowCount(int(std::size(kDrive)) + 1);
        for (int r = 0; r < int(std::size(kDrive)); ++r)
            for (int c = 1; c <= 11; ++c)
                g->SetCellsEx(c, r + 1, QString::fromLatin1(kDrive[r].cells[c - 1]));
    }
    void ShowTab(QWidget* page, bool shown = true)
    {
        form->PageControl1->setTabVisible(form->PageControl1->indexOf(page), shown);
    }
    QString Caption(QWidget* page) const
    {
        return form->PageControl1->tabText(form->PageControl1->indexOf(page));
    }
    void Compare(const QString& kind)
    {
        DialogService::QueueModal([kind](QDialog*) {
            SelCompKindForm->ParameterComboBox->setCurrentText(kind);
            return int(platform::mrOk);
        });
        form->CompareTransparentButtonClick(nullptr);
    }
    ReportLayout Report(QWidget* page)
    {
        const std::optional<ReportSource> source = CollectReport(*form, Caption(page), "now");
        EXPECT_TRUE(source.has_value());
        return source ? LayoutReport(*source) : ReportLayout{};
    }
    static QStringList Values(const ReportLayout& layout)
    {
        QStringList out = Texts(layout, 1, Band::Title);
        out.erase(out.begin(), out.begin() + kCaptions.size());
        out.removeLast(); // the date
        return out;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    TParameterForm* form = nullptr;
};

const QStringList kDriveValues = {"133,21:drive",  "133,50:Quill 2.2kW", "133,69:1.07",
                                  "133,88:2.2(3)", "133,107:5.1A",       "133,126:230V"};
const QStringList kFileValues = {"133,21:/data/old.txt", "133,50:Quill 2.2kW", "133,69:1.05",
                                 "133,88:2.2(3)F",       "133,107:5.0A",       "133,126:220V"};

QStringList Moved(QStringList values, int left)
{
    for (QString& v : values)
        v.replace(QStringLiteral("133,"), QStringLiteral("%1,").arg(left));
    return values;
}

TEST_F(ParameterPrint, EachTableAndComparisonKindPrintsItsOwnTitleAndRows)
{
    ShowTab(form->DriveTabSheet);
    ShowTab(form->FileTabSheet);

    const ReportLayout drive = Report(form->DriveTabSheet);
    EXPECT_EQ(Values(drive), kDriveValues);
    EXPECT_EQ(HeaderTexts(drive, 1), kHeaders.mid(0, 9));
    // Every grid row from row 1, the title rows included; the cells under their headers.
    QStringList details = Texts(drive, 1, Band::Detail);
    EXPECT_EQ(details.filter(QStringLiteral(":*****")).size(), 2 * 8); // all but Description
    const PlacedText* name = Find(drive, "Max Output Freq.");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->left, Find(drive, "Description")->left);
    EXPECT_EQ(name->top, kTitleHeight + kHeaderHeight + 4 * kDetailHeight + 2);
    EXPECT_EQ(Find(drive, "Hz")->left, Find(drive, "Unit")->left);

    const ReportLayout file = Report(form->FileTabSheet);
    EXPECT_EQ(Values(file), kFileValues);
    EXPECT_NE(Find(file, "2"), nullptr); // the file's own Data

    struct Case {
        const char* kind;
        QStringList values;
        QStringList notes;
    } cases[] = {
        {"Drive vs. default", kDriveValues, {"Drive", "Drive"}},
        {"File vs. default", kFileValues, {"File", "File"}},
        {"Drive vs. File", kDriveValues + Moved(kFileValues, 254), {"Drive", "File"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Compare(QString::fromLatin1(c.kind));
        const ReportLayout compared = Report(form->CompareTabSheet);
        EXPECT_EQ(Values(compared), c.values);
        EXPECT_EQ(HeaderTexts(compared, 1), kHeaders);
        QStringList notes;
        const int noteLeft = Find(compared, "Note")->left;
        for (const PlacedText& t : compared.texts)
            if (t.band == Band::Detail && t.left == noteLeft)
                notes << t.text;
        EXPECT_EQ(notes, c.notes);
    }
}

TEST_F(ParameterPrint, DriveAndFileNeverPrintTheComparisonsInformation)
{
    ShowTab(form->DriveTabSheet);
    ShowTab(form->FileTabSheet);
    // Never compared: the information grid is empty, the drive prints its own labels.
    EXPECT_EQ(Values(Report(form->DriveTabSheet)), kDriveValues);
    // After a comparison of the other table, each still prints its own.
    Compare(QStringLiteral("File vs. default"));
    EXPECT_EQ(Values(Report(form->DriveTabSheet)), kDriveValues);
    Compare(QStringLiteral("Drive vs. default"));
    EXPECT_EQ(Values(Report(form->FileTabSheet)), kFileValues);
    // A tab not shown, or a caption no tab has: no report.
    ShowTab(form->FileTabSheet, false);
    EXPECT_FALSE(CollectReport(*form, Caption(form->FileTabSheet), "now").has_value());
    EXPECT_FALSE(CollectReport(*form, QStringLiteral("Elsewhere"), "now").has_value());
}

TEST_F(ParameterPrint, PrintButtonRefusesWithoutTableThenOffersTheShownTabsAndPreviews)
{
    form->PrintTransparentButtonClick(nullptr);
    ASSERT_EQ(DialogService::Shown().size(), 1u);
    EXPECT_EQ(DialogService::Shown()[0].text, QStringLiteral("There is no parameter table be opened !"));
    EXPECT_EQ(DialogService::Shown()[0].caption, QStringLiteral("Cofirm"));
    EXPECT_EQ(DialogService::Shown()[0].type, platform::MsgDlgType::mtInformation);

    ShowTab(form->DriveTabSheet);
    ShowTab(form->FileTabSheet);
    Compare(QStringLiteral("Drive vs. File"));
    DialogService::ClearShown();
    QStringList offered;
    QString banner;
    DialogService::QueueModal([&](QDialog*) {
        for (int i = 0; i < SelParaPrintForm->ParameterComboBox->count(); ++i)
            offered << SelParaPrintForm->ParameterComboBox->itemText(i);
        EXPECT_EQ(SelParaPrintForm->ParameterComboBox->currentIndex(), 0);
        banner = SelParaPrintForm->UiLabel1->Caption();
        SelParaPrintForm->ParameterComboBox->setCurrentIndex(2);
        return int(platform::mrOk);
    });
    int previewPages = -1;
    DialogService::QueueModal([&](QDialog* d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
        EXPECT_NE(preview, nullptr);
        if (auto* widget = d->findChild<QPrintPreviewWidget*>()) {
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
        return int(platform::mrOk);
    });
    form->PrintTransparentButtonClick(nullptr);
    EXPECT_EQ(offered, (QStringList{Caption(form->DriveTabSheet), Caption(form->FileTabSheet),
                                    Caption(form->CompareTabSheet)}));
    EXPECT_EQ(banner, QStringLiteral("Select Parameter Source to Print"));
    ASSERT_EQ(DialogService::Shown().size(), 2u);
    EXPECT_EQ(DialogService::Shown()[1].text, QStringLiteral("PrintPreview"));
    EXPECT_EQ(previewPages, 1);
}

TEST_F(ParameterPrint, PdfOfALongTableHasItsPages)
{
    TProStringGrid* g = form->DriveProStringGrid;
    g->SetRowCount(201);
    for (int r = 1; r <= 200; ++r) {
        g->SetCellsEx(1, r, QStringLiteral("%1-%2").arg(r / 50).arg(r % 50));
        g->SetCellsEx(3, r, QStringLiteral("Parameter %1").arg(r));
    }
    ShowTab(form->DriveTabSheet);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    const int pages = PrintTableToPdf(*form, Caption(form->DriveTabSheet), path);
    const std::optional<ReportSource> source = CollectReport(*form, Caption(form->DriveTabSheet), "");
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(pages, LayoutReport(*source).pages);
    EXPECT_GE(pages, 3);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // One page object per report page (the page tree is "/Pages").
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), pages);
    EXPECT_EQ(PrintTableToPdf(*form, QStringLiteral("Elsewhere"), path), 0);
    // A PDF that cannot be written counts no pages: its folder is missing, or the name is taken
    // by a folder (which has a size of its own, so the file's size cannot tell).
    EXPECT_EQ(PrintTableToPdf(*form, Caption(form->DriveTabSheet), dir.filePath("none/t.pdf")), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    EXPECT_EQ(PrintTableToPdf(*form, Caption(form->DriveTabSheet), dir.filePath("taken.pdf")), 0);
}

// Chinese texts print whole and read back as printed: a file name and a parameter's name in
// Chinese reach the page through the Chinese font behind the report's Latin one (the file name
// once printed as ".csv", its Chinese part lost to empty boxes), and the PDF's text names the
// characters drawn (a viewer's search finds "最高輸出頻率", not a look-alike radical for "高").
TEST_F(ParameterPrint, ChineseTextsPrintWholeAndReadBackAsPrinted)
{
    form->TableFileName = QStringLiteral("/data/參數備份.csv");
    form->FileProStringGrid->SetCellsEx(3, 3, QStringLiteral("最高輸出頻率"));
    ShowTab(form->FileTabSheet);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    ASSERT_EQ(PrintTableToPdf(*form, Caption(form->FileTabSheet), path), 1);
    const testsupport::PdfPages read = testsupport::PdfWords(path);
    ASSERT_TRUE(read.error.isEmpty()) << qPrintable(read.error);
    const QStringList words = read.Texts();
    for (const QString& word : {QStringLiteral("/data/參數備份.csv"), QStringLiteral("最高輸出頻率")})
        EXPECT_TRUE(words.contains(word)) << qPrintable(word) << " not in: " << qPrintable(words.join(' '));
}

// Printing to a file never writes the target directly: on a volume with no room, or room for
// part of the document, the old file stays whole and no page is counted; a named pipe where the
// file goes is refused at once; a read-only volume gives its reason. The same holds for the
// preview's print to a file, which hands the printer set to a PDF file to PrintReport.
TEST_F(ParameterPrint, PrintingToAFileThatCannotTakeItKeepsTheOldFile)
{
    TProStringGrid* g = form->DriveProStringGrid;
    g->SetRowCount(201);
    for (int r = 1; r <= 200; ++r)
        g->SetCellsEx(3, r, QStringLiteral("Parameter %1").arg(r));
    ShowTab(form->DriveTabSheet);
    const std::optional<ReportSource> source = CollectReport(*form, Caption(form->DriveTabSheet), "");
    ASSERT_TRUE(source.has_value());
    const ReportLayout layout = LayoutReport(*source);
    enum class Target { NoRoom, SomeRoom, Pipe, ReadOnly };
    const struct {
        const char* name;
        Target target;
        const char* reason;
    } cases[] = {{"no room", Target::NoRoom, ": No space left on device"},
                 {"room for part", Target::SomeRoom, ": No space left on device"},
                 {"a named pipe", Target::Pipe, ": it is a pipe"},
                 {"read-only", Target::ReadOnly, ": Read-only file system"}};
    for (const auto& c : cases) {
        for (const bool throughPreview : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughPreview ? ", preview's printer" : ""));
            testsupport::SmallVolume volume;
            if (!volume.Mounted())
                GTEST_SKIP() << qPrintable(volume.Why());
            QString path = volume.Path(QStringLiteral("table.pdf"));
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("%PDF old");
            old.close();
            if (c.target == Target::Pipe) {
                path = volume.Path(QStringLiteral("pipe.pdf"));
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            }
            if (c.target == Target::NoRoom)
                volume.Fill(0);
            if (c.target == Target::SomeRoom)
                volume.Fill(8192);
            if (c.target == Target::ReadOnly) {
                ASSERT_TRUE(volume.SetReadOnly(true));
            }
            testsupport::PipeWatchdog watchdog(path);
            QString error;
            if (throughPreview) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                SetUpPrinter(printer);
                EXPECT_FALSE(PrintReport(printer, *source, &error));
            } else {
                EXPECT_EQ(PrintTableToPdf(*form, Caption(form->DriveTabSheet), path, &error), 0);
            }
            EXPECT_FALSE(watchdog.Stop()) << "the print waited on the pipe";
            EXPECT_EQ(error, "Cannot write " + path + c.reason);
            QFile kept(volume.Path(QStringLiteral("table.pdf")));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("%PDF old"));
            EXPECT_EQ(volume.Entries().size(), c.target == Target::Pipe ? 2 : 1) << qPrintable(volume.Entries().join(" "));
            volume.SetReadOnly(false);
            volume.Free();
            // With room again the same print writes the whole document.
            if (c.target == Target::NoRoom) {
                EXPECT_EQ(PrintTableToPdf(*form, Caption(form->DriveTabSheet), path), layout.pages);
                QFile pdf(path);
                ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
                EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
            }
        }
    }
}

// ---- the paper the user chooses, the page range and the print system's answer ----

struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
};
const Paper kPapers[] = {
    {"A4 portrait", QPageSize::A4, QPageLayout::Portrait},
    {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
    {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
    {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape},
    {"A5 portrait", QPageSize::A5, QPageLayout::Portrait},
    {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
};

class ReportOnPaper : public ParameterPrint {
protected:
    void SetUp() override
    {
        ParameterPrint::SetUp();
        // Rows that say which they are in their first and their last column.
        TProStringGrid* g = form->DriveProStringGrid;
        g->SetRowCount(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            g->SetCellsEx(1, r, QStringLiteral("P%1").arg(r, 3, 10, QLatin1Char('0')));
            g->SetCellsEx(3, r, QStringLiteral("Setting %1").arg(r));
            g->SetCellsEx(9, r, QStringLiteral("RW%1").arg(r, 3, 10, QLatin1Char('0')));
        }
        ShowTab(form->DriveTabSheet);
        ShowTab(form->FileTabSheet, false);
        ShowTab(form->CompareTabSheet, false);
    }

    // The Print button, the table chosen, and in the preview what `inPreview` does (a user's
    // clicks: paper, orientation, the print dialog's settings) before it prints to `pdf`.
    // Returns the preview's page count after those clicks.
    int PrintThroughPreview(const QString& pdf, const std::function<void(QPrinter&, QPrintPreviewWidget&)>& inPreview)
    {
        DialogService::QueueModal([](QDialog*) { return int(platform::mrOk); });
        int pages = -1;
        DialogService::QueueModal([&](QDialog* d) {
            auto* preview = static_cast<QPrintPreviewDialog*>(d);
            auto* widget = d->findChild<QPrintPreviewWidget*>();
            EXPECT_NE(widget, nullptr);
            if (!widget)
                return int(platform::mrCancel);
            widget->updatePreview();
            inPreview(*preview->printer(), *widget);
            widget->updatePreview();
            pages = widget->pageCount();
            if (!pdf.isEmpty()) {
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(pdf);
            }
            widget->print();
            return int(platform::mrOk);
        });
        form->PrintTransparentButtonClick(nullptr);
        return pages;
    }
    static QString Number(int r) { return QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')); }
    QStringList Boxes() const
    {
        QStringList out;
        for (const auto& shown : DialogService::Shown())
            if (shown.caption == QStringLiteral("Error"))
                out << shown.text;
        return out;
    }

    static constexpr int kRows = 130;
    QTemporaryDir dir;
};

// The preview's Landscape button and its page set-up change the paper after the report was made:
// every row (its first and last column) and every page's footer arrive, inside the printable
// area, on each paper; the preview shows the pages that print.
TEST_F(ReportOnPaper, EveryRowAndFooterArriveOnEachPaper)
{
    for (const Paper& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        DialogService::ClearShown();
        const QString pdf = dir.filePath(QString::fromLatin1(paper.name) + QStringLiteral(".pdf"));
        const int previewPages = PrintThroughPreview(pdf, [&](QPrinter& printer, QPrintPreviewWidget& widget) {
            printer.setPageSize(QPageSize(paper.size)); // the page set-up
            if (paper.orientation == QPageLayout::Landscape)
                widget.setLandscapeOrientation(); // the Landscape button
        });
        EXPECT_TRUE(Boxes().isEmpty()) << qPrintable(Boxes().join('\n'));
        const testsupport::PdfPages read = testsupport::PdfWords(pdf);
        ASSERT_TRUE(read.error.isEmpty()) << qPrintable(read.error);
        ASSERT_FALSE(read.pages.empty());
        EXPECT_EQ(int(read.pages.size()), previewPages);
        const QStringList words = read.Texts();
        QStringList missing;
        for (int r = 1; r <= kRows; ++r)
            for (const QString& cell : {"P" + Number(r), "RW" + Number(r)})
                if (!words.contains(cell))
                    missing << cell;
        EXPECT_TRUE(missing.isEmpty()) << "missing: " << qPrintable(missing.join(' '));
        // 10 mm margins in points; a word's box may reach a little past its glyphs.
        const double margin = 10 / 25.4 * 72 - 1;
        for (size_t p = 0; p < read.pages.size(); ++p) {
            const testsupport::PdfPage& page = read.pages[p];
            const QStringList texts = page.Texts();
            const qsizetype at = texts.lastIndexOf(QStringLiteral("Page"));
            EXPECT_TRUE(at >= 0 && at + 1 < texts.size() && texts[at + 1] == QString::number(p + 1))
                << "page " << p + 1 << " has no footer";
            const QRectF printable(margin, margin, page.size.width() - 2 * margin, page.size.height() - 2 * margin);
            for (const testsupport::PdfWord& w : page.words)
                EXPECT_TRUE(printable.contains(w.box)) << qPrintable(w.text) << " on page " << p + 1 << " outside the printable area";
        }
    }
}

// "Pages from ... to" in the print dialog: those pages and no other, numbered as in the whole
// report; a range that holds none of the pages prints nothing and says why.
TEST_F(ReportOnPaper, ThePrintDialogsPageRangeIsPrinted)
{
    const struct {
        const char* name;
        int from, to;
        QStringList footers; // of the pages printed
    } cases[] = {
        {"2 to 2", 2, 2, {"2"}},
        {"2 to 3", 2, 3, {"2", "3"}},
        {"3 to 9", 3, 9, {"3"}},
        {"1 to 2", 1, 2, {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogService::ClearShown();
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        const int previewPages = PrintThroughPreview(pdf, [&](QPrinter& printer, QPrintPreviewWidget&) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        });
        EXPECT_EQ(previewPages, 3) << "the preview shows the whole report";
        EXPECT_TRUE(Boxes().isEmpty()) << qPrintable(Boxes().join('\n'));
        const testsupport::PdfPages read = testsupport::PdfWords(pdf);
        ASSERT_TRUE(read.error.isEmpty()) << qPrintable(read.error);
        QStringList footers;
        for (const testsupport::PdfPage& page : read.pages) {
            const QStringList texts = page.Texts();
            const qsizetype at = texts.lastIndexOf(QStringLiteral("Page"));
            footers << (at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QStringLiteral("?"));
        }
        EXPECT_EQ(footers, c.footers);
        // The first row of page 2 is on paper only when page 2 is.
        EXPECT_EQ(read.Texts().contains(QStringLiteral("P001")), c.footers.contains(QStringLiteral("1")));
    }
    DialogService::ClearShown();
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    PrintThroughPreview(none, [](QPrinter& printer, QPrintPreviewWidget&) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(5, 6);
    });
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].contains(QStringLiteral("3 page"))) << qPrintable(Boxes()[0]);
    EXPECT_FALSE(QFile::exists(none));
}

// A job the print system refuses, or that cannot be spooled, is reported with its reason in a
// box, on a print system of the test's own; a job it takes carries the table's name.
TEST_F(ReportOnPaper, AJobThePrintSystemRefusesOrThatCannotBeSpooledIsReported)
{
    testsupport::CupsScheduler cups;
    if (!cups.Running())
        GTEST_SKIP() << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Office"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Closed"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.Refuse(QStringLiteral("Closed"), QStringLiteral("paper jam in tray 2"))) << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Gone"))) << qPrintable(cups.Why());
    const QString table = Caption(form->DriveTabSheet);

    // Taken: no box, and the queue shows the job under the table's name.
    DialogService::ClearShown();
    PrintThroughPreview(QString(), [](QPrinter& printer, QPrintPreviewWidget&) {
        printer.setPrinterName(QStringLiteral("Office"));
    });
    EXPECT_TRUE(Boxes().isEmpty()) << qPrintable(Boxes().join('\n'));
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs(&jobs, "Office", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 1) << qPrintable(cups.Jobs());
    EXPECT_EQ(QString::fromLocal8Bit(jobs[0].title), table);
    cupsFreeJobs(count, jobs);

    testsupport::SmallVolume full;
    const QString missingTemp = dir.filePath(QStringLiteral("no-such-folder"));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const struct {
        const char* name;
        const char* queue;
        std::function<bool()> before; // false: the case cannot be set up here
        QString reason;
    } cases[] = {
        {"a queue that refuses jobs", "Closed", [] { return true; }, QStringLiteral("does not accept jobs")},
        {"a printer removed after it was chosen", "Gone", [&] { return cups.Remove(QStringLiteral("Gone")); },
         QStringLiteral("does not know this printer")},
        {"the temporary folder missing", "Office", [&] { return qputenv("TMPDIR", QFile::encodeName(missingTemp)); },
         QStringLiteral("no spool file can be made in ") + missingTemp + QStringLiteral(": No such file or directory")},
        {"the temporary folder full", "Office",
         [&] {
             if (!full.Mounted())
                 return false;
             full.Fill(0);
             return qputenv("TMPDIR", QFile::encodeName(full.Path(QString())));
         },
         QStringLiteral(": No space left on device")},
        {"the scheduler stopped", "Office", [&] { cups.Stop(); return true; }, QStringLiteral("cannot be reached")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogService::ClearShown();
        bool setUp = false;
        QString chosen;
        PrintThroughPreview(QString(), [&](QPrinter& printer, QPrintPreviewWidget&) {
            printer.setPrinterName(QString::fromLatin1(c.queue));
            chosen = printer.printerName();
            setUp = c.before();
        });
        qputenv("TMPDIR", oldTemp);
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        EXPECT_EQ(chosen, QString::fromLatin1(c.queue));
        if (!setUp) {
            std::cerr << "[  SKIPPED ] " << c.name << ": " << qPrintable(full.Why()) << "\n";
            continue;
        }
        ASSERT_EQ(Boxes().size(), 1) << "a failed job must be shown";
        EXPECT_TRUE(Boxes()[0].contains(c.reason)) << qPrintable(Boxes()[0]);
        EXPECT_TRUE(Boxes()[0].contains(QString::fromLatin1(c.queue))) << qPrintable(Boxes()[0]);
    }
}

// A refusal that comes only with the print system's answer to the submission (the queue took
// jobs when asked): the job's answer is read after the end and shown.
TEST_F(ReportOnPaper, ARefusalOfTheSubmittedJobIsShown)
{
    testsupport::CupsScheduler cups;
    if (!cups.Running())
        GTEST_SKIP() << qPrintable(cups.Why());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Office"))) << qPrintable(cups.Why());
    platform::PrintSystem answers;
    answers.job = [](const QString&) { return QStringLiteral("Destination \"Office\" is not accepting jobs."); };
    const platform::PrintSystem kept = platform::SetPrintSystem(answers);
    DialogService::ClearShown();
    PrintThroughPreview(QString(), [](QPrinter& printer, QPrintPreviewWidget&) {
        printer.setPrinterName(QStringLiteral("Office"));
    });
    platform::SetPrintSystem(kept);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0], QStringLiteral("Printer Office refused the job: Destination \"Office\" is not accepting jobs."));
}

} // namespace
