#include "manual/ManualDocument.h"

#include "manual/ManualLanguage.h"
#include "platform/PdfTextMaps.h"
#include "platform/AtomicFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace manual {
namespace {

constexpr int kDpi = 300;
// A window's pixels on the page: about the size it has on a screen of this many dots per inch.
constexpr double kPictureDpi = 120.0;
constexpr double kTextPoints = 10.0;
// Marks the contents' own heading, which the contents do not list.
constexpr int kContentsHeading = QTextFormat::UserProperty + 1;

// The manual's headings, with the pages they start on once laid out.
struct Heading {
    QTextBlock block;
    int level;
    QString text;
};

QList<Heading> Headings(const QTextDocument& doc)
{
    QList<Heading> headings;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (const int level = b.blockFormat().headingLevel(); level > 0)
            headings.append({b, level, b.text()});
    return headings;
}

// Fonts and spacing of the printed page: the Markdown reader leaves them to the default font.
void SetFonts(QTextDocument& doc, const ManualLanguage& language)
{
    QFont body;
    body.setFamilies(language.text);
    body.setPointSizeF(kTextPoints);
    doc.setDefaultFont(body);
    QTextCursor cursor(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                continue;
            const bool code = format.fontFixedPitch() || QFontInfo(format.font()).fixedPitch()
                || b.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
            format.setFontFamilies(code ? language.mono : language.text);
            if (code)
                format.setFontPointSize(kTextPoints - 1);
            if (level > 0) {
                format.setFontPointSize(level == 1 ? 18 : level == 2 ? 13 : 11);
                format.setFontWeight(QFont::Bold);
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
        QTextBlockFormat block = b.blockFormat();
        block.setBottomMargin(level > 0 ? 6 : 4);
        if (level > 0)
            block.setTopMargin(level == 1 ? 0 : 10);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(block);
    }
}

// Every picture at the size it would have on a screen, never wider than the text nor taller than
// most of a page. An image's size in the document is in units of 1/96 inch, which the layout
// scales to the device.
bool SizePictures(QTextDocument& doc, const QString& folder, QSizeF page, QString* error)
{
    const double toUnits = 96.0 / kDpi;
    QTextCursor cursor(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QString path = QDir(folder).filePath(image.name());
            const QImage picture(path);
            if (picture.isNull()) {
                *error = QStringLiteral("the picture %1 cannot be read").arg(path);
                return false;
            }
            const double ratio = double(picture.height()) / picture.width();
            double width = picture.width() * 96.0 / kPictureDpi;
            width = std::min(width, page.width() * toUnits);
            width = std::min(width, page.height() * 0.8 * toUnits / ratio);
            doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            image.setWidth(width);
            image.setHeight(width * ratio);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    return true;
}

// Each chapter starts a page; the title stays on the first.
void BreakBeforeChapters(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    bool title = true;
    for (const Heading& h : Headings(doc)) {
        if (h.level != 1)
            continue;
        if (title) {
            title = false;
            continue;
        }
        QTextBlockFormat format = h.block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setPosition(h.block.position());
        cursor.setBlockFormat(format);
    }
}

// The chapters and sections the contents list: the headings of levels 1 and 2 but the title and
// the contents' own heading.
QList<Heading> ContentsEntries(const QTextDocument& doc)
{
    QList<Heading> entries;
    for (const Heading& h : Headings(doc))
        if (h.level <= 2 && h.block != doc.begin()
            && !h.block.blockFormat().boolProperty(kContentsHeading))
            entries.append(h);
    return entries;
}

// The contents: one row per chapter and section, its page number on the right. Placed before
// the first chapter after the title, with the chapters' page numbers filled in later.
QTextTable* InsertContents(QTextDocument& doc, const QList<Heading>& entries,
                           const ManualLanguage& language)
{
    QTextBlock first;
    for (const Heading& h : Headings(doc))
        if (h.level == 1 && h.block != doc.begin()) {
            first = h.block;
            break;
        }
    QTextCursor cursor(first.isValid() ? first : doc.end());
    if (!first.isValid())
        cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::PreviousBlock);
    QTextBlockFormat headingFormat;
    headingFormat.setHeadingLevel(2);
    headingFormat.setProperty(kContentsHeading, true);
    headingFormat.setBottomMargin(6);
    QTextCharFormat headingChars;
    headingChars.setFontFamilies(language.text);
    headingChars.setFontPointSize(13);
    headingChars.setFontWeight(QFont::Bold);
    cursor.setBlockFormat(headingFormat);
    cursor.insertText(language.contents, headingChars);

    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(1);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                           QTextLength(QTextLength::PercentageLength, 10)});
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextTable* table = cursor.insertTable(int(entries.size()), 2, tableFormat);
    for (int row = 0; row < entries.size(); ++row) {
        QTextCharFormat chars;
        chars.setFontFamilies(language.text);
        chars.setFontPointSize(kTextPoints);
        if (entries[row].level == 1)
            chars.setFontWeight(QFont::Bold);
        QTextBlockFormat indent;
        indent.setIndent(entries[row].level - 1);
        QTextCursor cell = table->cellAt(row, 0).firstCursorPosition();
        cell.setBlockFormat(indent);
        cell.insertText(entries[row].text, chars);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        table->cellAt(row, 1).firstCursorPosition().setBlockFormat(right);
    }
    return table;
}

// A heading never stands alone at the foot of a page: when what follows it starts on the next
// page, the heading goes there too.
void KeepHeadingsWithText(QTextDocument& doc)
{
    const double height = doc.pageSize().height();
    QTextCursor cursor(&doc);
    for (int pass = 0; pass < 50; ++pass) {
        bool moved = false;
        for (const Heading& h : Headings(doc)) {
            const QTextBlock next = h.block.next();
            if (!next.isValid() || h.block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
                continue;
            QAbstractTextDocumentLayout* layout = doc.documentLayout();
            const int headingPage = int((layout->blockBoundingRect(h.block).bottom() - 1) / height);
            const int nextPage = int((layout->blockBoundingRect(next).bottom() - 1) / height);
            if (nextPage == headingPage)
                continue;
            QTextBlockFormat format = h.block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setPosition(h.block.position());
            cursor.setBlockFormat(format);
            moved = true;
            break; // the pages after it moved: look again from the top
        }
        if (!moved)
            return;
    }
}

int PageOf(QTextDocument& doc, const QTextBlock& block)
{
    // The bottom: a block moved to a new page by its page break has its top on the page before.
    const double bottom = doc.documentLayout()->blockBoundingRect(block).bottom();
    return int((bottom - 1) / doc.pageSize().height()) + 1;
}

// Fills the page column until it agrees with the layout (a longer number could move a page).
void FillPageNumbers(QTextDocument& doc, QTextTable* table, const QList<Heading>& entries,
                     const ManualLanguage& language)
{
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (int row = 0; row < entries.size(); ++row) {
            const QString page = QString::number(PageOf(doc, entries[row].block));
            const QTextTableCell cell = table->cellAt(row, 1);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            if (cursor.selectedText() == page)
                continue;
            QTextCharFormat chars;
            chars.setFontFamilies(language.text);
            chars.setFontPointSize(kTextPoints);
            cursor.insertText(page, chars);
            changed = true;
        }
        if (!changed)
            return;
    }
}

// The manual quotes nothing, but its menu paths ("File" > "Save") wrap: a line that starts with
// ">" continues the sentence before it. Markdown would take it for a quotation and drop the ">",
// so it is escaped, outside code blocks.
QString WithLiteralLineStarts(const QString& markdown)
{
    static const QRegularExpression quoteStart(QStringLiteral(R"(^([ \t]*)>)"));
    QStringList lines = markdown.split(QLatin1Char('\n'));
    bool inCode = false;
    for (QString& line : lines) {
        if (line.trimmed().startsWith(QLatin1String("```")))
            inCode = !inCode;
        else if (!inCode)
            line.replace(quoteStart, QStringLiteral("\\1\\>"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QStringList PicturesNamedIn(const QString& markdown)
{
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    QStringList names;
    for (auto it = picture.globalMatch(markdown); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

bool WriteManualPdf(const QString& markdown, const QString& pictureFolder, const QString& pdfPath,
                    const ManualLanguage& language, QString* error)
{
    if (!QDir().mkpath(QFileInfo(pdfPath).path())) {
        *error = QStringLiteral("cannot make the folder of %1").arg(pdfPath);
        return false;
    }
    // Laid out in memory, then written whole through the atomic writer.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
    writer.setTitle(language.title);
    writer.setCreator(QStringLiteral("torquin"));

    const double footer = kDpi * 0.35; // the page number's line
    const QSizeF page(writer.width(), writer.height() - footer);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setMarkdown(WithLiteralLineStarts(markdown), QTextDocument::MarkdownDialectGitHub);
    doc.setPageSize(page);
    SetFonts(doc, language);
    if (!SizePictures(doc, pictureFolder, page, error))
        return false;
    BreakBeforeChapters(doc);
    QTextTable* contents = InsertContents(doc, ContentsEntries(doc), language);
    KeepHeadingsWithText(doc);
    // Taken again: inserting the contents split the block of the first chapter's heading.
    FillPageNumbers(doc, contents, ContentsEntries(doc), language);

    QPainter painter(&writer);
    if (!painter.isActive()) {
        *error = QStringLiteral("cannot paint the pages of %1").arg(pdfPath);
        return false;
    }
    QFont footFont;
    footFont.setFamilies(language.text);
    footFont.setPointSizeF(9);
    const int pages = doc.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        const QRectF view(0, p * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footFont);
        painter.drawText(QRectF(0, page.height(), page.width(), footer),
                         Qt::AlignRight | Qt::AlignBottom, QString::number(p + 1));
    }
    painter.end();
    QByteArray mended;
    if (!platform::MendTextMaps(file.data(), &mended, error)) {
        *error = QStringLiteral("%1: %2").arg(pdfPath, *error);
        return false;
    }
    return platform::WriteFileAtomically(pdfPath, mended, error);
}

} // namespace manual
