#pragma once
// Needle (arrow) shapes of the round meters. An arrow point list is an array of QPoint:
// element 0 packs four byte settings into its x (LastIndex, Flags, HubRadius1, HubRadius2 from
// the low byte up), element 1 is the centre of rotation, elements 2..LastIndex the corners.
#include <QPoint>
#include <QRect>

constexpr int GaArrowFlagOutlineFollowsFlash = 1;

struct TGaArrowSettings {
    int LastIndex = 0;
    int Flags = 0;
    int HubRadius1 = 0;
    int HubRadius2 = 0;
};

// Writes the four settings into element 0 (each kept to its low byte). High: last valid index.
void GaArrowSettings(QPoint* Points, int High, int LastIndex, int Flags, int HubRadius1, int HubRadius2);
TGaArrowSettings GaReadArrowSettings(const QPoint* Points);

// Builds needle Style in the square frame at Rect's top-left corner (R = width div 2).
// Reserved is not used. Corners beyond High are not written.
void GaArrowField(int Style, int Reserved, const QRect& Rect, QPoint* Points, int High);
