#pragma once
// The "Select Compare Kind" window: the caller fills the list with the comparison kinds and
// reads the chosen text after it closes.
#include "app/design/ChoiceDialog.h"

class QComboBox;

class TSelCompKindForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TSelCompKindForm(QWidget* parent = nullptr);

    QComboBox* ParameterComboBox = nullptr;

    void OKTransparentButtonClick(QObject* Sender);
};

extern TSelCompKindForm* SelCompKindForm;
