#include "app/SingleInstance.h"

#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

constexpr int AskForMs = 5000;

QString& DefaultNameForTests()
{
    static QString name;
    return name;
}

QString DefaultName()
{
    if (!DefaultNameForTests().isEmpty())
        return DefaultNameForTests();
    return QStringLiteral("torquin-") + qEnvironmentVariable("USER", QStringLiteral("user"));
}

} // namespace

void TSingleInstance::SetDefaultNameForTests(const QString& name)
{
    DefaultNameForTests() = name;
}

TSingleInstance::TSingleInstance(const QString& name)
    : Lock(std::make_unique<platform::InstanceLock>(name.isEmpty() ? DefaultName() : name))
{
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Acquire()
{
    if (Lock->Acquire() != platform::InstanceLock::Outcome::Another)
        return true; // the only one, or unguarded because no lock can be made or decided
    // A first instance started a moment ago answers only once its window is built: ask until it
    // does, so that this start never ends without the other coming forward.
    const QDeadlineTimer deadline(AskForMs);
    QString why;
    while (!Lock->AskToComeForward(&why)) {
        if (deadline.hasExpired()) {
            Refusal = QStringLiteral("The program is already running for this user (it holds %1), but it did "
                                     "not answer within %2 seconds (%3). This start ends.")
                          .arg(QDir::toNativeSeparators(Lock->LockPath()))
                          .arg(AskForMs / 1000)
                          .arg(why);
            return false;
        }
        QThread::msleep(100);
    }
    Refusal.clear();
    return false;
}

QString TSingleInstance::RefusedReason() const
{
    return Refusal;
}

QString TSingleInstance::UnguardedReason() const
{
    return Lock->UnguardedReason();
}

void TSingleInstance::Serve(QWidget* window)
{
    QPointer<QWidget> target(window);
    Lock->Serve([target](const QByteArray& token) { platform::BringForward(target, token); });
}
