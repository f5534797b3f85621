// Construction-time hooks of TProStringGrid: window creation, loading, bounds and the footer.
#include "components/grid/core/Progrid.h"

#include "platform/ShownTimer.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

// Prepares the grid in stages and keeps its footer strip in step with its size. The first show
// runs CreateWnd, which sets FWindowCreated so that later shows skip it, while the window hooks
// are installed at each show. Loaded applies stored settings that depend on the finished property
// values, such as the look colours and the column widths. UpdateFooterPanel is shared by window
// creation and resizing, and does nothing until both footer objects exist.
void TProStringGrid::CreateWnd()
{
    FWindowCreated = true;
    UpdateFooterPanel();
    if (FColumnSize->Save())
        LoadColSizes();
    FBlinkTimer = new QTimer(this);
    FBlinkTimer->setInterval(500);
    connect(FBlinkTimer, &QTimer::timeout, this, [this] { BlinkTimerTick(); });
    // Cells blink only where they are seen: a hidden grid's timer waits for it to show again.
    platform::RunWhileShown(FBlinkTimer, this);
}

void TProStringGrid::showEvent(QShowEvent* event)
{
    TBaseGrid::showEvent(event);
    if (!FWindowCreated)
        CreateWnd();
    InstallWindowHooks();
}

void TProStringGrid::Loaded()
{
    ShowColumnHeaders();
    ShowRowHeaders();
    DragDropLoaded();
    if (FLook == glZor) {
        FLookColor = 0xC0C0C0;
        FLookColorTo = 0xFFFFFF;
        if (FPopupButton) {
            FPopupButton->ColorStart = FLookColor;
            FPopupButton->ColorEnd = FLookColorTo;
        }
    }
    if (FColumnSize->Save())
        LoadColSizes();
    FRememberedFixedRows = FixedRows();
    FRememberedRowHeight = DefaultRowHeight();
    if (HasOption(goAlwaysShowEditor)) {
        FNavigation->SetAlwaysEdit(true);
        SetOptions(Options() & ~goAlwaysShowEditor);
    }
}

void TProStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    int height = AHeight;
    // Rounding to whole rows waits while an update is open, and the row height test also keeps the
    // modulo below from dividing by zero.
    if (IntegralHeight() && FUpdateCount == 0 && DefaultRowHeight() >= 1) {
        const int s = VisibleColCount() + FixedCols() < ColCount()
                          ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                          : 0;
        const int b = BorderStyle() == bsSingle ? 2 : 0;
        const int h = AHeight - s - b;
        height = h - (h % DefaultRowHeight()) + s + 2 * b;
    }
    setGeometry(ALeft, ATop, AWidth, height);
}

void TProStringGrid::Invalidate()
{
    // The flag swallows a single call and clears itself, so the next Invalidate repaints again.
    if (FSkipInvalidate) {
        FSkipInvalidate = false;
        return;
    }
    InvalidateGrid();
}

void TProStringGrid::resizeEvent(QResizeEvent* event)
{
    TBaseGrid::resizeEvent(event);
    WMSize();
    UpdateFooterPanel();
    if (OnResize)
        OnResize(this);
}

void TProStringGrid::SizeChanged(int oldColCount, int oldRowCount)
{
    TBaseGrid::SizeChanged(oldColCount, oldRowCount);
    SetDisplRowCount(RowCount());
    StretchOnSizeChange();
    CloseEditControlOutside();
}

void TProStringGrid::UpdateFooterPanel()
{
    if (!FFooterPanel || !FFloatingFooter)
        return;
    const bool visible = FFloatingFooter->Visible();
    const int height = visible ? std::max(0, FFloatingFooter->Height() - 1) : 0;
    // The margin is set before the viewport geometry is read, because the panel goes into the
    // strip the margin frees below it. A footer 21 high gives a margin and a panel of 20.
    setViewportMargins(0, 0, 0, height);
    const QRect vr = viewport()->geometry();
    FFooterPanel->setGeometry(vr.left(), vr.top() + vr.height(), vr.width(), height);
    FFooterPanel->setVisible(visible && height > 0);
    FFooterPanel->update();
}
