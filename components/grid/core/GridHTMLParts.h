#pragma once
// What the grid takes from its HTML feature (components/grid/html/): the hint window that
// UseHTMLHints turns on and the picture cache that HTML cells load their pictures into. The core
// names neither class's body: the feature registers these factories when its library is linked
// in (as the column store does). Without a registration the grid shows its plain hints and has
// no picture cache; callers check for null.
#include "platform/Colors.h"

class QObject;
class QPoint;
class QString;
class QWidget;
class THTMLPictureCache;
class TPictureContainer;

class TGridHTMLParts {
public:
    virtual ~TGridHTMLParts() = default;
    // A hidden HTML hint window owned by Owner (a tool-tip window, never activated).
    virtual QWidget* CreateHintWindow(QWidget* Owner) = 0;
    // Measures Hint as HTML, fills the window with Color and shows it with its top-left corner
    // at the screen point At, kept inside the screen.
    virtual void ShowHint(QWidget* Window, const QPoint& At, const QString& Hint, platform::TColor Color) = 0;
    virtual THTMLPictureCache* CreatePictureCache() = 0;
    virtual void FreePictureCache(THTMLPictureCache* Cache) = 0;
    // The object whose destruction ends a grid's reference to Container.
    virtual QObject* ContainerObject(TPictureContainer* Container) = 0;
};

// The registered parts, or null.
TGridHTMLParts* GridHTMLParts();
// Called once, during static initialisation, by the HTML feature; the parts outlive every grid.
void RegisterGridHTMLParts(TGridHTMLParts* Parts);

// Frees a grid's picture cache through the registered parts.
struct TGridPictureCacheDeleter {
    void operator()(THTMLPictureCache* Cache) const;
};
