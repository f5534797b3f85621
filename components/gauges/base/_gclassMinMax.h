/*
 * Holds the highest and lowest value with the time of each, beside the colours and switches for
 * showing them; callers store an extreme first and may then replace its automatic time stamp.
 */
#pragma once
// The running minimum and maximum of a value with their moments, and how gauges mark them.
#include "components/gauges/base/_gclass.h"
#include "platform/Colors.h"
#include "platform/DateTime.h"

using platform::TColor;
using platform::TDateTime;

class TMinMax : public TGaPersistent {
public:
    explicit TMinMax(QObject* Parent = nullptr);

    float Max() const { return FMax; }
    // Stores the value and stamps it with the clock, without notification.
    void SetMax(float Value);
    TDateTime MaxDateTime() const { return FMaxDateTime; }
    void SetMaxDateTime(TDateTime Value) { FMaxDateTime = Value; }
    float Min() const { return FMin; }
    void SetMin(float Value);
    TDateTime MinDateTime() const { return FMinDateTime; }
    void SetMinDateTime(TDateTime Value) { FMinDateTime = Value; }
    TColor MaxColor() const { return FMaxColor; }
    void SetMaxColor(TColor Value);
    TColor MinColor() const { return FMinColor; }
    void SetMinColor(TColor Value);
    bool UseSectorCol() const { return FUseSectorCol; }
    void SetUseSectorCol(bool Value);
    bool MinVisible() const { return FMinVisible; }
    void SetMinVisible(bool Value);
    bool MaxVisible() const { return FMaxVisible; }
    void SetMaxVisible(bool Value);

private:
    // Starts very low, as FMin starts very high, so that the first value compared within
    // +/-9999999 replaces both; until then Min() is greater than Max().
    float FMax = -9999999.0f;
    // Declared before FMinDateTime because the constructor copies this one into it, and members
    // are initialised in declaration order.
    TDateTime FMaxDateTime;
    float FMin = 9999999.0f;
    TDateTime FMinDateTime;
    TColor FMaxColor = 0xFFFF00;
    TColor FMinColor = 0xFFFF00;
    bool FUseSectorCol = true;
    bool FMinVisible = true;
    bool FMaxVisible = true;
};
