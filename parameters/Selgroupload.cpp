#include "parameters/Selgroupload.h"

#include "app/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"

#include <QListWidget>

TSelGroupLoadForm* SelGroupLoadForm = nullptr;

TSelGroupLoadForm::TSelGroupLoadForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelGroupLoadForm"));
    setWindowTitle(QStringLiteral("Select Group(s) to Load"));
    resize(380, 360);
    UiGradient1 = design::Place<TUiGradient>(this, "UiGradient1", {8, 8, 300, 30});
    UiLabel1 = design::Place<TUiLabel>(this, "UiLabel1", {8, 42, 220, 20});
    UiLabel1->SetCaption(QStringLiteral("Select Group(s) to Load"));
    UiLabel1->Font().SetSize(10);
    GrpNameCheckListBox = design::Place<QListWidget>(this, "GrpNameCheckListBox",
        {8, 66, 300, 180});
    SelAllTransparentButton = design::Place<TTransparentButton>(this, "SelAllTransparentButton",
        {8, 250, 72, 48});
    SelAllTransparentButton->SetCaption(QStringLiteral("Select All"));
    CancelAllTransparentButton = design::Place<TTransparentButton>(this,
        "CancelAllTransparentButton", {8, 302, 72, 48});
    CancelAllTransparentButton->SetCaption(QStringLiteral("Cancel All"));
    CancelTransparentButton = design::Place<TTransparentButton>(this, "CancelTransparentButton",
        {316, 8, 72, 48});
    CancelTransparentButton->SetCaption(QStringLiteral("Cancel"));
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {316, 60, 72, 48});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
}
