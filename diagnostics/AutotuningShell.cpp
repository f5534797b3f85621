// What the main window asks of the auto-tuning window when it opens and closes it, and when the
// link starts over.
#include "diagnostics/Autotuning.h"

#include "app/MainForm.h"
#include "app/WindowTexts.h"
#include "app/link/LinkRecords.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningRows.h"
#include "project/Initial.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>

using namespace tuningrows;

void TAutoTuningForm::PrepareForSeries(int series, const QPixmap& drivePicture)
{
    series_ = series;
    const bool known = series >= 0 && series < SeriesRows;
    // Rows 1..n are the parameters and row n+1 the tuning register, so the last row written is
    // entry n; n stays below the table's end, and a series outside the tables has no rows.
    const int n = known ? std::clamp(int(ParaCount[series]), 0, TableEntries - 1) : 0;
    for (int r = 1; r <= 13; ++r)
        for (int c = 0; c < cColumns; ++c)
            ParaProStringGrid->SetCellEx(c, r, QString());
    if (series == dsCorvel) {
        ParaProStringGrid->SetCellEx(cRegister, 13, RegisterTable[dsCorvel][12]);
        ReadRow = -1;
        MotorSelTransparentButton->setVisible(true);
    } else {
        for (int i = 0; i <= n; ++i) {
            ParaProStringGrid->SetCellEx(cPrNo, i + 1, known ? PrNoTable[series][i] : QString());
            ParaProStringGrid->SetCellEx(cRegister, i + 1, known ? RegisterTable[series][i] : QString());
        }
        ReadRow = 0;
        MotorSelTransparentButton->setVisible(false);
    }
    TuneParaComboBox->setCurrentIndex(-1);
    FillMethodList();
    TuneParaComboBox->setCurrentIndex(-1);
    TuneDesLabel->clear();
    TuneTransparentButton->setEnabled(false);
    Image1->setGeometry(Panel4->contentsRect());
    Image1->setPixmap(drivePicture.isNull() ? drivePicture
                                            : drivePicture.scaled(Image1->size(), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
    ParaProStringGrid->SetRowCountEx(n + 1);
    tuning_ = false;
    refused_.clear();
    RdTimer->start();
}

void TAutoTuningForm::StopAll()
{
    RdTimer->stop();
    WrTimer->stop();
    MonitorTimer->stop();
    tuning_ = false;
    // What is queued stays: the launcher hands the link back with it, dropping the reads and
    // sending a write or STOP still queued once.
}

void TAutoTuningForm::StopReads()
{
    StopAll();
}

void TAutoTuningForm::LinkRestarted()
{
    // A limit passed and its STOP not yet given: the link sends it once ahead of its new start.
    if (StopDue())
        StopDrive();
    RdTimer->stop();
    WrTimer->stop();
    MonitorTimer->stop();
    tuning_ = false;
    SetButtons(true);
    ParaProStringGrid->setEnabled(true);
    TuneParaComboBox->setEnabled(true);
    TuneTransparentButton->setEnabled(TuneParaComboBox->currentIndex() > 0);
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

windowtexts::WindowTexts TAutoTuningForm::LanguageControls()
{
    return {this,
            {TuneTransparentButton, MotorSelTransparentButton, ReadTransparentButton,
             WriteTransparentButton, ExitTransparentButton},
            {GaLED1, GaLED2, GaLED3, Label4, GaLED5}};
}

FORMTEXTS TAutoTuningForm::LanguageTexts()
{
    FORMTEXTS t = windowtexts::Gather(LanguageControls());
    for (int i = 0; i < 2; ++i)
        t.Label[5 + i] = MethodDescTexts[i];
    for (int i = 0; i < 3; ++i)
        t.Label[7 + i] = MotorMethodDescTexts[i];
    for (int i = 0; i < 3; ++i)
        t.Label[10 + i] = MethodItemTexts[i];
    for (int i = 0; i < 4; ++i)
        t.Label[13 + i] = MotorMethodItemTexts[i];
    return t;
}

void TAutoTuningForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, LanguageControls());
    TakeMethodTexts(t);
    FillMethodList();
    // The chosen method's description beside the list follows the language as the list does.
    if (TuneParaComboBox->currentIndex() > 0)
        TuneDesLabel->setText(MethodDescription(TuneParaComboBox->currentIndex()));
}
