#include "parameters/Selcomparekind.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogGlyphs.h"
#include "platform/DialogService.h"

#include <QComboBox>

TSelCompKindForm* SelCompKindForm = nullptr;

TSelCompKindForm::TSelCompKindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelCompKindForm"));
    setWindowTitle(QStringLiteral("Select Compare Kind"));
    setFixedSize(320, 130);
    dialogbanner::Place(this, 320, QStringLiteral("Comparison Type"), UiGradient1, UiLabel1);
    ParameterComboBox = design::Combo(this, "ParameterComboBox", {16, 70, 200, 24}, {}, -1);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {236, 56, 72, 56});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->SetGlyph(dialogglyphs::Of(dialogglyphs::Glyph::Ok));
    OKTransparentButton->SetTextAlign(ttaBottom);
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };
}

void TSelCompKindForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelCompKindForm::Close()
{
    done(platform::mrCancel); // the class library's Close of a modal window
}
