#pragma once
// The "Source of Parameter Settings" dialog: two flashing lamps, exactly one lit, choose whether
// the wizard's values come from the project file or from the drive; OK confirms. The launcher
// reads Confirmed and FromFile() after the modal show and clears Confirmed; the lamps keep their
// state between openings, so the last choice is offered again. It has the look of the program's
// other choice dialogs (banner, the choice on the left, the OK picture button on the right).
#include "app/design/ChoiceDialog.h"

#include <QString>

class TGaLED;
struct FORMTEXTS;
namespace windowtexts { struct WindowTexts; }

class TQSsourceForm : public design::ChoiceDialog {
    Q_OBJECT
public:
    explicit TQSsourceForm(QWidget* parent = nullptr);

    TGaLED* FileGaLED = nullptr;
    TGaLED* DriveGaLED = nullptr;

    quint8 Confirmed = 0;
    void FileGaLEDClick(QObject* Sender = nullptr);
    void DriveGaLEDClick(QObject* Sender = nullptr);
    void OKTransparentButtonClick(QObject* Sender = nullptr);
    // The user chose the project file as the source (the file LED lit), not the drive.
    bool FromFile() const;

    // The window's group of the language texts, at construction once a language is loaded and at
    // every switch.
    void ApplyLanguage(const FORMTEXTS& texts);
    // The texts the window's language controls show now, for a language export.
    FORMTEXTS LanguageTexts();

private:
    windowtexts::WindowTexts LanguageControls();
    void BuildDesign();
    // The banner's title and the lamps edit their caption on one right-button release while
    // language editing is on; the OK button on the second counted one, as every picture button.
    void InstallCaptionEditing();
};

extern TQSsourceForm* QSsourceForm;
