/*
 * Swallows Escape, which QDialog would turn into a reject, and passes other keys on.
 */
#include "parameters/Selparaprint.h"

#include <QKeyEvent>

TSelParaPrintForm* SelParaPrintForm = nullptr;

void TSelParaPrintForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
