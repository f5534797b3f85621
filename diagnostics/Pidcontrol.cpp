// The PID window's design: buttons, diagram, status lamps, the four troubleshooting pages and the
// grid; and the events of the window itself (paint, close, Escape).
#include "diagnostics/Pidcontrol.h"

#include "app/design/FormDesign.h"
#include "app/design/DesignRows.h"
#include "app/design/GlyphButton.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningPictures.h"
#include "diagnostics/TuningRows.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TPIDForm* PIDForm = nullptr;

namespace {

// The step responses are rendered at this size and their labels fixed to it, so the pictures show
// unscaled and uncropped.
constexpr QSize kResponseSize {260, 150};

} // namespace

// The language is applied last because it writes to controls that BuildDesign creates. Without a
// LogoForm or a loaded language, the English texts set while building stay in place.
TPIDForm::TPIDForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PIDForm"));
    setWindowTitle(QStringLiteral("PID Control"));
    BuildDesign();
    BuildTables();
    BuildPictures();
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->PIDText);
}

// Creates the parts group by group and joins them at the end: the button column on the left, and
// to its right the diagram with its lamps, the cases with their pages, and the grid. The order
// matters where later steps use members set earlier, such as the first page and the first case
// lamp.
void TPIDForm::BuildDesign()
{
    // Each row ties a member to its object name, caption, glyph and click handler. ButtonColumn
    // sets the members, so the tooltip loop can use them only after that call.
    const design::ButtonRow<TPIDForm> buttons[] = {
        {&TPIDForm::RUNTransparentButton, "RUNTransparentButton", "RUN",
         design::Glyph::None, &TPIDForm::RUNTransparentButtonClick},
        {&TPIDForm::STOPTransparentButton, "STOPTransparentButton", "STOP",
         design::Glyph::None, &TPIDForm::STOPTransparentButtonClick},
        {&TPIDForm::ReadTransparentButton, "ReadTransparentButton", "Read",
         design::Glyph::None, &TPIDForm::ReadTransparentButtonClick},
        {&TPIDForm::WriteTransparentButton, "WriteTransparentButton", "Write",
         design::Glyph::None, &TPIDForm::WriteTransparentButtonClick},
        {&TPIDForm::ExitTransparentButton, "ExitTransparentButton", "Exit",
         design::Glyph::None, &TPIDForm::ExitTransparentButtonClick},
    };
    QVBoxLayout* buttonColumn = design::ButtonColumn(this, buttons);
    for (const auto& b : buttons)
        (this->*b.member)->setToolTip(QString::fromLatin1(b.caption));
    buttonColumn->addStretch();

    // The layouts decide the final position, so the place starts at 0,0; the minimum size is what
    // preserves the requested width.
    const auto led = [this](const char* name, const char* caption, int width) {
        TGaLED* l = design::Place<TGaLED>(this, name, {0, 0, width, 20});
        l->SetCaption(QString::fromLatin1(caption));
        l->setMinimumSize(width, 20);
        return l;
    };

    // The diagram with its title, and the five status lamps beside it.
    PIDGaLED = led("PIDGaLED", "PID Diagram", 200);
    PIDImage = design::Place<QLabel>(this, "PIDImage", {0, 0, 400, 220});
    PIDImage->setMinimumSize(400, 220);
    auto* diagram = new QVBoxLayout;
    diagram->addWidget(PIDGaLED);
    diagram->addWidget(PIDImage);
    auto* lamps = new QVBoxLayout;
    RUNGaLED = led("RUNGaLED", "RUN", 80);
    STOPGaLED = led("STOPGaLED", "STOP", 80);
    JOGGaLED = led("JOGGaLED", "JOG", 80);
    FWDGaLED = led("FWDGaLED", "FWD", 80);
    REVGaLED = led("REVGaLED", "REV", 80);
    lamps->addSpacing(24);
    for (TGaLED* l : {RUNGaLED, STOPGaLED, JOGGaLED, FWDGaLED, REVGaLED}) {
        lamps->addWidget(l);
        l->OnClick = [this](QObject* s) { Case1GaLEDClick(s); };
    }
    lamps->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(diagram);
    top->addLayout(lamps);
    top->addStretch();

    // The troubleshooting cases and their pages, whose tabs are hidden.
    TroubleGaLED = led("TroubleGaLED", "Troubleshooting", 200);
    Case1GaLED = led("Case1GaLED", "Overshoot", 200);
    Case2GaLED = led("Case2GaLED", "Rise time too large", 200);
    Case3GaLED = led("Case3GaLED", "Settle time too large", 200);
    Case4GaLED = led("Case4GaLED", "Undamped, Marginal stable", 200);
    auto* cases = new QVBoxLayout;
    cases->addWidget(TroubleGaLED);
    // The handlers and the lamps are parallel arrays: index 0 is case 1 in both, and their order
    // must stay the same.
    void (TPIDForm::*const handlers[4])(QObject*) = {
        &TPIDForm::Case1GaLEDClick, &TPIDForm::Case2GaLEDClick, &TPIDForm::Case3GaLEDClick,
        &TPIDForm::Case4GaLEDClick};
    TGaLED* const caseLeds[4] = {Case1GaLED, Case2GaLED, Case3GaLED, Case4GaLED};
    for (int i = 0; i < 4; ++i) {
        caseLeds[i]->LED()->SetShape(sArrowRight);
        caseLeds[i]->setCursor(Qt::PointingHandCursor);
        // The handler is copied into the lambda, because the local array and the loop counter are
        // gone by the time a click arrives.
        caseLeds[i]->OnClick = [this, h = handlers[i]](QObject* s) { (this->*h)(s); };
        cases->addWidget(caseLeds[i]);
    }
    cases->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    design::HidePageTabs(PageControl1);
    // Arrays of pointers to the members let one loop build the four pages and still fill the
    // individually named fields.
    QWidget** const sheets[4] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    QPlainTextEdit** const memos[4] = {&Case1Memo, &Case2Memo, &Case3Memo, &Case4Memo};
    QLabel** const images[4] = {&Image2, &Image3, &Image4, &Image5};
    // Object names follow two counts: sheets, memos and lamps are numbered from 1, panels and
    // images from 2. The first pass makes TabSheet1, Case1Memo and BeforeGaLED1 beside Panel2 and
    // Image2; the last one makes TabSheet4 and Image5. The notes come from Label[11] to Label[14]
    // in the same order.
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        QWidget* sheet = design::Page(PageControl1, QByteArray("TabSheet" + n).constData(),
                                      QStringLiteral("TabSheet%1").arg(i + 1));
        *sheets[i] = sheet;
        auto* memo = new QPlainTextEdit(sheet);
        memo->setObjectName(QStringLiteral("Case%1Memo").arg(i + 1));
        memo->setReadOnly(true);
        memo->setFrameShape(QFrame::NoFrame);
        // The notes lie on the page's face colour, with the window text that goes with it.
        platform::SetColourPair(memo, QPalette::Base, platform::ToQColor(platform::clBtnFace),
                                QPalette::Text, platform::ToQColor(platform::clWindowText));
        // The built-in notes are the English file's, one line a case, wrapped by the memo.
        SetNote(memo, EnglishDesignTexts().PIDText.Label[11 + i]);
        *memos[i] = memo;

        auto* panel = new QWidget(sheet);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 2));
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* speed = new QLabel(QStringLiteral("Speed"), panel);
        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 2));
        // StepResponse takes the case number counted from 1, hence i + 1.
        picture->setPixmap(QPixmap::fromImage(
            tuningpictures::StepResponse(i + 1, kResponseSize.width(), kResponseSize.height())));
        picture->setFixedSize(kResponseSize);
        *images[i] = picture;
        auto* time = new QLabel(QStringLiteral("Time"), panel);
        auto* before = new TGaLED(panel);
        before->setObjectName(QStringLiteral("BeforeGaLED%1").arg(i + 1));
        before->SetCaption(QStringLiteral("Before"));
        before->LED()->SetColorOn(0x0000FF);
        // Both lamps stay checked for good: they serve as the legend of the before and after
        // curves and show no state of the drive.
        before->SetChecked(true);
        before->setMinimumSize(80, 20);
        auto* after = new TGaLED(panel);
        after->setObjectName(QStringLiteral("AfterGaLED%1").arg(i + 1));
        after->SetCaption(QStringLiteral("After"));
        after->LED()->SetColorOn(0xFF0000);
        after->SetChecked(true);
        after->setMinimumSize(80, 20);
        grid->addWidget(speed, 0, 0, Qt::AlignTop);
        // The picture spans two rows so that Before and After can stack beside it. Speed stands at
        // its left and Time below its right end, as the captions of the two axes.
        grid->addWidget(picture, 0, 1, 2, 1);
        grid->addWidget(before, 0, 2, Qt::AlignTop);
        grid->addWidget(after, 1, 2, Qt::AlignTop);
        grid->addWidget(time, 2, 1, Qt::AlignRight);

        auto* layout = new QHBoxLayout(sheet);
        layout->addWidget(memo, 1);
        layout->addWidget(panel);
    }
    // The page and its lamp are set together, which is the state ShowCase(1) leaves, so they agree
    // before the first click.
    PageControl1->setCurrentWidget(TabSheet1);
    Case1GaLED->SetChecked(true);

    auto* middle = new QHBoxLayout;
    middle->addLayout(cases);
    middle->addWidget(PageControl1, 1);

    // The grid starts with two rows, the header and one for a parameter; the table entries of a
    // series begin at row 1.
    ParaProStringGrid = design::Grid(this, "ParaProStringGrid", {0, 0, 560, 200},
                                     tuningrows::cColumns, 2);
    tuningrows::SetUpGrid(ParaProStringGrid);
    ParaProStringGrid->setMinimumSize(560, 200);
    ParaProStringGrid->OnDblClickCell = [this](TProStringGrid* g, int row, int col) {
        ParaProStringGridDblClickCell(g, row, col);
    };

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(middle);
    right->addWidget(ParaProStringGrid, 1);
    auto* root = new QHBoxLayout(this);
    root->addLayout(buttonColumn);
    root->addLayout(right, 1);

    RdTimer = design::Timer(this, "RdTimer", 1);
    WrTimer = design::Timer(this, "WrTimer", 1);
    MonitorTimer = design::Timer(this, "MonitorTimer", 1);
    // The form is the context object of these connections, so they end with it and no tick can
    // reach a destroyed window.
    connect(RdTimer, &QTimer::timeout, this, [this] { RdTimerTimer(); });
    connect(WrTimer, &QTimer::timeout, this, [this] { WrTimerTimer(); });
    connect(MonitorTimer, &QTimer::timeout, this, [this] { MonitorTimerTimer(); });
}

// Checks the lamp of one case, clears the other three and brings up the matching page. troubleCase
// counts from 1 and must be 1 to 4, since it is used as an index. ShowCase(3) checks leds[2] and
// shows sheets[2], which is TabSheet3.
void TPIDForm::ShowCase(int troubleCase)
{
    TGaLED* const leds[4] = {Case1GaLED, Case2GaLED, Case3GaLED, Case4GaLED};
    QWidget* const sheets[4] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4};
    for (int i = 0; i < 4; ++i)
        leds[i]->SetChecked(i + 1 == troubleCase);
    PageControl1->setCurrentWidget(sheets[troubleCase - 1]);
}

void TPIDForm::Case1GaLEDClick(QObject*) { ShowCase(1); }
void TPIDForm::Case2GaLEDClick(QObject*) { ShowCase(2); }
void TPIDForm::Case3GaLEDClick(QObject*) { ShowCase(3); }
void TPIDForm::Case4GaLEDClick(QObject*) { ShowCase(4); }

void TPIDForm::FormPaint()
{
    // Rows count from 0, so RowCount() names the row just past the last one: a grid of two rows
    // gets SelectRows(2, 1).
    ParaProStringGrid->SelectRows(ParaProStringGrid->RowCount(), 1);
}

// The selection is set again on every paint of the window, after the dialog has drawn itself.
void TPIDForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    FormPaint();
}

void TPIDForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

// Escape ends in reject(), which by default would finish the dialog without this window's clean-up
// being certain. Sending it through close(), as the Exit button does, makes both take the path
// through closeEvent and FormClose.
void TPIDForm::reject()
{
    close();
}

// FormClose runs first, so the window's activity is ended before it disappears. The base
// closeEvent is not called because it would call reject(), which leads back to close(). Instead
// the event is accepted here and done() hides the dialog and ends a running exec() with Rejected.
void TPIDForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    QDialog::done(QDialog::Rejected);
}
