/*
 * Runs drags in both directions over Qt's drag objects. Going out, a start call builds the mime
 * data and runs the modal loop, while a signal passes the target's answers to the source and a
 * timer keeps calling it. Coming in, a registered target filters the widget's events: the enter
 * event works out the formats and stores whether the drag is accepted, and the move and drop
 * events rely on that stored decision, so an enter has to come first. Both directions consult one
 * process-wide rich text switch.
 */
#include "components/grid/dnd/Psgdd.h"

#include "components/grid/dnd/DropData.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool PsgddRtfAware = false;
TDoDragDrop PsgddDoDragDrop;
// How often a running drag asks its source whether to go on (and moves the source's picture).
constexpr int kPsgddQueryMs = 15;

bool PsgddHasAny(const QMimeData* Data, std::initializer_list<const char*> Types)
{
    for (const char* t : Types)
        if (Data->hasFormat(QLatin1String(t)))
            return true;
    return false;
}

// An action outside these three, Qt::IgnoreAction among them, becomes DropEffectNone, which the
// callers treat as a refusal.
int PsgddEffectOf(Qt::DropAction Action)
{
    switch (Action) {
    case Qt::CopyAction: return DropEffectCopy;
    case Qt::MoveAction: return DropEffectMove;
    case Qt::LinkAction: return DropEffectLink;
    default: return DropEffectNone;
    }
}

// Effects is a bit mask: 3 (copy 1 plus move 2) gives both Qt actions, and 0 gives an empty set.
Qt::DropActions PsgddActionsOf(int Effects)
{
    Qt::DropActions actions;
    if (Effects & DropEffectCopy)
        actions |= Qt::CopyAction;
    if (Effects & DropEffectMove)
        actions |= Qt::MoveAction;
    if (Effects & DropEffectLink)
        actions |= Qt::LinkAction;
    return actions;
}

int PsgddRunDrag(TASGDropSource& DropSource, TSourceDataObject* Data, int AllowedEffects, int& Effect)
{
    QObject* owner = DropSource.Owner ? DropSource.Owner : QCoreApplication::instance();
    // The guarded pointer turns null if the drag is deleted while the loop runs, so the cleanup
    // after a replacement function never touches a dead object.
    QPointer<QDrag> drag = new QDrag(owner);
    // The drag owns Data from here on, so neither this function nor its callers delete it.
    drag->setMimeData(Data);
    // A source may be used for a second drag; a refusal left from the first would turn its result
    // into a cancel.
    DropSource.NoEffect = false;
    QObject::connect(drag, &QDrag::actionChanged,
                     [&DropSource](Qt::DropAction action) { DropSource.GiveFeedback(PsgddEffectOf(action)); });
    QTimer query;
    query.setInterval(kPsgddQueryMs);
    // The tick serves the QueryDrag call inside; the returned answer is not used, because the
    // modal loop itself decides when the drag ends.
    QObject::connect(&query, &QTimer::timeout,
                     [&DropSource] { DropSource.QueryContinueDrag(false, QGuiApplication::mouseButtons()); });
    query.start();
    const Qt::DropActions allowed = PsgddActionsOf(AllowedEffects);
    // Move is preferred whenever it is allowed, matching StandardEffect without Ctrl: with copy
    // and move allowed the loop starts from move, with copy alone from copy.
    const Qt::DropAction preferred = allowed & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
    Qt::DropAction action = Qt::IgnoreAction;
    if (PsgddDoDragDrop) {
        action = PsgddDoDragDrop(*drag, allowed);
        // Qt disposes of a drag it ran itself; one run in its place is disposed of here.
        if (drag)
            drag->deleteLater();
    } else {
        action = drag->exec(allowed, preferred);
    }
    query.stop();
    Effect = PsgddEffectOf(action);
    // Either sign of refusal is enough: the loop reports no action, or the target's last feedback
    // was DropEffectNone. Effect has been set from the action by then, so the return value is what
    // tells a cancel.
    if (action == Qt::IgnoreAction || DropSource.NoEffect)
        return DragDropCancel;
    return DragDropDrop;
}

} // namespace

void SetRTFAware(bool Value)
{
    PsgddRtfAware = Value;
}

bool RTFAware()
{
    return PsgddRtfAware;
}

int StandardEffect(Qt::KeyboardModifiers Shift)
{
    return Shift & Qt::ControlModifier ? DropEffectCopy : DropEffectMove;
}

// --- TEnumFormats -----------------------------------------------------------------------------
TEnumFormats::TEnumFormats(const QMimeData* DataObject) : FData(DataObject) {}

bool TEnumFormats::HasText() const
{
    // Qt also answers text for a plain URL list; a file list is no text here.
    return FData && PsgddHasAny(FData, {griddnd::kTextMime, griddnd::kTextUtf8Mime});
}

// The format alone is not enough: a URL list from which DroppedFiles gets no file counts as no
// files.
bool TEnumFormats::HasFile() const
{
    return FData && FData->hasFormat(QLatin1String(griddnd::kUriListMime))
           && !griddnd::DroppedFiles(FData->data(QLatin1String(griddnd::kUriListMime))).isEmpty();
}

bool TEnumFormats::HasRTF() const
{
    return FData && PsgddHasAny(FData, {griddnd::kRtfMimes[0], griddnd::kRtfMimes[1]});
}

// Column 0 is a real column, so the test is against negative values, which Col also returns for
// absent data.
bool TEnumFormats::HasCol() const
{
    return Col() >= 0;
}

QString TEnumFormats::Text() const
{
    if (!FData)
        return {};
    // The UTF-8 type is tried first, and the first type present decides, even when its decoded
    // text is empty.
    for (const char* type : {griddnd::kTextUtf8Mime, griddnd::kTextMime})
        if (FData->hasFormat(QLatin1String(type)))
            return griddnd::DroppedText(FData->data(QLatin1String(type)));
    return {};
}

QString TEnumFormats::RTF() const
{
    if (!FData)
        return {};
    for (const char* type : griddnd::kRtfMimes)
        if (FData->hasFormat(QLatin1String(type)))
            return griddnd::DroppedText(FData->data(QLatin1String(type)));
    return {};
}

int TEnumFormats::Col() const
{
    if (!FData || !FData->hasFormat(QLatin1String(griddnd::kGridColumnMime)))
        return -1;
    return griddnd::GridColumnFromBytes(FData->data(QLatin1String(griddnd::kGridColumnMime)));
}

bool TEnumFormats::SomeFiles(QStringList& List)
{
    Files.clear();
    if (FData && FData->hasFormat(QLatin1String(griddnd::kUriListMime)))
        Files = griddnd::DroppedFiles(FData->data(QLatin1String(griddnd::kUriListMime)));
    // The files are appended and the result looks at the whole of List, so List has to come in
    // empty for the answer to speak of this data alone, as it does in Drop.
    List << Files;
    return !List.isEmpty();
}

TDropFormats TEnumFormats::Formats() const
{
    // Each format sets the bit of its enum position: text (bit 0) with a column (bit 2) gives Bits
    // 1 + 4 = 5.
    TDropFormats f;
    if (HasText())
        f.Include(dfText);
    if (HasFile())
        f.Include(dfFile);
    if (HasCol())
        f.Include(dfCol);
    if (HasRTF())
        f.Include(dfRTF);
    return f;
}

// --- TASGDropTarget ---------------------------------------------------------------------------
TASGDropTarget::TASGDropTarget(QObject* Parent) : QObject(Parent) {}

void TASGDropTarget::DragEnter(const QMimeData* DataObject, Qt::KeyboardModifiers KeyState, QPoint, int& Effect)
{
    const TEnumFormats formats(DataObject);
    // Kept in a member because DragOver receives no data object and still has to pass the formats
    // on.
    DropFormats = formats.Formats();
    Accept = (DropFormats.Contains(dfText) && AcceptText) || (DropFormats.Contains(dfFile) && AcceptFiles)
             || (DropFormats.Contains(dfRTF) && RTFAware() && AcceptText)
             || (DropFormats.Contains(dfCol) && AcceptCols);
    Effect = Accept ? StandardEffect(KeyState) : DropEffectNone;
    DragMouseEnter();
}

void TASGDropTarget::DragOver(Qt::KeyboardModifiers KeyState, QPoint Point, int& Effect)
{
    Effect = Accept ? StandardEffect(KeyState) : DropEffectNone;
    // DragMouseMove can only take permission away: if it sets allow on a drag that was not
    // accepted, Effect stays DropEffectNone.
    bool allow = Effect != DropEffectNone;
    DragMouseMove(Point, allow, DropFormats);
    if (!allow)
        Effect = DropEffectNone;
}

void TASGDropTarget::DragLeave()
{
    DragMouseLeave();
}

void TASGDropTarget::Drop(const QMimeData* DataObject, Qt::KeyboardModifiers KeyState, QPoint Point, int& Effect)
{
    if (!Accept) {
        Effect = DropEffectNone;
        return;
    }
    TEnumFormats formats(DataObject);
    // Refused survives from one drop to the next, so it is cleared before the notifications, which
    // only need to set it.
    Refused = false;
    // The column is tested first because a column drag also carries an empty text; testing text
    // first would deliver that instead of the column.
    if (formats.HasCol())
        DropCol(Point, formats.Col());
    else if (RTFAware() && formats.HasRTF())
        DropRTF(Point, formats.RTF());
    else if (formats.HasText())
        DropText(Point, formats.Text());
    QStringList files;
    // Files are looked at outside the chain above, so one drop can deliver both text and files. If
    // the text part sets Refused, the answer is no effect even though files came.
    const bool withFiles = formats.SomeFiles(files);
    if (withFiles)
        DropFiles(Point, files);
    // A move answered to a refused drop would make its source delete what nobody took, and a
    // move answered for a file would make a file manager delete the file the grid only read.
    if (Refused)
        Effect = DropEffectNone;
    else if (withFiles)
        Effect = DropEffectCopy;
    else
        Effect = StandardEffect(KeyState);
}

void TASGDropTarget::DropText(QPoint, const QString&) {}
void TASGDropTarget::DropCol(QPoint, int) {}
void TASGDropTarget::DropRTF(QPoint, const QString&) {}
void TASGDropTarget::DropFiles(QPoint, const QStringList&) {}
void TASGDropTarget::DragMouseMove(QPoint, bool&, TDropFormats) {}
void TASGDropTarget::DragMouseEnter() {}
void TASGDropTarget::DragMouseLeave() {}

void TASGDropTarget::DeliverEffect(QDropEvent* Event, int Effect)
{
    if (Effect == DropEffectNone) {
        Event->setDropAction(Qt::IgnoreAction);
        Event->ignore();
        return;
    }
    // Effects here are none, copy or move, so whatever is not copy is a move. Example: a source
    // offering only copy, dropped on without Ctrl, first gives move, then falls back to the
    // proposed copy.
    Qt::DropAction action = Effect == DropEffectCopy ? Qt::CopyAction : Qt::MoveAction;
    // A source that allows only the other effect gets the one it offers.
    if (!(Event->possibleActions() & action))
        action = Event->proposedAction();
    Event->setDropAction(action);
    Event->accept();
}

bool TASGDropTarget::eventFilter(QObject* Watched, QEvent* Event)
{
    // The cast is unchecked, so this filter may be installed on widgets only; RegisterDragDrop
    // ensures that by its parameter type.
    auto* window = static_cast<QWidget*>(Watched);
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Qt's enter and move events derive from QDropEvent, so one cast serves all three cases.
        auto* e = static_cast<QDropEvent*>(Event);
        const QPoint screen = window->mapToGlobal(e->position().toPoint());
        int effect = DropEffectNone;
        if (Event->type() == QEvent::DragEnter)
            DragEnter(e->mimeData(), e->modifiers(), screen, effect);
        else if (Event->type() == QEvent::DragMove)
            DragOver(e->modifiers(), screen, effect);
        else
            Drop(e->mimeData(), e->modifiers(), screen, effect);
        DeliverEffect(e, effect);
        // Returning true keeps the event from the widget's own drag handlers, which could
        // otherwise overwrite the answer just delivered.
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    default:
        return QObject::eventFilter(Watched, Event);
    }
}

bool RegisterDragDrop(QWidget* Window, TASGDropTarget* Target)
{
    if (!Window || !Target)
        return false;
    // Registering the same pair again is harmless: Qt keeps an event filter once per object and
    // just moves it to the front.
    Window->installEventFilter(Target);
    Window->setAcceptDrops(true);
    return true;
}

void RevokeDragDrop(QWidget* Window, TASGDropTarget* Target)
{
    if (!Window)
        return;
    // Without a Target the window still stops accepting drops, but a filter installed earlier
    // stays in place.
    if (Target)
        Window->removeEventFilter(Target);
    Window->setAcceptDrops(false);
}

// --- TASGDropSource ---------------------------------------------------------------------------
int TASGDropSource::QueryContinueDrag(bool EscapePressed, Qt::MouseButtons KeyState)
{
    // Called before the checks so that the source gets its notification on the ending call too.
    // Escape is tested before the button, so Escape with the button already up is a cancel.
    QueryDrag();
    if (EscapePressed)
        return DragDropCancel;
    if (!(KeyState & Qt::LeftButton))
        return DragDropDrop;
    return DragDropOk;
}

int TASGDropSource::GiveFeedback(int Effect)
{
    // Stored before CurrentEffect runs, so an override already sees the new state. Only the latest
    // answer counts: a refusal followed by a copy leaves NoEffect false.
    NoEffect = Effect == DropEffectNone;
    CurrentEffect(Effect);
    return DragDropUseDefaultCursors;
}

void TASGDropSource::CurrentEffect(int) {}
void TASGDropSource::QueryDrag() {}

// --- TSourceDataObject ------------------------------------------------------------------------
TSourceDataObject::TSourceDataObject(const QString& AText, const QString& ARTF, int ACol)
    : Text(AText), RTF(ARTF), Col(ACol)
{
    setData(QLatin1String(griddnd::kTextMime), Text.toUtf8());
    // The switch is read while the object is built; changing it later does not alter a drag
    // already under way.
    if (RTFAware() && !RTF.isEmpty())
        setData(QLatin1String(griddnd::kRtfMimes[0]), RTF.toUtf8());
    if (Col != -1)
        setData(QLatin1String(griddnd::kGridColumnMime), griddnd::GridColumnBytes(Col));
}

int StartTextDoDragDrop(TASGDropSource& DropSource, const QString& Text, const QString& RTF, int AllowedEffects,
                        int& Effect)
{
    return PsgddRunDrag(DropSource, new TSourceDataObject(Text, RTF, -1), AllowedEffects, Effect);
}

int StartColDoDragDrop(TASGDropSource& DropSource, int Col, int AllowedEffects, int& Effect)
{
    return PsgddRunDrag(DropSource, new TSourceDataObject(QString(), QString(), Col), AllowedEffects, Effect);
}

void SetDoDragDrop(TDoDragDrop Function)
{
    // Takes effect with the next drag, since PsgddRunDrag looks at the function each time it runs.
    PsgddDoDragDrop = std::move(Function);
}
