#pragma once
// The scope's auto-range of one channel: ranges only grow, by the figures of the drive's status
// values (a raw value past 10/11 of the range's top widens it to 1.1 times the value). Pure
// arithmetic, so the exact integers (4999, 5609) are tested on their own.
#include <QString>
#include <QtGlobal>

struct TChannelRange {
    float ValueTo = 0.0f;
    int DigitalTo = 0;
};

// The limit a raw value must pass: DigitalTo x (1 / 1.1 held in extended precision), truncated.
qint64 ScopeRangeLimit(int digitalTo);

// The range after `raw` with divisor `divisor` (0: none). `valueFrom` is the channel's bottom:
// the trend refuses a top equal to it, so the old top stays then and the digital top follows it.
TChannelRange ScopeAutoRange(TChannelRange range, quint32 raw, quint8 divisor, float valueFrom);

// The cursor read-out of a value channel: v truncated to the status value's decimals and shown
// with the decimal separator (59.996 with divisor 100 and 2 decimals is "59.99"); with 0 decimals
// the whole part alone. A value a float's error below a whole digit reads as that digit.
QString ScopeReadout(double v, quint8 decimals, quint8 divisor, const QString& separator);
