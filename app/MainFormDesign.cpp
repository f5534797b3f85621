#include "app/MainForm.h"

#include "app/EnglishTexts.h"
#include "app/FormDesign.h"
#include "app/Logo.h"
#include "app/Pictures.h"
#include "components/gauges/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "drive/SeriesPictures.h"

#include "platform/ApdComPort.h"

#include <QApplication>

#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vorne Torquin"));
    resize(1024, 740);
    BuildMenus();
    BuildToolbar();
    BuildPanes();
    BuildDriveLabels();
    BuildSeriesImages();
    CreateLink(this, design::Timer(this, "TxTimer", 1), design::Timer(this, "RxTimer", 1));
    TxTimer->setObjectName(QStringLiteral("TxTimer"));
    RxTimer->setObjectName(QStringLiteral("RxTimer"));
    ApdComPort1->setParent(this);

    // The construction steps: screen layout, title, starting values, catalogue, language.
    FitToScreen();
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    if (variant == 0) {
        setWindowTitle(QStringLiteral("Vorne Torquin"));
        QApplication::setApplicationDisplayName(QStringLiteral("Vorne Torquin 1.30"));
    } else if (variant == 1) {
        setWindowTitle(QStringLiteral("Ostrel PC Software"));
    } else if (variant == 2) {
        setWindowTitle(QStringLiteral("Fenwick PC Software"));
    }
    StatusLine->SetPanelText(1, QStringLiteral("Off - Line"));
    ReplyTickLimit = 6;
    ModbusMode = 0;
    Rx.RxCrSeen = 0;
    Rx.ReplyComplete = 0;
    LangEditClickCount = 0;
    PortPresent = 1;
    OperatingMode = omMain;
    RxLineText.clear();
    RxLineDone = 1;
    Catalogue.Build(LogoForm ? LogoForm->DecimalSep : QStringLiteral("."));
    MarkLanguage();
    if (LogoForm && LogoForm->LangLoaded)
        ApplyTexts();
    connect(FileExitItem, &QAction::triggered, this, [this] { FileExit(this); });
}

TMenuItem* TMainForm::Item(QMenu* menu, const char* name, const QString& caption)
{
    auto* item = new TMenuItem(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

void TMainForm::BuildMenus()
{
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    FilesMenu = menuBar()->addMenu(t.Label[6]);
    FilesMenu->setObjectName(QStringLiteral("FilesMenu"));
    FileOpenItem = Item(FilesMenu, "FileOpenItem", QStringLiteral("&Open..."));
    FileSaveItem = Item(FilesMenu, "FileSaveItem", QStringLiteral("&Save"));
    FilesMenu->addSeparator();
    FileExitItem = Item(FilesMenu, "FileExitItem", QStringLiteral("E&xit"));

    DriveMenu = menuBar()->addMenu(t.Label[7]);
    DriveMenu->setObjectName(QStringLiteral("DriveMenu"));
    ComSetup = Item(DriveMenu, "ComSetup", QStringLiteral("Com Setup"));
    ParameterManagement = Item(DriveMenu, "ParameterManagement", QStringLiteral("Parameter Management"));
    QuickSetup = Item(DriveMenu, "QuickSetup", QStringLiteral("Quick Setup"));
    Advance = Item(DriveMenu, "Advance", QStringLiteral("Advance"));

    DiagnosticMenu = menuBar()->addMenu(t.Label[8]);
    DiagnosticMenu->setObjectName(QStringLiteral("DiagnosticMenu"));
    Keypad = Item(DiagnosticMenu, "Keypad", QStringLiteral("Keypad"));
    Trend = Item(DiagnosticMenu, "Trend", QStringLiteral("Trend"));
    Monitor = Item(DiagnosticMenu, "Monitor", QStringLiteral("Monitor"));
    AutoTuning = Item(DiagnosticMenu, "AutoTuning", t.Label[12]);
    PIDControl = Item(DiagnosticMenu, "PIDControl", t.Label[11]);
    MultiStep = Item(DiagnosticMenu, "MultiStep", t.Label[13]);
    AutoTuning->setEnabled(false);
    PIDControl->setEnabled(false);
    MultiStep->setEnabled(false);
    MultiStep->setVisible(false);

    OptionsMenu = menuBar()->addMenu(t.Label[9]);
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    SetupLanguage = OptionsMenu->addMenu(t.Label[14]);
    SetupLanguage->setObjectName(QStringLiteral("SetupLanguage"));
    LanguageGroup = new QActionGroup(this);
    struct Language { TMenuItem* TMainForm::*item; const char* name; const char* caption; bool enabled; };
    const Language languages[] = {
        {&TMainForm::ChineseT, "ChineseT", "Chinese(traditional)", true},
        {&TMainForm::ChineseS, "ChineseS", "Chinese(simplified)", true},
        {&TMainForm::Deutsch, "Deutsch", "Deutsch", false},
        {&TMainForm::English, "English", "English", true},
        {&TMainForm::French, "French", "French", false},
        {&TMainForm::Japanese, "Japanese", "Japanese", false},
        {&TMainForm::Korean, "Korean", "Korean", false},
        {&TMainForm::Portuguese, "Portuguese", "Portuguese", false},
        {&TMainForm::Russian, "Russian", "Russian", true},
        {&TMainForm::Spanish, "Spanish", "Spanish", false},
    };
    for (const Language& l : languages) {
        TMenuItem* item = Item(SetupLanguage, l.name, QString::fromLatin1(l.caption));
        item->setCheckable(true);
        item->setEnabled(l.enabled);
        LanguageGroup->addAction(item);
        this->*(l.item) = item;
    }
    English->setChecked(true);

    HelpsMenu = menuBar()->addMenu(t.Label[10]);
    HelpsMenu->setObjectName(QStringLiteral("HelpsMenu"));
    HelpAboutItem = Item(HelpsMenu, "HelpAboutItem", QStringLiteral("About..."));
}

void TMainForm::BuildToolbar()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);
    ToolPanel = new QWidget(central);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFixedHeight(64);
    Bevel4 = design::Place<QFrame>(ToolPanel, "Bevel4", {820, 4, 2, 56});
    Bevel4->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel4->hide();
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    struct Button { TTransparentButton* TMainForm::*member; const char* name; int left; int text; };
    const Button buttons[] = {
        {&TMainForm::ComSetupTransparentButton, "ComSetupTransparentButton", 4, 0},
        {&TMainForm::OpenTransparentButton, "OpenTransparentButton", 80, 1},
        {&TMainForm::SaveTransparentButton, "SaveTransparentButton", 156, 2},
        {&TMainForm::QuickSetupTransparentButton, "QuickSetupTransparentButton", 232, 4},
        {&TMainForm::ParameterTransparentButton, "ParameterTransparentButton", 308, 5},
        {&TMainForm::AdvanceTransparentButton, "AdvanceTransparentButton", 384, 6},
        {&TMainForm::KeypadTransparentButton, "KeypadTransparentButton", 460, 7},
        {&TMainForm::TrendTransparentButton, "TrendTransparentButton", 536, 8},
        {&TMainForm::MonitorTransparentButton, "MonitorTransparentButton", 612, 9},
        {&TMainForm::ExitTransparentButton, "ExitTransparentButton", 740, 3},
        {&TMainForm::LangTransparentButton, "LangTransparentButton", 830, -1},
    };
    for (const Button& b : buttons) {
        auto* button = design::Place<TTransparentButton>(ToolPanel, b.name, {b.left, 2, 72, 60});
        if (b.text >= 0) {
            button->SetCaption(t.Button[b.text]);
            button->setToolTip(t.Hint[b.text]);
        } else {
            button->SetCaption(QStringLiteral("Language"));
        }
        this->*(b.member) = button;
    }
    LangTransparentButton->hide();
    ExitTransparentButton->OnClick = [this](QObject* sender) { ExitTransparentButtonClick(sender); };
}

void TMainForm::BuildDriveLabels()
{
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    struct Label { TUiLabel* TMainForm::*member; const char* name; QRect place; QString text; };
    const Label labels[] = {
        {&TMainForm::DispDriveUiLabel, "DispDriveUiLabel", {8, 4, 60, 18}, t.Label[0]},
        {&TMainForm::DriveUiLabel, "DriveUiLabel", {72, 4, 120, 18}, QStringLiteral("---")},
        {&TMainForm::DispVersionUiLabel, "DispVersionUiLabel", {200, 4, 70, 18}, t.Label[1]},
        {&TMainForm::VersionUiLabel, "VersionUiLabel", {272, 4, 60, 18}, QStringLiteral("---")},
        {&TMainForm::DispHPUiLabel, "DispHPUiLabel", {340, 4, 80, 18}, t.Label[2]},
        {&TMainForm::HPUiLabel, "HPUiLabel", {424, 4, 110, 18}, QStringLiteral("---")},
        {&TMainForm::DispRatedVoltageUiLabel, "DispRatedVoltageUiLabel", {8, 26, 100, 18}, t.Label[3]},
        {&TMainForm::RatedVoltageUiLabel, "RatedVoltageUiLabel", {112, 26, 90, 18}, QStringLiteral("---")},
        {&TMainForm::DispRatedCurrentUiLabel, "DispRatedCurrentUiLabel", {210, 26, 100, 18}, t.Label[4]},
        {&TMainForm::RatedCurrentUiLabel, "RatedCurrentUiLabel", {314, 26, 90, 18}, QStringLiteral("---")},
    };
    for (const Label& l : labels) {
        auto* label = design::Place<TUiLabel>(DrivePanel, l.name, l.place);
        label->SetCaption(l.text);
        this->*(l.member) = label;
    }
    ComStatusGaLED = design::Place<TGaLED>(DrivePanel, "ComStatusGaLED", {560, 4, 110, 40});
    ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
    ComStatusGaLED->LED()->SetColorOn(platform::clRed);
    ComStatusGaLED->SetFrequency(ff2Hz);
    ComStatusGaLED->SetFlashing(true);
    ComStatusGaLED->SetChecked(true);
    ComStatusGaLED->OnDblClick = [this](QObject* sender) { ComStatusGaLEDDblClick(sender); };
    ComStatusUiIndicator = design::Place<TUiIndicator>(DrivePanel, "ComStatusUiIndicator",
                                                        {700, 8, 258, 16});
    ComStatusUiIndicator->SetLeds(9);
    ComStatusUiIndicator->SetMaxValue(90);
    ComStatusUiIndicator->SetPosition(0);
}

void TMainForm::BuildSeriesImages()
{
    struct Image { QLabel* TMainForm::*member; const char* name; int series; };
    const Image images[] = {
        {&TMainForm::HarrowImage, "HarrowImage", 0}, {&TMainForm::WicketImage, "WicketImage", 1},
        {&TMainForm::QuillImage, "QuillImage", 2}, {&TMainForm::TansyImage, "TansyImage", 3},
        {&TMainForm::CorvelImage, "CorvelImage", 4}, {&TMainForm::PennonImage, "PennonImage", 5},
        {&TMainForm::RookImage, "RookImage", 6}, {&TMainForm::RookletImage, "RookletImage", 8},
        {&TMainForm::CorvanImage, "CorvanImage", 9},
    };
    for (const Image& i : images) {
        auto* image = new QLabel(centralWidget());
        image->setObjectName(QString::fromLatin1(i.name));
        image->setPixmap(SeriesPicture(i.series));
        image->hide();
        this->*(i.member) = image;
    }
}

void TMainForm::BuildPanes()
{
    QWidget* central = centralWidget();
    DrivePanel = new QWidget(central);
    DrivePanel->setObjectName(QStringLiteral("DrivePanel"));
    DrivePanel->setFixedHeight(48);
    LogoImage = new QLabel(central);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setPixmap(pictures::ProgramLogo());
    LogoImage->setAlignment(Qt::AlignCenter);

    MessagePanel = new QFrame(central);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    MessagePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    MessagePanel->setFixedHeight(109);
    HistMsgLabel = design::Place<QLabel>(MessagePanel, "HistMsgLabel", {8, 4, 200, 20},
                                         EnglishDesignTexts().MainText.Label[5]);
    MessageMemo = design::Place<QPlainTextEdit>(MessagePanel, "MessageMemo", {8, 28, 993, 64});
    MessageMemo->setReadOnly(true);
    MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolPanel);
    layout->addWidget(DrivePanel);
    layout->addWidget(LogoImage, 1);
    layout->addWidget(MessagePanel);

    StatusLine = new TStatusBar({200, 300, 200}, this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->SetPanelAlignment(1, Qt::AlignCenter);
    setStatusBar(StatusLine);
}

bool TMainForm::LanguageEditingOn() const
{
    return !LangTransparentButton->isHidden();
}

void TMainForm::ShowLanguageEditing()
{
    Bevel4->setVisible(true);
    LangTransparentButton->setVisible(true);
}
