#include "quicksetup/Qssource.h"

#include "app/FormDesign.h"
#include "app/EnglishTexts.h"

TQSsourceForm* QSsourceForm = nullptr;

TQSsourceForm::TQSsourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QSsourceForm"));
    setWindowTitle(QStringLiteral("Source of Parameter Settings"));
    resize(438, 128);
    FileGaLED = design::Place<TGaLED>(this, "FileGaLED", {8, 8, 220, 20});
    FileGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[0]);
    DriveGaLED = design::Place<TGaLED>(this, "DriveGaLED", {8, 32, 220, 20});
    DriveGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[1]);
}
