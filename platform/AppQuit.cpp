#include "platform/AppQuit.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

namespace {

bool QuitRequested = false;

// The quit request reaches the application object as a Quit event before any loop ends.
class QuitWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            QuitRequested = true;
        return false;
    }
};

} // namespace

bool ApplicationTerminating()
{
    static bool watching = false;
    if (!watching && QCoreApplication::instance()) {
        watching = true;
        QCoreApplication::instance()->installEventFilter(new QuitWatcher(QCoreApplication::instance()));
    }
    return QuitRequested || QCoreApplication::closingDown();
}

void ResetApplicationTerminatingForTests()
{
    QuitRequested = false;
}

} // namespace platform
