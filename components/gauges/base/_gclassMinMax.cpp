/*
 * Keeps two extremes with time stamps and the settings for marking them, where a changed setting
 * calls Change() and a new extreme doesn't.
 */
#include "components/gauges/base/_gclassMinMax.h"
#include "components/gauges/base/_gahelpers.h"

TMinMax::TMinMax(QObject* Parent)
    : TGaPersistent(Parent)
    , FMaxDateTime(platform::NowDateTime())
    , FMinDateTime(FMaxDateTime)
{
}

void TMinMax::SetMax(float Value)
{
    // No comparison with the old value is made, so the caller decides whether Value is a new
    // maximum.
    FMax = Value;
    FMaxDateTime = platform::NowDateTime();
}

void TMinMax::SetMin(float Value)
{
    FMin = Value;
    FMinDateTime = platform::NowDateTime();
}

void TMinMax::SetMaxColor(TColor Value)
{
    if (GaStore(FMaxColor, Value))
        Change();
}

void TMinMax::SetMinColor(TColor Value)
{
    if (GaStore(FMinColor, Value))
        Change();
}

void TMinMax::SetUseSectorCol(bool Value)
{
    if (GaStore(FUseSectorCol, Value))
        Change();
}

void TMinMax::SetMinVisible(bool Value)
{
    if (GaStore(FMinVisible, Value))
        Change();
}

void TMinMax::SetMaxVisible(bool Value)
{
    if (GaStore(FMaxVisible, Value))
        Change();
}
