#include "app/design/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace design {
namespace {

bool IsEnterAlone(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

class DialogKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // Key presses reach the window's focus widget first. A default button presses itself;
        // a button with a menu opens it.
        if (button && IsEnterAlone(key) && button->isEnabled()
            && !button->isDefault() && !button->autoDefault() && !button->menu()) {
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<DialogKeys>& TheKeys()
{
    static QPointer<DialogKeys> keys;
    return keys;
}

} // namespace

void KeepDialogKeys(bool keep)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (keep && TheKeys().isNull() && app != nullptr) {
        TheKeys() = new DialogKeys(app);
        app->installEventFilter(TheKeys());
    } else if (!keep && !TheKeys().isNull()) {
        delete TheKeys().data();
    }
}

} // namespace design
