#include "parameters/Selgroupload.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogGlyphs.h"
#include "platform/DialogService.h"

#include <QListWidget>

TSelGroupLoadForm* SelGroupLoadForm = nullptr;

namespace {

using dialogglyphs::Glyph;

struct ButtonDesign {
    TTransparentButton* TSelGroupLoadForm::*member;
    void (TSelGroupLoadForm::*click)(QObject*);
    const char* name;
    const char* caption;
    Glyph glyph;
    QRect geometry;
};

const ButtonDesign kButtons[] = {
    {&TSelGroupLoadForm::SelAllTransparentButton,
     &TSelGroupLoadForm::SelAllTransparentButtonClick, "SelAllTransparentButton", "Select All",
     Glyph::SelectAll, {236, 56, 72, 56}},
    {&TSelGroupLoadForm::CancelAllTransparentButton,
     &TSelGroupLoadForm::CancelAllTransparentButtonClick, "CancelAllTransparentButton",
     "Cancel All", Glyph::CancelAll, {236, 116, 72, 56}},
    {&TSelGroupLoadForm::CancelTransparentButton,
     &TSelGroupLoadForm::CancelTransparentButtonClick, "CancelTransparentButton", "Cancel",
     Glyph::Cancel, {236, 196, 72, 56}},
    {&TSelGroupLoadForm::OKTransparentButton, &TSelGroupLoadForm::OKTransparentButtonClick,
     "OKTransparentButton", "OK", Glyph::Ok, {236, 256, 72, 56}},
};

} // namespace

TSelGroupLoadForm::TSelGroupLoadForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelGroupLoadForm"));
    setWindowTitle(QStringLiteral("Select Group(s) to Load"));
    setFixedSize(320, 324);
    dialogbanner::Place(this, 320, QStringLiteral("Select Group(s) to Load"), UiGradient1,
                        UiLabel1);
    GrpNameCheckListBox = design::Place<QListWidget>(this, "GrpNameCheckListBox",
        {12, 56, 212, 256});
    connect(GrpNameCheckListBox->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MakeCheckable(first, last); });
    for (const ButtonDesign& d : kButtons) {
        auto* button = design::Place<TTransparentButton>(this, d.name, d.geometry);
        button->SetCaption(QString::fromLatin1(d.caption));
        button->SetGlyph(dialogglyphs::Of(d.glyph));
        button->SetTextAlign(ttaBottom);
        button->OnClick = [this, click = d.click](QObject* sender) { (this->*click)(sender); };
        this->*d.member = button;
    }
}

void TSelGroupLoadForm::MakeCheckable(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* line = GrpNameCheckListBox->item(row);
        if (line == nullptr || line->data(Qt::CheckStateRole).isValid())
            continue;
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

void TSelGroupLoadForm::TickAll(bool ticked)
{
    for (int row = 0; row < GrpNameCheckListBox->count(); ++row)
        GrpNameCheckListBox->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TSelGroupLoadForm::SelAllTransparentButtonClick(QObject* /*Sender*/)
{
    TickAll(true);
}

void TSelGroupLoadForm::CancelAllTransparentButtonClick(QObject* /*Sender*/)
{
    TickAll(false);
}

void TSelGroupLoadForm::CancelTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelGroupLoadForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelGroupLoadForm::Close()
{
    done(platform::mrCancel); // the class library's Close of a modal window
}
