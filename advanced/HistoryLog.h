#pragma once
// The advanced tool's history log: one line per exchange, the newest on top, each line in one
// colour (black, or the purple of a bad reply and the red of a time-out). A run adds a line per
// request for hours, so adding a line, finishing the top line and painting cost the same at the
// hundred-thousandth line as at the first: lines are kept oldest first in a plain array and
// painted from the end, only the rows in view. Caret, selection and copy are those of a read-only
// log: a click selects a line, Ctrl+C copies it, Ctrl+A copies nothing more than the whole log.
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <vector>

class THistoryLog : public QAbstractScrollArea {
public:
    explicit THistoryLog(QWidget* parent = nullptr);

    // A new top line in black.
    void InsertFirstLine(const QString& text);
    // Text added to the end of the top line; with `recolour` the whole line takes `colour`.
    void AppendToFirstLine(const QString& text, const QColor& colour, bool recolour);
    void clear();

    int LineCount() const { return int(FLines.size()); }
    // Line `i` counted from the top (0 = newest).
    QString Line(int i) const;
    QColor LineColour(int i) const;
    QString FirstLine() const { return LineCount() ? Line(0) : QString(); }
    // Every line, newest first, joined by line feeds.
    QString toPlainText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        QString Text;
        QColor Colour;
    };
    const Entry& At(int fromTop) const { return FLines[FLines.size() - 1 - size_t(fromTop)]; }
    int RowHeight() const;
    void UpdateScrollBars();

    std::vector<Entry> FLines; // oldest first
    int FWidestLine = 0;       // in characters, for the horizontal range
    int FSelected = -1;        // selected line, counted from the oldest
};
