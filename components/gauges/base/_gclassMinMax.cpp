#include "components/gauges/base/_gclassMinMax.h"

namespace {
template <typename T>
bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

TMinMax::TMinMax(QObject* Parent)
    : TGaPersistent(Parent)
    , FMaxDateTime(platform::NowDateTime())
    , FMinDateTime(FMaxDateTime)
{
}

void TMinMax::SetMax(float Value)
{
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
    if (Store(FMaxColor, Value))
        Change();
}

void TMinMax::SetMinColor(TColor Value)
{
    if (Store(FMinColor, Value))
        Change();
}

void TMinMax::SetUseSectorCol(bool Value)
{
    if (Store(FUseSectorCol, Value))
        Change();
}

void TMinMax::SetMinVisible(bool Value)
{
    if (Store(FMinVisible, Value))
        Change();
}

void TMinMax::SetMaxVisible(bool Value)
{
    if (Store(FMaxVisible, Value))
        Change();
}
