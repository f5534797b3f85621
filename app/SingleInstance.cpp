#include "app/SingleInstance.h"

#include "platform/InstanceLock.h"

#include <QPointer>
#include <QWidget>

namespace {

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
        return true; // the only one, or unguarded because no lock can be made
    Lock->AskToComeForward();
    return false;
}

void TSingleInstance::Serve(QWidget* window)
{
    QPointer<QWidget> target(window);
    Lock->Serve([target] { platform::BringForward(target); });
}
