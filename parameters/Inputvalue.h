#pragma once
// The "Input Value" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class TTransparentButton;
class TUiLabel;

class TInputValueForm : public QDialog {
    Q_OBJECT
public:
    explicit TInputValueForm(QWidget* parent = nullptr);

    TUiLabel* PrInforUiLabel = nullptr;
    TUiLabel* UiLabel2 = nullptr;
    TUiLabel* UnitUiLabel = nullptr;
    QLineEdit* InputEdit = nullptr;
    QComboBox* InputComboBox = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    quint8 Accepted = 0;
    QString OldText;
    qint32 MaxValue = 0;
    qint32 MinValue = 0;
    qint32 RawDefault = 0;
    quint8 Decimals = 0;
};

extern TInputValueForm* InputValueForm;
