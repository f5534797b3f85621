#include "parameters/Selparasource.h"

#include "parameters/LedChoice.h"

TSelParaSourceForm* SelParaSourceForm = nullptr;

void TSelParaSourceForm::GaLEDClick(QObject* Sender)
{
    ledchoice::Choose(Sender, {DriveGaLED, FileGaLED});
}

void TSelParaSourceForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}
