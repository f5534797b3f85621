#include "parameters/Parameter.h"

#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridSupport.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TParameterForm* ParameterForm = nullptr;

namespace {

// Columns 10 to 12 hold what the grid keeps but does not show.
const char* const kColumnTitles[] = {"", "Pr. No", "MODBUS", "Description", "Unit", "Data",
                                     "Default", "Min", "Max", "Attribute", "MODBUS", "Dot",
                                     "Run Set"};

void LayOutParameterGrid(TProStringGrid* grid, int columns, bool withNote)
{
    for (int c = 0; c < columns; ++c)
        grid->SetCells(c, 0, QString::fromLatin1(c == 10 && withNote ? "Note" : kColumnTitles[c]));
    if (!withNote && columns > 10)
        grid->HideColumns(10, columns - 1);
}

} // namespace

TParameterForm::TParameterForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParameterForm"));
    setWindowTitle(QStringLiteral("Parameter Management"));
    resize(1000, 700);
    SaveTransparentButton = design::Place<TTransparentButton>(this, "SaveTransparentButton",
        {8, 8, 72, 48});
    SaveTransparentButton->SetCaption(QStringLiteral("Save"));
    SaveTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[0]);
    ExitTransparentButton = design::Place<TTransparentButton>(this, "ExitTransparentButton",
        {8, 60, 72, 48});
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    ExitTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[1]);
    ReadFileTransparentButton = design::Place<TTransparentButton>(this, "ReadFileTransparentButton",
        {8, 112, 72, 48});
    ReadFileTransparentButton->SetCaption(QStringLiteral("Read File"));
    ReadFileTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[2]);
    ReadDriveTransparentButton = design::Place<TTransparentButton>(this,
        "ReadDriveTransparentButton", {8, 164, 72, 48});
    ReadDriveTransparentButton->SetCaption(QStringLiteral("Read Drive"));
    ReadDriveTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[3]);
    WriteCheckTransparentButton = design::Place<TTransparentButton>(this,
        "WriteCheckTransparentButton", {8, 216, 72, 48});
    WriteCheckTransparentButton->SetCaption(QStringLiteral("Write Select"));
    WriteCheckTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[4]);
    WriteAllTransparentButton = design::Place<TTransparentButton>(this, "WriteAllTransparentButton",
        {8, 268, 72, 48});
    WriteAllTransparentButton->SetCaption(QStringLiteral("Write All"));
    WriteAllTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[5]);
    CompareTransparentButton = design::Place<TTransparentButton>(this, "CompareTransparentButton",
        {8, 320, 72, 48});
    CompareTransparentButton->SetCaption(QStringLiteral("Compare"));
    CompareTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[6]);
    PrintTransparentButton = design::Place<TTransparentButton>(this, "PrintTransparentButton",
        {8, 372, 72, 48});
    PrintTransparentButton->SetCaption(QStringLiteral("Print"));
    PrintTransparentButton->setToolTip(EnglishDesignTexts().ParameterText.Hint[7]);
    PageControl2 = design::Place<QTabWidget>(this, "PageControl2", {8, 424, 420, 200});
    FolderTabSheet = design::Page(PageControl2, "FolderTabSheet", QStringLiteral("Folder"));
    ParaTabSheet = design::Page(PageControl2, "ParaTabSheet", QStringLiteral("Parameter"));
    PageControl1 = design::Place<QTabWidget>(this, "PageControl1", {436, 8, 420, 200});
    DriveTabSheet = design::Page(PageControl1, "DriveTabSheet", QStringLiteral("Table from Drive"));
    FileTabSheet = design::Page(PageControl1, "FileTabSheet", QStringLiteral("Table from File"));
    File2TabSheet = design::Page(PageControl1, "File2TabSheet",
        QStringLiteral("Table from 2nd File"));
    CompareTabSheet = design::Page(PageControl1, "CompareTabSheet",
        QStringLiteral("Comparison Result"));
    PrintTabSheet = design::Page(PageControl1, "PrintTabSheet", QStringLiteral("Print Preview"));
    Drive_DriveUiLabel = design::Place<TUiLabel>(this, "Drive_DriveUiLabel", {436, 212, 220, 20});
    Drive_DriveUiLabel->SetCaption(QStringLiteral("Drive:"));
    Drive_DriveUiLabel->Font().SetSize(10);
    Drive_VersionUiLabel = design::Place<TUiLabel>(this, "Drive_VersionUiLabel",
        {436, 236, 220, 20});
    Drive_VersionUiLabel->SetCaption(QStringLiteral("Version:"));
    Drive_VersionUiLabel->Font().SetSize(10);
    Drive_RatedCurrentUiLabel = design::Place<TUiLabel>(this, "Drive_RatedCurrentUiLabel",
        {436, 260, 220, 20});
    Drive_RatedCurrentUiLabel->SetCaption(QStringLiteral("Rated Current:"));
    Drive_RatedCurrentUiLabel->Font().SetSize(10);
    Drive_RatedVoltageUiLabel = design::Place<TUiLabel>(this, "Drive_RatedVoltageUiLabel",
        {436, 284, 220, 20});
    Drive_RatedVoltageUiLabel->SetCaption(QStringLiteral("Rated Voltage:"));
    Drive_RatedVoltageUiLabel->Font().SetSize(10);
    Drive_HPUiLabel = design::Place<TUiLabel>(this, "Drive_HPUiLabel", {436, 308, 220, 20});
    Drive_HPUiLabel->SetCaption(QStringLiteral("kW ( Hp ):"));
    Drive_HPUiLabel->Font().SetSize(10);
    ModelUiLabel = design::Place<TUiLabel>(this, "ModelUiLabel", {436, 332, 220, 20});
    ModelUiLabel->SetCaption(QStringLiteral("---"));
    ModelUiLabel->Font().SetSize(10);
    VersionUiLabel = design::Place<TUiLabel>(this, "VersionUiLabel", {436, 356, 220, 20});
    VersionUiLabel->SetCaption(QStringLiteral("---"));
    VersionUiLabel->Font().SetSize(10);
    RatedCurrentUiLabel = design::Place<TUiLabel>(this, "RatedCurrentUiLabel", {436, 380, 220, 20});
    RatedCurrentUiLabel->SetCaption(QStringLiteral("---"));
    RatedCurrentUiLabel->Font().SetSize(10);
    RatedVoltageUiLabel = design::Place<TUiLabel>(this, "RatedVoltageUiLabel", {436, 404, 220, 20});
    RatedVoltageUiLabel->SetCaption(QStringLiteral("---"));
    RatedVoltageUiLabel->Font().SetSize(10);
    HPUiLabel = design::Place<TUiLabel>(this, "HPUiLabel", {436, 428, 220, 20});
    HPUiLabel->SetCaption(QStringLiteral("---"));
    HPUiLabel->Font().SetSize(10);
    RparaGaLED = design::Place<TGaLED>(this, "RparaGaLED", {436, 452, 220, 20});
    RparaGaLED->SetCaption(QStringLiteral("Reserved parameters opened"));
    File_DriveUiLabel = design::Place<TUiLabel>(this, "File_DriveUiLabel", {436, 476, 220, 20});
    File_DriveUiLabel->SetCaption(QStringLiteral("Drive:"));
    File_DriveUiLabel->Font().SetSize(10);
    File_VersionUiLabel = design::Place<TUiLabel>(this, "File_VersionUiLabel", {436, 500, 220, 20});
    File_VersionUiLabel->SetCaption(QStringLiteral("Version:"));
    File_VersionUiLabel->Font().SetSize(10);
    File_RatedCurrentUiLabel = design::Place<TUiLabel>(this, "File_RatedCurrentUiLabel",
        {436, 524, 220, 20});
    File_RatedCurrentUiLabel->SetCaption(QStringLiteral("Rated Current:"));
    File_RatedCurrentUiLabel->Font().SetSize(10);
    File_RatedVoltageUiLabel = design::Place<TUiLabel>(this, "File_RatedVoltageUiLabel",
        {436, 548, 220, 20});
    File_RatedVoltageUiLabel->SetCaption(QStringLiteral("Rated Voltage:"));
    File_RatedVoltageUiLabel->Font().SetSize(10);
    File_HPUiLabel = design::Place<TUiLabel>(this, "File_HPUiLabel", {436, 572, 220, 20});
    File_HPUiLabel->SetCaption(QStringLiteral("kW ( Hp ):"));
    File_HPUiLabel->Font().SetSize(10);
    FnameUiLabel = design::Place<TUiLabel>(this, "FnameUiLabel", {436, 596, 220, 20});
    FnameUiLabel->SetCaption(QStringLiteral("File Name:"));
    FnameUiLabel->Font().SetSize(10);
    FileNameLabel = design::Place<QLabel>(this, "FileNameLabel", {436, 620, 220, 20});
    FileNameLabel->setWordWrap(true);
    DriveProStringGrid = design::Grid(this, "DriveProStringGrid", {864, 8, 460, 200}, 13, 2);
    SubDriveProStringGrid = design::Grid(this, "SubDriveProStringGrid", {864, 212, 460, 200}, 13,
        51);
    FileProStringGrid = design::Grid(this, "FileProStringGrid", {864, 416, 460, 200}, 13, 2);
    SubFileProStringGrid = design::Grid(this, "SubFileProStringGrid", {1332, 8, 460, 200}, 13, 51);
    File2ProStringGrid = design::Grid(this, "File2ProStringGrid", {1332, 212, 460, 200}, 12, 2);
    CompareProStringGrid = design::Grid(this, "CompareProStringGrid", {1332, 416, 460, 200}, 11, 2);
    CompInfoProStringGrid = design::Grid(this, "CompInfoProStringGrid", {1800, 8, 460, 200}, 6, 4);
    StatusLine = design::Place<TStatusBar>(this, "StatusLine", {0, 678, 1000, 22},
        QList<int>{760, 70, 170});
    ReadfromKeypad = new TMenuItem(QStringLiteral("Read from Keypad"), this);
    ReadfromKeypad->setObjectName(QStringLiteral("ReadfromKeypad"));
    ShowReservedParameters = new TMenuItem(QStringLiteral("Show Reserved Parameters"), this);
    ShowReservedParameters->setObjectName(QStringLiteral("ShowReservedParameters"));
    ShowReservedParameters->setEnabled(false);
    ResetParameter = new TMenuItem(QStringLiteral("Reset the parameters to factory default"), this);
    ResetParameter->setObjectName(QStringLiteral("ResetParameter"));
    ResetParameter->setEnabled(false);
    HideUnit = new TMenuItem(QStringLiteral("Unit"), this);
    HideUnit->setObjectName(QStringLiteral("HideUnit"));
    HideUnit->setCheckable(true);
    HideDefault = new TMenuItem(QStringLiteral("Default"), this);
    HideDefault->setObjectName(QStringLiteral("HideDefault"));
    HideDefault->setCheckable(true);
    ParaTreeView = design::Place<QTreeWidget>(this, "ParaTreeView", {8, 632, 420, 40});
    ParaTreeView->setHeaderHidden(true);
    ParaTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParaTreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Drive")}));
    ParaTreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("File")}));
    RxTimer = design::Timer(this, "RxTimer", 1);
    SystemTimer = design::Timer(this, "SystemTimer", 1000);

    // The whole table and its group view share one place on each table tab.
    auto pagesOf = [this](QWidget* sheet, const char* name, TProStringGrid* all,
                          TProStringGrid* sub) {
        auto* pages = new QTabWidget(sheet);
        pages->setObjectName(QString::fromLatin1(name));
        pages->addTab(all, QStringLiteral("All"));
        pages->addTab(sub, QStringLiteral("Sub"));
        pages->tabBar()->hide();
        pages->setCurrentIndex(0);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pages);
        return pages;
    };
    DrivePageControl = pagesOf(DriveTabSheet, "DrivePageControl", DriveProStringGrid,
                               SubDriveProStringGrid);
    FilePageControl = pagesOf(FileTabSheet, "FilePageControl", FileProStringGrid,
                              SubFileProStringGrid);
    for (auto [sheet, grid] : {std::pair<QWidget*, QWidget*>{File2TabSheet, File2ProStringGrid},
                               {CompareTabSheet, CompareProStringGrid}}) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    }

    // Step 2: the table tabs appear when their tables are filled.
    for (QWidget* page : {DriveTabSheet, FileTabSheet, File2TabSheet, CompareTabSheet,
                          PrintTabSheet})
        PageControl1->setTabVisible(PageControl1->indexOf(page), false);
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid, File2ProStringGrid})
        LayOutParameterGrid(grid, grid->ColCount(), false);
    LayOutParameterGrid(CompareProStringGrid, CompareProStringGrid->ColCount(), true);
    for (TProStringGrid* grid : {DriveProStringGrid, SubDriveProStringGrid, FileProStringGrid,
                                 SubFileProStringGrid}) {
        grid->AddCheckBox(0, 0, false, false);
        // The boxes stand in the fixed column; its release reports the state before the click.
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SortSettings()->SetFixedCols(true);
    }
    StatusLine->SetPanelText(1, QStringLiteral("Off - Line"));
    Names.FillBuiltIn();

    WireGrids();
    ReadDriveTransparentButton->OnClick = [this](QObject* s) { ReadDriveTransparentButtonClick(s); };
    WriteCheckTransparentButton->OnClick = [this](QObject* s) { WriteCheckTransparentButtonClick(s); };
    WriteAllTransparentButton->OnClick = [this](QObject* s) { WriteAllTransparentButtonClick(s); };
    connect(ResetParameter, &QAction::triggered, this, [this] { ResetParameterClick(ResetParameter); });
    connect(ShowReservedParameters, &QAction::triggered, this,
            [this] { ShowReservedParametersClick(ShowReservedParameters); });
    connect(RxTimer, &QTimer::timeout, this, [this] { RxTimerTimer(RxTimer); });
}
