#include "parameters/Selparaprint.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogGlyphs.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QKeyEvent>

TSelParaPrintForm* SelParaPrintForm = nullptr;

TSelParaPrintForm::TSelParaPrintForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SelParaPrintForm"));
    setWindowTitle(QStringLiteral("Select"));
    setFixedSize(320, 130);
    dialogbanner::Place(this, 320, QStringLiteral("Select Parameter Source to Print"),
                        UiGradient1, UiLabel1);
    ParameterComboBox = design::Combo(this, "ParameterComboBox", {16, 70, 200, 24}, {}, -1);
    OKTransparentButton = design::Place<TTransparentButton>(this, "OKTransparentButton",
        {236, 56, 72, 56});
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->SetGlyph(dialogglyphs::Of(dialogglyphs::Glyph::Ok));
    OKTransparentButton->SetTextAlign(ttaBottom);
    OKTransparentButton->OnClick = [this](QObject* sender) { OKTransparentButtonClick(sender); };
}

void TSelParaPrintForm::OKTransparentButtonClick(QObject* /*Sender*/)
{
    Close();
}

void TSelParaPrintForm::Close()
{
    done(platform::mrCancel); // the class library's Close of a modal window
}

void TSelParaPrintForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
