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
    return LogoForm ? SeriesTextsOf(*LogoForm, series) : TSeriesTexts();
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
    if (record) {
        const QStringList names = StatusValueNames(series, texts.Standard, texts.Items);
        if (ScopeForm)
            ScopeForm->RenameSeries(*record, texts, AddressInfo.Units);
        if (MonitorForm)
            MonitorForm->RenameChannels(names);
        return;
    }
    // No drive of a known series: the lists hold the design's nine values (no drive yet) or,
    // the trend's first after a drive of no known series, the five standard names. The counts
    // tell them apart; each is renamed, keeping what it shows.
    for (const QStringList& names :
         {QStringList(texts.Standard.begin(), texts.Standard.end()),
          LogoForm ? DesignChannelNames(*LogoForm) : QStringList()}) {
        if (ScopeForm)
            ScopeForm->RenameChannels(names);
        if (MonitorForm)
            MonitorForm->RenameChannels(names);
    }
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
