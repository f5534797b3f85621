#pragma once
// A wait of the link held to the bound the link computes for it. A test works the bound out from
// the link's own figures (the first-byte wait in reply ticks, FirstByteTicks; the longest answer's
// time on the line, LongestAnswerCharacters and platform::WireNs; the silence that ends a frame,
// FrameEndSilenceNs; the tick, platform::LinkTickMs) and from moments it measures on the
// program's side (a sending, FrameSentNs; when the program took something in, LinkClockNs), so
// that what the pseudo-terminals and the adapter relay hold back is no part of it. The wait must
// end no earlier than its bound, and no later than ticks that come late allow: the reply timer
// looks once a tick, and the event that shows the test the end comes a little later still. A
// loaded machine brings that tick later by the time it held the program's thread back past the
// bound, ready to run and not run, or kept it in the event loop's poll past that poll's own time
// limit: that time is measured (MainThreadHeldBack.h) and allowed
// beside the fixed late ticks, and nothing else is. A term of the bound counted twice (a second
// silence, a second first-byte wait), or a link that works or sleeps past its bound on the
// thread, is more than that, and fails.
//
// An end seen elsewhere than on the program's thread (when the relay passed a request's last
// byte to the drive) is allowed instead what the system measurably held between the program and
// that place, given by the test with what held it.
#include "app/link/ReplyWait.h"
#include "platform/LinkTick.h"
#include "platform/WireTime.h"
#include "support/MainThreadHeldBack.h"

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

// What the machine held back that a wait's end may be late by, beside the late ticks: how long,
// and by what, for the message of a wait that ended later still.
struct HeldBack {
    qint64 Ns = 0;
    const char* What = "";
};

// Whether a wait that ended at `endNs` kept to its bound: not before `earliestNs`, and not past
// `latestNs` by more than the late ticks and the time `held`. A test that knows the bound exactly
// gives it twice; one whose bound rests on a moment it can only bracket (when the program took
// an answer in) gives the bound at either end of the bracket. All on LinkClockNs.
inline ::testing::AssertionResult EndedWithinItsBound(qint64 endNs, qint64 earliestNs, qint64 latestNs,
                                                      const HeldBack& held)
{
    const auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1).toStdString(); };
    if (endNs < earliestNs)
        return ::testing::AssertionFailure() << "ended " << ms(earliestNs - endNs) << " ms before its bound";
    if (endNs > latestNs + LateTickAllowanceNs() + held.Ns)
        return ::testing::AssertionFailure()
            << "ended " << ms(endNs - latestNs) << " ms past its bound, more than " << kLateTicks
            << " late ticks (" << ms(LateTickAllowanceNs()) << " ms) and the " << ms(held.Ns) << " ms "
            << held.What;
    return ::testing::AssertionSuccess();
}

// The same for a wait that ends on the program's thread: allowed the time the machine held that
// thread back between the bound and the end.
inline ::testing::AssertionResult EndedWithinItsBound(qint64 endNs, qint64 earliestNs, qint64 latestNs)
{
    return EndedWithinItsBound(endNs, earliestNs, latestNs,
                               {MainThreadHeldBackNs(latestNs, endNs),
                                "the machine held the program's thread back meanwhile (waiting for a processor, or in "
                                "the event loop's poll for a terminal's kernel worker)"});
}

} // namespace testsupport
