#pragma once
// Reads back what a PDF written by Qt's PDF writer shows, without a PDF library: the page count
// of its page tree, the number of pictures it holds, and each page's text. The text is decoded
// through each font's ToUnicode map from the glyph strings of the page's content streams (Qt
// writes one "<glyph> Tj" per glyph and one BT ... ET block per run of text), so a text is found
// only if it is really drawn on the page. Good enough for the manual's tests; not a general PDF
// reader (no object streams, no encryption).
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace pdftext {

class PdfText {
public:
    explicit PdfText(const QByteArray& pdf) : pdf_(pdf)
    {
        static const QRegularExpression object(QStringLiteral(R"((?:^|\s)(\d+) 0 obj\b)"));
        const QString latin = QString::fromLatin1(pdf);
        for (auto it = object.globalMatch(latin); it.hasNext();) {
            const auto m = it.next();
            objects_.insert(m.captured(1).toInt(), m.capturedEnd());
        }
    }

    bool IsPdf() const { return pdf_.startsWith("%PDF-"); }

    // "/Count" of the root of the page tree; -1 without one.
    int PageCount() const
    {
        static const QRegularExpression pages(QStringLiteral(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+))"),
                                              QRegularExpression::DotMatchesEverythingOption);
        const auto m = pages.match(QString::fromLatin1(pdf_));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    int PictureCount() const
    {
        return int(QString::fromLatin1(pdf_).count(QRegularExpression(QStringLiteral(R"(/Subtype\s*/Image\b)"))));
    }

    // The text of every page in page order, one line per text block.
    QStringList PageTexts() const
    {
        QStringList texts;
        static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b)"));
        for (auto it = objects_.constBegin(); it != objects_.constEnd(); ++it) {
            const QByteArray body = Body(it.key());
            if (!page.match(QString::fromLatin1(body)).hasMatch())
                continue;
            pageOrder_.insert(it.key(), texts.size());
            texts << PageText(body);
        }
        return OrderedByPageTree(texts);
    }

private:
    QByteArray Body(int id) const
    {
        const qsizetype start = objects_.value(id, -1);
        if (start < 0)
            return {};
        const qsizetype end = pdf_.indexOf("endobj", start);
        return pdf_.mid(start, end < 0 ? -1 : end - start);
    }

    static int Ref(const QByteArray& body, const char* key)
    {
        const QRegularExpression re(QStringLiteral(R"(%1\s+(\d+)\s+0\s+R)").arg(QLatin1String(key)));
        const auto m = re.match(QString::fromLatin1(body));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The stream of an object, inflated when it is compressed.
    QByteArray Stream(int id) const
    {
        const QByteArray body = Body(id);
        qsizetype start = body.indexOf("stream");
        if (start < 0)
            return {};
        start += 6;
        if (body.mid(start, 2) == "\r\n")
            start += 2;
        else if (body.mid(start, 1) == "\n")
            start += 1;
        const qsizetype end = body.lastIndexOf("endstream");
        QByteArray data = body.mid(start, end - start);
        if (!body.left(start).contains("/FlateDecode"))
            return data;
        // qUncompress wants the size first; it grows its buffer when the guess is short.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(data.size() * 16 + 1024), sized.data());
        return qUncompress(sized + data);
    }

    // Glyph code to text, from a font's ToUnicode CMap (bfchar and bfrange, both forms).
    QHash<uint, QString> GlyphMap(int fontId) const
    {
        if (glyphMaps_.contains(fontId))
            return glyphMaps_.value(fontId);
        QHash<uint, QString> map;
        const QString cmap = QString::fromLatin1(Stream(Ref(Body(fontId), "/ToUnicode")));
        const auto hex = [](const QString& h) { return h.toUInt(nullptr, 16); };
        const auto text = [](const QString& h) {
            QString s;
            for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
                s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
            return s;
        };
        static const QRegularExpression section(
            QStringLiteral(R"(begin(bfchar|bfrange)(.*?)end\1)"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression token(QStringLiteral(R"(<([0-9A-Fa-f]+)>|\[|\])"));
        for (auto s = section.globalMatch(cmap); s.hasNext();) {
            const auto m = s.next();
            QStringList tokens;
            for (auto t = token.globalMatch(m.captured(2)); t.hasNext();) {
                const auto tm = t.next();
                tokens << (tm.captured(1).isEmpty() ? tm.captured(0) : tm.captured(1));
            }
            if (m.captured(1) == QLatin1String("bfchar")) {
                for (qsizetype i = 0; i + 1 < tokens.size(); i += 2)
                    map.insert(hex(tokens[i]), text(tokens[i + 1]));
                continue;
            }
            for (qsizetype i = 0; i + 2 < tokens.size();) {
                const uint from = hex(tokens[i]), to = hex(tokens[i + 1]);
                if (tokens[i + 2] == QLatin1String("[")) {
                    qsizetype j = i + 3;
                    for (uint g = from; g <= to && j < tokens.size() && tokens[j] != QLatin1String("]"); ++g, ++j)
                        map.insert(g, text(tokens[j]));
                    i = j + 1;
                } else {
                    const uint first = hex(tokens[i + 2]);
                    for (uint g = from; g <= to; ++g)
                        map.insert(g, QString(QChar(char16_t(first + (g - from)))));
                    i += 3;
                }
            }
        }
        glyphMaps_.insert(fontId, map);
        return map;
    }

    // The resource name of each font a page uses, to its font object.
    QHash<QString, int> Fonts(const QByteArray& page) const
    {
        QByteArray resources = page;
        if (const int id = Ref(page, "/Resources"); id >= 0)
            resources = Body(id);
        QHash<QString, int> fonts;
        const qsizetype at = resources.indexOf("/Font");
        if (at < 0)
            return fonts;
        const QByteArray dict = resources.mid(at, resources.indexOf(">>", at) - at);
        static const QRegularExpression entry(QStringLiteral(R"(/(\w+)\s+(\d+)\s+0\s+R)"));
        for (auto it = entry.globalMatch(QString::fromLatin1(dict)); it.hasNext();) {
            const auto m = it.next();
            fonts.insert(m.captured(1), m.captured(2).toInt());
        }
        return fonts;
    }

    QString PageText(const QByteArray& page) const
    {
        const QHash<QString, int> fonts = Fonts(page);
        static const QRegularExpression contents(QStringLiteral(R"(/Contents\s+(?:\[([^\]]*)\]|(\d+)\s+0\s+R))"));
        const auto cm = contents.match(QString::fromLatin1(page));
        QList<int> streams;
        if (!cm.captured(2).isEmpty())
            streams << cm.captured(2).toInt();
        static const QRegularExpression ref(QStringLiteral(R"((\d+)\s+0\s+R)"));
        for (auto it = ref.globalMatch(cm.captured(1)); it.hasNext();)
            streams << it.next().captured(1).toInt();

        static const QRegularExpression op(
            QStringLiteral(R"(/(\w+)\s+[\d.]+\s+Tf|<([0-9A-Fa-f]*)>\s*Tj|\bET\b)"));
        QString text;
        QHash<uint, QString> glyphs;
        for (const int id : streams) {
            for (auto it = op.globalMatch(QString::fromLatin1(Stream(id))); it.hasNext();) {
                const auto m = it.next();
                if (!m.captured(1).isEmpty()) {
                    glyphs = GlyphMap(fonts.value(m.captured(1), -1));
                } else if (m.captured(0) == QLatin1String("ET")) {
                    if (!text.endsWith(QLatin1Char('\n')))
                        text += QLatin1Char('\n');
                } else {
                    const QString codes = m.captured(2);
                    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
                        const QString s = glyphs.value(codes.mid(i, 4).toUInt(nullptr, 16));
                        // The space glyph may be listed under the tab that first used it.
                        text += s == QLatin1String("\t") ? QStringLiteral(" ") : s;
                    }
                }
            }
        }
        return text;
    }

    // The pages in the order of the page tree's /Kids, not of their objects in the file.
    QStringList OrderedByPageTree(const QStringList& byObject) const
    {
        static const QRegularExpression kids(QStringLiteral(R"(/Type\s*/Pages\b[^>]*?/Kids\s*\[([^\]]*)\])"),
                                             QRegularExpression::DotMatchesEverythingOption);
        const auto m = kids.match(QString::fromLatin1(pdf_));
        if (!m.hasMatch())
            return byObject;
        QStringList ordered;
        static const QRegularExpression ref(QStringLiteral(R"((\d+)\s+0\s+R)"));
        for (auto it = ref.globalMatch(m.captured(1)); it.hasNext();) {
            const int index = pageOrder_.value(it.next().captured(1).toInt(), -1);
            if (index >= 0)
                ordered << byObject[index];
        }
        return ordered;
    }

    QByteArray pdf_;
    QMap<int, qsizetype> objects_;
    mutable QHash<int, QHash<uint, QString>> glyphMaps_;
    mutable QHash<int, int> pageOrder_;
};

} // namespace pdftext
