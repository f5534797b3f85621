#include "app/design/DialogBanner.h"

#include "app/design/FormDesign.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

namespace dialogbanner {

void Place(QWidget* form, int width, const QString& caption, TUiGradient*& gradient,
           TUiLabel*& label)
{
    gradient = design::Place<TUiGradient>(form, "UiGradient1", {0, 0, width, kHeight});
    gradient->SetDirection(gdLeftRight);
    gradient->SetStartColor(platform::clNavy);
    gradient->SetEndColor(platform::clSkyBlue);
    label = design::Place<TUiLabel>(gradient, "UiLabel1", {8, 8, width - 16, kHeight - 16});
    label->Font().SetName(QStringLiteral("Arial"));
    label->Font().SetSize(12);
    label->Font().SetColor(platform::clCream);
    label->Font().SetStyle(platform::fsBold);
    label->SetStyle(lsShadow);
    label->SetColorShadow(platform::clNavy);
    label->SetShadowDepth(1);
    label->SetTransparent(true);
    label->SetAlignment(platform::taLeftJustify);
    label->SetCaption(caption);
}

} // namespace dialogbanner
