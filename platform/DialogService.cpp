#include "platform/DialogService.h"

#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace platform {
namespace {

struct Script {
    bool active = false;
    std::deque<int> answers;
    std::deque<std::function<int(QDialog*)>> modals;
    std::vector<ShownDialog> shown;
    bool deadlinePassed = false; // of the shown modal that ran last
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

} // namespace

int DialogService::MessageDlg(const QString& text, const QString& caption, MsgDlgType type,
                              int buttons, QWidget* parent)
{
    if (buttons == 0)
        buttons = mbOK;
    Script& s = TheScript();
    if (s.active) {
        int result = FirstButtonResult(buttons);
        if (!s.answers.empty()) {
            result = s.answers.front();
            s.answers.pop_front();
        }
        s.shown.push_back({ShownDialog::Kind::Message, text, caption, type, buttons, result});
        return result;
    }
    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, parent);
    QMessageBox::StandardButtons standard;
    for (const auto& b : kButtons)
        if (buttons & b.flag)
            standard |= b.standard;
    box.setStandardButtons(standard);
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

int DialogService::ShowModal(QDialog* dialog)
{
    Script& s = TheScript();
    if (s.active) {
        int result = mrCancel;
        s.deadlinePassed = false;
        if (!s.modals.empty()) {
            auto handler = std::move(s.modals.front());
            s.modals.pop_front();
            result = handler(dialog);
        }
        // A show run inside the handler has recorded itself already; this one comes after it.
        s.shown.push_back({ShownDialog::Kind::Modal, dialog ? dialog->objectName() : QString(),
                           dialog ? dialog->windowTitle() : QString(), MsgDlgType::mtCustom, 0,
                           result, s.deadlinePassed});
        s.deadlinePassed = false;
        return result;
    }
    return dialog ? dialog->exec() : mrCancel;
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

void DialogService::SetDeadlineHandler(std::function<void(const QString&)> handler)
{
    DeadlineHandler() = std::move(handler);
}
const std::vector<ShownDialog>& DialogService::Shown() { return TheScript().shown; }
void DialogService::ClearShown() { TheScript().shown.clear(); }

} // namespace platform
