#include "quicksetup/Qssource.h"

#include "app/WindowTexts.h"
#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

TQSsourceForm* QSsourceForm = nullptr;

TQSsourceForm::TQSsourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QSsourceForm"));
    setWindowTitle(QStringLiteral("Source of Parameter Settings"));
    resize(438, 128);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Source of Parameter Settings"));
    UiLabel1->Font().SetSize(10);
    FileGaLED = design::Place<TGaLED>(this, "FileGaLED", {8, 66, 220, 20});
    FileGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[0]);
    DriveGaLED = design::Place<TGaLED>(this, "DriveGaLED", {8, 90, 220, 20});
    DriveGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[1]);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {316, 8, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}

bool TQSsourceForm::FromFile() const
{
    return FileGaLED->Checked();
}

void TQSsourceForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, {this, {OKTransparentButton}, {FileGaLED, DriveGaLED}});
}
