#pragma once
// The "Select Group(s) to Load" window: one checkable line per parameter group, filled by the
// caller (a line added as plain text gets its check box, unticked); the caller reads the ticks.
#include "app/design/ChoiceDialog.h"

class QListWidget;

class TSelGroupLoadForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TSelGroupLoadForm(QWidget* parent = nullptr);

    QListWidget* GrpNameCheckListBox = nullptr;
    TTransparentButton* SelAllTransparentButton = nullptr;
    TTransparentButton* CancelAllTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;

    void SelAllTransparentButtonClick(QObject* Sender);
    void CancelAllTransparentButtonClick(QObject* Sender);
    void CancelTransparentButtonClick(QObject* Sender);
    void OKTransparentButtonClick(QObject* Sender);

private:
    void TickAll(bool ticked);
    void MakeCheckable(int first, int last);
};

extern TSelGroupLoadForm* SelGroupLoadForm;
