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
#include "app/design/StatusBar.h"
#include "app/link/RequestPolicy.h"
#include "platform/FileDialogs.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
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
    QPlainTextEdit* MsgRichEdit = nullptr; // the history log, newest line on top (rich colours)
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
    TProStringGrid* ProStringGrid1 = nullptr;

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
    QPlainTextEdit* RxMemo = nullptr;

    // Flasher page.
    QPlainTextEdit* FileMemo = nullptr;
    QPlainTextEdit* FmonitorMemo = nullptr;
    TTransparentButton* FtimeoutTransparentButton = nullptr;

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
};

extern TAdvanceForm* AdvanceForm;
