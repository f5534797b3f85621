// The choice dialogs' base as the dialogs rely on it: it opens at its design's size, which is
// also its least, shows the banner with its caption, puts the choice before the buttons in the
// tab order, and ends its modal show as the class library's Close does.
#include "app/design/ChoiceDialog.h"
#include "app/design/DesignRows.h"
#include "app/design/DialogBanner.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "platform/DialogService.h"
#include "support/Mouse.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using design::Glyph;

void Click(QWidget* w)
{
    testsupport::Press(w, {5, 5});
    testsupport::Release(w, {5, 5});
}

class SampleChoice : public design::ChoiceDialog {
public:
    explicit SampleChoice(QSize size)
        : ChoiceDialog(nullptr)
    {
        const design::ChoiceDesign window = {"SampleForm", "Sample", "Pick one", size, 4, 20};
        QLayout* choice = design::ListColumn(this, "SampleList", List);
        PlaceDesign(window, choice, design::ButtonColumn(this, kOk));
    }
    void Ok(QObject*) { Close(); }
    QComboBox* List = nullptr;
    static const design::ButtonRow<SampleChoice> kOk[1];
};

const design::ButtonRow<SampleChoice> SampleChoice::kOk[1] = {
    {&SampleChoice::OKTransparentButton, "OKTransparentButton", "OK", Glyph::Ok,
     &SampleChoice::Ok},
};

TEST(ChoiceDialog, OpensAtItsDesignSizeWhichIsAlsoItsLeast)
{
    // A design roomier than the controls need, and one too small for them.
    struct Case { QSize size; bool roomy; };
    for (const Case c : {Case{{320, 130}, true}, Case{{60, 40}, false}}) {
        SampleChoice dialog(c.size);
        const QSize least = dialog.layout()->minimumSize();
        EXPECT_EQ(dialog.size(), c.size.expandedTo(least));
        if (c.roomy) {
            EXPECT_EQ(least.height(), c.size.height()) << "the spare height is kept";
        }
        EXPECT_EQ(dialog.objectName(), QStringLiteral("SampleForm"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample"));
        ASSERT_NE(dialog.UiLabel1, nullptr);
        EXPECT_EQ(dialog.UiLabel1->Caption(), QStringLiteral("Pick one"));
        EXPECT_EQ(dialog.UiGradient1->height(), design::kBannerHeight);
        // The list comes before OK in the tab order.
        EXPECT_EQ(dialog.List->nextInFocusChain(), dialog.OKTransparentButton);
    }
}

TEST(ChoiceDialog, CloseEndsTheModalShowWithCancel)
{
    SampleChoice dialog({320, 130});
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, [&result](int r) { result = r; });
    Click(dialog.OKTransparentButton);
    EXPECT_EQ(result, platform::mrCancel);
}

} // namespace
