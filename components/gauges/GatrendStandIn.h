/*
 * Holds the settings of a gauge's bevel frame and paints it as one flat fill, handing back the
 * area inside it.
 */
#pragma once
// Temporary: the gauge frame settings object the trend needs until the shared one lands.
#include "components/gauges/_gclass.h"
#include "platform/Colors.h"

#include <QPainter>
#include <QRect>

enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
                pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };

enum TBevelStyle { bsLowered, bsRaised };
enum TBevelLine { blNone, blOuter, blInner, blBoth };

class TGaSBevel : public TGaPersistent {
public:
    TBevelStyle Style = bsRaised;
    int Spacing = 5;
    TBevelLine BevelLine = blNone;
    int Width = 2;
    platform::TColor Color = platform::clBtnFace;
    // The defaults give 5 + 2 + 0 = 7; a single line adds 1 and blBoth adds 2.
    int TotalWidth() const { return Spacing + Width + (BevelLine == blBoth ? 2 : BevelLine == blNone ? 0 : 1); }
    void PaintFilledBevel(QPainter& p, QRect& r)
    {
        p.fillRect(r, platform::ToQColor(Color));
        // The caller's rectangle shrinks on all sides: at 7, 100 by 50 becomes 86 by 36.
        r.adjust(TotalWidth(), TotalWidth(), -TotalWidth(), -TotalWidth());
    }
};
