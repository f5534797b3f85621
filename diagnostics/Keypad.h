#pragma once
// The "Keypad" window: its design and the members that other windows use. The main window and
// its link change it only through the methods below the members (KeypadShell.cpp), which show
// the link's states and start and stop the keypad's reads.
#include <QDialog>
#include <QString>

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
    QScrollBar* FreqScrollBar = nullptr;
    TUiLabel* underLineUiLabel = nullptr;
    QLineEdit* InputEdit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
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
    TUiLabel* ErrNameUiLabel = nullptr;
    QLabel* ErrDescriptLabel = nullptr;
    QTimer* GetDataTimer = nullptr;

    // Fault names by the drive's fault code: table A for series 1, table B for series 3
    // (KeypadTables.cpp). The other series name their faults themselves.
    static constexpr int FaultNameCount = 50;
    QString FaultNameTableA[FaultNameCount];
    QString FaultNameTableB[FaultNameCount];
    // The entry of `table` for `code`; a code outside the table has no name.
    static QString FaultNameOf(const QString (&table)[FaultNameCount], int code);

    int Tag = 0;           // 1 between its show and close
    qint8 DisplayMode = 0; // display page 0..4
    void ModeTransparentButtonClick(QObject* Sender);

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
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window.
    void LinkRestarted();

protected:
    void BuildFaultNameTables();
    // The launchers read Tag to know whether the window is open.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape and done() hide a dialog without a close event; that ends its showing as well.
    void hideEvent(QHideEvent* event) override;
};

extern TKeypadForm* KeypadForm;
