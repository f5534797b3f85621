#pragma once
// What the auto-tuning and PID windows share about their parameter grid: the column layout
// (number, description, unit, data, default, min, max; hidden decimals and register), the decimals
// a drive record asks for, the value entry through the input dialog, the raw number behind a
// fixed-point cell, the one box that lists the rows a write could not set, and the drive's STOP as
// every window gives it (the keypad's too). Callers rely on EditRowValue changing nothing but
// cell 3 of the row, and only when the dialog accepted.
#include "app/link/LinkRecords.h"

#include <QString>
#include <QStringList>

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
// The drive's STOP, as every window gives it (the keypad's keys, the PID window, the auto-tuning
// run): handed to the link's one STOP call, which sends it ahead of whatever waits whenever the
// port is open, whatever the lamp reads. With the link stopped (its port closed: before a set-up,
// after an Abort) nothing can go, and the user is told so with "The status is Off-Line now !
// Please On-Line first."; false then.
bool StopDrive(qint8 kind = rkWrite, const QString& text = kStopCommand);
// The guard every read and write step of the tuning windows starts with: the main window when
// the step may go on (its `done` flag of ParameterInfo is 1 and the link is not busy; `timer`
// is then stopped), else null (the timer stops for good when the main window is gone, and keeps
// ticking while the step must wait).
TMainForm* StepReady(QTimer* timer, quint8 PARAMETERINFO::*done);
// Message i of the current language (the English text while none is loaded).
QString Msg(int i);

} // namespace tuningrows
