/*
 * Centres the shared progress window whenever it is shown and notes a Cancel click for the running
 * command.
 */
#include "parameters/Progress.h"

#include "app/design/DialogPlacement.h"
#include "components/ui/Transbtn.h"

#include <QKeyEvent>

TProgressForm* ProgressForm = nullptr;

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
    // QDialog would close on Escape, so the key ends here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
