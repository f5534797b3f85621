// The grid's scroll bars: hints while a thumb is dragged, whether the cells follow the thumb,
// proportional thumbs and the stored flat-bar settings (no flat-bar library here).
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"

#include <QCursor>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

// Computes the visible share of the normal lines and turns it into a thumb. Fixed 20, Total 400,
// Client 220 give a ratio of 200 / 400 = 0.5, Max = 127.5 / 0.5 = 255 and Page = 129. With Before
// 90 the position is 90 / 180 * 128 = 64.
TProportionalScroll ProportionalScroll(qint64 Fixed, qint64 Total, qint64 Before, int Client, bool Vertical)
{
    TProportionalScroll s;
    if (Total <= 0)
        return s;
    // A client smaller than the fixed part shows no normal line: the thumb is as small as it gets.
    const double ratio = std::max(0.0, double(Client - Fixed) / double(Total));
    // Besides meaning that everything fits, this keeps 1 - ratio away from zero in the division
    // below.
    if (ratio >= 0.9999)
        return s;
    s.Proportional = true;
    s.Max = int(std::trunc((127.0 + ratio) / (1.0 - ratio)));
    s.Page = s.Max - 126;
    // Total can be at most Client here when the normal lines would fit without the fixed part; the
    // test also keeps the divisor positive. Scrolled to the end the quotient reaches 128, hence
    // the clamp to 127.
    if (Total > Client)
        s.Position = std::clamp(int(std::trunc(double(Before) / double(Total - Client) * 128.0)), 0, 127);
    else
        s.Position = Vertical ? 127 : -1;
    return s;
}

// Qt draws a thumb of share step / (range + step); solved for step, that is share * range / (1 -
// share). Max 255, Page 129 and BarMax 100 give a share of 0.504 and a step of 102. For figures
// from ProportionalScroll, Max + 1 - Page is 127, so the divisor cannot be zero.
int ProportionalPageStep(const TProportionalScroll& S, int BarMax)
{
    if (!S.Proportional || BarMax <= 0)
        return 1;
    const double share = double(S.Page) / double(S.Max + 1);
    return std::max(1, int(std::lround(share * BarMax / (1.0 - share))));
}

void TProStringGrid::InitScrollBars()
{
    // A second call must not connect again, or each slot would run twice per signal.
    if (FScrollBarsWired)
        return;
    FScrollBarsWired = true;
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        connect(bar, &QScrollBar::sliderMoved, this, [this, o](int v) { ScrollThumbMoved(o, v); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { ScrollThumbReleased(); });
        // What a scroll ends with: a check box under the cursor takes no editor, and the footer
        // follows the columns.
        connect(bar, &QScrollBar::valueChanged, this, [this, o] {
            if (EditorMode() && HasCheckBox(RemapCol(Col()), Row()))
                HideEditor();
            if (o == Qt::Horizontal)
                UpdateFooter();
        });
    }
    ApplyThumbTracking();
}

// Without tracking Qt holds back valueChanged until the thumb is released, but still sends
// sliderMoved, so the hint follows the drag either way.
void TProStringGrid::ApplyThumbTracking()
{
    const bool follow = FScrollSynch || HasOption(goThumbTracking);
    horizontalScrollBar()->setTracking(follow);
    verticalScrollBar()->setTracking(follow);
}

void TProStringGrid::SetScrollSynch(bool Value)
{
    FScrollSynch = Value;
    ApplyThumbTracking();
}

// Shows or refreshes the hint for the dragged bar. The number counts the fixed lines in: bar value
// 5 with 1 fixed row gives "Row : 6".
void TProStringGrid::ScrollThumbMoved(Qt::Orientation Bar, int Value)
{
    const bool vertical = Bar == Qt::Vertical;
    if (!ScrollHintsFor(FScrollHints, vertical))
        return;
    const int n = ScrollHintLine(Value, vertical ? FixedRows() : FixedCols());
    QString text = (vertical ? QStringLiteral("Row : ") : QStringLiteral("Col : ")) + QString::number(n);
    if (OnScrollHint)
        OnScrollHint(this, n, text);
    // One label is made at the first hint and reused by later drags; as a child of the grid it is
    // deleted with it. It shows without activating, so the keyboard focus stays where it was.
    if (!FScrollHintWindow) {
        auto* label = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setAutoFillBackground(true);
        label->setMargin(2);
        label->setWordWrap(true);
        FScrollHintWindow = label;
    }
    // The cast is unchecked: FScrollHintWindow must hold nothing but a QLabel.
    auto* label = static_cast<QLabel*>(FScrollHintWindow);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, GridQColor(HintColor()));
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setText(text);
    // The text laid out for at most 100 pixels, right of the pointer.
    const QRect box = label->fontMetrics().boundingRect(QRect(0, 0, 100, 0), Qt::TextWordWrap, text);
    // The margin counts on both sides, plus 2 pixels of width: a 60 x 15 text box with margin 2
    // gives a label of 66 x 19.
    label->resize(box.width() + 2 * label->margin() + 2, box.height() + 2 * label->margin());
    label->move(QCursor::pos() + QPoint(10, 0));
    label->show();
    FScrollHintShowing = true;
}

void TProStringGrid::ScrollThumbReleased()
{
    // Still null if the drag showed no hint, for instance with hints off for that bar.
    if (FScrollHintWindow)
        FScrollHintWindow->hide();
    FScrollHintShowing = false;
}

void TProStringGrid::SetScrollType(TScrollType Value)
{
    if (Value == FScrollType)
        return;
    FScrollType = Value;
    // Both flat types run the set-up and then the update; changing to another type ends the flat
    // state. UpdateType follows in either case, with the new type already stored.
    if (Value == ssFlat || Value == ssEncarta) {
        FlatInit();
        FlatUpdate();
    } else {
        FlatDone();
    }
    UpdateType();
}

void TProStringGrid::SetScrollColor(TColor Value)
{
    FScrollColor = Value;
    UpdateColor();
}

void TProStringGrid::SetScrollWidth(int Value)
{
    FScrollWidth = Value;
    UpdateWidth();
}

void TProStringGrid::SetScrollProportional(bool Value)
{
    FScrollProportional = Value;
    // The flat state is ended only for the normal type; a flat scroll type still needs it.
    if (!Value && FFlatInit && FScrollType == ssNormal)
        FlatDone();
    UpdateScrollBars(); // the standard thumbs, or the proportional ones
}

// Gathers the pixel figures for one axis. Subtracting the position of the first normal line takes
// the fixed part out, and one grid line width is added to each figure, so Before equals that
// width, not zero, when nothing is scrolled.
TProportionalScroll TProStringGrid::ScrollerFigures(bool Vertical) const
{
    const qint64 line = GridLineWidth();
    if (Vertical) {
        const qint64 fixed = line + RowPos(FixedRows());
        const qint64 total = line + RowPos(RowCount()) - RowPos(FixedRows());
        const qint64 before = line + RowPos(TopRow()) - RowPos(FixedRows());
        return ProportionalScroll(fixed, total, before, viewport()->height(), true);
    }
    const qint64 fixed = line + ColPos(FixedCols());
    const qint64 total = line + ColPos(ColCount()) - ColPos(FixedCols());
    const qint64 before = line + ColPos(LeftCol()) - ColPos(FixedCols());
    return ProportionalScroll(fixed, total, before, viewport()->width(), false);
}

// The bars keep counting whole lines, so that a click or a drag moves the view exactly; the
// proportional figures size the thumb.
void TProStringGrid::UpdateHScroller()
{
    if (!FScrollProportional)
        return;
    QScrollBar* bar = horizontalScrollBar();
    const TProportionalScroll s = ScrollerFigures(false);
    // If everything fits, the page step stays as it was.
    if (s.Proportional)
        bar->setPageStep(ProportionalPageStep(s, bar->maximum()));
    UpdateHScrollBar();
}

void TProStringGrid::UpdateVScroller()
{
    if (!FScrollProportional)
        return;
    QScrollBar* bar = verticalScrollBar();
    const TProportionalScroll s = ScrollerFigures(true);
    if (s.Proportional)
        bar->setPageStep(ProportionalPageStep(s, bar->maximum()));
    UpdateVScrollBar();
}

void TProStringGrid::ScrollBarsUpdated()
{
    // The base class goes first, because the two calls below size the page step from the bar's
    // maximum and need it as the base's update leaves it.
    TBaseGrid::ScrollBarsUpdated();
    UpdateHScroller();
    UpdateVScroller();
}
