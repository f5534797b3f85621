#pragma once
// The "Select" window: its design and the members that other windows use.
#include <QDialog>
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include <QString>

class QComboBox;

class TSelParaPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaPrintForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QComboBox* ParameterComboBox = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelParaPrintForm* SelParaPrintForm;
