#pragma once
// The main window: toolbar, menus, drive information, link status and the history pane. This
// file holds its design and the members the other windows use; the link and the handlers come
// with the main window's own work.
#include "app/MenuItem.h"
#include "app/StatusBar.h"
#include "components/gauges/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"

#include <QMainWindow>
#include <QString>

class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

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

    // Link timers (1 ms, stopped at design).
    QTimer* TxTimer = nullptr;
    QTimer* RxTimer = nullptr;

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

    // Members the other windows read and write.
    quint8 OperatingMode = 1;      // 1 main .. 8 PID
    quint8 LangEditClickCount = 0; // right-button releases counted on transparent buttons
    quint8 KeypadStartPage = 0;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildPanes();
    void BuildDriveLabels();
    TMenuItem* Item(QMenu* menu, const char* name, const QString& caption);
    QActionGroup* LanguageGroup = nullptr;
};

extern TMainForm* MainForm;
