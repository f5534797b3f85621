/*
 * Builds the scope window and wires its controls: two trends, a scroll bar, eight value channels,
 * four logic channels and a status page. The constructor fixes the order: BuildDesign creates the
 * widgets, ConnectHandlers attaches the handlers, and then start values, language and the stored
 * project are applied. Channels are numbered from 1 in the trends and in ChannelItem but from 0 in
 * the control arrays, so the code converts with + 1 or - 1. While recording, GaTrend1 leads and
 * GaTrend2 follows it.
 */
#include "diagnostics/Scope.h"

#include "app/MainForm.h"
#include "app/texts/Logo.h"
#include "app/design/DialogPlacement.h"
#include "app/design/FormDesign.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "app/design/MenuItem.h"
#include "app/design/MenuKeys.h"
#include "app/design/WholeItems.h"
#include "components/gauges/controls/Galed.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uilabel.h"
#include "diagnostics/DriveLabelsDesign.h"
#include "drive/SeriesSetup.h"
#include "diagnostics/TrendDesign.h"
#include "platform/Colors.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemPalette.h"
#include "project/LangEdit.h"
#include "app/design/ControlCaption.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// TPrintForm's constructor takes its trend through this pointer. The destructor resets it, so it
// must be tested for null before use.
TScopeForm* ScopeForm = nullptr;

namespace {

using namespace platform;

// The value lists' items before any drive is identified, in the language loaded at start.
QStringList DesignItems()
{
    // LangLoaded is tested as well as the pointer: a LogoForm without a loaded language yields the
    // English names.
    return DesignChannelNames(LogoForm && LogoForm->LangLoaded ? *LogoForm
                                                               : EnglishDesignTexts());
}

// A swatch: a flat coloured panel that opens the colour dialog.
QLabel* Swatch(QWidget* parent, const QString& name, TColor color, const QString& caption)
{
    // A QLabel has no click signal, so ConnectHandlers watches mouse releases on the swatches
    // instead.
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setToolTip(QStringLiteral("Change color"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedSize(36, 21);
    // A key's caption ("L1") takes the text colour that reads on its channel's colour.
    platform::SetFillWithText(panel, ToQColor(color));
    return panel;
}

// A null name leaves the label without an object name; BuildDesign uses that for fixed captions it
// keeps no pointer to.
QLabel* ScopeText(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The object name repeats the member's name. The handler is attached later, in ConnectHandlers; 72
// by 40 is only a minimum, which the error history button lowers again.
TTransparentButton* ScopeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TTransparentButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(caption);
    button->setMinimumSize(72, 40);
    return button;
}

// red changes only the lit colour; without it the lamp keeps the control's default.
TGaLED* Led(QWidget* parent, const char* name, const QString& caption, TFlashFreq frequency,
            bool red)
{
    auto* led = new TGaLED(parent);
    led->setObjectName(QString::fromLatin1(name));
    led->SetCaption(caption);
    led->SetFrequency(frequency);
    led->SetMode(mIndicator);
    if (red)
        led->LED()->SetColorOn(clRed);
    led->setMinimumSize(70, 20);
    return led;
}

} // namespace

// Later steps overrule earlier ones: the list defaults come first, then the loaded language, then
// default.prj. Moving LoadProject up would let the default items overwrite the stored ones in
// ChannelItem.
TScopeForm::TScopeForm(QWidget* parent)
    : QDialog(parent)
{
    BuildDesign();
    ConnectHandlers();
    // 1. The repeat counter, the hidden status page, the edits. The channel group takes the
    // width the layout leaves it, which follows the screen as the maximised window does.
    RepeatTicks = 0;
    ShowStatusTab(false);
    for (QLineEdit* edit : ChannelEdits())
        edit->setText(QStringLiteral(" -- "));
    LogicTrendPrimed = 0;
    // Without a stored choice each channel records the item its list shows (items 0 to 7).
    const auto boxes = ChannelBoxes();
    // ChannelItem is indexed by channel number, the box array from 0: channel 1 takes boxes[0],
    // which BuildDesign set to item 0.
    for (int ch = 1; ch <= 8; ++ch)
        ChannelItem[ch] = boxes[ch - 1]->currentIndex();
    // 2. A language read at start-up: its texts, and the drive captions as the main window
    // shows them.
    if (LogoForm && LogoForm->LangLoaded)
        ApplyLanguage(LogoForm->TrendText, MainForm ? MainForm->DriveCaptions() : QStringList());
    // 3. The channels as they were left at the last exit.
    LoadProject(platform::ProgramPath(QStringLiteral("default.prj")));
}

// Resets the global only when it points at this window, so that a second instance does not clear
// the pointer to the first.
TScopeForm::~TScopeForm()
{
    if (ScopeForm == this)
        ScopeForm = nullptr;
}

// Works through the window from top to bottom in one pass; the widgets are owned by their Qt
// parents. None of the form's handlers is connected yet, so the start values set here do not run
// them. Some steps use what earlier ones made, so blocks cannot be moved freely.
void TScopeForm::BuildDesign()
{
    setObjectName(QStringLiteral("ScopeForm"));
    setWindowTitle(QStringLiteral("Trend"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The action belongs to the form and is also returned, so that ConnectHandlers can reach it
    // through the member.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        auto* action = new TMenuItem(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        return action;
    };
    QMenu* file = MainMenu1->addMenu(QStringLiteral("File"));
    SaveBMP = item(file, "SaveBMP", QStringLiteral("Save screen to Picture"));
    Exit1 = item(file, "Exit1", QStringLiteral("Exit"));
    QMenu* scope = MainMenu1->addMenu(QStringLiteral("Scope"));
    LoadFileToScope = item(scope, "LoadFileToScope", QStringLiteral("Load file to scope"));
    SaveScopeToFile = item(scope, "SaveScopeToFile", QStringLiteral("Save scope data to file"));
    ClearScopeData = item(scope, "ClearScopeData", QStringLiteral("Clear scope data"));
    Option1 = item(scope, "Option1", QStringLiteral("Option"));
    QMenu* tools = MainMenu1->addMenu(QStringLiteral("Tools"));
    KeyPad = item(tools, "KeyPad", QStringLiteral("KeyPad"));
    Print = item(tools, "Print", QStringLiteral("Print"));
    // Comes after the last item, because it is handed the finished menu bar.
    design::GiveMenuKeys(MainMenu1);
    outer->setMenuBar(MainMenu1);

    // Top bar: Start, the drive block, the file and tool buttons.
    auto* top = new QHBoxLayout;
    // The rectangle is only a starting place; the layout decides the position, with the minimum
    // size below as the lower limit.
    StartUiPowerButton = design::Place<TUiPowerButton>(this, "StartUiPowerButton", {0, 0, 90, 40});
    StartUiPowerButton->SetCaption(QStringLiteral("Start"));
    StartUiPowerButton->SetTabStop(true); // a command: the keyboard reaches it
    StartUiPowerButton->setMinimumSize(90, 40);
    top->addWidget(StartUiPowerButton);
    // The arrays below copy the label pointers, so the labels have to exist by now.
    designdrive::PlaceDriveLabels(this);
    // The drive block two pairs a row and the file and tool buttons three a row, so that the
    // top bar fits the least screen's width.
    auto* drive = new QGridLayout;
    const TUiLabel* const captions[] = {DispDriveUiLabel, DispVersionUiLabel,
                                        DispRatedCurrentUiLabel, DispRatedVoltageUiLabel,
                                        DispHPUiLabel};
    const TUiLabel* const values[] = {DriveUiLabel, VersionUiLabel, RatedCurrentUiLabel,
                                      RatedVoltageUiLabel, HPUiLabel};
    // Two caption and value pairs share a row: i = 3 goes to row 1, caption in column 2 and value
    // in column 3. The fifth pair, i = 4, stands alone in row 2.
    for (int i = 0; i < 5; ++i) {
        auto* caption = const_cast<TUiLabel*>(captions[i]);
        auto* value = const_cast<TUiLabel*>(values[i]);
        caption->setMinimumSize(110, 22);
        value->setMinimumSize(140, 22);
        drive->addWidget(caption, i / 2, (i % 2) * 2);
        drive->addWidget(value, i / 2, (i % 2) * 2 + 1);
    }
    top->addLayout(drive, 1);
    SaveScopeDataTransparentButton = ScopeButton(this, "SaveScopeDataTransparentButton",
                                            QStringLiteral("Save Data"));
    LoadScopeDataTransparentButton = ScopeButton(this, "LoadScopeDataTransparentButton",
                                            QStringLiteral("Load Data"));
    SavePICTransparentButton = ScopeButton(this, "SavePICTransparentButton", QStringLiteral("Save PIC"));
    PrintTransparentButton = ScopeButton(this, "PrintTransparentButton", QStringLiteral("Print"));
    KeypadTransparentButton = ScopeButton(this, "KeypadTransparentButton", QStringLiteral("Keypad"));
    ExitTransparentButton = ScopeButton(this, "ExitTransparentButton", QStringLiteral("Exit"));
    auto* toolButtons = new QGridLayout;
    // Counts the buttons placed so far; three fill a row, so the fifth (place 4) lands in row 1,
    // column 1.
    int place = 0;
    for (QWidget* w : {static_cast<QWidget*>(SaveScopeDataTransparentButton),
                       static_cast<QWidget*>(LoadScopeDataTransparentButton),
                       static_cast<QWidget*>(SavePICTransparentButton),
                       static_cast<QWidget*>(PrintTransparentButton),
                       static_cast<QWidget*>(KeypadTransparentButton),
                       static_cast<QWidget*>(ExitTransparentButton)}) {
        toolButtons->addWidget(w, place / 3, place % 3);
        ++place;
    }
    top->addLayout(toolButtons);
    // Fixed in size, hidden and put in no layout, so it takes no room in the top bar.
    Image1 = ScopeText(this, "Image1", QString());
    Image1->setFixedSize(49, 33);
    Image1->hide();
    outer->addLayout(top);

    // Middle: the left button column, the two trends with the scroll bar, the right column.
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    ClearTransparentButton = ScopeButton(this, "ClearTransparentButton", QStringLiteral("Clear"));
    OptionTransparentButton = ScopeButton(this, "OptionTransparentButton", QStringLiteral("Option"));
    CursorTransparentButton = ScopeButton(this, "CursorTransparentButton", QStringLiteral("Cursor"));
    left->addWidget(ClearTransparentButton);
    left->addWidget(OptionTransparentButton);
    left->addWidget(CursorTransparentButton);
    left->addStretch(1);
    middle->addLayout(left);
    auto* trends = new QVBoxLayout;
    trends->setSpacing(0);
    GaTrend1 = new TGaTrend(this);
    GaTrend1->setObjectName(QStringLiteral("GaTrend1"));
    // Low enough at least for the whole window to fit the least screen; a larger window gives
    // the chart the room.
    GaTrend1->setMinimumSize(400, 120);
    GaTrend2 = new TGaTrend(this);
    GaTrend2->setObjectName(QStringLiteral("GaTrend2"));
    // With a fixed height here and stretch 1 on GaTrend1, extra window height goes to the value
    // trend only.
    GaTrend2->setFixedHeight(121);
    // Must run before the swatches are made: they copy the channel colours once and would
    // otherwise show the colours the trends had before.
    designtrend::DesignScopeTrends(GaTrend1, GaTrend2);
    GaTrend1->GetChannel1()->SetValueFrom(0.000001f);
    trends->addWidget(GaTrend1, 1);
    trends->addWidget(GaTrend2);
    TrendScrollBar = new QScrollBar(Qt::Horizontal, this);
    TrendScrollBar->setObjectName(QStringLiteral("TrendScrollBar"));
    // Start values only: with a maximum of 100, one page step crosses the whole range from 0 to
    // 100.
    TrendScrollBar->setPageStep(100);
    TrendScrollBar->setSingleStep(10);
    TrendScrollBar->setMaximum(100);
    trends->addWidget(TrendScrollBar);
    middle->addLayout(trends, 1);
    auto* right = new QVBoxLayout;
    UpTransparentButton = ScopeButton(this, "UpTransparentButton", QStringLiteral("Up"));
    ZoomInTransparentButton = ScopeButton(this, "ZoomInTransparentButton", QStringLiteral("Zoom In"));
    ResetTransparentButton = ScopeButton(this, "ResetTransparentButton", QStringLiteral("Reset"));
    ZoomOutTransparentButton = ScopeButton(this, "ZoomOutTransparentButton", QStringLiteral("Zoom Out"));
    DownTransparentButton = ScopeButton(this, "DownTransparentButton", QStringLiteral("Down"));
    for (QWidget* w : {static_cast<QWidget*>(UpTransparentButton),
                       static_cast<QWidget*>(ZoomInTransparentButton),
                       static_cast<QWidget*>(ResetTransparentButton),
                       static_cast<QWidget*>(ZoomOutTransparentButton),
                       static_cast<QWidget*>(DownTransparentButton)})
        right->addWidget(w);
    right->addStretch(1);
    middle->addLayout(right);
    outer->addLayout(middle, 1);

    // Bottom: the "Trend" page (channels, cursor read-out) and the "Status" page.
    InfoPageControl = new QTabWidget(this);
    InfoPageControl->setObjectName(QStringLiteral("InfoPageControl"));
    TrendTabSheet = design::Page(InfoPageControl, "TrendTabSheet", QStringLiteral("Trend"));
    StatusTabSheet = design::Page(InfoPageControl, "StatusTabSheet", QStringLiteral("Status"));
    outer->addWidget(InfoPageControl);

    auto* trendPage = new QHBoxLayout(TrendTabSheet);
    ChSelGroupBox = new QGroupBox(QStringLiteral(" Channel Select "), TrendTabSheet);
    ChSelGroupBox->setObjectName(QStringLiteral("ChSelGroupBox"));
    auto* channels = new QGridLayout(ChSelGroupBox);
    channels->setVerticalSpacing(2);
    // These arrays hold the addresses of the members, so that one loop can create all eight
    // channels and store each control under its name. Their order is the channel order; swapping
    // two entries would give a member another channel's control.
    const std::array<TUiPowerButton**, 8> powers = {
        &Ch1UiPowerButton, &Ch2UiPowerButton, &Ch3UiPowerButton, &Ch4UiPowerButton,
        &Ch5UiPowerButton, &Ch6UiPowerButton, &Ch7UiPowerButton, &Ch8UiPowerButton};
    const std::array<QComboBox**, 8> boxes = {&Ch1ComboBox, &Ch2ComboBox, &Ch3ComboBox,
                                              &Ch4ComboBox, &Ch5ComboBox, &Ch6ComboBox,
                                              &Ch7ComboBox, &Ch8ComboBox};
    const std::array<QLineEdit**, 8> edits = {&Ch1Edit, &Ch2Edit, &Ch3Edit, &Ch4Edit,
                                              &Ch5Edit, &Ch6Edit, &Ch7Edit, &Ch8Edit};
    const std::array<QLabel**, 8> panels = {&Ch1Panel, &Ch2Panel, &Ch3Panel, &Ch4Panel,
                                            &Ch5Panel, &Ch6Panel, &Ch7Panel, &Ch8Panel};
    for (int c = 0; c < 8; ++c) {
        const QString n = QString::number(c + 1);
        // Four channels a column pair, so the eight fit beside the read-out.
        const int row = c % 4;
        // c = 5, channel 6, gives row 1 and columns 4 to 7: button, list, edit and swatch.
        const int col = (c / 4) * 4;
        auto* power = new TUiPowerButton(ChSelGroupBox);
        // Object names are built from the channel number, so they match the member names, as in
        // "Ch6UiPowerButton".
        power->setObjectName(QStringLiteral("Ch%1UiPowerButton").arg(n));
        power->SetCaption(QStringLiteral("Ch") + n);
        // Every channel starts switched on; OnClick is not assigned yet, so ChannelPowerClick does
        // not run.
        power->SetActive(true);
        power->SetTabStop(true);
        power->setFixedSize(70, 24);
        *powers[c] = power;
        auto* box = new QComboBox(ChSelGroupBox);
        box->setObjectName(QStringLiteral("Ch%1ComboBox").arg(n));
        box->addItems(DesignItems());
        // Channel 1 starts on item 0, channel 8 on item 7. The constructor copies these choices to
        // ChannelItem.
        box->setCurrentIndex(c);
        // Narrow enough at least for the channels and their status side by side on the least
        // screen; a cut item ends in "…" and shows whole as the tooltip.
        design::WholeItems(box, 120);
        // Only the list columns (1 and 5) stretch, so a wider group box gives its room to the item
        // names.
        channels->setColumnStretch(col + 1, 1);
        *boxes[c] = box;
        auto* edit = new QLineEdit(ChSelGroupBox);
        edit->setObjectName(QStringLiteral("Ch%1Edit").arg(n));
        edit->setReadOnly(true);
        edit->setMinimumWidth(70);
        edit->setMaximumWidth(90);
        *edits[c] = edit;
        // Copies the colour the trend uses for the channel now; a later change of colour has to
        // update both.
        QLabel* panel = Swatch(ChSelGroupBox, QStringLiteral("Ch%1Panel").arg(n),
                               GaTrend1->GetChannel(c + 1)->Color(), QString());
        panel->setCursor(Qt::PointingHandCursor);
        *panels[c] = panel;
        channels->addWidget(power, row, col);
        channels->addWidget(box, row, col + 1);
        channels->addWidget(edit, row, col + 2);
        channels->addWidget(panel, row, col + 3);
    }
    // The button-face channel's swatch keeps the panel's own colour.
    Ch7Panel->setAutoFillBackground(false);
    // Stretch 1 here and none for the status box: spare width goes to the channel group.
    trendPage->addWidget(ChSelGroupBox, 1);

    ChStaGroupBox = new QGroupBox(QStringLiteral(" Channel Status "), TrendTabSheet);
    ChStaGroupBox->setObjectName(QStringLiteral("ChStaGroupBox"));
    auto* status = new QGridLayout(ChStaGroupBox);
    status->setVerticalSpacing(2);
    ChValueUiLabel = new TUiLabel(ChStaGroupBox);
    ChValueUiLabel->setObjectName(QStringLiteral("ChValueUiLabel"));
    ChValueUiLabel->SetCaption(QStringLiteral("Channel Value"));
    ChValueUiLabel->setMinimumSize(110, 18);
    ChValueUiLabel->Font().SetSize(10);
    LogicStaUiLabel = new TUiLabel(ChStaGroupBox);
    LogicStaUiLabel->setObjectName(QStringLiteral("LogicStaUiLabel"));
    LogicStaUiLabel->SetCaption(QStringLiteral("Logic Status"));
    LogicStaUiLabel->setMinimumSize(110, 18);
    LogicStaUiLabel->Font().SetSize(10);
    RecordUiLabel = new TUiLabel(ChStaGroupBox);
    RecordUiLabel->setObjectName(QStringLiteral("RecordUiLabel"));
    RecordUiLabel->SetCaption(QStringLiteral("Record"));
    RecordUiLabel->setMinimumSize(110, 18);
    RecordUiLabel->Font().SetSize(10);
    // Columns 0 to 2 hold the logic channels under this heading, columns 3 and 4 the record
    // read-out, both starting at row 0.
    status->addWidget(LogicStaUiLabel, 0, 0, 1, 3);
    // Position l ties together a swatch, its state label, the object name, the caption and channel
    // l + 1 of GaTrend2, so a new order must be made in all four arrays.
    const std::array<QLabel**, 4> logicPanels = {&L1Panel, &L2Panel, &L3Panel, &L4Panel};
    const std::array<QLabel**, 4> logicLabels = {&RUNCmdLabel, &RUNStaLabel, &FWDCmdLabel,
                                                 &FWDStaLabel};
    const char* const logicNames[] = {"RUNCmdLabel", "RUNStaLabel", "FWDCmdLabel", "FWDStaLabel"};
    const char* const logicCaptions[] = {"RUN/STOP(Cmd)", "RUN/STOP(Sta)", "FWD/REV(Cmd)",
                                         "FWD/REV(Sta)"};
    for (int l = 0; l < 4; ++l) {
        const QString n = QString::number(l + 1);
        *logicPanels[l] = Swatch(ChStaGroupBox, QStringLiteral("L%1Panel").arg(n),
                                 GaTrend2->GetChannel(l + 1)->Color(), QStringLiteral("L") + n);
        *logicLabels[l] = ScopeText(ChStaGroupBox, logicNames[l], QStringLiteral("--"));
        status->addWidget(*logicPanels[l], l + 1, 0);
        status->addWidget(ScopeText(ChStaGroupBox, nullptr, QString::fromLatin1(logicCaptions[l])),
                          l + 1, 1);
        status->addWidget(*logicLabels[l], l + 1, 2);
    }
    status->addWidget(RecordUiLabel, 0, 3, 1, 2);
    status->addWidget(ScopeText(ChStaGroupBox, nullptr, QStringLiteral("Cursor NO:")), 1, 3);
    RecNoLabel = ScopeText(ChStaGroupBox, "RecNoLabel", QStringLiteral("------"));
    status->addWidget(RecNoLabel, 1, 4);
    status->addWidget(ScopeText(ChStaGroupBox, nullptr, QStringLiteral("Total NO:")), 2, 3);
    TotalRecordsLabel = ScopeText(ChStaGroupBox, "TotalRecordsLabel", QStringLiteral("------"));
    status->addWidget(TotalRecordsLabel, 2, 4);
    RecTimeLabel = ScopeText(ChStaGroupBox, "RecTimeLabel", QStringLiteral("------"));
    status->addWidget(RecTimeLabel, 3, 3, 1, 2);
    status->addWidget(ChValueUiLabel, 4, 3, 1, 2);
    trendPage->addWidget(ChStaGroupBox);

    auto* statusPage = new QHBoxLayout(StatusTabSheet);
    InfoProStringGrid = new TProStringGrid(StatusTabSheet);
    InfoProStringGrid->setObjectName(QStringLiteral("InfoProStringGrid"));
    // Two blocks of name, data and unit stand side by side with the empty column 3 as a gap. Eight
    // rows less the heading leave seven a block, so 14 values fit.
    InfoProStringGrid->SetColCount(7);
    InfoProStringGrid->SetRowCount(8);
    InfoProStringGrid->SetFixedRows(1);
    InfoProStringGrid->SetFixedCols(0);
    // Widths and headings go by column number. The colour handler in ConnectHandlers also counts
    // on this order: names in 0 and 4, units in 2 and 6.
    const int widths[] = {281, 50, 35, 5, 281, 50, 35};
    const char* const headers[] = {"Name", "Data", "Unit", "", "Name", "Data", "Unit"};
    for (int c = 0; c < 7; ++c) {
        InfoProStringGrid->SetColWidths(c, widths[c]);
        InfoProStringGrid->SetCellEx(c, 0, QString::fromLatin1(headers[c]));
    }
    InfoProStringGrid->setMinimumSize(500, 150);
    statusPage->addWidget(InfoProStringGrid, 1);
    auto* side = new QVBoxLayout;
    FaultGroupBox = new QGroupBox(QStringLiteral(" Fault Status of Drive "), StatusTabSheet);
    FaultGroupBox->setObjectName(QStringLiteral("FaultGroupBox"));
    auto* fault = new QGridLayout(FaultGroupBox);
    ErrCodeGaLED = Led(FaultGroupBox, "ErrCodeGaLED", QStringLiteral("Error Code:"), ff4Hz, true);
    ErrCodeGaLED->setMinimumWidth(110);
    ErrCodeLabel = ScopeText(FaultGroupBox, "ErrCodeLabel", QStringLiteral("---"));
    ErrDescriptLabel = ScopeText(FaultGroupBox, "ErrDescriptLabel", QStringLiteral("---"));
    ErrDescriptLabel->setWordWrap(true);
    ErrDescriptLabel->setMinimumWidth(220);
    ErrHistoryTransparentButton = ScopeButton(FaultGroupBox, "ErrHistoryTransparentButton",
                                         QStringLiteral("..."));
    // Replaces the 72 by 40 minimum from ScopeButton, as the caption is only three dots; the
    // tooltip says what the button is for.
    ErrHistoryTransparentButton->setMinimumSize(28, 24);
    ErrHistoryTransparentButton->setToolTip(QStringLiteral("Error History"));
    fault->addWidget(ErrCodeGaLED, 0, 0);
    fault->addWidget(ErrCodeLabel, 0, 1);
    fault->addWidget(ErrDescriptLabel, 1, 0, 1, 2);
    fault->addWidget(ErrHistoryTransparentButton, 1, 2);
    side->addWidget(FaultGroupBox);
    StatusGroupBox = new QGroupBox(QStringLiteral(" Status of AC Drive "), StatusTabSheet);
    StatusGroupBox->setObjectName(QStringLiteral("StatusGroupBox"));
    auto* lamps = new QHBoxLayout(StatusGroupBox);
    // STOP alone lights red in this group, and JOG flashes at 1 Hz where the other four use 8 Hz.
    RUNGaLED = Led(StatusGroupBox, "RUNGaLED", QStringLiteral("RUN"), ff8Hz, false);
    STOPGaLED = Led(StatusGroupBox, "STOPGaLED", QStringLiteral("STOP"), ff8Hz, true);
    JOGGaLED = Led(StatusGroupBox, "JOGGaLED", QStringLiteral("JOG"), ff1Hz, false);
    FWDGaLED = Led(StatusGroupBox, "FWDGaLED", QStringLiteral("FWD"), ff8Hz, false);
    REVGaLED = Led(StatusGroupBox, "REVGaLED", QStringLiteral("REV"), ff8Hz, false);
    for (TGaLED* led : {RUNGaLED, STOPGaLED, JOGGaLED, FWDGaLED, REVGaLED})
        lamps->addWidget(led);
    side->addWidget(StatusGroupBox);
    side->addStretch(1);
    statusPage->addLayout(side);

    GetDataTimer = design::Timer(this, "GetDataTimer", 1);
    ButtonTimer = design::Timer(this, "ButtonTimer", 10);
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    // Unlike the colour dialog, the two file dialogs are held by smart pointers, which delete them
    // with the form.
    SaveDialog1 = std::make_unique<platform::TFileDialog>(platform::TFileDialog::Kind::Save, this);
    // Descriptions and patterns alternate between the bars: BMP is the first choice and JPG the
    // second.
    SaveDialog1->Filter = QStringLiteral("BMP - BMP|*.bmp|JPG - JPEG|*.jpg");
    OpenDialog1 = std::make_unique<platform::TFileDialog>(platform::TFileDialog::Kind::Open, this);
    OpenDialog1->Filter = QStringLiteral("Scope data(*.trd)|*.trd");
    // Restored from maximised, the window keeps its design size only as far as its screen has
    // room: its least size fits a laptop's screen, the design's 800 pixels of height do not.
    design::FitToScreen(this, QSize(1200, 800).expandedTo(minimumSizeHint()));
    // The window is not shown yet, so the state takes effect with the first show; the size fitted
    // above is what a restore returns to.
    setWindowState(Qt::WindowMaximized);
}

// Element 0 is channel 1. The pointers are copied when called, so this is usable only after
// BuildDesign has made the lists.
std::array<QComboBox*, 8> TScopeForm::ChannelBoxes() const
{
    return {Ch1ComboBox, Ch2ComboBox, Ch3ComboBox, Ch4ComboBox,
            Ch5ComboBox, Ch6ComboBox, Ch7ComboBox, Ch8ComboBox};
}

// Same order as ChannelBoxes, so ConnectHandlers can use one index for a channel's button and its
// list.
std::array<TUiPowerButton*, 8> TScopeForm::ChannelPowers() const
{
    return {Ch1UiPowerButton, Ch2UiPowerButton, Ch3UiPowerButton, Ch4UiPowerButton,
            Ch5UiPowerButton, Ch6UiPowerButton, Ch7UiPowerButton, Ch8UiPowerButton};
}

std::array<QLineEdit*, 8> TScopeForm::ChannelEdits() const
{
    return {Ch1Edit, Ch2Edit, Ch3Edit, Ch4Edit, Ch5Edit, Ch6Edit, Ch7Edit, Ch8Edit};
}

// Runs after BuildDesign, since it uses the controls made there. It comes before the project is
// loaded, so signals raised by changes from code, such as the scroll bar's valueChanged, can
// already reach the handlers by then.
void TScopeForm::ConnectHandlers()
{
    // The control type is left open because power buttons and transparent buttons both have
    // OnClick. Assigning OnClick replaces any earlier handler, so a control has one at a time.
    const auto click = [this](auto* control, void (TScopeForm::*handler)(QObject*)) {
        control->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
    };
    click(StartUiPowerButton, &TScopeForm::StartUiPowerButtonClick);
    click(SaveScopeDataTransparentButton, &TScopeForm::SaveScopeDataTransparentButtonClick);
    click(LoadScopeDataTransparentButton, &TScopeForm::LoadScopeDataTransparentButtonClick);
    click(SavePICTransparentButton, &TScopeForm::SavePICTransparentButtonClick);
    click(PrintTransparentButton, &TScopeForm::PrintTransparentButtonClick);
    click(KeypadTransparentButton, &TScopeForm::KeypadTransparentButtonClick);
    click(ExitTransparentButton, &TScopeForm::ExitTransparentButtonClick);
    click(ClearTransparentButton, &TScopeForm::ClearTransparentButtonClick);
    click(OptionTransparentButton, &TScopeForm::OptionTransparentButtonClick);
    click(CursorTransparentButton, &TScopeForm::CursorTransparentButtonClick);
    click(ZoomInTransparentButton, &TScopeForm::ZoomInTransparentButtonClick);
    click(ZoomOutTransparentButton, &TScopeForm::ZoomOutTransparentButtonClick);
    click(ResetTransparentButton, &TScopeForm::ResetTransparentButtonClick);
    click(DownTransparentButton, &TScopeForm::DownTransparentButtonClick);
    click(ErrHistoryTransparentButton, &TScopeForm::ErrHistoryTransparentButtonClick);

    // Each menu item runs its button's code.
    const auto menu = [this](QAction* item, void (TScopeForm::*handler)(QObject*)) {
        // The handler gets the menu item as its sender here but a button's own sender in a click,
        // so it must not assume a button type.
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    };
    menu(SaveBMP, &TScopeForm::SavePICTransparentButtonClick);
    menu(Exit1, &TScopeForm::ExitTransparentButtonClick);
    menu(LoadFileToScope, &TScopeForm::LoadScopeDataTransparentButtonClick);
    menu(SaveScopeToFile, &TScopeForm::SaveScopeDataTransparentButtonClick);
    menu(ClearScopeData, &TScopeForm::ClearTransparentButtonClick);
    menu(Option1, &TScopeForm::OptionTransparentButtonClick);
    menu(KeyPad, &TScopeForm::KeypadTransparentButtonClick);
    menu(Print, &TScopeForm::PrintTransparentButtonClick);

    // Up and Down repeat while held.
    UpTransparentButton->OnMouseDown = [this](QObject*, platform::TMouseButton, platform::TShiftState,
                                              int, int) { RepeatButtonPressed(true); };
    DownTransparentButton->OnMouseDown = [this](QObject*, platform::TMouseButton,
                                                platform::TShiftState, int, int) {
        RepeatButtonPressed(false);
    };
    // Both share one release handler, as releasing ends the repeat whichever direction was
    // pressed.
    for (TTransparentButton* b : {UpTransparentButton, DownTransparentButton})
        b->OnMouseUp = [this](QObject*, platform::TMouseButton, platform::TShiftState, int, int) {
            RepeatButtonReleased();
        };
    connect(ButtonTimer, &QTimer::timeout, this, &TScopeForm::ButtonTimerTimer);
    connect(GetDataTimer, &QTimer::timeout, this, &TScopeForm::GetDataTimerTimer);

    // Each trend reports its cursor to a handler of its own; mouse moves are passed on for the
    // value trend only, as bare coordinates.
    GaTrend1->OnNewCursorPos = [this](QObject* s) { GaTrend1NewCursorPos(s); };
    GaTrend2->OnNewCursorPos = [this](QObject* s) { GaTrend2NewCursorPos(s); };
    GaTrend1->OnMouseMove = [this](QObject*, platform::TShiftState, int x, int y) {
        GaTrend1MouseMove(x, y);
    };
    // The logic trend samples in step with the value trend, which samples only a new status
    // record (NewStatusRecord).
    GaTrend1->SetSampleOnNews(true);
    // Each interval event of GaTrend1 calls GetData of GaTrend2 once. Without this line the logic
    // records would not follow the value records.
    GaTrend1->OnInterval = [this](QObject*) { GaTrend2->GetData(); };
    GaTrend1->OnRecNoChanged = [this](QObject* s) { GaTrend1RecNoChanged(s); };
    // valueChanged also fires when code moves the bar, not only when the user does, so a handler
    // that changes the bar's value comes back through TrendScrollBarChange.
    connect(TrendScrollBar, &QScrollBar::valueChanged, this, &TScopeForm::TrendScrollBarChange);

    const auto powers = ChannelPowers();
    const auto boxes = ChannelBoxes();
    QLabel* const panels[] = {Ch1Panel, Ch2Panel, Ch3Panel, Ch4Panel,
                              Ch5Panel, Ch6Panel, Ch7Panel, Ch8Panel};
    // c is captured by value, since the handlers run long after the loop; c + 1 makes it the
    // channel number, so index 7 serves channel 8.
    for (int c = 0; c < 8; ++c) {
        powers[c]->OnClick = [this, c](QObject*) { ChannelPowerClick(c + 1); };
        // activated is emitted only for a choice by the user, so setting an index from code does
        // not call ChangeChanelSetting. qOverload names the int version of the signal.
        connect(boxes[c], qOverload<int>(&QComboBox::activated), this,
                [this, c](int) { ChangeChanelSetting(quint8(c + 1)); });
        langedit::WatchReleases(panels[c], [this, c](QObject*, platform::TMouseButton b,
                                                     platform::TShiftState, int, int) {
            // Releases of other mouse buttons arrive here too and are ignored.
            if (b == platform::mbLeft)
                ChannelPanelClick(c + 1);
        });
    }
    QLabel* const logic[] = {L1Panel, L2Panel, L3Panel, L4Panel};
    // The same for the four logic swatches, whose numbers 1 to 4 are the channels of GaTrend2.
    for (int l = 0; l < 4; ++l)
        langedit::WatchReleases(logic[l], [this, l](QObject*, platform::TMouseButton b,
                                                    platform::TShiftState, int, int) {
            if (b == platform::mbLeft)
                LogicPanelClick(l + 1);
        });

    // Names in blue, units in fuchsia; the heading row keeps the grid's font.
    InfoProStringGrid->OnGetCellColor = [](TProStringGrid*, int row, int col, TGridDrawState,
                                           TGridBrush&, TGridFont& font) {
        // The grid calls this with the row first, whereas SetCellEx takes the column first.
        if (row == 0)
            return;
        // The data columns 1 and 5 and the gap column 3 match neither test and keep the grid's
        // font colour.
        if (col == 0 || col == 4)
            font.Color = platform::clBlue;
        else if (col == 2 || col == 6)
            font.Color = platform::clFuchsia;
    };

    // Caption editing in place: a transparent button edits its caption at every second right
    // release counted over all windows' buttons; every other control at the first, leaving the
    // buttons' count alone.
    QWidget* const editable[] = {
        SaveScopeDataTransparentButton, LoadScopeDataTransparentButton, SavePICTransparentButton,
        PrintTransparentButton, KeypadTransparentButton, ExitTransparentButton,
        ClearTransparentButton, OptionTransparentButton, CursorTransparentButton,
        ZoomInTransparentButton, ZoomOutTransparentButton, ResetTransparentButton,
        UpTransparentButton, DownTransparentButton, StartUiPowerButton, ChStaGroupBox,
        ChSelGroupBox, FaultGroupBox, StatusGroupBox, ErrCodeGaLED, RUNGaLED, STOPGaLED, JOGGaLED,
        FWDGaLED, REVGaLED};
    // Each callback holds its own control and writes the edited text back to it through
    // controltext::SetCaption, which is given the different widget kinds alike. Lamps and group
    // boxes are in the list too; the menu items, channel buttons and swatches are not.
    for (QWidget* control : editable)
        langedit::Install(control,
                          [control](const QString& text) { controltext::SetCaption(control, text); });
}
