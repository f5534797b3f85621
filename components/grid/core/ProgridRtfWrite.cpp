// Writer of the rich-text subset that ProgridRtf.cpp reads: what a rich-text cell keeps when
// its control's text is stored back into the cell.
#include "components/grid/core/ProgridRtf.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace {

QString RtfEscapedText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u == u'\t') {
            // The space ends the control word and is not text; without it a following letter would
            // be read as part of the word.
            out += QLatin1String("\\tab ");
        } else if (u == 0x2028) { // a line break inside the paragraph
            out += QLatin1String("\\line ");
        } else if (u < 0x80) {
            out += ch;
        } else {
            // Signed 16-bit, with one fallback character for readers without Unicode.
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return out;
}

// Tables of the fonts and colours the document uses, in first-use order.
struct TRtfTables {
    QStringList Fonts;
    QList<QRgb> Colors;
    // The index is the number written after \f, so an entry must keep its place once its index has
    // been handed out.
    int FontIndex(const QString& family)
    {
        int i = int(Fonts.indexOf(family));
        if (i < 0) {
            Fonts << family;
            i = int(Fonts.size()) - 1;
        }
        return i;
    }
    int ColorIndex(QRgb rgb) // 1-based: entry 0 is the reader's automatic colour
    {
        int i = int(Colors.indexOf(rgb));
        if (i < 0) {
            Colors << rgb;
            i = int(Colors.size()) - 1;
        }
        // The colour stored first, at list index 0, is written as \cf1, because the lone semicolon
        // that opens the colour table takes number 0.
        return i + 1;
    }
};

// Starts from \plain, so a fragment inherits nothing from the one before and only the switched-on
// attributes need writing. As a side effect it enters the font and colour in the tables.
QString RtfFormatCodes(const QTextCharFormat& f, const QFont& defaultFont, TRtfTables& tables)
{
    QString codes = QStringLiteral("\\plain");
    const QString family = f.hasProperty(QTextFormat::FontFamilies) && !f.fontFamilies().toStringList().isEmpty()
                               ? f.fontFamilies().toStringList().first()
                               : defaultFont.family();
    codes += QStringLiteral("\\f%1").arg(tables.FontIndex(family));
    // An unset size reads as 0 and falls back to the default font. A default font sized in pixels
    // reports -1 points, and then no \fs is written.
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : defaultFont.pointSizeF();
    // \fs counts half points: 10.5 points become \fs21.
    if (points > 0)
        codes += QStringLiteral("\\fs%1").arg(int(std::lround(points * 2)));
    if (f.fontWeight() >= QFont::Bold)
        codes += QLatin1String("\\b");
    if (f.fontItalic())
        codes += QLatin1String("\\i");
    if (f.fontUnderline())
        codes += QLatin1String("\\ul");
    if (f.fontStrikeOut())
        codes += QLatin1String("\\strike");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        codes += QStringLiteral("\\cf%1").arg(tables.ColorIndex(f.foreground().color().rgb()));
    // The closing space keeps the text apart from the last code: "5" after \fs20 would otherwise
    // read as \fs205.
    return codes + QLatin1Char(' ');
}

} // namespace

QString WriteRtfSubset(const QTextDocument& Doc)
{
    TRtfTables tables;
    // Entered before any fragment, the default family gets index 0, the one \deff0 names.
    tables.FontIndex(Doc.defaultFont().family());
    QString body;
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        // \par stands between blocks, not after the last: three blocks give two \par, so reading
        // back adds no empty paragraph.
        if (block != Doc.begin())
            body += QLatin1String("\\par\n");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            body += RtfFormatCodes(fragment.charFormat(), Doc.defaultFont(), tables);
            body += RtfEscapedText(fragment.text());
        }
    }
    // The header comes first in the output but is built last, since the font and colour tables are
    // complete only after the body has been walked.
    QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl");
    for (int i = 0; i < tables.Fonts.size(); ++i)
        out += QStringLiteral("{\\f%1 %2;}").arg(i).arg(tables.Fonts[i]);
    out += QLatin1Char('}');
    if (!tables.Colors.isEmpty()) {
        out += QLatin1String("{\\colortbl ;");
        for (const QRgb c : tables.Colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
        out += QLatin1Char('}');
    }
    return out + QLatin1Char('\n') + body + QLatin1String("}");
}
