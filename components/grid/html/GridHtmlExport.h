#pragma once
// The grid's HTML, XHTML and XML export. Every line ends with CR LF. The file is written through
// the platform's atomic writer, in chunks for a large grid, and replaces the old file only once
// the whole document is on the disk, so a failed write (a full disk too) keeps the old file. The grid's SaveToHTML, AppendToHTML,
// OutputToHTML and SaveToXML are defined here.
//
// HTML follows HTMLSettings: a table with merged cells as colspan/rowspan, alignment, colours and
// font styles of each cell as the grid draws it, hyperlinks for web and mail addresses (URLShow),
// and the header and footer files around it. System colours are written as the colours they stand
// for. HTML and XHTML are UTF-8 (XHTML declares it). XML declares ISO-8859-1 and is written in it:
// characters beyond it become numeric character references, so that the declaration holds. In
// all three a cell's character that XML 1.0 cannot carry (a control but TAB, CR, LF) is U+FFFD.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TProStringGrid;

// The HTML document (without the header and footer files), every line ended by CR LF, and the
// same as lines.
QString GridHtmlDocument(TProStringGrid& Grid);
QStringList GridHtmlLines(TProStringGrid& Grid);
// The XML document's lines; FieldDescr may be null.
QStringList GridXmlLines(TProStringGrid& Grid, const QString& ListDescr, const QString& RecordDescr,
                         const QStringList* FieldDescr);
// Cell text for an XML element: characters XML 1.0 cannot carry (controls but TAB, CR, LF; lone
// surrogates) as U+FFFD, "&" first, then ">", "<" and the double quote as entities.
QString XmlFieldText(const QString& Text);
// Text as ISO-8859-1 bytes; a character beyond it becomes "&#N;" (N its code point).
QByteArray Latin1WithReferences(const QString& Text);
