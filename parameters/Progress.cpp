#include "parameters/Progress.h"

#include "app/FormDesign.h"
#include "components/ui/Transbtn.h"

#include <QLabel>
#include <QProgressBar>

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral("Processing"));
    resize(400, 150);
    InfoLabel = design::Place<QLabel>(this, "InfoLabel", {8, 8, 220, 20},
        QStringLiteral("Reading parameters from "));
    InfoLabel->setWordWrap(true);
    ParaLabel = design::Place<QLabel>(this, "ParaLabel", {8, 32, 220, 20});
    ParaLabel->setWordWrap(true);
    TransparentButton1 = design::Place<TTransparentButton>(this, "TransparentButton1",
        {8, 56, 72, 48});
    TransparentButton1->SetCaption(QString());
    CancelTransparentButton = design::Place<TTransparentButton>(this, "CancelTransparentButton",
        {236, 8, 72, 48});
    CancelTransparentButton->SetCaption(QStringLiteral("Cancel"));
    ReadingProgressBar = design::Place<QProgressBar>(this, "ReadingProgressBar",
        {236, 60, 300, 18});
    ReadingProgressBar->setMaximum(1000);
}
