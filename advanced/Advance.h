#pragma once
// The "Advance" window: its design and the members that other windows use.
#include <QDialog>
#include "app/design/StatusBar.h"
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
};

extern TAdvanceForm* AdvanceForm;
