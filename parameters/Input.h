#pragma once
// The "InputBox" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class TInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputForm(QWidget* parent = nullptr);

    QLabel* LabeledEdit1Label = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
};

extern TInputForm* InputForm;
