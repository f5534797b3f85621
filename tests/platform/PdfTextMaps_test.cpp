// The character maps of a PDF that Qt wrote, mended so that its text reads back as it was drawn:
// Chinese characters that share their glyph with a Kangxi radical (Qt names the glyph by the
// radical, a different character that a viewer's search for the word does not find), angle
// brackets and a Latin ligature; what needs no mending keeps its bytes, and a file not laid out
// as Qt writes it is refused with the reason.
#include "platform/PdfTextMaps.h"
#include "support/PdfWords.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One page with `lines`, drawn in the Latin font and the Chinese one behind it, as the manual and
// the printed reports draw them.
QByteArray PdfOf(const QStringList& lines)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&memory);
        QPainter painter(&writer);
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK TC")});
        font.setPointSize(12);
        painter.setFont(font);
        int y = 400;
        for (const QString& line : lines) {
            painter.drawText(200, y, line);
            y += 400;
        }
    }
    return memory.data();
}

QStringList LinesOf(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {QStringLiteral("(not written)")};
    file.close();
    const testsupport::PdfPages pages = testsupport::PdfWords(path);
    EXPECT_TRUE(pages.error.isEmpty()) << qPrintable(pages.error);
    return pages.pages.empty() ? QStringList() : pages.pages.front().Lines();
}

TEST(PdfTextMaps, TextReadsBackAsDrawn)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK TC")))
        << "the Chinese font is missing: scripts/setup installs fonts-noto-cjk";
    const QStringList lines = {
        QStringLiteral("使用手冊"),           // 用 and 手 share their glyphs with Kangxi radicals
        QStringLiteral("最高輸出頻率 自動量測"), // 高, 自
        QStringLiteral("見〈參數檔〉一節"),     // angle brackets and 一, 見
        QStringLiteral("file fields"),         // the Latin ligatures fi
        QStringLiteral("ASCII 4800 bps"),
    };
    const QByteArray drawn = PdfOf(lines);
    QByteArray mended;
    QString error;
    ASSERT_TRUE(platform::MendTextMaps(drawn, &mended, &error)) << qPrintable(error);
    EXPECT_EQ(LinesOf(mended), lines);
    // The fault it mends: as Qt wrote it, the Chinese lines read back otherwise.
    EXPECT_NE(LinesOf(drawn).mid(0, 3), lines.mid(0, 3));
}

TEST(PdfTextMaps, KeepsTheBytesOfAFileThatNeedsNoMending)
{
    const QByteArray drawn = PdfOf({QStringLiteral("Pr. No MODBUS Data 60.00 Hz")});
    QByteArray mended;
    QString error;
    ASSERT_TRUE(platform::MendTextMaps(drawn, &mended, &error)) << qPrintable(error);
    EXPECT_EQ(mended, drawn);
}

TEST(PdfTextMaps, RefusesAFileNotLaidOutAsQtWritesIt)
{
    const QByteArray drawn = PdfOf({QStringLiteral("使用手冊")});
    const struct {
        const char* what;
        QByteArray pdf;
    } cases[] = {
        {"no file", QByteArray()},
        {"no cross-reference table", QByteArray(drawn).replace("\nxref\n", "\nxrfe\n")},
        // An entry that points at no object: the offsets cannot be trusted.
        {"an object not where the table says",
         QByteArray(drawn).replace("\n0000000015 00000 n \n", "\n0000000016 00000 n \n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray mended = "untouched";
        QString error;
        EXPECT_FALSE(platform::MendTextMaps(c.pdf, &mended, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(mended, QByteArray("untouched"));
    }
}

} // namespace
