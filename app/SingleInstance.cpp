#include "app/SingleInstance.h"

#include "platform/InstanceLock.h"

#include <QDeadlineTimer>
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
    while (!Lock->AskToComeForward() && !deadline.hasExpired())
        QThread::msleep(100);
    return false;
}

QString TSingleInstance::UnguardedReason() const
{
    return Lock->UnguardedReason();
}

void TSingleInstance::Serve(QWidget* window)
{
    QPointer<QWidget> target(window);
    Lock->Serve([target] { platform::BringForward(target); });
}
