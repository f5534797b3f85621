#pragma once
// The main window: toolbar, menus, drive information, link status and the history pane. It
// owns the drive link (TMainFormLink, app/link/) and the model catalogue.
#include "app/design/MenuItem.h"
#include "app/design/StatusBar.h"
#include "app/link/MainFormLink.h"
#include "drive/ModelCatalogue.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <QString>

class QActionGroup;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class TSingleInstance;
namespace platform { class PortWatcher; }

class TMainForm : public QMainWindow, public TMainFormLink {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Toolbar.
    QWidget* ToolPanel = nullptr;
    TTransparentButton* ComSetupTransparentButton = nullptr;
    TTransparentButton* OpenTransparentButton = nullptr;
    TTransparentButton* SaveTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* QuickSetupTransparentButton = nullptr;
    TTransparentButton* ParameterTransparentButton = nullptr;
    TTransparentButton* AdvanceTransparentButton = nullptr;
    TTransparentButton* KeypadTransparentButton = nullptr;
    TTransparentButton* TrendTransparentButton = nullptr;
    TTransparentButton* MonitorTransparentButton = nullptr;
    TTransparentButton* LangTransparentButton = nullptr; // "Save Lang", hidden until the code
    QFrame* Bevel4 = nullptr; // shown with LangTransparentButton

    // Drive information and logo.
    QWidget* DrivePanel = nullptr;
    TUiLabel* DispDriveUiLabel = nullptr;
    TUiLabel* DispVersionUiLabel = nullptr;
    TUiLabel* DispHPUiLabel = nullptr;
    TUiLabel* DispRatedVoltageUiLabel = nullptr;
    TUiLabel* DispRatedCurrentUiLabel = nullptr;
    TUiLabel* DriveUiLabel = nullptr;
    TUiLabel* VersionUiLabel = nullptr;
    TUiLabel* HPUiLabel = nullptr;
    TUiLabel* RatedVoltageUiLabel = nullptr;
    TUiLabel* RatedCurrentUiLabel = nullptr;
    QLabel* LogoImage = nullptr;

    // Link status: the LED reads "On Line" or "Off Line"; the bar shows link activity.
    TGaLED* ComStatusGaLED = nullptr;
    TUiIndicator* ComStatusUiIndicator = nullptr;

    // History pane and status bar.
    QFrame* MessagePanel = nullptr;
    QLabel* HistMsgLabel = nullptr;
    QPlainTextEdit* MessageMemo = nullptr;
    TStatusBar* StatusLine = nullptr;

    // The hidden series pictures.
    QLabel* HarrowImage = nullptr;
    QLabel* WicketImage = nullptr;
    QLabel* QuillImage = nullptr;
    QLabel* TansyImage = nullptr;
    QLabel* CorvelImage = nullptr;
    QLabel* PennonImage = nullptr;
    QLabel* RookImage = nullptr;
    QLabel* RookletImage = nullptr;
    QLabel* CorvanImage = nullptr;

    // The model catalogue, built by the constructor.
    TModelCatalogue Catalogue;

    // Menus.
    QMenu* FilesMenu = nullptr;
    QMenu* DriveMenu = nullptr;
    QMenu* DiagnosticMenu = nullptr;
    QMenu* OptionsMenu = nullptr;
    QMenu* HelpsMenu = nullptr;
    QMenu* SetupLanguage = nullptr;
    TMenuItem* FileOpenItem = nullptr;
    TMenuItem* FileSaveItem = nullptr;
    TMenuItem* FileExitItem = nullptr;
    TMenuItem* ComSetup = nullptr;
    TMenuItem* ParameterManagement = nullptr;
    TMenuItem* QuickSetup = nullptr;
    TMenuItem* Advance = nullptr;
    TMenuItem* Keypad = nullptr;
    TMenuItem* Trend = nullptr;
    TMenuItem* Monitor = nullptr;
    TMenuItem* AutoTuning = nullptr;
    TMenuItem* PIDControl = nullptr;
    TMenuItem* MultiStep = nullptr;
    TMenuItem* ChineseT = nullptr;
    TMenuItem* ChineseS = nullptr;
    TMenuItem* Deutsch = nullptr;
    TMenuItem* English = nullptr;
    TMenuItem* French = nullptr;
    TMenuItem* Japanese = nullptr;
    TMenuItem* Korean = nullptr;
    TMenuItem* Portuguese = nullptr;
    TMenuItem* Russian = nullptr;
    TMenuItem* Spanish = nullptr;
    TMenuItem* HelpAboutItem = nullptr;

    // Language editing is on while the language button is visible; once shown it stays.
    bool LanguageEditingOn() const;
    void ShowLanguageEditing();

    // Members the other windows read and write (the link's are in TMainFormLink).
    quint8 LangEditClickCount = 0; // right-button releases counted on transparent buttons
    // The receive monitor's break sequence (column 0 of the advanced tool's break grid).
    QStringList MonitorBreakValues;

    // ---- Serial port recovery, the manuals and the language menu ----
    // Device-change event codes, as the watcher reports them.
    static constexpr quint32 DeviceArrival = 0x8000;
    static constexpr quint32 DeviceRemoveComplete = 0x8004;
    // Raises a device arrival or removal whenever a serial device (or a ports.map path) comes
    // or goes; polled about once a second.
    platform::PortWatcher* PortWatch = nullptr;
    void StartPortWatch();
    void WMDeviceChange(quint32 Code);
    // Help > "Software user manual" and "Drive user manual".
    QMenu* SoftwareUserManual = nullptr;
    TMenuItem* SoftManuCHT = nullptr;
    TMenuItem* SoftManuCHS = nullptr;
    TMenuItem* SoftManuDeu = nullptr;
    TMenuItem* SoftManuEng = nullptr;
    TMenuItem* SoftManuFre = nullptr;
    TMenuItem* SoftManuJap = nullptr;
    TMenuItem* SoftManuKor = nullptr;
    TMenuItem* SoftManuPor = nullptr;
    TMenuItem* SoftManuRus = nullptr;
    TMenuItem* Spanish1 = nullptr;
    TMenuItem* UserManual = nullptr;
    void OpenSoftwareUserManual(quint8 Number);
    void SoftManuCHTClick(QObject* Sender = nullptr);
    void SoftManuCHSClick(QObject* Sender = nullptr);
    void SoftManuDeuClick(QObject* Sender = nullptr);
    void SoftManuEngClick(QObject* Sender = nullptr);
    void SoftManuFreClick(QObject* Sender = nullptr);
    void SoftManuJapClick(QObject* Sender = nullptr);
    void SoftManuKorClick(QObject* Sender = nullptr);
    void SoftManuPorClick(QObject* Sender = nullptr);
    void SoftManuRusClick(QObject* Sender = nullptr);
    void Spanish1Click(QObject* Sender = nullptr);
    void UserManualClick(QObject* Sender = nullptr);
    // Options > "Setup Language": load the item's file, then apply it to every window.
    void ChineseTClick(QObject* Sender = nullptr);
    void ChineseSClick(QObject* Sender = nullptr);
    void DeutschClick(QObject* Sender = nullptr);
    void EnglishClick(QObject* Sender = nullptr);
    void RussianClick(QObject* Sender = nullptr);
    void ChangeLanguage();
    // The five drive captions (drive, version, power, rated voltage, rated current) in the
    // language shown, which the tool windows show with the same texts.
    QStringList DriveCaptions() const;
    // The size the window opens at, and returns to when a language's texts need no more.
    static QSize DesignSize() { return QSize(1024, 740); }
    // The item that carried the check mark when the language menu opened: a choice whose file
    // fails gives the mark back to it.
    QAction* LanguageCheckedBefore = nullptr;
    void WireManualItems();
    void WireLanguageItems();

    // The single instance: false when another instance runs (it has been asked to come
    // forward; this one must end without writing anything).
    bool FormCreate();
    // Takes over the lock that the program entry acquired before it built any window.
    void AdoptInstance(std::unique_ptr<TSingleInstance> instance);

    void Initial() override;
    void ShowHistoryMsg(const QString& Msg) override;
    void ShowFocusForm(int Mode) override;
    void ComStatusGaLEDDblClick(QObject* Sender = nullptr);
    void MessagePanelResize();
    void FileExit(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void InitialDrive() override;
    // The language switch's part of the series set-up: the value lists of the trend and the
    // monitor and the trend's status grid renamed in the language's words.
    void RenameSeriesValues();
    void ProcessIdInfo() override;
    void SaveProject();

    // ---- Project files and the language export (MainFormProject.cpp, MainFormLangExport.cpp)
    // File > Save and the Save button: the 37-line project file of what the windows hold now.
    void SaveTransparentButtonClick(QObject* Sender = nullptr);
    void FileSave(QObject* Sender = nullptr);
    // File > Open and the Open button: a project file read and checked whole, then restored
    // into the set-up dialog, the monitor, the scope and the quick-setup wizard; a damaged file
    // changes nothing. A running link keeps its framing.
    void OpenTransparentButtonClick(QObject* Sender = nullptr);
    void FileOpen(QObject* Sender = nullptr);
    // "Save Lang": the texts every window shows now, written as a language file.
    void LangTransparentButtonClick(QObject* Sender = nullptr);
    platform::TFileDialog SaveDialog {platform::TFileDialog::Kind::Save, this};
    platform::TFileDialog OpenDialog {platform::TFileDialog::Kind::Open, this};
    platform::TFileDialog LangSaveDialog {platform::TFileDialog::Kind::Save, this};
    // The close sequence (also run by the window's close event).
    void FormClose();
    // Log-out, shutdown, SIGTERM or SIGHUP: the close sequence with no question and no box (a
    // settings file that cannot be written is reported on standard error), then the program ends.
    void EndSession();
    // The link LED reads "On Line".
    bool IsOnLine() const;

    // ---- Tool-window launchers (MainFormLaunchers.cpp) --------------------------------------
    // Toolbar buttons and menu items with the same effect share one handler.
    void ComSetupTransparentButtonClick(QObject* Sender = nullptr);
    void ComSetupClick(QObject* Sender = nullptr);
    void ParameterTransparentButtonClick(QObject* Sender = nullptr);
    void ParameterManagementClick(QObject* Sender = nullptr);
    void QuickSetupTransparentButtonClick(QObject* Sender = nullptr);
    void QuickSetupClick(QObject* Sender = nullptr);
    void AdvanceTransparentButtonClick(QObject* Sender = nullptr);
    void AdvanceClick(QObject* Sender = nullptr);
    void KeypadTransparentButtonClick(QObject* Sender = nullptr);
    void KeypadClick(QObject* Sender = nullptr);
    void TrendTransparentButtonClick(QObject* Sender = nullptr);
    void TrendClick(QObject* Sender = nullptr);
    void MonitorTransparentButtonClick(QObject* Sender = nullptr);
    void MonitorClick(QObject* Sender = nullptr);
    void AutoTuningClick(QObject* Sender = nullptr);
    void PIDControlClick(QObject* Sender = nullptr);
    void MultiStepClick(QObject* Sender = nullptr);
    void HelpAbout(QObject* Sender = nullptr);
    void ShowHint(QObject* Sender = nullptr);
    void HelpSearch(QObject* Sender = nullptr);
    void HelpHowToUse(QObject* Sender = nullptr);
    void NewTransparentButtonClick(QObject* Sender = nullptr);
    // The hand-over of the link around a tool window: traffic stops before it opens and starts
    // again after it closes, but only while the link is on line.
    void LinkPause();
    void LinkResume();
    // Caption editing in place (MainFormCaptionEdit.cpp): a right-button release while language
    // editing is on.
    void DispDriveUiLabelMouseUp(QObject* Sender, platform::TMouseButton Button,
                                 platform::TShiftState Shift, int X, int Y);
    void DispVersionUiLabelMouseUp(QObject* Sender, platform::TMouseButton Button,
                                   platform::TShiftState Shift, int X, int Y);
    void DispHPUiLabelMouseUp(QObject* Sender, platform::TMouseButton Button,
                              platform::TShiftState Shift, int X, int Y);
    void DispRatedVoltageUiLabelMouseUp(QObject* Sender, platform::TMouseButton Button,
                                        platform::TShiftState Shift, int X, int Y);
    void DispRatedCurrentUiLabelMouseUp(QObject* Sender, platform::TMouseButton Button,
                                        platform::TShiftState Shift, int X, int Y);
    void ComSetupTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                          platform::TShiftState Shift, int X, int Y);
    void ExitTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                      platform::TShiftState Shift, int X, int Y);
    void QuickSetupTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                            platform::TShiftState Shift, int X, int Y);
    void ParameterTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                           platform::TShiftState Shift, int X, int Y);
    void AdvanceTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                         platform::TShiftState Shift, int X, int Y);
    void KeypadTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                        platform::TShiftState Shift, int X, int Y);
    void TrendTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                       platform::TShiftState Shift, int X, int Y);
    void MonitorTransparentButtonMouseUp(QObject* Sender, platform::TMouseButton Button,
                                         platform::TShiftState Shift, int X, int Y);
private:
    void ConnectLaunchers();
    void ConnectProjectFiles();
    void ConnectCaptionEditing();
    void CloseKeypadForm();
    void FillAutoTuning(int series);
    void FillPID(int series);
    void OpenTuningWindow(quint8 mode, QDialog* window, const std::function<void(int)>& fill,
                          const std::function<void()>& stopReads);
    void EditDriveLabel(TUiLabel* label, int index, platform::TMouseButton Button);
    void EditButtonCaption(TTransparentButton* button, platform::TMouseButton Button);
    // ---- end of the launchers ---------------------------------------------------------------

protected:
    void closeEvent(QCloseEvent* event) override;
    // The history pane's resize: the memo follows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The link's effects on the windows.
    void StepActivityIndicator() override;
    bool LinkLedOnLine() const override;
    void ShowOnLine() override;
    void ShowOffLine() override;
    int BrandVariant() const override;
    QString MsgText(int i) const override;
    QString DecimalSeparator() const override;
    void TimeoutOnWindows() override;
    void ResumeOnWindows() override;
    void ShowCommNotice(bool show) override;
    void ShowPortFailure(const QString& text) override;
    int AskAfterTimeouts(bool ignoreVisible) override;
    bool ProgressShowing() const override;
    bool WriteCheckShowing() const override;
    void AbortProgress() override;
    void CloseInitialForm() override;
    void StopKeypadDataTimer() override;
    void IdentifiedOnWindows(const QString& versionText) override;
    void SeriesVersion(const QString& versionText) override;
    void IdentificationEnded() override;
    void StatusPollOnWindows() override;
    void AltIdentifyOnWindows(const QString& drive, const QString& power) override;
    void AltVersionOnWindows(const QString& version) override;
    void KeypadWordsOnWindows(qint8 kind) override;
    void SetGroupName(int series, int group, const QString& name) override;
    QString Series3ParameterName(int group, int index) const override;
    void KeypadReadDone() override;
    QString KeypadFaultName(int code) const override;
    void AdvanceLogSend() override;
    bool AdvanceTimeout() override;
    void AdvanceError(TReplyVerdict verdict) override;
    void AdvanceStop() override;
    void AdvanceLogReply() override;
    void AdvanceCommandReply() override;
    void AdvanceMonitorBytes(const QByteArray& bytes) override;

private:
    void BuildSeriesImages();
    void FitToScreen();
    void ApplyTexts();
    void GiveToolbarItemsKeys();
    void MarkLanguage();
    void CopyVersion(const QString& versionText);
    void BuildMenus();
    void BuildToolbar();
    void BuildPanes();
    void BuildDriveLabels();
    TMenuItem* Item(QMenu* menu, const char* name, const QString& caption);
    QActionGroup* LanguageGroup = nullptr;
    std::unique_ptr<TSingleInstance> Instance;
    bool Closed = false;
    // Failures of the close sequence go to standard error: nobody is there to answer a box.
    bool Unattended = false;
};

extern TMainForm* MainForm;
