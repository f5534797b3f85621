#pragma once
// The "Select Read Kind" window: its design and the members that other windows use. Its OK
// button does nothing yet; the window is closed by its title bar.
#include "app/design/ChoiceDialog.h"

class TSelReadKindForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TSelReadKindForm(QWidget* parent = nullptr);
};

extern TSelReadKindForm* SelReadKindForm;
