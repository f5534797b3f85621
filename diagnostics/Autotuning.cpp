// The auto-tuning window's design, language texts and the events of the window itself (paint,
// close, Escape). The read and write sequences are in AutotuningRows.cpp, the run in
// AutotuningRun.cpp.
#include "diagnostics/Autotuning.h"

#include "app/design/FormDesign.h"
#include "app/design/DesignRows.h"
#include "app/design/GlyphButton.h"
#include "app/design/WholeItems.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/controls/Garmeter.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningPictures.h"
#include "diagnostics/TuningRows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TAutoTuningForm* AutoTuningForm = nullptr;

namespace {

// Panel4 shows the drive's picture whole, scaled down to the panel.
constexpr QSize kPanelSize {200, 170};

} // namespace

TAutoTuningForm::TAutoTuningForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoTuningForm"));
    setWindowTitle(QStringLiteral("AutoTuning"));
    BuildDesign();
    BuildTables();
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->AutoTuningText);
    else
        TakeMethodTexts(EnglishDesignTexts().AutoTuningText);
    FillMethodList();
}

void TAutoTuningForm::BuildDesign()
{
    const design::ButtonRow<TAutoTuningForm> buttons[] = {
        {&TAutoTuningForm::TuneTransparentButton, "TuneTransparentButton", "START",
         design::Glyph::None, &TAutoTuningForm::TuneTransparentButtonClick},
        {&TAutoTuningForm::MotorSelTransparentButton, "MotorSelTransparentButton", "Select",
         design::Glyph::None, &TAutoTuningForm::MotorSelTransparentButtonClick},
        {&TAutoTuningForm::ReadTransparentButton, "ReadTransparentButton", "Read",
         design::Glyph::None, &TAutoTuningForm::ReadTransparentButtonClick},
        {&TAutoTuningForm::WriteTransparentButton, "WriteTransparentButton", "Write",
         design::Glyph::None, &TAutoTuningForm::WriteTransparentButtonClick},
        {&TAutoTuningForm::ExitTransparentButton, "ExitTransparentButton", "Exit",
         design::Glyph::None, &TAutoTuningForm::ExitTransparentButtonClick},
    };
    QVBoxLayout* buttonColumn = design::ButtonColumn(this, buttons);
    for (const auto& b : buttons)
        (this->*b.member)->setToolTip(QString::fromLatin1(b.caption));
    buttonColumn->addStretch();

    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::StyledPanel);
    Panel4->setFixedSize(kPanelSize);
    Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    Image1->setAlignment(Qt::AlignCenter);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(2);
    const auto led = [&](const char* name, const char* caption) {
        TGaLED* l = design::Place<TGaLED>(this, name, {0, 0, 360, 20});
        l->SetCaption(QString::fromLatin1(caption));
        l->setMinimumSize(360, 20);
        notes->addWidget(l);
        return l;
    };
    GaLED1 = led("GaLED1", "Before Auto Tuning");
    GaLED2 = led("GaLED2", "Make sure motor wiring is correct.");
    GaLED3 = led("GaLED3", "Make sure the motor has no-load before executing auto-tuning");
    Label4 = design::Place<QLabel>(this, "Label4", {0, 0, 360, 20},
        QStringLiteral("and the shaft is not connected to any belt or gear motor."));
    Label4->setWordWrap(true);
    Label4->setIndent(22);
    Label4->setFont(QFont(QStringLiteral("Arial"), 8)); // as the lamps' captions
    notes->addWidget(Label4);
    GaLED5 = led("GaLED5", "Fill in Parameters as below with correct values:");
    notes->addStretch();

    SpeedGa120Meter = new TGa120Meter(this);
    SpeedGa120Meter->setObjectName(QStringLiteral("SpeedGa120Meter"));
    TSignalSettings& signal = SpeedGa120Meter->SignalSettings();
    signal.SetName1(QStringLiteral("Motor Speed"));
    signal.SetName2(QString());
    signal.SetValueUnit(QStringLiteral("Hz"));
    signal.SetValueFrom(0);
    signal.SetValueTo(60);
    signal.SetDigitalFrom(0);
    signal.SetDigitalTo(6000);
    signal.SetValueFormat(QStringLiteral("##0.0"));
    SpeedGa120Meter->Loaded(); // the designed settings are in: the meter may draw
    SpeedGa120Meter->SetDigit(0);
    SpeedGa120Meter->setMinimumSize(252, 155);

    auto* top = new QHBoxLayout;
    top->addWidget(Panel4, 0, Qt::AlignTop);
    top->addLayout(notes, 1);
    top->addWidget(SpeedGa120Meter, 0, Qt::AlignTop);

    TuneParaComboBox = design::Combo(this, "TuneParaComboBox", {0, 0, 200, 22}, {}, -1);
    // Its items come from the language: its width follows them through every switch, not only
    // the texts it first showed with.
    design::WholeItems(TuneParaComboBox, 200);
    connect(TuneParaComboBox, &QComboBox::activated, this, [this] { TuneParaComboBoxChange(); });
    TuneDesLabel = design::Place<QLabel>(this, "TuneDesLabel", {0, 0, 300, 22}, QString());
    TuneDesLabel->setWordWrap(true);
    auto* method = new QHBoxLayout;
    method->addWidget(TuneParaComboBox);
    method->addWidget(TuneDesLabel, 1);

    ParaProStringGrid = design::Grid(this, "ParaProStringGrid", {0, 0, 560, 240},
                                     tuningrows::cColumns, 2);
    tuningrows::SetUpGrid(ParaProStringGrid);
    ParaProStringGrid->setMinimumSize(560, 240);
    ParaProStringGrid->OnDblClickCell = [this](TProStringGrid* g, int row, int col) {
        ParaProStringGridDblClickCell(g, row, col);
    };

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(method);
    right->addWidget(ParaProStringGrid, 1);

    auto* root = new QHBoxLayout(this);
    root->addLayout(buttonColumn);
    root->addLayout(right, 1);

    Motor1Image = design::Place<QLabel>(this, "Motor1Image", {0, 0, 36, 30});
    Motor1Image->setPixmap(QPixmap::fromImage(tuningpictures::MotorGlyph(1)));
    Motor1Image->hide();
    Motor2Image = design::Place<QLabel>(this, "Motor2Image", {0, 0, 36, 30});
    Motor2Image->setPixmap(QPixmap::fromImage(tuningpictures::MotorGlyph(2)));
    Motor2Image->hide();

    RdTimer = design::Timer(this, "RdTimer", 1);
    WrTimer = design::Timer(this, "WrTimer", 1);
    MonitorTimer = design::Timer(this, "MonitorTimer", 1);
    connect(RdTimer, &QTimer::timeout, this, [this] { RdTimerTimer(); });
    connect(WrTimer, &QTimer::timeout, this, [this] { WrTimerTimer(); });
    connect(MonitorTimer, &QTimer::timeout, this, [this] { MonitorTimerTimer(); });
}

// The method texts of a language group (labels 6 to 17). A text the group leaves empty (a
// language file written before it had them) is the built-in English one, so that no method,
// least of all one that turns the motor, is a bare number or a blank line.
void TAutoTuningForm::TakeMethodTexts(const FORMTEXTS& t)
{
    const FORMTEXTS& en = EnglishDesignTexts().AutoTuningText;
    const auto take = [&](QString* into, int first, int count) {
        for (int i = 0; i < count; ++i)
            into[i] = t.Label[first + i].isEmpty() ? en.Label[first + i] : t.Label[first + i];
    };
    take(MethodDescTexts, 5, 2);
    take(MotorMethodDescTexts, 7, 3);
    take(MethodItemTexts, 10, 3);
    take(MotorMethodItemTexts, 13, 4);
}

void TAutoTuningForm::FillMethodList()
{
    const bool corvel = series_ == 4;
    const QString* items = corvel ? MotorMethodItemTexts : MethodItemTexts;
    const int count = corvel ? 4 : 3;
    const int keep = TuneParaComboBox->currentIndex();
    TuneParaComboBox->clear();
    for (int i = 0; i < count; ++i)
        TuneParaComboBox->addItem(items[i]);
    TuneParaComboBox->setCurrentIndex(keep < count ? keep : -1);
}

void TAutoTuningForm::FormPaint()
{
    ParaProStringGrid->SelectRows(ParaProStringGrid->RowCount(), 1);
}

void TAutoTuningForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    FormPaint();
}

void TAutoTuningForm::FormClose()
{
    SetButtons(true);
    TuneTransparentButton->setEnabled(true);
    ParaProStringGrid->setEnabled(true);
    TuneParaComboBox->setEnabled(true);
    for (int r = 1; r < ParaProStringGrid->RowCount(); ++r)
        for (int c = 0; c < tuningrows::cColumns; ++c)
            ParaProStringGrid->SetCellEx(c, r, QString());
}

void TAutoTuningForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

// Escape is a close like the others.
void TAutoTuningForm::reject()
{
    close();
}

// Every way out ends what runs: a tuning run is stopped with STOP first (bounded by the link's
// own time-outs), then the timers stop; what is still queued goes with the window when its
// launcher hands the link back, so the line goes quiet.
void TAutoTuningForm::closeEvent(QCloseEvent* event)
{
    if (tuning_ && !closing_) {
        closing_ = true;
        AbortRun();
        closing_ = false;
    }
    StopAll();
    FormClose();
    event->accept();
    QDialog::done(QDialog::Rejected);
}
