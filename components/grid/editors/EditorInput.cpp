/*
 * Reduces Qt key and mouse events to a character or a yes/no answer, and greys out editing entries
 * in a context menu. The functions keep no state and do not accept or ignore the event, so
 * swallowing it is left to the caller.
 */
#include "components/grid/editors/EditorInput.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace editors {

QChar TypedChar(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    const QString text = event->text();
    return text.isEmpty() ? QChar(0) : text.at(0);
}

bool IsPasteOrCut(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
}

bool IsMiddlePaste(const QMouseEvent* event)
{
    return event->button() == Qt::MiddleButton;
}

void DisablePasteAndCut(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        // Entries are recognised by the object names Qt gives its standard actions, which do not
        // change with the translated captions.
        const QString name = action->objectName();
        if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut")
            || name == QLatin1String("edit-delete"))
            action->setEnabled(false);
    }
}

} // namespace editors
