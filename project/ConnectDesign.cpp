/*
 * Builds the connecting window: a gradient title band, and below it a picture beside two coloured
 * setting lines and the scanner. The constructor also ties the timer to Timer1Timer, which moves
 * the scanner's light one step per tick. Creating the timer here does not start the animation;
 * FormClose stops it again on each close.
 */
#include "app/design/FormDesign.h"
#include "app/design/WindowFrame.h"
#include "project/Connect.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace {

const design::WindowDesign kConnectWindow = {"ConnectForm", "Connect", {330, 170}};

constexpr int kScannerLeds = 10;

// Makes one coloured setting line; the label belongs to the parent, and the object name is the one
// given.
QLabel* Line(QWidget* parent, const char* name, const QString& text, platform::TColor colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumSize(250, 20);
    // The coloured line lies on the fixed face colour, whatever the desktop's window colour.
    platform::SetColourPair(label, QPalette::Window, platform::ToQColor(platform::clBtnFace),
                            QPalette::WindowText, platform::ToQColor(colour));
    // A child label does not paint its Window colour by itself; without this the face colour set
    // above would not show.
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// The band with the title; below it the drive picture beside the settings being tried and the
// running lights.
TConnectForm::TConnectForm(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    UiGradient1 = new TUiGradient(this);
    UiGradient1->setObjectName(QStringLiteral("UiGradient1"));
    UiGradient1->setFixedHeight(44);
    UiGradient1->SetStartColor(platform::clNavy);
    UiGradient1->SetEndColor(platform::clBlue);
    UiLabel1 = new TUiLabel(UiGradient1);
    UiLabel1->setObjectName(QStringLiteral("UiLabel1"));
    UiLabel1->Font().SetName(QStringLiteral("Arial"));
    UiLabel1->Font().SetSize(14);
    UiLabel1->Font().SetColor(platform::clCream);
    UiLabel1->SetCaption(QStringLiteral("Connecting to AC Drive"));
    auto* onBand = new QHBoxLayout(UiGradient1);
    onBand->setContentsMargins(8, 8, 8, 8);
    onBand->addWidget(UiLabel1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    // The texts of both lines are starting values; the labels are public members, so the settings
    // can be replaced during a search.
    BaudrateLabel = Line(this, "BaudrateLabel", QStringLiteral("Baud rate 4800"), platform::clPurple);
    ProtocolLabel = Line(this, "ProtocolLabel",
                         QStringLiteral("Modbus ASCII mode, protocol <7,N,2>"), platform::clGreen);
    UiScanner1 = new TUiScanner(this);
    UiScanner1->setObjectName(QStringLiteral("UiScanner1"));
    UiScanner1->setFixedSize(200, 20);
    UiScanner1->SetLeds(kScannerLeds);
    UiScanner1->SetPosition(0);
    // At 100 ms a step, the light passes all 10 LEDs in about one second.
    Timer1 = design::Timer(this, "Timer1", 100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    auto* search = new QVBoxLayout;
    search->setSpacing(0);
    // The first entry spells out the pair type, so the braced ones after it convert to it and
    // labels and scanner share one loop.
    for (const auto& [control, above] : {std::pair<QWidget*, int>{BaudrateLabel, 4},
                                         {ProtocolLabel, 4}, {UiScanner1, 12}}) {
        search->addSpacing(above);
        // Left alignment keeps each control at its own width instead of stretching it across the
        // column.
        search->addWidget(control, 0, Qt::AlignLeft);
    }
    search->addStretch();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 8, 0);
    body->setSpacing(12);
    body->addWidget(Image1, 0, Qt::AlignTop);
    body->addLayout(search, 1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(UiGradient1);
    // The stretch factor gives the body the height left over by the fixed band.
    window->addLayout(body, 1);
    design::Frame(this, kConnectWindow);
}
