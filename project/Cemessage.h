#pragma once
// The non-modal notice shown while the link retries after a time-out.
#include <QDialog>

class QLabel;

class TCEmessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TCEmessageForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* ErrorMessageLabel = nullptr;
};

extern TCEmessageForm* CEmessageForm;
