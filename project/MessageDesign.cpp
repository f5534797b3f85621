/*
 * Lays out the Retry / Ignore / Abort dialog from constant tables. The constructor builds the
 * band, the icon with its title line and the row of answers, then stacks them from top to bottom
 * in one outer layout. The button table ties a member pointer, an object name, a caption and a
 * click handler together, and those handlers set UserChoice and end the dialog.
 */
#include "app/design/DesignRows.h"
#include "app/design/DialogBanner.h"
#include "app/design/DialogIcon.h"
#include "app/design/WindowFrame.h"
#include "project/Message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using design::Glyph;

const design::WindowDesign kMessageWindow = {"MessageForm", "Message", {330, 150}};

const design::Row<TMessageForm, QPushButton> kMessageButtons[] = {
    {&TMessageForm::RetryBitBtn, "RetryBitBtn", "&Retry", Glyph::None, &TMessageForm::RetryBitBtnClick},
    {&TMessageForm::IgnoreBitBtn, "IgnoreBitBtn", "&Ignore", Glyph::None, &TMessageForm::IgnoreBitBtnClick},
    {&TMessageForm::AbortBitBtn, "AbortBitBtn", "&Abort", Glyph::None, &TMessageForm::AbortBitBtnClick},
};

// Runs parallel to kMessageButtons: entry 0 goes to Retry, 1 to Ignore, 2 to Abort. A reordered or
// added button needs the same change here.
const QStyle::StandardPixmap kButtonIcons[] = {QStyle::SP_BrowserReload,
                                               QStyle::SP_DialogIgnoreButton,
                                               QStyle::SP_DialogCancelButton};

} // namespace

// The band, the icon beside the title line, and the three answers in a row along the bottom.
TMessageForm::TMessageForm(QWidget* parent)
    : QDialog(parent)
{
    GaGradient1 = design::GradientBand(this, "GaGradient1", 44);
    ErrNameUiLabel = new TUiLabel(this);
    ErrNameUiLabel->setObjectName(QStringLiteral("ErrNameUiLabel"));
    // With margins of 16 and 14 and a gap of 12, a label of 256 leaves 32 of the window's 330 for
    // the icon.
    ErrNameUiLabel->setMinimumSize(256, 24);
    ErrNameUiLabel->Font().SetName(QStringLiteral("Arial"));
    ErrNameUiLabel->Font().SetSize(12);
    ErrNameUiLabel->Font().SetColor(platform::clNavy);
    ErrNameUiLabel->SetCaption(QStringLiteral("Communication Time Out"));
    Image1 = design::PlaceIcon(this, "Image1", QStyle::SP_MessageBoxCritical);
    auto* title = new QHBoxLayout;
    title->setContentsMargins(16, 12, 14, 0);
    title->setSpacing(12);
    title->addWidget(Image1, 0, Qt::AlignVCenter);
    title->addWidget(ErrNameUiLabel, 1, Qt::AlignVCenter);

    QHBoxLayout* answers = design::Line(this, kMessageButtons, 11);
    answers->setContentsMargins(16, 0, 16, 12);
    int i = 0;
    // Needs design::Line to have run, because the three pointers are null until then. Three
    // minimum widths of 92 and two side margins of 16 take 308 of the 330, which leaves two gaps
    // of 11.
    for (QPushButton* button : {RetryBitBtn, IgnoreBitBtn, AbortBitBtn}) {
        button->setMinimumSize(92, 30);
        button->setIcon(style()->standardIcon(kButtonIcons[i++]));
        // Otherwise Enter could press a button and give the link an answer nobody meant.
        button->setAutoDefault(false);
    }

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(GaGradient1);
    window->addLayout(title);
    window->addStretch();
    window->addLayout(answers);
    design::Frame(this, kMessageWindow);
}
