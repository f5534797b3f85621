#include "project/Initial.h"

#include <QCloseEvent>

TInitialForm* InitialForm = nullptr;

void TInitialForm::closeEvent(QCloseEvent* event)
{
    // close() from the program ends the wait.
    event->accept();
    done(QDialog::Rejected);
}
