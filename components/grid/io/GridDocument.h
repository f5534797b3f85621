#pragma once
// Document export of a grid: every cell, fixed ones included, as one table of an ODT document
// (the open document format a word processor reads), written whole into the caller's file name
// in one go, so that a failed write keeps the old file and raises EProGridError naming the file.
// Each cell holds the text the grid saves for it as one paragraph (CR LF, LF and a lone CR each
// become one line break, written alone, a character XML 1.0 cannot carry becomes U+FFFD);
// right-aligned cells get
// right-aligned paragraphs and centred ones centred paragraphs; left-aligned ones keep the
// table's default.
class TProStringGrid;
class QTextDocument;

namespace griddocument {

// Builds the table into an empty document; true when a cell holds a line break.
bool FillDocument(TProStringGrid& grid, QTextDocument& document);

} // namespace griddocument
