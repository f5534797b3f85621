#pragma once
// The "Select Read Kind" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelReadKindForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelReadKindForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelReadKindForm* SelReadKindForm;
