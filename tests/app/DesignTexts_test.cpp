// The windows' design texts are the English language file's texts: loading Lang_EN.txt changes
// no caption of the nine windows that have a text group; and a language read at start-up reaches
// each of them as it is built, before any switch.
#include "app/design/ControlCaption.h"
#include "app/texts/EnglishTexts.h"
#include "app/Forms.h"
#include "app/texts/Logo.h"
#include "app/MainForm.h"
#include "components/gauges/controls/Galed.h"
#include "components/ui/Uicontrols.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Returns the text a control shows, whatever its kind, so that one comparison serves each entry in
// the tables below. The casts are tried in turn and the first that fits decides: the program's own
// drawn components, then stock Qt widgets, then the pages of a tab widget. It expects a non-null
// widget, which its callers assert first.
QString CaptionOf(QWidget* w)
{
    if (auto* c = dynamic_cast<TUiControl*>(w))
        return c->Caption();
    if (auto* led = dynamic_cast<TGaBinGControl*>(w))
        return led->Caption();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return controltext::Caption(l); // without the joiners that keep a parameter number whole
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    // A tab page has no text of its own; its caption belongs to the tab widget. QTabWidget keeps
    // its pages in an inner stacked widget, so the tab widget is the page's grandparent. This is
    // the path taken for entries such as "FolderTabSheet" of ParameterForm.
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        return tabs->tabText(tabs->indexOf(w));
    // Not an empty string, so a control of a kind not handled above fails the comparison even
    // where the expected text is empty.
    return QStringLiteral("<unknown control>");
}

// One window and the controls that show its text group. Names are paired with texts by position:
// buttons[i] shows Button[i] and labels[i] shows Label[i], so inserting, dropping or reordering a
// name shifts the pairing of those after it.
struct Group {
    const char* window;
    // A pointer to member rather than to a text group, so the same entry can be applied to the
    // English design texts in one test and to the changed table in the other.
    const FORMTEXTS LANGUAGETABLES::*texts;
    std::vector<const char*> buttons;
    // Not only QLabels: whatever takes its text from Label is listed here, including LEDs, radio
    // buttons, group boxes, tab pages and memos.
    std::vector<const char*> labels;
    // Group boxes that show their text with one blank before and after.
    std::vector<const char*> padded;
};

const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {"MainForm", &LANGUAGETABLES::MainText,
         {"ComSetupTransparentButton", "OpenTransparentButton", "SaveTransparentButton",
          "ExitTransparentButton", "QuickSetupTransparentButton", "ParameterTransparentButton",
          "AdvanceTransparentButton", "KeypadTransparentButton", "TrendTransparentButton",
          "MonitorTransparentButton"},
         {"DispDriveUiLabel", "DispVersionUiLabel", "DispHPUiLabel", "DispRatedVoltageUiLabel",
          "DispRatedCurrentUiLabel", "HistMsgLabel"}, {}},
        {"ComSetupForm", &LANGUAGETABLES::ComSetupText, {"TestButton", "OKBitBtn"},
         {"Des1Label", "Des2Label", "Des3Label", "SuccessGaLED", "FailGaLED", "ManualRadioButton",
          "AutoDetectRadioButton", "GroupBox1", "GroupBox2"}, {}},
        {"QSsourceForm", &LANGUAGETABLES::QSourceText, {"OKTransparentButton"},
         {"FileGaLED", "DriveGaLED"}, {}},
        {"QuickSetupForm", &LANGUAGETABLES::QuickSetupText,
         {"BackStepBitBtn", "NextStepBitBtn", "OKBitBtn"},
         {"Step1UiLabel", "Step2UiLabel", "Step3UiLabel", "Step4UiLabel", "S1Label1", "S1Label2",
          "S1Label3", "S1Label4", "S1Label5", "S1Label6", "S2Label1", "S3Label1", "S3Label2",
          "S3Label3", "S3Label4"}, {}},
        {"ParameterForm", &LANGUAGETABLES::ParameterText,
         {"SaveTransparentButton", "ExitTransparentButton", "ReadFileTransparentButton",
          "ReadDriveTransparentButton", "WriteCheckTransparentButton", "WriteAllTransparentButton",
          "CompareTransparentButton", "PrintTransparentButton"},
         {"FolderTabSheet", "ParaTabSheet", "DriveTabSheet", "FileTabSheet", "CompareTabSheet"},
             {}},
        {"ScopeForm", &LANGUAGETABLES::TrendText,
         {"StartUiPowerButton", "SaveScopeDataTransparentButton", "LoadScopeDataTransparentButton",
          "SavePICTransparentButton", "PrintTransparentButton", "KeypadTransparentButton",
          "ExitTransparentButton", "ClearTransparentButton", "OptionTransparentButton",
          "CursorTransparentButton", "UpTransparentButton", "ZoomInTransparentButton",
          "ResetTransparentButton", "ZoomOutTransparentButton", "DownTransparentButton"},
         {"ChStaGroupBox", "ChValueUiLabel", "LogicStaUiLabel", "RecordUiLabel", "ChSelGroupBox",
          "FaultGroupBox", "ErrCodeGaLED", "StatusGroupBox", "RUNGaLED", "STOPGaLED", "JOGGaLED",
          "FWDGaLED", "REVGaLED"},
         {"ChSelGroupBox", "FaultGroupBox", "StatusGroupBox"}},
        {"MonitorForm", &LANGUAGETABLES::MonitorText,
         {"StartUiPowerButton", "KeypadTransparentButton", "ExitTransparentButton",
          "OptionTransparentButton", "ClearTransparentButton", "CussorTransparentButton"}, {}, {}},
        {"AutoTuningForm", &LANGUAGETABLES::AutoTuningText,
         {"TuneTransparentButton", "MotorSelTransparentButton", "ReadTransparentButton",
          "WriteTransparentButton", "ExitTransparentButton"},
         {"GaLED1", "GaLED2", "GaLED3", "Label4", "GaLED5"}, {}},
        {"PIDForm", &LANGUAGETABLES::PIDText,
         {"RUNTransparentButton", "STOPTransparentButton", "ReadTransparentButton",
          "WriteTransparentButton", "ExitTransparentButton"},
         {"TroubleGaLED", "Case1GaLED", "Case2GaLED", "Case3GaLED", "Case4GaLED", "PIDGaLED",
          "RUNGaLED", "STOPGaLED", "JOGGaLED", "FWDGaLED", "REVGaLED", "Case1Memo", "Case2Memo",
          "Case3Memo", "Case4Memo"}, {}},
    };
    return groups;
}

// Every window of the groups above shows `tables`' texts: the captions, each label (padded
// where the window pads it), and each button's hint within its tooltip.
void ExpectWindowsShow(const LANGUAGETABLES& tables)
{
    for (const Group& g : Groups()) {
        QWidget* window = nullptr;
        // Windows are found by object name among the created forms, so CreateForms must have run
        // before this helper is called.
        for (QWidget* form : forms::CreatedForms())
            if (form->objectName() == QLatin1String(g.window))
                window = form;
        // A failed ASSERT leaves only this helper: the remaining groups go unchecked, while the
        // calling test carries on and still destroys its windows.
        ASSERT_NE(window, nullptr) << g.window;
        const FORMTEXTS& t = tables.*(g.texts);
        EXPECT_EQ(window->windowTitle(), t.Caption) << g.window;
        for (size_t i = 0; i < g.buttons.size(); ++i) {
            auto* control = window->findChild<QWidget*>(QLatin1String(g.buttons[i]));
            ASSERT_NE(control, nullptr) << g.window << "." << g.buttons[i];
            EXPECT_EQ(CaptionOf(control), t.Button[i]) << g.window << "." << g.buttons[i];
            // An empty hint is skipped because contains() is true for an empty string and would
            // prove nothing. A hint that is present need only be part of the tooltip, which may
            // hold other text too.
            if (!t.Hint[i].isEmpty()) {
                EXPECT_TRUE(control->toolTip().contains(t.Hint[i]))
                    << g.window << "." << g.buttons[i] << ": " << control->toolTip().toStdString();
            }
        }
        for (size_t i = 0; i < g.labels.size(); ++i) {
            auto* control = window->findChild<QWidget*>(QLatin1String(g.labels[i]));
            ASSERT_NE(control, nullptr) << g.window << "." << g.labels[i];
            QString expected = t.Label[i];
            // Only names listed in padded get the blanks. For ScopeForm's "FaultGroupBox", a text
            // "X" in the table is expected on screen as " X ".
            for (const char* padded : g.padded)
                if (qstrcmp(padded, g.labels[i]) == 0)
                    expected = ' ' + expected + ' ';
            EXPECT_EQ(CaptionOf(control), expected) << g.window << "." << g.labels[i];
        }
    }
}

} // namespace

// No texts are stored in the logo form here, so the expected side comes from EnglishDesignTexts()
// alone.
TEST(DesignTexts, EveryWindowShowsTheEnglishFileTexts)
{
    TLogoForm logo;
    LogoForm = &logo;
    forms::CreateForms();
    ExpectWindowsShow(EnglishDesignTexts());
    // The windows go first, while LogoForm still points to a live object; the pointer is then
    // cleared because logo is local to the test.
    forms::DestroyForms();
    LogoForm = nullptr;
}

// A language read at start-up reaches every window as it is built, before any switch: each
// window shows the file's texts, and the Trend, the monitor and the parameter window the main
// window's drive captions.
TEST(DesignTexts, EveryWindowBuiltAfterALanguageShowsItsTexts)
{
    TLogoForm logo;
    StoreEnglishDefaults(logo);
    // Puts marks around each text, "X" becoming "«X»", so a window that kept its design text can
    // no longer match. Empty button and label texts stay empty. Hints are left alone, so the
    // tooltip check still looks for the unmarked ones.
    const auto mark = [](FORMTEXTS& t) {
        for (QString* text : {&t.Caption})
            *text = QStringLiteral("«") + *text + QStringLiteral("»");
        for (QString& text : t.Button)
            if (!text.isEmpty())
                text = QStringLiteral("«") + text + QStringLiteral("»");
        for (QString& text : t.Label)
            if (!text.isEmpty())
                text = QStringLiteral("«") + text + QStringLiteral("»");
    };
    // The member pointers in Groups() lead to const texts, hence the cast; logo itself is not
    // const, so writing through it is allowed.
    for (const Group& g : Groups())
        mark(const_cast<FORMTEXTS&>(logo.*(g.texts)));
    // MainText is also the first entry of Groups(), so its texts now carry two pairs of marks,
    // "««X»»". The loop below rebuilds labels 0 to 4 with one pair. The comparison holds either
    // way, since the expected texts are read from this same table.
    mark(logo.MainText);
    // The main window's drive captions, which other windows repeat, marked as the rest.
    for (int i = 0; i < 5; ++i)
        logo.MainText.Label[i] =
            QStringLiteral("«%1»").arg(EnglishDesignTexts().MainText.Label[i]);
    // The flag and the pointer are set before CreateForms because nothing afterwards switches the
    // language: the windows can pick up the marked texts only while they are built.
    logo.LangLoaded = 1;
    LogoForm = &logo;
    forms::CreateForms();
    ExpectWindowsShow(logo);
    const QStringList drive = MainForm->DriveCaptions();
    // Stops the test on any other count, which keeps drive[i] in range in the loop below.
    ASSERT_EQ(drive.size(), 5);
    // The windows that repeat the main window's drive captions, and the names their labels
    // take before "DriveUiLabel", "VersionUiLabel" and the rest.
    const struct {
        const char* window;
        // Joined to each name in labels: "Disp" and "HPUiLabel" give "DispHPUiLabel".
        // ParameterForm appears twice because it holds two sets of these labels, "Drive_" and
        // "File_".
        const char* prefix;
    } copies[] = {{"ScopeForm", "Disp"}, {"MonitorForm", "Disp"}, {"ParameterForm", "Drive_"},
                  {"ParameterForm", "File_"}};
    for (const auto& copy : copies) {
        const char* name = copy.window;
        QWidget* window = nullptr;
        for (QWidget* form : forms::CreatedForms())
            if (form->objectName() == QLatin1String(name))
                window = form;
        ASSERT_NE(window, nullptr) << name;
        // In the order of DriveCaptions(), since labels[i] is compared with drive[i].
        const char* labels[] = {"DriveUiLabel", "VersionUiLabel", "HPUiLabel",
                                "RatedVoltageUiLabel", "RatedCurrentUiLabel"};
        for (int i = 0; i < 5; ++i) {
            const QString labelName = QLatin1String(copy.prefix) + QLatin1String(labels[i]);
            auto* label = window->findChild<QWidget*>(labelName);
            ASSERT_NE(label, nullptr) << name << "." << labelName.toStdString();
            EXPECT_EQ(CaptionOf(label), drive[i]) << name << "." << labelName.toStdString();
        }
    }
    forms::DestroyForms();
    LogoForm = nullptr;
}
