#pragma once
// What the auto-tuning and PID windows share about their parameter grid: the column layout
// (number, description, unit, data, default, min, max; hidden decimals and register), the decimals
// a drive record asks for, the value entry through the input dialog, the raw number behind a
// fixed-point cell, and the one box that lists the rows a write could not set. Callers rely on
// EditRowValue changing nothing but cell 3 of the row, and only when the dialog accepted.
#include "app/link/LinkRecords.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QTimer;
class TMainForm;
class TProStringGrid;

namespace tuningrows {

enum Column { cPrNo = 0, cDescription, cUnit, cData, cDefault, cMin, cMax, cDot, cRegister,
              cColumns };
// What a row that could not be read shows in its data cell; a write skips it.
inline const QString kUnread = QStringLiteral("*****");
inline const QString kPlaceholderRegister = QStringLiteral("null");
inline const QString kPlaceholderNumber = QStringLiteral("-----");
// The drive command both windows stop the drive with.
inline const QString kStopCommand = QStringLiteral("FF0620000001");

// Headers, hidden columns, widths and hint of a window's grid.
void SetUpGrid(TProStringGrid* grid);
// Series 1 keeps two decimals in attribute bit 0; the others give 0..3 in bits 8-9.
int DecimalsOf(int series, quint16 attribute);
// The cell text without its first decimal separator, as an integer; false when it is no number.
bool RawValue(const QString& text, int* value);
// The value dialog on `row`: "-----" rows (when `placeholders`) and the header are ignored.
void EditRowValue(TProStringGrid* grid, int row, bool placeholders);
// The word written for a value: four hex digits, a negative value as its two's complement.
// False for a value outside -32768..65535.
bool WriteWord(int value, QString* hex);
// One box for a write sequence the drive refused in part: "Parameter can not be set !!" and a
// line for each refused row's number.
void ReportRefused(const QStringList& prNos);
// A reply is awaited: a request queued now would go out before it is answered (the Read and
// Write buttons empty the queues with a poll on the line), so the sequences wait until it is in.
// They also wait for an empty queue: a refusal's text read, still queued, ends the wait of the
// request it belongs to, never the next one's; and while the link asks the user about its
// time-outs.
bool LinkBusy(const TMainForm* main);
// Whether the window's STOP may be queued now, ahead of whatever else waits. A request in flight
// keeps the link until its reply or its time-out (the link bounds the wait). Anything merely
// queued gives way: above all a status read waiting out the time-out ladder's pause for its
// retry, behind which STOP would wait for every retry, and which the auto-tuning and PID modes
// would drop with the STOP queued behind it once it is through. What gives way ends its wait as
// given up (both done flags up, RequestError RequestGivenUp). While the link asks the user about
// its time-outs nothing gives way: the answer belongs to the request asked about, which stays at
// the front until it is given, and STOP goes once the answer has freed the line.
bool GiveWayToStop(TMainForm* main);
// Runs `step` right after every tick of the link's reply timer, once the link has acted on it.
// A reply on line that fails its check is sent again at the next turn of the event loop, which
// on a loaded machine can come before a window's own timer ticks: a STOP that waits for a gap
// between two sendings would then wait for the read's next sending too. Right after the tick the
// request in flight is decided, and one to be sent again waits for its sending: STOP can give
// way there. The connection is the window's (`window` its context); it disconnects it once its
// STOP has gone or it stops.
QMetaObject::Connection AfterReplyTicks(QObject* window, std::function<void()> step);
// STOP has been queued: the send timer goes at once. The pause the time-out ladder leaves before
// a retry belongs to the request that timed out, which has given way to STOP.
void SendStopNow(TMainForm* main);
// The window's STOP was due when the link started over under it (the question about the
// time-outs answered Abort): it goes once, ahead of the identification the start queued, and
// the link then waits for the user's start as the start left it. The start empties the queue
// after the windows have heard of it, so STOP is handed on from the event loop, once the start
// is through; `window` bounds its life.
void SendStopAfterRestart(QObject* window);
// The guard every read and write step of the tuning windows starts with: the main window when
// the step may go on (its `done` flag of ParameterInfo is 1 and the link is not busy; `timer`
// is then stopped), else null (the timer stops for good when the main window is gone, and keeps
// ticking while the step must wait).
TMainForm* StepReady(QTimer* timer, quint8 PARAMETERINFO::*done);
// Message i of the current language (the English text while none is loaded).
QString Msg(int i);

} // namespace tuningrows
