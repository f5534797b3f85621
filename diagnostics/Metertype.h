#pragma once
// The "Select Meter Type" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class TUiGradient;
class TUiLabel;

class TMeterTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TMeterTypeForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;

    quint8 MeterKind = 1; // 1 angular meter, 2 thermometer, 3 horizontal meter
};

extern TMeterTypeForm* MeterTypeForm;
