#include "parameters/Progress.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogGlyphs.h"
#include "app/design/DialogPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(QStringLiteral("Processing"));
    setFixedSize(400, 130);
    TransparentButton1 = design::Place<TTransparentButton>(this, "TransparentButton1",
        {8, 8, 56, 56});
    TransparentButton1->SetCaption(QString());
    InfoLabel = design::Place<QLabel>(this, "InfoLabel", {72, 8, 240, 20},
        QStringLiteral("Reading parameters from "));
    ParaLabel = design::Place<QLabel>(this, "ParaLabel", {72, 32, 240, 20});
    CancelTransparentButton = design::Place<TTransparentButton>(this, "CancelTransparentButton",
        {320, 8, 72, 56});
    CancelTransparentButton->SetCaption(QStringLiteral("Cancel"));
    CancelTransparentButton->SetGlyph(design::GlyphImage(design::Glyph::Cancel));
    CancelTransparentButton->SetTextAlign(ttaBottom);
    ReadingProgressBar = design::Place<QProgressBar>(this, "ReadingProgressBar",
        {8, 96, 384, 18});
    ReadingProgressBar->setMaximum(1000);
    ReadingProgressBar->setTextVisible(false);
    CancelTransparentButton->OnClick = [this](QObject* sender) {
        CancelTransparentButtonClick(sender);
    };
}

void TProgressForm::CancelTransparentButtonClick(QObject* /*Sender*/)
{
    CancelTransparentButton->Tag = 1;
}

void TProgressForm::showEvent(QShowEvent* event)
{
    design::CentreOnMainForm(this);
    QDialog::showEvent(event);
}

void TProgressForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
