// The HTML parts the grid core reaches through GridHTMLParts.h: its hint window and its picture
// cache. Registered when the library is linked in.
#include "components/grid/core/GridHTMLParts.h"

#include "components/grid/html/HTMLHint.h"
#include "components/grid/html/Picturecontainer.h"

#include <QRect>

namespace {

class THTMLGridParts final : public TGridHTMLParts {
public:
    QWidget* CreateHintWindow(QWidget* Owner) override { return new THTMLHintWindow(Owner); }
    void ShowHint(QWidget* Window, const QPoint& At, const QString& Hint, platform::TColor Color) override
    {
        auto* hint = static_cast<THTMLHintWindow*>(Window);
        hint->SetColor(Color);
        hint->ActivateHint(QRect(At, hint->CalcHintRect(kHintMaxWidth, Hint).size()), Hint);
    }
    THTMLPictureCache* CreatePictureCache() override { return new THTMLPictureCache; }
    void FreePictureCache(THTMLPictureCache* Cache) override { delete Cache; }
    QObject* ContainerObject(TPictureContainer* Container) override { return Container; }

private:
    static constexpr int kHintMaxWidth = 1024;
};

THTMLGridParts TheHTMLGridParts;
const bool HTMLGridPartsRegistered = (RegisterGridHTMLParts(&TheHTMLGridParts), true);

} // namespace

// Named by the library's link option (components/CMakeLists.txt): a program that links the
// library always takes this unit, and with it the registration above, though nothing calls it.
extern "C" const bool torquin_grid_html_hint_registered = HTMLGridPartsRegistered;
