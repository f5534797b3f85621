#pragma once
// The renderer of the grid's small mark-up language: HTMLDrawEx's implementation, installed
// behind the core's seam (core/Psghtmle.h) by this folder's registering unit, so every caller of
// HTMLDrawEx draws, measures and hit-tests real mark-up once this library is linked.
//
// A call lays the text out line by line in Args.Rect: each line is measured first and then drawn
// (or only hit-tested) with the anchor, list and image counters put back to the line's start, so
// both passes number anchors and images alike. Callers rely on: any text ends in bounded time
// (every loop consumes text; sizes, indents and counts are clamped), the painter's state is as it
// was on return, and a null painter measures in the application font.
#include "components/grid/core/Psghtmle.h"

#include <functional>

class QPainter;

// A picture found for an "<IMG>" source or a "<BODY BACKGROUND>": natural size at 96 dpi, the
// largest frame's size, the frame count, and how to draw it stretched into a rectangle.
struct THTMLPictureRef {
    bool Found = false;
    int Width = 0;
    int Height = 0;
    int MaxFrameWidth = 0;
    int MaxFrameHeight = 0;
    int FrameCount = 1;
    std::function<void(QPainter* Canvas, const QRect& Target)> Draw;
};

// Looks a picture up: by name in Container when Source holds no ":", by address in Cache when it
// holds "://" (a missing address is added to the cache and loaded first). Not found (and so not
// drawn and taking no space) when the store is null, the entry is missing or the picture empty.
THTMLPictureRef HTMLLookupPicture(THTMLPictureCache* Cache, TPictureContainer* Container, const QString& Source);

// The renderer itself; HTMLDrawEx reaches it through the seam.
bool HTMLRender(QPainter* Canvas, const THTMLDrawArgs& Args, THTMLDrawResult& Result);
