// Cell texts as drawn and measured: the float-formatted text, rich-text cells (loaded into the
// rendering control and painted from it) and the size of a cell's text.
#include "components/grid/core/GridColor.h"
#include "components/grid/core/Progrid.h"
#include "components/grid/core/ProgridRtf.h"
#include "components/grid/core/Proutil.h"
#include "components/grid/core/Psghtmle.h"
#include "platform/NumberFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

// Turns a cell's stored text into what is shown and works out how much room that takes. Numeric
// texts can be reformatted through OnGetFloatFormat, while rich text is loaded afresh into the
// RichEdit() document at each paint, so recolouring it there leaves the cell's own text alone.
// Measuring uses a temporary document or painter, branches on the type of the raw text and lastly
// allows for rotation. Columns come in as store indexes, and RemapColInv gives the display
// position needed for selection, widths and visuals.
QString TProStringGrid::GetFormattedCell(int ACol, int ARow)
{
    QString text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || IsType(text) >= atString)
        return text;
    bool isFloat = true;
    QString format = FloatFormat();
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat)
        return text;
    try {
        return platform::Format(format, {GetFloats(ACol, ARow)});
    } catch (const std::exception&) {
        return text; // a format that does not fit one number leaves the text as it is
    }
}

// The default font is set first because runs without a size or a known font number carry none of
// their own and fall back to it.
void TProStringGrid::CellToRich(int ACol, int ARow, TProRichEdit* Rich)
{
    QTextDocument* doc = Rich->document();
    doc->setDefaultFont(GridQFont(Font()));
    ReadRtfSubset(GetCellEx(ACol, ARow), *doc);
}

void TProStringGrid::RTFPaint(int ACol, int ARow, QPainter* Canvas, const QRect& R)
{
    TProRichEdit* rich = RichEdit();
    CellToRich(ACol, ARow, rich);
    QTextDocument* doc = rich->document();
    const int display = RemapColInv(ACol);
    // The focused current cell keeps its own colours even though it lies inside the selection
    // rectangle.
    const bool inSelection = IsInGridRect(Selection(), display, ARow) &&
                             !(display == Col() && ARow == Row() && hasFocus()) &&
                             !FMouseActions->DisjunctRowSelect();
    const bool picked = (FMouseActions->DisjunctRowSelect() && DisplayRowPicked(ARow)) ||
                        (FMouseActions->DisjunctColSelect() && ColPicked(display));
    // Merging a format that holds just a foreground overrides the colours of the text but keeps
    // bold, sizes and fonts.
    if ((inSelection || picked) && !SelectionRTFKeep() && FSelectionTextColor != platform::clNone) {
        QTextCursor all(doc);
        all.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setForeground(GridQColor(FSelectionTextColor));
        all.mergeCharFormat(f);
    }
    const QPoint m = CellTextMargins();
    const QRect target = R.adjusted(m.x(), m.y(), -m.x(), -m.y());
    // The cell margins are already taken off R, so the document's own default margin would indent
    // the text twice.
    doc->setDocumentMargin(0);
    doc->setTextWidth(target.width());
    Canvas->save();
    Canvas->translate(target.topLeft());
    doc->drawContents(Canvas, QRectF(0, 0, target.width(), target.height()));
    Canvas->restore();
}

// Bounding box of a w by h text turned by Angle degrees, plus 12 pixels each way. For 100 by 20 at
// 45 degrees both sums are 14 + 70 + 12 (or 70 + 14), giving 96 by 96.
QSize TProStringGrid::RotatedTextSize(int w, int h, int Angle)
{
    const double a = Angle * M_PI / 180.0;
    const int width = std::abs(int(std::trunc(h * std::sin(a)))) + std::abs(int(std::trunc(w * std::cos(a)))) + 12;
    const int height = std::abs(int(std::trunc(h * std::cos(a)))) + std::abs(int(std::trunc(w * std::sin(a)))) + 12;
    return QSize(width, height);
}

QSize TProStringGrid::GetCellTextSize(int ACol, int ARow, bool ByColumnWidth)
{
    QString text = GetCellEx(ACol, ARow);
    const TTextType type = TextType(text, EnableHTML());
    const int display = RemapColInv(ACol);
    const TGridFont gfont = CellVisuals(display, ARow, false, true, true).Font;
    // The type stays ttFormula, so the calculated result is measured by the default branch.
    if (type == ttFormula)
        text = CalcCell(ACol, ARow);
    const QFont font = GridQFont(gfont);
    const QFontMetrics fm(font);
    const QPoint m = CellTextMargins();
    // A column without a display position has no width to ask for and counts as 64 pixels.
    const int colWidth = display >= 0 && display < ColCount() ? ColWidths(display) : 64;
    QSize size;
    switch (type) {
    case ttHTML: {
        THTMLDrawArgs args;
        args.Text = text;
        // 65535 stands for no limit, so lines break just where the markup says so.
        args.Rect = QRect(0, 0, ByColumnWidth ? colWidth - 4 : 65535, 65535);
        args.MeasureOnly = true;
        args.Images = GridImages();
        THTMLDrawResult result;
        // Measuring still needs a painter to carry the font; one pixel is enough as nothing is
        // drawn.
        QImage scratch(1, 1, QImage::Format_ARGB32);
        QPainter p(&scratch);
        p.setFont(font);
        HTMLDrawEx(&p, args, result);
        size = QSize(result.XSize + 2 + 2 * m.x(), result.YSize + 2 + 2 * m.y());
        break;
    }
    case ttRTF: {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        ReadRtfSubset(text, doc);
        if (ByColumnWidth)
            doc.setTextWidth(colWidth - 4);
        const QSizeF s = doc.documentLayout()->documentSize();
        size = QSize(int(std::ceil(ByColumnWidth ? s.width() : doc.idealWidth())), int(std::ceil(s.height())));
        break;
    }
    case ttUnicode: {
        const QString wide = DecodeWideStr(text);
        // With neither wrapping nor multiline cells, line breaks are measured as spaces on one
        // line.
        const bool single = !WordWrap() && !Multilinecells();
        const QRect r = fm.boundingRect(QRect(0, 0, ByColumnWidth ? colWidth : 65535, 65535),
                                        single ? Qt::TextSingleLine : Qt::TextWordWrap, wide);
        size = QSize(r.width() + 2 * m.x(), r.height());
        break;
    }
    default:
        if (!ByColumnWidth) {
            int lines = 0, widest = 0;
            QString rest = text;
            // The body runs once even for an empty text, which therefore gets the height of one
            // line.
            do {
                QString line = GetNextLine(rest, true);
                if (URLShow() && !URLFull() && IsURL(line))
                    StripURLProtocol(line);
                widest = std::max(widest, fm.horizontalAdvance(line));
                ++lines;
            } while (!rest.isEmpty());
            size = QSize(widest + 2 * m.x(), lines * fm.height() + 2 * m.y());
        } else {
            const QRect cell = CellRect(display, ARow).adjusted(2 + m.x(), 2 + m.y(), -2 - m.x(), -2 - m.y());
            QString t = text;
            // CR is what counts as a break here: "a", CR, LF, "b" becomes two lines, and LF is
            // dropped first so that it doesn't add a third.
            t.remove(QChar(10)).replace(QChar(13), QChar(10));
            // While the cell is being edited, a space after the final break gives the new, still
            // empty line something to measure.
            if (EditorMode() && display == Col() && ARow == Row() && t.endsWith(QChar(10)))
                t += QLatin1Char(' ');
            const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, cell.width()), 65535), Qt::TextWordWrap, t);
            size = QSize(r.width() + 2 * m.x(), r.height() + 2 * m.y());
        }
        break;
    }
    int angle = 0;
    if (IsRotated(ACol, ARow, angle))
        size = RotatedTextSize(size.width(), size.height(), angle);
    return size;
}
