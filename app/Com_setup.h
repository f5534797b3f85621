#pragma once
// The "Communication Setup" window: the port and line settings of the drive link, a test of
// them with one request on the dialog's own port, the Auto Detect search over every supported
// setting, and their hand-over to the main window's link on Accept.
#include "app/TestTry.h"

#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTimer;
class QVBoxLayout;
class TApdComPort;
class TGaLED;
namespace platform {
class SerialPortError;
}
struct TAutoDetectSetting;
namespace windowtexts { struct WindowTexts; }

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
    TApdComPort* ApdComPort1 = nullptr; // the dialog's own port, open only during a test
    QTimer* RxTimer = nullptr;          // counts ticks of platform::LinkTickMs

    QString TestCommand = QStringLiteral("FF0321010001");
    quint32 TimeoutTicks = 8;     // reply time-out in reply-timer ticks, by the baud rate
    quint16 TestTickCount = 0;    // ticks since the frame went out
    quint32 TestFirstByteTicks = 0; // the wait for the first byte, the frame's time on the line included
    QByteArray TestReplyText;     // what came back during the test
    qsizetype TestReplyCount = 0;
    TTestTry TestTry;             // the try under way: which bytes are its own, when its wait ends
    quint8 AutoDetectState = 0;   // the search position; 0 while no search runs
    int AutoDetectTries = 0;      // test frames sent by the current or last search

    // Restores the settings from default.prj's "[ComSetup Form]" sections (the last wins) and
    // hands them to the main window's port. A section cut short or holding a text the port
    // cannot take changes nothing and adds "default.prj: [ComSetup Form] not read" to the main
    // window's history; a missing file or section is a first start.
    void LoadProject(const QString& path);
    // The six settings texts (port, mode, baud rate, data bits, parity, stop bits), each
    // followed by its box's change handler, as a user's choices would be; a number the box does
    // not list is added to it and selected. Both readers (default.prj and an opened project) take
    // their texts through this. The main window's port is not touched.
    void TakeProjectTexts(const QStringList& texts);
    // The controls that take the window's group of the language texts, for the switch and the
    // export alike.
    windowtexts::WindowTexts LanguageControls();

    // Change handlers, also called by the project-file reader after it has set the combo texts.
    void ComPortComboBoxChange(QObject* Sender = nullptr);
    void ModeComboBoxChange(QObject* Sender = nullptr);
    void BaudComboBoxChange(QObject* Sender = nullptr);
    void DataBitsComboBoxChange(QObject* Sender = nullptr);
    void ParityComboBoxChange(QObject* Sender = nullptr);
    void StopBitsComboBoxChange(QObject* Sender = nullptr);
    void AutoDetectRadioButtonClick(QObject* Sender = nullptr);
    // Also runs when the manual choice is selected by code (the connect window's close).
    void ManualRadioButtonClick(QObject* Sender = nullptr);

    void TestButtonClick(QObject* Sender = nullptr);
    void ApdComPort1TriggerAvail(QObject* CP, qsizetype Count);
    void RxTimerTimer(QObject* Sender = nullptr);
    void OKBitBtnClick(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    void Label3DblClick(QObject* Sender = nullptr);

    void done(int result) override;

    // The chosen settings as shown: port, baud rate, protocol, data bits, parity, stop bits.
    QStringList PortSettings() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The design, step by step (Com_setupDesign.cpp).
    void BuildDesign();
    void BuildStepOne(QVBoxLayout* steps);
    void BuildStepTwo(QVBoxLayout* steps);
    QGroupBox* BuildProtocolBox();
    void BuildStepThree(QVBoxLayout* steps);
    void ApplyLanguageTexts();
    void ConnectHandlers();
    void InstallCaptionEditing();

    // Restoring the settings.
    void CopyPortToMain();

    // The test and the search.
    void ApplyAutoDetectSetting(const TAutoDetectSetting& setting);
    void SetTimeoutTicks(quint32 ticks);
    bool Rtu() const;
    // Message text i of the current language (English when none is loaded).
    static QString MsgText(int i);
    void CloseMainPort();
    void CloseDialogPort();
    void RefuseTestCommand();
    void PortFailed(const platform::SerialPortError& error);
    void Evaluate();
    void NoReply();
    void Replied();
    void ShowSearchWindowLater();
    void EndSearchWindow();

    QSpacerItem* StepTwoIndent = nullptr; // lines the settings up with the step texts
    QElapsedTimer TestSent;        // since the try's frame was handed to the port
    bool SearchWindowUp = false;   // the connect window has been put up for this search
    bool EvaluationQueued = false; // a whole reply is in; the verdict follows from the loop
};

extern TComSetupForm* ComSetupForm;
