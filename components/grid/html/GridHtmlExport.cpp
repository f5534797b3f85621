// HTML, XHTML and XML export of the grid (GridHtmlExport.h).
#include "components/grid/html/GridHtmlExport.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/AtomicFile.h"
#include "platform/Font.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

const QLatin1String kExportLineEnd("\r\n");

// The colours, font and alignment of a cell as the grid draws it (not selected, not printed).
struct TExportCellLook {
    TGridBrush Brush;
    TGridFont Font;
    TAlignment HAlign = taLeftJustify;
    bool BrushSet = false; // the cell has a colour of its own (not the grid's)
    bool FontColorSet = false;
};

TExportCellLook ExportCellLook(TProStringGrid& Grid, int ACol, int ARow)
{
    TExportCellLook look;
    const TCellVisuals visuals = Grid.CellVisuals(ACol, ARow, false, false, true);
    look.Brush = visuals.Brush;
    look.Font = visuals.Font;
    look.HAlign = visuals.HAlign;
    // The grid fills in its own colours where a cell sets none; those count as unset here.
    look.BrushSet = look.Brush.Color != Grid.Color() && look.Brush.Color != platform::clNone;
    // Fixed cells take the fixed font's colour; whether a cell is fixed is asked only of a cell
    // whose colour differs from the one its place gives (most cells take the grid's own).
    const bool fixedArea = ACol < Grid.FixedCols() || ARow < Grid.FixedRows();
    const TColor fixedColor = Grid.FixedFont().Color();
    const TColor c = look.Font.Color;
    look.FontColorSet = c != platform::clNone && c != (fixedArea ? fixedColor : Grid.Font().Color) &&
                        (fixedArea || c != fixedColor || !Grid.IsFixed(ACol, ARow));
    return look;
}

void AddExportStyleOpen(QString& Out, TFontStyles Style)
{
    if (Style & platform::fsBold)
        Out += QLatin1String("<b>");
    if (Style & platform::fsItalic)
        Out += QLatin1String("<i>");
    if (Style & platform::fsUnderline)
        Out += QLatin1String("<u>");
}

void AddExportStyleClose(QString& Out, TFontStyles Style)
{
    if (Style & platform::fsUnderline)
        Out += QLatin1String("</u>");
    if (Style & platform::fsItalic)
        Out += QLatin1String("</i>");
    if (Style & platform::fsBold)
        Out += QLatin1String("</b>");
}

void AddExportAlign(QString& Out, TAlignment HAlign)
{
    if (HAlign == taRightJustify)
        Out += QLatin1String(" align=\"right\"");
    else if (HAlign == taCenter)
        Out += QLatin1String(" align=\"center\"");
}

void AddExportSpan(QString& Out, TProStringGrid& Grid, int RealCol, int ARow)
{
    const TGridCoord span = Grid.CellSpan(RealCol, ARow);
    if (span.X > 0)
        Out += QLatin1String(" colspan=\"") + QString::number(span.X + 1) + QLatin1Char('"');
    if (span.Y > 0)
        Out += QLatin1String(" rowspan=\"") + QString::number(span.Y + 1) + QLatin1Char('"');
}

void AddExportColor(QString& Out, QLatin1String Attribute, TColor Color)
{
    Out += Attribute;
    Out += QLatin1String("\"#");
    Out += HTMLColor(platform::ColorToRGB(Color));
    Out += QLatin1Char('"');
}

// XHTML must be well-formed XML; the same elements and attributes in plain HTML keep their short
// forms (a bare "nowrap", an unquoted width, "<br>"), which other programs read today. The blank
// in "<br />" lets a browser that reads the file as HTML take it as a plain break too.
QLatin1String ExportLineBreak(bool Xhtml)
{
    return Xhtml ? QLatin1String("<br />") : QLatin1String("<br>");
}

// The encoding the file is written in (UTF-8), for a browser that would otherwise guess another
// one and garble accents and CJK. XHTML gives it in a head of its own, as XML wants an element
// closed; the XML declaration alone is not read by a browser that takes the file as HTML.
QLatin1String ExportCharsetLine(bool Xhtml)
{
    return Xhtml ? QLatin1String("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /></head>")
                 : QLatin1String("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">");
}

void AddExportNoWrap(QString& Out, TProStringGrid& Grid)
{
    if (!Grid.WordWrap())
        Out += Grid.HTMLSettings()->XHTML() ? QLatin1String(" nowrap=\"nowrap\"") : QLatin1String(" nowrap");
}

bool WellFormedXmlContent(const QString& Content)
{
    QXmlStreamReader xml(QLatin1String("<td>") + Content + QLatin1String("</td>"));
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

// The cell text made HTML-safe, as an anchor when it is a web or mail address and URLShow is set.
// Characters XML cannot carry become U+FFFD in HTML as well: XHTML would not be well-formed, and
// HTML's own character set has no place for them either (a parser reports each one). A text with
// both "<" and ">" is the cell's own markup only where the grid draws it as markup (TextType; in
// XHTML only while it is well-formed too); any other ("x<y and y>z") is shown as it stands, so
// that a browser shows the table the grid shows.
QString ExportCellText(TProStringGrid& Grid, const QString& Cell)
{
    const bool xhtml = Grid.HTMLSettings()->XHTML();
    const QString Raw = XmlCarriedText(Cell);
    bool plain = true;
    for (QChar c : Raw) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\r') {
            plain = false;
            break;
        }
    }
    QString safe = plain ? Raw : HTMLLineBreaks(Raw, ExportLineBreak(xhtml));
    const bool tagsKept = !plain && Raw.contains(QLatin1Char('<')) && Raw.contains(QLatin1Char('>'));
    if (tagsKept && (TextType(Raw, Grid.EnableHTML()) != ttHTML || (xhtml && !WellFormedXmlContent(safe))))
        return XmlFieldText(Raw).replace(QLatin1Char('\r'), ExportLineBreak(xhtml));
    if (!Grid.URLShow() || Raw.contains(QLatin1String("</")))
        return safe;
    for (const QLatin1String scheme : {QLatin1String("://"), QLatin1String("mailto:")}) {
        const qsizetype at = safe.indexOf(scheme);
        if (at < 0)
            continue;
        const QString shown = Grid.URLFull() ? safe : safe.mid(at + scheme.size()).left(255);
        return QLatin1String("<a href=\"") + safe + QLatin1String("\">") + shown + QLatin1String("</a>");
    }
    return safe;
}

void AddExportWidth(QString& Out, TProStringGrid& Grid, int Index)
{
    TIntList& widths = Grid.HTMLSettings()->ColWidths();
    if (Index < 0 || Index >= widths.Count())
        return;
    const QString width = QString::number(widths.GetInteger(Index));
    Out += Grid.HTMLSettings()->XHTML() ? QLatin1String(" width=\"") + width + QLatin1Char('"')
                                         : QLatin1String(" width=") + width;
}

void AddExportHeaderCell(QString& Out, TProStringGrid& Grid, int ACol)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    const int real = Grid.RemapCol(ACol);
    const QString raw = Grid.SaveCell(real, 0);
    const TExportCellLook look = ExportCellLook(Grid, ACol, 0);
    const bool colour = look.FontColorSet && hs.SaveColor();
    Out += QLatin1String("<td");
    AddExportNoWrap(Out, Grid);
    AddExportAlign(Out, look.HAlign);
    AddExportColor(Out, QLatin1String(" bgcolor="), Grid.FixedColor());
    AddExportWidth(Out, Grid, ACol);
    AddExportSpan(Out, Grid, real, 0);
    Out += QLatin1Char('>');
    if (hs.SaveFonts())
        AddExportStyleOpen(Out, look.Font.Style);
    if (colour) {
        AddExportColor(Out, QLatin1String("<font color="), look.Font.Color);
        Out += QLatin1Char('>');
    }
    Out += raw.isEmpty() ? QString(ExportLineBreak(hs.XHTML())) : ExportCellText(Grid, raw);
    if (colour)
        Out += QLatin1String("</font>");
    if (hs.SaveFonts())
        AddExportStyleClose(Out, look.Font.Style);
    Out += QLatin1String("</td>\r\n");
}

void AddExportBodyCell(QString& Out, TProStringGrid& Grid, int ACol, int ARow, int WidthIndex)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    const int real = Grid.RemapCol(ACol);
    const QString raw = Grid.SaveCell(real, ARow);
    const TExportCellLook look = ExportCellLook(Grid, ACol, ARow);
    const bool fixed = ACol < Grid.FixedCols() || ARow < Grid.FixedRows();
    const bool colour = look.FontColorSet && hs.SaveColor();
    QString fontOpen;
    if (colour) {
        AddExportColor(fontOpen, QLatin1String("<font color="), look.Font.Color);
        fontOpen += QLatin1Char('>');
    }
    if (hs.SaveFonts()) {
        // The font tag is rebuilt with a colour and a face attribute, a blank between them.
        QString colourAttr;
        if (colour)
            AddExportColor(colourAttr, QLatin1String("color="), look.Font.Color);
        const QString faceAttr = look.Font.Name != Grid.Font().Name
                                     ? QLatin1String("face=\"") + XmlFieldText(look.Font.Name) + QLatin1Char('"')
                                     : QString();
        fontOpen = colourAttr.isEmpty() && faceAttr.isEmpty()
                       ? QString()
                       : QLatin1String("<font ") + colourAttr + QLatin1Char(' ') + faceAttr + QLatin1Char('>');
    }

    Out += QLatin1String("<td");
    AddExportSpan(Out, Grid, real, ARow);
    AddExportNoWrap(Out, Grid);
    if (!raw.isEmpty())
        AddExportAlign(Out, look.HAlign);
    if (fixed)
        AddExportColor(Out, QLatin1String(" bgcolor="), Grid.FixedColor());
    else if (look.BrushSet && hs.SaveColor())
        AddExportColor(Out, QLatin1String(" bgcolor="), look.Brush.Color);
    AddExportWidth(Out, Grid, WidthIndex);
    Out += QLatin1Char('>');
    Out += fontOpen;
    if (hs.SaveFonts())
        AddExportStyleOpen(Out, look.Font.Style);
    if (raw.isEmpty())
        Out += ExportLineBreak(hs.XHTML());
    else
        Out += ExportCellText(Grid, raw);
    if (hs.SaveFonts())
        AddExportStyleClose(Out, look.Font.Style);
    if (!fontOpen.isEmpty())
        Out += QLatin1String("</font>");
    Out += QLatin1String("</td>\r\n");
}

bool ExportCovered(TProStringGrid& Grid, int ACol, int ARow)
{
    return !Grid.IsBaseCell(Grid.RemapCol(ACol), ARow);
}

// The lines of a readable header or footer file; nothing when it is not set or not readable.
// The settings name it, so it is read as a picture is: a regular file within a bound (a page's
// header or footer is a fragment of a page; 16 MB is far beyond any), never a pipe or device.
QStringList ExportFrameFileLines(const QString& FileName)
{
    constexpr qint64 kFrameFileMax = qint64(16) << 20;
    QByteArray bytes;
    if (FileName.isEmpty() || !platform::ReadRegularFile(FileName, &bytes, nullptr, kFrameFileMax))
        return {};
    return platform::SplitLines(platform::DecodeText(bytes, 0));
}

QString ExportJoinLines(const QStringList& Lines)
{
    return Lines.isEmpty() ? QString() : Lines.join(kExportLineEnd) + kExportLineEnd;
}

// The file being written, through the platform's atomic writer, so the old file stays until the
// whole document is on the disk. Text comes in chunks, each encoded as UTF-8 into one reused
// buffer.
class TExportFile {
public:
    TExportFile(const QString& FileName, bool Append) : FName(FileName), FFile(FileName)
    {
        // A document to append to that cannot be read whole is never replaced by the new part;
        // it is read whole only up to 256 MB, the bound of the grid's table files.
        constexpr qint64 kAppendedFileMax = qint64(256) << 20;
        QByteArray old;
        if (Append && QFileInfo::exists(FileName) && !platform::ReadRegularFile(FileName, &old, nullptr, kAppendedFileMax))
            Fail();
        if (FileName.isEmpty() || !FFile.Open())
            Fail();
        Write(old);
    }
    void Write(const QByteArray& Bytes)
    {
        if (!FFile.Write(Bytes))
            Fail();
    }
    void WriteUtf8(QStringView Text)
    {
        FBuffer.resize(std::max(FBuffer.size(), FEncoder.requiredSpace(Text.size())));
        const char* end = FEncoder.appendToBuffer(FBuffer.data(), Text);
        if (!FFile.Write(QByteArrayView(FBuffer.constData(), end - FBuffer.constData())))
            Fail();
    }
    void Commit()
    {
        if (!FFile.Commit())
            Fail();
    }

private:
    [[noreturn]] void Fail()
    {
        throw EProGridError(QStringLiteral("Cannot Create file ") + FName);
    }
    QString FName;
    platform::AtomicFileWriter FFile;
    QStringEncoder FEncoder{QStringEncoder::Utf8};
    QByteArray FBuffer;
};

// Where the document goes: collected whole, or handed to a file a chunk at a time so that a
// large grid never holds its whole document in memory.
struct TExportSink {
    QString Text;
    TExportFile* File = nullptr;
    void Line(QStringView L)
    {
        Text += L;
        Text += kExportLineEnd;
    }
    void MaybeFlush()
    {
        if (File && Text.size() >= (1 << 20))
            Flush();
    }
    void Flush()
    {
        if (File) {
            File->WriteUtf8(Text);
            Text.resize(0);
        }
    }
};

} // namespace

namespace {

void EmitHtmlDocument(TProStringGrid& Grid, TExportSink& Sink)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    QString& doc = Sink.Text;
    const auto line = [&Sink](QStringView text) { Sink.Line(text); };
    if (hs.XHTML()) {
        line(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        line(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"");
        line(u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
        line(u"<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">");
    }
    line(QString(ExportCharsetLine(hs.XHTML())));
    if (!hs.PrefixTag().isEmpty())
        line(hs.PrefixTag());
    const QString style = hs.TableStyle().isEmpty() ? QString() : QLatin1Char(' ') + hs.TableStyle() + QLatin1Char(' ');
    line(QStringLiteral("<table border=\"%1\" cellspacing=\"%2\" cellpadding=\"%3\" %4 width=\"%5%\">")
             .arg(hs.BorderSize())
             .arg(hs.CellSpacing())
             .arg(hs.CellPadding())
             .arg(style)
             .arg(hs.Width()));

    const bool all = Grid.OutputFixedCells();
    const int startCol = all ? 0 : Grid.FixedCols();
    int firstRow = all ? 0 : Grid.FixedRows();
    const bool header = Grid.FixedRows() > 0 && all;
    if (header) {
        line(u"<tr>");
        for (int c = startCol; c < Grid.ColCount(); ++c)
            if (!ExportCovered(Grid, c, 0))
                AddExportHeaderCell(doc, Grid, c);
        line(u"</tr>");
        firstRow = 1;
    }
    for (int r = firstRow; r < Grid.RowCount(); ++r) {
        line(u"<tr>");
        for (int c = startCol; c < Grid.ColCount(); ++c)
            if (!ExportCovered(Grid, c, r))
                AddExportBodyCell(doc, Grid, c, r, header ? -1 : c - startCol);
        line(u"</tr>");
        Sink.MaybeFlush();
    }
    line(u"</table>");
    if (!hs.SuffixTag().isEmpty())
        line(hs.SuffixTag());
    if (hs.XHTML())
        line(u"</html>");
}

} // namespace

QString GridHtmlDocument(TProStringGrid& Grid)
{
    TExportSink sink;
    EmitHtmlDocument(Grid, sink);
    return sink.Text;
}

QStringList GridHtmlLines(TProStringGrid& Grid)
{
    // A cell's own line breaks are "<br>" plus the LF kept, so CR LF ends lines only.
    QStringList lines = GridHtmlDocument(Grid).split(kExportLineEnd);
    lines.removeLast();
    return lines;
}

QString XmlFieldText(const QString& Text)
{
    QString r = XmlCarriedText(Text);
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

QByteArray Latin1WithReferences(const QString& Text)
{
    QByteArray out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        char32_t cp = Text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(Text[i], Text[i + 1]);
            ++i;
        }
        if (cp <= 0xFF)
            out += char(cp);
        else
            out += "&#" + QByteArray::number(quint32(cp)) + ';';
    }
    return out;
}

QStringList GridXmlLines(TProStringGrid& Grid, const QString& ListDescr, const QString& RecordDescr,
                         const QStringList* FieldDescr)
{
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    lines << QLatin1Char('<') + ListDescr + QLatin1Char('>');
    for (int r = Grid.GetSaveStartRow(); r <= Grid.GetSaveEndRow(); ++r) {
        lines << QLatin1Char('<') + RecordDescr + QLatin1Char('>');
        int i = 0;
        for (int c = Grid.GetSaveStartCol(); c <= Grid.GetSaveEndCol(); ++c, ++i) {
            const QString tag = FieldDescr && i < FieldDescr->size() ? FieldDescr->at(i)
                                                                     : QStringLiteral("FIELD%1").arg(i);
            lines << QLatin1Char('<') + tag + QLatin1Char('>') + XmlFieldText(Grid.SaveCell(Grid.RemapCol(c), r)) +
                         QStringLiteral("</") + tag + QLatin1Char('>');
        }
        lines << QStringLiteral("</") + RecordDescr + QLatin1Char('>');
    }
    lines << QStringLiteral("</") + ListDescr + QLatin1Char('>');
    return lines;
}

void TProStringGrid::OutputToHTML(const QString& FileName, bool Append)
{
    TExportFile file(FileName, Append);
    TExportSink sink;
    sink.File = &file;
    sink.Text.reserve((1 << 20) + 4096);
    sink.Text += ExportJoinLines(ExportFrameFileLines(HTMLSettings()->HeaderFile()));
    EmitHtmlDocument(*this, sink);
    sink.Text += ExportJoinLines(ExportFrameFileLines(HTMLSettings()->FooterFile()));
    sink.Flush();
    file.Commit();
}

void TProStringGrid::SaveToHTML(const QString& FileName)
{
    OutputToHTML(FileName, false);
}

void TProStringGrid::AppendToHTML(const QString& FileName)
{
    OutputToHTML(FileName, true);
}

void TProStringGrid::SaveToXML(const QString& FileName, const QString& ListDescr, const QString& RecordDescr,
                               const QStringList* FieldDescr)
{
    TExportFile file(FileName, false);
    QByteArray bytes;
    for (const QString& l : GridXmlLines(*this, ListDescr, RecordDescr, FieldDescr))
        bytes += Latin1WithReferences(l) + "\r\n";
    file.Write(bytes);
    file.Commit();
}
