/*
 * Builds a row of sunken labels from a list of widths and keeps them in panels, whose order gives
 * the index the other methods take. An index outside that list reads as empty text or zero width,
 * and setting through it does nothing.
 */
#include "app/StatusBar.h"

TStatusBar::TStatusBar(const QList<int>& widths, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const bool last = i + 1 == widths.size();
        // With widths 100, 50 and 80, panels 0 and 1 stay at 100 and 50, while panel 2 starts from
        // 80 and takes the spare room through its stretch of 1.
        if (last)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        addPermanentWidget(panel, last ? 1 : 0);
        panels << panel;
    }
}

QString TStatusBar::PanelText(int i) const
{
    return i >= 0 && i < panels.size() ? panels[i]->text() : QString();
}

void TStatusBar::SetPanelText(int i, const QString& text)
{
    if (i >= 0 && i < panels.size())
        panels[i]->setText(text);
}

int TStatusBar::PanelWidth(int i) const
{
    return i >= 0 && i < panels.size() ? panels[i]->width() : 0;
}

void TStatusBar::SetPanelWidth(int i, int width)
{
    if (i < 0 || i >= panels.size())
        return;
    // Keeps the constructor's split: a fixed width here would stop the last panel from filling the
    // bar.
    if (i + 1 == panels.size())
        panels[i]->setMinimumWidth(width);
    else
        panels[i]->setFixedWidth(width);
}

void TStatusBar::SetPanelAlignment(int i, Qt::Alignment alignment)
{
    if (i >= 0 && i < panels.size())
        panels[i]->setAlignment(alignment);
}
