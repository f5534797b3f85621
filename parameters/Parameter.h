#pragma once
// The "Parameter Management" window: its design and the members that other windows use. The
// main window and its link change it only through the methods below the members
// (ParameterShell.cpp): the link's state, the drive's identity, its timers.
#include <QDialog>
#include "app/design/MenuItem.h"
#include "app/design/StatusBar.h"
#include "parameters/ParameterNames.h"
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QStringList>
#include <array>

class QLabel;
class QPlainTextEdit;
class TFbDirTree21;
class TFbFilelistView28;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TGaLED;
class TProStringGrid;
class TTransparentButton;
class TUiLabel;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }
class QPoint;
namespace paramfile {
struct TParameterTable;
struct TComparisonTable;
}

class TParameterForm : public QDialog {
    Q_OBJECT
public:
    explicit TParameterForm(QWidget* parent = nullptr);

    TTransparentButton* SaveTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* ReadFileTransparentButton = nullptr;
    TTransparentButton* ReadDriveTransparentButton = nullptr;
    TTransparentButton* WriteCheckTransparentButton = nullptr;
    TTransparentButton* WriteAllTransparentButton = nullptr;
    TTransparentButton* CompareTransparentButton = nullptr;
    TTransparentButton* PrintTransparentButton = nullptr;
    QTabWidget* PageControl2 = nullptr;
    TFbDirTree21* FbDirTree = nullptr;
    TFbFilelistView28* FbFilelistView = nullptr;
    QWidget* FolderTabSheet = nullptr;
    QWidget* ParaTabSheet = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* DriveTabSheet = nullptr;
    QWidget* FileTabSheet = nullptr;
    QWidget* File2TabSheet = nullptr;
    QWidget* CompareTabSheet = nullptr;
    QWidget* PrintTabSheet = nullptr;
    TUiLabel* Drive_DriveUiLabel = nullptr;
    TUiLabel* Drive_VersionUiLabel = nullptr;
    TUiLabel* Drive_RatedCurrentUiLabel = nullptr;
    TUiLabel* Drive_RatedVoltageUiLabel = nullptr;
    TUiLabel* Drive_HPUiLabel = nullptr;
    TUiLabel* ModelUiLabel = nullptr;
    TUiLabel* VersionUiLabel = nullptr;
    TUiLabel* RatedCurrentUiLabel = nullptr;
    TUiLabel* RatedVoltageUiLabel = nullptr;
    TUiLabel* HPUiLabel = nullptr;
    TGaLED* RparaGaLED = nullptr;
    TUiLabel* File_DriveUiLabel = nullptr;
    TUiLabel* File_VersionUiLabel = nullptr;
    TUiLabel* File_RatedCurrentUiLabel = nullptr;
    TUiLabel* File_RatedVoltageUiLabel = nullptr;
    TUiLabel* File_HPUiLabel = nullptr;
    // The file table's identity, as its file gives it.
    TUiLabel* ModelFUiLabel = nullptr;
    TUiLabel* VersionFUiLabel = nullptr;
    TUiLabel* RatedCurrentFUiLabel = nullptr;
    TUiLabel* RatedVoltageFUiLabel = nullptr;
    TUiLabel* HPFUiLabel = nullptr;
    TUiLabel* FnameUiLabel = nullptr;
    TUiLabel* CompTypeUiLabel = nullptr; // "Comparison Type:"
    TUiLabel* CompKindLabel = nullptr;
    QWidget* Panel6 = nullptr; // the file table's header
    QLabel* FileNameLabel = nullptr;
    QTabWidget* DrivePageControl = nullptr; // "All" and "Sub", tabs hidden
    QTabWidget* FilePageControl = nullptr;
    TProStringGrid* DriveProStringGrid = nullptr;
    TProStringGrid* SubDriveProStringGrid = nullptr;
    TProStringGrid* FileProStringGrid = nullptr;
    TProStringGrid* SubFileProStringGrid = nullptr;
    TProStringGrid* File2ProStringGrid = nullptr;
    TProStringGrid* CompareProStringGrid = nullptr;
    TProStringGrid* CompInfoProStringGrid = nullptr;
    TStatusBar* StatusLine = nullptr;
    // The menu bar (ParameterMenus.cpp), in its order.
    QMenuBar* MainMenu1 = nullptr;
    TMenuItem* Save = nullptr;
    TMenuItem* Exit = nullptr;
    TMenuItem* WriteSelect = nullptr;
    TMenuItem* WriteAll = nullptr;
    TMenuItem* ResetParameter = nullptr;
    TMenuItem* ReadfromFile = nullptr;
    TMenuItem* ReadfromDrive = nullptr;
    TMenuItem* CompareParameter = nullptr;
    QMenu* HideColumn = nullptr;
    // "Hide Column": checked, the column is hidden in the five parameter grids.
    TMenuItem* HidePrNo = nullptr;
    TMenuItem* HideMODBUS = nullptr;
    TMenuItem* HideDescription = nullptr;
    TMenuItem* HideUnit = nullptr;
    TMenuItem* HideData = nullptr;
    TMenuItem* HideDefault = nullptr;
    TMenuItem* HideMin = nullptr;
    TMenuItem* HideMax = nullptr;
    TMenuItem* HideAttribute = nullptr;
    TMenuItem* ReadfromKeypad = nullptr; // Tag 1 once the access code has been given
    TMenuItem* ShowReservedParameters = nullptr; // enabled by its launcher when the drive allows
    QMenu* TreeViewParaPopupMenu = nullptr;
    TMenuItem* loadPara = nullptr; // Tag: 0 the menu was opened on a drive node, 1 a file node
    TMenuItem* closeTable = nullptr;
    QMenu* CloseTabPopupMenu = nullptr;
    TMenuItem* CloseTab = nullptr;
    QTreeWidget* ParaTreeView = nullptr;
    QPlainTextEdit* SaveMemo = nullptr; // the file writer's line buffer, never shown
    QTimer* RxTimer = nullptr;
    QTimer* SystemTimer = nullptr;

    // The window's copy of the last parameter reply.
    struct PARAINFO {
        quint16 Value = 0;
        quint16 MaxValue = 0;
        quint16 MinValue = 0;
        quint16 Attribute = 0;
        quint16 DefaultValue = 0;
        QString Description;
        QString UnitText;
    };

    // The state of the read loop and the tables. Open to the window's own units and its tests.
    quint8 OpenFromFolderList = 0;
    quint8 CurGroup = 0;
    quint16 CurIndex = 0;
    quint16 CurRow = 0;
    qint32 SelRow = 1;
    qint32 SelCol = 1;
    quint8 ReadPending = 0;
    quint8 ReservedRequested = 0;
    TParameterNames Names; // GroupName and ParaName
    QString TableFileName;
    quint32 DriveTableLoaded = 0;
    quint8 FileSeries = 0;
    quint8 FileGroupCount = 0;
    std::array<quint16, 42> FileGroupSizes {};
    PARAINFO ParaInfo;

    // Reading the drive's table (ParameterRead.cpp).
    void ReadDriveTransparentButtonClick(QObject* Sender = nullptr);
    void RxTimerTimer(QObject* Sender = nullptr);
    void ShowReservedParametersClick(QObject* Sender = nullptr);
    // The view menus (ParameterMenus.cpp).
    void HideColumnClick(TMenuItem* item, int column);
    void HideUnitClick(QObject* Sender = nullptr);
    void HideDefaultClick(QObject* Sender = nullptr);
    void ReadfromDriveClick(QObject* Sender = nullptr);
    void ReadfromFileClick(QObject* Sender = nullptr);
    // A right-button release over the tree: the tree menu at `screenPos` for a node under
    // "Drive" or "File"; false when no menu opens.
    bool ParaTreeViewMouseUp(Qt::MouseButton button, const QPoint& screenPos);
    void loadParaClick(QObject* Sender = nullptr);
    void closeTableClick(QObject* Sender = nullptr);
    void ReadfromKeypadClick(QObject* Sender = nullptr);
    void Panel6Resize(QObject* Sender = nullptr);
    // `path` fitted into `width` pixels of `label`'s font: the middle of the folder part gives
    // way to an ellipsis, the file name stays whole.
    static QString calLabelString(const QLabel* label, const QString& path, int width);

    // Comparison (ParameterCompare.cpp).
    void CompareTransparentButtonClick(QObject* Sender = nullptr);

    // The window's commands (ParameterCommands.cpp).
    void SaveTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void CloseTabClick(QObject* Sender = nullptr);
    void FormClose();
    void PageControl1Change(QObject* Sender = nullptr);
    void FormPaint();
    void SystemTimerTimer(QObject* Sender = nullptr);
    // The status line's clock: the date and the time in the locale's short and long forms.
    static QString ClockText(const QDateTime& at);
    // The clock's texts with every digit the same, one for each digit: the clock panel, as wide
    // as the widest of them, shows every time whole.
    static QStringList ClockWidthTexts();
    // NumLock pressed in the window: panel 1 shows "NUM " while the lock is on.
    void FormKeyDown(int key);
    void FbFilelistViewDblClick(QObject* Sender = nullptr);
    // The parameter files' commands; their bodies come with the parameter files. The save says
    // whether the file was written (false when cancelled, refused or failed).
    bool SaveParameterTableProcess();
    void ReadFileTransparentButtonClick(QObject* Sender = nullptr);
    void PrintTransparentButtonClick(QObject* Sender = nullptr);
    // The tables as their files hold them, and a parsed file applied whole
    // (ParameterFileTables.cpp).
    paramfile::TParameterTable ParameterTableOf(bool drive);
    paramfile::TComparisonTable ComparisonTableOf();
    void ApplyParameterTable(const paramfile::TParameterTable& table, const QString& fileName);
    void ApplyComparisonTable(const paramfile::TComparisonTable& table);
    // Source 0 the drive table, 1 the file table, 2 the comparison; true when it was written.
    bool SaveParameterWorkbook(int source);
    // The grids (ParameterGrids.cpp): colours, ticks, the edit, and the group views.
    void ProcessProStringGridGetCellColor(TProStringGrid* grid, int row, int col,
                                          quint32& background, quint32& text) const;
    void ProcessProStringGridCheckBoxMouseUp(TProStringGrid* grid, int col, int row, bool state);
    void ProcessProStringGridDblClickCell(TProStringGrid* grid, int row, int col);
    // A cell of the drive grid or a group grid selected: SelRow and SelCol name it, and Enter
    // in that grid edits it.
    void ProStringGridSelectCell(TProStringGrid* grid, int col, int row);
    // Shows "All Parameters" or one group of the drive or file table on its "Sub" page.
    void ParaTreeViewChange(QObject* Sender, QTreeWidgetItem* node);
    // The sub grid's rows back into the whole table, matched by register address.
    void CopySubGridBack(TProStringGrid* sub, TProStringGrid* whole);

    // Writing (ParameterWrite.cpp): the chosen rows through the write check, and back.
    void WriteCheckTransparentButtonClick(QObject* Sender = nullptr);
    void WriteAllTransparentButtonClick(QObject* Sender = nullptr);
    void ResetParameterClick(QObject* Sender = nullptr);
    // Mode 1 the ticked rows, mode 2 every writable row; `defaults` writes each row's Default.
    void SelectWriteSource(TProStringGrid* source, int mode, bool defaults);
    // After a run of the write check: the values it confirmed into `source`, rows matched by
    // register address; every other row as the drive last reported it, or unknown.
    void TakeWrittenValues(TProStringGrid* source, TProStringGrid* out);

    // The rows the read loop has written so far (the grid is cut to them when it ends).
    int RowsWritten() const { return CurRow; }
    // The parameters of the last read that got no reply (given up, or never asked because the
    // read ended early); a refusal by the drive is a reply.
    int ParametersNotRead() const { return readTotal_ - readAnswered_; }

    // What the main window and its link ask of the window; nobody else touches its widgets.
    void ShowLinkState(bool onLine); // the status line's "On - Line" / "Off - Line"
    void ShowModel(const QString& caption);
    void ShowVersion(const QString& version);
    void ShowRating(const QString& current, const QString& voltage, const QString& power);
    void AllowReservedParameters(bool allowed);
    // A language switch: the window's text group, and the main window's five drive captions
    // (drive, version, power, rated voltage, rated current) over its own drive labels.
    void ApplyLanguage(const FORMTEXTS& texts, const QStringList& driveCaptions);
    // The texts the window's language controls show now, for a language export.
    FORMTEXTS LanguageTexts();
    // The five drive captions over the drive and the file tables, in the main window's order:
    // drive, version, power, rated voltage, rated current.
    void ShowDriveCaption(int index, const QString& text);
    // The link gave up: a read sequence in progress ends.
    void StopReads();
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window.
    void LinkRestarted();
    // The program closes: nothing of the window runs on.
    void StopTimers();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    windowtexts::WindowTexts LanguageControls();
    // Whether the read takes the reserved group after the ordinary ones.
    bool ReservedOpen() const;
    // The last group the read takes, plus one.
    int GroupLimit() const;
    void WriteGroupTitleRow();
    void WriteParameterRow(quint8 requestError);
    void WriteRefusedRow(quint8 code);
    void AdvanceReadPosition();
    void QueueNextRead();
    // The one end of a read: last group read, a confirmed cancel, or the link given up.
    void EndRead(bool complete);
    // After a read that left parameters without a reply (and was not cancelled): says how many.
    void ReportParametersNotRead();
    void WireGrids();
    void BuildMenus();
    void BuildTableTabs();
    void BuildLeftPages();
    void CompareDriveWithFile();
    void CompareWithDefaults(bool drive);
    void FillInfoRow(int row);
    void ShowComparisonResult();
    void WireCommands();
    // Listens to the link's reply timer: a flag the read waits on may have been raised.
    void HearLink();
    QPointer<QTimer> heard_;
    bool TabShown(QWidget* sheet) const;
    // The link check of the write commands: on line, after the set-up command if need be.
    bool LinkReadyToWrite(bool clearSelections);
    // A file table made for another drive (series, model or version): the user says whether its
    // values may go to the connected drive; true when they may (or the drives are the same).
    bool FileFitsDriveOrConfirmed();
    void WriteTable(int mode);
    // The grid SelRow and SelCol were last set in.
    TProStringGrid* selGrid_ = nullptr; // one of the window's own grids
    bool reading_ = false;
    bool asking_ = false; // the cancel question is up
    bool readCancelled_ = false; // the user confirmed the cancel of the last read
    int readTotal_ = 0; // the parameters the last read was to read
    int readAnswered_ = 0; // of them, those the drive answered (a refusal included)
    // The Data the drive last reported (read, read back, or a write it took), by register
    // address: what a drive-table row shows again when the drive refused the value typed in it.
    QHash<QString, QString> driveValues_;
};

extern TParameterForm* ParameterForm;
