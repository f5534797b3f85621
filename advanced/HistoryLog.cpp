// The history log: lines kept oldest first, painted newest on top.
#include "advanced/HistoryLog.h"

#include "platform/Colors.h"
#include "platform/SystemPalette.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

THistoryLog::THistoryLog(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    // The viewport is filled before paintEvent runs, so painting only has to add the text and the
    // bar of the selected line.
    viewport()->setAutoFillBackground(true);
    // The lines are drawn in the link's fixed colours (black, purple, red): their background is
    // the fixed window colour, never a desktop's.
    platform::SetColourPair(this, QPalette::Base, platform::ToQColor(platform::clWindow),
                            QPalette::Text, platform::ToQColor(platform::clWindowText));
    setFocusPolicy(Qt::StrongFocus);
    UpdateScrollBars();
}

void THistoryLog::InsertFirstLine(const QString& text)
{
    // The old top line is finished: the room its reply's appending left goes back.
    if (!FLines.empty())
        FLines.back().Text.squeeze();
    // Adding at the end leaves the indices of older lines alone, so FSelected stays on its line.
    FLines.push_back({text, Qt::black});
    // The width only grows until clear(), which saves measuring the old lines again.
    FWidestLine = qMax(FWidestLine, int(text.size()));
    // A reader scrolled down to older lines keeps them in view; at the top the new line shows.
    const int scrolled = verticalScrollBar()->value();
    // The range has to grow before the position moves, or the scroll bar would cut the new value
    // off at its old maximum. With 100 lines and 20 rows in view the range ends at 80; a reader at
    // 80 needs 81 to keep the same lines in view.
    UpdateScrollBars();
    if (scrolled > 0)
        verticalScrollBar()->setValue(scrolled + 1);
    viewport()->update();
}

void THistoryLog::AppendToFirstLine(const QString& text, const QColor& colour, bool recolour)
{
    // Text that arrives while the log is empty gets a line of its own, so back() has something to
    // refer to.
    if (FLines.empty())
        FLines.push_back({QString(), Qt::black});
    Entry& top = FLines.back();
    top.Text += text;
    if (recolour)
        top.Colour = colour;
    FWidestLine = qMax(FWidestLine, int(top.Text.size()));
    UpdateScrollBars();
    viewport()->update();
}

void THistoryLog::clear()
{
    FLines.clear();
    FWidestLine = 0;
    FSelected = -1;
    UpdateScrollBars();
    viewport()->update();
}

QString THistoryLog::Line(int i) const
{
    // At() does not check its index, so the range is checked here; outside it the result is an
    // empty text.
    return i >= 0 && i < LineCount() ? At(i).Text : QString();
}

QColor THistoryLog::LineColour(int i) const
{
    return i >= 0 && i < LineCount() ? At(i).Colour : QColor();
}

QString THistoryLog::toPlainText() const
{
    QString all;
    for (auto it = FLines.rbegin(); it != FLines.rend(); ++it) {
        if (it != FLines.rbegin())
            all += QLatin1Char('\n');
        all += it->Text;
    }
    return all;
}

int THistoryLog::RowHeight() const
{
    return fontMetrics().height();
}

void THistoryLog::UpdateScrollBars()
{
    // Both limits keep the value at one or more, even for a viewport of no height.
    const int rows = qMax(1, viewport()->height() / qMax(1, RowHeight()));
    verticalScrollBar()->setPageStep(rows);
    // 100 lines with 20 rows in view give 0 to 80; a log that fits gives 0 to 0.
    verticalScrollBar()->setRange(0, qMax(0, LineCount() - rows));
    // An estimate from the width of "0", not a measurement; the 8 pixels leave room for the margin
    // of 4 used in painting.
    const int width = FWidestLine * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 8;
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
}

void THistoryLog::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void THistoryLog::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const int h = RowHeight();
    const int first = verticalScrollBar()->value();
    const int x = 4 - horizontalScrollBar()->value();
    for (int row = 0, i = first; i < LineCount() && row * h < viewport()->height(); ++row, ++i) {
        const QRect rect(0, row * h, viewport()->width(), h);
        // Rows count from the newest line, FSelected from the oldest: of 10 lines, row index 2 is
        // entry 7.
        const bool selected = int(FLines.size()) - 1 - i == FSelected;
        if (selected)
            painter.fillRect(rect, palette().highlight());
        painter.setPen(selected ? palette().highlightedText().color() : At(i).Colour);
        painter.drawText(rect.translated(x, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         At(i).Text);
    }
}

void THistoryLog::mousePressEvent(QMouseEvent* event)
{
    // The scroll value is the line at the top of the view. Scrolled to 5 with rows 16 pixels high,
    // a click at 40 gives 5 + 2 = 7.
    const int i = verticalScrollBar()->value() + int(event->position().y()) / qMax(1, RowHeight());
    // A click below the last line removes the selection.
    FSelected = i < LineCount() ? LineCount() - 1 - i : -1;
    viewport()->update();
    QAbstractScrollArea::mousePressEvent(event);
}

void THistoryLog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        // With no line selected the clipboard keeps its content, though the key still counts as
        // handled.
        if (FSelected >= 0)
            QApplication::clipboard()->setText(FLines[size_t(FSelected)].Text);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        QApplication::clipboard()->setText(toPlainText());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
