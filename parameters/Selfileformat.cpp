#include "parameters/Selfileformat.h"

#include "parameters/LedChoice.h"

TSelFileFormatForm* SelFileFormatForm = nullptr;

void TSelFileFormatForm::GaLEDClick(QObject* Sender)
{
    ledchoice::Choose(Sender, {TxtGaLED, CsvGaLED, ExcelGaLED});
}

void TSelFileFormatForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}
