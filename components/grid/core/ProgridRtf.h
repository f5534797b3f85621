#pragma once
// Reader of the rich-text subset a rich-text control writes for formatted plain text: groups,
// the font and colour tables, \par, \line, \tab, \b, \i, \ul, \strike, \fs, \f, \cf, \plain,
// \'hh (Windows-1252 bytes), \uN with its fallback characters, and destinations it does not know
// (\* groups, pictures, style sheets, document information ...) skipped whole. Anything else is
// ignored rather than refused, so that any text gives a document and the reader never fails.
// Nesting beyond kRtfMaxDepth groups is read as text of the deepest group. Qt Gui only (the fuzz
// target builds this file on its own).
#include <QString>

class QTextDocument;

inline constexpr int kRtfMaxDepth = 256;

// Replaces Doc's contents with the text of Rtf. Default font: Doc's default font.
void ReadRtfSubset(const QString& Rtf, QTextDocument& Doc);
// The document as rich text of the same subset (fonts, colours, bold, italic, underline,
// strike-out, sizes, paragraphs, line breaks, tabs, non-ASCII as \uN), so that ReadRtfSubset
// gives the document back (ProgridRtfWrite.cpp).
QString WriteRtfSubset(const QTextDocument& Doc);
// The plain text of a rich text (paragraphs and \line as line feeds, no trailing line feed).
QString RtfPlainText(const QString& Rtf);
