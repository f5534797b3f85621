#pragma once
// The main window's history pane as the link tests read it: its text, how often a message stands
// in it, its messages without the time each line begins with, and bytes received spelled as the
// history spells them (worked out here, not by the program's own code, so that a test checks it).
#include "app/MainForm.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString History()
{
    return MainForm->MessageMemo->toPlainText();
}

inline int HistoryCount(const QString& text)
{
    return int(History().count(text));
}

// One line of the history without the time it begins with: its message.
inline QString HistoryMessage(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1String(" > "));
    return at < 0 ? line : line.mid(at + 3);
}

// The history's messages, without the time each line begins with.
inline QStringList HistoryLines()
{
    QStringList messages;
    for (const QString& line : History().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << HistoryMessage(line);
    return messages;
}

// Those of `lines` that begin with `text`.
inline QStringList HistoryLinesFrom(const QStringList& lines, const QString& text)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(text))
            found << line;
    return found;
}

// Bytes received as the history spells them: RTU in hex, ASCII as characters with the control
// characters in hex.
inline QString Spelled(const QByteArray& bytes, bool rtu)
{
    if (rtu)
        return QString::fromLatin1(bytes.toHex().toUpper());
    QString text;
    for (const char c : bytes)
        text += quint8(c) < 0x21 || quint8(c) >= 0x80
            ? QStringLiteral("\\x") + QString::fromLatin1(QByteArray(1, c).toHex().toUpper())
            : QString(QLatin1Char(c));
    return text;
}

} // namespace testsupport
