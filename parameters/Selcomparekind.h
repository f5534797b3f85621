#pragma once
// The "Select Compare Kind" window: the caller fills the list with the comparison kinds and
// reads the chosen text after it closes.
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

    void OKTransparentButtonClick(QObject* Sender);
    void Close();
};

extern TSelCompKindForm* SelCompKindForm;
