#pragma once
// How long an end-to-end test lets the link wait for the simulated drive before it calls the
// silence a time-out. The drive answers from its own thread, and a loaded two-core machine can
// hold that thread back far beyond the program's 60 ms: a time-out then sends the request again
// (or asks Retry/Abort) in the middle of a sequence the test follows frame by frame. A whole
// reply is still taken at once, so this costs nothing while the drive answers; a short or broken
// reply, and a silence a test provokes, wait it out in full, so it is a second, not more.
#include "platform/LinkTick.h"

#include <QtGlobal>

namespace testsupport {

inline constexpr int kPatientReplyMs = 1000;

// The patience in reply ticks at the link tick now set (1000 at the tests' 1 ms tick): set the
// tick first. Give it to both limits, as a good reply resets the wait to ComSetupTimeout.
inline quint32 PatientReplyTicks()
{
    return quint32(qMax(1, kPatientReplyMs / platform::LinkTickMs()));
}

} // namespace testsupport
