#pragma once
// The "Tool" window of the trend: which channel of the scope's value trend owns the left scale,
// the top of that channel's range, and the pen width of all eight channels. It changes only the
// value trend. The scope presets it before each showing (TScopeForm::OptionTransparentButtonClick);
// OK checks the typed range before anything is applied, so a text that is no number for the
// channel's status value changes nothing and keeps the dialog open.
#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TGaLED;
class TTransparentButton;
class TUiGradient;
class TUiLabel;

class TToolForm : public QDialog {
    Q_OBJECT
public:
    explicit TToolForm(QWidget* parent = nullptr);
    ~TToolForm() override;

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    std::array<TGaLED*, 8> LeftGaLED {}; // LeftGaLED1 .. LeftGaLED8
    QLabel* Label4 = nullptr;
    QLineEdit* ChLeftEdit = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    // The pen widths the dialog offers are 1 to MaxPenWidth; no other reaches a channel.
    static constexpr int MaxPenWidth = 5;
    std::array<QComboBox*, 8> ChComboBox {}; // Ch1ComboBox .. Ch8ComboBox: pen widths 1..5
    TTransparentButton* OKTransparentButton = nullptr;
    TTransparentButton* CancelTransparentButton = nullptr;

    quint8 LeftScaleSel = 0; // 1..8, 0 = none

    // Takes the left scale's channel and its range from the scope's value trend (nothing when the
    // trend has no left scale).
    void Preset();
    void LeftGaLEDClick(int Channel);
    void OKTransparentButtonClick(QObject* Sender = nullptr);
    void CancelTransparentButtonClick(QObject* Sender = nullptr);

private:
    void CheckOnly(int Channel);
};

extern TToolForm* ToolForm;
