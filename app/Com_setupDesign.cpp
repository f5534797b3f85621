// The set-up dialog's design: three numbered steps, top to bottom. Layouts place the controls,
// so that longer language texts wrap and grow the dialog instead of being cut; the dialog keeps
// the size its contents ask for.
#include "app/Com_setup.h"

#include "app/design/FormDesign.h"
#include "app/design/Pictures.h"
#include "components/gauges/controls/Galed.h"
#include "platform/ApdComPort.h"
#include "platform/Colors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Width of a step's text; the texts wrap at it.
constexpr int kStepTextWidth = 380;
// Also part of the width sums below, so row spacing and step two's indent must both use it.
constexpr int kGap = 8; // between controls on one line
// Step three's text gives up this much of its width to the Accept button.
constexpr int kButtonWidth = 90;

// The width is left open here; BuildDesign sets it once all three numbers exist and can be
// measured.
QLabel* StepNumber(QWidget* parent, const char* name, const QString& text)
{
    auto* label = design::Place<QLabel>(parent, name, {}, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QLabel* StepText(QWidget* parent, const char* name, int width, const QString& text)
{
    auto* label = design::Place<QLabel>(parent, name, {}, text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the width fixed, a longer text can only wrap and grow downwards, which keeps the lines
    // of the three steps alike.
    label->setFixedWidth(width);
    return label;
}

// A step's line: its number, then what the caller adds. A stretch at the end of the line lets
// the texts keep their width while a wider line below widens the dialog.
QHBoxLayout* StepRow(QVBoxLayout* steps, QLabel* number)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(kGap);
    row->addWidget(number, 0, Qt::AlignTop);
    // Adding the row to `steps` hands over its ownership; the labels belong to their parent widget
    // instead.
    steps->addLayout(row);
    return row;
}

QPushButton* ComButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = design::Place<QPushButton>(parent, name, {}, text);
    // A minimum, not a fixed width, so that a longer language text widens the button.
    button->setMinimumWidth(kButtonWidth);
    return button;
}

} // namespace

// The three step builders run first because the width pass needs the labels and the spacer they
// create. ConnectHandlers in turn needs the port and timer made at the end.
void TComSetupForm::BuildDesign()
{
    setObjectName(QStringLiteral("ComSetupForm"));
    setWindowTitle(QStringLiteral("Communication Setup"));
    auto* steps = new QVBoxLayout(this);
    steps->setSizeConstraint(QLayout::SetFixedSize);
    steps->setContentsMargins(12, 12, 12, 12);
    steps->setSpacing(8);
    BuildStepOne(steps);
    BuildStepTwo(steps);
    BuildStepThree(steps);
    // The step texts start in one column, whatever the width of each number.
    int numberWidth = 0;
    // The widest number sets the column. With hints of 12, 14 and 13 all three labels become 14
    // wide and step two's indent 14 + 8 = 22. All are measured before any is fixed.
    for (QLabel* number : {Label2, Label3, Label7})
        numberWidth = std::max(numberWidth, number->sizeHint().width());
    for (QLabel* number : {Label2, Label3, Label7})
        number->setFixedWidth(numberWidth);
    // A spacer counts as empty, so the line's spacing after it is added here.
    StepTwoIndent->changeSize(numberWidth + kGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);

    // The design's port: 1, 7 data bits, 2 stop bits, with the combos' baud and parity, so that
    // a test before any setting is restored uses what the combos show.
    ApdComPort1 = new TApdComPort(this);
    ApdComPort1->setObjectName(QStringLiteral("ApdComPort1"));
    // These values repeat the combos' starting items: port item 0 is "1", baud item 2 is "4800",
    // data bits item 0 is "7", parity item 0 is "N" and stop bits item 1 is "2". Change an item
    // and its value here together. The starting TimeoutTicks of 8 also fits 4800 baud.
    ApdComPort1->SetComNumber(1);
    ApdComPort1->SetBaud(4800);
    ApdComPort1->SetDatabits(7);
    ApdComPort1->SetParity(TApdComPort::pNone);
    ApdComPort1->SetStopbits(2);
    RxTimer = design::Timer(this, "RxTimer", 1);
}

void TComSetupForm::BuildStepOne(QVBoxLayout* steps)
{
    Label2 = StepNumber(this, "Label2", QStringLiteral("1."));
    const QPixmap cable = pictures::CablePicture();
    // Text, gap and picture together fill the step width: a picture 100 wide leaves 380 - 100 - 8
    // = 272 for the text.
    Des1Label = StepText(this, "Des1Label", kStepTextWidth - cable.width() - kGap,
        QStringLiteral("Please make sure the communication cable is already connected to PC."));
    Image1 = design::Place<QLabel>(this, "Image1", {});
    Image1->setPixmap(cable);
    Image1->setFixedSize(cable.size());
    auto* row = StepRow(steps, Label2);
    row->addWidget(Des1Label, 0, Qt::AlignTop);
    row->addWidget(Image1, 0, Qt::AlignTop);
    row->addStretch(1);
}

void TComSetupForm::BuildStepTwo(QVBoxLayout* steps)
{
    Label3 = StepNumber(this, "Label3", QStringLiteral("2."));
    Des2Label = StepText(this, "Des2Label", kStepTextWidth,
        QStringLiteral("Please select the com port and Protocol."));
    auto* text = StepRow(steps, Label3);
    text->addWidget(Des2Label, 0, Qt::AlignTop);
    text->addStretch(1);

    GroupBox1 = design::Place<QGroupBox>(this, "GroupBox1", {}, QStringLiteral(" Com  Port "));
    QStringList ports;
    // Item n - 1 holds port n, but ComPortComboBoxChange reads the text, so a port added to the
    // list later works without any fixed order.
    for (int n = 1; n <= 20; ++n)
        ports << QString::number(n);
    ComPortComboBox = design::Combo(GroupBox1, "ComPortComboBox", {}, ports, 0);
    auto* port = new QVBoxLayout(GroupBox1);
    port->addWidget(ComPortComboBox);

    SuccessGaLED = design::Place<TGaLED>(this, "SuccessGaLED", {});
    SuccessGaLED->SetCaption(QStringLiteral("Success"));
    FailGaLED = design::Place<TGaLED>(this, "FailGaLED", {});
    FailGaLED->SetCaption(QStringLiteral("Fail"));
    // Colour and flashing are set once here; FormClose clears only the checked state.
    FailGaLED->LED()->SetColorOn(platform::clRed);
    FailGaLED->SetFrequency(ff2Hz);
    FailGaLED->SetFlashing(true);
    TestButton = ComButton(this, "TestButton", QStringLiteral("Test"));
    // Buttons in a QDialog are auto-default and take over the Enter key while they have the focus.
    // With this off, Enter stays with OKBitBtn, the default button set in BuildStepThree.
    TestButton->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addSpacing(6);
    left->addWidget(SuccessGaLED);
    left->addWidget(FailGaLED);
    left->addSpacing(6);
    left->addWidget(TestButton, 0, Qt::AlignLeft);
    // Takes up the spare height, so the port box, LEDs and button stay at the top beside a taller
    // protocol box.
    left->addStretch(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(kGap);
    // Zero wide for now, as the number column is measured only after all steps are built. The row
    // owns the spacer; the member is kept so that BuildDesign can resize it.
    StepTwoIndent = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addSpacerItem(StepTwoIndent);
    row->addLayout(left);
    // The stretch gives the protocol box the width left over by the column beside it.
    row->addWidget(BuildProtocolBox(), 1);
    steps->addLayout(row);
}

QGroupBox* TComSetupForm::BuildProtocolBox()
{
    GroupBox2 = design::Place<QGroupBox>(this, "GroupBox2", {}, QStringLiteral(" Protocol "));
    // Both radio buttons share GroupBox2 as parent, which makes them exclude each other.
    ManualRadioButton = design::Place<QRadioButton>(GroupBox2, "ManualRadioButton", {},
        QStringLiteral("Manual"));
    // Fits the combos, which start enabled. No handler is connected yet, and setChecked would not
    // emit clicked anyway.
    ManualRadioButton->setChecked(true);
    AutoDetectRadioButton = design::Place<QRadioButton>(GroupBox2, "AutoDetectRadioButton", {},
        QStringLiteral("Auto Detect"));
    // ModeComboBoxChange compares the item's text with "RTU", so these texts must not be
    // translated.
    ModeComboBox = design::Combo(GroupBox2, "ModeComboBox", {},
        {QStringLiteral("ASCII"), QStringLiteral("RTU")}, 0);
    BaudComboBox = design::Combo(GroupBox2, "BaudComboBox", {}, {QStringLiteral("1200"),
        QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
        QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
        QStringLiteral("115200")}, 2);
    // "8" has to stay item 1, which ModeComboBoxChange selects by index for RTU.
    DataBitsComboBox = design::Combo(GroupBox2, "DataBitsComboBox", {},
        {QStringLiteral("7"), QStringLiteral("8")}, 0);
    // The order is fixed: ParityComboBoxChange uses the index to look up none, even or odd, and
    // TAutoDetectSetting::ParityIndex counts the same way.
    ParityComboBox = design::Combo(GroupBox2, "ParityComboBox", {},
        {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("O")}, 0);
    StopBitsComboBox = design::Combo(GroupBox2, "StopBitsComboBox", {},
        {QStringLiteral("1"), QStringLiteral("2")}, 1);

    auto* grid = new QGridLayout(GroupBox2);
    grid->addWidget(ManualRadioButton, 0, 0, 1, 2);
    grid->addWidget(AutoDetectRadioButton, 1, 0, 1, 2);
    // Copies the combo pointers, so it has to follow the calls that create them.
    const struct { const char* name; const char* text; QComboBox* combo; } rows[] = {
        {"ModeLabel", "Mode", ModeComboBox},
        {"BaudLabel", "Baud rate", BaudComboBox},
        {"DataBitsLabel", "Data bits", DataBitsComboBox},
        {"ParityLabel", "Parity", ParityComboBox},
        {"StopBitsLabel", "Stop bits", StopBitsComboBox},
    };
    int line = 2;
    for (const auto& r : rows) {
        auto* label = design::Place<QLabel>(GroupBox2, r.name, {}, QString::fromLatin1(r.text));
        label->setBuddy(r.combo);
        grid->addWidget(label, line, 0);
        grid->addWidget(r.combo, line, 1);
        ++line;
    }
    // Extra width goes to the combos, while the labels keep the width of their texts.
    grid->setColumnStretch(1, 1);
    return GroupBox2;
}

void TComSetupForm::BuildStepThree(QVBoxLayout* steps)
{
    Label7 = StepNumber(this, "Label7", QStringLiteral("3."));
    OKBitBtn = ComButton(this, "OKBitBtn", QStringLiteral("Accept"));
    // Enter accepts the dialog, even when the focus is on the Test button.
    OKBitBtn->setDefault(true);
    // Leaves room for the button at its minimum width: 380 - 90 - 8 = 282. A wider button makes
    // this line wider than the other steps' text.
    Des3Label = StepText(this, "Des3Label", kStepTextWidth - kButtonWidth - kGap,
        QStringLiteral("Accept the setting and go on line."));
    auto* row = StepRow(steps, Label7);
    row->addWidget(Des3Label, 0, Qt::AlignTop);
    // Placed before the button, unlike in the other steps, so that Accept moves to the right edge
    // of the dialog.
    row->addStretch(1);
    row->addWidget(OKBitBtn, 0, Qt::AlignTop);
}
