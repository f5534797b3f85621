#include "app/design/DialogPlacement.h"

#include "app/design/LeastScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace design {
namespace {

// The windows whose design centres them on the screen rather than on the main window.
constexpr const char* kScreenCentred[] = {
    "LogoForm",      "QuickSetupForm", "QSsourceForm", "ErrHistoryForm",   "ToolForm",
    "PrintForm",     "MeterTypeForm",  "MultiStepForm", "InputTimeOutForm", "MessageForm",
};

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// Places each window as it is shown, before the window system maps it. A show the window system
// reports by itself (a window restored from the task bar) moves nothing.
class Placement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowType() != Qt::ToolTip
                && window->windowType() != Qt::Popup)
                FitToScreen(window, window->size());
            if (OpensOnMainWindow(window))
                CentreOnMainForm(window);
        }
        return false;
    }
};

QPointer<Placement>& ThePlacement()
{
    static QPointer<Placement> placement;
    return placement;
}

bool ScreenCentred(const QWidget* window)
{
    const QString name = window->objectName();
    return std::any_of(std::begin(kScreenCentred), std::end(kScreenCentred),
                       [&](const char* n) { return name == QLatin1String(n); });
}

// The frame moved as little as it takes to lie inside `room` (its top-left corner first, so a
// window larger than the room keeps its title bar reachable).
QRect KeptInside(QRect frame, const QRect& room)
{
    if (frame.right() > room.right())
        frame.moveRight(room.right());
    if (frame.bottom() > room.bottom())
        frame.moveBottom(room.bottom());
    if (frame.left() < room.left())
        frame.moveLeft(room.left());
    if (frame.top() < room.top())
        frame.moveTop(room.top());
    return frame;
}

} // namespace

void RegisterMainWindow(QWidget* mainWindow)
{
    MainWindow() = mainWindow;
    QCoreApplication* app = QCoreApplication::instance();
    if (mainWindow != nullptr && ThePlacement().isNull() && app != nullptr) {
        ThePlacement() = new Placement(app);
        app->installEventFilter(ThePlacement());
    } else if (mainWindow == nullptr && !ThePlacement().isNull()) {
        delete ThePlacement().data();
    }
}

bool OpensOnMainWindow(const QWidget* window)
{
    if (window == nullptr || !window->isWindow() || window->parentWidget() != nullptr
        || window == MainWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    return !ScreenCentred(window);
}

void FitToScreen(QWidget* window, QSize wanted)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr
        || window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect room = screen->availableGeometry();
    // Before its first show a window has no frame yet: the frame then is a usual title bar.
    QSize frame = window->frameGeometry().size() - window->size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frame.isEmpty())
        frame = frame.expandedTo(kUsualFrame);
    const QSize size = wanted.boundedTo(room.size() - frame).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    if (!room.contains(window->frameGeometry()) && window->isVisible())
        window->move(KeptInside(window->frameGeometry(), room).topLeft());
}

void CentreOnMainForm(QWidget* dialog)
{
    QWidget* owner = MainWindow();
    if (owner == nullptr || owner == dialog || !owner->isVisible())
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen())
        frame = KeptInside(frame, screen->availableGeometry());
    dialog->move(frame.topLeft());
}

} // namespace design
