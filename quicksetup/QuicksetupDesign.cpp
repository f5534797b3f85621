// The wizard's design: four step pages with their slot rows, hints and pictures, and the button
// panel. Slot rows are data (name, control kind, the window's own unit) placed by one helper.
#include "quicksetup/Quicksetup.h"
#include "quicksetup/QuicksetupPictures.h"

#include "app/design/ControlCaption.h"
#include "app/design/FormDesign.h"
#include "app/design/WholeItems.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/ui/Uilabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One row of kSlots. The table has 41 elements with an empty one at 0, so that the slot number is
// the index: S1para1 is 1, S2para1 is 8, S3para1 is 22, S4Outpara1 is 25 and S4Inpara1 is 33.
// BuildDesign gives the pages these same ranges, so a row inserted in the middle shifts them all.
struct SlotDesign {
    const char* Name;  // control name without its kind ("S1para1")
    bool IsList;
    // Null for a list; an edit without a unit has an empty or blank text instead, because
    // BuildDesign makes a unit label for every edit.
    const char* Unit;  // the window's own unit text of an edit
    // What the edit shows when the window is built, null for a list. It is a starting text and
    // does not mark the slot as filled.
    const char* FirstText;
};

// The forty slots in slot order; the units are the window's own, which a series may replace.
constexpr SlotDesign kSlots[41] = {
    {},
    {"S1para1", true, nullptr, nullptr}, {"S1para2", true, nullptr, nullptr},
    {"S1para3", false, "", "0.1"}, {"S1para4", true, nullptr, nullptr},
    {"S1para5", false, "A", "100"}, {"S1para6", false, "A", "60"}, {"S1para7", false, " ", "4"},
    {"S2para1", false, "Hz", ""}, {"S2para2", false, "Hz", ""}, {"S2para3", false, "V", ""},
    {"S2para4", false, "Hz", ""}, {"S2para5", false, "V", ""}, {"S2para6", false, "Hz", ""},
    {"S2para7", false, "V", ""}, {"S2para8", false, "Hz", ""}, {"S2para9", false, "V", ""},
    {"S2para10", false, "Hz", ""}, {"S2para11", false, "%", ""}, {"S2para12", false, "%", ""},
    {"S2para13", false, "sec", ""}, {"S2para14", false, "sec", ""},
    {"S3para1", true, nullptr, nullptr}, {"S3para2", true, nullptr, nullptr},
    {"S3para3", true, nullptr, nullptr},
    {"S4Outpara1", true, nullptr, nullptr}, {"S4Outpara2", true, nullptr, nullptr},
    {"S4Outpara3", true, nullptr, nullptr}, {"S4Outpara4", true, nullptr, nullptr},
    {"S4Outpara5", true, nullptr, nullptr}, {"S4Outpara6", true, nullptr, nullptr},
    {"S4Outpara7", true, nullptr, nullptr}, {"S4Outpara8", true, nullptr, nullptr},
    {"S4Inpara1", true, nullptr, nullptr}, {"S4Inpara2", true, nullptr, nullptr},
    {"S4Inpara3", true, nullptr, nullptr}, {"S4Inpara4", true, nullptr, nullptr},
    {"S4Inpara5", true, nullptr, nullptr}, {"S4Inpara6", true, nullptr, nullptr},
    {"S4Inpara7", true, nullptr, nullptr}, {"S4Inpara8", true, nullptr, nullptr},
};

// Makes a wrapping text label. The wrap lets a long hint grow downwards in its column where a
// single line would force the page wider. The text goes through controltext::SetLabelText, while
// the caption editor later sets it through controltext::SetCaption.
QLabel* Hint(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    controltext::SetLabelText(label, text);
    return label;
}

// Makes a page or terminal title. It is a TUiLabel, whose text and font go through its own
// SetCaption and Font(), so the plain label calls in Hint do not serve here.
TUiLabel* Title(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new TUiLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->SetCaption(text);
    label->Font().SetSize(10);
    label->setMinimumHeight(22);
    return label;
}

// Makes a label that shows a picture and no text. An empty name is allowed and is used for the
// terminal symbols, which no member points to.
QLabel* PictureLabel(QWidget* parent, const char* name, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(pixmap);
    return label;
}

} // namespace

// The form's own S1.4 items, which a series table marked "form list" restores.
const QStringList& FormControlMethodItems()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The position in the list is the item index: "02: Vector Control" is item 2.
    static const QStringList items {QStringLiteral("00: V/F Control"),
        QStringLiteral("01: V/F + PG Control"), QStringLiteral("02: Vector Control"),
        QStringLiteral("03: Vector + PG Control")};
    return items;
}

QString FormUnitText(int slot)
{
    // The range is tested before the table is indexed, so slots 0 and 41 give a null string, as
    // does a list slot with its null unit. Slot 5 gives "A" and slot 20 gives "sec".
    return slot >= 1 && slot <= 40 && kSlots[slot].Unit ? QString::fromLatin1(kSlots[slot].Unit)
                                                        : QString();
}

// Creates the slot controls first, all as children of the form, then the four pages that take them
// in, then the button panel and the timers. The pages need the slot controls to exist, because
// addRows only places them. The constructor relies on all members being set when this returns.
void TQuickSetupForm::BuildDesign()
{
    // The built-in English for titles and hints. The constructor puts a loaded language over it
    // afterwards, so these texts remain when no language file has been read.
    const FORMTEXTS& en = EnglishDesignTexts().QuickSetupText;
    setObjectName(QStringLiteral("QuickSetupForm"));
    setWindowTitle(QStringLiteral("Quick Setup"));
    // Replaces the whole set of flags, so the window has a title, a system menu and a close button
    // but asks for no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(869, 567);

    // Slot rows: caption label, then the control (and the unit of an edit).
    for (int slot = 1; slot <= 40; ++slot) {
        const SlotDesign& d = kSlots[slot];
        // Made without a caption, since the design table has none.
        SlotLabels[slot] = new QLabel(this);
        SlotLabels[slot]->setObjectName(QString::fromLatin1(d.Name) + QStringLiteral("Label"));
        // Exactly one of SlotCombos and SlotEdits is set for a slot, and SlotUnits goes with the
        // edit. The other pointers stay null, which is how addRows and the constructor tell the
        // kinds apart.
        if (d.IsList) {
            SlotCombos[slot] = new QComboBox(this);
            SlotCombos[slot]->setObjectName(QString::fromLatin1(d.Name)
                                            + QStringLiteral("ComboBox"));
            design::WholeItems(SlotCombos[slot], 220);
        } else {
            SlotEdits[slot] = new QLineEdit(QString::fromLatin1(d.FirstText), this);
            SlotEdits[slot]->setObjectName(QString::fromLatin1(d.Name)
                                           + QStringLiteral("LabeledEdit"));
            SlotEdits[slot]->setMaximumWidth(110);
            SlotUnits[slot] = new QLabel(QString::fromLatin1(d.Unit), this);
            SlotUnits[slot]->setObjectName(QString::fromLatin1(d.Name) + QStringLiteral("EditLabel"));
        }
    }
    // Slot 4 is S1para4, the control method. It is the one list that gets its items here.
    SlotCombos[4]->addItems(FormControlMethodItems());

    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1, 1);
    S1TabSheet = design::Page(PageControl1, "S1TabSheet", QStringLiteral("Step 1"));
    S2TabSheet = design::Page(PageControl1, "S2TabSheet", QStringLiteral("Step 2"));
    S3TabSheet = design::Page(PageControl1, "S3TabSheet", QStringLiteral("Step 3"));
    S4TabSheet = design::Page(PageControl1, "S4TabSheet", QStringLiteral("Step 4"));

    // Places the slots first to last in consecutive grid rows: with first 8 and row0 0, slot 10
    // lands in row 2. Column 0 holds the caption. A list spans columns 1 and 2, while an edit
    // takes 1 and its unit 2, so both kinds line up in one grid.
    auto addRows = [this](QGridLayout* grid, int first, int last, int row0) {
        for (int slot = first; slot <= last; ++slot) {
            const int row = row0 + slot - first;
            grid->addWidget(SlotLabels[slot], row, 0);
            if (SlotCombos[slot]) {
                grid->addWidget(SlotCombos[slot], row, 1, 1, 2);
            } else {
                grid->addWidget(SlotEdits[slot], row, 1);
                grid->addWidget(SlotUnits[slot], row, 2);
            }
        }
    };

    // Step 1: user and motor parameters, with the hints and the motor-pole picture.
    {
        auto* page = new QHBoxLayout(S1TabSheet);
        auto* left = new QVBoxLayout;
        Step1UiLabel = Title(S1TabSheet, "Step1UiLabel", en.Label[0]);
        left->addWidget(Step1UiLabel);
        auto* grid = new QGridLayout;
        addRows(grid, 1, 7, 0);
        // Joining the page's layout is what moves the row controls from the form, where they were
        // created, to this page. A row left out of the grids would stay on the form itself,
        // outside the pages.
        left->addLayout(grid);
        left->addStretch();
        page->addLayout(left, 3);
        auto* right = new QVBoxLayout;
        S1Label1 = Hint(S1TabSheet, "S1Label1", en.Label[4]);
        S1Label2 = Hint(S1TabSheet, "S1Label2", en.Label[5]);
        S1Label3 = Hint(S1TabSheet, "S1Label3", en.Label[6]);
        S1Label4 = Hint(S1TabSheet, "S1Label4", en.Label[7]);
        S1Label5 = Hint(S1TabSheet, "S1Label5", en.Label[8]);
        S1Label6 = Hint(S1TabSheet, "S1Label6", en.Label[9]);
        S1para7Image = PictureLabel(S1TabSheet, "S1para7Image", qspictures::MotorPoles());
        // This order is the order on screen, with the motor-pole picture between the fifth and
        // sixth hints. The casts give the braced list one element type.
        for (QWidget* w : {static_cast<QWidget*>(S1Label1), static_cast<QWidget*>(S1Label2),
                           static_cast<QWidget*>(S1Label3), static_cast<QWidget*>(S1Label4),
                           static_cast<QWidget*>(S1Label5), static_cast<QWidget*>(S1para7Image),
                           static_cast<QWidget*>(S1Label6)})
            right->addWidget(w);
        right->addStretch();
        page->addLayout(right, 2);
    }
    // Step 2: the V/f curve and limits, with the curve picture on hidden-tab pages.
    {
        auto* page = new QHBoxLayout(S2TabSheet);
        auto* left = new QVBoxLayout;
        Step2UiLabel = Title(S2TabSheet, "Step2UiLabel", en.Label[1]);
        left->addWidget(Step2UiLabel);
        auto* grid = new QGridLayout;
        addRows(grid, 8, 21, 0);
        left->addLayout(grid);
        left->addStretch();
        page->addLayout(left, 3);
        auto* right = new QVBoxLayout;
        PageControl3 = new QStackedWidget(S2TabSheet);
        PageControl3->setObjectName(QStringLiteral("PageControl3"));
        // Each row holds the address of a member, so the loop below can fill the four page
        // pointers as it builds them. The two flags choose the curve picture: OtherChtTabSheet,
        // for one, gets the one for false and true.
        const struct { QWidget** page; const char* name; bool vonly; bool chinese; } pages[] = {
            {&OtherEngTabSheet, "OtherEngTabSheet", false, false},
            {&OtherChtTabSheet, "OtherChtTabSheet", false, true},
            {&VonlyEngTabSheet, "VonlyEngTabSheet", true, false},
            {&VonlyChtTabSheet, "VonlyChtTabSheet", true, true},
        };
        for (const auto& p : pages) {
            *p.page = PictureLabel(PageControl3, p.name, qspictures::VfCurve(p.vonly, p.chinese));
            // A stacked widget shows its first page until told otherwise, so OtherEngTabSheet is
            // the one in view at the start.
            PageControl3->addWidget(*p.page);
        }
        right->addWidget(PageControl3);
        S2Label1 = Hint(S2TabSheet, "S2Label1", en.Label[10]);
        right->addWidget(S2Label1);
        right->addStretch();
        page->addLayout(right, 2);
    }
    // Step 3: command sources and the stop-method group.
    {
        auto* page = new QVBoxLayout(S3TabSheet);
        Step3UiLabel = Title(S3TabSheet, "Step3UiLabel", en.Label[2]);
        page->addWidget(Step3UiLabel);
        auto* grid = new QGridLayout;
        addRows(grid, 22, 24, 0);
        page->addLayout(grid);
        S3Label1 = Hint(S3TabSheet, "S3Label1", en.Label[11]);
        S3Label2 = Hint(S3TabSheet, "S3Label2", en.Label[12]);
        // A fixed text: neither this label nor Label15 below is in LanguageControls or
        // InstallCaptionEditing, so a language switch and caption editing leave both alone.
        Label16 = Hint(S3TabSheet, "Label16", QStringLiteral("[Note]"));
        page->addWidget(S3Label1);
        page->addWidget(Label16);
        page->addWidget(S3Label2);
        // The stop-method picture and its three texts share this one parent, so showing, hiding or
        // disabling the panel acts on the whole group.
        Panel3 = new QWidget(S3TabSheet);
        Panel3->setObjectName(QStringLiteral("Panel3"));
        auto* stop = new QHBoxLayout(Panel3);
        Image7 = PictureLabel(Panel3, "Image7", qspictures::StopMethods());
        stop->addWidget(Image7);
        auto* stopText = new QVBoxLayout;
        S3Label3 = Hint(Panel3, "S3Label3", en.Label[13]);
        Label15 = Hint(Panel3, "Label15", QStringLiteral("[Note]"));
        S3Label4 = Hint(Panel3, "S3Label4", en.Label[14]);
        stopText->addWidget(S3Label3);
        stopText->addWidget(Label15);
        stopText->addWidget(S3Label4);
        stop->addLayout(stopText, 1);
        page->addWidget(Panel3);
        page->addStretch();
    }
    // Step 4: output and input terminal functions beside the wiring picture.
    {
        auto* page = new QHBoxLayout(S4TabSheet);
        auto* left = new QVBoxLayout;
        Step4UiLabel = Title(S4TabSheet, "Step4UiLabel", en.Label[3]);
        left->addWidget(Step4UiLabel);
        PageControl2 = new QTabWidget(S4TabSheet);
        PageControl2->setObjectName(QStringLiteral("PageControl2"));
        TabSheet6 = design::Page(PageControl2, "TabSheet6", QStringLiteral("Output"));
        TabSheet7 = design::Page(PageControl2, "TabSheet7", QStringLiteral("Input"));
        auto* outGrid = new QGridLayout(TabSheet6);
        addRows(outGrid, 25, 32, 0);
        // Slots 25 to 32 fill rows 0 to 7. The empty row 8 takes the spare height and keeps them
        // together at the top; the input grid does the same with slots 33 to 40.
        outGrid->setRowStretch(8, 1);
        auto* inGrid = new QGridLayout(TabSheet7);
        addRows(inGrid, 33, 40, 0);
        inGrid->setRowStretch(8, 1);
        left->addWidget(PageControl2, 1);
        page->addLayout(left, 3);
        auto* wiring = new QWidget(S4TabSheet);
        wiring->setObjectName(QStringLiteral("WiringPanel"));
        // One grid carries both terminal groups: the output title in row 0, its terminals in rows
        // 1 to 6, the input title in row 7 and its terminals in rows 8 to 14. One more output
        // terminal would run into row 7, so the later row numbers would have to move with it.
        auto* w = new QGridLayout(wiring);
        UiLabel9 = Title(wiring, "UiLabel9", QStringLiteral("Relay & Digital Outtput Terminals"));
        w->addWidget(UiLabel9, 0, 0, 1, 2);
        // Runs parallel to outTexts: Label28 shows RA and Label33 shows MCM. The loop bound of 6
        // has to match both arrays.
        static const char* const outNames[] = {"Label28", "Label29", "Label30", "Label31",
                                               "Label32", "Label33"};
        static const char* const outTexts[] = {"RA", "RB", "RC", "MO1", "MO2", "MCM"};
        for (int i = 0; i < 6; ++i) {
            w->addWidget(PictureLabel(wiring, "", qspictures::Terminal()), 1 + i, 0);
            w->addWidget(Hint(wiring, outNames[i], QString::fromLatin1(outTexts[i])), 1 + i, 1);
        }
        UiLabel8 = Title(wiring, "UiLabel8", QStringLiteral("Digital Intput Terminals"));
        w->addWidget(UiLabel8, 7, 0, 1, 2);
        for (int i = 0; i < 7; ++i) {
            w->addWidget(PictureLabel(wiring, "", qspictures::Terminal()), 8 + i, 0);
            // The name is numbered like the text, so it is set after the call: index 0 gives "MI0"
            // in DI0Label. These labels are kept in DILabels, unlike the output ones, which can be
            // reached by object name.
            DILabels[i] = Hint(wiring, "", QStringLiteral("MI%1").arg(i));
            DILabels[i]->setObjectName(QStringLiteral("DI%1Label").arg(i));
            w->addWidget(DILabels[i], 8 + i, 1);
        }
        // The loop has just written "MI6" here. The seventh terminal is the ground, so this line
        // has to follow the loop.
        DILabels[6]->setText(QStringLiteral("GND"));
        // Row 15 is the first one below the terminals and takes the spare height.
        w->setRowStretch(15, 1);
        w->setColumnStretch(1, 1);
        wiring->setMinimumWidth(260); // the title "Relay & Digital Outtput Terminals" in full
        page->addWidget(wiring);
    }

    // Has no parent yet; addLayout below hands it to the outer layout, under the pages. The
    // stretch comes first and pushes the buttons to the right.
    auto* panel = new QHBoxLayout;
    panel->addStretch();
    BackStepBitBtn = new QPushButton(QStringLiteral("Back Step"), this);
    BackStepBitBtn->setObjectName(QStringLiteral("BackStepBitBtn"));
    NextStepBitBtn = new QPushButton(QStringLiteral("Next Step"), this);
    NextStepBitBtn->setObjectName(QStringLiteral("NextStepBitBtn"));
    OKBitBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBitBtn->setObjectName(QStringLiteral("OKBitBtn"));
    OKBitBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // In a dialog, Enter in an edit would otherwise press an auto-default button. With this off,
    // Enter ends the entry of a value without also changing the page or starting OK.
    for (QPushButton* b : {BackStepBitBtn, NextStepBitBtn, OKBitBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        panel->addWidget(b);
    }
    outer->addLayout(panel);

    // Both timers must exist before BuildDesign returns, because the constructor then connects
    // their timeouts. StartDriveRead starts RDTimer, and LinkRestarted stops both.
    RDTimer = design::Timer(this, "RDTimer", 1);
    WRTimer = design::Timer(this, "WRTimer", 1);
}
