#include "diagnostics/Pidcontrol.h"

#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Transbtn.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

TPIDForm* PIDForm = nullptr;

TPIDForm::TPIDForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PIDForm"));
    setWindowTitle(QStringLiteral("PID Control"));
    resize(800, 600);
    RUNTransparentButton = design::Place<TTransparentButton>(this, "RUNTransparentButton",
        {8, 8, 72, 48});
    RUNTransparentButton->SetCaption(QStringLiteral("RUN"));
    STOPTransparentButton = design::Place<TTransparentButton>(this, "STOPTransparentButton",
        {8, 60, 72, 48});
    STOPTransparentButton->SetCaption(QStringLiteral("STOP"));
    ReadTransparentButton = design::Place<TTransparentButton>(this, "ReadTransparentButton",
        {8, 112, 72, 48});
    ReadTransparentButton->SetCaption(QStringLiteral("Read"));
    WriteTransparentButton = design::Place<TTransparentButton>(this, "WriteTransparentButton",
        {8, 164, 72, 48});
    WriteTransparentButton->SetCaption(QStringLiteral("Write"));
    ExitTransparentButton = design::Place<TTransparentButton>(this, "ExitTransparentButton",
        {8, 216, 72, 48});
    ExitTransparentButton->SetCaption(QStringLiteral("Exit"));
    TroubleGaLED = design::Place<TGaLED>(this, "TroubleGaLED", {8, 268, 220, 20});
    TroubleGaLED->SetCaption(QStringLiteral("Troubleshooting"));
    Case1GaLED = design::Place<TGaLED>(this, "Case1GaLED", {8, 292, 220, 20});
    Case1GaLED->SetCaption(QStringLiteral("Overshoot"));
    Case2GaLED = design::Place<TGaLED>(this, "Case2GaLED", {8, 316, 220, 20});
    Case2GaLED->SetCaption(QStringLiteral("Rise time too large"));
    Case3GaLED = design::Place<TGaLED>(this, "Case3GaLED", {8, 340, 220, 20});
    Case3GaLED->SetCaption(QStringLiteral("Settle time too large"));
    Case4GaLED = design::Place<TGaLED>(this, "Case4GaLED", {8, 364, 220, 20});
    Case4GaLED->SetCaption(QStringLiteral("Undamped, Marginal stable"));
    PIDGaLED = design::Place<TGaLED>(this, "PIDGaLED", {8, 388, 220, 20});
    PIDGaLED->SetCaption(QStringLiteral("PID Diagram"));
    RUNGaLED = design::Place<TGaLED>(this, "RUNGaLED", {8, 412, 220, 20});
    RUNGaLED->SetCaption(QStringLiteral("RUN"));
    STOPGaLED = design::Place<TGaLED>(this, "STOPGaLED", {8, 436, 220, 20});
    STOPGaLED->SetCaption(QStringLiteral("STOP"));
    JOGGaLED = design::Place<TGaLED>(this, "JOGGaLED", {8, 460, 220, 20});
    JOGGaLED->SetCaption(QStringLiteral("JOG"));
    FWDGaLED = design::Place<TGaLED>(this, "FWDGaLED", {8, 484, 220, 20});
    FWDGaLED->SetCaption(QStringLiteral("FWD"));
    REVGaLED = design::Place<TGaLED>(this, "REVGaLED", {8, 508, 220, 20});
    REVGaLED->SetCaption(QStringLiteral("REV"));
    Case1Memo = design::Place<QPlainTextEdit>(this, "Case1Memo", {8, 532, 240, 60});
    Case1Memo->setReadOnly(true);
    Case1Memo->setPlainText(EnglishDesignTexts().PIDText.Label[11]);
    Case2Memo = design::Place<QPlainTextEdit>(this, "Case2Memo", {256, 8, 240, 60});
    Case2Memo->setReadOnly(true);
    Case2Memo->setPlainText(EnglishDesignTexts().PIDText.Label[12]);
    Case3Memo = design::Place<QPlainTextEdit>(this, "Case3Memo", {256, 72, 240, 60});
    Case3Memo->setReadOnly(true);
    Case3Memo->setPlainText(EnglishDesignTexts().PIDText.Label[13]);
    Case4Memo = design::Place<QPlainTextEdit>(this, "Case4Memo", {256, 136, 240, 60});
    Case4Memo->setReadOnly(true);
    ParaProStringGrid = design::Grid(this, "ParaProStringGrid", {256, 200, 460, 200}, 9, 2);
    PIDImage = design::Place<QLabel>(this, "PIDImage", {256, 404, 120, 90});
    RdTimer = design::Timer(this, "RdTimer", 1);
    BuildTables();
    BuildPictures();
}
