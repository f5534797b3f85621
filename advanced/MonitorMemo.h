#pragma once
// The receive monitor's memo: the lines the monitor cut from the received bytes, kept for a
// shift without growing for ever. It holds the last MaximumLines() lines (100,000 unless a caller
// sets another bound); older lines are dropped, and while any were dropped its first line says
// how many ("... 12,345 earlier lines dropped"), so that what it shows and what Save writes (its
// whole text) tell the reader that the start is missing. It keeps no undo history.
#include <QPlainTextEdit>

class TMonitorMemo : public QPlainTextEdit {
public:
    static constexpr int DefaultMaximumLines = 100000;

    explicit TMonitorMemo(QWidget* parent = nullptr);

    // Adds one or more lines (separated by line feeds) at the end, dropping the oldest beyond the
    // bound.
    void AppendLines(const QString& text);
    // Empties the memo and forgets the dropped count.
    void ClearLines();

    int MaximumLines() const { return maximumLines_; }
    // At least 1; lines beyond a lower bound are dropped at once.
    void SetMaximumLines(int lines);
    qint64 DroppedLines() const { return dropped_; }
    // Received lines held now, the note line not counted.
    int LineCount() const;
    // The note line's text for a count of dropped lines.
    static QString DroppedNote(qint64 dropped);

private:
    void DropOldest();

    int maximumLines_ = DefaultMaximumLines;
    qint64 dropped_ = 0;
};
