#pragma once
// The "Select Compare Kind" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelCompKindForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelCompKindForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QComboBox* ParameterComboBox = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelCompKindForm* SelCompKindForm;
