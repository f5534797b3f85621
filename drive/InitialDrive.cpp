// The per-series set-up after identification and the rating display.
#include "app/MainForm.h"

#include "app/Logo.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "drive/SeriesSetup.h"

#include "diagnostics/Monitor.h"
#include "diagnostics/Scope.h"
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// A list refilled keeps its selection by number; an index past the new list selects nothing.
void ReplaceItems(QComboBox* box, const QStringList& items, int keep)
{
    // Clearing drops the selection, so callers read the index they want kept before the refill.
    // Index 5 in a list that now has 4 entries becomes -1.
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(keep < box->count() ? keep : -1);
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Expects AddressInfo.DriveSeries to be set by the identification. The order matters: texts are
// gathered first, the first scope channel is refilled, and its finished list is then copied to the
// other channels and the monitor. Windows that do not exist are skipped.
void TMainForm::InitialDrive()
{
    const int series = AddressInfo.DriveSeries;
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    std::array<QString, 5> standard;
    std::array<QString, 9> items;
    if (LogoForm) {
        for (int i = 0; i < 5; ++i)
            standard[i] = LogoForm->TrendText.Label[13 + i];
        // The items lie in one flat array, nine to a series: series 8 reads entries 72..80. The
        // bound of 108 leaves the items empty from series 12 on.
        for (int k = 0; k < 9 && 9 * series + k < 108; ++k)
            items[k] = LogoForm->SeriesMonitorItems[9 * series + k];
    }

    ComStatusUiIndicator->show();
    QComboBox* ch1 = ScopeForm ? ScopeForm->Ch1ComboBox : nullptr;
    // Saved here because the list is refilled twice before the selection is restored.
    const int ch1Index = ch1 ? ch1->currentIndex() : -1;
    if (ch1)
        ReplaceItems(ch1, QStringList(standard.begin(), standard.end()), -1);

    // With another brand variant this series keeps the picture already shown.
    if (series == dsRook && variant == 0)
        LogoImage->setPixmap(RookImage->pixmap());
    DriveUiLabel->SetCaption(SeriesCaption(series, variant));
    if (!ApplyStatusDescription(AddressInfo, series))
        return; // an unknown series shows only its caption
    const QStringList names = StatusValueNames(series, standard, items);
    if (ch1)
        ReplaceItems(ch1, names, -1);
    if (series != dsRook) {
        // Indexed by series number; the null at 7 keeps 8 and 9 in their places.
        QLabel* const pictures[] = {HarrowImage, WicketImage, QuillImage, TansyImage, CorvelImage,
                                    PennonImage, RookImage, nullptr, RookletImage, CorvanImage};
        if (series < 10 && pictures[series])
            LogoImage->setPixmap(pictures[series]->pixmap());
    }

    if (ScopeForm) {
        ScopeForm->InfoPageControl->setTabVisible(
            ScopeForm->InfoPageControl->indexOf(ScopeForm->StatusTabSheet), true);
        ch1->setCurrentIndex(ch1Index < ch1->count() ? ch1Index : -1);
        const QStringList list = Items(ch1);
        // These channels keep their own selections, by number, in the list copied from channel 1.
        for (QComboBox* box : {ScopeForm->Ch2ComboBox, ScopeForm->Ch3ComboBox,
                               ScopeForm->Ch4ComboBox, ScopeForm->Ch5ComboBox,
                               ScopeForm->Ch6ComboBox, ScopeForm->Ch7ComboBox,
                               ScopeForm->Ch8ComboBox})
            ReplaceItems(box, list, box->currentIndex());
        // The monitor's lists are copied from the scope's, so they are refilled only while the
        // scope window exists.
        if (MonitorForm) {
            using Handler = void (TMonitorForm::*)(QObject*);
            const std::pair<QComboBox*, Handler> lists[] = {
                {MonitorForm->ComboBox1st, &TMonitorForm::ComboBox1stCloseUp},
                {MonitorForm->ComboBox2nd, &TMonitorForm::ComboBox2ndCloseUp},
                {MonitorForm->UiMeterComboBox, &TMonitorForm::UiMeterComboBoxCloseUp},
                {MonitorForm->Ch1ComboBox, &TMonitorForm::Ch1ComboBoxCloseUp}};
            // Refilling in code is not a user closing the list, so the close-up handler is called
            // directly, after the new selection is in place.
            for (const auto& [box, handler] : lists) {
                ReplaceItems(box, list, box->currentIndex());
                (MonitorForm->*handler)(this);
            }
        }
    }
    // Runs for a known series whether or not the scope window exists.
    if (QuickSetupForm)
        QuickSetupForm->Initial();
}

void TMainForm::ProcessIdInfo()
{
    const int series = AddressInfo.DriveSeries;
    // An unknown series leaves the three labels as they were.
    if (IsKnownSeries(series)) {
        const TModelRating rating = Catalogue.Lookup(series, AddressInfo.ModelCode);
        RatedCurrentUiLabel->SetCaption(rating.Current);
        RatedVoltageUiLabel->SetCaption(rating.Voltage);
        HPUiLabel->SetCaption(rating.Power);
    }
    // The copies in the scope, monitor and parameter windows follow when those windows bring
    // their labels.
}
