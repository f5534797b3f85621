#pragma once
// The "Monitor" window: two status values on meters of the user's kind (angular, thermometer or
// horizontal), a needle meter and a one-channel trend, all following the main window's status
// record while sampling runs. It sends no frames. Callers rely on: every gauge's range grows
// with the raw values by fixed rules (whole units on the needle meter, no headroom on the bar
// meters, a tenth on the trend), a list index the present list does not hold leaves its meter
// unbound (never an index into the status record), and the four choices survive a restart
// through "[Monitor Form]" of default.prj. The main window changes it only through the methods
// below the members (MonitorShell.cpp).
#include "app/link/LinkRecords.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TGaHMeter;
class TGaThermometer;
class TGaTrend;
class TTransparentButton;
class TUiAngularMeter;
class TUiLabel;
class TUiMeter;
class TUiPowerButton;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }

class TMonitorForm : public QDialog {
    Q_OBJECT
public:
    explicit TMonitorForm(QWidget* parent = nullptr);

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
    TTransparentButton* KeypadTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TTransparentButton* OptionTransparentButton = nullptr;
    TTransparentButton* ClearTransparentButton = nullptr;
    TTransparentButton* CussorTransparentButton = nullptr;
    TTransparentButton* MeterTransparentButton = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* Panel7 = nullptr;
    QWidget* Panel8 = nullptr;
    QWidget* Panel9 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    TUiAngularMeter* UiAngularMeter1st = nullptr;
    TUiAngularMeter* UiAngularMeter2nd = nullptr;
    TGaThermometer* GaThermometer1st = nullptr;
    TGaThermometer* GaThermometer2nd = nullptr;
    TGaHMeter* GaHMeter1st = nullptr;
    TGaHMeter* GaHMeter2nd = nullptr;
    TUiMeter* UiMeter = nullptr;
    QComboBox* ComboBox1st = nullptr;
    QComboBox* ComboBox2nd = nullptr;
    QComboBox* UiMeterComboBox = nullptr;
    QComboBox* Ch1ComboBox = nullptr;
    QPushButton* Select1stBitBtn = nullptr;
    QPushButton* Select2ndBitBtn = nullptr;
    QLabel* Meter1stValueLabel = nullptr;
    QLabel* Meter2ndValueLabel = nullptr;
    QLineEdit* Ch1LabeledEdit = nullptr;
    QLabel* Ch1EditLabel = nullptr; // the edit's label, "Cursor Value"
    QLabel* Label1 = nullptr;
    QTimer* GetDataTimer = nullptr;
    TGaTrend* GaTrend1 = nullptr; // the small trend of the monitored value

    // The status value each gauge shows; -1 while its list has no selection.
    int Meter1stIndex = 0;
    int Meter2ndIndex = 1;
    int Meter3rdIndex = 2;
    int TrendIndex = 3;
    quint8 Meter1stDecimals = 2;
    quint8 Meter2ndDecimals = 0;
    // A stored choice of each list (1st, 2nd, dial, trend) that the list does not hold yet: kept
    // as read and written back unchanged until a series' list holds it or the user picks; -1
    // when there is none.
    std::array<int, 4> PendingChoices {-1, -1, -1, -1};

    void LoadProject(const QString& FileName);
    void StartUiPowerButtonClick(QObject* Sender = nullptr);
    void GetDataTimerTimer(QObject* Sender = nullptr);
    void ProcessScopeData(ADDRESSINFO Info);
    // Close-up handlers: the list's current selection becomes the gauge's value. The per-series
    // set-up and the project reader call them after setting the selection.
    void ComboBox1stCloseUp(QObject* Sender = nullptr);
    void ComboBox2ndCloseUp(QObject* Sender = nullptr);
    void UiMeterComboBoxCloseUp(QObject* Sender = nullptr);
    void Ch1ComboBoxCloseUp(QObject* Sender = nullptr);
    void Select1stBitBtnClick(QObject* Sender = nullptr);
    void Select2ndBitBtnClick(QObject* Sender = nullptr);
    void MeterTransparentButtonClick(QObject* Sender = nullptr);
    void OptionTransparentButtonClick(QObject* Sender = nullptr);
    void GaTrend1NewCursorPos(QObject* Sender = nullptr);
    void ClearTransparentButtonClick(QObject* Sender = nullptr);
    void CussorTransparentButtonClick(QObject* Sender = nullptr);
    void KeypadTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);

    // What the main window asks of the window; nobody else touches the widgets above.
    void ShowDrive(const QString& caption);
    void ShowVersion(const QString& version);
    void ShowRating(const QString& current, const QString& voltage, const QString& power);
    void EnableKeypadButton(bool enabled);
    // Sampling stops when the link times out, and goes on once it answers again, as the trend
    // window's does: the gauges keep the last values and the trend shows the gap.
    void PauseOnTimeout();
    void ResumeAfterTimeout();
    // The link has stored a new status record; only such a record is a sample of the trend (the
    // gauges show the latest record on every tick).
    void NewStatusRecord();
    // A language switch: the window's text group, and the main window's five drive captions
    // (drive, version, power, rated voltage, rated current) over its own drive labels.
    void ApplyLanguage(const FORMTEXTS& texts, const QStringList& driveCaptions);
    // Refills the four value lists with the identified series' channel names, each keeping its
    // choice where it still can, and lets each list's close-up show the choice.
    void SetSeriesChannels(const QStringList& names);
    // A language switch: the four lists' items renamed in place where they hold these values,
    // each keeping its choice and its meter what it shows.
    void RenameChannels(const QStringList& names);
    // What the project file keeps: the chosen value of the two meters, the dial and channel 1.
    std::array<int, 4> MeterChoices() const;
    // A project file's monitor set-up (MonitorProjectFile.cpp): the kind each meter shows now
    // (1 angular, 2 thermometer, 3 horizontal, by the page it shows), and an opened project's
    // four list indexes (each followed by its close-up; one the list does not hold leaves it
    // without a selection) and meter kinds (each followed by its Select button's handler).
    std::array<int, 2> MeterKinds() const;
    void TakeProject(const std::array<int, 4>& indexes, const std::array<quint8, 2>& kinds);
    // Selects `index` in list m (0..3) and runs its close-up; an index the list does not hold
    // leaves it without a selection and is kept as the list's pending choice.
    void TakeChoice(int m, int index);
    // The texts the window's language controls show now, for a language export.
    FORMTEXTS LanguageTexts();

protected:
    void BuildDesign();
    void ConnectHandlers();
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Meter;
    Meter MeterOf(int which);
    void CloseUp(int which);
    void SelectKind(int which);
    // A meter's maximum as the meter-type dialog's field shows it (empty for none).
    static QString MaximumText(double maximum);
    // The largest maximum a channel with this divisor can show: its 16-bit register's range.
    static int MaximumLimit(quint8 divisor);
    // Whether a maximum typed into the meter-type dialog is a whole number from 1 to the
    // channel's limit; anything else but an empty field is refused with a message.
    static bool AcceptMaximum(const QString& typed, quint8 divisor);
    windowtexts::WindowTexts LanguageControls();
    void SampleMeter(int which, const ADDRESSINFO& info);
    // The maximum typed into the input box; nothing when it is empty, cancelled or refused.
    std::optional<int> AskMaximum();
    // Value list m (0-3), and its close-up handler, which binds what it shows. A switch rather
    // than a table of member pointers: GCC's sanitizers check such calls wrongly.
    QComboBox* ChoiceList(int m) const;
    void ChoiceCloseUp(int m);

    bool statusNews_ = false;      // a status record came that the trend has not sampled
    bool pausedByTimeout_ = false; // sampling was running when the link timed out
};

extern TMonitorForm* MonitorForm;
