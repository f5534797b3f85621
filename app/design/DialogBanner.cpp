/*
 * Builds the two kinds of dialog band as children of the form, which therefore owns them, and
 * leaves adding them to a layout to the caller. Both fix only the height, so the width stays free
 * for that layout to stretch.
 */
#include "app/design/DialogBanner.h"

#include "components/gauges/controls/Gagradient.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

#include <QHBoxLayout>

namespace design {

TUiGradient* Banner(QWidget* form, const QString& caption, TUiLabel*& label)
{
    auto* gradient = new TUiGradient(form);
    gradient->setObjectName(QStringLiteral("UiGradient1"));
    gradient->setFixedHeight(kBannerHeight);
    gradient->SetDirection(gdLeftRight);
    gradient->SetStartColor(platform::clNavy);
    gradient->SetEndColor(platform::clSkyBlue);
    // A child of the gradient, so it lies on the band and is destroyed with it; the caller's
    // pointer, passed by reference, is overwritten here.
    label = new TUiLabel(gradient);
    label->setObjectName(QStringLiteral("UiLabel1"));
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
    // The label fills the band inside an 8-pixel rim, whatever width the window has.
    auto* rim = new QHBoxLayout(gradient);
    // In a band 44 pixels high this leaves the label 44 - 8 - 8 = 28.
    rim->setContentsMargins(8, 8, 8, 8);
    rim->addWidget(label);
    return gradient;
}

TGaGradient* GradientBand(QWidget* form, const char* name, int height)
{
    auto* band = new TGaGradient(form);
    band->setObjectName(QString::fromLatin1(name));
    band->setFixedHeight(height);
    band->GradSettings()->SetColorFrom(platform::clNavy);
    band->GradSettings()->SetColorTo(platform::clSkyBlue);
    band->GradSettings()->SetVisible(true);
    band->Loaded();
    return band;
}

} // namespace design
