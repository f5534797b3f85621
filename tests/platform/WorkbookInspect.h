#pragma once
// A written .xlsx looked at from the inside, for tests of what the readers cannot see: a part of
// the archive, the elements of a part with their attributes, and each cell style resolved to its
// bold, fill and font colour (as ARGB text) and number format. Tests of the workbook layer and of
// the layouts written on it (hidden rows and columns, widths, merges, fills) share these.
#include "platform/ZipArchive.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace workbookinspect {

inline QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A part of the archive in the file, empty when the file or the part is missing.
inline QByteArray ZipPart(const QString& file, const QString& part)
{
    return platform::TZipReader(FileBytes(file)).ReadNamed(part);
}

// The names of the archive's parts, in their order.
inline QStringList ZipPartNames(const QString& file)
{
    QStringList names;
    for (const auto& entry : platform::TZipReader(FileBytes(file)).Entries())
        names << entry.Name;
    return names;
}

// Every element of the given name in a part, with its attributes, in document order.
inline std::vector<std::map<QString, QString>> Elements(const QByteArray& xml, const QString& name)
{
    std::vector<std::map<QString, QString>> found;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == name) {
            std::map<QString, QString> attrs;
            for (const auto& a : r.attributes())
                attrs[a.qualifiedName().toString()] = a.value().toString();
            found.push_back(attrs);
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return found;
}

// What a written cell looks like through its style: bold, fill and font colour, number format.
struct TCellStyle {
    bool Bold = false;
    QString Fill;
    QString Font;
    QString NumberFormat; // the format code ("@" for text)
};

inline std::vector<TCellStyle> CellStyles(const QByteArray& styles)
{
    struct TFont {
        bool Bold = false;
        QString Color;
    };
    std::vector<TFont> fonts;
    std::vector<QString> fills;
    std::vector<TCellStyle> xfs;
    std::map<QString, QString> numFmts{{"49", "@"}}; // 49 is the built-in text format
    QXmlStreamReader r(styles);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name().toString();
            if (n == "fonts" || n == "fills" || n == "cellXfs" || n == "cellStyleXfs")
                section = n;
            else if (n == "numFmt")
                numFmts[r.attributes().value("numFmtId").toString()] = r.attributes().value("formatCode").toString();
            else if (section == "fonts" && n == "font")
                fonts.push_back({});
            else if (section == "fonts" && n == "b")
                fonts.back().Bold = true;
            else if (section == "fonts" && n == "color")
                fonts.back().Color = r.attributes().value("rgb").toString();
            else if (section == "fills" && n == "fill")
                fills.push_back({});
            else if (section == "fills" && n == "fgColor")
                fills.back() = r.attributes().value("rgb").toString();
            else if (section == "cellXfs" && n == "xf") {
                const auto a = r.attributes();
                const auto& font = fonts.at(a.value("fontId").toInt());
                xfs.push_back({font.Bold, fills.at(a.value("fillId").toInt()), font.Color, numFmts[a.value("numFmtId").toString()]});
            }
        } else if (r.isEndElement()) {
            const auto n = r.name().toString();
            if (n == section)
                section.clear();
        }
    }
    return xfs;
}

} // namespace workbookinspect
