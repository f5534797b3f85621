// The receive monitor's memo, bounded to its last lines with a note of those dropped.
#include "advanced/MonitorMemo.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TMonitorMemo::TMonitorMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // An undo history would keep every line ever shown and every line dropped.
    setUndoRedoEnabled(false);
}

QString TMonitorMemo::DroppedNote(qint64 dropped)
{
    // Thousands grouped by commas whatever the desktop's locale.
    return QStringLiteral("... ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(dropped)
         + QStringLiteral(" earlier lines dropped");
}

int TMonitorMemo::LineCount() const
{
    const QTextDocument* doc = document();
    if (doc->isEmpty())
        return 0;
    return doc->blockCount() - (dropped_ > 0 ? 1 : 0);
}

void TMonitorMemo::AppendLines(const QString& text)
{
    appendPlainText(text);
    DropOldest();
}

void TMonitorMemo::ClearLines()
{
    dropped_ = 0;
    setPlainText(QString());
}

void TMonitorMemo::SetMaximumLines(int lines)
{
    maximumLines_ = std::max(1, lines);
    DropOldest();
}

void TMonitorMemo::DropOldest()
{
    const int excess = LineCount() - maximumLines_;
    if (excess <= 0)
        return;
    QTextDocument* doc = document();
    const int first = dropped_ > 0 ? 1 : 0;  // the note line stays
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.setPosition(doc->findBlockByNumber(first).position());
    cursor.setPosition(doc->findBlockByNumber(first + excess).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const bool noted = dropped_ > 0;
    dropped_ += excess;
    cursor.setPosition(0);
    if (noted) {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(DroppedNote(dropped_));
    } else {
        cursor.insertText(DroppedNote(dropped_) + QLatin1Char('\n'));
    }
    cursor.endEditBlock();
}
