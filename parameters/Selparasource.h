#pragma once
// The "Select Parameter Source" window: its design and the members that other windows use.
#include <QDialog>
#include "components/gauges/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include <QString>


class TSelParaSourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelParaSourceForm(QWidget* parent = nullptr);

    TUiGradient* UiGradient1 = nullptr;
    TUiLabel* UiLabel1 = nullptr;
    TGaLED* DriveGaLED = nullptr;
    TGaLED* FileGaLED = nullptr;
    TTransparentButton* OKTransparentButton = nullptr;
};

extern TSelParaSourceForm* SelParaSourceForm;
