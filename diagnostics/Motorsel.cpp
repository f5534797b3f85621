/*
 * Builds a two-way motor picker that keeps the current selection in the panels' colours, not in a
 * variable. The constructor, ShowChoice and the two motor clicks recolour both panels through
 * Paint, which also stores the colour on the panel as a property. OK reads that property back
 * through PanelColor and turns it into Chosen. A caller runs ShowChoice before showing the dialog
 * and reads Chosen once it has closed.
 */
#include "diagnostics/Motorsel.h"

#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/TuningPictures.h"
#include "platform/SystemPalette.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TMotorSelForm* MotorSelForm = nullptr;

namespace {

// OK compares against this same value, so a panel counts as selected only when it was painted with
// exactly this constant.
constexpr platform::TColor kChosen = 0x0000FF; // red, as 0x00BBGGRR

} // namespace

TMotorSelForm::TMotorSelForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MotorSelForm"));
    setWindowTitle(QStringLiteral("Select"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(30);
    auto* band = new QGridLayout(Panel1);
    band->setContentsMargins(0, 0, 0, 0);
    UiGradient1 = new TUiGradient(Panel1);
    UiGradient1->setObjectName(QStringLiteral("UiGradient1"));
    UiLabel1 = new TUiLabel(Panel1);
    UiLabel1->setObjectName(QStringLiteral("UiLabel1"));
    UiLabel1->SetCaption(QStringLiteral("Motor Selection"));
    UiLabel1->Font().SetSize(10);
    // Both widgets share cell 0,0, so the caption lies over the gradient; it was created later and
    // therefore stacks on top.
    band->addWidget(UiGradient1, 0, 0);
    band->addWidget(UiLabel1, 0, 0);
    outer->addWidget(Panel1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 0);
    row->setSpacing(12);
    // The button parameter is a reference to the form's member, so each call sets the member that
    // the OnClick assignments below rely on.
    const auto motorPanel = [&](const char* panelName, const char* buttonName, int motor,
                                TTransparentButton*& button) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(panelName));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAutoFillBackground(true);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(6, 6, 6, 6);
        button = new TTransparentButton(panel);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->SetGlyph(tuningpictures::MotorGlyph(motor));
        button->SetTextAlign(ttaBottom);
        button->SetCaption(QStringLiteral("Motor %1").arg(motor));
        button->setMinimumSize(96, 72);
        inner->addWidget(button);
        row->addWidget(panel);
        return panel;
    };
    Motor1Panel = motorPanel("Motor1Panel", "Motor1TransparentButton", 1, Motor1TransparentButton);
    Motor2Panel = motorPanel("Motor2Panel", "Motor2TransparentButton", 2, Motor2TransparentButton);
    OKTransparentButton = new TTransparentButton(this);
    OKTransparentButton->setObjectName(QStringLiteral("OKTransparentButton"));
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->setMinimumSize(72, 48);
    row->addWidget(OKTransparentButton, 0, Qt::AlignBottom);
    outer->addLayout(row);

    Motor1TransparentButton->OnClick = [this](QObject* s) { Motor1TransparentButtonClick(s); };
    Motor2TransparentButton->OnClick = [this](QObject* s) { Motor2TransparentButtonClick(s); };
    OKTransparentButton->OnClick = [this](QObject* s) { OKTransparentButtonClick(s); };
    // Motor 2 starts as the selected one, while Chosen stays 0 until OK.
    Paint(Motor1Panel, platform::clBtnFace);
    Paint(Motor2Panel, kChosen);
}

void TMotorSelForm::Paint(QFrame* panel, platform::TColor color)
{
    // The exact TColor is kept beside the palette, so the test in OK does not depend on a
    // conversion to QColor and back.
    panel->setProperty("Color", QVariant::fromValue<quint32>(color));
    // The motor's caption, seen through its button, takes the text that reads on the colour.
    platform::SetFillWithText(panel, platform::ToQColor(color));
}

platform::TColor TMotorSelForm::PanelColor(const QFrame* panel) const
{
    return panel->property("Color").value<quint32>();
}

// Any value other than 1 selects motor 2: ShowChoice(0) paints panel 1 in the button face and
// panel 2 red.
void TMotorSelForm::ShowChoice(int motor)
{
    Chosen = 0;
    Paint(Motor1Panel, motor == 1 ? kChosen : platform::clBtnFace);
    Paint(Motor2Panel, motor == 1 ? platform::clBtnFace : kChosen);
}

// A click only moves the colour. Both panels are repainted so that exactly one holds kChosen, and
// Chosen waits for OK.
void TMotorSelForm::Motor1TransparentButtonClick(QObject*)
{
    Paint(Motor1Panel, kChosen);
    Paint(Motor2Panel, platform::clBtnFace);
}

void TMotorSelForm::Motor2TransparentButtonClick(QObject*)
{
    Paint(Motor1Panel, platform::clBtnFace);
    Paint(Motor2Panel, kChosen);
}

void TMotorSelForm::OKTransparentButtonClick(QObject*)
{
    // Testing panel 1 is enough because one panel is red at a time. Chosen is set before accept(),
    // so it is in place when the dialog reports its end.
    Chosen = PanelColor(Motor1Panel) == kChosen ? 1 : 2;
    accept();
}
