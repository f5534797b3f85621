/*
 * Builds the dialog in code and turns clicks and typing into its state. A click on a sample gauge
 * ends in Choose, which stores the kind and marks its panel, while each change of the edit's text
 * goes straight into the three gauges' maxima. The closing handlers therefore have nothing left to
 * apply and only close the window. The constructor's order matters: the gauges are configured and
 * told they are loaded, then framed by Sample, and handlers are connected once every widget they
 * use exists.
 */
#include "diagnostics/Metertype.h"

#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uigradient.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/MonitorClicks.h"
#include "diagnostics/MonitorGauges.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

// The constructor does not set this pointer; it stays null until whoever creates the dialog
// assigns it.
TMeterTypeForm* MeterTypeForm = nullptr;

namespace {

void Paint(QFrame* panel, TColor colour)
{
    platform::SetFillWithText(panel, platform::ToQColor(colour));
}

QFrame* Frame(QWidget* parent, const char* name, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(3);
    frame->setAutoFillBackground(true);
    return frame;
}

// A sample gauge in its inner panel in its lowered outer panel.
QFrame* Sample(QWidget* parent, const char* outer, const char* inner, QFrame** innerPanel,
               QWidget* gauge)
{
    QFrame* out = Frame(parent, outer, QFrame::Sunken);
    *innerPanel = Frame(out, inner, QFrame::Raised);
    Paint(*innerPanel, platform::clBtnFace); // only the outer panel marks the choice
    auto* outBox = new QVBoxLayout(out);
    // The margin leaves a 6-pixel band of the outer panel visible round the inner one, and the
    // colour of a choice shows there.
    outBox->setContentsMargins(6, 6, 6, 6);
    outBox->addWidget(*innerPanel);
    auto* inBox = new QVBoxLayout(*innerPanel);
    // The gauge arrives without a parent; from here on the inner panel owns it and deletes it.
    gauge->setParent(*innerPanel);
    gauge->setMinimumSize(150, 150);
    inBox->addWidget(gauge);
    return out;
}


} // namespace

TMeterTypeForm::TMeterTypeForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MeterTypeForm"));
    setWindowTitle(QStringLiteral("Select Meter Type"));
    auto* root = new QVBoxLayout(this);

    UiGradient1 = new TUiGradient(this);
    UiGradient1->setObjectName(QStringLiteral("UiGradient1"));
    UiGradient1->setMinimumHeight(36);
    UiGradient1->SetStartColor(platform::clNavy);
    UiGradient1->SetEndColor(platform::clBlue);
    UiLabel1 = new TUiLabel(UiGradient1);
    UiLabel1->setObjectName(QStringLiteral("UiLabel1"));
    UiLabel1->SetCaption(QStringLiteral("Please Select Meter Type"));
    UiLabel1->SetTransparent(true);
    UiLabel1->SetStyle(lsNone);
    UiLabel1->Font().SetSize(14);
    UiLabel1->Font().SetColor(platform::clWhite);
    auto* banner = new QHBoxLayout(UiGradient1);
    banner->addWidget(UiLabel1);
    root->addWidget(UiGradient1);

    auto* samples = new QHBoxLayout;
    UiAngularMeter = new TUiAngularMeter;
    UiAngularMeter->setObjectName(QStringLiteral("UiAngularMeter"));
    UiAngularMeter->SetMaxValue(100);
    GaThermometer = new TGaThermometer;
    GaThermometer->setObjectName(QStringLiteral("GaThermometer"));
    monitorgauges::DesignBarGauge(GaThermometer, 100, 10000, QStringLiteral("%"));
    GaHMeter = new TGaHMeter;
    GaHMeter->setObjectName(QStringLiteral("GaHMeter"));
    // The horizontal meter is handed its own current digital end, where the thermometer gets a
    // fixed 10000.
    monitorgauges::DesignBarGauge(GaHMeter, 100, GaHMeter->SignalSettings().DigitalTo(),
                                  QStringLiteral("%"));
    // Built in code, so the end of loading is signalled here.
    UiAngularMeter->Loaded();
    GaThermometer->Loaded();
    GaHMeter->Loaded();
    M1Panel = Sample(this, "M1Panel", "Panel2", &Panel2, UiAngularMeter);
    M2Panel = Sample(this, "M2Panel", "Panel4", &Panel4, GaThermometer);
    M3Panel = Sample(this, "M3Panel", "Panel6", &Panel6, GaHMeter);
    // A horizontal scale spreads its labels along the bar: the sample is as long as they need.
    GaHMeter->Refresh();
    // This must follow Sample, which sets a least width of 150 and would overwrite a larger one. A
    // measured width of 220 gives 220, and one of 90 leaves 150.
    GaHMeter->setMinimumWidth(std::max(GaHMeter->minimumWidth(), GaHMeter->MeterWidth()));
    for (QFrame* panel : {M1Panel, M2Panel, M3Panel}) {
        // No outer panel is marked at the start, in step with a MeterKind of 0.
        Paint(panel, platform::clBtnFace);
        samples->addWidget(panel, 1);
    }
    root->addLayout(samples, 1);

    auto* hint = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label4 = new QLabel(QStringLiteral("Please input the value to change the maximum value of meter."),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    hint->addWidget(Image1);
    hint->addWidget(Label4, 1);
    root->addLayout(hint);

    auto* bottom = new QHBoxLayout;
    LabeledEdit1Label = new QLabel(QStringLiteral("Max value"), this);
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1Label->setBuddy(LabeledEdit1);
    // The filter lets the dialog see Enter before the edit does.
    LabeledEdit1->installEventFilter(this);
    OKTransparentButton = new TTransparentButton(this);
    OKTransparentButton->setObjectName(QStringLiteral("OKTransparentButton"));
    OKTransparentButton->SetCaption(QStringLiteral("OK"));
    CancelTransparentButton = new TTransparentButton(this);
    CancelTransparentButton->setObjectName(QStringLiteral("CancelTransparentButton"));
    CancelTransparentButton->SetCaption(QStringLiteral("Cancel"));
    for (TTransparentButton* b : {OKTransparentButton, CancelTransparentButton})
        b->setMinimumSize(80, 30);
    bottom->addWidget(LabeledEdit1Label);
    bottom->addWidget(LabeledEdit1);
    bottom->addStretch(1);
    bottom->addWidget(OKTransparentButton);
    bottom->addWidget(CancelTransparentButton);
    root->addLayout(bottom);

    UiAngularMeter->OnClick = [this](QObject* s) { UiAngularMeterClick(s); };
    monitorclicks::OnClick(GaThermometer, [this] { GaThermometerClick(GaThermometer); });
    monitorclicks::OnClick(GaHMeter, [this] { GaHMeterClick(GaHMeter); });
    // The third sample also takes clicks on the inner panel round its gauge.
    monitorclicks::OnClick(Panel6, [this] { Panel6Click(Panel6); });
    // textChanged also fires when code sets the text, so a new text put in by the program changes
    // the maxima just as typing does.
    connect(LabeledEdit1, &QLineEdit::textChanged, this, [this] { LabeledEdit1Change(this); });
    OKTransparentButton->OnClick = [this](QObject* s) { OKTransparentButtonClick(s); };
    CancelTransparentButton->OnClick = [this](QObject* s) { CancelTransparentButtonClick(s); };
}

// Kinds count from 1 and the array from 0, hence k - 1: Choose(2) paints M2Panel red and returns
// the other two to the plain face colour. The colours change only through this call, not when
// MeterKind is assigned directly.
void TMeterTypeForm::Choose(quint8 kind)
{
    MeterKind = kind;
    QFrame* const panels[] = {M1Panel, M2Panel, M3Panel};
    for (int k = 1; k <= 3; ++k)
        Paint(panels[k - 1], k == kind ? platform::clRed : platform::clBtnFace);
}

void TMeterTypeForm::UiAngularMeterClick(QObject*)
{
    Choose(1);
}

void TMeterTypeForm::GaThermometerClick(QObject*)
{
    Choose(2);
}

void TMeterTypeForm::GaHMeterClick(QObject*)
{
    Choose(3);
}

void TMeterTypeForm::Panel6Click(QObject*)
{
    Choose(3);
}

void TMeterTypeForm::LabeledEdit1Change(QObject*)
{
    // Only a whole number of 0 or more is a maximum; a text on its way to one ("-", letters)
    // changes nothing until it is one.
    bool ok = false;
    // Empty text, "12.5" and numbers too big for an int fail the conversion, while "-5" converts
    // and is turned away by the sign test. Typing 150 takes the samples through 1, 15 and 150.
    const int n = LabeledEdit1->text().toInt(&ok);
    if (!ok || n < 0)
        return;
    UiAngularMeter->SetMaxValue(double(n));
    // The bar gauges take a float, which holds whole numbers exactly only up to 16777216; larger
    // ones may be rounded.
    GaThermometer->SignalSettings().SetValueTo(float(n));
    GaHMeter->SignalSettings().SetValueTo(float(n));
}

// The value is passed on unchecked, so fractions are possible here, and the edit's text stays as
// it was.
void TMeterTypeForm::SetMaxima(double maximum)
{
    UiAngularMeter->SetMaxValue(maximum);
    GaThermometer->SignalSettings().SetValueTo(float(maximum));
    GaHMeter->SignalSettings().SetValueTo(float(maximum));
}

void TMeterTypeForm::LabeledEdit1KeyPress(QObject*, QChar Key)
{
    if (Key == QChar(13))
        close();
}

// Closing a visible QDialog this way rejects it, so exec() returns the same result after OK as
// after Cancel. A caller has to read the choice from the dialog's state.
void TMeterTypeForm::OKTransparentButtonClick(QObject*)
{
    close();
}

void TMeterTypeForm::CancelTransparentButtonClick(QObject*)
{
    close();
}

bool TMeterTypeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabeledEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys; both become character
        // 13 here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LabeledEdit1KeyPress(LabeledEdit1, QChar(13));
            // Returning true ends the event, so neither the edit nor the dialog's own
            // default-button handling acts on Enter. Other keys go on to the base class and reach
            // the edit as usual.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
