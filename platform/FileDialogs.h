#pragma once
// The program's open and save dialogs, with the class library's interface: `Filter` in
// "Description|mask|Description|mask" form, `FilterIndex` (from 1), `DefaultExt` added only when
// the chosen name has no extension, and `FileName` (the full path) after `Execute` answered true.
// Neither asks before replacing a file: a window that wants to ask sets `OnCanClose`, which sees
// the chosen name and may keep the dialog open (the user then picks again or cancels).
//
// While the dialog service is scripted (tests), nothing is shown: each Execute takes its answers
// from the queue of chosen names (an empty name cancels; no name queued cancels), and a name
// refused by OnCanClose moves on to the next queued name, as a user picking again would.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

class TFileDialog {
public:
    enum class Kind { Open, Save };
    explicit TFileDialog(Kind kind, QWidget* owner = nullptr) : FKind(kind), FOwner(owner) {}

    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;
    QString InitialDir;
    QString Title;
    // Before the dialog closes on a chosen name; set CanClose false to keep it open.
    std::function<void(TFileDialog& Sender, bool& CanClose)> OnCanClose;

    // True when the user confirmed a name (FileName holds it).
    bool Execute();

    // The filter as Qt's dialogs take it ("Description (mask1 mask2)" entries, ";;" between); a
    // description that already ends with its masks in parentheses is taken as it stands, so the
    // type box shows the pattern once.
    static QString QtFilter(const QString& filter);
    // `name` with ".ext" appended when it has no extension of its own.
    static QString WithDefaultExt(const QString& name, const QString& ext);

    // ---- test scripting (only while DialogService is scripted) ----
    static void QueueFileName(const QString& name);
    static void ClearQueuedFileNames();

private:
    bool Accept(const QString& chosen);

    Kind FKind;
    QWidget* FOwner;
};

} // namespace platform
