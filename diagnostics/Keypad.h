#pragma once
// The "Keypad" window: the drive's own keypad on the PC. It decodes the main window's status
// record into display pages, lamps and the fault page on its data timer, and its keys push
// requests onto the main window's queue; it never starts the send timer, pops or flushes, so
// the link's own status poll carries what it queues. Callers rely on: a closed keypad queues
// nothing (its data timer stops on close and the link restarts it only while `Tag` is 1), a JOG
// press always ends with one STOP on release, and the parameter list is rebuilt after every
// identification. The main window and its link change it only through the methods below the
// members (KeypadShell.cpp).
#include "app/link/LinkRecords.h"

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabWidget;
class QTimer;
class QWidget;
class TTransparentButton;
class TUiIndicator;
class TUiLabel;

class TKeypadForm : public QDialog {
    Q_OBJECT
public:
    explicit TKeypadForm(QWidget* parent = nullptr);

    TTransparentButton* OnLineTransparentButton = nullptr;
    TUiLabel* InitialUiLabel = nullptr;
    TUiIndicator* InitialUiIndicator = nullptr;
    TTransparentButton* JOGTransparentButton = nullptr;
    TTransparentButton* ModeTransparentButton = nullptr;
    TTransparentButton* PUTransparentButton = nullptr;
    TTransparentButton* LeftArrowTransparentButton = nullptr;
    TTransparentButton* PROGTransparentButton = nullptr;
    TTransparentButton* DIRTransparentButton = nullptr;
    TTransparentButton* RUNTransparentButton = nullptr;
    TTransparentButton* STOPTransparentButton = nullptr;
    QWidget* Image1 = nullptr; // the keypad picture the keys stand on
    QScrollBar* FreqScrollBar = nullptr;
    TUiLabel* underLineUiLabel = nullptr;
    QLineEdit* InputEdit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* MainTabSheet = nullptr;
    QWidget* ParaInfoTabSheet = nullptr;
    QWidget* ErrInfoTabSheet = nullptr;
    QWidget* StartUpTabSheet = nullptr;
    // Main page.
    QLabel* HeadInfoLabel = nullptr;
    TUiLabel* displayUiLabel = nullptr;
    TUiLabel* LeadChUiLabel = nullptr;
    TUiLabel* FUiLabel = nullptr;
    TUiLabel* HUiLabel = nullptr;
    TUiLabel* AUiLabel = nullptr;
    TUiLabel* UiLabel5 = nullptr;
    TUiLabel* UiLabel6 = nullptr;
    TUiLabel* UiLabel7 = nullptr;
    // Parameter page.
    TUiLabel* PrNumUiLabel = nullptr;
    QComboBox* SelPrComboBox = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PrNameLabel = nullptr;
    TUiLabel* DataUiLabel = nullptr;
    TUiLabel* UnitUiLabel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* DefLabel = nullptr;
    QLabel* MinLabel = nullptr;
    QLabel* MaxLabel = nullptr;
    QLabel* LockImage = nullptr;
    TTransparentButton* EditTransparentButton = nullptr;
    // Fault page.
    TUiLabel* UiLabel2 = nullptr;
    TUiLabel* ErrNameUiLabel = nullptr;
    QLabel* ErrDescriptLabel = nullptr;
    // Lamps: lit red, dark white.
    QLabel* FledLabel = nullptr;
    QLabel* HledLabel = nullptr;
    QLabel* UledLabel = nullptr;
    QLabel* RUNledLabel = nullptr;
    QLabel* STOPledLabel = nullptr;
    QLabel* JOGledLabel = nullptr;
    QLabel* FWDledLabel = nullptr;
    QLabel* REVledLabel = nullptr;
    QLabel* EXTledLabel = nullptr;
    QLabel* PUledLabel = nullptr;
    QTimer* GetDataTimer = nullptr;
    QTimer* FlashTimer = nullptr;

    // Fault names by the drive's fault code: table A for series 1, table B for series 3
    // (KeypadTables.cpp). The other series name their faults themselves.
    static constexpr int FaultNameCount = 50;
    QString FaultNameTableA[FaultNameCount];
    QString FaultNameTableB[FaultNameCount];
    // The entry of `table` for `code`; a code outside the table has no name.
    static QString FaultNameOf(const QString (&table)[FaultNameCount], int code);
    // The text a seven-segment pattern byte shows as the leading character (25 patterns).
    std::array<QString, 256> SegmentChars;

    static constexpr int ParaAddressCount = 600;

    quint8 FlashCount = 0;
    quint8 AuxPollCount = 9;
    quint16 BlinkCount = 0;
    quint16 FreqDelay = 0;
    qint8 DisplayMode = 0; // display page 0..4
    quint8 RunFlash = 0, StopFlash = 0, FwdFlash = 0, RevFlash = 0;
    quint8 FreqEditAllowed = 0;
    quint8 JogHeld = 0;
    // A JOG command went out in the present press: its release owes the drive a STOP.
    quint8 JogSent = 0;
    quint8 ParaListBuilt = 0;
    std::array<QString, ParaAddressCount> ParaAddress;
    int ParaAddressUsed = 0;
    quint8 ParaDecimals = 0;
    quint8 ParaShown = 1;
    quint8 StatusSeen = 0;
    quint8 FreqPending = 0;
    QString WriteValueHex;
    int Tag = 0; // 1 between its show and close
    // Requests the keypad has queued since it was created (the benchmark's figure).
    static inline qint64 RequestsQueued = 0;
    // The data timer's ticks between two reads of the auxiliary word: the keypad's own period.
    static constexpr int AuxPollTicks = 100;

    // Display (KeypadDisplay.cpp).
    void GetDataTimerTimer(QObject* Sender = nullptr);
    void ProcessLEDstatus(ADDRESSINFO Info, PARAMETERINFO Para);
    void ModeTransparentButtonClick(QObject* Sender = nullptr);
    void FlashTimerTimer(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    // The lamp colours, so that tests and the flash read them one way.
    static bool Lit(const QLabel* led);
    static void SetLit(QLabel* led, bool lit);

    // Keys (KeypadKeys.cpp).
    void RUNTransparentButtonClick(QObject* Sender = nullptr);
    void STOPTransparentButtonClick(QObject* Sender = nullptr);
    void DIRTransparentButtonClick(QObject* Sender = nullptr);
    void JOGTransparentButtonMouseDown(QObject* Sender = nullptr);
    void JOGTransparentButtonMouseUp(QObject* Sender = nullptr);
    void LeftArrowTransparentButtonClick(QObject* Sender = nullptr);
    void PUTransparentButtonClick(QObject* Sender = nullptr);
    void PROGTransparentButtonClick(QObject* Sender = nullptr);
    void SelPrComboBoxChange(QObject* Sender = nullptr);
    void DataUiLabelDblClick(QObject* Sender = nullptr);
    void EditTransparentButtonClick(QObject* Sender = nullptr);
    void FreqScrollBarScroll(QObject* Sender = nullptr);
    // Returns the key as it passes the filter (a null character when discarded).
    QChar InputEditKeyPress(QObject* Sender, QChar Key);
    void OnLineTransparentButtonClick(QObject* Sender = nullptr);

    // What the main window and its link ask of the window; nobody else touches its widgets.
    // The link's states as the keypad shows them: not connected (keys hidden, display dark),
    // connecting, and identified (keys shown, the start page chosen in the settings: 1..4, any
    // other the fifth page).
    void ShowOffLine();
    void ShowConnecting();
    void ShowIdentified(int startPage);
    // Communication timed out: the fault page shows "CE 10" and the keypad stops reading.
    void ShowLinkTimeout();
    void StartDataReads();
    void StopDataReads();
    // After a status poll: whether the keypad's reads may run, that is whether the link is
    // through with the keypad's frequency write (its display stands still from the write until
    // then). The link says so (KeypadDataReady) only for an answer or a refusal; a write given
    // up (Ignore), dropped or taken out of the queue is through as well once no frequency write
    // is left in the link's queue, and the flag is raised for it here.
    bool FrequencyWriteThrough();
    // The link has started over (Abort, the set-up command, going off line): the data timer stops
    // and a frequency write still in its debounce is dropped.
    void LinkRestarted();
    // Another drive may have been identified: the next decoded status builds the parameter list
    // for it.
    void ForgetParameterList();
    // Whether the link should start the data reads and re-read the user page after its status
    // poll: only while the window shows.
    bool Showing() const { return Tag == 1; }
    // Shows the window not modally and on top, also beside a modal window that opened it (the
    // monitor, the trend): that window owns it then, so its keys take input while it is open.
    void ShowBesideOpener();

protected:
    void BuildFaultNameTables();
    void BuildSegmentChars();
    void BuildDesign();
    // Queues one request on the main window's link; nothing when no link exists.
    static void Queue(qint8 kind, const QString& text);
    // The drive's STOP (the STOP key, a JOG's release): through the link's STOP call, which sends
    // it ahead of the polling and of a read waiting for its retry; the user is told when the link
    // is stopped.
    static void QueueStop();
    void ShowUserPage(const ADDRESSINFO& info);
    void ShowParameter(const ADDRESSINFO& info, const PARAMETERINFO& para);
    void BuildParameterList(const ADDRESSINFO& info);
    void ShowStatusWord(quint32 word);
    void ShowFrequencyControls(bool visible);
    void SendPendingFrequency();
    // The launchers read Tag to know whether the window is open.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape and done() hide a dialog without a close event; that ends its showing as well.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TKeypadForm* KeypadForm;
