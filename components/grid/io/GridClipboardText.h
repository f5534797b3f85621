#pragma once
// The clipboard's tab-separated text as a pure function: bytes of other programs and of our own
// copies in, lines of fields out, before any cell changes. Rows end at CR LF, a lone CR or a lone
// LF (programs here end lines with LF); fields are split at TAB. A field that starts with a double
// quote, holds a line break and ends with the matching double quote is one multi-line cell as
// spreadsheets and the grid's own copy write it: the quotes go, doubled quotes become single and
// each of its line breaks becomes CR LF. Any other field is taken as it stands, quotes included.
// Only Qt Core is used here (the fuzz target builds this file on its own).
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

struct TPasteLine {
    QStringList Fields;
    bool EndedByBreak = false; // the line was ended by a line break (not by the end of the text)
};

// The lines of a clipboard text. A line break at the very end adds no empty line; an empty last
// field at the very end of the text is not a field.
QList<TPasteLine> SplitPasteText(const QString& Text);

// (columns, rows): the most fields in a line, and the number of lines ended by a line break.
QPoint PasteTextSize(const QString& Text);

// One cell's text as the copy writes it: a text with a line break has each break (CR LF, CR or LF)
// written as LF, its double quotes doubled and is enclosed in double quotes, so that
// SplitPasteText gives it back with CR LF breaks. A one-line text stays as it is; so a one-line
// text that starts with a double quote above a cell that ends with one may read back as one cell.
QString QuoteCopiedCell(const QString& Text);
