#pragma once
// The "Select Group(s) to Load" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QListWidget;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelGroupLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelGroupLoadForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QListWidget* GrpNameCheckListBox = nullptr;
    TTransparentButton* SelAllTransparentButton = nullptr;
    TTransparentButton* CancelAllTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelGroupLoadForm* SelGroupLoadForm;
