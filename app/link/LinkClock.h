#pragma once
// A monotonic clock in nanoseconds for the link's turnaround figures.
#include <QElapsedTimer>

inline qint64 LinkClockNs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}
