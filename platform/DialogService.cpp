#include "platform/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

struct Hold {
    int ms = 0;
    std::function<bool()> answerWhen;
};

struct Script {
    bool active = false;
    std::deque<int> answers;
    std::deque<std::function<int(QDialog*)>> modals;
    std::deque<Hold> holds;
    std::vector<ShownDialog> shown;
    bool deadlinePassed = false; // of the shown modal that ran last
    QStringList open;            // the dialogs open now, the first opened first
};

Script& TheScript()
{
    static Script script;
    return script;
}

std::function<void(const QString&)>& DeadlineHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// Whether `window` is `shown` or belongs to it, however many owners up: an owner taken from
// there would tie the two in a ring, which no window system can stack.
bool OwnedBy(const QWindow* window, const QWindow* shown)
{
    for (int up = 0; window != nullptr && up < 64; window = window->transientParent(), ++up)
        if (window == shown)
            return true;
    return false;
}

// `candidate`'s window, where it can own `shown`: a window on the screen, not a pop-up, not
// `shown` itself nor one of its own.
QWidget* AsOwner(QWidget* candidate, const QWidget* shown)
{
    if (candidate == nullptr)
        return nullptr;
    QWidget* window = candidate->window();
    if (!window->isVisible() || window == shown || window->windowHandle() == nullptr)
        return nullptr;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return nullptr;
    if (shown != nullptr && OwnedBy(window->windowHandle(), shown->windowHandle()))
        return nullptr;
    return window;
}

// Whether a modal window blocks `window`: nothing can have been opened from a window the user
// cannot reach, whatever the window system still calls active.
bool BlockedByModal(const QWidget* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* own = window->windowHandle();
    return modal != nullptr && own != nullptr && modal != own
        && !modal->isAncestorOf(own, QWindow::IncludeTransients);
}

// Gives a window its owner for one show and takes the owner back after it: the program's
// windows are shown by many openers, and none keeps the owner of an earlier show.
class OwnedShow {
public:
    OwnedShow(QWidget* window, QWidget* opener)
    {
        if (window == nullptr)
            return;
        // A window with a parent widget was opened from its parent's window.
        if (opener == nullptr)
            opener = window->parentWidget();
        QWidget* owner = DialogService::OwnerOf(opener, window);
        window->winId(); // the window handle exists from here on
        handle_ = window->windowHandle();
        if (handle_ == nullptr || owner == nullptr)
            return;
        previous_ = handle_->transientParent();
        given_ = true;
        handle_->setTransientParent(owner->windowHandle());
    }
    ~OwnedShow()
    {
        if (given_ && handle_ != nullptr)
            handle_->setTransientParent(previous_);
    }
    OwnedShow(const OwnedShow&) = delete;
    OwnedShow& operator=(const OwnedShow&) = delete;

    const QWindow* Owner() const { return handle_ != nullptr ? handle_->transientParent() : nullptr; }

private:
    QPointer<QWindow> handle_;
    QPointer<QWindow> previous_;
    bool given_ = false;
};

// Shows `dialog` modally and runs the event loop until it closes itself or the deadline
// passes. The window's own timers and the link's run meanwhile, as under exec().
int RunShown(QDialog* dialog, int deadlineMs, const std::function<void(QDialog*)>& whileShown)
{
    if (!dialog)
        return mrCancel;
    QEventLoop loop;
    bool passed = false;
    // A window may end with done() (finished) or merely hide itself; both end the show.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!dialog->isVisible())
            loop.quit();
    });
    QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        passed = true;
        loop.quit();
    });
    const Qt::WindowModality modality = dialog->windowModality();
    dialog->setResult(mrNone);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    deadline.start(deadlineMs);
    watch.start();
    if (whileShown)
        whileShown(dialog);
    if (dialog->isVisible() && !passed)
        loop.exec();
    if (passed && dialog->isVisible())
        dialog->reject();
    dialog->hide();
    dialog->setWindowModality(modality);
    TheScript().deadlinePassed = passed;
    if (passed && DeadlineHandler())
        DeadlineHandler()(dialog->objectName());
    return passed ? int(mrCancel) : dialog->result();
}

// Keeps `text` among the dialogs open for as long as it lives.
class OpenDialog {
public:
    explicit OpenDialog(const QString& text) : text_(text) { TheScript().open.append(text); }
    ~OpenDialog()
    {
        QStringList& open = TheScript().open;
        const qsizetype at = open.lastIndexOf(text_);
        if (at >= 0)
            open.removeAt(at);
    }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

private:
    QString text_;
};

// The next held dialog, if one is queued: true when its hold is taken into `hold`.
bool TakeHold(Hold* hold)
{
    Script& s = TheScript();
    if (s.holds.empty())
        return false;
    *hold = std::move(s.holds.front());
    s.holds.pop_front();
    return true;
}

// A window held open shows, modally, from its opening until it is answered, and has its own
// modality back after.
class ShownWhileHeld {
public:
    explicit ShownWhileHeld(QDialog* dialog) : dialog_(dialog)
    {
        if (!dialog_ || dialog_->isVisible())
            return;
        modality_ = dialog_->windowModality();
        shown_ = true;
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->show();
    }
    ~ShownWhileHeld()
    {
        if (!shown_ || !dialog_)
            return;
        dialog_->hide();
        dialog_->setWindowModality(modality_);
    }
    ShownWhileHeld(const ShownWhileHeld&) = delete;
    ShownWhileHeld& operator=(const ShownWhileHeld&) = delete;

private:
    QPointer<QDialog> dialog_;
    Qt::WindowModality modality_ = Qt::NonModal;
    bool shown_ = false;
};

// Runs the event loop while the dialog `text` is held open, until the hold's condition holds or
// its time is up. True when it ended as it should: by its condition, or by its time when it has
// none.
bool RunHeld(const Hold& hold, const QString& text)
{
    bool passed = false;
    if (!hold.answerWhen || !hold.answerWhen()) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (hold.answerWhen && hold.answerWhen())
                loop.quit();
        });
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            passed = true;
            loop.quit();
        });
        if (hold.answerWhen)
            check.start();
        deadline.start(hold.ms);
        loop.exec();
    }
    const bool late = passed && hold.answerWhen;
    if (late && DeadlineHandler())
        DeadlineHandler()(text);
    return !late;
}

struct ButtonInfo {
    int flag;
    int result;
    QMessageBox::StandardButton standard;
};

// Buttons in the order the dialog shows them; the first present one is the default answer.
constexpr ButtonInfo kButtons[] = {
    {mbYes, mrYes, QMessageBox::Yes},           {mbYesToAll, mrYesToAll, QMessageBox::YesToAll},
    {mbOK, mrOk, QMessageBox::Ok},              {mbNo, mrNo, QMessageBox::No},
    {mbNoToAll, mrNoToAll, QMessageBox::NoToAll}, {mbAbort, mrAbort, QMessageBox::Abort},
    {mbRetry, mrRetry, QMessageBox::Retry},     {mbIgnore, mrIgnore, QMessageBox::Ignore},
    {mbAll, mrAll, QMessageBox::YesToAll},      {mbCancel, mrCancel, QMessageBox::Cancel},
    {mbClose, mrClose, QMessageBox::Close},     {mbHelp, mrNone, QMessageBox::Help},
};

int FirstButtonResult(int buttons)
{
    for (const auto& b : kButtons)
        if (buttons & b.flag)
            return b.result;
    return mrOk;
}

QMessageBox::Icon IconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::mtWarning: return QMessageBox::Warning;
    case MsgDlgType::mtError: return QMessageBox::Critical;
    case MsgDlgType::mtInformation: return QMessageBox::Information;
    case MsgDlgType::mtConfirmation: return QMessageBox::Question;
    case MsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons StandardButtonsOf(int buttons)
{
    QMessageBox::StandardButtons standard;
    for (const auto& b : kButtons)
        if (buttons & b.flag)
            standard |= b.standard;
    return standard;
}

// The captions a message box gives its buttons, as Qt labels them now.
QStringList ButtonTextsOf(int buttons)
{
    QStringList texts;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return texts;
    QMessageBox box;
    box.setStandardButtons(StandardButtonsOf(buttons));
    for (const auto& b : kButtons)
        if (QAbstractButton* button = (buttons & b.flag) ? box.button(b.standard) : nullptr;
            button != nullptr && !texts.contains(button->text()))
            texts << button->text();
    return texts;
}

} // namespace

int DialogService::MessageDlg(const QString& text, const QString& caption, MsgDlgType type,
                              int buttons, QWidget* parent)
{
    if (buttons == 0)
        buttons = mbOK;
    Script& s = TheScript();
    if (s.active) {
        ShownDialog shown;
        shown.kind = ShownDialog::Kind::Message;
        shown.text = text;
        shown.caption = caption;
        shown.type = type;
        shown.buttons = buttons;
        shown.openBeneath = s.open;
        // The answer is this box's from its opening: one shown while it is held takes the next.
        shown.result = FirstButtonResult(buttons);
        if (!s.answers.empty()) {
            shown.result = s.answers.front();
            s.answers.pop_front();
        }
        if (Hold hold; TakeHold(&hold)) {
            const OpenDialog open(text);
            shown.heldPastDeadline = !RunHeld(hold, text);
        }
        const QWidget* owner = OwnerOf(parent);
        shown.owner = owner != nullptr ? owner->windowHandle() : nullptr;
        shown.buttonTexts = ButtonTextsOf(buttons);
        s.shown.push_back(std::move(shown));
        return s.shown.back().result;
    }
    // A parent that has closed would place the box over nothing: it then has none, and its
    // owner is the next in line.
    QWidget* shownParent = parent != nullptr && parent->window()->isVisible() ? parent : nullptr;
    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, shownParent);
    const OwnedShow owned(&box, parent);
    box.setStandardButtons(StandardButtonsOf(buttons));
    const auto pressed = box.exec();
    for (const auto& b : kButtons)
        if ((buttons & b.flag) && pressed == b.standard)
            return b.result;
    return mrCancel;
}

int DialogService::MessageBox(const QString& text, const QString& caption, int flags,
                              QWidget* parent)
{
    static constexpr int kButtonSets[] = {
        mbOK, mbOK | mbCancel, mbAbort | mbRetry | mbIgnore, mbYes | mbNo | mbCancel,
        mbYes | mbNo, mbRetry | mbCancel};
    const int set = flags & 0xF;
    const int buttons = set < 6 ? kButtonSets[set] : mbOK;
    MsgDlgType type = MsgDlgType::mtCustom;
    switch (flags & 0xF0) {
    case MB_ICONERROR: type = MsgDlgType::mtError; break;
    case MB_ICONQUESTION: type = MsgDlgType::mtConfirmation; break;
    case MB_ICONWARNING: type = MsgDlgType::mtWarning; break;
    case MB_ICONINFORMATION: type = MsgDlgType::mtInformation; break;
    default: break;
    }
    return MessageDlg(text, caption, type, buttons, parent);
}

int DialogService::ShowModal(QDialog* dialog, QWidget* opener)
{
    Script& s = TheScript();
    // The owner is given in scripted mode too: a window a test really shows, or whose owner it
    // reads, is owned as the user's would be.
    const OwnedShow owned(dialog, opener);
    if (s.active) {
        ShownDialog shown;
        shown.kind = ShownDialog::Kind::Modal;
        shown.openBeneath = s.open;
        const QString name = dialog ? dialog->objectName() : QString();
        const OpenDialog open(name);
        // The handler is this window's from its opening: one shown while it is held takes the
        // next.
        std::function<int(QDialog*)> handler;
        if (!s.modals.empty()) {
            handler = std::move(s.modals.front());
            s.modals.pop_front();
        }
        {
            Hold hold;
            const bool held = TakeHold(&hold);
            const ShownWhileHeld visible(held ? dialog : nullptr);
            if (held)
                shown.heldPastDeadline = !RunHeld(hold, name);
            s.deadlinePassed = false;
            shown.result = handler ? handler(dialog) : int(mrCancel);
        }
        // A show run inside the handler has recorded itself already; this one comes after it, as
        // the handler left the window.
        shown.text = dialog ? dialog->objectName() : QString();
        shown.caption = dialog ? dialog->windowTitle() : QString();
        shown.owner = owned.Owner();
        shown.deadlinePassed = s.deadlinePassed;
        s.shown.push_back(std::move(shown));
        s.deadlinePassed = false;
        return s.shown.back().result;
    }
    return dialog ? dialog->exec() : mrCancel;
}

QWidget* DialogService::OwnerOf(QWidget* opener, const QWidget* shown)
{
    if (QWidget* owner = AsOwner(opener, shown))
        return owner;
    QWidget* active = AsOwner(QApplication::activeWindow(), shown);
    if (active != nullptr && !BlockedByModal(active))
        return active;
    // The window the user is held in: the active one may be blocked (a window system that
    // activates the window under a closed modal one late, or not at all).
    if (QWidget* owner = AsOwner(QApplication::activeModalWidget(), shown))
        return owner;
    return AsOwner(MainWindow(), shown);
}

void DialogService::ShowOwned(QWidget* window, QWidget* opener)
{
    if (window == nullptr)
        return;
    if (window->isVisible()) {
        window->raise();
        return;
    }
    QWidget* owner = OwnerOf(opener != nullptr ? opener : window->parentWidget(), window);
    window->winId(); // the window handle exists from here on
    QPointer<QWindow> handle = window->windowHandle();
    if (handle != nullptr && owner != nullptr && owner->windowHandle() != nullptr) {
        QPointer<QWindow> previous = handle->transientParent();
        handle->setTransientParent(owner->windowHandle());
        // The owner is the show's alone: when the window hides, the next show gives its own.
        auto* taken = new QObject(handle);
        QObject::connect(handle, &QWindow::visibleChanged, taken, [handle, previous, taken](bool visible) {
            if (visible || handle == nullptr)
                return;
            handle->setTransientParent(previous);
            taken->deleteLater();
        });
    }
    window->show();
}

void DialogService::SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

void DialogService::BeginScript()
{
    TheScript() = Script{};
    TheScript().active = true;
}

void DialogService::EndScript() { TheScript() = Script{}; }
bool DialogService::Scripted() { return TheScript().active; }
void DialogService::QueueAnswer(int result) { TheScript().answers.push_back(result); }
void DialogService::QueueModal(std::function<int(QDialog*)> handler)
{
    TheScript().modals.push_back(std::move(handler));
}

void DialogService::QueueShownModal(int deadlineMs, std::function<void(QDialog*)> whileShown)
{
    QueueModal([deadlineMs, whileShown = std::move(whileShown)](QDialog* dialog) {
        return RunShown(dialog, deadlineMs, whileShown);
    });
}

void DialogService::HoldNextOpen(int holdMs, std::function<bool()> answerWhen)
{
    TheScript().holds.push_back({holdMs, std::move(answerWhen)});
}

void DialogService::SetDeadlineHandler(std::function<void(const QString&)> handler)
{
    DeadlineHandler() = std::move(handler);
}
const std::vector<ShownDialog>& DialogService::Shown() { return TheScript().shown; }
void DialogService::ClearShown() { TheScript().shown.clear(); }

} // namespace platform
