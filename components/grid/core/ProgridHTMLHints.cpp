// The grid's HTML hint window, picture container and picture cache, reached through the parts
// the HTML feature registers (GridHTMLParts.h).
#include "components/grid/core/Progrid.h"

#include <QLabel>
#include <QWidget>

// Switches HTML hints on and off, shows and hides them, and keeps the picture container and cache.
// Hint window and cache come from the registered HTML parts on first need and are then reused;
// without those parts no hint is shown and no cache is made.
void TProStringGrid::SetUseHTMLHints(bool Value)
{
    FUseHTMLHints = Value;
    if (!Value)
        HideHTMLHint();
}

void TProStringGrid::SetPictureContainer(TPictureContainer* Value)
{
    if (Value == FPictureContainer)
        return;
    // The old watch is cut first, or the end of a replaced container would clear the new one.
    QObject::disconnect(FPictureContainerWatch);
    FPictureContainer = Value;
    TGridHTMLParts* parts = GridHTMLParts();
    if (Value && parts) {
        FPictureContainerWatch = QObject::connect(parts->ContainerObject(Value), &QObject::destroyed, this,
                                                  [this] { SetPictureContainer(nullptr); });
    }
    InvalidateGrid();
}

THTMLPictureCache* TProStringGrid::PictureCache()
{
    if (!FPictureCache) {
        // Without parts the cache stays null, and the next call tries again.
        if (TGridHTMLParts* parts = GridHTMLParts())
            FPictureCache.reset(parts->CreatePictureCache());
    }
    return FPictureCache.get();
}

QWidget* TProStringGrid::HTMLHintWindow() const
{
    return FHTMLHintWindow && FHTMLHintWindow->isVisible() ? FHTMLHintWindow : nullptr;
}

bool TProStringGrid::ShowHTMLHint(const QString& Hint, const TGridHintInfo& Info)
{
    TGridHTMLParts* parts = GridHTMLParts();
    if (!FUseHTMLHints || !parts)
        return false;
    if (!FHTMLHintWindow)
        FHTMLHintWindow = parts->CreateHintWindow(this);
    // The plain cell hint gives way, so both are not up together.
    if (FCellHint)
        FCellHint->hide();
    parts->ShowHint(FHTMLHintWindow, Info.HintPos, Hint, Info.HintColor);
    return true;
}

void TProStringGrid::HideHTMLHint()
{
    if (FHTMLHintWindow)
        FHTMLHintWindow->hide();
}
