#pragma once
// The words of a PDF with where they stand, read by poppler's `pdftotext -bbox` (poppler-utils),
// page by page, in points from the page's top left corner: for tests that check that what was
// printed arrived whole and inside the page's printable area.
//     const testsupport::PdfPages pages = testsupport::PdfWords(path);
//     if (!pages.error.isEmpty()) GTEST_SKIP() / FAIL() << pages.error;
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace testsupport {

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    std::vector<PdfWord> words;
    QStringList Texts() const
    {
        QStringList out;
        for (const PdfWord& w : words)
            out << w.text;
        return out;
    }
    // The lines of the page from top to bottom, each its words left to right with one space
    // between: a word belongs to a line when its middle lies within the line's first word, so
    // the words of two fonts on one line (Latin and Chinese, whose boxes differ) stay together,
    // and so do the columns of a table's row.
    QStringList Lines() const
    {
        std::vector<PdfWord> sorted = words;
        std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
            return a.box.center().y() < b.box.center().y();
        });
        QStringList out;
        for (size_t i = 0; i < sorted.size();) {
            const QRectF first = sorted[i].box;
            std::vector<PdfWord> line;
            for (; i < sorted.size() && sorted[i].box.center().y() <= first.bottom(); ++i)
                line.push_back(sorted[i]);
            std::stable_sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) {
                return a.box.left() < b.box.left();
            });
            QStringList texts;
            for (const PdfWord& w : line)
                texts << w.text;
            out << texts.join(QLatin1Char(' '));
        }
        return out;
    }
};

struct PdfPages {
    std::vector<PdfPage> pages;
    QString error; // pdftotext missing or the file unreadable
    bool missingTool = false;
    // Every word of every page, in order.
    QStringList Texts() const
    {
        QStringList out;
        for (const PdfPage& p : pages)
            out << p.Texts();
        return out;
    }
};

inline PdfPages PdfWords(const QString& path)
{
    PdfPages result;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        result.missingTool = true;
        result.error = QStringLiteral("pdftotext is not installed (package poppler-utils)");
        return result;
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext could not read %1: %2").arg(path, QString::fromLocal8Bit(p.readAllStandardError()));
        return result;
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch start = page.match(html, at);
        if (!start.hasMatch())
            break;
        const qsizetype end = html.indexOf(QStringLiteral("</page>"), start.capturedEnd());
        PdfPage one;
        one.size = QSizeF(start.captured(1).toDouble(), start.captured(2).toDouble());
        const QString body = html.mid(start.capturedEnd(), end < 0 ? -1 : end - start.capturedEnd());
        auto it = word.globalMatch(body);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString text = m.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            one.words.push_back({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        result.pages.push_back(std::move(one));
        at = end < 0 ? html.size() : end;
    }
    return result;
}

} // namespace testsupport
