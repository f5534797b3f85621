// The monitor fed status records directly: every gauge's range rules with their exact figures,
// the item choices and their rescale table, the maxima typed into the input box, the meter
// kinds through the meter-type dialog, close, and the choices of default.prj.
#include "support/EventLoop.h"
#include "support/ProgramWindows.h"

#include "app/MainForm.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/Metertype.h"
#include "diagnostics/Monitor.h"
#include "platform/DialogService.h"
#include "platform/ProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using platform::DialogService;

// googletest finds this printer by argument-dependent lookup, so it has to stand in QString's own
// global namespace and not in the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// googletest constructs a new fixture for each test, so windows, folder and choices start afresh
// and no test sees another's maxima.
class Monitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This comes before the windows are built, because the monitor's constructor already reads
        // default.prj from the program folder. The empty temporary folder leaves the starting
        // choices at 0, 1, 2 and 3.
        platform::SetProgramFolderForTests(folder.path());
        logo = testsupport::BuildWindows<MonitorForm, MeterTypeForm>();
        form = MonitorForm;
        // With divisor 100 a reading of 61.50 travels as raw 6150; the figures in the tests below
        // count on this unless they set another series.
        SetSeries(2, 100); // every value with two decimals
    }
    void TearDown() override
    {
        testsupport::DestroyWindows();
        platform::SetProgramFolderForTests(QString());
    }

    // Describes every status value alike and refills the lists as identification does.
    void SetSeries(int decimals, int divisor)
    {
        // A reference, so the changes land in the main window's own record, which Sample() copies
        // afterwards.
        ADDRESSINFO& info = MainForm->AddressInfo;
        QStringList names;
        for (int i = 0; i < 14; ++i) {
            info.Decimals[size_t(i)] = quint8(decimals);
            info.Divisors[size_t(i)] = quint8(divisor);
            info.Units[size_t(i)] = QStringLiteral("Hz");
            info.Formats[size_t(i)] = decimals == 2 ? QStringLiteral("##0.00")
                                                    : QStringLiteral("##0");
            names << QStringLiteral("value %1").arg(i);
        }
        form->SetSeriesChannels(names);
    }
    // A record with raw value `raw` at index i and its text.
    static ADDRESSINFO Sample(int i, quint32 raw, const QString& text)
    {
        // Starts from a copy, so the sample carries the decimals, divisors and units of the
        // current series and leaves the main window's record unchanged.
        ADDRESSINFO info = MainForm->AddressInfo;
        info.NewStatus = 1;
        // The raw values have two entries ahead of the listed ones, so value i lies at i + 2,
        // whereas its text lies at i itself.
        info.RawValues[size_t(i + 2)] = raw;
        info.ValueTexts[size_t(i)] = text;
        return info;
    }
    // Selects in a value list and closes it up as the user does (its own handler; a plain
    // choice, not a member pointer: GCC's sanitizers check a call through a member pointer taken
    // from a table wrongly).
    void Choose(QComboBox* box, int index)
    {
        // Qt does not emit activated() for a selection made in code, so the handler has to be
        // called by hand or the meter would stay on its old value.
        box->setCurrentIndex(index);
        if (box == form->ComboBox1st)
            form->ComboBox1stCloseUp(nullptr);
        else if (box == form->ComboBox2nd)
            form->ComboBox2ndCloseUp(nullptr);
        else if (box == form->UiMeterComboBox)
            form->UiMeterComboBoxCloseUp(nullptr);
        else if (box == form->Ch1ComboBox)
            form->Ch1ComboBoxCloseUp(nullptr);
        else
            ADD_FAILURE() << "not a value list";
    }
    QString History() const { return MainForm->MessageMemo->toPlainText(); }

    // Declared first and so destroyed last: the directory is removed only after the other members
    // are gone.
    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TLogoForm> logo;
    // Borrowed from the global that BuildWindows fills; DestroyWindows ends its life, so the
    // fixture must not delete it.
    TMonitorForm* form = nullptr;
};

// ---- range rules ---------------------------------------------------------------------------------

TEST_F(Monitor, TheNeedleMeterShowsWholeUnitsAndGrowsWithOneUnitToSpare)
{
    Choose(form->UiMeterComboBox, 0);
    // A maximum below the reading forces the growth: raw 6150 / 100 gives 61 whole units, and 61 +
    // 1 makes the new maximum 62. The half unit is dropped from the position and the caption too.
    form->UiMeter->SetMaxValue(60);
    form->ProcessScopeData(Sample(0, 6150, QStringLiteral("61.50")));
    EXPECT_EQ(form->UiMeter->MaxValue(), 62);
    EXPECT_EQ(form->UiMeter->Position(), 61);
    EXPECT_EQ(form->UiMeter->Caption(), QStringLiteral("61 Hz"));
    // Without decimals the raw value is the reading.
    SetSeries(0, 0);
    // Chosen again so that the handler runs under the new series, now without decimals.
    Choose(form->UiMeterComboBox, 0);
    form->ProcessScopeData(Sample(0, 75, QStringLiteral("75")));
    // 75 is above the 62 left from the first part, and here the maximum becomes the reading
    // itself, without the spare unit.
    EXPECT_EQ(form->UiMeter->MaxValue(), 75);
    EXPECT_EQ(form->UiMeter->Position(), 75);
}

TEST_F(Monitor, AngularMetersGrowAndShowTheValueText)
{
    Choose(form->ComboBox1st, 0);
    form->UiAngularMeter1st->SetMaxValue(60);
    form->ProcessScopeData(Sample(0, 6150, QStringLiteral("61.50")));
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->MaxValue(), 62);
    // Unlike the needle meter, the angular one keeps the fraction: the needle stands at 61.5 on a
    // scale grown to 62.
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->Position(), 61.5);
    EXPECT_EQ(form->Meter1stValueLabel->text(), QStringLiteral("61.50 Hz"));
    // A text that is no number (before the first status of a shorter series) reads 0.
    form->ProcessScopeData(Sample(0, 10, QString()));
    // The raw value is 10 here, so a position of 0 shows that this meter takes its reading from
    // the text.
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->Position(), 0);
}

TEST_F(Monitor, BarMetersGrowWithoutHeadroomAndTheTrendWithATenth)
{
    Choose(form->ComboBox1st, 0);
    Choose(form->Ch1ComboBox, 0);
    TSignalSettings& thermo = form->GaThermometer1st->SignalSettings();
    // Each range is a pair that must agree through the divisor: 100 shown is 10000 raw at two
    // decimals. The sample of 12000 exceeds both pairs.
    thermo.SetValueTo(100);
    thermo.SetDigitalTo(10000);
    TChSettings* ch = form->GaTrend1->GetChannel1();
    ch->SetValueTo(100);
    ch->SetDigitalTo(10000);
    form->ProcessScopeData(Sample(0, 12000, QStringLiteral("120.00")));
    // The bar meters take the sample itself as their new end, 12000 raw or 120 shown, while the
    // trend adds a tenth: 12000 x 1.1 = 13200, or 132 shown.
    EXPECT_FLOAT_EQ(thermo.ValueTo(), 120);
    EXPECT_EQ(thermo.DigitalTo(), 12000);
    EXPECT_EQ(form->GaThermometer1st->Digit(), 12000);
    // The horizontal meter was given no range here, yet it ends at the same 12000, since both bar
    // gauges of a meter follow the one choice.
    EXPECT_EQ(form->GaHMeter1st->SignalSettings().DigitalTo(), 12000);
    EXPECT_FLOAT_EQ(ch->ValueTo(), 132);
    EXPECT_EQ(ch->DigitalTo(), 13200);
    EXPECT_TRUE(form->GaTrend1->StartRecording());
    // The trend grows again only above trunc(13200 x 0.9090909090909091) = 11999.
    form->ProcessScopeData(Sample(0, 11999, QStringLiteral("119.99")));
    EXPECT_EQ(ch->DigitalTo(), 13200);
    form->ProcessScopeData(Sample(0, 12000, QStringLiteral("120.00")));
    EXPECT_EQ(ch->DigitalTo(), 13200) << "12000 x 1.1 again";
    form->ProcessScopeData(Sample(0, 12100, QStringLiteral("121.00")));
    // 12100 lies above the threshold of 11999, and 12100 x 1.1 = 13310 exceeds the old end, so
    // this time the growth is visible.
    EXPECT_EQ(ch->DigitalTo(), 13310);
    // A new trend item starts its range afresh from the next sample.
    Choose(form->Ch1ComboBox, 1);
    // The range falls back to 1 and 1, so the next sample exceeds it whatever its size: 500 x 1.1
    // = 550 raw, 5.5 shown. Without the reset the small value would be drawn on the old scale up
    // to 13310.
    EXPECT_FLOAT_EQ(ch->ValueTo(), 1);
    EXPECT_EQ(ch->DigitalTo(), 1);
    form->ProcessScopeData(Sample(1, 500, QStringLiteral("5.00")));
    EXPECT_FLOAT_EQ(ch->ValueTo(), 5.5);
    EXPECT_EQ(ch->DigitalTo(), 550);
}

TEST_F(Monitor, EachMeterFollowsItsOwnChoiceWhateverTheListShows)
{
    Choose(form->ComboBox1st, 0);
    // A selection changed without its close-up (the keyboard case of the old window) does not
    // split the meter between two values.
    form->ComboBox1st->setCurrentIndex(5);
    ADDRESSINFO info = Sample(0, 1000, QStringLiteral("10.00"));
    // A second, different raw value under the index the list shows: a meter that followed the list
    // would read 4000 and not 1000.
    info.RawValues[5 + 2] = 4000;
    form->ProcessScopeData(info);
    EXPECT_EQ(form->GaHMeter1st->Digit(), 1000);
    EXPECT_EQ(form->GaThermometer1st->Digit(), 1000);
    // A user's choice by keyboard runs the close-up like the mouse does.
    emit form->ComboBox1st->activated(5);
    // The signal alone moves the index from 0 to 5, so the handler is connected to activated() and
    // needs no direct call.
    EXPECT_EQ(form->Meter1stIndex, 5);
}

TEST_F(Monitor, AnIndexTheListDoesNotHoldLeavesItsMeterAsItIs)
{
    // No choice is made first: the second meter starts on value 1, which is why a sample at index
    // 1 reaches it.
    form->ProcessScopeData(Sample(1, 2000, QStringLiteral("20.00")));
    ASSERT_EQ(form->Meter2ndValueLabel->text(), QStringLiteral("20.00 Hz"));
    QStringList short9;
    for (int i = 0; i < 9; ++i)
        short9 << QStringLiteral("v%1").arg(i);
    // 13 is valid in the list of fourteen but not in the nine names that follow, so the refill has
    // to drop it.
    form->ComboBox2nd->setCurrentIndex(13);
    form->ComboBox2ndCloseUp(nullptr);
    form->SetSeriesChannels(short9);
    EXPECT_EQ(form->ComboBox2nd->currentIndex(), -1);
    EXPECT_EQ(form->Meter2ndIndex, -1);
    ADDRESSINFO info = Sample(1, 3000, QStringLiteral("30.00"));
    form->ProcessScopeData(info);
    // With index -1 the meter follows no value, so the label keeps the old 20.00 although the new
    // record carries 30.00 at index 1.
    EXPECT_EQ(form->Meter2ndValueLabel->text(), QStringLiteral("20.00 Hz"));
}

TEST_F(Monitor, AFallInDecimalsRescalesTheBarMetersByTheTable)
{
    // r is the number of decimals the meter remembers, d that of the chosen value, divisor what
    // the full scale is divided by, and after what the meter remembers then.
    struct Case { int r, d, divisor, after; };
    // Only a fall from 1 or 2 decimals divides, by ten for each decimal lost. A rise from 0 to 2
    // is remembered without rescaling, whereas a value with 3 decimals is not taken over, and a
    // meter that remembers 3 keeps it.
    const Case cases[] = {
        {0, 0, 1, 0}, {0, 2, 1, 2}, {1, 0, 10, 0}, {1, 2, 1, 2}, {2, 0, 100, 0},
        {2, 1, 10, 1}, {2, 2, 1, 2}, {2, 3, 1, 2}, {3, 0, 1, 3},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 14; ++i)
            MainForm->AddressInfo.Decimals[size_t(i)] = quint8(c.d);
        form->Meter1stDecimals = quint8(c.r);
        // Set anew for each case, so the divisions do not add up. The odd figure shows that the
        // division truncates: 12345 / 10 = 1234 and 12345 / 100 = 123.
        form->GaThermometer1st->SignalSettings().SetDigitalTo(12345);
        form->GaHMeter1st->SignalSettings().SetDigitalTo(6000);
        // The rescaling happens in the close-up handler itself; no status record is fed in this
        // test.
        Choose(form->ComboBox1st, 0);
        EXPECT_EQ(form->GaThermometer1st->SignalSettings().DigitalTo(), 12345 / c.divisor)
            << c.r << "->" << c.d;
        EXPECT_EQ(form->GaHMeter1st->SignalSettings().DigitalTo(), 6000 / c.divisor);
        EXPECT_EQ(form->Meter1stDecimals, c.after);
    }
}

// ---- maxima ---------------------------------------------------------------------------------------

TEST_F(Monitor, TheInputBoxTakesWholeNumbersOfZeroOrMore)
{
    // result is how the input box closes, message the index of the expected error text or -1 for
    // none, and max the needle meter's maximum afterwards. The meter is not reset between cases,
    // so a refused or cancelled entry must leave the 0 set before it.
    struct Case { const char* text; int result; int message; int max; };
    // An empty text counts as 0 and is accepted. A negative number and a text that is no number
    // get different messages, 23 and 22, and the cancelled 90 gets none.
    const Case cases[] = {
        {"80", platform::mrOk, -1, 80}, {"0", platform::mrOk, -1, 0},
        {"", platform::mrOk, -1, 0},    {"90", platform::mrCancel, -1, 0},
        {"-1", platform::mrOk, 23, 0},  {"7a", platform::mrOk, 22, 0},
        {"-", platform::mrOk, 22, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below covers only the messages of this entry.
        DialogService::ClearShown();
        QString caption, prompt;
        // Queued before the click, because the box opens and closes inside the click handler. That
        // also makes it sound to capture the locals by reference.
        DialogService::QueueModal([&](QDialog* d) {
            auto* box = static_cast<QInputDialog*>(d);
            caption = box->windowTitle();
            prompt = box->labelText();
            // The box opens empty and does not offer the current maximum, so confirming it
            // untouched sets 0.
            EXPECT_TRUE(box->textValue().isEmpty());
            box->setTextValue(QString::fromLatin1(c.text));
            return c.result;
        });
        form->MeterTransparentButtonClick();
        EXPECT_EQ(caption, QStringLiteral("Adjust the Max Value of Meter"));
        EXPECT_EQ(prompt, QStringLiteral("Please Input the Value"));
        EXPECT_EQ(form->UiMeter->MaxValue(), c.max) << c.text;
        const auto& shown = DialogService::Shown();
        // Only entries of the message kind are counted, so any other dialog on record does not
        // disturb the result.
        const auto messages = std::count_if(shown.begin(), shown.end(), [](const auto& s) {
            return s.kind == platform::ShownDialog::Kind::Message;
        });
        EXPECT_EQ(messages, c.message < 0 ? 0 : 1) << c.text;
        if (c.message >= 0) {
            EXPECT_EQ(shown.back().text, logo->MsgStr[c.message]);
            EXPECT_EQ(shown.back().caption, QStringLiteral("Error Message"));
        }
    }
    // The trend's maximum through the same box, scaled by the channel's divisor.
    Choose(form->Ch1ComboBox, 0);
    DialogService::QueueModal([](QDialog* d) {
        static_cast<QInputDialog*>(d)->setTextValue(QStringLiteral("50"));
        return int(platform::mrOk);
    });
    form->OptionTransparentButtonClick();
    // The typed 50 is the shown value; the raw end follows from the divisor, 50 x 100 = 5000.
    EXPECT_FLOAT_EQ(form->GaTrend1->GetChannel1()->ValueTo(), 50);
    EXPECT_EQ(form->GaTrend1->GetChannel1()->DigitalTo(), 5000);
}

// ---- meter kinds -----------------------------------------------------------------------------------

TEST_F(Monitor, TheMeterKindShowsItsPageWithTheDialogsMaximum)
{
    EXPECT_EQ(MeterTypeForm->MeterKind, 0) << "no kind chosen yet";
    // Outside the monitor's own mode the dialog does not show: the project reader's case.
    MainForm->OperatingMode = omMain;
    // Kind and maximum are put straight into the dialog's members, since in this mode the button
    // applies what it finds there without asking.
    MeterTypeForm->MeterKind = 2;
    MeterTypeForm->GaThermometer->SignalSettings().SetValueTo(80);
    form->Select1stBitBtnClick();
    EXPECT_TRUE(DialogService::Shown().empty());
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_FLOAT_EQ(form->GaThermometer1st->SignalSettings().ValueTo(), 80);
    EXPECT_EQ(form->GaThermometer1st->SignalSettings().DigitalTo(), 8000);

    // In the monitor the dialog shows, pre-filled with the meter's maximum of the page shown.
    MainForm->OperatingMode = omMonitor;
    float seen = 0;
    DialogService::QueueModal([&](QDialog*) {
        // Read while the dialog is open and before anything is typed, so it is the value the
        // monitor filled in: the 80 of the thermometer now on the page.
        seen = MeterTypeForm->GaThermometer->SignalSettings().ValueTo();
        MeterTypeForm->GaHMeterClick();
        // The typed text goes to all the samples of the dialog at once, so the 120 also reaches
        // the angular one. The last part of this test relies on that.
        MeterTypeForm->LabeledEdit1->setText(QStringLiteral("120"));
        return int(platform::mrCancel); // how it closes does not matter
    });
    form->Select1stBitBtnClick();
    EXPECT_FLOAT_EQ(seen, 80);
    EXPECT_EQ(MeterTypeForm->MeterKind, 3);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet3);
    EXPECT_FLOAT_EQ(form->GaHMeter1st->SignalSettings().ValueTo(), 120);
    EXPECT_EQ(form->GaHMeter1st->SignalSettings().DigitalTo(), 12000);

    // Any kind but 2 and 3 is the angular meter.
    MainForm->OperatingMode = omMain;
    for (quint8 kind : {quint8(0), quint8(1), quint8(7)}) {
        MeterTypeForm->MeterKind = kind;
        form->Select2ndBitBtnClick();
        EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet4) << int(kind);
        // Nothing sets this maximum here: it is the 120 left in the dialog by the text typed
        // above.
        EXPECT_DOUBLE_EQ(form->UiAngularMeter2nd->MaxValue(), 120);
    }
}

// The dialog opened for a meter shows that meter's maximum, not a number typed for another
// meter, and a maximum the channel cannot show is refused with a message: the meter keeps its
// maximum. The channels here carry two decimals, so 655 is the most their register can show.
TEST_F(Monitor, TheMeterDialogOpensOnTheMetersMaximumAndRefusesWhatTheChannelCannotShow)
{
    MainForm->OperatingMode = omMonitor;
    // The meter by number (its Select button), not a member pointer: GCC's sanitizers check a
    // call through one wrongly.
    const auto openFor = [&](int meter, const QString& typed) {
        QString shown;
        DialogService::QueueModal([&](QDialog*) {
            shown = MeterTypeForm->LabeledEdit1->text();
            MeterTypeForm->UiAngularMeterClick();
            MeterTypeForm->LabeledEdit1->setText(typed);
            return int(platform::mrOk);
        });
        DialogService::ClearShown();
        if (meter == 1)
            form->Select1stBitBtnClick(nullptr);
        else
            form->Select2ndBitBtnClick(nullptr);
        return shown;
    };
    // Counts the refusals since the last openFor(), which empties the record, and checks that each
    // names the permitted range.
    const auto messages = [] {
        int n = 0;
        for (const platform::ShownDialog& d : DialogService::Shown())
            if (d.kind == platform::ShownDialog::Kind::Message) {
                EXPECT_EQ(d.caption, QStringLiteral("Error Message"));
                EXPECT_TRUE(d.text.startsWith(QStringLiteral("Value is not Legal !!"))) << d.text.toStdString();
                EXPECT_TRUE(d.text.contains(QStringLiteral("1 ~ 655"))) << d.text.toStdString();
                ++n;
            }
        return n;
    };
    // Gives the first meter a maximum unlike the second's, so a value that leaks from one to the
    // other shows up at the end.
    openFor(1, QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->MaxValue(), 80);

    struct Entry { const char* typed; bool refused; double maximum; };
    // The order matters, as each entry starts from the maximum the one before it left. At divisor
    // 100 the accepted 655 is 65500 raw, while the refused 656 would be 65600. An empty field is
    // no error and changes nothing.
    const Entry entries[] = {
        {"8080", true, 100}, {"10080", true, 100}, {"656", true, 100}, {"0", true, 100},
        {"-5", true, 100},   {"x", true, 100},     {"", false, 100},   {"655", false, 655},
        {"60", false, 60},
    };
    double before = 100;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.typed);
        const QString shown = openFor(2, QString::fromLatin1(e.typed));
        // After a refusal this also proves that the rejected text is gone when the dialog opens
        // again: after 8080 the field shows 100.
        EXPECT_EQ(shown, QString::number(before)) << "the second meter's own maximum";
        EXPECT_EQ(messages(), e.refused ? 1 : 0);
        EXPECT_DOUBLE_EQ(form->UiAngularMeter2nd->MaxValue(), e.maximum);
        before = e.maximum;
    }
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->MaxValue(), 80) << "the first meter is untouched";
    EXPECT_EQ(openFor(1, QStringLiteral("80")), QStringLiteral("80"));
}

// Every kind of a meter shows the unit of its channel: the thermometer a frequency in "Hz", not
// its design unit "%".
TEST_F(Monitor, EveryMeterKindShowsItsChannelsUnit)
{
    // Only value 1 is in Hz, so the unit on a gauge tells which value it follows.
    for (int i = 0; i < 14; ++i)
        MainForm->AddressInfo.Units[size_t(i)] = i == 1 ? QStringLiteral("Hz") : QStringLiteral("A");
    Choose(form->ComboBox2nd, 1);
    // No status record has been fed yet: the close-up handler alone passes the unit on, to the
    // hidden kinds as well as the visible one.
    EXPECT_EQ(form->GaThermometer2nd->SignalSettings().ValueUnit(), QStringLiteral("Hz"));
    EXPECT_EQ(form->GaHMeter2nd->SignalSettings().ValueUnit(), QStringLiteral("Hz"));
    EXPECT_EQ(form->UiAngularMeter2nd->Caption(), QStringLiteral("Hz"));
    Choose(form->ComboBox2nd, 2);
    EXPECT_EQ(form->GaThermometer2nd->SignalSettings().ValueUnit(), QStringLiteral("A"));

    MainForm->OperatingMode = omMain;
    // Puts the first meter on its thermometer page without opening the dialog, so that gauge is
    // the one shown in the picture.
    MeterTypeForm->MeterKind = 2;
    form->Select1stBitBtnClick();
    Choose(form->ComboBox1st, 1);
    form->ProcessScopeData(Sample(1, 6000, QStringLiteral("60.00")));
    EXPECT_EQ(form->GaThermometer1st->SignalSettings().ValueUnit(), QStringLiteral("Hz"));
    // The window is shown and the events are run so that the layout settles at this size before
    // the gauge is drawn. No check reads the picture.
    form->resize(1200, 800);
    form->show();
    testsupport::Pump(50);
    form->GaThermometer1st->grab().save(QDir::tempPath() + QStringLiteral("/monitor-thermometer-hz.png"));
    form->hide();
}

TEST_F(Monitor, TheDialogAppliesOnlyWholeNumbersAndKeepsItsChoice)
{
    TMeterTypeForm* d = MeterTypeForm;
    struct Step { const char* text; double max; };
    // The first three texts are what a user typing 120 passes through, each applied at once. The
    // four after them are no whole number of zero or more and leave 120 standing; 45 shows that
    // the field still works afterwards.
    const Step steps[] = {{"1", 1}, {"12", 12}, {"120", 120}, {"", 120}, {"-", 120},
                          {"-5", 120}, {"x", 120}, {"45", 45}};
    for (const Step& s : steps) {
        d->LabeledEdit1->setText(QString::fromLatin1(s.text));
        EXPECT_DOUBLE_EQ(d->UiAngularMeter->MaxValue(), s.max) << s.text;
        EXPECT_FLOAT_EQ(d->GaThermometer->SignalSettings().ValueTo(), float(s.max)) << s.text;
        EXPECT_FLOAT_EQ(d->GaHMeter->SignalSettings().ValueTo(), float(s.max)) << s.text;
    }
    d->GaThermometerClick();
    // Cancel does not take back the kind: it stays 2, with the red panel marking it.
    d->CancelTransparentButtonClick();
    EXPECT_EQ(d->MeterKind, 2);
    EXPECT_EQ(d->M2Panel->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_NE(d->M1Panel->palette().color(QPalette::Window), QColor(Qt::red));
    // A click on this panel chooses kind 3 as well and must take the red from the panel marked
    // before, so that two choices are not marked together.
    d->Panel6Click();
    EXPECT_EQ(d->MeterKind, 3);
    EXPECT_NE(d->M2Panel->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST_F(Monitor, TheDialogsHorizontalSampleHasTheLengthItsLabelsNeed)
{
    TMeterTypeForm* d = MeterTypeForm;
    d->show();
    // Refreshed only once the dialog is visible; the sample must then be at least as wide as the
    // width it calculates for itself.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return d->isVisible(); }));
    d->GaHMeter->Refresh();
    EXPECT_GE(d->GaHMeter->width(), d->GaHMeter->MeterWidth());
    d->hide();
}

// ---- close and start -----------------------------------------------------------------------------------

TEST_F(Monitor, CloseZeroesTheGaugesAndKeepsTheChoices)
{
    Choose(form->UiMeterComboBox, 0);
    form->UiMeter->SetMaxValue(60);
    // Raises the needle meter's maximum from 60 to 62, the figure that must outlast the close.
    form->ProcessScopeData(Sample(0, 6150, QStringLiteral("61.50")));
    form->ProcessScopeData(Sample(1, 5000, QStringLiteral("50.00")));
    // Button and timer are switched on by hand, so the checks below see the close turn them off
    // and not a state they never left.
    form->StartUiPowerButton->SetActive(true);
    form->GetDataTimer->start();
    form->FormClose();
    EXPECT_FALSE(form->StartUiPowerButton->Active());
    EXPECT_FALSE(form->GetDataTimer->isActive());
    EXPECT_FALSE(form->GaTrend1->StartRecording());
    EXPECT_EQ(form->GaTrend1->RecordCount(), 0);
    EXPECT_EQ(form->UiMeter->Position(), 0);
    EXPECT_EQ(form->UiMeter->MaxValue(), 62) << "maxima stay";
    EXPECT_DOUBLE_EQ(form->UiAngularMeter1st->Position(), 0);
    EXPECT_EQ(form->GaThermometer2nd->Digit(), 0);
    EXPECT_EQ(form->GaHMeter1st->Digit(), 0);
    EXPECT_EQ(form->Meter1stValueLabel->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Meter2ndValueLabel->text(), QStringLiteral("0"));
    // Only the needle meter was moved, from its starting choice 2 to 0; the other three still hold
    // theirs.
    EXPECT_EQ(form->MeterChoices(), (std::array<int, 4> {0, 1, 0, 3}));
}

// ---- default.prj -------------------------------------------------------------------------------------

TEST_F(Monitor, DefaultPrjRestoresTheFourChoicesOrChangesNothing)
{
    // choices are in the order first meter, second meter, needle meter, trend; historyLine tells
    // whether the message memo must report the section as not read.
    struct Case {
        const char* text;
        std::array<int, 4> choices;
        bool historyLine;
    };
    // The section counts as a whole: one value that is no number, or two missing keys, discards
    // the valid ones too and is reported. A file without the section changes nothing either, but
    // silently.
    const Case cases[] = {
        {"[Com Setup]\r\nPort=1\r\n\r\n[Monitor Form]\r\nComboBox1=4\r\nComboBox2=5\r\n"
         "ComboBox3=6\r\nComboBox4=7\r\n",
         {4, 5, 6, 7}, false},
        // An index the list does not hold: no selection, and kept to be written back as read.
        {"[Monitor Form]\r\nComboBox1=255\r\nComboBox2=0\r\nComboBox3=1\r\nComboBox4=2\r\n",
         {255, 0, 1, 2}, false},
        {"[Monitor Form]\r\nComboBox1=4\r\nComboBox2=x\r\nComboBox3=6\r\nComboBox4=7\r\n",
         {0, 1, 2, 3}, true},
        {"[Monitor Form]\r\nComboBox1=4\r\nComboBox2=5\r\n", {0, 1, 2, 3}, true},
        {"[Trend Form]\r\nA=1\r\n", {0, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        // Nine entries make the choices 4 to 7 valid and leave 255 outside the list. The
        // selections 0 to 3 set next are what a rejected file must leave in place.
        form->SetSeriesChannels(QStringList {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
        form->ComboBox1st->setCurrentIndex(0);
        form->ComboBox2nd->setCurrentIndex(1);
        form->UiMeterComboBox->setCurrentIndex(2);
        form->Ch1ComboBox->setCurrentIndex(3);
        const QString path = folder.filePath(QStringLiteral("default.prj"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closed before loading, so that the buffered text is on disk when LoadProject() opens the
        // file.
        file.close();
        // Cleared in each round, or the line from an earlier case would be found again in a later
        // one.
        MainForm->MessageMemo->clear();
        form->LoadProject(path);
        EXPECT_EQ(form->MeterChoices(), c.choices) << c.text;
        EXPECT_EQ(History().contains(QStringLiteral("default.prj: [Monitor Form] not read")),
                  c.historyLine)
            << c.text;
    }
    EXPECT_EQ(form->Meter1stIndex, 0);
    // No file at all: silent.
    MainForm->MessageMemo->clear();
    form->LoadProject(folder.filePath(QStringLiteral("missing.prj")));
    EXPECT_FALSE(History().contains(QStringLiteral("default.prj: [Monitor Form] not read")));
}

TEST_F(Monitor, TheChoicesSurviveARestartThroughDefaultPrj)
{
    QFile file(folder.filePath(QStringLiteral("default.prj")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Monitor Form]\r\nComboBox1=8\r\nComboBox2=7\r\nComboBox3=6\r\nComboBox4=5\r\n");
    file.close();
    // The fixture's own form was built before the file existed, so a second one is constructed
    // here to read it as a new start would.
    TMonitorForm restarted;
    EXPECT_EQ(restarted.MeterChoices(), (std::array<int, 4> {8, 7, 6, 5}));
    // The indexes the gauges follow are set along with the lists, with no close-up call: a
    // selection alone would leave the meters on other values.
    EXPECT_EQ(restarted.Meter1stIndex, 8);
    EXPECT_EQ(restarted.TrendIndex, 5);
}

} // namespace
