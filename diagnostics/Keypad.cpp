/*
 * Builds the drive keypad window and routes its events to the form's handlers. The constructor
 * prepares the lookup tables, then BuildDesign creates the drawn body, four display pages, lamps,
 * keys and timers; lamps and keys come from tables that pair a member pointer with a name, a
 * caption and a place. Buttons, the scroll bar and the timers then call their handlers through
 * lambdas, typed keys pass through eventFilter, and showing, closing or hiding the window leads to
 * FormShow and FormClose. Coordinates are fixed and shared between the painting code and the
 * tables, so a change in one place has to be matched in the others.
 */
#include "diagnostics/Keypad.h"

#include "app/design/FormDesign.h"
#include "components/ui/Transbtn.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "platform/Colors.h"
#include "platform/ShownTimer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

TKeypadForm* KeypadForm = nullptr;

namespace {

// The keypad picture: a dark body with a recessed display window and a key field. Drawn here,
// at the window's size; the keys and the display stand on it at fixed places.
class TKeypadPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The two inner rectangles are matched to BuildDesign. The bezel, 40 to 352 across and 16 to
    // 182 down, leaves 8 pixels beside and 6 above and below PageControl1. The key field, 12 to
    // 348 across and 222 to 372 down, encloses the keys, which span 20 to 338 and 236 to 360.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by 2 because the 2-pixel outline is centred on the edge and would otherwise be cut
        // off at the widget's border.
        const QRectF body = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient shade(body.topLeft(), body.bottomLeft());
        shade.setColorAt(0, QColor(0x4A, 0x4E, 0x55));
        shade.setColorAt(1, QColor(0x25, 0x27, 0x2B));
        p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
        p.setBrush(shade);
        p.drawRoundedRect(body, 18, 18);
        // Display bezel.
        p.setPen(QPen(QColor(0x80, 0x84, 0x8A), 1));
        p.setBrush(QColor(0x15, 0x15, 0x15));
        p.drawRoundedRect(QRectF(40, 16, 312, 166), 8, 8);
        // Key field.
        p.setBrush(QColor(0x33, 0x36, 0x3B));
        p.drawRoundedRect(QRectF(12, 222, 336, 150), 10, 10);
    }
};

// Keys are placed 82 apart across and 68 down, so this size leaves gaps of 10 and 12 pixels.
constexpr int kKeyW = 72, kKeyH = 56;

// One key of the pad. The member pointer lets a single loop create the buttons and another hide
// them, without naming them one by one.
struct KeyRow {
    TTransparentButton* TKeypadForm::*member;
    const char* name;
    const char* caption;
    int col, row;
};

// The last two numbers are column and row, not pixels; BuildDesign turns them into a position.
const KeyRow kKeys[] = {
    {&TKeypadForm::ModeTransparentButton, "ModeTransparentButton", "MODE", 0, 0},
    {&TKeypadForm::PROGTransparentButton, "PROGTransparentButton", "PROG", 1, 0},
    {&TKeypadForm::LeftArrowTransparentButton, "LeftArrowTransparentButton", "<", 2, 0},
    {&TKeypadForm::PUTransparentButton, "PUTransparentButton", "PU", 3, 0},
    {&TKeypadForm::RUNTransparentButton, "RUNTransparentButton", "RUN", 0, 1},
    {&TKeypadForm::STOPTransparentButton, "STOPTransparentButton", "STOP\nRESET", 1, 1},
    {&TKeypadForm::JOGTransparentButton, "JOGTransparentButton", "JOG", 2, 1},
    {&TKeypadForm::DIRTransparentButton, "DIRTransparentButton", "DIR", 3, 1},
};

// One lamp. Unlike a key, it carries its place directly in pixels, relative to Image1.
struct LedRow {
    QLabel* TKeypadForm::*member;
    const char* name;
    const char* caption;
    QRect place;
};

// F, H and U stand in the strip left of the bezel, ending at 36 where the bezel starts at 40. The
// others form a line at 192, between the bezel's bottom at 182 and the key field's top at 222,
// spaced by their own width: RUN ends at 16 + 46 = 62, where STOP begins.
const LedRow kLeds[] = {
    {&TKeypadForm::FledLabel, "FledLabel", "F", {14, 40, 22, 20}},
    {&TKeypadForm::HledLabel, "HledLabel", "H", {14, 80, 22, 20}},
    {&TKeypadForm::UledLabel, "UledLabel", "U", {14, 120, 22, 20}},
    {&TKeypadForm::RUNledLabel, "RUNledLabel", "RUN", {16, 192, 46, 20}},
    {&TKeypadForm::STOPledLabel, "STOPledLabel", "STOP", {62, 192, 46, 20}},
    {&TKeypadForm::JOGledLabel, "JOGledLabel", "JOG", {108, 192, 46, 20}},
    {&TKeypadForm::FWDledLabel, "FWDledLabel", "FWD", {154, 192, 46, 20}},
    {&TKeypadForm::REVledLabel, "REVledLabel", "REV", {200, 192, 46, 20}},
    {&TKeypadForm::EXTledLabel, "EXTledLabel", "EXT", {246, 192, 46, 20}},
    {&TKeypadForm::PUledLabel, "PUledLabel", "PU", {292, 192, 46, 20}},
};

// Makes a text in the display's style. Auto-size is turned off so the label keeps the given
// rectangle and `align` has a fixed width to work in: a right-aligned number keeps its right edge
// as digits come and go.
TUiLabel* DisplayText(QWidget* page, const char* name, const QRect& place, const QString& text,
                      int size, TColor color, platform::TAlignment align)
{
    TUiLabel* label = design::Place<TUiLabel>(page, name, place);
    label->SetAutoSize(false);
    label->SetStyle(lsNone);
    label->SetTransparent(true);
    label->SetAlignment(align);
    label->Font().SetSize(size);
    label->Font().SetColor(color);
    label->SetCaption(text);
    return label;
}

// Makes an ordinary QLabel for captions and descriptions, light grey so that it can be read on the
// dark pages.
QLabel* PageText(QWidget* page, const char* name, const QRect& place, const QString& text)
{
    QLabel* label = design::Place<QLabel>(page, name, place, text);
    label->setStyleSheet(QStringLiteral("color: #E0E0E0"));
    return label;
}

} // namespace

TKeypadForm::TKeypadForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeypadForm"));
    setWindowTitle(QStringLiteral("Keypad"));
    BuildFaultNameTables();
    BuildSegmentChars();
    // Has to come before the two loops below, which dereference the member pointers it fills.
    BuildDesign();
    // The constructor's state: keys and the three-line display hidden until identification.
    for (const KeyRow& key : kKeys)
        (this->*key.member)->hide();
    // These lines cover the same area as LeadChUiLabel and displayUiLabel, from 24 down against 26
    // down, so code that shows one set must hide the other.
    for (TUiLabel* line : {FUiLabel, HUiLabel, AUiLabel, UiLabel5, UiLabel6, UiLabel7})
        line->hide();
}

void TKeypadForm::BuildDesign()
{
    // The size is fixed because the keys, lamps and pages have absolute positions and would not
    // follow a resized body.
    setFixedSize(360, 384);
    // Created first, as the pages, lamps and keys are placed on it as their parent.
    Image1 = design::Place<TKeypadPicture>(this, "Image1", {0, 0, 360, 384});

    PageControl1 = design::Place<QTabWidget>(Image1, "PageControl1", {48, 22, 296, 154});
    design::HidePageTabs(PageControl1);
    PageControl1->setDocumentMode(true);
    // The selectors go by object name, so they must stay equal to the names given to design::Page
    // below, or a page loses its dark background.
    PageControl1->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"
                                               "QWidget#MainTabSheet, QWidget#ParaInfoTabSheet,"
                                               "QWidget#ErrInfoTabSheet, QWidget#StartUpTabSheet"
                                               " { background: #101810; }"));
    MainTabSheet = design::Page(PageControl1, "MainTabSheet", QString());
    ParaInfoTabSheet = design::Page(PageControl1, "ParaInfoTabSheet", QString());
    ErrInfoTabSheet = design::Page(PageControl1, "ErrInfoTabSheet", QString());
    StartUpTabSheet = design::Page(PageControl1, "StartUpTabSheet", QString());
    // Asks Qt to paint the style sheet's background on these plain page widgets, which may
    // otherwise leave it undrawn.
    for (QWidget* page : {MainTabSheet, ParaInfoTabSheet, ErrInfoTabSheet, StartUpTabSheet})
        page->setAttribute(Qt::WA_StyledBackground);

    using platform::taLeftJustify;
    using platform::taRightJustify;
    using platform::taCenter;
    const TColor lcd = platform::clLime;

    // Main page.
    HeadInfoLabel = PageText(MainTabSheet, "HeadInfoLabel", {8, 4, 280, 18},
                             QStringLiteral("Reference Frequency"));
    LeadChUiLabel = DisplayText(MainTabSheet, "LeadChUiLabel", {6, 26, 56, 48},
                                QStringLiteral("--"), 26, lcd, taLeftJustify);
    displayUiLabel = DisplayText(MainTabSheet, "displayUiLabel", {62, 26, 220, 48},
                                 QStringLiteral("600.00"), 28, lcd, taRightJustify);
    // Sits under the right end of displayUiLabel, which reaches to 62 + 220 = 282.
    underLineUiLabel = DisplayText(MainTabSheet, "underLineUiLabel", {258, 62, 26, 16},
                                   QStringLiteral("_"), 14, lcd, taCenter);
    underLineUiLabel->hide();
    const char* lineNames[] = {"FUiLabel", "HUiLabel", "AUiLabel"};
    const char* unitNames[] = {"UiLabel5", "UiLabel6", "UiLabel7"};
    const char* unitTexts[] = {"F", "H", "A"};
    // Addresses of the member pointers, so that the loop can assign the members themselves. Its
    // three rows land at 24, 50 and 76.
    TUiLabel** lines[] = {&FUiLabel, &HUiLabel, &AUiLabel};
    TUiLabel** units[] = {&UiLabel5, &UiLabel6, &UiLabel7};
    for (int i = 0; i < 3; ++i) {
        *units[i] = DisplayText(MainTabSheet, unitNames[i], {8, 24 + i * 26, 30, 24},
                                QString::fromLatin1(unitTexts[i]), 12, lcd, taLeftJustify);
        *lines[i] = DisplayText(MainTabSheet, lineNames[i], {40, 24 + i * 26, 240, 24},
                                QString(), 14, lcd, taRightJustify);
    }
    FreqScrollBar = design::Place<QScrollBar>(MainTabSheet, "FreqScrollBar", {8, 112, 196, 18},
                                              Qt::Horizontal);
    FreqScrollBar->setPageStep(10);
    InputEdit = design::Place<QLineEdit>(MainTabSheet, "InputEdit", {210, 110, 78, 22},
                                         QStringLiteral("0.00"));
    // Sends the field's key presses through eventFilter, where InputEditKeyPress can refuse them
    // before the field sees them.
    InputEdit->installEventFilter(this);

    // Parameter page.
    Label1 = PageText(ParaInfoTabSheet, "Label1", {8, 6, 26, 20}, QStringLiteral("Pr:"));
    PrNumUiLabel = DisplayText(ParaInfoTabSheet, "PrNumUiLabel", {34, 4, 64, 24},
                               QStringLiteral("00-00"), 12, lcd, taLeftJustify);
    SelPrComboBox = design::Combo(ParaInfoTabSheet, "SelPrComboBox", {104, 4, 110, 24}, {}, -1);
    LockImage = design::Place<QLabel>(ParaInfoTabSheet, "LockImage", {262, 4, 26, 24},
                                      QStringLiteral("\U0001F512"));
    LockImage->setToolTip(QStringLiteral("Parameter can not be set"));
    LockImage->hide();
    PrNameLabel = PageText(ParaInfoTabSheet, "PrNameLabel", {8, 32, 280, 18},
                           QStringLiteral("ID Code"));
    DataUiLabel = DisplayText(ParaInfoTabSheet, "DataUiLabel", {8, 52, 150, 34},
                              QStringLiteral("655.35"), 20, lcd, taRightJustify);
    DataUiLabel->setToolTip(QStringLiteral("Double click to edit parameter"));
    DataUiLabel->OnDblClick = [this](QObject* s) { DataUiLabelDblClick(s); };
    UnitUiLabel = DisplayText(ParaInfoTabSheet, "UnitUiLabel", {162, 60, 56, 22},
                              QStringLiteral("HHHH"), 11, lcd, taLeftJustify);
    EditTransparentButton = design::Place<TTransparentButton>(ParaInfoTabSheet,
        "EditTransparentButton", {224, 54, 64, 30});
    EditTransparentButton->SetCaption(QStringLiteral("Edit"));
    EditTransparentButton->Font().SetColor(platform::clWhite);
    EditTransparentButton->setToolTip(QStringLiteral("Click to edit parameter"));
    EditTransparentButton->OnClick = [this](QObject* s) { EditTransparentButtonClick(s); };
    Label2 = PageText(ParaInfoTabSheet, "Label2", {8, 100, 32, 18}, QStringLiteral("Def:"));
    DefLabel = PageText(ParaInfoTabSheet, "DefLabel", {40, 100, 52, 18}, QString());
    Label3 = PageText(ParaInfoTabSheet, "Label3", {96, 100, 32, 18}, QStringLiteral("Min:"));
    MinLabel = PageText(ParaInfoTabSheet, "MinLabel", {128, 100, 60, 18}, QString());
    Label4 = PageText(ParaInfoTabSheet, "Label4", {190, 100, 34, 18}, QStringLiteral("Max:"));
    MaxLabel = PageText(ParaInfoTabSheet, "MaxLabel", {224, 100, 64, 18}, QString());
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so code can
    // move the selection without running the handler. It also comes when the user picks the entry
    // that is already current.
    connect(SelPrComboBox, &QComboBox::activated, this, [this] { SelPrComboBoxChange(this); });

    // Fault page.
    UiLabel2 = DisplayText(ErrInfoTabSheet, "UiLabel2", {8, 4, 280, 22},
                           QStringLiteral("Error Message"), 11, lcd, taCenter);
    ErrNameUiLabel = DisplayText(ErrInfoTabSheet, "ErrNameUiLabel", {8, 32, 280, 46},
                                 QStringLiteral("oV"), 26, platform::clRed, taCenter);
    ErrDescriptLabel = PageText(ErrInfoTabSheet, "ErrDescriptLabel", {8, 86, 280, 20},
                                QStringLiteral("Over voltage"));
    ErrDescriptLabel->setAlignment(Qt::AlignCenter);

    // Start-up page.
    OnLineTransparentButton = design::Place<TTransparentButton>(StartUpTabSheet,
        "OnLineTransparentButton", {98, 24, 100, 40});
    OnLineTransparentButton->SetCaption(QStringLiteral("On Line"));
    OnLineTransparentButton->Font().SetColor(platform::clWhite);
    OnLineTransparentButton->OnClick = [this](QObject* s) { OnLineTransparentButtonClick(s); };
    InitialUiLabel = DisplayText(StartUpTabSheet, "InitialUiLabel", {8, 72, 280, 22},
                                 QStringLiteral("Initial ......"), 11, lcd, taLeftJustify);
    InitialUiLabel->hide();
    InitialUiIndicator = design::Place<TUiIndicator>(StartUpTabSheet, "InitialUiIndicator",
                                                     {8, 100, 120, 16});
    InitialUiIndicator->hide();

    for (const LedRow& led : kLeds) {
        QLabel* label = design::Place<QLabel>(Image1, led.name, led.place,
                                              QString::fromLatin1(led.caption));
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // Takes the label itself, so it can run before the member is assigned on the next line.
        SetLit(label, false);
        this->*led.member = label;
    }

    // The column and row become pixels here: PU, at column 3 and row 0, goes to 20 + 3 * 82 = 266
    // across and 236 down. The members must be set before the handlers are attached below.
    for (const KeyRow& key : kKeys) {
        TTransparentButton* button = design::Place<TTransparentButton>(Image1, key.name,
            {20 + key.col * 82, 236 + key.row * 68, kKeyW, kKeyH});
        button->SetCaption(QString::fromLatin1(key.caption));
        button->SetWordWrap(true);
        button->SetFrameStyle(fsRegular);
        button->Font().SetColor(platform::clWhite);
        button->Font().SetStyle(1); // bold
        this->*key.member = button;
    }
    RUNTransparentButton->OnClick = [this](QObject* s) { RUNTransparentButtonClick(s); };
    STOPTransparentButton->OnClick = [this](QObject* s) { STOPTransparentButtonClick(s); };
    DIRTransparentButton->OnClick = [this](QObject* s) { DIRTransparentButtonClick(s); };
    ModeTransparentButton->OnClick = [this](QObject* s) { ModeTransparentButtonClick(s); };
    PUTransparentButton->OnClick = [this](QObject* s) { PUTransparentButtonClick(s); };
    PROGTransparentButton->OnClick = [this](QObject* s) { PROGTransparentButtonClick(s); };
    LeftArrowTransparentButton->OnClick = [this](QObject* s) {
        LeftArrowTransparentButtonClick(s);
    };
    // JOG has separate handlers for press and release, where a click would report just the
    // finished press. Keep the two as a pair, so that whatever begins on the press can be ended on
    // the release.
    JOGTransparentButton->OnMouseDown = [this](QObject* s, TMouseButton, TShiftState, int, int) {
        JOGTransparentButtonMouseDown(s);
    };
    JOGTransparentButton->OnMouseUp = [this](QObject* s, TMouseButton, TShiftState, int, int) {
        JOGTransparentButtonMouseUp(s);
    };
    // The signal reports actions such as a step, a page or a drag, and not a plain setValue, so
    // code can position the bar without this being taken for an operator's change. With the form
    // as context, the delayed call is dropped if the form is destroyed first.
    connect(FreqScrollBar, &QScrollBar::actionTriggered, this, [this](int) {
        // The action has not moved the bar yet; the position is read once it has.
        QTimer::singleShot(0, this, [this] { FreqScrollBarScroll(this); });
    });

    GetDataTimer = design::Timer(this, "GetDataTimer", 10);
    connect(GetDataTimer, &QTimer::timeout, this, [this] { GetDataTimerTimer(this); });
    FlashTimer = design::Timer(this, "FlashTimer", 50);
    connect(FlashTimer, &QTimer::timeout, this, [this] { FlashTimerTimer(this); });
    // The lamps flash from the start on, but only while the keypad shows them.
    platform::RunWhileShown(FlashTimer, this);
}

// FormShow runs before the base handler. Spontaneous events are not filtered out, so it also runs
// when a minimised window is restored and must bear being repeated.
void TKeypadForm::showEvent(QShowEvent* event)
{
    FormShow(this);
    QDialog::showEvent(event);
}

// The base handler hides a visible dialog, which leads to hideEvent and a second FormClose;
// FormClose therefore has to tolerate running twice for one closing.
void TKeypadForm::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    QDialog::closeEvent(event);
}

void TKeypadForm::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, for example on minimising, and must not end
    // the keypad's work. Other hides do, which covers a hide() that never passes through
    // closeEvent.
    if (!event->spontaneous())
        FormClose(this);
    QDialog::hideEvent(event);
}

// Translates a key press in InputEdit into one character for InputEditKeyPress: 13 for Return or
// Enter, 8 for Backspace, otherwise the first printable character of the key's text. Keys without
// one, such as arrows or Ctrl combinations that yield a control character, skip the handler and
// reach the field as usual.
bool TKeypadForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InputEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QChar c;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            c = QChar(13);
        else if (key->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            c = key->text().at(0);
        else
            return QDialog::eventFilter(watched, event); // arrows, Home, Delete pass
        // A null character in return means the key is used up: the filter answers true and the
        // field never gets it. With any other result the original event goes on, so returning a
        // different character does not replace the one typed.
        return InputEditKeyPress(InputEdit, c).isNull();
    }
    return QDialog::eventFilter(watched, event);
}
