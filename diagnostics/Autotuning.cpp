#include "diagnostics/Autotuning.h"

#include "app/design/FormDesign.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

TAutoTuningForm* AutoTuningForm = nullptr;

TAutoTuningForm::TAutoTuningForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AutoTuningForm"));
    setWindowTitle(QStringLiteral("AutoTuning"));
    resize(800, 600);
    TuneTransparentButton = design::Place<TTransparentButton>(this, "TuneTransparentButton",
        {8, 8, 72, 48});
    TuneTransparentButton->SetCaption(QStringLiteral("START"));
    MotorSelTransparentButton = design::Place<TTransparentButton>(this, "MotorSelTransparentButton",
        {8, 60, 72, 48});
    MotorSelTransparentButton->SetCaption(QStringLiteral("Select"));
    ReadTransparentButton = design::Place<TTransparentButton>(this, "ReadTransparentButton",
        {8, 112, 72, 48});
    ReadTransparentButton->SetCaption(QStringLiteral("Read"));
    WriteTransparentButton = design::Place<TTransparentButton>(this, "WriteTransparentButton",
        {8, 164, 72, 48});
    WriteTransparentButton->SetCaption(QStringLiteral("Write"));
    ExitTransparentButton = design::Place<TTransparentButton>(this, "ExitTransparentButton",
        {8, 216, 72, 48});
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    GaLED1 = design::Place<TGaLED>(this, "GaLED1", {8, 268, 220, 20});
    GaLED1->SetCaption(QStringLiteral("Before Auto Tuning"));
    GaLED2 = design::Place<TGaLED>(this, "GaLED2", {8, 292, 220, 20});
    GaLED2->SetCaption(QStringLiteral("Make sure motor wiring is correct."));
    GaLED3 = design::Place<TGaLED>(this, "GaLED3", {8, 316, 220, 20});
    GaLED3->SetCaption(QStringLiteral("Make sure the motor has no-load before executing auto-tuning"));
    Label4 = design::Place<QLabel>(this, "Label4", {8, 340, 220, 20},
        QStringLiteral("and the shaft is not connected to any belt or gear motor."));
    Label4->setWordWrap(true);
    GaLED5 = design::Place<TGaLED>(this, "GaLED5", {8, 364, 220, 20});
    GaLED5->SetCaption(QStringLiteral("Fill in Parameters as below with correct values:"));
    ParaProStringGrid = design::Grid(this, "ParaProStringGrid", {8, 388, 460, 200}, 9, 2);
    TuneParaComboBox = design::Combo(this, "TuneParaComboBox", {476, 8, 180, 22}, {}, -1);
    Image1 = design::Place<QLabel>(this, "Image1", {476, 34, 120, 90});
    RdTimer = design::Timer(this, "RdTimer", 1);
    BuildTables();
    if (LogoForm && LogoForm->LangLoaded)
        ApplyMethodTexts();
}

void TAutoTuningForm::ApplyMethodTexts()
{
    const FORMTEXTS& t = LogoForm->AutoTuningText;
    for (int i = 0; i < 2; ++i)
        MethodDescTexts[i] = t.Label[5 + i];
    for (int i = 0; i < 3; ++i)
        MotorMethodDescTexts[i] = t.Label[7 + i];
    for (int i = 0; i < 3; ++i)
        MethodItemTexts[i] = t.Label[10 + i];
    for (int i = 0; i < 4; ++i)
        MotorMethodItemTexts[i] = t.Label[13 + i];
}
