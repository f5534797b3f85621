#pragma once
// The "Select" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;

class TSelParaPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaPrintForm(QWidget* parent = nullptr);

    QComboBox* ParameterComboBox = nullptr;

    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TSelParaPrintForm* SelParaPrintForm;
