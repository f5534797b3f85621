/*
 * Loaded takes a lock under the program's name and branches on the outcome. If another instance
 * holds it, OnExists, the wake-up request, the message and the quit follow in that order; the
 * first holder starts serving such requests instead. Any other outcome does neither.
 */
#include "components/ui/UisystemRunOnce.h"

#include "components/ui/Uisysutils.h"
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

using namespace platform;

TUiRunOnce::TUiRunOnce(QObject* AOwner) : TUiComponent(AOwner)
{
}

TUiRunOnce::~TUiRunOnce() = default;

QString TUiRunOnce::InstanceName()
{
    QString name = QGuiApplication::applicationDisplayName().left(255);
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return name;
}

void TUiRunOnce::Loaded()
{
    FLock = std::make_unique<InstanceLock>(InstanceName());
    const InstanceLock::Outcome outcome = FLock->Acquire();
    if (outcome == InstanceLock::Outcome::Another) {
        FAnotherInstance = true;
        // The handler runs before RestorePrevInst, Terminate and ShowMessage are read, so it can
        // still change what follows.
        if (OnExists)
            OnExists(this);
        if (RestorePrevInst)
            FLock->AskToComeForward();
        if (Terminate) {
            if (ShowMessage)
                DialogService::MessageBox(MessageText, QGuiApplication::applicationDisplayName(),
                                          MB_OK | MB_ICONINFORMATION);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
    } else if (outcome == InstanceLock::Outcome::First) {
        // Later starts bring forward the window this guard sits on (or the active one).
        QPointer<QObject> self(this);
        // The weak pointer makes a request that finds the guard gone use the active window.
        FLock->Serve([self](const QByteArray& token) {
            QWidget* window = self ? GetOwnerControl(self) : nullptr;
            BringForward(window ? window : QApplication::activeWindow(), token);
        });
    }
    FOwnsMutex = true;
}
