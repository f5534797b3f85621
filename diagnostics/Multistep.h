#pragma once
// The "MultiStepForm" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>


class TMultiStepForm : public QDialog {
    Q_OBJECT
public:
    explicit TMultiStepForm(QWidget* parent = nullptr);

};

extern TMultiStepForm* MultiStepForm;
