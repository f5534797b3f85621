#pragma once
// The "Select Group(s) to Load" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QListWidget;

class TSelGroupLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelGroupLoadForm(QWidget* parent = nullptr);

    QListWidget* GrpNameCheckListBox = nullptr;

    // Controls still to come with their component families: UiGradient1, UiLabel1, SelAllTransparentButton, CancelAllTransparentButton, CancelTransparentButton, OKTransparentButton.
};

extern TSelGroupLoadForm* SelGroupLoadForm;
