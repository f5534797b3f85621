#include "quicksetup/Qssource.h"

#include "app/WindowTexts.h"
#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TQSsourceForm* QSsourceForm = nullptr;

TQSsourceForm::TQSsourceForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QSsourceForm"));
    setWindowTitle(QStringLiteral("Source of Parameter Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(438, 128);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setMinimumHeight(30);
    auto* band = new QGridLayout(panel);
    band->setContentsMargins(0, 0, 0, 0);
    UiGradient1 = new TUiGradient(panel);
    UiGradient1->setObjectName(QStringLiteral("UiGradient1"));
    UiLabel1 = new TUiLabel(panel);
    UiLabel1->setObjectName(QStringLiteral("UiLabel1"));
    UiLabel1->SetCaption(QStringLiteral("Source of Parameter Settings"));
    UiLabel1->Font().SetSize(10);
    band->addWidget(UiGradient1, 0, 0);
    band->addWidget(UiLabel1, 0, 0);
    outer->addWidget(panel);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 4, 12, 0);
    auto* lamps = new QVBoxLayout;
    FileGaLED = new TGaLED(this);
    FileGaLED->setObjectName(QStringLiteral("FileGaLED"));
    FileGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[0]);
    DriveGaLED = new TGaLED(this);
    DriveGaLED->setObjectName(QStringLiteral("DriveGaLED"));
    DriveGaLED->SetCaption(EnglishDesignTexts().QSourceText.Label[1]);
    for (TGaLED* led : {FileGaLED, DriveGaLED}) {
        led->setMinimumSize(320, 24);
        led->setCursor(Qt::PointingHandCursor);
        led->SetFrequency(ff2Hz);
        led->SetFlashing(true);
        lamps->addWidget(led);
    }
    FileGaLED->SetChecked(false);
    DriveGaLED->SetChecked(true);
    FileGaLED->OnClick = [this](QObject*) { FileGaLEDClick(); };
    DriveGaLED->OnClick = [this](QObject*) { DriveGaLEDClick(); };
    row->addLayout(lamps, 1);
    OKTransparentButton = new TTransparentButton(this);
    OKTransparentButton->setObjectName(QStringLiteral("OKTransparentButton"));
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->setMinimumSize(72, 48);
    OKTransparentButton->OnClick = [this](QObject*) { OKTransparentButtonClick(); };
    row->addWidget(OKTransparentButton);
    outer->addLayout(row);
}

void TQSsourceForm::FileGaLEDClick()
{
    FileGaLED->SetChecked(true);
    DriveGaLED->SetChecked(false);
}

void TQSsourceForm::DriveGaLEDClick()
{
    FileGaLED->SetChecked(false);
    DriveGaLED->SetChecked(true);
}

void TQSsourceForm::OKTransparentButtonClick()
{
    Confirmed = 1;
    accept();
}

bool TQSsourceForm::FromFile() const
{
    return FileGaLED->Checked();
}

void TQSsourceForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, {this, {OKTransparentButton}, {FileGaLED, DriveGaLED}});
}
