#pragma once
// The "Select" dialog of the auto-tuning window: motor 1 or motor 2 of a Corvel drive. The chosen
// motor's panel is red (0000FFh), the other one button face. The auto-tuning window presets the
// panels from the drive's motor-select value, shows the dialog and reads `Chosen` afterwards:
// 1 or 2 after OK, 0 when the dialog was closed without OK.
#include <QDialog>

#include "platform/Colors.h"

class QFrame;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TMotorSelForm : public QDialog {
    Q_OBJECT
public:
    explicit TMotorSelForm(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QFrame* Motor1Panel = nullptr;
    QFrame* Motor2Panel = nullptr;
    TTransparentButton* Motor1TransparentButton = nullptr;
    TTransparentButton* Motor2TransparentButton = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    int Chosen = 0;

    // Presets the panels for `motor` (1 or 2) and clears Chosen.
    void ShowChoice(int motor);
    platform::TColor PanelColor(const QFrame* panel) const;

    void Motor1TransparentButtonClick(QObject* Sender = nullptr);
    void Motor2TransparentButtonClick(QObject* Sender = nullptr);
    void OKTransparentButtonClick(QObject* Sender = nullptr);

private:
    void Paint(QFrame* panel, platform::TColor color);
};

extern TMotorSelForm* MotorSelForm;
