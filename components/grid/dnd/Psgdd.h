#pragma once
// Psgdd: drag and drop of the string grid on Qt's drag objects. A drop target that reads what
// another window (or the grid itself) drags onto a widget, a drop source and data object for what
// the grid drags out, and the two calls that run a drag. Text, rich text, lists of dropped files
// and the grid-column format are exchanged (griddnd:: names them); Ctrl decides copy or move.
// Nothing here knows the grid: TGridDropSource and TGridDropTarget (GridDropSource.h,
// GridDropTarget.h) derive from these classes and fill in their notification calls.
//
// Callers rely on: the effects and results keep their numbers (DropEffectCopy 1, DropEffectMove 2,
// DragDropCancel 40101h); a target registered for a widget takes that widget's drag events until
// revoked; StartTextDoDragDrop and StartColDoDragDrop return DragDropCancel when the drag was
// cancelled or the last target refused it, else DragDropDrop, and report the effect.
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

class QDrag;
class QDropEvent;

// Drop effects and drag results, with the values callers compare against.
inline constexpr int DropEffectNone = 0;
inline constexpr int DropEffectCopy = 1;
inline constexpr int DropEffectMove = 2;
inline constexpr int DropEffectLink = 4;
inline constexpr int DragDropOk = 0;
inline constexpr int DragDropDrop = 0x40100;
inline constexpr int DragDropCancel = 0x40101;
inline constexpr int DragDropUseDefaultCursors = 0x40102;

// Whether rich text is offered and taken, for every drag of the process (false at start).
void SetRTFAware(bool Value);
bool RTFAware();

// Copy with Ctrl held, else move.
int StandardEffect(Qt::KeyboardModifiers Shift);

enum TDropFormat { dfText, dfFile, dfCol, dfRTF };
// A set of drop formats.
struct TDropFormats {
    unsigned Bits = 0;
    bool Contains(TDropFormat f) const { return (Bits >> f) & 1u; }
    void Include(TDropFormat f) { Bits |= 1u << f; }
    bool operator==(const TDropFormats&) const = default;
};

// Reads one dragged data object: which formats it carries and their contents. Data that cannot
// be read counts as absent: empty text, column -1, no files.
class TEnumFormats {
public:
    explicit TEnumFormats(const QMimeData* DataObject);
    bool HasText() const;
    bool HasFile() const;
    bool HasRTF() const;
    bool HasCol() const;
    QString Text() const;
    QString RTF() const;
    int Col() const;
    // The dropped files into List (also kept in Files); whether there is at least one.
    bool SomeFiles(QStringList& List);
    // The formats present.
    TDropFormats Formats() const;
    QStringList Files;

private:
    const QMimeData* FData;
};

// The drop target: registered for a widget, it reads the drag events the widget receives. Accept
// is decided when a drag enters (text with AcceptText, files with AcceptFiles, rich text when
// RTFAware and AcceptText, a column with AcceptCols); a drop then delivers a column, else rich
// text (when RTFAware), else text, and files in addition. The drop answers copy or move by Ctrl;
// none when refused; copy whenever files came (a file is read, never taken from its owner).
// Points are in screen coordinates.
class TASGDropTarget : public QObject {
public:
    explicit TASGDropTarget(QObject* Parent = nullptr);
    bool Accept = false;
    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptCols = false;
    TDropFormats DropFormats;
    // Set by a notification during Drop when it took nothing: the drop then answers no effect,
    // so that the source of a move keeps what it offered.
    bool Refused = false;

    // The drop-target calls, as a drag passes; each sets Effect.
    void DragEnter(const QMimeData* DataObject, Qt::KeyboardModifiers KeyState, QPoint Point, int& Effect);
    void DragOver(Qt::KeyboardModifiers KeyState, QPoint Point, int& Effect);
    void DragLeave();
    void Drop(const QMimeData* DataObject, Qt::KeyboardModifiers KeyState, QPoint Point, int& Effect);

protected:
    // Notifications; here they do nothing.
    virtual void DropText(QPoint Point, const QString& Text);
    virtual void DropCol(QPoint Point, int Col);
    virtual void DropRTF(QPoint Point, const QString& RTF);
    virtual void DropFiles(QPoint Point, const QStringList& Files);
    virtual void DragMouseMove(QPoint Point, bool& Allow, TDropFormats DropFormats);
    virtual void DragMouseEnter();
    virtual void DragMouseLeave();
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void DeliverEffect(QDropEvent* Event, int Effect);
};

// Registers Target for Window's drag events (the window then accepts drops); false when either
// is missing. Revoking ends both.
bool RegisterDragDrop(QWidget* Window, TASGDropTarget* Target);
void RevokeDragDrop(QWidget* Window, TASGDropTarget* Target);

// The drop source of one drag: told the target's answer as the drag moves.
class TASGDropSource {
public:
    virtual ~TASGDropSource() = default;
    // The last feedback was DropEffectNone.
    bool NoEffect = false;
    // What the drag starts from (the drop event's source); the application when null.
    QObject* Owner = nullptr;
    // DragDropCancel on Escape, DragDropDrop once the left button is up, else DragDropOk;
    // QueryDrag is called first.
    int QueryContinueDrag(bool EscapePressed, Qt::MouseButtons KeyState);
    // The effect the target answers; returns DragDropUseDefaultCursors.
    int GiveFeedback(int Effect);

protected:
    virtual void CurrentEffect(int Effect);
    virtual void QueryDrag();
};

// What a drag offers: the text (always; empty for a column drag, so that targets that take text
// take a column drag too), rich text when RTFAware and not empty, and the column in the
// grid-column format only for a column drag (Col not -1).
class TSourceDataObject : public QMimeData {
public:
    TSourceDataObject(const QString& Text, const QString& RTF, int Col);
    const QString Text;
    const QString RTF;
    const int Col;
};

// The modal drag with a data object for Text and RTF (column -1), or for one column (texts
// empty). Each returns the drag's result (DragDropCancel also when the source's NoEffect is set
// at the end) and sets Effect.
int StartTextDoDragDrop(TASGDropSource& DropSource, const QString& Text, const QString& RTF, int AllowedEffects,
                        int& Effect);
int StartColDoDragDrop(TASGDropSource& DropSource, int Col, int AllowedEffects, int& Effect);

// The modal drag loop (QDrag::exec by default). Tests put a function of their own in its place,
// which may emit the drag's actionChanged as a target would answer; null restores QDrag::exec.
using TDoDragDrop = std::function<Qt::DropAction(QDrag& Drag, Qt::DropActions Allowed)>;
void SetDoDragDrop(TDoDragDrop Function);
