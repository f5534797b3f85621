#pragma once
// The "PID Control" window: the PID parameters of the drive read, edited and written in a grid
// beside the series' block diagram, the drive run and stopped and its state shown on five lamps,
// and four troubleshooting pages with before/after step responses. The main window fills it for
// the drive's series and stops it only through its methods (PidcontrolShell.cpp).
//
// What callers rely on: monitoring (one status poll at a time, RUN and STOP sent by it) runs
// only while no read or write sequence runs; a STOP goes ahead of a status poll that waits for
// its retry; every way the window closes stops its three timers
// and empties the link's queues; the lamps change only on a status word this monitoring read.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class TGaLED;
class TProStringGrid;
class TTransparentButton;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }

class TPIDForm : public QDialog {
    Q_OBJECT
public:
    explicit TPIDForm(QWidget* parent = nullptr);

    TTransparentButton* RUNTransparentButton = nullptr;
    TTransparentButton* STOPTransparentButton = nullptr;
    TTransparentButton* ReadTransparentButton = nullptr;
    TTransparentButton* WriteTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    TGaLED* TroubleGaLED = nullptr;
    TGaLED* Case1GaLED = nullptr;
    TGaLED* Case2GaLED = nullptr;
    TGaLED* Case3GaLED = nullptr;
    TGaLED* Case4GaLED = nullptr;
    TGaLED* PIDGaLED = nullptr;
    TGaLED* RUNGaLED = nullptr;
    TGaLED* STOPGaLED = nullptr;
    TGaLED* JOGGaLED = nullptr;
    TGaLED* FWDGaLED = nullptr;
    TGaLED* REVGaLED = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QPlainTextEdit* Case1Memo = nullptr;
    QPlainTextEdit* Case2Memo = nullptr;
    QPlainTextEdit* Case3Memo = nullptr;
    QPlainTextEdit* Case4Memo = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Image5 = nullptr;
    TProStringGrid* ParaProStringGrid = nullptr;
    QLabel* PIDImage = nullptr;
    QTimer* RdTimer = nullptr;
    QTimer* WrTimer = nullptr;
    QTimer* MonitorTimer = nullptr;

    quint8 ReadRow = 0;
    quint8 RunStopRequest = 0;
    qint32 ParaValue = 0;
    qint32 ParaMax = 0;
    qint32 ParaMin = 0;
    qint32 ParaDefault = 0;

    // Per-series tables, indexed by the series value (PidcontrolTables.cpp): row r of the grid
    // shows entry r-1.
    static constexpr int SeriesRows = 12;
    static constexpr int TableEntries = 14;
    QString RegisterTable[SeriesRows][TableEntries];
    QString PrNoTable[SeriesRows][TableEntries];
    quint8 ParaCount[SeriesRows] {};

    // The hidden PID block diagrams, one per series that has its own.
    QLabel* PIDPictureHarrow = nullptr;
    QLabel* PIDPictureWicket = nullptr;
    QLabel* PIDPictureQuill = nullptr;
    QLabel* PIDPictureCorvel = nullptr;
    QLabel* PIDPicturePennon = nullptr;
    QLabel* PIDPictureRook = nullptr;
    QLabel* PIDPictureRooklet = nullptr;
    // The diagram of a series; a series without its own gets Quill's.
    QLabel* PIDPictureOf(int series) const;

    // What the main window asks of the window when it opens it: the grid and diagram for the
    // drive's series and its read sequence started; and everything stopped when it closes.
    void PrepareForSeries(int series);
    void StopReads();
    // The link has started over (Abort, the set-up command, going off line): every sequence
    // stops for good, the wait window closes and the buttons come back. A write cut off so names
    // the row in flight and the rows after it, which show the drive's values again. A STOP
    // clicked and not yet sent still goes, once.
    void LinkRestarted();
    // A language switch: the window's group of the language texts, the four case notes among them.
    void ApplyLanguage(const FORMTEXTS& texts);
    // The texts the window's language controls show now (labels 12-15 each case memo's lines run together), for a language export.
    FORMTEXTS LanguageTexts();

    // Handlers.
    void ReadTransparentButtonClick(QObject* Sender = nullptr);
    void WriteTransparentButtonClick(QObject* Sender = nullptr);
    void ExitTransparentButtonClick(QObject* Sender = nullptr);
    void RUNTransparentButtonClick(QObject* Sender = nullptr);
    void STOPTransparentButtonClick(QObject* Sender = nullptr);
    void Case1GaLEDClick(QObject* Sender = nullptr);
    void Case2GaLEDClick(QObject* Sender = nullptr);
    void Case3GaLEDClick(QObject* Sender = nullptr);
    void Case4GaLEDClick(QObject* Sender = nullptr);
    void ParaProStringGridDblClickCell(TProStringGrid* Sender, int ARow, int ACol);
    void RdTimerTimer();
    void WrTimerTimer();
    void MonitorTimerTimer();
    void FormPaint();
    void FormClose();
    // The lamps for status word `status` (bits 0-1 run state, bit 2 JOG, bits 3-4 direction).
    void ShowStatus(quint16 status);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

private:
    windowtexts::WindowTexts LanguageControls();
    void BuildTables();
    void BuildPictures();
    void BuildDesign();
    void ShowCase(int troubleCase);
    bool RefuseOffLine();
    void StopAll();
    // Queues the RUN the user clicked, if one waits; true when one was queued.
    bool QueueRun();
    void StartMonitor();
    // A note wraps between words only, and its box is never narrower than its longest word.
    static void SetNote(QPlainTextEdit* memo, const QString& text);

    int series_ = -1;
    int writtenRow_ = 0;
    QStringList refused_;
    // By grid row, the Data the drive last reported (read, or a write it echoed), kUnread where
    // nothing is known: what a row the write did not set shows again.
    QStringList driveData_;
    void RememberDriveData(int row, const QString& data);
    // A write not confirmed: the row shows the drive's value, or kUnread when the drive may or
    // may not have taken it.
    void WriteNotConfirmed(int row, bool unknown);
    // A link restart cut the write off: the rows not set are in refused_.
    bool writeCutOff_ = false;
    bool pollSent_ = false; // the next tick's ReplyValues[0] is this monitoring's status word
};

extern TPIDForm* PIDForm;
