#pragma once
// The "connecting" animation shown while the communication set-up searches the port settings.
// Closing it (by the search or by its close box) stops the animation and selects the set-up
// dialog's manual mode, so that the search ends at its next step.
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"

#include <QDialog>

class QLabel;
class QTimer;

class TConnectForm : public QDialog {
    Q_OBJECT
public:
    explicit TConnectForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* BaudrateLabel = nullptr;
    QLabel* ProtocolLabel = nullptr;
    TUiScanner* UiScanner1 = nullptr; // 10 LEDs
    QTimer* Timer1 = nullptr; // 100 ms, stopped at start

    void Timer1Timer(QObject* Sender);
    void FormClose(QObject* Sender);
    void Close();
    void done(int result) override;
};

extern TConnectForm* ConnectForm;
