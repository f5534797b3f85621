#pragma once
// The "AutoTuning" window: the motor data that the drive's auto-tuning needs, read, edited and
// written in a grid, and the tuning run itself, which turns the motor. The main window fills it
// for the drive's series and stops it only through its methods (AutotuningShell.cpp).
//
// What callers rely on: the run never starts without START (and the question for the method
// that asks first); while it runs, Exit, the close box and Escape stay available and end it with
// STOP sent; it ends by itself at its time limits, on a refused request or on a fault the drive
// reports, with STOP sent and an error box; success is reported only after the drive was seen
// running and never after a fault. A run that did not complete leaves nothing armed: once the
// method has been written, the tuning register is written back to its value from before START
// (and a refused write-back is said in the box). Every way the window closes stops its three
// timers and empties the link's queues, so the line goes quiet.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QPixmap;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }
class QLabel;
class QTimer;
class TGa120Meter;
class TGaLED;
class TProStringGrid;
class TTransparentButton;

class TAutoTuningForm : public QDialog {
    Q_OBJECT
public:
    explicit TAutoTuningForm(QWidget* parent = nullptr);

    TTransparentButton* TuneTransparentButton = nullptr;
    TTransparentButton* MotorSelTransparentButton = nullptr;
    TTransparentButton* ReadTransparentButton = nullptr;
    TTransparentButton* WriteTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TGaLED* GaLED1 = nullptr;
    TGaLED* GaLED2 = nullptr;
    TGaLED* GaLED3 = nullptr;
    QLabel* Label4 = nullptr;
    TGaLED* GaLED5 = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QComboBox* TuneParaComboBox = nullptr;
    QLabel* TuneDesLabel = nullptr;
    TGa120Meter* SpeedGa120Meter = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Motor1Image = nullptr; // hidden glyph holders of the motor-select button
    QLabel* Motor2Image = nullptr;
    QTimer* RdTimer = nullptr;
    QTimer* WrTimer = nullptr;
    QTimer* MonitorTimer = nullptr;

    // Per-series tables, indexed by the series value (AutotuningTables.cpp). Row r of the grid
    // shows entry r-1; entry [ParaCount] is the tuning-method register, and for the Corvel series
    // entry 12 is the motor-select register.
    static constexpr int SeriesRows = 12;
    static constexpr int TableEntries = 25;
    QString RegisterTable[SeriesRows][TableEntries];
    QString PrNoTable[SeriesRows][TableEntries];
    QString MotorRegisterTable[2][TableEntries]; // Corvel: motor 1, motor 2
    QString MotorPrNoTable[2][TableEntries];
    qint8 ParaCount[SeriesRows] {};
    // Tuning methods: descriptions and list items, general and for the Corvel series. They come
    // from the language file, and the built-in English stands for a text it leaves empty.
    QString MethodDescTexts[5];
    QString MethodItemTexts[5];
    QString MotorMethodDescTexts[5];
    QString MotorMethodItemTexts[5];
    // Row the read or write sequence is at; -1 (255 as a byte) makes the read start with the
    // Corvel series' motor-select register.
    qint8 ReadRow = 0;
    quint8 TunePhase = 0;
    quint8 TuneStep = 0;

    struct PARAINFO {
        quint16 Value = 0;
        quint16 Max = 0;
        quint16 Min = 0;
        quint16 Attribute = 0;
        quint16 Default = 0;
        QString Description;
        QString Unit;
    };
    PARAINFO ParaInfo;
    // The motor-select register's value as the drive holds it, beside its text in cell (3, 13).
    quint16 MotorSelValue = 1;

    // Time limits of the run, in milliseconds of the platform clock.
    static constexpr qint64 StandstillLimitMs = 30000;
    static constexpr qint64 StartLimitMs = 10000;
    static constexpr qint64 RunLimitMs = 300000;

    // What the main window asks of the window when it opens it: the grid and method list for
    // the drive's series, the drive's picture, and its read sequence started; and everything
    // stopped when it closes.
    void PrepareForSeries(int series, const QPixmap& drivePicture);
    void StopReads();
    // The link has started over (Abort, the set-up command, going off line): every sequence
    // stops for good, the wait window closes and the buttons come back. A run whose STOP was due
    // and not yet sent still sends it, once.
    void LinkRestarted();
    // A language switch: the window's group of the language texts, the method texts included.
    void ApplyLanguage(const FORMTEXTS& texts);
    // The texts the window's language controls show now (labels 6-17 its method texts), for a language export.
    FORMTEXTS LanguageTexts();

    // Handlers.
    void ReadTransparentButtonClick(QObject* Sender = nullptr);
    void WriteTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void MotorSelTransparentButtonClick(QObject* Sender = nullptr);
    void TuneTransparentButtonClick(QObject* Sender = nullptr);
    void TuneParaComboBoxChange(QObject* Sender = nullptr);
    void ParaProStringGridDblClickCell(TProStringGrid* Sender, int ARow, int ACol);
    void RdTimerTimer();
    void WrTimerTimer();
    void MonitorTimerTimer();
    void FormPaint();
    void FormClose();

    bool Tuning() const { return tuning_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

private:
    windowtexts::WindowTexts LanguageControls();
    void BuildTables();
    void BuildDesign();
    void TakeMethodTexts(const FORMTEXTS& texts);
    void FillMethodList();
    // The description of the method the list shows (index from 1), in the loaded language.
    QString MethodDescription(int index) const;
    int Series() const;
    QString TuningRegister() const;
    void SetButtons(bool enabled);
    void ShowMotor(int motor);
    bool RefuseOffLine();
    // The run: queueing one request, its end at a limit or a refusal, and the abort on exit.
    void QueueRun(qint8 kind, const QString& text);
    void FailRun();
    void AbortRun();
    void FinishRun();
    bool RunTimedOut();
    // A limit of a phase in which the motor may turn has passed: the run's STOP is due.
    bool StopDue();
    void StepOne();
    void StopAll();
    // The end of a run that did not complete: the write-back of the tuning register, then the
    // error box and the re-read.
    void EndFailedRun();
    QString RestoreCommand() const;
    QString FailureText(bool restoreRefused) const;

    int series_ = -1;
    bool tuning_ = false;
    bool sawRunning_ = false;
    qint64 phaseStartMs_ = 0;
    QStringList refused_;
    int writtenRow_ = 0;
    bool runRequest_ = false;
    bool failing_ = false;
    bool closing_ = false;
    // The tuning register as the last read found it (the value put back after a run that did not
    // complete); whether a run has written the method the drive may hold now; where the
    // write-back is; and the fault code the drive reported during the run (0: none).
    quint16 methodBefore_ = 0;
    bool methodArmed_ = false;
    bool methodWriteInFlight_ = false;
    enum class Restore { None, Sent, Done, Refused } restore_ = Restore::None;
    quint8 fault_ = 0;
    // The link's status read between two polls of the run, and whether the run goes on after it.
    bool statusPollOut_ = false;
    bool followRun_ = false;
};

extern TAutoTuningForm* AutoTuningForm;
