#pragma once
// The "Trend" window: an eight-channel value trend and a four-line logic trend fed from the main
// window's status record, with the drive's state lamps, its fault block, a status grid, cursor
// read-out, zoom, recordings, screen pictures and printing. The main window and its link change
// it only through the methods below the widgets (ScopeShell.cpp): the link's pauses, the drive's
// identity and the per-series set-up; they never reach its widgets. Its handlers live by concern:
// ScopeProject.cpp (channel binding, default.prj), ScopeData.cpp (the live data path),
// ScopeView.cpp (cursor, scrolling, zoom, colours, closing), ScopeFiles.cpp (recordings,
// pictures, printing).
#include "app/link/LinkRecords.h"
#include "platform/FileDialogs.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollBar;
class QTabWidget;
class QTimer;
class QWidget;
class TGaLED;
class TGaTrend;
class TMenuItem;
class TProStringGrid;
class TTransparentButton;
class TUiLabel;
class TUiPowerButton;
struct TSeriesRecord;
struct TSeriesTexts;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }

class TScopeForm : public QDialog {
    Q_OBJECT
public:
    explicit TScopeForm(QWidget* parent = nullptr);
    ~TScopeForm() override;

    TUiPowerButton* StartUiPowerButton = nullptr;
    TUiLabel* DispDriveUiLabel = nullptr;
    TUiLabel* DispVersionUiLabel = nullptr;
    TUiLabel* DispRatedCurrentUiLabel = nullptr;
    TUiLabel* DispRatedVoltageUiLabel = nullptr;
    TUiLabel* DispHPUiLabel = nullptr;
    TUiLabel* DriveUiLabel = nullptr;
    TUiLabel* VersionUiLabel = nullptr;
    TUiLabel* RatedCurrentUiLabel = nullptr;
    TUiLabel* RatedVoltageUiLabel = nullptr;
    TUiLabel* HPUiLabel = nullptr;
    TTransparentButton* SaveScopeDataTransparentButton = nullptr;
    TTransparentButton* LoadScopeDataTransparentButton = nullptr;
    TTransparentButton* SavePICTransparentButton = nullptr;
    TTransparentButton* PrintTransparentButton = nullptr;
    TTransparentButton* KeypadTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* ClearTransparentButton = nullptr;
    TTransparentButton* OptionTransparentButton = nullptr;
    TTransparentButton* CursorTransparentButton = nullptr;
    TTransparentButton* UpTransparentButton = nullptr;
    TTransparentButton* ZoomInTransparentButton = nullptr;
    TTransparentButton* ResetTransparentButton = nullptr;
    TTransparentButton* ZoomOutTransparentButton = nullptr;
    TTransparentButton* DownTransparentButton = nullptr;
    QGroupBox* ChStaGroupBox = nullptr;
    TUiLabel* ChValueUiLabel = nullptr;
    TUiLabel* LogicStaUiLabel = nullptr;
    TUiLabel* RecordUiLabel = nullptr;
    QGroupBox* ChSelGroupBox = nullptr;
    QGroupBox* FaultGroupBox = nullptr;
    TGaLED* ErrCodeGaLED = nullptr;
    QLabel* ErrCodeLabel = nullptr;
    QLabel* ErrDescriptLabel = nullptr;
    TTransparentButton* ErrHistoryTransparentButton = nullptr;
    QGroupBox* StatusGroupBox = nullptr;
    TGaLED* RUNGaLED = nullptr;
    TGaLED* STOPGaLED = nullptr;
    TGaLED* JOGGaLED = nullptr;
    TGaLED* FWDGaLED = nullptr;
    TGaLED* REVGaLED = nullptr;
    TUiPowerButton* Ch1UiPowerButton = nullptr;
    TUiPowerButton* Ch2UiPowerButton = nullptr;
    TUiPowerButton* Ch3UiPowerButton = nullptr;
    TUiPowerButton* Ch4UiPowerButton = nullptr;
    TUiPowerButton* Ch5UiPowerButton = nullptr;
    TUiPowerButton* Ch6UiPowerButton = nullptr;
    TUiPowerButton* Ch7UiPowerButton = nullptr;
    TUiPowerButton* Ch8UiPowerButton = nullptr;
    QComboBox* Ch1ComboBox = nullptr;
    QComboBox* Ch2ComboBox = nullptr;
    QComboBox* Ch3ComboBox = nullptr;
    QComboBox* Ch4ComboBox = nullptr;
    QComboBox* Ch5ComboBox = nullptr;
    QComboBox* Ch6ComboBox = nullptr;
    QComboBox* Ch7ComboBox = nullptr;
    QComboBox* Ch8ComboBox = nullptr;
    QLineEdit* Ch1Edit = nullptr;
    QLineEdit* Ch2Edit = nullptr;
    QLineEdit* Ch3Edit = nullptr;
    QLineEdit* Ch4Edit = nullptr;
    QLineEdit* Ch5Edit = nullptr;
    QLineEdit* Ch6Edit = nullptr;
    QLineEdit* Ch7Edit = nullptr;
    QLineEdit* Ch8Edit = nullptr;
    QLabel* Ch1Panel = nullptr;
    QLabel* Ch2Panel = nullptr;
    QLabel* Ch3Panel = nullptr;
    QLabel* Ch4Panel = nullptr;
    QLabel* Ch5Panel = nullptr;
    QLabel* Ch6Panel = nullptr;
    QLabel* Ch7Panel = nullptr;
    QLabel* Ch8Panel = nullptr;
    QLabel* L1Panel = nullptr;
    QLabel* L2Panel = nullptr;
    QLabel* L3Panel = nullptr;
    QLabel* L4Panel = nullptr;
    QLabel* RUNCmdLabel = nullptr;
    QLabel* RUNStaLabel = nullptr;
    QLabel* FWDCmdLabel = nullptr;
    QLabel* FWDStaLabel = nullptr;
    QLabel* RecNoLabel = nullptr;
    QLabel* TotalRecordsLabel = nullptr;
    QLabel* RecTimeLabel = nullptr;
    QTabWidget* InfoPageControl = nullptr;
    QWidget* TrendTabSheet = nullptr;
    QWidget* StatusTabSheet = nullptr;
    TProStringGrid* InfoProStringGrid = nullptr;
    QScrollBar* TrendScrollBar = nullptr;
    QTimer* GetDataTimer = nullptr;
    QTimer* ButtonTimer = nullptr;
    QLabel* Image1 = nullptr; // hidden; keeps the last screen picture in Picture
    QImage Picture;
    QMenuBar* MainMenu1 = nullptr;
    TMenuItem* SaveBMP = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* LoadFileToScope = nullptr;
    TMenuItem* SaveScopeToFile = nullptr;
    TMenuItem* ClearScopeData = nullptr;
    TMenuItem* Option1 = nullptr;
    TMenuItem* KeyPad = nullptr;
    TMenuItem* Print = nullptr;
    QColorDialog* ColorDialog1 = nullptr;
    std::unique_ptr<platform::TFileDialog> SaveDialog1;
    std::unique_ptr<platform::TFileDialog> OpenDialog1;

    TGaTrend* GaTrend1 = nullptr; // the eight-channel value trend
    TGaTrend* GaTrend2 = nullptr; // the logic trend below it

    // The status value each channel shows, channels 1..8 (element 0 unused). -1: the channel's
    // list has no selection, so the channel is bound to no status value.
    std::array<int, 9> ChannelItem {};
    // A stored choice of each channel (1..8) that its list does not hold yet: kept as read and
    // written back unchanged until a series' list holds it or the user picks; -1 when none.
    std::array<int, 9> PendingChoice {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    quint8 LogicTrendPrimed = 0;
    quint16 RunLevel = 0;
    quint16 DirectionLevel = 0;
    quint8 RepeatTicks = 0;
    quint8 RepeatUp = 0;

    // ---- channel binding and default.prj (ScopeProject.cpp) ----
    void LoadProject(const QString& FileName);
    void ChangeChanelSetting(quint8 Channel);
    // Selects `index` in the list of `Channel` and binds the channel to it; an index the list
    // does not hold leaves the channel unbound and is kept as its pending choice.
    void TakeChannelChoice(quint8 Channel, int index);

    // ---- the live data path (ScopeData.cpp) ----
    void StartUiPowerButtonClick(QObject* Sender = nullptr);
    // Start off, the data timer stopped, the recording ended, the scroll bar free.
    void StopRecording();
    void GetDataTimerTimer();
    void ProcessScopeData(ADDRESSINFO R);
    void ProcessLEDstatus(quint8 Series, quint16 Status);
    void ClearTransparentButtonClick(QObject* Sender = nullptr);

    // ---- looking at a recording (ScopeView.cpp) ----
    void GaTrend1NewCursorPos(QObject* Sender = nullptr);
    void GaTrend2NewCursorPos(QObject* Sender = nullptr);
    void GaTrend1MouseMove(int X, int Y);
    void GaTrend1RecNoChanged(QObject* Sender = nullptr);
    void TrendScrollBarChange();
    void ZoomInTransparentButtonClick(QObject* Sender = nullptr);
    void ZoomOutTransparentButtonClick(QObject* Sender = nullptr);
    void ResetTransparentButtonClick(QObject* Sender = nullptr);
    void DownTransparentButtonClick(QObject* Sender = nullptr);
    void RepeatButtonPressed(bool up);
    void ButtonTimerTimer();
    void RepeatButtonReleased();
    void CursorTransparentButtonClick(QObject* Sender = nullptr);
    void ChannelPowerClick(int Channel);
    void ChannelPanelClick(int Channel);
    void LogicPanelClick(int Line);
    void ErrHistoryTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void KeypadTransparentButtonClick(QObject* Sender = nullptr);
    void OptionTransparentButtonClick(QObject* Sender = nullptr);
    void FormClose();

    // ---- recordings, pictures, printing (ScopeFiles.cpp) ----
    void SaveScopeDataTransparentButtonClick(QObject* Sender = nullptr);
    void LoadScopeDataTransparentButtonClick(QObject* Sender = nullptr);
    void SavePICTransparentButtonClick(QObject* Sender = nullptr);
    void PrintTransparentButtonClick(QObject* Sender = nullptr);

    // What the main window and its link ask of the window. Each call leaves the window as its
    // own handlers would; nobody else touches the widgets above.
    // A recording in progress stops when the link times out, and goes on once it answers again.
    void PauseOnTimeout();
    void ResumeAfterTimeout();
    // The link has stored a new status record. Only such a record is a sample of the drive: the
    // timer shows the latest record on every tick, but the value trend records it once, so a
    // line that has gone quiet (replies late, broken or drowned by another master's traffic)
    // leaves no copies of the last values in the recording.
    void NewStatusRecord();
    // The logic trend marks a keypad command the moment it is sent.
    void MarkRunCommand(bool running);
    void MarkDirectionCommand(bool reverse);
    void ShowDrive(const QString& caption);
    void ShowVersion(const QString& version);
    void ShowRating(const QString& current, const QString& voltage, const QString& power);
    void EnableKeypadButton(bool enabled);
    void ShowStatusTab(bool visible);
    // A language switch: the window's text group, and the main window's five drive captions
    // (drive, version, power, rated voltage, rated current) over its own drive labels.
    void ApplyLanguage(const FORMTEXTS& texts, const QStringList& driveCaptions);
    // Channel 1 lists only the five standard names: the drive is of no known series.
    void SetStandardChannels(const QStringList& standard);
    // Renames the channel lists' items in place where they hold these values (RenameItems).
    void RenameChannels(const QStringList& names);
    // Fills the status grid, the eight channel lists (each keeps its choice where it still can)
    // and gives each channel the format and unit of the value its list shows.
    void SetSeries(const TSeriesRecord& series, const TSeriesTexts& texts,
                   const std::array<QString, 16>& formats, const std::array<QString, 16>& units);
    // A language switch once a series is set up: the channel lists' items and the status grid's
    // names in the language's words, every list keeping its choice and every channel what it
    // records.
    void RenameSeries(const TSeriesRecord& series, const TSeriesTexts& texts,
                      const std::array<QString, 16>& units);
    // The channel list the series set-up left, for the windows that offer the same values.
    QStringList ChannelItems() const;
    // What the project file keeps of the window: each channel's switch and chosen value.
    std::array<bool, 8> ChannelsOn() const;
    std::array<int, 8> ChannelChoices() const;
    // A project file's channels (ScopeProjectFile.cpp): the pen widths of the eight trend
    // channels, and an opened project's channel indexes (each channel bound to what its list
    // then shows; an index the list does not hold leaves it without a selection and unbound)
    // and pen widths. A width the option dialog does not offer (1 to 5) is ignored, the
    // channel keeping its own; the widths ignored are returned in channel order.
    std::array<int, 8> PenWidths() const;
    QList<int> TakeProject(const std::array<int, 8>& channels, const std::array<int, 8>& widths);
    // A language export: the texts the window's language controls show now (the three padded
    // group boxes without the one blank each side the switch adds; labels 14-18 the five
    // standard item names of the status grid), and the current series' nine monitor items as
    // the status grid names them.
    FORMTEXTS LanguageTexts();
    std::array<QString, 9> SeriesItemsShown();

    // Channel 1..8 widgets, for the handlers that treat the eight alike.
    std::array<QComboBox*, 8> ChannelBoxes() const;
    std::array<TUiPowerButton*, 8> ChannelPowers() const;
    std::array<QLineEdit*, 8> ChannelEdits() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildDesign();
    windowtexts::WindowTexts LanguageControls();
    void ConnectHandlers();
    void ShowFaultBlock(const ADDRESSINFO& R);
    void FillInfoGrid(const ADDRESSINFO& R);
    // The status grid's value names and units of the series.
    void ShowStatusGrid(const TSeriesRecord& series, const TSeriesTexts& texts,
                        const std::array<QString, 16>& units);
    void ShowCursorTime(const QString& recNo, double time);

    bool statusNews_ = false; // a status record came that the trend has not sampled
};

extern TScopeForm* ScopeForm;
