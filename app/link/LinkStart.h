#pragma once
// Whether the link's start (the identification after a link start, up to the first status
// record) is still under way.
#include "app/link/LinkRecords.h"

// A link start clears the status record's mark, which the first status poll sets again; a keypad
// read clears it too but is no drive start, and never reaches a status record.
inline bool StartUnderWay(const ADDRESSINFO& info)
{
    return info.NewStatus == 0 && info.DriveSeries != dsKeypad;
}
