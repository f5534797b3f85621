#pragma once
// A wait of the link held to the bound the link computes for it. A test works the bound out from
// the link's own figures (the first-byte wait in reply ticks, FirstByteTicks; the longest answer's
// time on the line, LongestAnswerCharacters and platform::WireNs; the silence that ends a frame,
// FrameEndSilenceNs; the tick, platform::LinkTickMs) and from moments it measures on the
// program's side (a sending, FrameSentNs; when the program took something in, LinkClockNs), so
// that what the pseudo-terminals and the adapter relay hold back is no part of it. The wait must
// end no earlier than its bound, and no later than ticks that come late allow: the reply timer
// looks once a tick, and a loaded machine brings that tick, and the event that shows the test the
// end, a little later still. A term of the bound counted twice (a second silence, a second
// first-byte wait) is more than that, and fails.
#include "app/link/ReplyWait.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace testsupport {

// Reply ticks a wait may end past its bound: the tick that finds the bound passed, and two more
// that a loaded machine brings late.
inline constexpr int kLateTicks = 3;

// The late ticks' time at the tick now set.
inline qint64 LateTickAllowanceNs()
{
    return qint64(kLateTicks) * platform::LinkTickMs() * 1000000;
}

// Whether a wait that ended at `endNs` kept to its bound: not before `earliestNs`, and not past
// `latestNs` by more than the late ticks. A test that knows the bound exactly gives it twice; one
// whose bound rests on a moment it can only bracket (when the program took an answer in) gives
// the bound at either end of the bracket. All on LinkClockNs.
inline ::testing::AssertionResult EndedWithinItsBound(qint64 endNs, qint64 earliestNs, qint64 latestNs)
{
    const auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1).toStdString(); };
    if (endNs < earliestNs)
        return ::testing::AssertionFailure() << "ended " << ms(earliestNs - endNs) << " ms before its bound";
    if (endNs > latestNs + LateTickAllowanceNs())
        return ::testing::AssertionFailure()
            << "ended " << ms(endNs - latestNs) << " ms past its bound, more than " << kLateTicks
            << " late ticks (" << ms(LateTickAllowanceNs()) << " ms)";
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
