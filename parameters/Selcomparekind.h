#pragma once
// The "Select Compare Kind" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;

class TSelCompKindForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelCompKindForm(QWidget* parent = nullptr);

    QComboBox* ParameterComboBox = nullptr;

    // Controls still to come with their component families: UiGradient1, UiLabel1, OKTransparentButton.
};

extern TSelCompKindForm* SelCompKindForm;
