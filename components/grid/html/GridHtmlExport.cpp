// HTML, XHTML and XML export of the grid (GridHtmlExport.h).
#include "components/grid/html/GridHtmlExport.h"

#include "components/grid/core/Progrid.h"
#include "components/grid/core/Proutil.h"
#include "platform/AtomicFile.h"
#include "platform/Font.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QLatin1String kHtmlLineEnd("\r\n");

QString HtmlColorAttr(TColor Color)
{
    return QLatin1Char('#') + HTMLColor(platform::ColorToRGB(Color));
}

// The colours, font and alignment of a cell as the grid draws it (not selected, not printed).
struct THtmlCellLook {
    TGridBrush Brush;
    TGridFont Font;
    TAlignment HAlign = taLeftJustify;
    bool BrushSet = false; // the cell has a colour of its own (not the grid's)
    bool FontColorSet = false;
};

THtmlCellLook HtmlCellLook(TProStringGrid& Grid, int ACol, int ARow)
{
    THtmlCellLook look;
    TGridDrawState state = 0;
    TColor colorTo = platform::clNone;
    TVAlignment va = vtaTop;
    bool ww = false;
    Grid.GetVisualProperties(ACol, ARow, state, false, false, true, look.Brush, colorTo, look.Font, look.HAlign,
                             va, ww);
    // The grid fills in its own colours where a cell sets none; those count as unset here.
    const bool fixed = ACol < Grid.FixedCols() || ARow < Grid.FixedRows() || Grid.IsFixed(ACol, ARow);
    const TColor defaultFont = fixed ? Grid.FixedFont().Color() : Grid.Font().Color;
    look.BrushSet = look.Brush.Color != Grid.Color() && look.Brush.Color != platform::clNone;
    look.FontColorSet = look.Font.Color != defaultFont && look.Font.Color != platform::clNone;
    return look;
}

QString HtmlStyleOpen(TFontStyles Style)
{
    QString s;
    if (Style & platform::fsBold)
        s += QLatin1String("<b>");
    if (Style & platform::fsItalic)
        s += QLatin1String("<i>");
    if (Style & platform::fsUnderline)
        s += QLatin1String("<u>");
    return s;
}

QString HtmlStyleClose(TFontStyles Style)
{
    QString s;
    if (Style & platform::fsUnderline)
        s += QLatin1String("</u>");
    if (Style & platform::fsItalic)
        s += QLatin1String("</i>");
    if (Style & platform::fsBold)
        s += QLatin1String("</b>");
    return s;
}

QString HtmlAlignAttr(TProStringGrid& Grid, int RealCol, int ARow)
{
    switch (TAlignment(Grid.GetCellAlignment(RealCol, ARow) & 0xFF)) {
    case taRightJustify:
        return QStringLiteral(" align=\"right\"");
    case taCenter:
        return QStringLiteral(" align=\"center\"");
    default:
        return QString();
    }
}

QString HtmlSpanAttr(TProStringGrid& Grid, int RealCol, int ARow)
{
    const TGridCoord span = Grid.CellSpan(RealCol, ARow);
    QString s;
    if (span.X > 0)
        s += QStringLiteral(" colspan=\"%1\"").arg(span.X + 1);
    if (span.Y > 0)
        s += QStringLiteral(" rowspan=\"%1\"").arg(span.Y + 1);
    return s;
}

// The cell text made HTML-safe, as an anchor when it is a web or mail address and URLShow is set.
QString HtmlCellText(TProStringGrid& Grid, const QString& Raw)
{
    const QString safe = HTMLLineBreaks(Raw);
    if (!Grid.URLShow() || Raw.contains(QLatin1String("</")))
        return safe;
    for (const QLatin1String scheme : {QLatin1String("://"), QLatin1String("mailto:")}) {
        const qsizetype at = safe.indexOf(scheme);
        if (at < 0)
            continue;
        const QString shown = Grid.URLFull() ? safe : safe.mid(at + scheme.size()).left(255);
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(safe, shown);
    }
    return safe;
}

QString HtmlWidthAttr(TProStringGrid& Grid, int Index)
{
    TIntList& widths = Grid.HTMLSettings()->ColWidths();
    if (Index < 0 || Index >= widths.Count())
        return QString();
    return QStringLiteral(" width=") + QString::number(widths.GetInteger(Index));
}

QString HtmlHeaderCell(TProStringGrid& Grid, int ACol)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    const int real = Grid.RemapCol(ACol);
    const QString raw = Grid.SaveCell(real, 0);
    const QString text = raw.isEmpty() ? QStringLiteral("<br>") : HtmlCellText(Grid, raw);
    const THtmlCellLook look = HtmlCellLook(Grid, ACol, 0);
    QString fontOpen, fontClose, styleOpen, styleClose;
    if (look.FontColorSet && hs.SaveColor()) {
        fontOpen = QStringLiteral("<font color=\"%1\">").arg(HtmlColorAttr(look.Font.Color));
        fontClose = QStringLiteral("</font>");
    }
    if (hs.SaveFonts()) {
        styleOpen = HtmlStyleOpen(look.Font.Style);
        styleClose = HtmlStyleClose(look.Font.Style);
    }
    return QStringLiteral("<td") + (Grid.WordWrap() ? QString() : QStringLiteral(" nowrap")) +
           HtmlAlignAttr(Grid, real, 0) + QStringLiteral(" bgcolor=\"%1\"").arg(HtmlColorAttr(Grid.FixedColor())) +
           HtmlWidthAttr(Grid, ACol) + HtmlSpanAttr(Grid, real, 0) + QLatin1Char('>') + styleOpen + fontOpen + text +
           fontClose + styleClose + QStringLiteral("</td>");
}

QString HtmlBodyCell(TProStringGrid& Grid, int ACol, int ARow, int WidthIndex)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    const int real = Grid.RemapCol(ACol);
    const QString raw = Grid.SaveCell(real, ARow);
    const THtmlCellLook look = HtmlCellLook(Grid, ACol, ARow);
    const bool fixed = ACol < Grid.FixedCols() || ARow < Grid.FixedRows();
    QString bgcolor;
    if (fixed)
        bgcolor = HtmlColorAttr(Grid.FixedColor());
    else if (look.BrushSet && hs.SaveColor())
        bgcolor = HtmlColorAttr(look.Brush.Color);
    const bool colour = look.FontColorSet && hs.SaveColor();
    QString fontOpen, styleOpen, styleClose;
    if (colour)
        fontOpen = QStringLiteral("<font color=\"%1\">").arg(HtmlColorAttr(look.Font.Color));
    if (hs.SaveFonts()) {
        styleOpen = HtmlStyleOpen(look.Font.Style);
        styleClose = HtmlStyleClose(look.Font.Style);
        const QString colourAttr = colour ? QStringLiteral("color=\"%1\"").arg(HtmlColorAttr(look.Font.Color)) : QString();
        const QString faceAttr =
            look.Font.Name != Grid.Font().Name ? QStringLiteral("face=\"%1\"").arg(look.Font.Name) : QString();
        fontOpen = colourAttr.isEmpty() && faceAttr.isEmpty()
                       ? QString()
                       : QStringLiteral("<font ") + colourAttr + QLatin1Char(' ') + faceAttr + QLatin1Char('>');
    }
    const QString fontClose = fontOpen.isEmpty() ? QString() : QStringLiteral("</font>");
    QString text;
    if (raw.isEmpty())
        text = hs.XHTML() ? QStringLiteral("<br/>") : QStringLiteral("<br>");
    else
        text = HtmlCellText(Grid, raw);
    return QStringLiteral("<td") + HtmlSpanAttr(Grid, real, ARow) +
           (Grid.WordWrap() ? QString() : QStringLiteral(" nowrap")) +
           (raw.isEmpty() ? QString() : HtmlAlignAttr(Grid, real, ARow)) +
           (bgcolor.isEmpty() ? QString() : QStringLiteral(" bgcolor=\"%1\"").arg(bgcolor)) +
           HtmlWidthAttr(Grid, WidthIndex) + QLatin1Char('>') + fontOpen + styleOpen + text + styleClose + fontClose +
           QStringLiteral("</td>");
}

bool HtmlCovered(TProStringGrid& Grid, int ACol, int ARow)
{
    return !Grid.IsBaseCell(Grid.RemapCol(ACol), ARow);
}

// The lines of a readable header or footer file; nothing when it is not set or not readable.
QStringList HtmlFrameFileLines(const QString& FileName)
{
    if (FileName.isEmpty())
        return {};
    QFile f(FileName);
    if (!QFileInfo(FileName).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    return platform::SplitLines(platform::DecodeText(f.readAll(), 0));
}

QByteArray HtmlJoinLines(const QStringList& Lines)
{
    QString all;
    for (const QString& l : Lines)
        all += l + kHtmlLineEnd;
    return all.toUtf8();
}

void HtmlWriteFile(const QString& FileName, const QByteArray& Bytes, bool Append)
{
    QByteArray data;
    if (Append) {
        QFile old(FileName);
        if (QFileInfo(FileName).isFile() && old.open(QIODevice::ReadOnly))
            data = old.readAll();
    }
    data += Bytes;
    if (FileName.isEmpty() || !platform::WriteFileAtomically(FileName, data))
        throw EProGridError(QStringLiteral("Cannot Create file ") + FileName);
}

} // namespace

QStringList GridHtmlLines(TProStringGrid& Grid)
{
    const THTMLSettings& hs = *Grid.HTMLSettings();
    QStringList lines;
    if (hs.XHTML())
        lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
              << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"")
              << QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">")
              << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">");
    if (!hs.PrefixTag().isEmpty())
        lines << hs.PrefixTag();
    const QString style = hs.TableStyle().isEmpty() ? QString() : QLatin1Char(' ') + hs.TableStyle() + QLatin1Char(' ');
    lines << QStringLiteral("<table border=\"%1\" cellspacing=\"%2\" cellpadding=\"%3\" %4 width=\"%5%\">")
                 .arg(hs.BorderSize())
                 .arg(hs.CellSpacing())
                 .arg(hs.CellPadding())
                 .arg(style)
                 .arg(hs.Width());

    const bool all = Grid.OutputFixedCells();
    const int startCol = all ? 0 : Grid.FixedCols();
    int firstRow = all ? 0 : Grid.FixedRows();
    const bool header = Grid.FixedRows() > 0 && all;
    if (header) {
        lines << QStringLiteral("<tr>");
        for (int c = startCol; c < Grid.ColCount(); ++c)
            if (!HtmlCovered(Grid, c, 0))
                lines << HtmlHeaderCell(Grid, c);
        lines << QStringLiteral("</tr>");
        firstRow = 1;
    }
    for (int r = firstRow; r < Grid.RowCount(); ++r) {
        lines << QStringLiteral("<tr>");
        for (int c = startCol; c < Grid.ColCount(); ++c)
            if (!HtmlCovered(Grid, c, r))
                lines << HtmlBodyCell(Grid, c, r, header ? -1 : c - startCol);
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    if (!hs.SuffixTag().isEmpty())
        lines << hs.SuffixTag();
    if (hs.XHTML())
        lines << QStringLiteral("</html>");
    return lines;
}

QString XmlFieldText(const QString& Text)
{
    QString r = Text;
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
    QStringList lines = HtmlFrameFileLines(HTMLSettings()->HeaderFile());
    lines += GridHtmlLines(*this);
    lines += HtmlFrameFileLines(HTMLSettings()->FooterFile());
    HtmlWriteFile(FileName, HtmlJoinLines(lines), Append);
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
    QByteArray bytes;
    for (const QString& l : GridXmlLines(*this, ListDescr, RecordDescr, FieldDescr))
        bytes += Latin1WithReferences(l) + "\r\n";
    HtmlWriteFile(FileName, bytes, false);
}
