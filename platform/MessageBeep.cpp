/*
 * Counts every request, even those made without a QApplication, where no sound can be given.
 */
#include "platform/MessageBeep.h"

#include <QApplication>

namespace platform {

namespace {
int beeps = 0;
}

void MessageBeep(unsigned)
{
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int MessageBeepCount()
{
    return beeps;
}

} // namespace platform
