// "Print": the choice of table, its report and the preview from which the user prints.
#include "parameters/ParameterPrint.h"
#include "parameters/Parameter.h"
#include "parameters/Selparaprint.h"

#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/Font.h"
#include "platform/PrintFile.h"
#include "platform/PrintJob.h"

#include <QComboBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTabWidget>

using platform::DialogService;

namespace paramprint {

namespace {

const QString kPrintNoTable = QStringLiteral("There is no parameter table be opened !");
const QString kPrintBanner = QStringLiteral("Select Parameter Source to Print");
// These three texts are compared with the caption of CompKindLabel, so they have to match what the
// comparison writes there letter for letter.
const QString kKindDriveVsDefault = QStringLiteral("Drive vs. default");
const QString kKindFileVsDefault = QStringLiteral("File vs. default");
const QString kKindDriveVsFile = QStringLiteral("Drive vs. File");
// Left edges, in design pixels, of the first and the second column of title values.
constexpr int kFirstColumnLeft = 133;
constexpr int kSecondColumnLeft = 254;

// The order is the field order of a ReportRow. "Note" is last so that a report of nine columns can
// leave it out by stopping one short.
const char* const kFieldNames[kFieldCount] = {"Pr. No", "MODBUS", "Description", "Unit", "Data",
                                              "Default", "Min", "Max", "Attribute", "Note"};

// A sheet that is not in the tab control has index -1 and counts as not shown.
bool Shown(TParameterForm& form, QWidget* sheet)
{
    const int index = form.PageControl1->indexOf(sheet);
    return index >= 0 && form.PageControl1->isTabVisible(index);
}

QString TabCaption(TParameterForm& form, QWidget* sheet)
{
    return form.PageControl1->tabText(form.PageControl1->indexOf(sheet));
}

// Grid columns 1 to 6 become values 0 to 5. CollectReport fills the same six places by hand for
// the drive and file tabs, so both have to keep one order: source, model, version, rated current,
// rated voltage, HP.
TitleColumn InfoRow(TProStringGrid* info, int row, int left)
{
    TitleColumn column;
    column.left = left;
    for (int c = 1; c <= 6; ++c)
        column.values[size_t(c - 1)] = info->GetCellsEx(c, row);
    return column;
}

// The comparison's title: the information grid rows its kind filled. A kind this window does
// not know takes the rows left shown, so the title is never one of an earlier print.
std::vector<TitleColumn> ComparisonTitle(TParameterForm& form)
{
    TProStringGrid* info = form.CompInfoProStringGrid;
    const QString kind = form.CompKindLabel->Caption();
    if (kind == kKindDriveVsDefault)
        return {InfoRow(info, 1, kFirstColumnLeft)};
    if (kind == kKindFileVsDefault)
        return {InfoRow(info, 2, kFirstColumnLeft)};
    if (kind == kKindDriveVsFile)
        return {InfoRow(info, 1, kFirstColumnLeft), InfoRow(info, 2, kSecondColumnLeft)};
    std::vector<TitleColumn> title;
    // The first row found visible takes the left place, whichever it is: if row 1 is hidden, row 2
    // is put at 133, not at 254. With both hidden the title stays empty.
    for (int r = 1; r <= 2 && r < info->GetAllRowCount(); ++r)
        if (!info->IsHiddenRow(r))
            title.push_back(InfoRow(info, r, title.empty() ? kFirstColumnLeft : kSecondColumnLeft));
    return title;
}

// Each cell goes under the field its column's title names; a column whose title names no field
// (a translated title) keeps the field of its position.
std::vector<ReportRow> ReportRowsOf(TProStringGrid* grid, int columns)
{
    // Maps a grid column to a report field, so columns in another order still print in the right
    // place. If "Data" stands in column 1, fieldOf[0] becomes 4 and that column's cells land in
    // field 4. The columns argument must not exceed kFieldCount, the size of this array.
    std::array<int, kFieldCount> fieldOf {};
    for (int c = 1; c <= columns; ++c) {
        const QString title = grid->GetCellsEx(c, 0);
        fieldOf[size_t(c - 1)] = c - 1;
        // Only the first `columns` names are tried, so a nine-column table can never map a cell to
        // "Note".
        for (int f = 0; f < columns; ++f)
            if (title == QLatin1String(kFieldNames[f]))
                fieldOf[size_t(c - 1)] = f;
    }
    std::vector<ReportRow> rows;
    const int count = grid->GetAllRowCount();
    // An empty grid would give -1, which as a size_t is an enormous number and would make reserve
    // throw; the lower limit of 0 prevents that.
    rows.reserve(size_t(std::max(0, count - 1)));
    // Row 0 holds the column titles used above, so the data starts at row 1.
    for (int r = 1; r < count; ++r) {
        ReportRow row;
        for (int c = 1; c <= columns; ++c)
            row[size_t(fieldOf[size_t(c - 1)])] = grid->GetCellsEx(c, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes the time once, here; CollectReport gets it as text and reads no clock itself.
std::optional<ReportSource> SourceFor(TParameterForm& form, const QString& choice)
{
    return CollectReport(form, choice, platform::DateTimeToStr(platform::NowDateTime()));
}

} // namespace

std::optional<ReportSource> CollectReport(TParameterForm& form, const QString& choice,
                                          const QString& date)
{
    ReportSource source;
    source.date = date;
    // Shown is tested first, so a hidden tab is never picked, even if its caption equals the
    // choice.
    if (Shown(form, form.DriveTabSheet) && TabCaption(form, form.DriveTabSheet) == choice) {
        source.title = {TitleColumn{kFirstColumnLeft,
                                    {QStringLiteral("drive"), form.ModelUiLabel->Caption(),
                                     form.VersionUiLabel->Caption(),
                                     form.RatedCurrentUiLabel->Caption(),
                                     form.RatedVoltageUiLabel->Caption(),
                                     form.HPUiLabel->Caption()}}};
        source.rows = ReportRowsOf(form.DriveProStringGrid, 9);
    } else if (Shown(form, form.FileTabSheet) && TabCaption(form, form.FileTabSheet) == choice) {
        source.title = {TitleColumn{kFirstColumnLeft,
                                    {form.TableFileName, form.ModelFUiLabel->Caption(),
                                     form.VersionFUiLabel->Caption(),
                                     form.RatedCurrentFUiLabel->Caption(),
                                     form.RatedVoltageFUiLabel->Caption(),
                                     form.HPFUiLabel->Caption()}}};
        source.rows = ReportRowsOf(form.FileProStringGrid, 9);
    } else if (Shown(form, form.CompareTabSheet)
               && TabCaption(form, form.CompareTabSheet) == choice) {
        source.title = ComparisonTitle(form);
        source.note = true;
        // Ten columns here against nine for the other two tabs: the comparison also has the note
        // column.
        source.rows = ReportRowsOf(form.CompareProStringGrid, 10);
    } else {
        return std::nullopt;
    }
    return source;
}

// With full page off, the painter's origin is the corner of the area inside the margins, which is
// what PrintableDesignSize measures and the page painting relies on.
void SetUpPrinter(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printer.setFullPage(false);
}

namespace {

// The printable area of the printer's page in design pixels; the painter's origin is its corner.
QSizeF PrintableDesignSize(QPrinter& printer)
{
    // For A4 portrait with 10 mm margins this is 190 x 277 mm, or about 718 x 1047 design pixels
    // at 96 an inch.
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    return mm.size() * (platform::PixelsPerInch / 25.4);
}

void PaintReport(QPagedPaintDevice& device, QPainter& painter, const PageFit& fitted,
                 platform::PageSpan span)
{
    // The design counts 96 pixels an inch.
    const double scale = double(device.logicalDpiX()) / platform::PixelsPerInch * fitted.fit;
    for (int page = span.first; page <= span.last; ++page) {
        // The device already stands on a fresh page at the start, so a new one is asked for only
        // between pages; otherwise the output would begin with a blank sheet.
        if (page > span.first)
            device.newPage();
        // Saved and restored around each page, because scale multiplies the current transform and
        // would otherwise grow from page to page.
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, fitted.layout, page);
        painter.restore();
    }
}

} // namespace

bool PrintReport(QPrinter& printer, const ReportSource& source, QString* error, int* pages)
{
    // Cleared before anything can fail, so a caller never sees a count left from an earlier call.
    if (pages)
        *pages = 0;
    // The layout has to come first, since the chosen page range can only be resolved against the
    // number of pages it produced.
    const PageFit fitted = LayoutForPage(source, PrintableDesignSize(printer));
    const platform::PageSpan span = platform::ChosenPages(printer, fitted.layout.pages);
    if (span.Empty()) {
        if (error)
            *error = platform::NoChosenPages(printer, fitted.layout.pages);
        return false;
    }
    bool done = false;
    if (platform::PrintsToFile(printer)) {
        done = platform::PrintToFile(printer, [&](QPagedPaintDevice& device, QPainter& painter) {
            PaintReport(device, painter, fitted, span);
            return true;
        }, error);
    } else {
        QPainter painter;
        if (!platform::BeginPrintJob(printer, painter, error))
            return false;
        PaintReport(printer, painter, fitted, span);
        // Success is known only after the job has been ended; having painted all pages is not
        // enough.
        done = platform::EndPrintJob(printer, painter, error);
    }
    // Both ends of the span count: pages 3 to 5 give 5 - 3 + 1 = 3.
    if (done && pages)
        *pages = span.last - span.first + 1;
    return done;
}

int PrintTableToPdf(TParameterForm& form, const QString& choice, const QString& pdfPath, QString* error)
{
    const std::optional<ReportSource> source = SourceFor(form, choice);
    // When no shown tab has the caption, *error is left as it was; only a failed print fills it.
    if (!source)
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setDocName(choice);
    SetUpPrinter(printer);
    int pages = 0;
    return PrintReport(printer, *source, error, &pages) ? pages : 0;
}

} // namespace paramprint

void TParameterForm::PrintTransparentButtonClick(QObject*)
{
    QStringList choices;
    // The captions double as keys: the one chosen is handed back to CollectReport, which looks for
    // the shown tab that carries it.
    for (QWidget* sheet : {DriveTabSheet, FileTabSheet, CompareTabSheet})
        if (TabShown(sheet))
            choices << PageControl1->tabText(PageControl1->indexOf(sheet));
    if (choices.isEmpty()) {
        DialogService::MessageBox(paramprint::kPrintNoTable, QStringLiteral("Cofirm"),
                                  platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // Used as it is when there is no selection form; otherwise the form's combo box replaces it
    // below.
    QString choice = choices.first();
    if (TSelParaPrintForm* dialog = SelParaPrintForm) {
        dialog->ParameterComboBox->clear();
        dialog->ParameterComboBox->addItems(choices);
        dialog->ParameterComboBox->setCurrentIndex(0);
        dialog->UiLabel1->SetCaption(paramprint::kPrintBanner);
        DialogService::ShowModal(dialog);
        choice = dialog->ParameterComboBox->currentText();
    }
    // Collected once, before the preview opens, so repaints show the same rows and the same date
    // and only the layout is worked out anew. A choice that names no shown tab, such as an empty
    // text, ends the method here without a preview.
    const std::optional<paramprint::ReportSource> source = paramprint::SourceFor(*this, choice);
    if (!source)
        return;
    QPrinter printer(QPrinter::HighResolution);
    paramprint::SetUpPrinter(printer);
    // The queue and the PDF show the printed table's name.
    printer.setDocName(choice);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // Laid out again at every painting: the preview's orientation and page set-up and the print
    // dialog's paper change the target's page between paintings.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&source](QPrinter* target) {
        QString error;
        if (!paramprint::PrintReport(*target, *source, &error))
            DialogService::MessageBox(error, QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
    });
    // The paint handler holds the report by reference, so this call has to stay modal: the report,
    // the printer and the preview are locals that vanish when the method returns.
    DialogService::ShowModal(&preview);
}
