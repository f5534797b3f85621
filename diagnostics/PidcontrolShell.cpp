// What the main window asks of the PID window when it opens and closes it, and when the link
// starts over.
#include "diagnostics/Pidcontrol.h"

#include "app/MainForm.h"
#include "app/WindowTexts.h"
#include "app/texts/LanguageFile.h"
#include "components/gauges/controls/Galed.h"
#include "components/grid/core/Progrid.h"
#include "components/ui/Transbtn.h"
#include "diagnostics/TuningRows.h"
#include "project/Initial.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

using namespace tuningrows;

void TPIDForm::PrepareForSeries(int series)
{
    series_ = series;
    const bool known = series >= 0 && series < SeriesRows;
    // A series outside the tables has no rows, and a table's count never reaches past it.
    const int n = known ? std::clamp(int(ParaCount[series]), 0, TableEntries) : 0;
    for (int i = 0; i < n; ++i) {
        ParaProStringGrid->SetCellEx(cPrNo, i + 1, PrNoTable[series][i]);
        ParaProStringGrid->SetCellEx(cRegister, i + 1, RegisterTable[series][i]);
    }
    ParaProStringGrid->SetRowCountEx(n + 1);
    PIDImage->setPixmap(PIDPictureOf(series)->pixmap());
    ReadRow = 0;
    RunStopRequest = 0;
    pollSent_ = false;
    ShowCase(1);
    RdTimer->start();
}

// What is queued stays: the launcher hands the link back with it, dropping the reads and
// sending a RUN or STOP the user gave once.
void TPIDForm::StopAll()
{
    RdTimer->stop();
    WrTimer->stop();
    MonitorTimer->stop();
}

void TPIDForm::StopReads()
{
    StopAll();
}

void TPIDForm::LinkRestarted()
{
    RdTimer->stop();
    if (WrTimer->isActive()) {
        const int last = ParaProStringGrid->RowCount() - 1;
        if (writtenRow_ > 0) {
            refused_ << ParaProStringGrid->GetCellEx(tuningrows::cPrNo, writtenRow_);
            WriteNotConfirmed(writtenRow_, true);
        }
        for (int row = ReadRow + 1; row <= last; ++row) {
            refused_ << ParaProStringGrid->GetCellEx(tuningrows::cPrNo, row);
            WriteNotConfirmed(row, false);
        }
        writtenRow_ = 0;
        writeCutOff_ = true;
    }
    WrTimer->stop();
    MonitorTimer->stop();
    for (TTransparentButton* b : {RUNTransparentButton, STOPTransparentButton, ReadTransparentButton,
                                  WriteTransparentButton, ExitTransparentButton})
        b->setEnabled(true);
    if (InitialForm && InitialForm->isVisible())
        InitialForm->close();
}

windowtexts::WindowTexts TPIDForm::LanguageControls()
{
    return {this,
            {RUNTransparentButton, STOPTransparentButton, ReadTransparentButton,
             WriteTransparentButton, ExitTransparentButton},
            {TroubleGaLED, Case1GaLED, Case2GaLED, Case3GaLED, Case4GaLED, PIDGaLED, RUNGaLED,
             STOPGaLED, JOGGaLED, FWDGaLED, REVGaLED}};
}

FORMTEXTS TPIDForm::LanguageTexts()
{
    FORMTEXTS t = windowtexts::Gather(LanguageControls());
    const QPlainTextEdit* const memos[] = {Case1Memo, Case2Memo, Case3Memo, Case4Memo};
    for (int i = 0; i < 4; ++i)
        t.Label[11 + i] = memos[i]->toPlainText().remove(QLatin1Char('\n'));
    return t;
}

void TPIDForm::ApplyLanguage(const FORMTEXTS& t)
{
    windowtexts::Apply(t, LanguageControls());
    QPlainTextEdit* const memos[] = {Case1Memo, Case2Memo, Case3Memo, Case4Memo};
    for (int i = 0; i < 4; ++i)
        SetNote(memos[i], t.Label[11 + i]);
}

void TPIDForm::SetNote(QPlainTextEdit* memo, const QString& text)
{
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setPlainText(text);
    int longest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = qMax(longest, memo->fontMetrics().horizontalAdvance(word));
    // The document's margins on both sides and the frame's.
    const int margins = 2 * (int(memo->document()->documentMargin()) + memo->frameWidth()) + 2;
    memo->setMinimumWidth(longest + margins);
}
