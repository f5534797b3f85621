#include "platform/LockKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QObject>
#include <array>
#include <optional>

namespace platform {

namespace {

constexpr const char* SystemLedFolder = "/sys/class/leds";
// The LED name suffix of each key, in LockKey order.
constexpr std::array<const char*, 3> LedSuffix = {"::numlock", "::capslock", "::scrolllock"};

struct KeyState {
    bool local = false;                // the program's own state (no LED, or written by us)
    bool written = false;              // the program wrote the key while an LED exists
    std::optional<bool> systemAtWrite; // the system's reading when it was written
};

struct Service {
    QString ledFolder = QString::fromLatin1(SystemLedFolder);
    std::array<KeyState, 3> keys{};
    bool watching = false;
};

Service& State()
{
    static Service service;
    return service;
}

std::optional<LockKey> KeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_NumLock: return LockKey::Num;
    case Qt::Key_CapsLock: return LockKey::Caps;
    case Qt::Key_ScrollLock: return LockKey::Scroll;
    default: return std::nullopt;
    }
}

// Sees the lock-key presses of the whole application. Every key press from the window system
// reaches a window object once before it travels through the widgets, so counting it there
// counts each press once.
class PressWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                if (const auto lock = KeyOf(key->key()))
                    NoteLockKeyPress(*lock);
        }
        return false;
    }
};

void EnsureWatching()
{
    Service& s = State();
    if (s.watching || !QCoreApplication::instance())
        return;
    s.watching = true;
    QCoreApplication::instance()->installEventFilter(new PressWatcher(QCoreApplication::instance()));
}

// The system's reading of the key: lit when any exposed LED of the key is lit; none without one.
std::optional<bool> SystemReading(LockKey key)
{
    const QDir folder(State().ledFolder);
    const QStringList leds = folder.entryList({QStringLiteral("*") + QLatin1String(LedSuffix[size_t(key)])},
                                              QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    std::optional<bool> reading;
    for (const QString& led : leds) {
        QFile file(folder.filePath(led + QStringLiteral("/brightness")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int value = file.readAll().trimmed().toInt(&ok);
        if (!ok)
            continue;
        reading = reading.value_or(false) || value > 0;
    }
    return reading;
}

} // namespace

bool LockKeyOn(LockKey key)
{
    EnsureWatching();
    KeyState& k = State().keys[size_t(key)];
    const std::optional<bool> system = SystemReading(key);
    if (!system)
        return k.local;
    if (k.written) {
        if (k.systemAtWrite == system)
            return k.local;
        k.written = false; // the system's own reading moved on: it counts again
    }
    return *system;
}

void SetLockKeyState(LockKey key, bool on)
{
    EnsureWatching();
    KeyState& k = State().keys[size_t(key)];
    k.local = on;
    const std::optional<bool> system = SystemReading(key);
    k.written = system.has_value();
    k.systemAtWrite = system;
}

void NoteLockKeyPress(LockKey key)
{
    KeyState& k = State().keys[size_t(key)];
    if (!SystemReading(key))
        k.local = !k.local;
}

void SetLockKeyLedFolderForTests(const QString& folder)
{
    State().ledFolder = folder.isEmpty() ? QString::fromLatin1(SystemLedFolder) : folder;
}

void ResetLockKeysForTests()
{
    State().keys = {};
}

} // namespace platform
