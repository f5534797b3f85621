/*
 * Creates the main window's menus, toolbar, panes and labels in code and puts the window into its
 * starting state. The constructor drives the builders in a fixed order, because later ones use
 * widgets that earlier ones made: the toolbar step creates the central widget, the panes and the
 * series pictures hang on it, and the drive labels need their panel. Repeated controls come from
 * local tables whose rows hold a pointer to a member, so a loop creates each widget and stores it
 * in the right field. Captions start as the English design texts; loaded language texts replace
 * them at the end of construction.
 */
#include "app/MainForm.h"
#include "app/HistoryLine.h"

#include "app/texts/EnglishTexts.h"
#include "app/design/FormDesign.h"
#include "app/design/MenuKeys.h"
#include "app/texts/Logo.h"
#include "app/design/Pictures.h"
#include "app/design/WindowFrame.h"
#include "drive/SeriesPictures.h"
#include "platform/ApdComPort.h"

#include "app/SingleInstance.h"

#include <QActionGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// The constructor below does not assign this pointer itself, so building a window is not enough to
// make it usable.
TMainForm* MainForm = nullptr;

// The builders must run before everything else here: the handlers, the "---" loop and the status
// line all dereference widgets that they create. The texts come last, since they are laid over
// finished controls.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vorne Torquin"));
    // ChangeLanguage uses the same DesignSize() as the lower limit when it refits the window to
    // new captions.
    resize(DesignSize());
    BuildMenus();
    BuildToolbar();
    BuildPanes();
    BuildSeriesImages();
    CreateLink(this, design::Timer(this, "TxTimer", 1), design::Timer(this, "RxTimer", 1));
    ExitTransparentButton->OnClick = [this](QObject* sender) { ExitTransparentButtonClick(sender); };
    ComStatusGaLED->OnDblClick = [this](QObject* sender) { ComStatusGaLEDDblClick(sender); };
    connect(FileExitItem, &QAction::triggered, this, [this] { FileExit(this); });
    ConnectLaunchers();
    StartPortWatch();
    // BuildDriveLabels creates these five value labels without a caption, so the dashes stand in
    // until a real value is set.
    for (TUiLabel* value : {DriveUiLabel, VersionUiLabel, HPUiLabel, RatedVoltageUiLabel,
                            RatedCurrentUiLabel})
        value->SetCaption(QStringLiteral("---"));

    // The construction steps: screen layout, title, starting values, catalogue, language.
    FitToScreen();
    // Without a settings object the variant counts as 0. A value other than 0, 1 or 2 matches no
    // branch and keeps the title set at the top of the constructor; the application title is set
    // for variant 0 alone.
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    if (variant == 0) {
        setWindowTitle(QStringLiteral("Vorne Torquin"));
        design::SetApplicationTitle(QStringLiteral("Vorne Torquin 1.30"));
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
    // The decimal separator comes from the settings object and falls back to a point when there is
    // none, so the catalogue is built in either case.
    Catalogue.Build(LogoForm ? LogoForm->DecimalSep : QStringLiteral("."));
    MarkLanguage();
    // With no language loaded, the English texts given by the builders stay in place.
    // ChangeLanguage has no such condition and calls ApplyTexts whenever the settings object
    // exists.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyTexts();
    else
        GiveToolbarItemsKeys();
}

// Makes one hidden picture label per table row and stores it in the row's member. It needs the
// central widget from BuildToolbar. The labels join no layout, so nothing here gives them a place
// or a size.
void TMainForm::BuildSeriesImages()
{
    // The series number is what SeriesPicture is asked for, not a position in the table: the rows
    // run 0 to 6, then 8 and 9, so the loop index could not replace it.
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
        // An explicit hide keeps the label out of sight when the window is shown; a child that was
        // merely never shown would appear together with its parent.
        image->hide();
        this->*(i.member) = image;
    }
}

// Appends one entry to a menu and returns it. Entries appear in the order of the calls, so moving
// a call in BuildMenus moves the entry on screen.
TMenuItem* TMainForm::Item(QMenu* menu, const char* name, const QString& caption)
{
    // The window is the parent and owns the item, because QMenu::addAction does not take ownership
    // of an action passed to it.
    auto* item = new TMenuItem(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

// Fills the menu bar from left to right. The wiring calls need their items to exist already, and
// the menu keys are given once the whole bar is built.
void TMainForm::BuildMenus()
{
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    // MainText labels 6 to 10 are the five menu titles in bar order. MainWindowTexts writes the
    // titles back to the same indexes when a language is saved, so both places must change
    // together.
    FilesMenu = menuBar()->addMenu(t.Label[6]);
    FilesMenu->setObjectName(QStringLiteral("FilesMenu"));
    FileOpenItem = Item(FilesMenu, "FileOpenItem", QStringLiteral("&Open..."));
    FileSaveItem = Item(FilesMenu, "FileSaveItem", QStringLiteral("&Save"));
    FilesMenu->addSeparator();
    FileExitItem = Item(FilesMenu, "FileExitItem", QStringLiteral("E&xit"));

    DriveMenu = menuBar()->addMenu(t.Label[7]);
    DriveMenu->setObjectName(QStringLiteral("DriveMenu"));
    ComSetup = Item(DriveMenu, "ComSetup", QStringLiteral("Com Setup"));
    ParameterManagement = Item(DriveMenu, "ParameterManagement",
        QStringLiteral("Parameter Management"));
    QuickSetup = Item(DriveMenu, "QuickSetup", QStringLiteral("Quick Setup"));
    Advance = Item(DriveMenu, "Advance", QStringLiteral("Advance"));

    DiagnosticMenu = menuBar()->addMenu(t.Label[8]);
    DiagnosticMenu->setObjectName(QStringLiteral("DiagnosticMenu"));
    Keypad = Item(DiagnosticMenu, "Keypad", QStringLiteral("Keypad"));
    Trend = Item(DiagnosticMenu, "Trend", QStringLiteral("Trend"));
    Monitor = Item(DiagnosticMenu, "Monitor", QStringLiteral("Monitor"));
    // The text indexes do not follow the menu order here: 12, 11, 13. The export reads these three
    // items back into the same numbers.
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
    // A QActionGroup is exclusive by default, so checking one language unchecks the previous one.
    // SwitchLanguage also asks the group for the checked item, to restore the mark when a file
    // fails to load.
    LanguageGroup = new QActionGroup(this);
    // The last column decides whether the user can pick the language. Deutsch has a handler in
    // WireLanguageItems although it is disabled here; French, Japanese, Korean, Portuguese and
    // Spanish have none there, so offering one of them takes a handler as well as the flag.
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
    // Matches the English texts the builders use. setChecked emits toggled but not triggered, so
    // marking an item never loads a language file.
    English->setChecked(true);

    HelpsMenu = menuBar()->addMenu(t.Label[10]);
    HelpsMenu->setObjectName(QStringLiteral("HelpsMenu"));
    // The manuals: the ten software manuals by language (only two offered) and the drive
    // manual, which is not available.
    SoftwareUserManual = HelpsMenu->addMenu(QStringLiteral("Software user manual"));
    SoftwareUserManual->setObjectName(QStringLiteral("SoftwareUserManual"));
    // Rows marked false are still created and then hidden, so all ten member pointers are valid
    // for later code.
    struct Manual { TMenuItem* TMainForm::*item; const char* name; const char* caption; bool visible; };
    const Manual manuals[] = {
        {&TMainForm::SoftManuCHT, "SoftManuCHT", "Chinese(traditional)", true},
        {&TMainForm::SoftManuCHS, "SoftManuCHS", "Chinese(simplified)", false},
        {&TMainForm::SoftManuDeu, "SoftManuDeu", "Deutsch", false},
        {&TMainForm::SoftManuEng, "SoftManuEng", "English", true},
        {&TMainForm::SoftManuFre, "SoftManuFre", "French", false},
        {&TMainForm::SoftManuJap, "SoftManuJap", "Japanese", false},
        {&TMainForm::SoftManuKor, "SoftManuKor", "Korean", false},
        {&TMainForm::SoftManuPor, "SoftManuPor", "Portuguese", false},
        {&TMainForm::SoftManuRus, "SoftManuRus", "Russian", false},
        {&TMainForm::Spanish1, "Spanish1", "Spanish", false},
    };
    for (const Manual& m : manuals) {
        TMenuItem* item = Item(SoftwareUserManual, m.name, QString::fromLatin1(m.caption));
        item->setVisible(m.visible);
        this->*(m.item) = item;
    }
    UserManual = Item(HelpsMenu, "UserManual", QStringLiteral("Drive user manual"));
    UserManual->setEnabled(false);
    HelpsMenu->addSeparator();
    // Both wiring calls come after the loops above, which fill the item pointers; connecting
    // earlier would use pointers not yet set.
    WireManualItems();
    WireLanguageItems();
    HelpAboutItem = Item(HelpsMenu, "HelpAboutItem", QStringLiteral("About..."));
    // Must stay after the last item is added, so that it receives the complete menu bar.
    design::GiveMenuKeys(menuBar());
}

// Creates the central widget first, since the tool panel and the later builders use it as their
// parent. The buttons sit at fixed coordinates inside the panel, without a layout.
void TMainForm::BuildToolbar()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);
    ToolPanel = new QWidget(central);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFixedHeight(64);
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    // Toolbar order; the button texts and hints are MainText buttons and hints 0..9.
    using pictures::Tool;
    // The text column indexes both the button captions and the hints and is separate from the
    // screen order: Exit stands last in the row but uses text 3. MainWindowTexts lists the buttons
    // in text order, so a changed index must be changed there too.
    struct Button { TTransparentButton* TMainForm::*button; const char* name; int text; Tool glyph; };
    const Button buttons[] = {
        {&TMainForm::ComSetupTransparentButton, "ComSetupTransparentButton", 0, Tool::ComSetup},
        {&TMainForm::OpenTransparentButton, "OpenTransparentButton", 1, Tool::Open},
        {&TMainForm::SaveTransparentButton, "SaveTransparentButton", 2, Tool::Save},
        {&TMainForm::QuickSetupTransparentButton, "QuickSetupTransparentButton", 4,
            Tool::QuickSetup},
        {&TMainForm::ParameterTransparentButton, "ParameterTransparentButton", 5, Tool::Parameter},
        {&TMainForm::AdvanceTransparentButton, "AdvanceTransparentButton", 6, Tool::Advance},
        {&TMainForm::KeypadTransparentButton, "KeypadTransparentButton", 7, Tool::Keypad},
        {&TMainForm::TrendTransparentButton, "TrendTransparentButton", 8, Tool::Trend},
        {&TMainForm::MonitorTransparentButton, "MonitorTransparentButton", 9, Tool::Monitor},
        {&TMainForm::ExitTransparentButton, "ExitTransparentButton", 3, Tool::Exit},
    };
    // Each button is 72 wide with a gap of 4, hence the step of 76. The ten buttons start at 4, 80
    // and so on up to 688, which leaves x at 764; the bevel then stands at 768 and the language
    // button at 776.
    int x = 4;
    for (const Button& b : buttons) {
        auto* button = design::Place<TTransparentButton>(ToolPanel, b.name, {x, 4, 72, 56});
        button->SetCaption(t.Button[b.text]);
        button->setToolTip(t.Hint[b.text]);
        button->SetGlyph(pictures::ToolGlyph(b.glyph));
        button->SetTextAlign(ttaBottom);
        this->*(b.button) = button;
        x += 76;
    }
    Bevel4 = design::Place<QFrame>(ToolPanel, "Bevel4", {x + 4, 4, 2, 56});
    Bevel4->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel4->hide();
    LangTransparentButton = design::Place<TTransparentButton>(ToolPanel, "LangTransparentButton",
                                                              {x + 12, 4, 72, 56});
    LangTransparentButton->SetCaption(QStringLiteral("Save Lang"));
    LangTransparentButton->SetGlyph(pictures::ToolGlyph(Tool::Language));
    LangTransparentButton->SetTextAlign(ttaBottom);
    // Hidden is the normal state, and it doubles as the flag that LanguageEditingOn reads.
    LangTransparentButton->hide();
}

// Creates the panes and stacks them under the toolbar. BuildToolbar must have run, because both
// the central widget and ToolPanel are used here.
void TMainForm::BuildPanes()
{
    QWidget* central = centralWidget();
    DrivePanel = new QWidget(central);
    DrivePanel->setObjectName(QStringLiteral("DrivePanel"));
    DrivePanel->setFixedHeight(48);
    // Needs DrivePanel, which becomes the parent of the labels and carries their grid.
    BuildDriveLabels();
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
    // Read-only stops typing by the user; the program can still add lines.
    MessageMemo->setReadOnly(true);
    // A shift's history: its last lines only, and no undo history that would keep every line
    // ever shown.
    MessageMemo->setMaximumBlockCount(history::MaximumLines);
    MessageMemo->setUndoRedoEnabled(false);
    MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolPanel);
    layout->addWidget(DrivePanel);
    // The stretch of 1 gives the logo all the spare height, as the other three rows are fixed at
    // 64, 48 and 109. A central area 600 high therefore leaves it 379.
    layout->addWidget(LogoImage, 1);
    layout->addWidget(MessagePanel);

    StatusLine = new TStatusBar({200, 300, 200}, this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->SetPanelAlignment(1, Qt::AlignCenter);
    setStatusBar(StatusLine);
}

// Keeps no flag of its own but derives the mode from the button. isHidden looks at the button's
// own state, whereas isVisible would also be false while the window around it is not shown.
bool TMainForm::LanguageEditingOn() const
{
    return !LangTransparentButton->isHidden();
}

// Showing the button is what switches LanguageEditingOn to true; the bevel is only its separator.
void TMainForm::ShowLanguageEditing()
{
    Bevel4->setVisible(true);
    LangTransparentButton->setVisible(true);
}

// Builds a caption and value pair for each of the five drive facts, then the link LED and the
// indicator. BuildPanes calls it once DrivePanel exists.
void TMainForm::BuildDriveLabels()
{
    const FORMTEXTS& t = EnglishDesignTexts().MainText;
    struct DriveLabel { TUiLabel* TMainForm::*caption; const char* captionName;
                        TUiLabel* TMainForm::*value; const char* valueName; int text; };
    // Design texts of the captions: MainText labels 0..4 (drive, version, power, voltage, current).
    const DriveLabel labels[] = {
        {&TMainForm::DispDriveUiLabel, "DispDriveUiLabel", &TMainForm::DriveUiLabel, "DriveUiLabel",
            0},
        {&TMainForm::DispVersionUiLabel, "DispVersionUiLabel", &TMainForm::VersionUiLabel,
            "VersionUiLabel", 1},
        {&TMainForm::DispHPUiLabel, "DispHPUiLabel", &TMainForm::HPUiLabel, "HPUiLabel", 2},
        {&TMainForm::DispRatedVoltageUiLabel, "DispRatedVoltageUiLabel",
            &TMainForm::RatedVoltageUiLabel,
         "RatedVoltageUiLabel", 3},
        {&TMainForm::DispRatedCurrentUiLabel, "DispRatedCurrentUiLabel",
            &TMainForm::RatedCurrentUiLabel,
         "RatedCurrentUiLabel", 4},
    };
    // The design's places as a grid: a caption over its value every 160 pixels from x 8, the
    // link LED 12 pixels after the last. The grid's least width is the main window's least, so
    // no label and no part of the LED's caption is ever cut; wider windows leave the room
    // on the right.
    auto* grid = new QGridLayout(DrivePanel);
    grid->setContentsMargins(8, 4, 8, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int column = 0;
    for (const DriveLabel& l : labels) {
        TUiLabel* caption = new TUiLabel(DrivePanel);
        caption->setObjectName(QString::fromLatin1(l.captionName));
        caption->setMinimumSize(110, 18);
        caption->SetAlignment(platform::taLeftJustify);
        caption->Font().SetName(QStringLiteral("Arial"));
        caption->Font().SetSize(10);
        caption->Font().SetStyle(platform::fsBold);
        caption->SetCaption(t.Label[l.text]);
        TUiLabel* value = new TUiLabel(DrivePanel);
        value->setObjectName(QString::fromLatin1(l.valueName));
        // The value sets the column width, being wider than its caption: 156 plus the spacing of 4
        // gives the 160 pixel step, so the columns start at 8, 168, 328, 488 and 648.
        value->setMinimumSize(156, 18);
        value->SetAlignment(platform::taLeftJustify);
        value->Font().SetName(QStringLiteral("Arial"));
        value->Font().SetSize(10);
        value->Font().SetColor(platform::clNavy);
        grid->addWidget(caption, 0, column);
        grid->addWidget(value, 1, column);
        this->*(l.caption) = caption;
        this->*(l.value) = value;
        ++column;
    }
    // An empty spacer column. The last value ends at 804; spacing 4, this column's 4 and spacing 4
    // again put the LED at 816. The increment moves column from 5 to 6, the LED's own.
    grid->setColumnMinimumWidth(column++, 4);
    ComStatusGaLED = new TGaLED(DrivePanel);
    ComStatusGaLED->setObjectName(QStringLiteral("ComStatusGaLED"));
    ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
    ComStatusGaLED->LED()->SetColorOn(platform::clRed);
    ComStatusGaLED->LED()->SetColorOff(platform::clGray);
    ComStatusGaLED->SetFrequency(ff2Hz);
    ComStatusGaLED->SetFlashing(true);
    ComStatusGaLED->SetChecked(true);
    // Room for the longer of its two captions, at least the design's 110 x 20.
    int ledWidth = 110;
    // sizeHint depends on the current caption, so each one is set in turn and measured. The fixed
    // width that results keeps the LED the same size when the link state changes.
    for (const QString& caption : {QStringLiteral("Off Line"), QStringLiteral("On Line")}) {
        ComStatusGaLED->SetCaption(caption);
        ledWidth = std::max(ledWidth, ComStatusGaLED->sizeHint().width());
    }
    // The measuring loop ends on "On Line", so the starting caption has to be put back.
    ComStatusGaLED->SetCaption(QStringLiteral("Off Line"));
    ComStatusGaLED->setFixedSize(ledWidth, 20);
    grid->addWidget(ComStatusGaLED, 0, column, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    // The empty column after the LED and the empty third row take all the spare space; without
    // them the grid would spread the labels apart in a wide window.
    grid->setColumnStretch(column + 1, 1);
    grid->setRowStretch(2, 1);
    // Its design place under the LED; the construction moves it into the status bar.
    ComStatusUiIndicator = design::Place<TUiIndicator>(DrivePanel, "ComStatusUiIndicator",
                                                       {816, 26, 196, 16});
    ComStatusUiIndicator->SetLeds(9);
    ComStatusUiIndicator->SetMaxValue(90);
}
