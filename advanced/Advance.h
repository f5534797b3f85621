#pragma once
// The "Advance" window: its design, the members that other windows use, and what the link hands
// the tool while it drives the link (frames sent, replies, errors, time-outs, monitored bytes).
// The tool hands its link options to the main window's link as a value whenever they change and
// when it opens; the link never reads the tool's widgets.
#include <QDialog>
#include "app/design/StatusBar.h"
#include "app/link/RequestPolicy.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class TProStringGrid;
class TTransparentButton;
class QAction;

class TAdvanceForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdvanceForm(QWidget* parent = nullptr);

    // What the main window's shell asks of the tool (AdvanceShell.cpp).
    // The port settings in the title: "Advance - Com <port> , BaudRate <baud> , Protocol <
    // <mode> , <data bits> , <parity> , <stop bits> >", in that order.
    void ShowPortSettings(const QStringList& settings);
    // A link time-out longer than the tool's first time-out raises it (ticks shown as "ms").
    void RaiseFirstTimeout(quint32 ticks);
    // The composed command list as the program saves it on close; empty when none was composed.
    QString CommandListText() const;

    QCheckBox* AddChksumCheckBox = nullptr;
    QCheckBox* CheckRuleCheckBox = nullptr;
    QCheckBox* TimeOutCheckBox = nullptr;
    QCheckBox* ErrorCheckBox = nullptr;
    QTextEdit* MsgRichEdit = nullptr;
    QPlainTextEdit* FmonitorMemo = nullptr;
    QPlainTextEdit* RxMemo = nullptr;
    QPlainTextEdit* CmdMemo = nullptr;
    TStatusBar* StatusLine = nullptr;
    TTransparentButton* RUNmonitorTransparentButton = nullptr;
    QLineEdit* WordCntLabeledEdit = nullptr;
    QRadioButton* AutoBreakChRadioButton = nullptr;
    TProStringGrid* BreakProStringGrid = nullptr;
    TProStringGrid* CmdProStringGrid = nullptr;
    TProStringGrid* RxProStringGrid = nullptr;
    TTransparentButton* TimeOutTransparentButton = nullptr;
    TTransparentButton* FtimeoutTransparentButton = nullptr;
    TTransparentButton* STOPTransparentButton = nullptr;

    QAction* Vorne = nullptr;   // RTU check characters: CRC-16 (checked at start)
    QAction* Orbel = nullptr;   // RTU check characters: Fletcher check bytes
    QAction* Monitor = nullptr;
    QAction* Flasher = nullptr;
    QAction* byte1 = nullptr;
    QAction* byte2 = nullptr;
    QAction* byte3 = nullptr;
    QAction* byte4 = nullptr;
    quint32 FirstTimeout = 50;
    quint32 SecondTimeout = 50;
    quint8 ListRunning = 0;
    quint8 SendReady = 0;
    quint16 ListRow = 0;
    qint8 BreakIndex = 0;
    QStringList RxHexTexts, RxDecTexts, RxBinTexts, RxAsciiTexts;
    void STOPTransparentButtonClick(QObject* Sender);
    void SaveFile();
    void SelDriveComboBoxChange(QObject* Sender);

    // What the link hands the tool (advanced/AdvanceLink.cpp).
    // The options the tool's widgets stand for, and their handing to the main window's link.
    TAdvanceLinkOptions LinkOptions() const;
    void HandLinkOptions();
    // A frame has gone out: a time-stamped log line, the sent counter, the flasher's memo.
    void LogSentFrame(const QString& frame);
    // No reply in time: counted and logged in red. True when the tool took the time-out itself
    // (stopped on it, or its command list goes on), so the link asks nobody.
    bool TakeTimeout();
    // A reply that failed its checks: counted, logged in purple; stops when chosen.
    void ShowReplyError(const QString& replyText);
    // A good reply to a write or block read: logged on the frame's line.
    void LogReply(const QString& replyText);
    // A good reply to the tool's own command: logged, and for a single command that reads,
    // each register's texts kept for the reply table.
    void ShowCommandReply(const QString& command, const QByteArray& reply,
                          const QString& replyText);
    // Received bytes while the receive monitor is on, cut into lines on the monitor's memo;
    // `lineText` is the line in progress, kept by the caller between calls.
    void MonitorBytes(const QByteArray& bytes, bool rtu, const QStringList& breakValues,
                      QString& lineText);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAdvanceForm* AdvanceForm;
