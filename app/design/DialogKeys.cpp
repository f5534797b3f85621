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

bool IsEscape(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape;
}

class DialogKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress
            || type == QEvent::KeyRelease) {
            if (EscapeForPopUp(watched, static_cast<QKeyEvent*>(event)))
                return true;
        }
        if (type != QEvent::KeyPress)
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

private:
    // Whether this event of an Escape belongs to a pop-up (and is taken from everything else).
    // A pop-up sees the key's shortcut check before the key: where it closed on the check, the
    // key that follows is its own too, wherever the window system sends it.
    bool EscapeForPopUp(QObject* watched, QKeyEvent* key)
    {
        QWidget* popUp = QApplication::activePopupWidget();
        if (!IsEscape(key)) {
            closedByCheck_ = false;
            return false;
        }
        switch (key->type()) {
        case QEvent::ShortcutOverride:
            if (popUp != nullptr)
                closedByCheck_ = true;
            return false;
        case QEvent::KeyPress:
            if (popUp != nullptr) {
                closedByCheck_ = false;
                // Qt hands a key to the open pop-up's own controls; one that reaches a control of
                // another window anyway closes the pop-up and nothing else.
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget == nullptr || widget->window() == popUp)
                    return false;
                popUp->close();
                return true;
            }
            if (closedByCheck_) {
                closedByCheck_ = false;
                return true;
            }
            return false;
        default:
            closedByCheck_ = false;
            return false;
        }
    }

    bool closedByCheck_ = false;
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
