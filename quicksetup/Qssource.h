#pragma once
// The "Source of Parameter Settings" window: its design and the members that other windows use.
#include <QDialog>
#include <QString>

class TGaLED;
class TTransparentButton;
class TUiGradient;
class TUiLabel;
struct FORMTEXTS;

class TQSsourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TQSsourceForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TGaLED* FileGaLED = nullptr;
    TGaLED* DriveGaLED = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;

    quint8 Confirmed = 0;
    // The user chose the project file as the source (the file LED lit), not the drive.
    bool FromFile() const;

    // A language switch: the window's group of the language texts.
    void ApplyLanguage(const FORMTEXTS& texts);
};

extern TQSsourceForm* QSsourceForm;
