#pragma once
// The "Communication Setup" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TGaLED;

class TComSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TComSetupForm(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QLabel* Des1Label = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Des2Label = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComPortComboBox = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* ManualRadioButton = nullptr;
    QRadioButton* AutoDetectRadioButton = nullptr;
    QComboBox* ModeComboBox = nullptr;
    QComboBox* BaudComboBox = nullptr;
    QComboBox* DataBitsComboBox = nullptr;
    QComboBox* ParityComboBox = nullptr;
    QComboBox* StopBitsComboBox = nullptr;
    TGaLED* SuccessGaLED = nullptr;
    TGaLED* FailGaLED = nullptr;
    QPushButton* TestButton = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Des3Label = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QTimer* RxTimer = nullptr;

    QString TestCommand = QStringLiteral("FF0321010001");
    // Runs when the manual choice is selected by code (the connect dialog's close).
    void ManualRadioButtonClick();
};

extern TComSetupForm* ComSetupForm;
