#include "diagnostics/Autotuning.h"

#include "app/FormDesign.h"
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
    Label4 = design::Place<QLabel>(this, "Label4", {8, 8, 220, 20}, QStringLiteral("and the shaft is not connected to any belt or gear motor."));
    Label4->setWordWrap(true);
    TuneParaComboBox = design::Combo(this, "TuneParaComboBox", {8, 32, 180, 22}, {}, -1);
    Image1 = design::Place<QLabel>(this, "Image1", {8, 58, 120, 90});
    RdTimer = design::Timer(this, "RdTimer", 1);
}
