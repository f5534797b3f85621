#pragma once
// Every message box and every modal show of a window goes through this service, so that tests
// can script the answers and read back what was shown: nothing ever blocks a test.
//
// Every window it shows belongs to an owner, the window it blocks, as its transient parent: the
// opener a caller names, else the active window (where no modal window blocks it; else the
// modal window the user is held in), else the main window the program registers. A
// desktop then keeps it above that window; a Wayland compositor knows no other tie between the
// two and would let one click on the blocked window hide the modal one behind it. An opener that
// has closed meanwhile gives way to the next in that order. The program's windows are made once,
// without a parent, and shown by many openers, so the owner is given for each show and taken
// back after it.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;
class QWindow;

namespace platform {

// Modal results, numbered as the class library and the Windows message box number them.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

// Message dialog kinds and buttons (a set of flags).
enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum MsgDlgButton : int {
    mbYes = 1 << 0, mbNo = 1 << 1, mbOK = 1 << 2, mbCancel = 1 << 3, mbAbort = 1 << 4,
    mbRetry = 1 << 5, mbIgnore = 1 << 6, mbAll = 1 << 7, mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9, mbHelp = 1 << 10, mbClose = 1 << 11
};

// Windows message-box style flags, for the places that ask for a MessageBox.
enum MessageBoxFlag : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100
};

// What a message or modal show looked like, for tests to read back.
struct ShownDialog {
    enum class Kind { Message, Modal } kind = Kind::Message;
    QString text;      // message text, or the window's object name for a modal show
    QString caption;   // message caption, or the window title
    MsgDlgType type = MsgDlgType::mtCustom;
    int buttons = 0;   // MsgDlgButton flags
    int result = mrNone;
    bool deadlinePassed = false; // a shown modal that did not close itself in time
    // The owner it was given: the window handle of the window it belongs to, or nullptr. For
    // comparing only: that window may be gone since.
    const QWindow* owner = nullptr;
    // A message's button captions as its box shows them, in the order of the buttons' flags
    // (Qt's texts, in the language of Qt's translation in use); empty without a widget
    // application.
    QStringList buttonTexts;
    // The scripted dialogs still open when it was shown, the first opened first (their texts as
    // recorded here): a modal show whose handler runs, a held message or window.
    QStringList openBeneath;
    // Held open (HoldNextOpen) and answered before its condition held.
    bool heldPastDeadline = false;
};

class DialogService {
public:
    // A message dialog; returns the ModalResult of the button pressed.
    static int MessageDlg(const QString& text, const QString& caption, MsgDlgType type,
                          int buttons, QWidget* parent = nullptr);
    // The Windows-style message box: MB_ flags for buttons and icon; returns a ModalResult.
    static int MessageBox(const QString& text, const QString& caption, int flags,
                          QWidget* parent = nullptr);
    // Shows a window modally, owned as the paragraph above says, and returns its result.
    static int ShowModal(QDialog* dialog, QWidget* opener = nullptr);

    // Shows a window without waiting for it (a notice), owned as the paragraph above says for as
    // long as it shows. A window already showing is raised and keeps its owner.
    static void ShowOwned(QWidget* window, QWidget* opener = nullptr);

    // The window a message or window that `opener` opens belongs to: the opener's window while
    // it shows, else the active window unless a modal window blocks it, else the topmost modal
    // window, else the main window while it shows; never `shown` itself or a window it owns.
    // nullptr when there is none.
    static QWidget* OwnerOf(QWidget* opener, const QWidget* shown = nullptr);
    // The window that owns what nothing else owns; the program entry registers its main window
    // (nullptr forgets it).
    static void SetMainWindow(QWidget* window);

    // ---- test scripting ----
    // Starts scripted mode: from now on nothing is shown; answers come from the queues below.
    static void BeginScript();
    // Ends scripted mode and forgets queued answers and the record.
    static void EndScript();
    static bool Scripted();
    // The next message's answer (a ModalResult). With none queued, the first button answers.
    static void QueueAnswer(int result);
    // The next modal show is handed to this function, which may act on the dialog (fill fields,
    // call its handlers) and returns the modal result. With none queued, mrCancel.
    static void QueueModal(std::function<int(QDialog*)> handler);
    // The next modal show really shows the window, modally, and runs the event loop until the
    // window closes itself, so that a sequence running on timers inside it sees the program's
    // order of events. `whileShown` runs once the window shows (it may act on it as a user
    // would). Should `deadlineMs` pass first, the window is closed (rejected), the deadline
    // handler hears of it and the show returns mrCancel: no modal window is left open.
    static void QueueShownModal(int deadlineMs, std::function<void(QDialog*)> whileShown = {});
    // The next message or modal show stays open, as a real one does, before its answer is given:
    // the event loop runs meanwhile (the program's timers and its port, as under a modal box)
    // until `answerWhen` holds, or for `holdMs` when no condition is given. The condition is
    // first asked as the dialog opens, before any event runs. A window is shown, modally, while
    // it is held. A condition that does not hold within `holdMs` is a passed deadline: recorded
    // (heldPastDeadline), told to the deadline handler, and the answer is given all the same.
    // The answer is the one queued as ever (QueueAnswer, QueueModal, or the first button).
    static void HoldNextOpen(int holdMs, std::function<bool()> answerWhen = {});
    // What a passed deadline does beyond the record: a test program fails the test there. It
    // outlives BeginScript and EndScript.
    static void SetDeadlineHandler(std::function<void(const QString& window)> handler);
    // What was shown since BeginScript, in order.
    static const std::vector<ShownDialog>& Shown();
    static void ClearShown();
};

// RAII for tests: scripted mode for the lifetime of the object.
class ScriptedDialogs {
public:
    ScriptedDialogs() { DialogService::BeginScript(); }
    ~ScriptedDialogs() { DialogService::EndScript(); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

} // namespace platform
