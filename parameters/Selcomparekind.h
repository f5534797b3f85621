#pragma once
// The "Select Compare Kind" window: the caller fills the list with the comparison kinds and
// reads the chosen text after it closes.
#include "app/design/ChoiceDialog.h"

class TSelCompKindForm : public design::ListChoiceDialog {
    Q_OBJECT
public:
    explicit TSelCompKindForm(QWidget* parent = nullptr);
};

extern TSelCompKindForm* SelCompKindForm;
