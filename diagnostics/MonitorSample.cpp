// The monitor's behaviour: a sample on every gauge, the item and kind choices, the maxima typed
// by the user, the cursor read-out, start and stop, close, and the choices of default.prj.
#include "diagnostics/Monitor.h"

#include "app/MainForm.h"
#include "app/texts/DecimalSep.h"
#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/gauges/controls/Gahmeter.h"
#include "components/gauges/controls/Gathmet.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/ui/Uiangularmeter.h"
#include "components/ui/Uibuttons.h"
#include "components/ui/Uimeter.h"
#include "diagnostics/Metertype.h"
#include "platform/DateTime.h"
#include "platform/DialogService.h"
#include "platform/FixedPoint.h"
#include "platform/TextFile.h"
#include "app/texts/MessageTexts.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <limits>

using platform::DialogService;

namespace {

// 1/1.1 as the trend's range test has always used it: in extended precision 13200 x this
// constant is just below 12000, so the limit of a 13200 range is 11999.
constexpr double kInverseHeadroom = 0.9090909090909091;
// The trend's full scale is set a tenth above the value that outgrew it: raw 12000 at divisor 10
// gives 1200 x 1.1 = 1320 units and a raw end of 13200.
constexpr double kHeadroom = 1.1;

// Cuts the fraction off and saturates: a negative value gives 0, and one beyond the int range
// gives the largest int, so a 32-bit unsigned raw value never wraps to a negative digit.
int ClampInt(long double v)
{
    constexpr long double top = std::numeric_limits<int>::max();
    return v >= top ? std::numeric_limits<int>::max() : v <= 0 ? 0 : int(v);
}

// With no main window the callers get an empty record that lives as long as the program, so they
// can keep the reference and index it without a null test.
const ADDRESSINFO& Live()
{
    static const ADDRESSINFO none;
    return MainForm ? MainForm->AddressInfo : none;
}

// A status value index the record holds (value i is raw element i + 2).
bool Bound(int i)
{
    // The offset of 2 is part of the test, so an index that passes can be used as i + 2 on the raw
    // values. The -1 of an unbound gauge fails here, which is why callers test this before they
    // touch the record.
    return i >= 0 && i + 2 < int(std::tuple_size_v<decltype(ADDRESSINFO::RawValues)>);
}

// The value text as a number; anything else (empty before the first status) is 0.
double TextNumber(const QString& text)
{
    QString plain = text.trimmed();
    const QString sep = CurrentDecimalSep();
    if (sep != QStringLiteral("."))
        plain.replace(sep, QStringLiteral("."));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// A bar gauge's range grows to the raw value with no headroom.
template <class Gauge>
void GrowAndShow(Gauge* gauge, quint32 v, quint8 d)
{
    // The range only grows here, and its two ends move together. With a divisor the scale ends on
    // whole units: raw 1234 at divisor 100 gives 1234 / 100 = 12 units and a raw end of 1200. The
    // comparison is made in 64 bits because the raw value is unsigned and the end is signed.
    TSignalSettings& s = gauge->SignalSettings();
    if (qint64(v) > qint64(s.DigitalTo())) {
        if (d != 0) {
            s.SetValueTo(float(v / d));
            s.SetDigitalTo(ClampInt(std::trunc((long double)d * s.ValueTo())));
        } else {
            s.SetValueTo(float(v));
            s.SetDigitalTo(ClampInt(std::trunc((long double)s.ValueTo())));
        }
    }
    gauge->SetDigit(ClampInt(v));
}

// The full scale of a bar gauge at the value's decimals.
template <class Gauge>
void SetFullScale(Gauge* gauge, float valueTo, quint8 d)
{
    // Both ends must describe the same point, or the bar and its scale disagree: 50 units at
    // divisor 10 need a raw end of 500. Divisor 0 means that the raw value is already in units.
    TSignalSettings& s = gauge->SignalSettings();
    s.SetValueTo(valueTo);
    s.SetDigitalTo(ClampInt(std::trunc(d != 0 ? (long double)d * valueTo : (long double)valueTo)));
}

} // namespace

// One of the two meters seen as a set, so that sampling and choosing are written once for both.
// The index and the decimals are references: writing to them changes the form's own members, even
// through a const Meter. The sheets stand in the order angular, thermometer, horizontal.
struct TMonitorForm::Meter {
    int& index;
    quint8& decimals;
    QComboBox* combo;
    QTabWidget* pages;
    QWidget* sheets[3];
    TUiAngularMeter* angular;
    TGaThermometer* thermo;
    TGaHMeter* hmeter;
    QLabel* value;
};

TMonitorForm::Meter TMonitorForm::MeterOf(int which)
{
    // 0 is the first meter and any other number the second. The widget pointers are copied as they
    // are now, so the set is fetched anew in each method and not kept.
    if (which == 0)
        return {Meter1stIndex, Meter1stDecimals, ComboBox1st, PageControl1,
                {TabSheet1, TabSheet2, TabSheet3}, UiAngularMeter1st, GaThermometer1st,
                GaHMeter1st, Meter1stValueLabel};
    return {Meter2ndIndex, Meter2ndDecimals, ComboBox2nd, PageControl2,
            {TabSheet4, TabSheet5, TabSheet6}, UiAngularMeter2nd, GaThermometer2nd, GaHMeter2nd,
            Meter2ndValueLabel};
}

// ---- sampling ------------------------------------------------------------------------------

void TMonitorForm::GetDataTimerTimer(QObject*)
{
    // Until the main window has a status to show, the gauges keep what they have.
    if (!MainForm || !MainForm->AddressInfo.NewStatus)
        return;
    // The channel's digit is set before the trend is told to take it, otherwise the trend would
    // record the value of the previous tick.
    ProcessScopeData(MainForm->AddressInfo);
    // The timer may tick several times for one record. Clearing the flag lets the gauges refresh
    // on each tick while the trend gets one sample per record.
    if (statusNews_) {
        statusNews_ = false;
        GaTrend1->NewDigits();
    }
}

void TMonitorForm::ProcessScopeData(ADDRESSINFO Info)
{
    // The dial, the two meters and the trend are handled independently: an unbound one is skipped
    // and the others still follow the record.
    const int k = Meter3rdIndex;
    if (Bound(k)) {
        const quint32 v = Info.RawValues[size_t(k + 2)];
        const quint8 d = Info.Divisors[size_t(k)];
        if (d != 0) {
            // The maximum is compared in raw counts, in 64 bits so that the product cannot
            // overflow. The extra unit covers the fraction the division drops: raw 1234 at divisor
            // 100 with a maximum of 10 gives 12 + 1 = 13, and the needle stands at 12.
            if (qint64(UiMeter->MaxValue()) * d < qint64(v))
                UiMeter->SetMaxValue(ClampInt((long double)(v / d) + 1));
            UiMeter->SetPosition(ClampInt(v / d));
        } else {
            if (qint64(v) > qint64(UiMeter->MaxValue()))
                UiMeter->SetMaxValue(ClampInt(v));
            UiMeter->SetPosition(ClampInt(v));
        }
        // The caption repeats the position read back from the meter, so the number and the needle
        // agree.
        UiMeter->SetCaption(QString::number(UiMeter->Position()) + QLatin1Char(' ')
                            + Info.Units[size_t(k)]);
    }
    SampleMeter(0, Info);
    SampleMeter(1, Info);

    const int t = TrendIndex;
    if (Bound(t)) {
        const quint32 v = Info.RawValues[size_t(t + 2)];
        const quint8 d = Info.Divisors[size_t(t)];
        TChSettings* ch = GaTrend1->GetChannel1();
        // The range grows before the value reaches its end, once it passes about 10/11 of the raw
        // end. After a new choice the raw end is 1 and this limit is 0, so the first value above
        // zero sets the scale.
        const long double limit = std::trunc((long double)ch->DigitalTo()
                                             * (long double)kInverseHeadroom);
        if ((long double)v > limit) {
            ch->SetValueFormat(Info.Formats[size_t(t)]);
            if (d != 0) {
                ch->SetValueTo(float((long double)(v / d) * (long double)kHeadroom));
                // The raw end is derived from the stored scale end, after its rounding to float,
                // so that the two stay in step.
                ch->SetDigitalTo(ClampInt(std::trunc((long double)ch->ValueTo() * d)));
            } else {
                ch->SetValueTo(float((long double)v * (long double)kHeadroom));
                ch->SetDigitalTo(ClampInt(std::trunc((long double)ch->ValueTo())));
            }
        }
        ch->SetDigit(ClampInt(v));
        // A bound channel switches recording back on by itself if it was off when a sample
        // arrives.
        if (!GaTrend1->StartRecording())
            GaTrend1->SetStartRecording(true);
    }
}

void TMonitorForm::SampleMeter(int which, const ADDRESSINFO& info)
{
    // All three kinds are fed, not just the page on show, so another kind has the current value as
    // soon as it is selected.
    const Meter m = MeterOf(which);
    const int i = m.index;
    if (!Bound(i))
        return; // unbound until the user picks an item
    const quint32 v = info.RawValues[size_t(i + 2)];
    const quint8 d = info.Divisors[size_t(i)];
    // As on the dial, one unit is added for the dropped fraction: raw 1234 at divisor 10 passes a
    // maximum of 100 and makes it 124.
    if (d != 0 && qint64(v) > (long double)d * m.angular->MaxValue())
        m.angular->SetMaxValue(double(v / d + 1));
    else if (d == 0 && double(v) > m.angular->MaxValue())
        m.angular->SetMaxValue(double(v));
    // The needle takes the number from the value text, so it keeps the decimals that the label
    // shows; a text that is no number puts it at 0.
    m.angular->SetPosition(TextNumber(info.ValueTexts[size_t(i)]));
    GrowAndShow(m.thermo, v, d);
    GrowAndShow(m.hmeter, v, d);
    m.value->setText(info.ValueTexts[size_t(i)] + QLatin1Char(' ') + info.Units[size_t(i)]);
}

// ---- choices --------------------------------------------------------------------------------

void TMonitorForm::CloseUp(int which)
{
    const Meter m = MeterOf(which);
    const int s = m.combo->currentIndex();
    // A real selection replaces a stored choice that was waiting for its list. TakeChoice relies
    // on this order: it stores its pending index after the close-up has run.
    if (s >= 0)
        PendingChoices[size_t(which)] = -1;
    // Covers both an empty selection and an item beyond the record. The meter is unbound and keeps
    // its last reading and range.
    if (!Bound(s)) {
        m.index = -1;
        return;
    }
    m.index = s;
    const ADDRESSINFO& info = Live();
    const quint8 d = info.Decimals[size_t(s)];
    m.angular->SetDecimals(d);
    m.angular->SetCaption(info.Units[size_t(s)]);
    m.thermo->ScaleSettings().SetValueFormat(info.Formats[size_t(s)]);
    // Every kind of the meter shows the channel's unit, whichever page is showing.
    m.thermo->SignalSettings().SetValueUnit(info.Units[size_t(s)]);
    m.hmeter->SignalSettings().SetValueUnit(info.Units[size_t(s)]);
    // A fall in decimals narrows the raw range; a rise waits for the values to widen it.
    const quint8 r = m.decimals;
    // Only 0 to 2 decimals are handled. With more on either side the raw range and the remembered
    // decimals stay as they were.
    if (r > 2 || d > 2)
        return;
    // One power of ten for each decimal lost: going from 2 decimals to 0 divides by 100, so a raw
    // end of 5000 becomes 50 for the same scale end.
    const int divisor = r == 1 && d == 0 ? 10 : r == 2 && d == 0 ? 100 : r == 2 && d == 1 ? 10 : 1;
    if (divisor != 1)
        for (TSignalSettings* s2 : {&m.thermo->SignalSettings(), &m.hmeter->SignalSettings()})
            s2->SetDigitalTo(s2->DigitalTo() / divisor);
    // Remembered as the starting point for the next choice; it writes through the reference into
    // the form.
    m.decimals = d;
}

void TMonitorForm::ComboBox1stCloseUp(QObject*)
{
    CloseUp(0);
}

void TMonitorForm::ComboBox2ndCloseUp(QObject*)
{
    CloseUp(1);
}

void TMonitorForm::UiMeterComboBoxCloseUp(QObject*)
{
    const int s = UiMeterComboBox->currentIndex();
    // An item the record does not hold unbinds the dial, and its caption then stays as it was.
    Meter3rdIndex = Bound(s) ? s : -1;
    if (s >= 0)
        PendingChoices[2] = -1;
    if (Bound(s))
        UiMeter->SetCaption(Live().Units[size_t(s)]);
}

void TMonitorForm::Ch1ComboBoxCloseUp(QObject*)
{
    const int s = Ch1ComboBox->currentIndex();
    TrendIndex = Bound(s) ? s : -1;
    if (s >= 0)
        PendingChoices[3] = -1;
    if (!Bound(s))
        return;
    TChSettings* ch = GaTrend1->GetChannel1();
    ch->SetValueFormat(Live().Formats[size_t(s)]);
    ch->SetValueUnit(Live().Units[size_t(s)]);
    // The range starts again from the smallest scale, because the old channel's range says nothing
    // about the new one. Sampling then widens it to fit.
    ch->SetValueTo(1.0f);
    ch->SetDigitalTo(1);
}

void TMonitorForm::SelectKind(int which)
{
    // Applies the kind and maximum held by the meter-type dialog to one meter. In monitor mode the
    // dialog is first shown with this meter's maximum; in other modes what it already holds is
    // applied unasked, which is how a project's kinds can be taken over.
    const Meter m = MeterOf(which);
    TMeterTypeForm* dialog = MeterTypeForm;
    if (!dialog)
        return;
    const int s = m.combo->currentIndex();
    const quint8 d = Bound(s) ? Live().Divisors[size_t(s)] : 0;
    if (MainForm && MainForm->OperatingMode == omMonitor) {
        const int page = m.pages->currentIndex();
        // Read before the dialog opens, as the value to go back to when the entry is refused.
        const double old = page == 0   ? m.angular->MaxValue()
                           : page == 1 ? double(m.thermo->SignalSettings().ValueTo())
                                       : double(m.hmeter->SignalSettings().ValueTo());
        if (page == 0)
            dialog->UiAngularMeter->SetMaxValue(m.angular->MaxValue());
        else if (page == 1)
            dialog->GaThermometer->SignalSettings().SetValueTo(m.thermo->SignalSettings().ValueTo());
        else
            dialog->GaHMeter->SignalSettings().SetValueTo(m.hmeter->SignalSettings().ValueTo());
        // The field opens on this meter's maximum, never on a number typed for another meter.
        const QString shown = MaximumText(old);
        dialog->LabeledEdit1->setText(shown);
        DialogService::ShowModal(dialog);
        const QString typed = dialog->LabeledEdit1->text().trimmed();
        // An untouched field is not checked, since it may show a maximum the rules for typing
        // would refuse, such as 12.5.
        if (typed != shown && !AcceptMaximum(typed, d) && old > 0)
            dialog->SetMaxima(old); // a refused or emptied entry keeps the meter's maximum
    }
    // Any code other than 2 or 3 selects the angular meter. The bar kinds also need their raw end
    // worked out again with the channel's divisor; the angular meter has only a maximum in units.
    switch (dialog->MeterKind) {
    case 2:
        m.pages->setCurrentWidget(m.sheets[1]);
        SetFullScale(m.thermo, dialog->GaThermometer->SignalSettings().ValueTo(), d);
        break;
    case 3:
        m.pages->setCurrentWidget(m.sheets[2]);
        SetFullScale(m.hmeter, dialog->GaHMeter->SignalSettings().ValueTo(), d);
        break;
    default:
        m.pages->setCurrentWidget(m.sheets[0]);
        m.angular->SetMaxValue(dialog->UiAngularMeter->MaxValue());
        break;
    }
}

QString TMonitorForm::MaximumText(double maximum)
{
    // Written as a negation so that a NaN gives an empty text too.
    if (!(maximum > 0))
        return QString();
    return maximum == std::trunc(maximum) && maximum < 2147483647.0
        ? QString::number(qint64(maximum))
        : QString::number(maximum, 'g', 7);
}

// The division rounds down, so the limit times the divisor still fits the register: divisor 10
// allows 6553, divisor 100 allows 655.
int TMonitorForm::MaximumLimit(quint8 divisor)
{
    // The largest value a status register (16 bits) carries, in the channel's units.
    return divisor != 0 ? 65535 / divisor : 65535;
}

bool TMonitorForm::AcceptMaximum(const QString& typed, quint8 divisor)
{
    if (typed.isEmpty())
        return false; // nothing typed: the maximum stays, without a message
    bool ok = false;
    // toInt also refuses a fraction such as "12.5", which gets the same message as a number out of
    // range.
    const int n = typed.toInt(&ok);
    const int limit = MaximumLimit(divisor);
    if (ok && n > 0 && n <= limit)
        return true;
    DialogService::MessageBox(MsgText(22) + QLatin1Char('\n')
                                  + QStringLiteral("Max value: 1 ~ %1").arg(limit),
                              QStringLiteral("Error Message"),
                              platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

void TMonitorForm::Select1stBitBtnClick(QObject*)
{
    SelectKind(0);
}

void TMonitorForm::Select2ndBitBtnClick(QObject*)
{
    SelectKind(1);
}

// ---- maxima and the trend's keys ---------------------------------------------------------------

std::optional<int> TMonitorForm::AskMaximum()
{
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("MaxValueInputBox"));
    box.setWindowTitle(QStringLiteral("Adjust the Max Value of Meter"));
    box.setLabelText(QStringLiteral("Please Input the Value"));
    box.setTextValue(QString());
    // Cancelling and leaving the box empty both count as no wish to change, so no message appears.
    if (DialogService::ShowModal(&box) != platform::mrOk || box.textValue().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = box.textValue().toInt(&ok);
    // Text that is no whole number and a negative number get different messages; zero is accepted.
    if (!ok || n < 0) {
        DialogService::MessageBox(MsgText(ok ? 23 : 22), QStringLiteral("Error Message"),
                                  platform::MB_OK | platform::MB_ICONERROR);
        return std::nullopt;
    }
    return n;
}

void TMonitorForm::MeterTransparentButtonClick(QObject*)
{
    // The test asks whether there is an answer, not whether it is nonzero, so a typed 0 is still
    // passed on.
    if (const std::optional<int> n = AskMaximum())
        UiMeter->SetMaxValue(*n);
}

void TMonitorForm::OptionTransparentButtonClick(QObject*)
{
    const std::optional<int> n = AskMaximum();
    if (!n)
        return;
    const int s = Ch1ComboBox->currentIndex();
    const quint8 d = Bound(s) ? Live().Divisors[size_t(s)] : 0;
    TChSettings* ch = GaTrend1->GetChannel1();
    ch->SetValueTo(float(*n));
    // The typed scale end is in units and the trend's digits are raw, hence the factor: 50 at
    // divisor 10 gives 500. Sampling may widen it again, here from raw 455 on.
    ch->SetDigitalTo(ClampInt(std::trunc(d != 0 ? (long double)d * ch->ValueTo()
                                                : (long double)ch->ValueTo())));
}

void TMonitorForm::GaTrend1NewCursorPos(QObject*)
{
    const int s = Ch1ComboBox->currentIndex();
    const TVAtCursor& at = GaTrend1->ValueAtCursor();
    const double x = at.ValueCh1();
    const quint8 decimals = Bound(s) ? Live().Decimals[size_t(s)] : 0;
    const quint8 d = Bound(s) ? Live().Divisors[size_t(s)] : 0;
    // The reading goes back to raw counts and the point is put in as text, giving the channel's
    // own number of decimals: 12.5 at divisor 10 becomes "125" and then "12.5".
    if (decimals != 0)
        Ch1LabeledEdit->setText(platform::InsertDecimalPoint(
            decimals, QString::number(qint64(std::trunc(x * d))), CurrentDecimalSep()));
    else
        Ch1LabeledEdit->setText(QString::number(qint64(std::trunc(x))));
    const double stamp = at.Time();
    // A stamp below 1 has no whole days in it, so only the time is shown.
    Label1->setText(stamp < 1 ? platform::TimeToStr(stamp) : platform::DateTimeToStr(stamp));
}

void TMonitorForm::ClearTransparentButtonClick(QObject*)
{
    GaTrend1->ClearRecords();
}

void TMonitorForm::CussorTransparentButtonClick(QObject*)
{
    // This is a copy; the toggled option takes effect only when the set is handed back at the end.
    TTrendOptions options = GaTrend1->Options();
    if (options.Contains(opCursorOnRec))
        options >> opCursorOnRec;
    else
        options << opCursorOnRec;
    GaTrend1->SetOptions(options);
}

void TMonitorForm::KeypadTransparentButtonClick(QObject* Sender)
{
    if (MainForm)
        MainForm->KeypadTransparentButtonClick(Sender);
}

void TMonitorForm::ExitTransparentButtonClick(QObject*)
{
    close();
}

// ---- start, stop, close --------------------------------------------------------------------------

void TMonitorForm::StartUiPowerButtonClick(QObject*)
{
    if (!MainForm)
        return;
    // Offline, the connection set-up comes first, then this window is brought back to the front
    // and monitor mode is set, which SelectKind needs to show its dialog.
    if (!MainForm->IsOnLine()) {
        MainForm->ComSetupTransparentButtonClick(this);
        show();
        raise();
        MainForm->OperatingMode = omMonitor;
    }
    // Asked again because the set-up may have ended without a link; then neither the timer nor the
    // recording is touched.
    if (!MainForm->IsOnLine())
        return;
    // The user's own start or stop overrules a resume still waiting after a timeout.
    pausedByTimeout_ = false;
    if (StartUiPowerButton->Active()) {
        GetDataTimer->start();
        GaTrend1->SetStartRecording(true);
    } else {
        GetDataTimer->stop();
        GaTrend1->SetStartRecording(false);
    }
}

void TMonitorForm::FormClose(QObject*)
{
    // Without this, a link that answers again could restart sampling in a closed window.
    pausedByTimeout_ = false;
    StartUiPowerButton->SetActive(false);
    // The timer stops so that no later tick refills the gauges zeroed below. Ranges and choices
    // are left alone, ready for the next start.
    GetDataTimer->stop();
    GaTrend1->SetStartRecording(false);
    UiMeter->SetPosition(0);
    UiAngularMeter1st->SetPosition(0);
    UiAngularMeter2nd->SetPosition(0);
    for (TGaThermometer* t : {GaThermometer1st, GaThermometer2nd})
        t->SetDigit(0);
    for (TGaHMeter* h : {GaHMeter1st, GaHMeter2nd})
        h->SetDigit(0);
    Meter1stValueLabel->setText(QStringLiteral("0"));
    Meter2ndValueLabel->setText(QStringLiteral("0"));
    GaTrend1->ClearRecords();
}

// ---- default.prj -------------------------------------------------------------------------------

void TMonitorForm::LoadProject(const QString& FileName)
{
    QStringList lines;
    if (!platform::ReadTextLines(FileName, platform::TextLanguage(), &lines))
        return; // no file: the design's choices stay
    // Parsed whole first: a broken section changes nothing.
    std::optional<std::array<int, 4>> choices;
    bool broken = false;
    // The whole file is scanned: of several good sections the last one counts, and a broken one
    // discards those before it as well.
    for (qsizetype h = 0; h < lines.size(); ++h) {
        if (lines[h] != QStringLiteral("[Monitor Form]"))
            continue;
        std::array<int, 4> section {};
        for (int n = 0; n < 4 && !broken; ++n) {
            const qsizetype at = h + 1 + n;
            // The four lines must follow the heading directly, in the order 1st, 2nd, dial, trend.
            // The text before the equals sign is not checked. A missing line, one without the sign
            // or one without a whole number breaks the section.
            const qsizetype eq = at < lines.size() ? lines[at].indexOf(QLatin1Char('=')) : -1;
            bool ok = false;
            if (eq >= 0)
                section[size_t(n)] = lines[at].mid(eq + 1).trimmed().toInt(&ok);
            broken = !ok;
        }
        if (broken)
            break;
        choices = section;
    }
    if (broken) {
        if (MainForm)
            MainForm->ShowHistoryMsg(QStringLiteral("default.prj: [Monitor Form] not read"));
        return;
    }
    if (!choices)
        return;
    // An index the list does not hold yet selects nothing and leaves the meter unbound; it is
    // kept for the series whose list holds it and written back unchanged.
    for (int n = 0; n < 4; ++n)
        TakeChoice(n, (*choices)[size_t(n)]);
}
