// What the main window asks of the auto-tuning window when it opens and closes it.
#include "diagnostics/Autotuning.h"

#include "app/WindowTexts.h"
#include "app/link/LinkRecords.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "project/Initial.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>

void TAutoTuningForm::PrepareForSeries(int series, const QPixmap& drivePicture)
{
    const bool known = series >= 0 && series < SeriesRows;
    // Rows 1..n are the parameters and row n+1 the tuning register, so the last row written is
    // entry n; n stays below the table's end, and a series outside the tables has no rows.
    const int n = known ? std::clamp(int(ParaCount[series]), 0, TableEntries - 1) : 0;
    if (series == dsCorvel) {
        ParaProStringGrid->SetCellEx(8, 13, RegisterTable[dsCorvel][12]);
        ReadRow = -1;
        TuneParaComboBox->clear();
        for (int i = 0; i < 4; ++i)
            TuneParaComboBox->addItem(MotorMethodItemTexts[i]);
        MotorSelTransparentButton->setVisible(true);
    } else {
        for (int i = 0; i <= n; ++i) {
            ParaProStringGrid->SetCellEx(0, i + 1, known ? PrNoTable[series][i] : QString());
            ParaProStringGrid->SetCellEx(8, i + 1, known ? RegisterTable[series][i] : QString());
        }
        ReadRow = 0;
        TuneParaComboBox->clear();
        for (int i = 0; i < 3; ++i)
            TuneParaComboBox->addItem(MethodItemTexts[i]);
        MotorSelTransparentButton->setVisible(false);
    }
    Image1->setPixmap(drivePicture);
    ParaProStringGrid->SetRowCountEx(n + 1);
    RdTimer->start();
}

void TAutoTuningForm::StopReads()
{
    RdTimer->stop();
}

void TAutoTuningForm::LinkRestarted()
{
    RdTimer->stop();
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TAutoTuningForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, {this,
                           {TuneTransparentButton, MotorSelTransparentButton, ReadTransparentButton,
                            WriteTransparentButton, ExitTransparentButton},
                           {GaLED1, GaLED2, GaLED3, Label4, GaLED5}});
    // Labels 5..16 are the step descriptions, page by page in this order.
    const std::pair<int, int> descriptions[] = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 0},
                                                {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    int label = 5;
    for (const auto& [page, line] : descriptions)
        TuneDescTexts[page][line] = t.Label[label++];
}
