#pragma once
// What the tests share that stop a running drive through the link at the real reply tick,
// against the simulated drive behind the adapter relay: the commands, the deadlines their waits
// hold to on a loaded machine, and how many ticks of a 1 ms timer (LinkSendings.h) may pass
// STOP's due moment before it goes.
#include <QString>

namespace testsupport::drivestop {

const QString kStop = QStringLiteral("FF0620000001");
const QString kRun = QStringLiteral("FF0620000002");

inline constexpr int kUnderLoadMs = 60000;
// Five waits of up to 3 s and four pauses of a second: the question comes 17 s after the drive
// falls silent, later on a loaded machine.
inline constexpr int kLadderMs = 120000;
// The ticks that may pass STOP's due moment before it goes: the tick that gives it and the send
// timer's, late as the machine brings them. A wait of the link's own between the two (the
// ladder's second before a retry, the owed answers' hold, a whole retry) lets hundreds pass.
inline constexpr int kLateTicks = 20;

} // namespace testsupport::drivestop
