#pragma once
// The "Source of Parameter Settings" dialog: two flashing lamps, exactly one lit, choose whether
// the wizard's values come from the project file or from the drive; OK confirms. The launcher
// reads Confirmed and FromFile() after the modal show and clears Confirmed; the lamps keep their
// state between openings, so the last choice is offered again.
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
    void FileGaLEDClick();
    void DriveGaLEDClick();
    void OKTransparentButtonClick();
    // The user chose the project file as the source (the file LED lit), not the drive.
    bool FromFile() const;

    // A language switch: the window's group of the language texts.
    void ApplyLanguage(const FORMTEXTS& texts);
};

extern TQSsourceForm* QSsourceForm;
