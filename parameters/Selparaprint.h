#pragma once
// The "Select" window: the caller sets the banner, fills the list with table captions and reads
// the chosen text. OK is the only way out: there are no title-bar buttons and Escape does
// nothing, so the caller always gets a choice.
#include <QDialog>
#include <QString>

class QComboBox;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TSelParaPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaPrintForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QComboBox* ParameterComboBox = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    void OKTransparentButtonClick(QObject* Sender);
    void Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TSelParaPrintForm* SelParaPrintForm;
