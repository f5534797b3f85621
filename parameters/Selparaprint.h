#pragma once
// The "Select" window: the caller sets the banner, fills the list with table captions and reads
// the chosen text. OK is the only way out: there are no title-bar buttons and Escape does
// nothing, so the caller always gets a choice.
#include "app/design/ChoiceDialog.h"

class TSelParaPrintForm : public design::ListChoiceDialog {
    Q_OBJECT
public:
    explicit TSelParaPrintForm(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TSelParaPrintForm* SelParaPrintForm;
