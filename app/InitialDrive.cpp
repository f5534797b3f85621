// The per-series set-up after identification and the rating display.
#include "app/MainForm.h"

#include "app/texts/Logo.h"
#include "components/gauges/trend/Gatrend.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "drive/SeriesSetup.h"

#include "diagnostics/Monitor.h"
#include "parameters/Parameter.h"
#include "diagnostics/Scope.h"
#include "quicksetup/Quicksetup.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// A list refilled keeps its selection by number; an index past the new list selects nothing.
void ReplaceItems(QComboBox* box, const QStringList& items, int keep)
{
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

void TMainForm::InitialDrive()
{
    const int series = AddressInfo.DriveSeries;
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    std::array<QString, 5> standard;
    std::array<QString, 9> items;
    if (LogoForm) {
        for (int i = 0; i < 5; ++i)
            standard[i] = LogoForm->TrendText.Label[13 + i];
        for (int k = 0; k < 9 && 9 * series + k < 108; ++k)
            items[k] = LogoForm->SeriesMonitorItems[9 * series + k];
    }

    ComStatusUiIndicator->show();
    QComboBox* ch1 = ScopeForm ? ScopeForm->Ch1ComboBox : nullptr;
    const int ch1Index = ch1 ? ch1->currentIndex() : -1;
    if (ch1)
        ReplaceItems(ch1, QStringList(standard.begin(), standard.end()), -1);

    if (series == dsRook && variant == 0)
        LogoImage->setPixmap(RookImage->pixmap());
    DriveUiLabel->SetCaption(SeriesCaption(series, variant));
    if (ScopeForm)
        ScopeForm->DriveUiLabel->SetCaption(DriveUiLabel->Caption());
    if (MonitorForm)
        MonitorForm->DriveUiLabel->SetCaption(DriveUiLabel->Caption());
    if (!ApplyStatusDescription(AddressInfo, series))
        return; // an unknown series shows only its caption
    if (ParameterForm)
        ParameterForm->ModelUiLabel->SetCaption(DriveUiLabel->Caption());
    const QStringList names = StatusValueNames(series, standard, items);
    if (ch1)
        ReplaceItems(ch1, names, -1);
    if (series != dsRook) {
        QLabel* const pictures[] = {HarrowImage, WicketImage, QuillImage, TansyImage, CorvelImage,
                                    PennonImage, RookImage, nullptr, RookletImage, CorvanImage};
        if (series < 10 && pictures[series])
            LogoImage->setPixmap(pictures[series]->pixmap());
    }

    if (ScopeForm) {
        TProStringGrid* grid = ScopeForm->InfoProStringGrid;
        for (int row = 1; row <= 7; ++row)
            for (int col = 0; col < 7; ++col)
                grid->SetCellEx(col, row, QString());
        // Past the series' own values the grid shows the item slots as they stand.
        QStringList gridNames = names;
        if (series != dsRook && series != dsRooklet) {
            gridNames = QStringList(standard.begin(), standard.end());
            gridNames << QStringList(items.begin(), items.end());
        }
        for (const TGridCell& cell : ScopeGridCells(series, gridNames, AddressInfo.Units))
            grid->SetCellEx(cell.Col, cell.Row, cell.Text);
        ScopeForm->InfoPageControl->setTabVisible(
            ScopeForm->InfoPageControl->indexOf(ScopeForm->StatusTabSheet), true);
        ch1->setCurrentIndex(ch1Index < ch1->count() ? ch1Index : -1);
        const QStringList list = Items(ch1);
        for (QComboBox* box : {ScopeForm->Ch2ComboBox, ScopeForm->Ch3ComboBox,
                               ScopeForm->Ch4ComboBox, ScopeForm->Ch5ComboBox,
                               ScopeForm->Ch6ComboBox, ScopeForm->Ch7ComboBox,
                               ScopeForm->Ch8ComboBox})
            ReplaceItems(box, list, box->currentIndex());
        using Channel = TChSettings* (TGaTrend::*)() const;
        const Channel channels[] = {&TGaTrend::GetChannel1, &TGaTrend::GetChannel2,
                                    &TGaTrend::GetChannel3, &TGaTrend::GetChannel4,
                                    &TGaTrend::GetChannel5, &TGaTrend::GetChannel6,
                                    &TGaTrend::GetChannel7, &TGaTrend::GetChannel8};
        for (int c = 0; c < 8; ++c)
            (ScopeForm->GaTrend1->*channels[c])()->SetValueFormat(AddressInfo.Formats[c]);
        for (int c = 0; c < 8; ++c)
            (ScopeForm->GaTrend1->*channels[c])()->SetValueUnit(AddressInfo.Units[c]);
        if (MonitorForm) {
            using Handler = void (TMonitorForm::*)(QObject*);
            const std::pair<QComboBox*, Handler> lists[] = {
                {MonitorForm->ComboBox1st, &TMonitorForm::ComboBox1stCloseUp},
                {MonitorForm->ComboBox2nd, &TMonitorForm::ComboBox2ndCloseUp},
                {MonitorForm->UiMeterComboBox, &TMonitorForm::UiMeterComboBoxCloseUp},
                {MonitorForm->Ch1ComboBox, &TMonitorForm::Ch1ComboBoxCloseUp}};
            for (const auto& [box, handler] : lists) {
                ReplaceItems(box, list, box->currentIndex());
                (MonitorForm->*handler)(this);
            }
        }
    }
    if (QuickSetupForm)
        QuickSetupForm->Initial();
}

void TMainForm::ProcessIdInfo()
{
    const int series = AddressInfo.DriveSeries;
    if (IsKnownSeries(series)) {
        const TModelRating rating = Catalogue.Lookup(series, AddressInfo.ModelCode);
        RatedCurrentUiLabel->SetCaption(rating.Current);
        RatedVoltageUiLabel->SetCaption(rating.Voltage);
        HPUiLabel->SetCaption(rating.Power);
    }
    const auto copy = [this](TUiLabel* current, TUiLabel* voltage, TUiLabel* power) {
        current->SetCaption(RatedCurrentUiLabel->Caption());
        voltage->SetCaption(RatedVoltageUiLabel->Caption());
        power->SetCaption(HPUiLabel->Caption());
    };
    if (ScopeForm)
        copy(ScopeForm->RatedCurrentUiLabel, ScopeForm->RatedVoltageUiLabel, ScopeForm->HPUiLabel);
    if (MonitorForm)
        copy(MonitorForm->RatedCurrentUiLabel, MonitorForm->RatedVoltageUiLabel,
             MonitorForm->HPUiLabel);
    if (ParameterForm)
        copy(ParameterForm->RatedCurrentUiLabel, ParameterForm->RatedVoltageUiLabel,
             ParameterForm->HPUiLabel);
}
