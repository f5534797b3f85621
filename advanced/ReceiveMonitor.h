#pragma once
// The advanced tool's receive monitor: received bytes cut into lines by length (a byte count in
// RTU, the line feed in ASCII) or by a break sequence of one to four values. A cell of two hex
// digits matches that byte in either framing; no line grows past 400 characters. No widget code.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TMonitorSettings {
    bool Rtu = false;
    int WordCount = 20;        // bytes per line in RTU length mode (0 counts as 20)
    bool AutoBreak = false;    // break mode chosen
    QStringList BreakValues;   // one unit text per row (two hex digits, or one character)
    int BreakLength = 1;       // 1..4
};

struct TMonitorLine {
    QString Text;        // the line in progress
    qint8 BreakIndex = 0; // the position in the break sequence reached so far
};

// Feeds received bytes; returns the lines completed, in order.
QStringList FeedMonitor(TMonitorLine& line, const QByteArray& bytes, const TMonitorSettings& settings);
