/*
 * Previews and prints a record range of the scope's value trend. The range and the zoom live in
 * GaPrintTrend1; the edits and the zoom box write to it, and both the preview and the paper are
 * drawn from it. A change made in one of them goes through RefreshPreview, which makes the preview
 * widget ask for its pages again. Print applies both edits, asks for a printer and calls
 * PrintTrend on the same printer object. Text that does not parse ends in NotLegal before anything
 * is set.
 */
#include "diagnostics/Print.h"

#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/trend/Gaprttrd.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/Scope.h"
#include "platform/Colors.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QVBoxLayout>

#include <optional>

TPrintForm* PrintForm = nullptr;

namespace {

// The message comes from the loaded language when its entry 22 has text; with no LogoForm or an
// empty entry the English one takes its place.
void NotLegal()
{
    const QString text = LogoForm && !LogoForm->MsgStr[22].isEmpty()
                             ? LogoForm->MsgStr[22] : EnglishDesignTexts().MsgStr[22];
    platform::DialogService::MessageBox(text, QStringLiteral("Error"),
                                        platform::MB_OK | platform::MB_ICONERROR);
}

// Reads a decimal int with blanks around it allowed. Empty text, "1.5", "12a" and a number too
// large for an int give nullopt; " 12 " gives 12 and "-5" gives -5.
std::optional<int> Whole(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Enter in an edit runs `onEnter`; other keys stay with the edit.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), OnEnter(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                OnEnter();
                // Reported as handled, so Enter does not travel on to the dialog, where QDialog
                // would use it for a default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnEnter;
};

TTransparentButton* PrintButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TTransparentButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(caption);
    button->setMinimumSize(72, 40);
    return button;
}

} // namespace

// BuildDesign has to run first, as the lines after it use its widgets. The zoom handler is
// connected only afterwards, so filling the box does not run it.
TPrintForm::TPrintForm(QWidget* parent)
    : QDialog(parent)
{
    BuildDesign();
    GaPrintTrend1->SetTrend(ScopeForm ? ScopeForm->GaTrend1 : nullptr);
    // Runs at each paint request of the preview. The 100 and 50 must match the ones given to
    // PrintTrend, or the preview and the paper would be drawn with different arguments.
    connect(PaintBox1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        GaPrintTrend1->ExPrintTrend(100, 50, *printer);
    });
    PaintBox1->setZoomFactor(GaPrintTrend1->PreviewZoom());
    ExitTransparentButton->OnClick = [this](QObject* s) { ExitTransparentButtonClick(s); };
    PrintTransparentButton->OnClick = [this](QObject* s) { PrintTransparentButtonClick(s); };
    connect(ZoomComboBox, &QComboBox::currentTextChanged, this, [this] { ZoomComboBoxChange(); });
    FirstRecEdit->installEventFilter(new EnterFilter(FirstRecEdit, [this] { FirstRecEditKeyPress(); }));
    LastRecEdit->installEventFilter(new EnterFilter(LastRecEdit, [this] { LastRecEditKeyPress(); }));
}

// Clears the global only if it points at this window, so destroying another instance leaves it
// alone.
TPrintForm::~TPrintForm()
{
    if (PrintForm == this)
        PrintForm = nullptr;
}

// Makes the widgets and gives the trend printer its settings; signals are left to the constructor.
// GaPrintTrend1 must come before PaintBox1, which is built on its printer.
void TPrintForm::BuildDesign()
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(778, 553);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ExitTransparentButton = PrintButton(this, "ExitTransparentButton", QStringLiteral("Exit"));
    PrintTransparentButton = PrintButton(this, "PrintTransparentButton", QStringLiteral("Print"));
    bar->addWidget(ExitTransparentButton);
    bar->addWidget(PrintTransparentButton);
    ZoomComboBox = design::Combo(this, "ZoomComboBox", {}, {}, -1);
    ZoomComboBox->setEditable(true);
    ZoomComboBox->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                            QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
                            QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                            QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"),
                            QStringLiteral("250"), QStringLiteral("300"), QStringLiteral("350"),
                            QStringLiteral("400")});
    {
        const QSignalBlocker block(ZoomComboBox);
        ZoomComboBox->setCurrentIndex(9);
    }
    bar->addWidget(ZoomComboBox);
    bar->addWidget(new QLabel(QStringLiteral("%"), this));
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("Number of the first record you like to print"), this), 0, 0);
    FirstRecEdit = new QLineEdit(this);
    FirstRecEdit->setObjectName(QStringLiteral("FirstRecEdit"));
    range->addWidget(FirstRecEdit, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("Number of the last record you like to print"), this), 1, 0);
    LastRecEdit = new QLineEdit(this);
    LastRecEdit->setObjectName(QStringLiteral("LastRecEdit"));
    range->addWidget(LastRecEdit, 1, 1);
    bar->addLayout(range);
    bar->addStretch(1);
    outer->addLayout(bar);

    GaPrintTrend1 = new TGaPrintTrend(this);
    GaPrintTrend1->setObjectName(QStringLiteral("GaPrintTrend1"));
    GaPrintTrend1->SetFormat(TFormat::Metric);
    GaPrintTrend1->SetHeight(1900);
    GaPrintTrend1->SetWidth(2700);
    GaPrintTrend1->SetLogPixelScreen(96);
    GaPrintTrend1->SetFontSize(26);
    GaPrintTrend1->SetFontSizeCaption(60);
    GaPrintTrend1->SetScaleSpacing(10);
    GaPrintTrend1->SetTrendSpace(20);
    GaPrintTrend1->SetOuterBorder(20);
    GaPrintTrend1->SetRecFrom(0);
    // The largest int as the last record leaves the range open at its end until a number is
    // entered.
    GaPrintTrend1->SetRecTo(2147483647);
    // The curve area on the page's white (BkColor), not on the live trend's black.
    GaPrintTrend1->SetOptions(ptCaption | ptLegend | ptColor | ptVerticalScale);
    GaPrintTrend1->SetTimeScaleSteps(5);
    // A copy: the new name takes effect only through SetFont. The legend further down is a
    // reference and is changed in place.
    platform::Font font = GaPrintTrend1->Font();
    font.SetName(QStringLiteral("Arial"));
    GaPrintTrend1->SetFont(font);
    // A factor, not a percentage: 0.6 is 60 %.
    GaPrintTrend1->SetPreviewZoom(0.6f);
    TLegend& legend = GaPrintTrend1->Legend();
    legend.Captions().SetChannelNo(QStringLiteral("ChNo"));
    legend.Captions().SetName1(QStringLiteral("Name1"));
    legend.Captions().SetName2(QStringLiteral("Name2"));
    legend.Captions().SetMin(QStringLiteral("Min"));
    legend.Captions().SetMinTime(QStringLiteral("MinTime"));
    legend.Captions().SetMax(QStringLiteral("Max"));
    legend.Captions().SetMaxTime(QStringLiteral("MaxTime"));
    legend.Captions().SetlUnit(QStringLiteral("Unit"));
    legend.SetOptions(loMin | loMinTime | loMax | loMaxTime | loUnit);
    legend.SetPosition(lpSplit);
    legend.SetMargin(20);
    GaPrintTrend1->SetBkColor(platform::clWhite);

    // The page is wider than high.
    GaPrintTrend1->Printer().setPageOrientation(QPageLayout::Landscape);
    // The preview works on the trend printer's own QPrinter, so page settings chosen in the print
    // dialog apply to both.
    PaintBox1 = new QPrintPreviewWidget(&GaPrintTrend1->Printer(), this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    outer->addWidget(PaintBox1, 1);
    // The printer dialog is made at each Print (PrintTransparentButtonClick): one made here would
    // list the printers of the start for the whole run.
}

// updatePreview makes the widget emit paintRequested, and the constructor's handler draws the page
// anew with the current range.
void TPrintForm::RefreshPreview()
{
    PaintBox1->setZoomFactor(GaPrintTrend1->PreviewZoom());
    PaintBox1->updatePreview();
}

// Turns percent into the factor: "75" gives 0.75, and fractions are accepted. Text that is no
// number, zero and negative values are refused, and the zoom set before stays.
void TPrintForm::ZoomComboBoxChange()
{
    bool ok = false;
    const double percent = ZoomComboBox->currentText().trimmed().toDouble(&ok);
    if (!ok || percent <= 0) {
        NotLegal();
        return;
    }
    GaPrintTrend1->SetPreviewZoom(float(percent * 0.01));
    RefreshPreview();
}

void TPrintForm::FirstRecEditKeyPress()
{
    const auto n = Whole(FirstRecEdit->text());
    if (!n) {
        NotLegal();
        return;
    }
    GaPrintTrend1->SetRecFrom(*n);
    RefreshPreview();
}

void TPrintForm::LastRecEditKeyPress()
{
    const auto n = Whole(LastRecEdit->text());
    if (!n) {
        NotLegal();
        return;
    }
    GaPrintTrend1->SetRecTo(*n);
    RefreshPreview();
}

// Both edits are checked before either is applied: a bad last record prints nothing and leaves
// the first record as it was.
void TPrintForm::PrintTransparentButtonClick(QObject*)
{
    const auto first = Whole(FirstRecEdit->text());
    const auto last = Whole(LastRecEdit->text());
    if (!first || !last) {
        NotLegal();
        return;
    }
    GaPrintTrend1->SetRecFrom(*first);
    GaPrintTrend1->SetRecTo(*last);
    // A dialog made now lists the printers present now; on the same printer object, which keeps
    // the choice between Prints.
    delete PrintDialog1;
    // The form owns the dialog as its parent and the member points to the latest one, so the
    // delete above leaves at most one alive.
    PrintDialog1 = new QPrintDialog(&GaPrintTrend1->Printer(), this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // Cancelling ends here; the range set above stays in force.
    if (platform::DialogService::ShowModal(PrintDialog1) != platform::mrOk)
        return;
    QString error;
    if (!GaPrintTrend1->PrintTrend(100, 50, &error))
        platform::DialogService::MessageBox(error, QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
}

void TPrintForm::ExitTransparentButtonClick(QObject*)
{
    close();
}
