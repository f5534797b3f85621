/*
 * Builds the trend's settings dialog and carries values between it and the scope. Preset copies
 * the trend's left scale and range into the controls, clicks on the indicators change the
 * selection held in LeftScaleSel, and OK reads everything back and writes it straight to the
 * trend. Cancel closes without touching the trend. The scope and main windows are reached through
 * their global pointers, which are tested for null before use.
 */
#include "diagnostics/Scope_tool.h"

#include "app/MainForm.h"
#include "app/design/DialogBanner.h"
#include "app/design/FormDesign.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/texts/NumberTexts.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/Scope.h"
#include "platform/DialogService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

TToolForm* ToolForm = nullptr;

TToolForm::TToolForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ToolForm"));
    setWindowTitle(QStringLiteral("Tool"));
    resize(531, 257);
    auto* outer = new QVBoxLayout(this);
    UiGradient1 = design::Banner(this, QStringLiteral("Please Adjust the Settings of the Scope"),
                                 UiLabel1);
    outer->addWidget(UiGradient1);

    auto* body = new QHBoxLayout;
    GroupBox1 = new QGroupBox(QStringLiteral("Left Y -- Channel Select"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* leds = new QGridLayout(GroupBox1);
    for (int c = 0; c < 8; ++c) {
        auto* led = new TGaLED(GroupBox1);
        led->setObjectName(QStringLiteral("LeftGaLED%1").arg(c + 1));
        led->SetCaption(QString::number(c + 1));
        led->SetMode(mIndicator);
        led->SetChecked(false);
        led->setMinimumSize(50, 20);
        // c is captured by value, since the handler runs long after the loop variable is gone.
        // Handlers count channels from 1.
        led->OnClick = [this, c](QObject*) { LeftGaLEDClick(c + 1); };
        LeftGaLED[c] = led;
        leds->addWidget(led, c % 4, c / 4); // 1-4 left, 5-8 right
    }
    Label4 = new QLabel(QStringLiteral("Input Max Value"), GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    ChLeftEdit = new QLineEdit(GroupBox1);
    ChLeftEdit->setObjectName(QStringLiteral("ChLeftEdit"));
    leds->addWidget(Label4, 4, 0);
    leds->addWidget(ChLeftEdit, 4, 1);
    body->addWidget(GroupBox1);

    GroupBox3 = new QGroupBox(QStringLiteral("Set Pen Width"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* pens = new QGridLayout(GroupBox3);
    for (int c = 0; c < 8; ++c) {
        // The list starts empty and is filled with 1 to MaxPenWidth, so index i stands for width i
        // + 1; the OK handler relies on that.
        auto* box = design::Combo(GroupBox3, "", {}, {}, -1);
        box->setObjectName(QStringLiteral("Ch%1ComboBox").arg(c + 1));
        for (int width = 1; width <= MaxPenWidth; ++width)
            box->addItem(QString::number(width));
        box->setCurrentIndex(0);
        ChComboBox[c] = box;
        // Each channel takes two columns, label then list: channel 6 (c = 5) lands in row 1,
        // columns 2 and 3.
        pens->addWidget(new QLabel(QStringLiteral("Ch%1").arg(c + 1), GroupBox3), c % 4, (c / 4) * 2);
        pens->addWidget(box, c % 4, (c / 4) * 2 + 1);
    }
    body->addWidget(GroupBox3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKTransparentButton = new TTransparentButton(this);
    OKTransparentButton->setObjectName(QStringLiteral("OKTransparentButton"));
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    OKTransparentButton->setMinimumSize(75, 30);
    CancelTransparentButton = new TTransparentButton(this);
    CancelTransparentButton->setObjectName(QStringLiteral("CancelTransparentButton"));
    CancelTransparentButton->SetCaption(QStringLiteral("Cancel"));
    CancelTransparentButton->setMinimumSize(75, 30);
    buttons->addWidget(OKTransparentButton);
    buttons->addWidget(CancelTransparentButton);
    outer->addLayout(buttons);
    OKTransparentButton->OnClick = [this](QObject* s) { OKTransparentButtonClick(s); };
    CancelTransparentButton->OnClick = [this](QObject* s) { CancelTransparentButtonClick(s); };
}

// The global pointer is cleared only if it names this dialog, so destroying another instance
// leaves it alone.
TToolForm::~TToolForm()
{
    if (ToolForm == this)
        ToolForm = nullptr;
}

// Makes the eight indicators act as one exclusive choice; a number outside 1 to 8 unchecks them
// all.
void TToolForm::CheckOnly(int Channel)
{
    for (int c = 0; c < 8; ++c)
        LeftGaLED[c]->SetChecked(c + 1 == Channel);
}

// Returns early without a scope or a valid left-scale channel, and the controls then keep their
// earlier contents. Pen widths are not read back from the trend; the lists keep their last
// selection.
void TToolForm::Preset()
{
    if (!ScopeForm)
        return;
    const int c = ScopeForm->GaTrend1->LeftScaleCh();
    if (c < 1 || c > 8)
        return;
    const float top = ScopeForm->GaTrend1->GetChannel(c)->ValueTo();
    // Channel 1 keeps its fraction and the local separator, the others show whole numbers: a top
    // of 60.5 reads "60,5" for channel 1 where the separator is a comma, and "60" for channel 3.
    if (c == 1) {
        QString text = QString::number(double(top), 'g', 15);
        text.replace(QLatin1Char('.'), CurrentDecimalSep());
        ChLeftEdit->setText(text);
    } else {
        ChLeftEdit->setText(QString::number(qint64(std::trunc(top))));
    }
    CheckOnly(c);
    LeftScaleSel = quint8(c);
}

// Only the selection changes. The text in the range field stays, and OK applies it to the channel
// picked here.
void TToolForm::LeftGaLEDClick(int Channel)
{
    LeftScaleSel = quint8(Channel);
    CheckOnly(Channel);
}

void TToolForm::OKTransparentButtonClick(QObject*)
{
    if (!ScopeForm || !MainForm)
        return;
    TGaTrend* trend = ScopeForm->GaTrend1;
    const ADDRESSINFO& info = MainForm->AddressInfo;
    const int s = LeftScaleSel;
    // The channel's status value; a list without a selection has none, so no range is set.
    const int k = s >= 1 && s <= 8 ? ScopeForm->ChannelBoxes()[s - 1]->currentIndex() : -1;
    // Without a status value the typed text is neither parsed nor applied, but the left scale and
    // pen widths still are. This also keeps selection 0 away from GetChannel below.
    const bool ranged = k >= 0 && k < int(info.Decimals.size());
    float top = 0;
    if (ranged) {
        // Parsing comes before the first write to the trend, so the return in the handler leaves
        // both the trend and the dialog as they were.
        try {
            top = DecimalStrToFloat(info.Decimals[k], ChLeftEdit->text());
        } catch (const EConvertError&) {
            // The translated message is used when it is loaded and not empty, otherwise the
            // English one.
            const QString text = LogoForm && !LogoForm->MsgStr[22].isEmpty()
                                     ? LogoForm->MsgStr[22] : EnglishDesignTexts().MsgStr[22];
            platform::DialogService::MessageBox(text, QStringLiteral("Error"),
                                                platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
    }
    trend->SetLeftScaleCh(s);
    if (ranged) {
        TChSettings* channel = trend->GetChannel(s);
        channel->SetValueTo(top);
        const int divisor = info.Divisors[k];
        // The digital top is the same limit in raw units, truncated: 60.5 with divisor 100 gives
        // 6050, with divisor 0 it gives 60. It is computed from the channel's own ValueTo, not
        // from the typed number, so the two tops agree even if the channel kept its old one.
        channel->SetDigitalTo(divisor != 0
            ? int(static_cast<long double>(channel->ValueTo()) * divisor)
            : int(std::trunc(channel->ValueTo())));
        channel->SetValueFormat(info.Formats[k]);
    }
    // All eight widths are written on each OK, including those the user did not touch.
    for (int c = 0; c < 8; ++c)
        trend->GetChannel(c + 1)->SetPenWidth(ChComboBox[c]->currentIndex() + 1);
    accept();
}

void TToolForm::CancelTransparentButtonClick(QObject*)
{
    reject();
}
