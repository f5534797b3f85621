#include "parameters/Selcomparekind.h"

TSelCompKindForm* SelCompKindForm = nullptr;

void TSelCompKindForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}
