#pragma once
// The "Quick Setup" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TUiLabel;
struct FORMTEXTS;

class TQuickSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuickSetupForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* S1TabSheet = nullptr;
    QWidget* S2TabSheet = nullptr;
    QWidget* S3TabSheet = nullptr;
    QWidget* S4TabSheet = nullptr;
    QPushButton* BackStepBitBtn = nullptr;
    QPushButton* NextStepBitBtn = nullptr;
    QPushButton* OKBitBtn = nullptr;
    TUiLabel* Step1UiLabel = nullptr;
    TUiLabel* Step2UiLabel = nullptr;
    TUiLabel* Step3UiLabel = nullptr;
    TUiLabel* Step4UiLabel = nullptr;
    QLabel* S1Label1 = nullptr;
    QLabel* S1Label2 = nullptr;
    QLabel* S1Label3 = nullptr;
    QLabel* S1Label4 = nullptr;
    QLabel* S1Label5 = nullptr;
    QLabel* S1Label6 = nullptr;
    QLabel* S2Label1 = nullptr;
    QLabel* S3Label1 = nullptr;
    QLabel* S3Label2 = nullptr;
    QLabel* S3Label3 = nullptr;
    QLabel* S3Label4 = nullptr;
    TUiLabel* UiLabel9 = nullptr;
    TUiLabel* UiLabel8 = nullptr;
    QTimer* RDTimer = nullptr;
    QTimer* WRTimer = nullptr;

    quint8 SlotIndex = 0;
    // Rebuilds the pages for the identified series (per-series set-up).
    void Initial();
    // Puts the values of the last opened project file into the controls; raises on a bad value.
    void LoadParaFromFile();
    // Starts reading the wizard's values from the drive, from its first slot.
    void StartDriveRead();
    // The link has started over (Abort, the set-up command, going off line): the sequence that
    // waits on it stops for good and its wait window closes; it never resumes on a flag meant for
    // another window.
    void LinkRestarted();
    // A language switch: the window's group of the language texts.
    void ApplyLanguage(const FORMTEXTS& texts);
};

extern TQuickSetupForm* QuickSetupForm;
