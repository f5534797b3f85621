// The "Parameter Management" window's design: the menu bar, the tool bar of eight buttons, the
// folder and tree pages on the left, the five table tabs on the right and the status line, laid
// out so that every language's texts fit; then the construction steps (grids laid out, table
// tabs hidden until filled, the status line's link state, the built-in name tables).
#include "parameters/Parameter.h"
#include "parameters/ParameterGlyphs.h"

#include "app/MainForm.h"
#include "app/design/DesignRows.h"
#include "app/design/FormDesign.h"
#include "app/design/WindowFrame.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/files/Riredavevirazu28.h"
#include "components/files/Riredavevirazu28Tree.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridSupport.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "platform/ProgramFolder.h"
#include "platform/ShownTimer.h"
#include "platform/SystemPalette.h"

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <utility>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TParameterForm* ParameterForm = nullptr;

namespace {

using design::Glyph;

const design::WindowDesign kParameterWindow = {"ParameterForm", "Parameter Management", {1000, 700}};

// The entries carry no click handler; the constructor sets OnClick for Read Drive, Write Select
// and Write All itself. Its glyph list repeats this order, because the hints are matched to the
// buttons by position.
const design::ButtonRow<TParameterForm> kToolBar[] = {
    {&TParameterForm::SaveTransparentButton, "SaveTransparentButton", "Save", Glyph::None, nullptr},
    {&TParameterForm::ExitTransparentButton, "ExitTransparentButton", "Exit", Glyph::None, nullptr},
    {&TParameterForm::ReadFileTransparentButton, "ReadFileTransparentButton", "Read File", Glyph::None,
     nullptr},
    {&TParameterForm::ReadDriveTransparentButton, "ReadDriveTransparentButton", "Read Drive", Glyph::None,
     nullptr},
    {&TParameterForm::WriteCheckTransparentButton, "WriteCheckTransparentButton", "Write Select",
     Glyph::None, nullptr},
    {&TParameterForm::WriteAllTransparentButton, "WriteAllTransparentButton", "Write All", Glyph::None,
     nullptr},
    {&TParameterForm::CompareTransparentButton, "CompareTransparentButton", "Compare", Glyph::None, nullptr},
    {&TParameterForm::PrintTransparentButton, "PrintTransparentButton", "Print", Glyph::None, nullptr},
};

// Columns 10 to 12 hold what the grid keeps but does not show.
const char* const kColumnTitles[] = {"", "Pr. No", "MODBUS", "Description", "Unit", "Data",
                                     "Default", "Min", "Max", "Attribute", "MODBUS", "Dot",
                                     "Run Set"};
// Ten widths only: the columns from 10 on are either hidden or, in the comparison grid, get no
// width here.
const int kColumnWidths[] = {24, 56, 64, 150, 48, 64, 64, 64, 64, 72};
const char* const kInfoTitles[] = {"", "Tabel Source", "Drive Series", "Version", "Rated Current",
                                   "Rated Voltage", "kW(Hp)"};

// Titles the columns, sets the widths of the first ten and hides the rest unless the grid has a
// note column. A 13-column grid without a note hides columns 10 to 12, a 12-column one hides 10
// and 11, and the comparison's 11 columns all stay visible with column 10 titled "Note". `columns`
// must not exceed 13, the number of titles.
void LayOutParameterGrid(TProStringGrid* grid, int columns, bool withNote)
{
    for (int c = 0; c < columns; ++c)
        grid->SetCells(c, 0, QString::fromLatin1(c == 10 && withNote ? "Note" : kColumnTitles[c]));
    for (int c = 0; c < 10 && c < columns; ++c)
        grid->SetColWidths(c, kColumnWidths[c]);
    if (!withNote && columns > 10)
        grid->HideColumns(10, columns - 1);
}

TUiLabel* Caption(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new TUiLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->SetCaption(text);
    label->Font().SetSize(10);
    label->setMinimumSize(120, 20);
    return label;
}

// The five identity captions and values of a table, two columns.
struct HeaderRow {
    // Pointers to members let one function fill the drive's labels and the file's labels from two
    // tables.
    TUiLabel* TParameterForm::*caption;
    const char* captionName;
    const char* captionText;
    TUiLabel* TParameterForm::*value;
    const char* valueName;
};

const HeaderRow kDriveHeader[] = {
    {&TParameterForm::Drive_DriveUiLabel, "Drive_DriveUiLabel", "Drive:", &TParameterForm::ModelUiLabel, "ModelUiLabel"},
    {&TParameterForm::Drive_VersionUiLabel, "Drive_VersionUiLabel", "Version:", &TParameterForm::VersionUiLabel,
     "VersionUiLabel"},
    {&TParameterForm::Drive_RatedCurrentUiLabel, "Drive_RatedCurrentUiLabel", "Rated Current:",
     &TParameterForm::RatedCurrentUiLabel, "RatedCurrentUiLabel"},
    {&TParameterForm::Drive_RatedVoltageUiLabel, "Drive_RatedVoltageUiLabel", "Rated Voltage:",
     &TParameterForm::RatedVoltageUiLabel, "RatedVoltageUiLabel"},
    {&TParameterForm::Drive_HPUiLabel, "Drive_HPUiLabel", "kW ( Hp ):", &TParameterForm::HPUiLabel, "HPUiLabel"},
};
const HeaderRow kFileHeader[] = {
    {&TParameterForm::File_DriveUiLabel, "File_DriveUiLabel", "Drive:", &TParameterForm::ModelFUiLabel, "ModelFUiLabel"},
    {&TParameterForm::File_VersionUiLabel, "File_VersionUiLabel", "Version:", &TParameterForm::VersionFUiLabel,
     "VersionFUiLabel"},
    {&TParameterForm::File_RatedCurrentUiLabel, "File_RatedCurrentUiLabel", "Rated Current:",
     &TParameterForm::RatedCurrentFUiLabel, "RatedCurrentFUiLabel"},
    {&TParameterForm::File_RatedVoltageUiLabel, "File_RatedVoltageUiLabel", "Rated Voltage:",
     &TParameterForm::RatedVoltageFUiLabel, "RatedVoltageFUiLabel"},
    {&TParameterForm::File_HPUiLabel, "File_HPUiLabel", "kW ( Hp ):", &TParameterForm::HPFUiLabel, "HPFUiLabel"},
};

// Creates a caption and a value label for each table row and stores them in the form's members,
// which must not be used before this has run. The widgets belong to `parent`, while `form` only
// receives the pointers. The returned layout has no owner until the caller adds it to another
// layout.
template <std::size_t N>
QGridLayout* Header(TParameterForm* form, QWidget* parent, const HeaderRow (&rows)[N])
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const HeaderRow& row : rows) {
        TUiLabel* caption = Caption(parent, row.captionName, QString::fromLatin1(row.captionText));
        // Stands in the label until a real value is set.
        TUiLabel* value = Caption(parent, row.valueName, QStringLiteral("---"));
        form->*row.caption = caption;
        form->*row.value = value;
        // Three rows, then the next pair of columns. Entry 1 (Version) lands in row 1, columns 0
        // and 1; entry 4 (kW) gives 4 % 3 = 1 and (4 / 3) * 2 = 2, so row 1, columns 2 and 3.
        grid->addWidget(caption, r % 3, (r / 3) * 2);
        grid->addWidget(value, r % 3, (r / 3) * 2 + 1);
        ++r;
    }
    // Columns 1 and 3 hold the values and share the spare width equally.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

// The whole table and its group view share one place on a table tab; their tabs are hidden.
QTabWidget* AllAndSub(QWidget* sheet, const char* name, TProStringGrid* all, TProStringGrid* sub)
{
    auto* pages = new QTabWidget(sheet);
    pages->setObjectName(QString::fromLatin1(name));
    pages->addTab(all, QStringLiteral("All"));
    pages->addTab(sub, QStringLiteral("Sub"));
    design::HidePageTabs(pages);
    // Page 0 is the whole table and page 1 the group view; with the tabs hidden, code has to
    // switch between them by index.
    pages->setCurrentIndex(0);
    return pages;
}

} // namespace

// Creates the right-hand tab widget with its five pages and the grids and labels on them. It has
// to run before the constructor hides the tabs and lays out the grids, since those steps use the
// pointers set here. The print page gets no content here.
void TParameterForm::BuildTableTabs()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The lit page's tab is written in blue: the tabs keep the fixed face it is chosen for.
    for (const auto& [face, text] : {std::pair{QPalette::Window, QPalette::WindowText},
                                     std::pair{QPalette::Button, QPalette::ButtonText}})
        platform::SetColourPair(PageControl1->tabBar(), face, platform::ToQColor(platform::clBtnFace),
                                text, platform::ToQColor(platform::clWindowText));
    DriveTabSheet = design::Page(PageControl1, "DriveTabSheet", QStringLiteral("Table from Drive"));
    FileTabSheet = design::Page(PageControl1, "FileTabSheet", QStringLiteral("Table from File"));
    File2TabSheet = design::Page(PageControl1, "File2TabSheet",
                                 QStringLiteral("Table from 2nd File"));
    CompareTabSheet = design::Page(PageControl1, "CompareTabSheet",
                                   QStringLiteral("Comparison Result"));
    PrintTabSheet = design::Page(PageControl1, "PrintTabSheet", QStringLiteral("Print Preview"));

    // Drive: its identity and the reserved-group light above the table.
    DriveProStringGrid = design::Grid(DriveTabSheet, "DriveProStringGrid", {}, 13, 2);
    SubDriveProStringGrid = design::Grid(DriveTabSheet, "SubDriveProStringGrid", {}, 13, 51);
    auto* drive = new QVBoxLayout(DriveTabSheet);
    auto* driveHead = new QHBoxLayout;
    driveHead->addLayout(Header(this, DriveTabSheet, kDriveHeader), 1);
    RparaGaLED = new TGaLED(DriveTabSheet);
    RparaGaLED->setObjectName(QStringLiteral("RparaGaLED"));
    RparaGaLED->SetCaption(QStringLiteral("Reserved parameters opened"));
    RparaGaLED->setMinimumSize(200, 20);
    // The light is added to the layout although hidden. A layout gives a hidden widget no room, so
    // the identity labels have the whole width until the light is shown.
    RparaGaLED->hide();
    driveHead->addWidget(RparaGaLED, 0, Qt::AlignTop);
    drive->addLayout(driveHead);
    // Both grids were created as children of the tab sheet; adding them as pages moves them under
    // the new tab widget.
    DrivePageControl = AllAndSub(DriveTabSheet, "DrivePageControl", DriveProStringGrid,
                                 SubDriveProStringGrid);
    drive->addWidget(DrivePageControl, 1);

    // File: its identity and the file name, fitted to the panel's width.
    FileProStringGrid = design::Grid(FileTabSheet, "FileProStringGrid", {}, 13, 2);
    SubFileProStringGrid = design::Grid(FileTabSheet, "SubFileProStringGrid", {}, 13, 51);
    auto* file = new QVBoxLayout(FileTabSheet);
    Panel6 = new QWidget(FileTabSheet);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* panel = new QVBoxLayout(Panel6);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(Header(this, Panel6, kFileHeader));
    auto* name = new QHBoxLayout;
    FnameUiLabel = Caption(Panel6, "FnameUiLabel", QStringLiteral("File Name:"));
    FileNameLabel = new QLabel(Panel6);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    // An explicit minimum replaces the one the label derives from its text, so a long file name
    // does not force the panel wider.
    FileNameLabel->setMinimumWidth(40);
    FnameUiLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    name->addWidget(FnameUiLabel);
    name->addWidget(FileNameLabel, 1);
    panel->addLayout(name);
    file->addWidget(Panel6);
    FilePageControl = AllAndSub(FileTabSheet, "FilePageControl", FileProStringGrid,
                                SubFileProStringGrid);
    file->addWidget(FilePageControl, 1);

    // Twelve columns instead of thirteen, so this table has no "Run Set" column, and the layout
    // step hides only columns 10 and 11.
    File2ProStringGrid = design::Grid(File2TabSheet, "File2ProStringGrid", {}, 12, 2);
    auto* file2 = new QVBoxLayout(File2TabSheet);
    file2->addWidget(File2ProStringGrid);

    // Comparison: the kind, the two tables' identities, then the differences.
    CompareProStringGrid = design::Grid(CompareTabSheet, "CompareProStringGrid", {}, 11, 2);
    CompInfoProStringGrid = design::Grid(CompareTabSheet, "CompInfoProStringGrid", {}, 7, 3);
    CompInfoProStringGrid->SetFixedRows(1);
    CompInfoProStringGrid->SetFixedCols(1);
    for (int c = 0; c < 7; ++c) {
        CompInfoProStringGrid->SetCells(c, 0, QString::fromLatin1(kInfoTitles[c]));
        // The fixed column 0 is 12 wide, the table source in column 1 gets 220 and the other five
        // 100 each, 732 in all.
        CompInfoProStringGrid->SetColWidths(c, c == 0 ? 12 : (c == 1 ? 220 : 100));
    }
    CompInfoProStringGrid->setFixedHeight(84);
    CompTypeUiLabel = Caption(CompareTabSheet, "CompTypeUiLabel", QStringLiteral("Comparison Type:"));
    CompKindLabel = Caption(CompareTabSheet, "CompKindLabel", QString());
    auto* compare = new QVBoxLayout(CompareTabSheet);
    auto* kind = new QHBoxLayout;
    kind->addWidget(CompTypeUiLabel);
    kind->addWidget(CompKindLabel, 1);
    compare->addLayout(kind);
    compare->addWidget(CompInfoProStringGrid);
    compare->addWidget(CompareProStringGrid, 1);
}

// Fills the folder page with a directory tree above a file list, and the parameter page with a
// tree whose two top items are Drive and File. The tree items cannot be edited in place. Both
// pages exist before the constructor puts their tab widget in the splitter.
void TParameterForm::BuildLeftPages()
{
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    FolderTabSheet = design::Page(PageControl2, "FolderTabSheet", QStringLiteral("Folder"));
    ParaTabSheet = design::Page(PageControl2, "ParaTabSheet", QStringLiteral("Parameter"));
    FbDirTree = new TFbDirTree21(FolderTabSheet);
    FbDirTree->setObjectName(QStringLiteral("FbDirTree"));
    FbFilelistView = new TFbFilelistView28(FolderTabSheet);
    FbFilelistView->setObjectName(QStringLiteral("FbFilelistView"));
    FbFilelistView->SetMask(QStringLiteral("*.txt;*.xls;*.xlsx;*.csv"));
    FbFilelistView->SetFileType(TFileType{ftReadOnly, ftNormal});
    FbFilelistView->SetShowFolders(true);
    // The list's own opening by double click or Enter is switched off, so a double click is left
    // to the handler assigned below.
    FbFilelistView->OpenByDblClick = false;
    FbFilelistView->OpenByEnter = false;
    FbFilelistView->SetPopUpMenuEnabled(false);
    FbFilelistView->SetMultiSelect(false);
    FbFilelistView->SetColWidth_Mod(125);
    FbFilelistView->SetTimeFormat(tfShortFormat);
    FbFilelistView->SetLanguage(lnEnglish);
    FbFilelistView->SetDirTree(FbDirTree);
    // The program folder, where the program's own tables lie, is the starting folder.
    FbFilelistView->SetDirectory(platform::ProgramFolder());
    // The callback holds the form itself, which is fine because the list sits inside the form and
    // is destroyed with it.
    FbFilelistView->OnDblClick = [this](QObject* s) { FbFilelistViewDblClick(s); };
    auto* folder = new QVBoxLayout(FolderTabSheet);
    auto* split = new QSplitter(Qt::Vertical, FolderTabSheet);
    split->addWidget(FbDirTree);
    split->addWidget(FbFilelistView);
    folder->addWidget(split);

    ParaTreeView = new QTreeWidget(ParaTabSheet);
    ParaTreeView->setObjectName(QStringLiteral("ParaTreeView"));
    ParaTreeView->setHeaderHidden(true);
    ParaTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParaTreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Drive")}));
    ParaTreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("File")}));
    auto* para = new QVBoxLayout(ParaTabSheet);
    para->addWidget(ParaTreeView);
}

// The order of the steps matters. BuildMenus runs before MainMenu1 is handed to the layout; the
// tool bar, the left pages and the table tabs must exist before the splitter, the tab hiding and
// the grid steps use them. The built-in names are filled in before a loaded language is applied,
// and the grids, commands and timers are connected last.
TParameterForm::TParameterForm(QWidget* parent)
    : QDialog(parent)
{
    BuildMenus();
    // This call creates the eight buttons and stores them in the form's members. The list below
    // copies those pointers, so it cannot be built earlier.
    auto* tools = design::Line(this, kToolBar, 2);
    const auto& hints = EnglishDesignTexts().ParameterText.Hint;
    using parameterglyphs::Command;
    const std::pair<TTransparentButton*, Command> glyphs[] = {
        {SaveTransparentButton, Command::Save},
        {ExitTransparentButton, Command::Exit},
        {ReadFileTransparentButton, Command::ReadFile},
        {ReadDriveTransparentButton, Command::ReadDrive},
        {WriteCheckTransparentButton, Command::WriteSelect},
        {WriteAllTransparentButton, Command::WriteAll},
        {CompareTransparentButton, Command::Compare},
        {PrintTransparentButton, Command::Print}};
    // Hints are matched by position, not by name: hints[0] goes to Save, hints[1] to Exit, and so
    // on to hints[7] for Print. A button inserted in the list shifts the hints of those after it
    // unless the hint texts get an entry at the same place.
    int h = 0;
    for (auto [button, command] : glyphs) {
        button->setToolTip(hints[h++]);
        button->SetGlyph(parameterglyphs::Glyph(command));
        button->SetTextAlign(ttaBottom);
    }
    tools->addStretch();
    BuildLeftPages();
    BuildTableTabs();
    const int screen = QGuiApplication::primaryScreen()
        ? QGuiApplication::primaryScreen()->geometry().width() : 1240;
    // The 240 taken off is the width of the other two panels, 70 + 170. A 1920-wide screen gives
    // 1680, the fallback of 1240 gives 1000, and the lower bound of 100 takes over on screens
    // narrower than 340.
    StatusLine = new TStatusBar(QList<int>{std::max(100, screen - 240), 70, 170}, this);
    // Panel 0 starts at the screen's width less 240, but the link state and the clock stand
    // beside it: it takes what they leave, so the window never grows wider than its screen.
    StatusLine->SetFillPanel(0);
    // The link state and the clock are as wide as their texts in the window's font (a desktop's
    // larger font too), so that neither is cut.
    StatusLine->FitPanelToTexts(1, {QStringLiteral("Off - Line"), QStringLiteral("On - Line"),
                                    QStringLiteral("NUM ")});
    StatusLine->FitPanelToTexts(2, ClockWidthTexts());
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    // Hidden and put into no layout here, so it takes no room in the window.
    SaveMemo = new QPlainTextEdit(this);
    SaveMemo->setObjectName(QStringLiteral("SaveMemo"));
    SaveMemo->hide();
    RxTimer = design::Timer(this, "RxTimer", 1);
    SystemTimer = design::Timer(this, "SystemTimer", 1000);

    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->setObjectName(QStringLiteral("Sides"));
    sides->addWidget(PageControl2);
    sides->addWidget(PageControl1);
    // With stretch 0 against 1, the table side takes the gain when the window widens and the left
    // pages keep their width. The starting sizes, 240 and 760, add up to the 1000 of the window's
    // design.
    sides->setStretchFactor(0, 0);
    sides->setStretchFactor(1, 1);
    sides->setSizes({240, 760});
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(4, 0, 4, 0);
    window->setSpacing(4);
    window->setMenuBar(MainMenu1);
    window->addLayout(tools);
    window->addWidget(sides, 1);
    window->addWidget(StatusLine);
    design::Frame(this, kParameterWindow);

    // The table tabs appear when their tables are filled.
    for (QWidget* page : {DriveTabSheet, FileTabSheet, File2TabSheet, CompareTabSheet,
                          PrintTabSheet})
        PageControl1->setTabVisible(PageControl1->indexOf(page), false);
    // The column count is read back from each grid, 13 for the first four and 12 for the second
    // file's, so the hidden range follows the grid's own size.
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid, File2ProStringGrid})
        LayOutParameterGrid(grid, grid->ColCount(), false);
    LayOutParameterGrid(CompareProStringGrid, CompareProStringGrid->ColCount(), true);
    // The drive and file tables and their group views get check boxes; the second file's table and
    // the comparison do not.
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid}) {
        grid->AddCheckBox(0, 0, false, false);
        // The boxes stand in the fixed column; its release reports the state before the click.
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SortSettings()->SetFixedCols(true);
    }
    // This is one of the texts panel 1 was fitted to above; a longer state text has to be added
    // there too, or it may be cut.
    StatusLine->SetPanelText(1, QStringLiteral("Off - Line"));
    // Runs whether or not a language file was loaded, so the block below can be skipped without
    // leaving the names unfilled.
    Names.FillBuiltIn();
    // Without a language file the built-in English captions stay, the drive captions included.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->ParameterText,
                      MainForm ? MainForm->DriveCaptions() : QStringList());

    WireGrids();
    WireCommands();
    // The tool bar table left these handlers null, so they are assigned here. The lambdas keep a
    // pointer to the form, which owns the buttons.
    ReadDriveTransparentButton->OnClick = [this](QObject* s) { ReadDriveTransparentButtonClick(s); };
    WriteCheckTransparentButton->OnClick = [this](QObject* s) { WriteCheckTransparentButtonClick(s); };
    WriteAllTransparentButton->OnClick = [this](QObject* s) { WriteAllTransparentButtonClick(s); };
    // With the form as context object, Qt drops the connection when the form is destroyed, so a
    // late timeout cannot reach it.
    connect(RxTimer, &QTimer::timeout, this, [this] { RxTimerTimer(RxTimer); });
    // The status line's clock runs while the window shows it, and is right the moment it shows.
    platform::RunWhileShown(SystemTimer, this, [this] { SystemTimerTimer(SystemTimer); });
}
