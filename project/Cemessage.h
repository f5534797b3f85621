#pragma once
// The non-modal notice shown while the link retries after a time-out.
#include "components/gauges/controls/Gagradient.h"
#include "components/ui/Uilabel.h"

#include <QDialog>

class QLabel;

class TCEmessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TCEmessageForm(QWidget* parent = nullptr);

    TGaGradient* GaGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* ErrorMessageLabel = nullptr;
};

extern TCEmessageForm* CEmessageForm;
