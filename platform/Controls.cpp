/*
 * Places aligned children inside their parent, binds caption accelerators to shortcuts and
 * translates Qt's mouse state. A control's alignment lives in a dynamic property on the widget
 * itself. Setting it puts one event filter on the parent, which runs the same RealignChildren pass
 * as a direct call whenever the parent is resized or gets a layout request.
 */
#include "platform/Controls.h"

#include "platform/TextDraw.h"

#include <QEvent>
#include <QShortcut>

namespace platform {

namespace {

constexpr const char* AlignProperty = "torquinAlign";

// Re-lays the aligned children of one parent whenever it is resized.
class AlignFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            RealignChildren(static_cast<QWidget*>(watched));
        // Only observes: the parent still handles the event itself.
        return false;
    }
};

} // namespace

QShortcut* UpdateAccelerator(QWidget* control, QShortcut* current, const QString& caption,
                             const std::function<void(QChar)>& OnKey)
{
    // Goes first so that a caption without an accelerator also ends the old shortcut. The caller
    // must store the result, as its old pointer is now dead.
    delete current;
    const QChar accel = AcceleratorOf(caption);
    if (accel.isNull())
        return nullptr;
    const QKeySequence letter{QString(accel)};
    if (letter.isEmpty())
        return nullptr;
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | letter[0].key()), control);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, control, [OnKey, accel] { OnKey(accel); });
    return shortcut;
}

TMouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

TAlign ControlAlign(const QWidget* control)
{
    const QVariant v = control->property(AlignProperty);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void SetControlAlign(QWidget* control, TAlign align)
{
    control->setProperty(AlignProperty, int(align));
    QWidget* parent = control->parentWidget();
    // Without a parent the alignment is only stored. Call this again once the control has one,
    // since nothing here watches for a new parent.
    if (!parent)
        return;
    // The mark keeps later children from adding another filter, which would repeat the layout at
    // each resize.
    if (!parent->property("torquinAlignFilter").toBool()) {
        parent->setProperty("torquinAlignFilter", true);
        parent->installEventFilter(new AlignFilter(parent));
    }
    RealignChildren(parent);
}

void RealignChildren(QWidget* parent)
{
    // The room still free, shrunk by each band. In a parent of 200 by 100, a top band of 20 and a
    // bottom band of 10 leave the client 200 by 70, from y 20 to 89.
    QRect area = parent->rect();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject* object : parent->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            // Hidden children take no room; alNone and alCustom match no pass, so those controls
            // keep their geometry.
            if (!w || w->isWindow() || w->isHidden() || ControlAlign(w) != pass)
                continue;
            switch (pass) {
            case alTop:
                w->setGeometry(area.left(), area.top(), area.width(), w->height());
                area.setTop(area.top() + w->height());
                break;
            case alBottom:
                w->setGeometry(area.left(), area.bottom() + 1 - w->height(), area.width(),
                               w->height());
                area.setBottom(area.bottom() - w->height());
                break;
            case alLeft:
                w->setGeometry(area.left(), area.top(), w->width(), area.height());
                area.setLeft(area.left() + w->width());
                break;
            case alRight:
                w->setGeometry(area.right() + 1 - w->width(), area.top(), w->width(),
                               area.height());
                area.setRight(area.right() - w->width());
                break;
            default:
                w->setGeometry(area);
                break;
            }
        }
    }
}

} // namespace platform
