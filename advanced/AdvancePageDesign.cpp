// The advanced tool's design of page A (the drive status table, the status LEDs and drive
// buttons, and the input-command and record pages beside them) and of the flasher page.
#include "advanced/Advance.h"

#include "advanced/UpDown.h"
#include "app/design/DesignRows.h"
#include "app/design/FormDesign.h"
#include "app/design/WholeItems.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"
#include "advanced/AdvanceDesignParts.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QValueAxis>

namespace {

using AdvanceButton = design::ButtonRow<TAdvanceForm>;
using AdvancePlain = design::Row<TAdvanceForm, QPushButton>;

// The Monospace hint lets Qt pick another fixed-width face where Courier New is not installed.
// Overload resolution goes by the pointer's static type: a grid passed as a plain QWidget* would
// land here and not in the grid version below.
void Courier(QWidget* w)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    w->setFont(font);
}

// A grid draws its cells, and opens its editor, in its own font rather than the widget's.
void Courier(TProStringGrid* grid)
{
    // Works on a copy of the grid's current font and changes only the name, so size and the other
    // attributes are kept.
    TGridFont font = grid->Font();
    font.Name = QStringLiteral("Courier New");
    grid->SetFont(font);
}

// The name serves as object name and, less its last five characters, as caption, so it must end in
// "GaLED": "PUGaLED" shows "PU". chopped needs a name of at least five characters.
TGaLED* StatusLed(QWidget* parent, const char* name)
{
    auto* led = AdvanceNamed<TGaLED>(parent, name);
    led->SetCaption(QString::fromLatin1(name).chopped(5)); // "RUNGaLED" -> "RUN"
    led->SetMode(mIndicator);
    led->SetFrequency(ff4Hz);
    led->LED()->SetColorOn(platform::clRed);
    led->setFixedHeight(20);
    return led;
}

// The least width of a record channel list: the page's two columns of lists then fit beside the
// status table on the tool's design width.
constexpr int kChannelListLeast = 120;

// The channel colours of the record chart, also the panels' colours.
const platform::TColor kChannelColours[4] = {platform::clRed, platform::clLime, platform::clYellow,
                                             platform::clAqua};

} // namespace

// Creates the widgets of page A and stores them in the form's members, which other methods such as
// CurrentCommandFile use without a null check; the page must therefore be built before they run.
// The status table goes on the left; buttons, LEDs, the page switch and the two inner pages are
// stacked on the right.
void TAdvanceForm::BuildPageA(QWidget* page)
{
    auto* pageA = new QHBoxLayout(page);

    // The status table with its series, default command and station.
    auto* status = new QGroupBox(QStringLiteral("Monitor Drive Status"), page);
    auto* statusBox = new QVBoxLayout(status);
    auto* fields = new QFormLayout;
    SelDriveComboBox = design::Combo(status, "SelDriveComboBox", {}, kAdvanceSeriesList, 0);
    fields->addRow(QStringLiteral("Select drive series"), SelDriveComboBox);
    DefCmdLabeledEdit = AdvanceEdit(status, "DefCmdLabeledEdit", QString());
    fields->addRow(QStringLiteral("Default command to send"), DefCmdLabeledEdit);
    auto* station = new QHBoxLayout;
    // The start value stands twice, as the edit's text and as the up-down's fourth argument. Keep
    // the two equal, as with "1" and 1 for UpDown1 on the input page.
    monitorIDLabeledEdit = AdvanceEdit(status, "monitorIDLabeledEdit", QStringLiteral("255"), 50);
    MonitorUpDown = new TUpDown(monitorIDLabeledEdit, 0, 255, 255, true, status);
    MonitorUpDown->setObjectName(QStringLiteral("MonitorUpDown"));
    station->addWidget(monitorIDLabeledEdit);
    station->addWidget(MonitorUpDown);
    station->addStretch();
    fields->addRow(QStringLiteral("ID"), station);
    statusBox->addLayout(fields);
    // Six columns and two rows, the heading and one blank row. The column order is a contract with
    // CurrentCommandFile, which reads address, name, unit and decimal from columns 1, 2, 4 and 5.
    ProStringGrid1 = design::Grid(status, "ProStringGrid1", {}, 6, 2);
    ProStringGrid1->SetFixedRows(1);
    ProStringGrid1->SetFixedCols(1);
    Courier(ProStringGrid1);
    const char* headers[] = {"", "Address", "Name", "Data (Dec)", "Unit", "Decimal"};
    const int widths[] = {16, 50, 170, 80, 40, 56};
    int columns = 0;
    for (int c = 0; c < 6; ++c) {
        ProStringGrid1->SetCells(c, 0, QString::fromLatin1(headers[c]));
        ProStringGrid1->SetColWidths(c, widths[c]);
        // Adds one pixel to each column's width: the widths sum to 412, so columns ends at 418
        // before the frame and scroll bar are added below.
        columns += widths[c] + 1;
    }
    // Every column whole ("Decimal" last) beside the vertical scroll bar; a name longer than its
    // column stays on its one line rather than wrapping into a second the row cannot show.
    ProStringGrid1->setMinimumWidth(columns + 2 * ProStringGrid1->frameWidth()
                                    + ProStringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ProStringGrid1->SetWordWrap(false);
    statusBox->addWidget(ProStringGrid1, 1);
    pageA->addWidget(status, 3);

    // Drive buttons over the LEDs, then the input-command and record pages.
    auto* right = new QVBoxLayout;
    // Each row gives the member to fill, the object name, the caption, the picture and the click
    // handler. The table holds pointers to members, not to one form's widgets, so it can be static
    // and shared by every form built.
    static const AdvancePlain driveRows[] = {
        {&TAdvanceForm::RUNButton, "RUNButton", "RUN", design::Glyph::None,
         &TAdvanceForm::RUNButtonClick},
        {&TAdvanceForm::STOPButton, "STOPButton", "STOP", design::Glyph::None,
         &TAdvanceForm::STOPButtonClick},
        {&TAdvanceForm::DIRButton, "DIRButton", "FWD/REV", design::Glyph::None,
         &TAdvanceForm::DIRButtonClick},
        {&TAdvanceForm::JOGButton, "JOGButton", "JOG", design::Glyph::None,
         &TAdvanceForm::JOGButtonClick},
        {&TAdvanceForm::RESETButton, "RESETButton", "RESET", design::Glyph::None,
         &TAdvanceForm::RESETButtonClick},
        {&TAdvanceForm::EFButton, "EFButton", "EF", design::Glyph::None,
         &TAdvanceForm::EFButtonClick},
    };
    right->addLayout(design::Line(this, driveRows, design::kColumnSpacing));
    // Must come after design::Line, which fills the members: this loop dereferences them to
    // measure each caption.
    for (const AdvancePlain& row : driveRows)
        FitToCaption(this->*row.member, (this->*row.member)->text());
    auto* leds = new QHBoxLayout;
    // Only the first entry spells out std::pair. It fixes the list's element type as member
    // pointer and const char*, and the bare braces after it convert to that type, so names of
    // different lengths fit in one list.
    for (auto [member, name] : {std::pair {&TAdvanceForm::RUNGaLED, "RUNGaLED"},
                                {&TAdvanceForm::STOPGaLED, "STOPGaLED"},
                                {&TAdvanceForm::JOGGaLED, "JOGGaLED"},
                                {&TAdvanceForm::FWDGaLED, "FWDGaLED"},
                                {&TAdvanceForm::REVGaLED, "REVGaLED"},
                                {&TAdvanceForm::EXTGaLED, "EXTGaLED"},
                                {&TAdvanceForm::PUGaLED, "PUGaLED"}}) {
        this->*member = StatusLed(page, name);
        leds->addWidget(this->*member);
    }
    leds->addStretch();
    right->addLayout(leds);

    PageControl2 = AdvanceNamed<QTabWidget>(page, "PageControl2");
    // With the tabs hidden the user cannot change pages through them, so the page shown has to be
    // chosen in code, as setCurrentWidget does below.
    design::HidePageTabs(PageControl2);
    InputCmdTabSheet = design::Page(PageControl2, "InputCmdTabSheet", QStringLiteral("Input Command"));
    RecordTabSheet = design::Page(PageControl2, "RecordTabSheet", QStringLiteral("Record"));
    BuildInputPage(InputCmdTabSheet);
    BuildRecordPage(RecordTabSheet);
    PageControl2->setCurrentWidget(InputCmdTabSheet);
    auto* switcher = new QHBoxLayout;
    switcher->addStretch();
    FigButton = AdvanceNamed<QPushButton>(page, "FigButton");
    FigButton->setText(QStringLiteral(">>"));
    FigButton->setFixedWidth(32);
    connect(FigButton, &QPushButton::clicked, this, [this] { FigButtonClick(FigButton); });
    switcher->addWidget(FigButton);
    right->addLayout(switcher);
    right->addWidget(PageControl2, 1);
    // The stretch factors 3 and 4 divide the width: of 1400 pixels about 600 go to the status
    // table and 800 to this side, unless a minimum width, such as the table's, asks for more.
    pageA->addLayout(right, 4);
}

// Builds three parts from top to bottom: a command put together from fields, a free line of data
// with its list, and the reply table, which takes the height left over.
void TAdvanceForm::BuildInputPage(QWidget* page)
{
    auto* box = new QVBoxLayout(page);
    auto* fields = new QHBoxLayout;
    // Puts a caption over a widget, with an optional second widget to its right, and appends the
    // column to fields. It captures the local layout by reference, so it must not outlive this
    // method.
    const auto captioned = [&](const QString& caption, QWidget* w, QWidget* after = nullptr) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, page));
        auto* line = new QHBoxLayout;
        line->addWidget(w);
        if (after)
            line->addWidget(after);
        column->addLayout(line);
        fields->addLayout(column);
    };
    IDLabeledEdit = AdvanceEdit(page, "IDLabeledEdit", QStringLiteral("1"), 40);
    UpDown1 = new TUpDown(IDLabeledEdit, 0, 255, 1, true, page);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    captioned(QStringLiteral("ID"), IDLabeledEdit, UpDown1);
    OptionComboBox = design::Combo(page, "OptionComboBox", {},
                                   {QStringLiteral("Read"), QStringLiteral("Write")}, 0);
    captioned(QStringLiteral("Option"), OptionComboBox);
    // The text is hexadecimal, as the "H" beside it says. The reply table's first address cell
    // below starts with the same 2100, so change both together.
    AddressLabeledEdit = AdvanceEdit(page, "AddressLabeledEdit", QStringLiteral("2100"), 60);
    captioned(QStringLiteral("Address"), AddressLabeledEdit, new QLabel(QStringLiteral("H"), page));
    auto* dataColumn = new QVBoxLayout;
    // Laid out by hand because captioned keeps no pointer to the label it makes, while this one is
    // held in DataLabel and tied to its edit as buddy.
    DataLabel = new QLabel(QStringLiteral("Length"), page);
    dataColumn->addWidget(DataLabel);
    auto* dataLine = new QHBoxLayout;
    DataLabeledEdit = AdvanceEdit(page, "DataLabeledEdit", QStringLiteral("1"), 60);
    DataLabel->setBuddy(DataLabeledEdit);
    ChangeHDButton = AdvanceNamed<QPushButton>(page, "ChangeHDButton");
    ChangeHDButton->setText(QStringLiteral("D"));
    ChangeHDButton->setToolTip(QStringLiteral("Hex / Dec"));
    ChangeHDButton->setFixedWidth(24);
    dataLine->addWidget(DataLabeledEdit);
    dataLine->addWidget(ChangeHDButton);
    dataColumn->addLayout(dataLine);
    fields->addLayout(dataColumn);
    static const AdvanceButton fixRow[] = {
        {&TAdvanceForm::SendFixTransparentButton, "SendFixTransparentButton", "Send",
         design::Glyph::None, &TAdvanceForm::SendFixTransparentButtonClick},
    };
    fields->addLayout(design::Line(this, fixRow, 0));
    fields->addStretch();
    box->addLayout(fields);

    auto* raw = new QHBoxLayout;
    auto* rawColumn = new QVBoxLayout;
    rawColumn->addWidget(new QLabel(QStringLiteral("Input any data to send"), page));
    InputDataEdit = AdvanceEdit(page, "InputDataEdit", QString());
    // Turns off input method composition for this edit, so keys arrive as plain characters and not
    // through a composing window.
    InputDataEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    rawColumn->addWidget(InputDataEdit);
    // Starts without entries; -1 is Qt's index for no selection.
    InputDataComboBox = design::Combo(page, "InputDataComboBox", {}, {}, -1);
    rawColumn->addWidget(InputDataComboBox);
    raw->addLayout(rawColumn, 1);
    static const AdvanceButton anyRow[] = {
        {&TAdvanceForm::SendAnyTransparentButton, "SendAnyTransparentButton", "Send",
         design::Glyph::None, &TAdvanceForm::SendAnyTransparentButtonClick},
    };
    raw->addLayout(design::Line(this, anyRow, 0));
    box->addLayout(raw);

    RxProStringGrid = design::Grid(page, "RxProStringGrid", {}, 5, 2);
    RxProStringGrid->SetFixedRows(1);
    RxProStringGrid->SetFixedCols(1);
    // Adds editing to the options the grid already has; assigning goEditing alone would drop the
    // others.
    RxProStringGrid->SetOptions(RxProStringGrid->Options() | goEditing);
    Courier(RxProStringGrid);
    // ShowCommandReply fills the columns in this order: address, hex, decimal, binary, ASCII. It
    // clears the cells from row 1 down and sets n + 2 rows, so these headings stay, and 3
    // registers give the heading, 3 filled rows and a blank one.
    const char* replyHeaders[] = {"", "Hex", "Dec", "Bin", "ASCII"};
    // The binary column is the widest because a register takes 19 characters there: 2100 hex reads
    // 0010.0001-0000.0000.
    const int replyWidths[] = {46, 60, 60, 170, 50};
    for (int c = 0; c < 5; ++c) {
        RxProStringGrid->SetCells(c, 0, QString::fromLatin1(replyHeaders[c]));
        RxProStringGrid->SetColWidths(c, replyWidths[c]);
    }
    RxProStringGrid->SetCells(0, 1, QStringLiteral("2100H"));
    box->addWidget(RxProStringGrid, 1);
}

// Stacks the chart, the four channels' colour buttons and lists, and the frame size with the Clear
// button. Series[k], ChPanel[k] and ChComboBox[k] belong together by index, while captions and
// object names count from 1.
void TAdvanceForm::BuildRecordPage(QWidget* page)
{
    auto* box = new QVBoxLayout(page);
    // Created without a parent; the QChartView made further down takes the chart into its scene,
    // which then owns it.
    Chart1 = new QChart;
    Chart1->legend()->hide();
    Chart1->setBackgroundBrush(platform::ToQColor(platform::clSilver));
    Chart1->setMargins(QMargins(4, 4, 4, 4));
    Chart1XAxis = new QValueAxis(Chart1);
    // The axis ends at 20 to agree with the "20" that PointLabeledEdit starts with; a new default
    // has to be set in both places.
    Chart1XAxis->setRange(0, 20);
    Chart1XAxis->setLabelFormat(QStringLiteral("%d"));
    Chart1YAxis = new QValueAxis(Chart1);
    // Hidden but still in use: all four series are attached to this axis and so share one vertical
    // scale.
    Chart1YAxis->setVisible(false);
    Chart1->addAxis(Chart1XAxis, Qt::AlignBottom);
    Chart1->addAxis(Chart1YAxis, Qt::AlignLeft);
    for (int k = 0; k < 4; ++k) {
        Series[k] = new QLineSeries(Chart1);
        Series[k]->setObjectName(QStringLiteral("Series%1").arg(k + 1));
        QPen pen(platform::ToQColor(kChannelColours[k]));
        pen.setWidth(2);
        Series[k]->setPen(pen);
        // Order matters: Qt attaches an axis only when both the axis and the series already belong
        // to the chart, so addAxis and addSeries come before attachAxis.
        Chart1->addSeries(Series[k]);
        Series[k]->attachAxis(Chart1XAxis);
        Series[k]->attachAxis(Chart1YAxis);
    }
    Chart1View = new QChartView(Chart1, page);
    // The name goes to the view, so a lookup of "Chart1" among child widgets finds the QChartView;
    // the QChart itself is no widget.
    Chart1View->setObjectName(QStringLiteral("Chart1"));
    Chart1View->setMinimumHeight(120);
    box->addWidget(new QLabel(QStringLiteral("Record Chart"), page));
    box->addWidget(Chart1View, 1);

    auto* channels = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        ChPanel[k] = new QPushButton(QStringLiteral("Ch%1").arg(k + 1), page);
        ChPanel[k]->setObjectName(QStringLiteral("Ch%1Panel").arg(k + 1));
        ChPanel[k]->setToolTip(QStringLiteral("Change color"));
        ChPanel[k]->setFixedWidth(40);
        // Takes its colour from the same table entry as the series' pen, so button and line start
        // out alike.
        ChPanel[k]->setStyleSheet(platform::FillWithTextStyle(platform::ToQColor(kChannelColours[k])));
        // k is captured by value, which gives each button its own channel; a reference would
        // dangle once the loop ends.
        connect(ChPanel[k], &QPushButton::clicked, this, [this, k] { ChPanelClick(k); });
        // AdvanceNamed takes a fixed character string, so the box is made with an empty name and
        // gets its numbered one on the next line.
        ChComboBox[k] = AdvanceNamed<QComboBox>(page, "");
        ChComboBox[k]->setObjectName(QStringLiteral("Ch%1ComboBox").arg(k + 1));
        // The lists hold the status table's names, which the language file gives: they ask for
        // their longest name where the page has room, never for more than this, and a name cut
        // ends in "…" and is whole in the list's tooltip.
        design::WholeItems(ChComboBox[k], kChannelListLeast);
        // Channels 1 and 3 on the left, 2 and 4 on the right.
        channels->addWidget(ChPanel[k], k / 2, (k % 2) * 2);
        // Each channel fills two grid columns, button then list. For Ch3, k is 2: row 2 / 2 = 1,
        // columns 0 and 1. For Ch4, k is 3: row 1, columns 2 and 3.
        channels->addWidget(ChComboBox[k], k / 2, (k % 2) * 2 + 1);
    }
    box->addLayout(channels);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Point of frame"), page));
    PointLabeledEdit = AdvanceEdit(page, "PointLabeledEdit", QStringLiteral("20"), 60);
    bottom->addWidget(PointLabeledEdit);
    bottom->addStretch();
    ClearChartButton = AdvanceNamed<QPushButton>(page, "ClearChartButton");
    ClearChartButton->setText(QStringLiteral("Clear"));
    connect(ClearChartButton, &QPushButton::clicked, this,
            [this] { ClearChartButtonClick(ClearChartButton); });
    bottom->addWidget(ClearChartButton);
    box->addLayout(bottom);
}

// Puts the buttons and the progress box in a column on the left and two text panes beside it. The
// panes have stretch 1 and the column none, so extra width is shared equally by the panes.
void TAdvanceForm::BuildFlasherPage(QWidget* page)
{
    auto* flasher = new QHBoxLayout(page);
    // The protocol and timeout buttons use handlers named without the leading F. ApplyCommandFile
    // sets the caption of FtimeoutTransparentButton together with that of
    // TimeOutTransparentButton, so both show the same timeout.
    static const AdvanceButton rows[] = {
        {&TAdvanceForm::FprotocolTransparentButton, "FprotocolTransparentButton", "Protocol",
         design::Glyph::None, &TAdvanceForm::ProtocolTransparentButtonClick},
        {&TAdvanceForm::LoadFileTransparentButton, "LoadFileTransparentButton", "Load",
         design::Glyph::None, &TAdvanceForm::LoadFileTransparentButtonClick},
        {&TAdvanceForm::FtimeoutTransparentButton, "FtimeoutTransparentButton", "TimeOut",
         design::Glyph::None, &TAdvanceForm::TimeOutTransparentButtonClick},
        {&TAdvanceForm::SendFileTransparentButton, "SendFileTransparentButton", "Send",
         design::Glyph::None, &TAdvanceForm::SendFileTransparentButtonClick},
        {&TAdvanceForm::StopSendFileTransparentButton, "StopSendFileTransparentButton", "STOP",
         design::Glyph::None, &TAdvanceForm::StopSendFileTransparentButtonClick},
    };
    auto* tools = design::Column(this, rows);
    // Possible only after design::Column has created the button. STOP starts disabled and ignores
    // clicks until other code enables it.
    StopSendFileTransparentButton->setEnabled(false);
    auto* progress = new QGroupBox(QStringLiteral(" Progress "), page);
    auto* progressBox = new QVBoxLayout(progress);
    SendCGauge = AdvanceNamed<QProgressBar>(progress, "SendCGauge");
    SendCGauge->setRange(0, 0);
    // A new progress bar has no value yet; this sets it to 0, which stays valid when the range
    // becomes 0 to 100. The range 0 to 0 is Qt's busy display, so the last setRange is needed for
    // a bar that shows a percentage.
    SendCGauge->setValue(0);
    SendCGauge->setRange(0, 100);
    progressBox->addWidget(SendCGauge);
    tools->addWidget(progress);
    tools->addStretch();
    flasher->addLayout(tools);

    // memo is a reference to the member pointer, so the call itself fills FileMemo or
    // FmonitorMemo. Without wrapping, each line of text stays on one line of the pane and long
    // ones scroll sideways.
    const auto group = [&](const QString& title, QPlainTextEdit*& memo, const char* name) {
        auto* g = new QGroupBox(title, page);
        auto* b = new QVBoxLayout(g);
        memo = AdvanceNamed<QPlainTextEdit>(g, name);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        Courier(memo);
        b->addWidget(memo);
        flasher->addWidget(g, 1);
    };
    group(QStringLiteral("  File  "), FileMemo, "FileMemo");
    group(QStringLiteral(" Monitor "), FmonitorMemo, "FmonitorMemo");
    // Bars the user's typing only; LogSentFrame can still append each sent frame here while
    // Flasher is checked.
    FmonitorMemo->setReadOnly(true);
}
