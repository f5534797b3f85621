// The hints the grid shows when the pointer rests: an anchor's target, a cell comment at the
// cell's top-right corner, a cell's text when it is wider than its column, and whatever
// GetCellHint makes of them.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/SystemPalette.h"

#include <QHelpEvent>
#include <QLabel>

void TProStringGrid::ShowHintProc(QString& HintStr, bool& CanShow, TGridHintInfo& HintInfo)
{
    HintInfo.HintColor = HintColor();
    const QPoint at = HintInfo.CursorPos;
    QPoint pos = at;
    const TGridCoord c = MouseCoord(at.x(), at.y());
    if (c.X >= 0 && c.Y >= 0) {
        FMouseState.HintCell = c;
        const QRect r = CellRect(c.X, c.Y);
        HintInfo.CursorRect = r;
        const int real = RemapCol(c.X);
        const QString text = Cells(real, c.Y);
        // Hints of anything else in the cell stand below it, clear of the pointer.
        pos = QPoint(r.left(), r.top() + r.height() + 6);
        QString comment;
        if (AnchorHint() && URLShow() && IsURL(text)) {
            QString anchor = text;
            if (OnAnchorHint)
                OnAnchorHint(this, c.Y, real, anchor);
            HintStr = anchor;
        } else if (IsComment(real, c.Y, comment)) {
            HintStr = comment;
            pos = QPoint(r.left() + r.width(), r.top());
        } else if (c.X >= FixedCols() && c.Y >= FixedRows() && (HintShowCells() || HintShowLargeText())
                   && !text.isEmpty()) {
            // With HintShowLargeText only a text its column cuts shows.
            const bool show = HintShowLargeText() ? GetCellTextSize(real, c.Y, false).width() > ColWidths(c.X)
                                                  : true;
            if (show) {
                HintStr = HTMLHint() ? text : HTMLStrip(text);
                pos = r.topLeft();
            }
        }
        GetCellHint(real, c.Y, HintStr);
    }
    HintInfo.HintPos = viewport()->mapToGlobal(pos);
    CanShow = !HintStr.isEmpty();
}

bool TProStringGrid::CMHintShow(QHelpEvent* event)
{
    QString hint = toolTip();
    bool canShow = true;
    TGridHintInfo info;
    info.CursorPos = event->pos();
    ShowHintProc(hint, canShow, info);
    if (!canShow) {
        if (FCellHint)
            FCellHint->hide();
        HideHTMLHint();
        event->ignore();
        return true;
    }
    if (ShowHTMLHint(hint, info))
        return true;
    QLabel* label = HintLabel(FCellHint);
    // The hint's text is the tool tips' fixed text colour, set with the hint's colour.
    platform::SetColourPair(label, QPalette::Window, GridQColor(info.HintColor),
                            QPalette::WindowText, platform::ToQColor(platform::clInfoText));
    label->setText(hint);
    label->adjustSize();
    label->move(info.HintPos);
    label->show();
    return true;
}
