// The per-series set-up after identification and the rating display: the main window looks the
// series up once and hands each open window what it shows of it.
#include "app/MainForm.h"

#include "app/texts/Logo.h"
#include "components/ui/Uilabel.h"
#include "components/ui/Uiscanner.h"
#include "drive/SeriesSetup.h"

#include "diagnostics/Monitor.h"
#include "parameters/Parameter.h"
#include "diagnostics/Scope.h"
#include "quicksetup/Quicksetup.h"

#include <QLabel>

namespace {

// The five standard names and the series' nine items, as the settings object gives them.
TSeriesTexts SeriesTexts(int series)
{
    TSeriesTexts texts;
    if (LogoForm) {
        for (int i = 0; i < 5; ++i)
            texts.Standard[i] = LogoForm->TrendText.Label[13 + i];
        for (int k = 0; k < 9 && 9 * series + k < 108; ++k)
            texts.Items[k] = LogoForm->SeriesMonitorItems[9 * series + k];
    }
    return texts;
}

} // namespace

void TMainForm::InitialDrive()
{
    const int series = AddressInfo.DriveSeries;
    const int variant = LogoForm ? LogoForm->BrandVariant : 0;
    const TSeriesTexts texts = SeriesTexts(series);

    ComStatusUiIndicator->show();
    if (series == dsRook && variant == 0)
        LogoImage->setPixmap(RookImage->pixmap());
    DriveUiLabel->SetCaption(SeriesCaption(series, variant));
    if (ScopeForm)
        ScopeForm->ShowDrive(DriveUiLabel->Caption());
    if (MonitorForm)
        MonitorForm->ShowDrive(DriveUiLabel->Caption());
    const TSeriesRecord* record = FindSeriesRecord(series);
    if (!record || !ApplyStatusDescription(AddressInfo, series)) {
        // An unknown series shows only its caption; the trend offers the standard values.
        if (ScopeForm)
            ScopeForm->SetStandardChannels(
                QStringList(texts.Standard.begin(), texts.Standard.end()));
        return;
    }
    if (ParameterForm)
        ParameterForm->ShowModel(DriveUiLabel->Caption());
    if (series != dsRook) {
        QLabel* const pictures[] = {HarrowImage, WicketImage, QuillImage, TansyImage, CorvelImage,
                                    PennonImage, RookImage, nullptr, RookletImage, CorvanImage};
        if (series < 10 && pictures[series])
            LogoImage->setPixmap(pictures[series]->pixmap());
    }

    if (ScopeForm) {
        ScopeForm->SetSeries(*record, texts, AddressInfo.Formats, AddressInfo.Units);
        // The monitor follows the trend's lists: without the trend it keeps its own.
        if (MonitorForm)
            MonitorForm->SetSeriesChannels(ScopeForm->ChannelItems());
    }
    if (QuickSetupForm)
        QuickSetupForm->Initial();
}

void TMainForm::RenameSeriesValues()
{
    const int series = AddressInfo.DriveSeries;
    const TSeriesTexts texts = SeriesTexts(series);
    const TSeriesRecord* record = FindSeriesRecord(series);
    // A drive of no known series has the five standard names; before any drive the lists hold
    // their design's items, which no list of names here matches, and they stay.
    const QStringList names = record ? StatusValueNames(series, texts.Standard, texts.Items)
                                     : QStringList(texts.Standard.begin(), texts.Standard.end());
    if (ScopeForm) {
        if (record)
            ScopeForm->RenameSeries(*record, texts, AddressInfo.Units);
        else
            ScopeForm->RenameChannels(names);
    }
    if (MonitorForm)
        MonitorForm->RenameChannels(names);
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
    const QString current = RatedCurrentUiLabel->Caption();
    const QString voltage = RatedVoltageUiLabel->Caption();
    const QString power = HPUiLabel->Caption();
    if (ScopeForm)
        ScopeForm->ShowRating(current, voltage, power);
    if (MonitorForm)
        MonitorForm->ShowRating(current, voltage, power);
    if (ParameterForm)
        ParameterForm->ShowRating(current, voltage, power);
}
