/*
 * Shows a row of sunken labels as a status bar, one of them stretching while the others keep a
 * fixed width. `panels` and `fitTexts` share one index, and `fillPanel` decides whether a width is
 * set as fixed or as a minimum. Text and font changes pass through Refit, which renews the width
 * of a fixed panel that has texts to fit. The bar filters its panels' events, so a docked widget
 * is moved along whenever its panel moves or changes size. Calls with a panel index out of range
 * do nothing or return an empty value.
 */
#include "app/design/StatusBar.h"

#include <QEvent>
#include <QFontMetrics>

namespace {
// Room between a panel's sunken frame and its text or docked widget.
constexpr int kPanelPadding = 5;
} // namespace

TStatusBar::TStatusBar(const QList<int>& widths, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    // An empty list gives -1, meaning no fill panel.
    fillPanel = int(widths.size()) - 1;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const bool fill = i == fillPanel;
        if (fill)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        addPermanentWidget(panel, fill ? 1 : 0);
        panel->installEventFilter(this);
        panels << panel;
    }
    // One empty list per panel, so that Refit can index it for every valid panel.
    fitTexts.resize(panels.size());
}

QString TStatusBar::PanelText(int i) const
{
    return i >= 0 && i < panels.size() ? panels[i]->text() : QString();
}

void TStatusBar::SetPanelText(int i, const QString& text)
{
    if (i < 0 || i >= panels.size())
        return;
    panels[i]->setText(text);
    Refit(i);
}

int TStatusBar::PanelWidth(int i) const
{
    return i >= 0 && i < panels.size() ? panels[i]->width() : 0;
}

void TStatusBar::SetPanelWidth(int i, int width)
{
    if (i < 0 || i >= panels.size())
        return;
    if (IsFixed(i))
        panels[i]->setFixedWidth(width);
    else
        panels[i]->setMinimumWidth(width);
}

void TStatusBar::SetPanelAlignment(int i, Qt::Alignment alignment)
{
    if (i >= 0 && i < panels.size())
        panels[i]->setAlignment(alignment);
}

QRect TStatusBar::PanelGeometry(int i) const
{
    return i >= 0 && i < panels.size() ? panels[i]->geometry() : QRect();
}

int TStatusBar::PanelWidthFor(int i, const QStringList& texts) const
{
    if (i < 0 || i >= panels.size())
        return 0;
    const QFontMetrics metrics(panels[i]->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Counts frame, margin and padding on both sides: a widest text of 60 pixels with a frame of 1
    // and no margin needs 60 + 2 * (1 + 0 + 5) = 72.
    return widest + 2 * (panels[i]->frameWidth() + panels[i]->margin() + kPanelPadding);
}

void TStatusBar::FitPanelToTexts(int i, const QStringList& texts)
{
    if (i < 0 || i >= panels.size())
        return;
    fitTexts[i] = texts;
    Refit(i);
}

void TStatusBar::Refit(int i)
{
    // The fill panel's width belongs to the layout; its texts stay stored and count again once it
    // is fixed.
    if (fitTexts[i].isEmpty() || !IsFixed(i))
        return;
    // The text on show is measured too, so one wider than the listed texts widens the panel, and a
    // shorter one later lets it shrink back.
    const int width = PanelWidthFor(i, fitTexts[i] + QStringList {panels[i]->text()});
    if (width != panels[i]->minimumWidth() || width != panels[i]->maximumWidth())
        panels[i]->setFixedWidth(width);
}

void TStatusBar::SetFillPanel(int i)
{
    if (i < 0 || i >= panels.size() || i == fillPanel)
        return;
    if (fillPanel >= 0) {
        QLabel* old = panels[fillPanel];
        // Read before the panel leaves the bar; the minimum counts where the layout has not yet
        // given it that much.
        const int width = std::max(old->width(), old->minimumWidth());
        removeWidget(old);
        old->setFixedWidth(width);
        // Goes back at its own index, which keeps the panels in order. removeWidget hides what it
        // removes, hence the show() after it.
        insertPermanentWidget(fillPanel, old, 0);
        old->show();
    }
    QLabel* fill = panels[i];
    removeWidget(fill);
    // Lifts the limits setFixedWidth left, or the stretch could not widen the panel.
    fill->setMinimumWidth(0);
    fill->setMaximumWidth(QWIDGETSIZE_MAX);
    // A label keeps the least size it had as a fixed panel in its size hints: the fill panel's
    // hints must not count, or the bar asks for its old width still.
    fill->setSizePolicy(QSizePolicy::Ignored, fill->sizePolicy().verticalPolicy());
    insertPermanentWidget(i, fill, 1);
    fill->show();
    fillPanel = i;
}

void TStatusBar::DockOnPanel(int i, QWidget* widget)
{
    if (i < 0 || i >= panels.size() || !widget)
        return;
    dockPanel = i;
    docked = widget;
    widget->setParent(this);
    QLabel* panel = panels[i];
    // Sized for the widget as it is now: 100 pixels wide with a frame of 1 gives 100 + 2 * (1 + 5)
    // = 112. On the fill panel this is only a minimum.
    SetPanelWidth(i, widget->width() + 2 * (panel->frameWidth() + kPanelPadding));
    panel->setMinimumHeight(widget->height() + 2 * (panel->frameWidth() + 1));
    // The widget and the panel are siblings in the bar, so it must be raised to lie above the
    // label.
    widget->raise();
    PlaceDocked();
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // A panel's font follows the bar's and the desktop's: a panel sized to its texts follows it.
    if (event->type() == QEvent::FontChange) {
        // The pointer is only compared, so an object that is no panel simply gives -1.
        const qsizetype i = panels.indexOf(static_cast<QLabel*>(watched));
        if (i >= 0)
            Refit(int(i));
    }
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && dockPanel >= 0 && watched == panels[dockPanel])
        PlaceDocked();
    return QStatusBar::eventFilter(watched, event);
}

void TStatusBar::PlaceDocked()
{
    // `docked` becomes null by itself when the widget is deleted.
    if (!docked || dockPanel < 0)
        return;
    // Panel and widget share the bar as parent, so the geometry needs no mapping.
    const QRect panel = panels[dockPanel]->geometry();
    QRect place(QPoint(0, 0), docked->size());
    place.moveCenter(panel.center());
    docked->move(place.topLeft());
}
