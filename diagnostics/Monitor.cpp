#include "diagnostics/Monitor.h"

#include "app/MainForm.h"
#include "app/design/AspectBox.h"
#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/design/WholeItems.h"
#include "app/texts/LanguageFile.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/DriveLabelsDesign.h"
#include "drive/SeriesSetup.h"
#include "diagnostics/MonitorClicks.h"
#include "diagnostics/MonitorGauges.h"
#include "diagnostics/TrendDesign.h"
#include "platform/Colors.h"
#include "platform/LinkTick.h"
#include "platform/ProgramFolder.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TMonitorForm* MonitorForm = nullptr;

namespace {

// The value lists' items before any drive is identified, in the language loaded at start.
QStringList DesignItems()
{
    return DesignChannelNames(LogoForm && LogoForm->LangLoaded ? *LogoForm
                                                               : EnglishDesignTexts());
}

QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// A page control whose tabs never show: the meter kind picks the page.
QTabWidget* HiddenTabs(QWidget* parent, const char* name)
{
    auto* pages = new QTabWidget(parent);
    pages->setObjectName(QString::fromLatin1(name));
    design::HidePageTabs(pages);
    pages->setDocumentMode(true);
    return pages;
}

// A page holding one gauge that fills it.
template <class Gauge>
Gauge* PageGauge(QTabWidget* pages, const char* page, const char* name, QWidget** sheet)
{
    *sheet = design::Page(pages, page, QString());
    auto* gauge = new Gauge(*sheet);
    gauge->setObjectName(QString::fromLatin1(name));
    auto* box = new QVBoxLayout(*sheet);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(gauge);
    return gauge;
}

QLabel* ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("background: black; color: lime; padding: 2px 6px;"));
    QFont font = label->font();
    font.setPointSize(22);
    font.setBold(true);
    label->setFont(font);
    label->setMinimumHeight(44);
    return label;
}

TTransparentButton* MonitorButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new TTransparentButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(QString::fromLatin1(caption));
    button->setMinimumSize(72, 40);
    return button;
}

QPushButton* SelectButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(button->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setToolTip(QStringLiteral("Select Meter Type"));
    button->setFixedWidth(32);
    return button;
}

} // namespace

TMonitorForm::TMonitorForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MonitorForm"));
    setWindowTitle(QStringLiteral("Monitor"));
    BuildDesign();
    ConnectHandlers();
    // A language read at start-up: its texts, and the drive captions as the main window shows
    // them, as a switch to that language puts them.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->MonitorText, MainForm ? MainForm->DriveCaptions() : QStringList());
    LoadProject(platform::ProgramPath(QStringLiteral("default.prj")));
}

void TMonitorForm::BuildDesign()
{
    setWindowState(Qt::WindowMaximized);
    auto* root = new QVBoxLayout(this);

    // Top bar.
    Panel1 = Panel(this, "Panel1");
    auto* top = new QHBoxLayout(Panel1);
    StartUiPowerButton = new TUiPowerButton(Panel1);
    StartUiPowerButton->setObjectName(QStringLiteral("StartUiPowerButton"));
    StartUiPowerButton->SetCaption(QStringLiteral("Start"));
    StartUiPowerButton->SetTabStop(true); // a command: the keyboard reaches it
    StartUiPowerButton->setMinimumSize(96, 36);
    top->addWidget(StartUiPowerButton);
    top->addSpacing(16);
    top->addLayout(designdrive::DriveLabelsGrid(this, Panel1));
    top->addStretch(1);
    KeypadTransparentButton = MonitorButton(Panel1, "KeypadTransparentButton", "Keypad");
    ExitTransparentButton = MonitorButton(Panel1, "ExitTransparentButton", "Exit");
    top->addWidget(KeypadTransparentButton);
    top->addWidget(ExitTransparentButton);
    root->addWidget(Panel1);

    // The two chosen meters and the needle meter.
    auto* meters = new QHBoxLayout;
    const auto meterPanel = [&](const char* name, const char* pagesName, QTabWidget** pages,
                                const char* sheets[3], QWidget** sheet[3], const char* gauges[3],
                                TUiAngularMeter** angular, TGaThermometer** thermo,
                                TGaHMeter** hmeter, QPushButton** select, const char* selectName,
                                QComboBox** combo, const char* comboName, int item,
                                QLabel** value, const char* valueName) {
        QWidget* panel = Panel(this, name);
        auto* box = new QVBoxLayout(panel);
        *pages = HiddenTabs(panel, pagesName);
        *angular = PageGauge<TUiAngularMeter>(*pages, sheets[0], gauges[0], sheet[0]);
        *thermo = PageGauge<TGaThermometer>(*pages, sheets[1], gauges[1], sheet[1]);
        *hmeter = PageGauge<TGaHMeter>(*pages, sheets[2], gauges[2], sheet[2]);
        (*pages)->setMinimumSize(260, 200);
        box->addWidget(*pages, 1);
        auto* choose = new QHBoxLayout;
        *select = SelectButton(panel, selectName);
        *combo = design::Combo(panel, comboName, {}, DesignItems(), item);
        choose->addWidget(*select);
        choose->addWidget(*combo, 1);
        box->addLayout(choose);
        *value = ValueLabel(panel, valueName);
        box->addWidget(*value);
        meters->addWidget(panel, 1);
        return panel;
    };
    const char* sheets1[3] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    QWidget** sheet1[3] = {&TabSheet1, &TabSheet2, &TabSheet3};
    const char* gauges1[3] = {"UiAngularMeter1st", "GaThermometer1st", "GaHMeter1st"};
    Panel7 = meterPanel("Panel7", "PageControl1", &PageControl1, sheets1, sheet1, gauges1,
                        &UiAngularMeter1st, &GaThermometer1st, &GaHMeter1st, &Select1stBitBtn,
                        "Select1stBitBtn", &ComboBox1st, "ComboBox1st", 0, &Meter1stValueLabel,
                        "Meter1stValueLabel");
    const char* sheets2[3] = {"TabSheet4", "TabSheet5", "TabSheet6"};
    QWidget** sheet2[3] = {&TabSheet4, &TabSheet5, &TabSheet6};
    const char* gauges2[3] = {"UiAngularMeter2nd", "GaThermometer2nd", "GaHMeter2nd"};
    Panel8 = meterPanel("Panel8", "PageControl2", &PageControl2, sheets2, sheet2, gauges2,
                        &UiAngularMeter2nd, &GaThermometer2nd, &GaHMeter2nd, &Select2ndBitBtn,
                        "Select2ndBitBtn", &ComboBox2nd, "ComboBox2nd", 1, &Meter2ndValueLabel,
                        "Meter2ndValueLabel");

    Panel9 = Panel(this, "Panel9");
    auto* needle = new QVBoxLayout(Panel9);
    UiMeter = new TUiMeter(Panel9);
    UiMeter->setObjectName(QStringLiteral("UiMeter"));
    // The needle turns on a hub inside the face and its arc fills the room above the hub: a
    // face of these proportions holds a long needle and the eleven labels apart, where the
    // component's flat default shape would leave a short arc with crowded labels.
    UiMeter->resize(240, 150);
    const QSize needleShape = UiMeter->size();
    UiMeter->setMinimumSize(needleShape);
    needle->addWidget(new design::AspectBox(UiMeter, needleShape, Panel9), 1);
    auto* needleChoice = new QHBoxLayout;
    UiMeterComboBox = design::Combo(Panel9, "UiMeterComboBox", {}, DesignItems(), 2);
    MeterTransparentButton = new TTransparentButton(Panel9);
    MeterTransparentButton->setObjectName(QStringLiteral("MeterTransparentButton"));
    MeterTransparentButton->SetCaption(QStringLiteral("Max"));
    MeterTransparentButton->setToolTip(QStringLiteral("Adjust the Max Value of Meter"));
    MeterTransparentButton->setMinimumSize(44, 28);
    needleChoice->addWidget(UiMeterComboBox, 1);
    needleChoice->addWidget(MeterTransparentButton);
    needle->addLayout(needleChoice);
    meters->addWidget(Panel9, 1);
    root->addLayout(meters, 3);

    // The trend.
    Panel5 = Panel(this, "Panel5");
    auto* trendRow = new QHBoxLayout(Panel5);
    auto* trendKeys = new QVBoxLayout;
    OptionTransparentButton = MonitorButton(Panel5, "OptionTransparentButton", "Option");
    ClearTransparentButton = MonitorButton(Panel5, "ClearTransparentButton", "Clear");
    CussorTransparentButton = MonitorButton(Panel5, "CussorTransparentButton", "Cursor");
    for (TTransparentButton* key :
         {OptionTransparentButton, ClearTransparentButton, CussorTransparentButton})
        trendKeys->addWidget(key);
    trendKeys->addStretch(1);
    trendRow->addLayout(trendKeys);
    auto* trendColumn = new QVBoxLayout;
    GaTrend1 = new TGaTrend(Panel5);
    GaTrend1->setObjectName(QStringLiteral("GaTrend1"));
    GaTrend1->setMinimumSize(600, 160);
    designtrend::DesignMonitorTrend(GaTrend1);
    // A sample is a new status record, never the last one again (NewStatusRecord).
    GaTrend1->SetSampleOnNews(true);
    trendColumn->addWidget(GaTrend1, 1);
    auto* cursorRow = new QHBoxLayout;
    Ch1ComboBox = design::Combo(Panel5, "Ch1ComboBox", {}, DesignItems(), 3);
    // The lists ask for their longest item where there is room, but need no more than this, so
    // that the three meters side by side fit the least screen's width.
    for (QComboBox* list : {ComboBox1st, ComboBox2nd, UiMeterComboBox, Ch1ComboBox})
        design::WholeItems(list, 160);
    Ch1EditLabel = new QLabel(QStringLiteral("Cursor Value"), Panel5);
    Ch1LabeledEdit = new QLineEdit(Panel5);
    Ch1LabeledEdit->setObjectName(QStringLiteral("Ch1LabeledEdit"));
    Ch1LabeledEdit->setReadOnly(true);
    Ch1EditLabel->setBuddy(Ch1LabeledEdit);
    Label1 = new QLabel(QStringLiteral("---"), Panel5);
    Label1->setObjectName(QStringLiteral("Label1"));
    cursorRow->addWidget(Ch1ComboBox, 2);
    cursorRow->addSpacing(12);
    cursorRow->addWidget(Ch1EditLabel);
    cursorRow->addWidget(Ch1LabeledEdit, 1);
    cursorRow->addSpacing(12);
    cursorRow->addWidget(Label1, 1);
    trendColumn->addLayout(cursorRow);
    trendRow->addLayout(trendColumn, 1);
    root->addWidget(Panel5, 2);
    // A layout squeezed below its least size lays the gauges over the lists under them: the
    // window's least size is its layout's (which fits a laptop's maximised window), whatever
    // the texts and styles make of it.
    root->setSizeConstraint(QLayout::SetMinimumSize);

    // The gauges' design values.
    for (TUiAngularMeter* m : {UiAngularMeter1st, UiAngularMeter2nd}) {
        m->SetMaxValue(100);
        m->SetCaption(QStringLiteral("Hz"));
    }
    using monitorgauges::DesignBarGauge;
    DesignBarGauge(GaThermometer1st, 100, 10000, QStringLiteral("Hz"));
    DesignBarGauge(GaThermometer2nd, 100, 10000, QStringLiteral("%"));
    DesignBarGauge(GaHMeter1st, 60, 6000, QStringLiteral("Hz"));
    DesignBarGauge(GaHMeter2nd, 100, 10000, QStringLiteral("%"));
    UiMeter->SetMinValue(0);
    UiMeter->SetMaxValue(100);
    UiMeter->SetCaption(QStringLiteral("Hz"));
    // Built in code, so the end of loading is signalled here.
    for (TUiAngularMeter* m : {UiAngularMeter1st, UiAngularMeter2nd})
        m->Loaded();
    for (TGaThermometer* t : {GaThermometer1st, GaThermometer2nd})
        t->Loaded();
    for (TGaHMeter* h : {GaHMeter1st, GaHMeter2nd})
        h->Loaded();
    UiMeter->Loaded();

    // The sampling tick: a 1 ms tick that resampled the same record a thousand times a second
    // would take the processor the link needs; the link's tick is as fine as a status arrives.
    GetDataTimer = design::Timer(this, "GetDataTimer", platform::LinkTickMs());
}

void TMonitorForm::ConnectHandlers()
{
    StartUiPowerButton->OnClick = [this](QObject* s) { StartUiPowerButtonClick(s); };
    KeypadTransparentButton->OnClick = [this](QObject* s) { KeypadTransparentButtonClick(s); };
    ExitTransparentButton->OnClick = [this](QObject* s) { ExitTransparentButtonClick(s); };
    OptionTransparentButton->OnClick = [this](QObject* s) { OptionTransparentButtonClick(s); };
    ClearTransparentButton->OnClick = [this](QObject* s) { ClearTransparentButtonClick(s); };
    CussorTransparentButton->OnClick = [this](QObject* s) { CussorTransparentButtonClick(s); };
    MeterTransparentButton->OnClick = [this](QObject* s) { MeterTransparentButtonClick(s); };
    connect(Select1stBitBtn, &QPushButton::clicked, this, [this] { Select1stBitBtnClick(this); });
    connect(Select2ndBitBtn, &QPushButton::clicked, this, [this] { Select2ndBitBtnClick(this); });
    // Every choice the user makes, by mouse or keyboard, takes effect at once.
    connect(ComboBox1st, &QComboBox::activated, this, [this] { ComboBox1stCloseUp(this); });
    connect(ComboBox2nd, &QComboBox::activated, this, [this] { ComboBox2ndCloseUp(this); });
    connect(UiMeterComboBox, &QComboBox::activated, this, [this] { UiMeterComboBoxCloseUp(this); });
    connect(Ch1ComboBox, &QComboBox::activated, this, [this] { Ch1ComboBoxCloseUp(this); });
    connect(GetDataTimer, &QTimer::timeout, this, [this] { GetDataTimerTimer(this); });
    GaTrend1->OnNewCursorPos = [this](QObject* s) { GaTrend1NewCursorPos(s); };
    // The double-click family: each gauge opens its meter's kind choice.
    const auto first = [this](QObject* s) { Select1stBitBtnClick(s); };
    const auto second = [this](QObject* s) { Select2ndBitBtnClick(s); };
    UiAngularMeter1st->OnDblClick = first;
    UiAngularMeter2nd->OnDblClick = second;
    monitorclicks::OnDblClick(GaThermometer1st, [this] { Select1stBitBtnClick(GaThermometer1st); });
    monitorclicks::OnDblClick(GaHMeter1st, [this] { Select1stBitBtnClick(GaHMeter1st); });
    monitorclicks::OnDblClick(GaThermometer2nd, [this] { Select2ndBitBtnClick(GaThermometer2nd); });
    monitorclicks::OnDblClick(GaHMeter2nd, [this] { Select2ndBitBtnClick(GaHMeter2nd); });
}

void TMonitorForm::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    QDialog::closeEvent(event);
}

void TMonitorForm::hideEvent(QHideEvent* event)
{
    // done() and Escape hide the window without a close event.
    if (!event->spontaneous())
        FormClose(this);
    QDialog::hideEvent(event);
}
