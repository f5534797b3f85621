// The record chart of page A: up to four status values drawn as lines while a status run goes
// and the record page shows, the newest points kept in view, the channel lists and colours.
#include "advanced/Advance.h"

#include "components/grid/core/Progrid.h"
#include "platform/Colors.h"
#include "platform/SystemPalette.h"
#include "platform/DialogService.h"

#include <QChart>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <algorithm>

namespace {

// "Point of frame": a positive whole number, else the last good one.
int PointsOf(const QString& text, int last)
{
    bool ok = false;
    const int w = text.trimmed().toInt(&ok, 10);
    return ok && w > 0 ? w : last;
}

} // namespace

void TAdvanceForm::RebuildChannelLists()
{
    QStringList items {QStringLiteral("-- Please Select --")};
    for (int r = 1; r < ProStringGrid1->RowCount(); ++r) {
        const QString name = ProStringGrid1->Cells(2, r);
        if (name.isEmpty())
            break;
        items << name;
    }
    for (QComboBox* list : ChComboBox) {
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(0);
    }
}

void TAdvanceForm::FeedChart(const quint16* values, int shown)
{
    FPointsInView = PointsOf(PointLabeledEdit->text(), FPointsInView);
    // An endless run keeps the newest points only; the view never needs more than w + 1.
    const int keep = std::max(10000, FPointsInView + 1);
    double maxX = -1;
    for (int k = 0; k < 4; ++k) {
        const int row = ChComboBox[k]->currentIndex();
        Series[k]->setVisible(row > 0);
        if (row <= 0 || row > shown)
            continue;
        const double y = StatusChartValue(values[row - 1], ProStringGrid1->Cells(5, row));
        Series[k]->append(FChartX[k], y);
        if (Series[k]->count() > keep)
            Series[k]->removePoints(0, Series[k]->count() - keep);
        maxX = std::max(maxX, FChartX[k]);
        FChartX[k] += 1;
    }
    if (maxX < 0)
        return;
    // The newest w positions in view: min 0 until there are that many.
    const double w = FPointsInView;
    Chart1XAxis->setRange(maxX - w < 0 ? 0 : maxX - w, maxX);
    double lo = 0, hi = 0;
    bool any = false;
    for (QLineSeries* s : Series) {
        if (!s->isVisible())
            continue;
        for (int i = std::max(0, int(s->count()) - FPointsInView - 1); i < s->count(); ++i) {
            const QPointF p = s->at(i);
            if (p.x() < Chart1XAxis->min())
                continue;
            lo = any ? std::min(lo, p.y()) : p.y();
            hi = any ? std::max(hi, p.y()) : p.y();
            any = true;
        }
    }
    if (any)
        Chart1YAxis->setRange(lo - 1, hi + 1);
}

void TAdvanceForm::ClearChartButtonClick(QObject*)
{
    for (int k = 0; k < 4; ++k) {
        Series[k]->clear();
        FChartX[k] = 0;
    }
    Chart1XAxis->setRange(0, 20);
}

void TAdvanceForm::ChPanelClick(int channel)
{
    if (platform::DialogService::Scripted())
        return;
    const QColor colour = QColorDialog::getColor(Series[channel]->pen().color(), this);
    if (!colour.isValid())
        return;
    QPen pen = Series[channel]->pen();
    pen.setColor(colour);
    Series[channel]->setPen(pen);
    ChPanel[channel]->setStyleSheet(platform::FillWithTextStyle(colour));
}
