// What the main window asks of the PID window when it opens and closes it.
#include "diagnostics/Pidcontrol.h"

#include "app/WindowTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "project/Initial.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>

void TPIDForm::PrepareForSeries(int series)
{
    const bool known = series >= 0 && series < SeriesRows;
    // A series outside the tables has no rows, and a table's count never reaches past it.
    const int n = known ? std::clamp(int(ParaCount[series]), 0, TableEntries) : 0;
    for (int i = 0; i < n; ++i) {
        ParaProStringGrid->SetCellEx(0, i + 1, PrNoTable[series][i]);
        ParaProStringGrid->SetCellEx(8, i + 1, RegisterTable[series][i]);
    }
    ParaProStringGrid->SetRowCountEx(n + 1);
    PIDImage->setPixmap(PIDPictureOf(series)->pixmap());
    StartFlag = 0;
    RdTimer->start();
}

void TPIDForm::StopReads()
{
    RdTimer->stop();
}

void TPIDForm::LinkRestarted()
{
    RdTimer->stop();
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

void TPIDForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, {this,
                           {RUNTransparentButton, STOPTransparentButton, ReadTransparentButton,
                            WriteTransparentButton, ExitTransparentButton},
                           {TroubleGaLED, Case1GaLED, Case2GaLED, Case3GaLED, Case4GaLED,
                            PIDGaLED, RUNGaLED, STOPGaLED, JOGGaLED, FWDGaLED, REVGaLED}});
    QPlainTextEdit* const memos[] = {Case1Memo, Case2Memo, Case3Memo, Case4Memo};
    for (int i = 0; i < 4; ++i)
        if (memos[i])
            memos[i]->setPlainText(t.Label[11 + i]);
}
