#pragma once
// The "Advance" window, the drive engineer's free-form Modbus terminal: a command list sent
// again and again (page B), the drive's status table (page A), a passive receive monitor and
// the command file that keeps the tool's state between uses.
//
// The tool never frames or sends anything itself: it pushes hex command texts with a request
// kind onto the main window's queue and starts its send timer; the link, in operating mode 6,
// frames them by the options this window hands it as a value (LinkOptions), and hands back every
// exchange through the hooks below (LogSentFrame, ShowCommandReply, ShowReplyError,
// TakeTimeout, MonitorBytes). `SendReady` and `ListRunning` are the two flag bytes the link
// and this window share: the link raises `SendReady` when a request is through, and
// `ListRunning` says whether replies belong to the command list.
//
// Callers rely on: construction reading default.cml (a broken file changes nothing and adds one
// history line on the main window), FormClose stopping every run and writing default.cml
// atomically, SaveFile composing the command file into CmdMemo.
#include <QDialog>
#include "advanced/CommandFile.h"
#include "advanced/HistoryLog.h"
#include "advanced/MonitorMemo.h"
#include "advanced/StatusDecode.h"
#include "app/design/StatusBar.h"
#include "app/link/RequestPolicy.h"
#include "platform/FileDialogs.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class QAction;
class QChart;
class QChartView;
class QCheckBox;
class QKeyEvent;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QValueAxis;
class TGaLED;
class TUpDown;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class TProStringGrid;
class TTransparentButton;

class TAdvanceForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdvanceForm(QWidget* parent = nullptr);
    ~TAdvanceForm() override;

    // What the main window's shell asks of the tool (AdvanceShell.cpp).
    // The port settings in the title: "Advance - Com <port> , BaudRate <baud> , Protocol <
    // <mode> , <data bits> , <parity> , <stop bits> >", in that order.
    void ShowPortSettings(const QStringList& settings);
    // A link time-out longer than the tool's first time-out raises it (ticks shown as "ms").
    void RaiseFirstTimeout(quint32 ticks);
    // The composed command list as the program saves it on close; empty when none was composed.
    QString CommandListText() const;

    // --- design (AdvanceDesign.cpp) -----------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QAction* Open = nullptr;
    QAction* Save = nullptr;
    QAction* Exit = nullptr;
    QAction* Connection = nullptr;
    QAction* Monitor = nullptr;
    QAction* Flasher = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Vorne = nullptr;   // RTU check characters: CRC-16 (checked at start)
    QAction* Orbel = nullptr;   // RTU check characters: Fletcher check bytes
    QMenu* PopupMenu2 = nullptr;
    QAction* byte1 = nullptr;
    QAction* byte2 = nullptr;
    QAction* byte3 = nullptr;
    QAction* byte4 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* ConnectionTabSheet = nullptr;
    QWidget* MonitorTabSheet = nullptr;
    QWidget* FlasherTabSheet = nullptr;

    // Connection page: tool bar, history log, status line.
    TTransparentButton* ProtocolTransparentButton = nullptr;
    TTransparentButton* NewTransparentButton = nullptr;
    TTransparentButton* DelTransparentButton = nullptr;
    TTransparentButton* InsertTransparentButton = nullptr;
    TTransparentButton* RUNTransparentButton = nullptr;
    TTransparentButton* STOPTransparentButton = nullptr;
    TTransparentButton* TimeOutTransparentButton = nullptr;
    TTransparentButton* TimeOut2TransparentButton = nullptr;
    QLabel* RepeatLabel = nullptr;
    QLineEdit* RepeatLabeledEdit = nullptr;
    QLabel* TerCondLabel = nullptr;
    QCheckBox* ErrorCheckBox = nullptr;
    QCheckBox* TimeOutCheckBox = nullptr;
    QCheckBox* AddChksumCheckBox = nullptr;
    QCheckBox* CheckRuleCheckBox = nullptr;
    QPlainTextEdit* CmdMemo = nullptr;
    THistoryLog* MsgRichEdit = nullptr; // the history log, newest line on top, coloured lines
    TTransparentButton* ClearTransparentButton = nullptr;
    QLabel* HistoryLabel = nullptr;
    TStatusBar* StatusLine = nullptr;
    QTabWidget* ConnectionPageControl = nullptr;
    QWidget* PageATabSheet = nullptr;
    QWidget* PageBTabSheet = nullptr;

    // Page A: the drive status table (the series list and the user's "Others" table).
    QComboBox* SelDriveComboBox = nullptr;
    QLineEdit* DefCmdLabeledEdit = nullptr;
    QLineEdit* monitorIDLabeledEdit = nullptr;
    TUpDown* MonitorUpDown = nullptr;
    TProStringGrid* ProStringGrid1 = nullptr;
    // The status LEDs and the drive command buttons above them.
    TGaLED* RUNGaLED = nullptr;
    TGaLED* STOPGaLED = nullptr;
    TGaLED* JOGGaLED = nullptr;
    TGaLED* FWDGaLED = nullptr;
    TGaLED* REVGaLED = nullptr;
    TGaLED* EXTGaLED = nullptr;
    TGaLED* PUGaLED = nullptr;
    QPushButton* RUNButton = nullptr;
    QPushButton* STOPButton = nullptr;
    QPushButton* DIRButton = nullptr;
    QPushButton* JOGButton = nullptr;
    QPushButton* RESETButton = nullptr;
    QPushButton* EFButton = nullptr;
    // The input-command page and the record chart share one place, switched by FigButton.
    QTabWidget* PageControl2 = nullptr;
    QWidget* InputCmdTabSheet = nullptr;
    QWidget* RecordTabSheet = nullptr;
    QPushButton* FigButton = nullptr;

    // Input-command page.
    QLineEdit* IDLabeledEdit = nullptr;
    TUpDown* UpDown1 = nullptr;
    QComboBox* OptionComboBox = nullptr;
    QLineEdit* AddressLabeledEdit = nullptr;
    QLabel* DataLabel = nullptr; // the caption of DataLabeledEdit: "Length" or "Data"
    QLineEdit* DataLabeledEdit = nullptr;
    QPushButton* ChangeHDButton = nullptr;
    TTransparentButton* SendFixTransparentButton = nullptr;
    QLineEdit* InputDataEdit = nullptr;
    QComboBox* InputDataComboBox = nullptr;
    TTransparentButton* SendAnyTransparentButton = nullptr;

    // Record chart.
    QChartView* Chart1View = nullptr;
    QChart* Chart1 = nullptr;
    QValueAxis* Chart1XAxis = nullptr;
    QValueAxis* Chart1YAxis = nullptr;
    QLineSeries* Series[4] {};
    QComboBox* ChComboBox[4] {}; // Ch1ComboBox..Ch4ComboBox
    QPushButton* ChPanel[4] {};  // Ch1Panel..Ch4Panel
    QLineEdit* PointLabeledEdit = nullptr;
    QPushButton* ClearChartButton = nullptr;

    // Page B: the command list.
    TProStringGrid* CmdProStringGrid = nullptr;

    // Monitor page.
    TTransparentButton* RUNmonitorTransparentButton = nullptr;
    TTransparentButton* STOPmonitorTransparentButton = nullptr;
    TTransparentButton* SaveTransparentButton = nullptr;
    TTransparentButton* ClearRecTransparentButton = nullptr;
    TTransparentButton* FontTransparentButton = nullptr;
    TTransparentButton* MprotocolTransparentButton = nullptr;
    TTransparentButton* SearchTransparentButton = nullptr;
    TTransparentButton* ExitTransparentButton = nullptr;
    QRadioButton* LengthLimitRadioButton = nullptr;
    QLineEdit* WordCntLabeledEdit = nullptr;
    QRadioButton* AutoBreakChRadioButton = nullptr;
    TProStringGrid* BreakProStringGrid = nullptr;
    TMonitorMemo* RxMemo = nullptr;    // the last lines received, up to its bound
    QPushButton* Button1 = nullptr; // hidden "Step1"

    // Flasher page.
    QPlainTextEdit* FileMemo = nullptr;
    QPlainTextEdit* FmonitorMemo = nullptr;
    TTransparentButton* FprotocolTransparentButton = nullptr;
    TTransparentButton* LoadFileTransparentButton = nullptr;
    TTransparentButton* FtimeoutTransparentButton = nullptr;
    TTransparentButton* SendFileTransparentButton = nullptr;
    TTransparentButton* StopSendFileTransparentButton = nullptr;
    QProgressBar* SendCGauge = nullptr;

    // The input-command page's reply table.
    TProStringGrid* RxProStringGrid = nullptr;

    QTimer* SendCmdTimer = nullptr;
    QTimer* SendDefCmdTimer = nullptr;
    QTimer* MotTimer = nullptr;

    platform::TFileDialog OpenDialog {platform::TFileDialog::Kind::Open, this};
    platform::TFileDialog CmdSaveDialog {platform::TFileDialog::Kind::Save, this};
    platform::TFileDialog RxSaveDialog {platform::TFileDialog::Kind::Save, this};
    platform::TFileDialog OpenDialog1 {platform::TFileDialog::Kind::Open, this};

    // --- state shared with the link -----------------------------------------------------------
    quint8 SendReady = 1;
    quint8 ListRunning = 0;
    qint8 BreakByteCount = 0;
    quint16 CurrentRow = 0;
    quint16 RepeatLeft = 0;
    quint32 FirstTimeout = 20;
    quint32 SecondTimeout = 0;
    quint8 PendingDriveCommand = 0;
    QStringList RxHexTexts, RxDecTexts, RxBinTexts, RxAsciiTexts;
    TOthersMonitor OthersMonitor;
    QStringList FlashLines;
    quint32 FlashLineCount = 0;
    quint32 FlashLineIndex = 0;

    // --- pages and life cycle (Advance.cpp) ---------------------------------------------------
    void ConnectionClick(QObject* Sender);
    void MonitorClick(QObject* Sender);
    void FlasherClick(QObject* Sender);
    void ExitClick(QObject* Sender);
    void ProtocolTransparentButtonClick(QObject* Sender);
    void VorneClick(QObject* Sender);
    void OrbelClick(QObject* Sender);
    void FormClose();
    void SelDriveComboBoxChange(QObject* Sender);

    // --- command list (CommandList.cpp) -------------------------------------------------------
    void NewTransparentButtonClick(QObject* Sender);
    void DelTransparentButtonClick(QObject* Sender);
    void InsertTransparentButtonClick(QObject* Sender);
    void RUNTransparentButtonClick(QObject* Sender);
    void STOPTransparentButtonClick(QObject* Sender);
    void SendCmdTimerTimer();
    void ClearTransparentButtonClick(QObject* Sender);
    // Page A or B chosen: the row buttons and stop conditions follow the page.
    void ConnectionPageControlChange(QObject* Sender);
    void CmdProStringGridCheckBoxMouseUp(TProStringGrid* Sender, int ACol, int ARow, bool State);
    void CmdProStringGridKeyPress(TProStringGrid* Sender, QChar& Key);
    void CmdProStringGridClickCell(TProStringGrid* Sender, int ARow, int ACol);
    void CmdProStringGridDblClickCell(TProStringGrid* Sender, int ARow, int ACol);
    void TimeOutTransparentButtonClick(QObject* Sender);
    void TimeOut2TransparentButtonClick(QObject* Sender);
    // The time-out dialog's result: `tag` 1 the first time-out, else the second.
    void SetTimeout(int tag, quint32 value, const QString& display);

    // --- drive status page and polling (StatusPage.cpp) ---------------------------------------
    void ProStringGrid1ClickCell(TProStringGrid* Sender, int ARow, int ACol);
    void ProStringGrid1Exit(QObject* Sender);
    void ProStringGrid1KeyPress(TProStringGrid* Sender, QChar& Key);
    void monitorIDLabeledEditEnter(QObject* Sender);
    void MonitorUpDownMouseUp(QObject* Sender);
    // RUN while page A shows: a status run.
    void StartStatusRun();
    void SendDefCmdTimerTimer();
    bool StatusRunning() const { return FStatusRunning; }
    void RUNButtonClick(QObject* Sender);
    void STOPButtonClick(QObject* Sender);
    void DIRButtonClick(QObject* Sender);
    void JOGButtonClick(QObject* Sender);
    void RESETButtonClick(QObject* Sender);
    void EFButtonClick(QObject* Sender);

    // --- input-command page (InputPage.cpp) ---------------------------------------------------
    void SendFixTransparentButtonClick(QObject* Sender);
    void SendAnyTransparentButtonClick(QObject* Sender);
    // Enter sends when the link is ready; letters become capitals. True when the key was taken.
    bool InputDataEditKeyPress(QKeyEvent* Key);
    void InputDataComboBoxChange(QObject* Sender);
    void OptionComboBoxChange(QObject* Sender);
    void ChangeHDButtonClick(QObject* Sender);
    void FigButtonClick(QObject* Sender);
    void Button1Click(QObject* Sender);

    // --- record chart (RecordChart.cpp) -------------------------------------------------------
    // One point per chosen channel from the status values just shown (`shown` of them).
    void FeedChart(const quint16* values, int shown);
    void ClearChartButtonClick(QObject* Sender);
    void ChPanelClick(int channel);
    // The four channel lists from the monitor table's names, each back at "-- Please Select --".
    void RebuildChannelLists();
    int PointsInView() const { return FPointsInView; }

    // --- flasher (FlasherPage.cpp) ------------------------------------------------------------
    void LoadFileTransparentButtonClick(QObject* Sender);
    void SendFileTransparentButtonClick(QObject* Sender);
    void StopSendFileTransparentButtonClick(QObject* Sender);
    void MotTimerTimer();

    // --- command file (AdvanceFile.cpp) -------------------------------------------------------
    void SaveFile();
    // Parses the whole file and applies it only when it is whole; false with the reason.
    bool LoadFile(const QString& path, QString* error = nullptr);
    void SaveClick(QObject* Sender);
    void OpenClick(QObject* Sender);
    void CmdSaveDialogCanClose(platform::TFileDialog& Sender, bool& CanClose);

    // --- receive monitor (MonitorPage.cpp) ----------------------------------------------------
    void RUNmonitorTransparentButtonClick(QObject* Sender);
    void STOPmonitorTransparentButtonClick(QObject* Sender);
    void ClearRecTransparentButtonClick(QObject* Sender);
    void FontTransparentButtonClick(QObject* Sender);
    void SaveTransparentButtonClick(QObject* Sender);
    void RxSaveDialogCanClose(platform::TFileDialog& Sender, bool& CanClose);
    void SearchTransparentButtonClick(QObject* Sender);
    // One "Find Next" of the find dialog: exact case, after the selection.
    void FindDialog1Find(const QString& text);
    void byte1Click(QObject* Sender);
    void byte2Click(QObject* Sender);
    void byte3Click(QObject* Sender);
    void byte4Click(QObject* Sender);
    bool MonitorRunning() const;

    // --- what the link hands the tool (AdvanceLink.cpp) ---------------------------------------
    TAdvanceLinkOptions LinkOptions() const;
    void HandLinkOptions();
    // A frame has gone out: a time-stamped log line, the sent counter, the flasher's memo.
    void LogSentFrame(const QString& frame);
    // No reply in time: counted and logged in red, "Time Out" in the list's row. True when the
    // tool took the time-out itself (stopped on it, or its command list goes on), so the link
    // asks nobody.
    bool TakeTimeout();
    // A reply that failed its checks: counted, logged in purple, the row's error text; stops
    // when chosen.
    void ShowReplyError(const QString& replyText, const QString& errorText);
    // A good reply to a write or block read: logged on the frame's line.
    void LogReply(const QString& replyText);
    // A good reply to the tool's own command: logged; the list's row, or the reply table.
    void ShowCommandReply(const QString& command, const QByteArray& reply,
                          const QString& replyText);
    // Received bytes while the receive monitor is on, cut into lines on the monitor's memo;
    // `lineText` is the line in progress, kept by the caller between calls.
    void MonitorBytes(const QByteArray& bytes, bool rtu, QString& lineText);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDesign();
    void BuildPageA(QWidget* page);
    void BuildInputPage(QWidget* page);
    void BuildRecordPage(QWidget* page);
    void BuildFlasherPage(QWidget* page);
    void ConnectPageAHandlers();
    void ConnectInputPageHandlers();
    // Every control a run turns off comes back (STOP and the natural ends).
    void RestoreIdleControls();
    void SetStatusLeds(const TStatusLeds* leds); // nullptr: all off
    void DriveCommand(int code);
    // The frame of drive button `code` (1 RUN .. 6 EF) to the page's station.
    QString DriveFrame(int code) const;
    void QueueStatusRead();
    // A status-run request has ended (reply, bad reply or time-out): the step runs next.
    void StatusRequestEnded(bool good);
    void ApplyStationToDefaultCommand(int station);
    void ConnectHandlers();
    void SelectPage(QAction* item, QWidget* page);
    // The enable lists of RUN, STOP and the natural end.
    void SetRunning(bool running);
    // Pushes one request and starts the main window's send timer.
    void QueueCommand(qint8 kind, const QString& text);
    // The row the link writes a list reply into: CurrentRow, or the last row when it is 0.
    int ReplyRow() const;
    // The link raised SendReady: the list's next step runs as soon as the event loop allows.
    void RaiseSendReady();
    TCommandFile CurrentCommandFile();
    void ApplyCommandFile(const TCommandFileRead& read);
    void RebuildOthersTable();
    void TakeOthersTable();
    void ShowCaptionFromPort();
    bool WriteCommandMemo(const QString& path, QString* error);

    bool FMonitorRunning = false;
    bool FStatusRunning = false;
    bool FStatusReplyGood = false;
    // A request of the status run is queued or on the line; it stays the run's after STOP, so
    // that its end is taken as the run's and a silent drive does not have it sent again.
    bool FStatusRequestOut = false;
    bool FDriveCommandEcho = false; // the request in flight is a slotted drive command
    bool FFlashing = false;         // the flasher is sending
    bool FFlashLineOut = false;     // a flash line is queued and not yet written
    int FPointsInView = 20;
    double FChartX[4] {};
};

extern TAdvanceForm* AdvanceForm;
