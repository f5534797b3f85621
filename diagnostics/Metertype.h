#pragma once
// The "Select Meter Type" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;

class TMeterTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TMeterTypeForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;

    quint8 MeterKind = 1; // 1 angular meter, 2 thermometer, 3 horizontal meter

    // Controls still to come with their component families: UiGradient1, UiLabel1.
};

extern TMeterTypeForm* MeterTypeForm;
