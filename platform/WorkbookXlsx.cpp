// The .xlsx reader: the archive's parts through the zip reader (ZipArchive), each part's XML through
// QXmlStreamReader. Only what a cell's value needs is read (workbook, relationships, shared
// strings, the number formats of the cell styles, sheet data): a number whose format shows a date
// or time reads as the .xls reader gives it (ShapedNumberText); a formula reads as its cached value.
#include "platform/WorkbookParts.h"
#include "platform/ZipArchive.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>

namespace platform::workbook_parts {

namespace {

// Parts larger than this are refused, so that a small archive cannot unpack into exhausting
// memory.
constexpr qint64 MaxPartBytes = 256ll * 1024 * 1024;
constexpr int MaxRows = 1048576;
constexpr int MaxCols = 16384;

class TXlsxArchive {
public:
    TXlsxArchive(const QByteArray& bytes, const QString& name) : Zip(bytes), Name(name)
    {
        if (!Zip.IsOpen())
            Fail(Name, QStringLiteral("not a readable zip archive (error %1)").arg(Zip.Error()));
    }

    bool Has(const QString& part) const { return Zip.Find(part, Qt::CaseInsensitive) >= 0; }

    // The part whole, or a failure: nothing of a part is used before all of it was read.
    QByteArray Part(const QString& part)
    {
        const int index = Zip.Find(part, Qt::CaseInsensitive);
        if (index < 0)
            Fail(Name, QStringLiteral("the archive has no part %1").arg(part));
        QByteArray data;
        switch (Zip.Read(index, MaxPartBytes, &data)) {
        case TZipReader::TResult::Ok:
            return data;
        case TZipReader::TResult::TooLarge:
            Fail(Name, QStringLiteral("%1 is too large").arg(part));
        case TZipReader::TResult::Encrypted:
            Fail(Name, QStringLiteral("%1 is encrypted").arg(part));
        case TZipReader::TResult::Damaged:
            break;
        }
        Fail(Name, QStringLiteral("%1 is damaged (error %2)").arg(part).arg(Zip.Error()));
    }

private:
    TZipReader Zip;
    QString Name;
};

// A part's XML read through a device, so that the reader decodes it a block at a time: handed the
// bytes whole, it decodes them whole first, twice their size again.
class TPartXml {
public:
    explicit TPartXml(QByteArray data) : Data(std::move(data)), Device(&Data)
    {
        Device.open(QIODevice::ReadOnly);
        Xml.setDevice(&Device);
    }
    TPartXml(const TPartXml&) = delete;
    TPartXml& operator=(const TPartXml&) = delete;

    QXmlStreamReader& Reader() { return Xml; }

private:
    QByteArray Data;
    QBuffer Device;
    QXmlStreamReader Xml;
};

void CheckXml(const QXmlStreamReader& xml, const QString& name, const QString& part)
{
    if (xml.hasError())
        Fail(name, QStringLiteral("broken XML in %1 at line %2, column %3 (%4)")
                       .arg(part).arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString()));
}

// A relationship's target as an archive path: relative to the folder of the part that names it,
// or from the root when it starts with "/".
QString ResolveTarget(const QString& fromPart, const QString& target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = fromPart.split(QLatin1Char('/'));
        parts.removeLast();
    }
    for (const auto& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            !parts.isEmpty() ? parts.removeLast() : void();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// The relationships file beside a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
QString RelsOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct TRelation {
    QString Type;
    QString Target;
};

QHash<QString, TRelation> ReadRelations(TXlsxArchive& zip, const QString& name, const QString& part)
{
    // A workbook relates its sheets, strings, styles and little more: a part listing more than
    // this is no workbook's.
    constexpr qsizetype MaxRelations = 65536;
    QHash<QString, TRelation> rels;
    const QString relsPart = RelsOf(part);
    if (!zip.Has(relsPart))
        return rels;
    TPartXml partXml(zip.Part(relsPart));
    QXmlStreamReader& xml = partXml.Reader();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const auto a = xml.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            if (rels.size() >= MaxRelations)
                Fail(name, QStringLiteral("too large: more than %1 relationships in %2").arg(MaxRelations).arg(relsPart));
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         ResolveTarget(part, a.value(QLatin1String("Target")).toString())});
        }
    }
    CheckXml(xml, name, relsPart);
    return rels;
}

// The text of an <si> or <is> element: its <t> and the <t> of its runs, phonetic hints left out,
// each with the format's escapes decoded.
QString ReadStringItem(QXmlStreamReader& xml)
{
    QString text;
    const auto end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += DecodeXstring(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList ReadSharedStrings(TXlsxArchive& zip, const QString& name, const QString& part, TBookBudget& budget)
{
    QStringList strings;
    TPartXml partXml(zip.Part(part));
    QXmlStreamReader& xml = partXml.Reader();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // Counted before it is kept: 50 million empty items fit in a 356 KB archive.
            budget.AddStrings(1);
            strings << ReadStringItem(xml);
            budget.AddText(strings.constLast().size());
        }
    }
    CheckXml(xml, name, part);
    return strings;
}

// "B3" -> row 2, column 1; false for anything else.
bool ParseCellRef(QStringView ref, int& row, int& col)
{
    int i = 0;
    int c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3)
        c = c * 26 + (ref[i++].unicode() - u'A' + 1);
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9' || r > MaxRows)
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
    }
    if (r < 1 || r > MaxRows || c > MaxCols)
        return false;
    row = int(r - 1);
    col = c - 1;
    return true;
}

// The shape of each cell style's number format, by style index (a cell's "s").
std::vector<TNumberShape> ReadStyleShapes(TXlsxArchive& zip, const QString& name, const QString& part)
{
    QHash<int, QString> codes;
    std::vector<TNumberShape> shapes;
    TPartXml partXml(zip.Part(part));
    QXmlStreamReader& xml = partXml.Reader();
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (codes.size() >= MaxCellStyles || qint64(shapes.size()) >= MaxCellStyles)
            Fail(name, QStringLiteral("too large: more than %1 cell styles").arg(MaxCellStyles));
        if (xml.name() == QLatin1String("numFmt")) {
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            shapes.push_back(NumberFormatShape(id, codes.value(id)));
        }
    }
    CheckXml(xml, name, part);
    return shapes;
}

// What the cells of every sheet read through: shared strings, style shapes, the date system.
struct TBookContext {
    explicit TBookContext(const TWorkbookLimits& limits, const QString& name) : Budget(limits, name) {}
    QStringList Strings;
    std::vector<TNumberShape> StyleShapes;
    bool Date1904 = false;
    TBookBudget Budget;
};

class TSheetReader {
public:
    TSheetReader(const QString& name, const QString& part, TBookContext& book, QChar sep)
        : Name(name), PartName(part), Strings(book.Strings), Book(book), Sep(sep) {}

    void Read(QByteArray data, TWorkbookSheet& sheet)
    {
        // No room is reserved from the part's size: what a sheet keeps is what it holds.
        TSheetCells cells;
        TPartXml partXml(std::move(data));
        QXmlStreamReader& xml = partXml.Reader();
        int row = -1;
        int col = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const auto r = xml.attributes().value(QLatin1String("r"));
                if (r.isEmpty()) {
                    if (++row >= MaxRows)
                        Fail(Name, QStringLiteral("sheet \"%1\": bad row number \"%2\"").arg(sheet.Name).arg(row + 1));
                } else {
                    bool ok = false;
                    const int n = r.toInt(&ok);
                    if (!ok || n < 1 || n > MaxRows)
                        Fail(Name, QStringLiteral("sheet \"%1\": bad row number \"%2\"").arg(sheet.Name, r.toString()));
                    row = n - 1;
                }
                col = -1;
            } else if (xml.name() == QLatin1String("c")) {
                if (row < 0)
                    row = 0;
                const auto r = xml.attributes().value(QLatin1String("r"));
                if (r.isEmpty()) {
                    if (++col >= MaxCols)
                        Fail(Name, QStringLiteral("sheet \"%1\": too many cells in row %2").arg(sheet.Name).arg(row + 1));
                } else if (!ParseCellRef(r, row, col)) {
                    Fail(Name, QStringLiteral("sheet \"%1\": bad cell reference \"%2\"").arg(sheet.Name, r.toString()));
                }
                Book.Budget.AddCells(1);
                cells.Keep(ReadCell(xml, sheet.Name, row, col));
            }
        }
        CheckXml(xml, Name, PartName);
        sheet.Cells = cells.Take();
    }

private:
    TWorkbookCell ReadCell(QXmlStreamReader& xml, const QString& sheetName, int row, int col)
    {
        TWorkbookCell cell = BuildCell(xml, sheetName, row, col);
        // A shared string's text was counted once, with the strings.
        if (!Shared)
            Book.Budget.AddText(cell.Text.size());
        return cell;
    }

    TWorkbookCell BuildCell(QXmlStreamReader& xml, const QString& sheetName, int row, int col)
    {
        Shared = false;
        TWorkbookCell cell{row, col, TWorkbookCell::Kind::Empty, {}};
        // The attributes are kept while the cell's children are read, so their values stay valid
        // as views: a cell costs no text for its type and style.
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView type = attributes.value(QLatin1String("t"));
        const QStringView style = attributes.value(QLatin1String("s"));
        QString value;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = ReadStringItem(xml);
                hasInline = true;
            }
        }
        const auto where = [&] { return QStringLiteral("sheet \"%1\" cell %2").arg(sheetName, CellName(row, col)); };
        if (type == QLatin1String("inlineStr")) {
            if (hasInline) {
                cell.Kind = TWorkbookCell::Kind::Text;
                cell.Text = inlineText;
            }
            return cell;
        }
        if (!hasValue)
            return cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = QStringView(value).trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= Strings.size())
                Fail(Name, QStringLiteral("%1: shared string \"%2\" does not exist").arg(where(), value));
            cell.Kind = TWorkbookCell::Kind::Text;
            cell.Text = Strings[index];
            Shared = true;
        } else if (type == QLatin1String("str")) {
            cell.Kind = TWorkbookCell::Kind::Text;
            cell.Text = DecodeXstring(value); // a formula's text result is stored as a cell text is
        } else if (type == QLatin1String("d")) {
            cell.Kind = TWorkbookCell::Kind::Text;
            cell.Text = value;
        } else if (type == QLatin1String("b")) {
            const QStringView v = QStringView(value).trimmed();
            if (v != QLatin1String("0") && v != QLatin1String("1"))
                Fail(Name, QStringLiteral("%1: \"%2\" is not a boolean").arg(where(), value));
            cell.Kind = TWorkbookCell::Kind::Boolean;
            cell.Text = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == QLatin1String("e")) {
            cell.Kind = TWorkbookCell::Kind::Error;
            cell.Text = value;
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            bool ok = false;
            const double number = QStringView(value).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(number))
                Fail(Name, QStringLiteral("%1: \"%2\" is not a number").arg(where(), value));
            const qsizetype styleIndex = style.isEmpty() ? 0 : style.toLongLong();
            const TNumberShape shape = styleIndex >= 0 && styleIndex < qsizetype(Book.StyleShapes.size())
                                           ? Book.StyleShapes[size_t(styleIndex)] : TNumberShape::Number;
            cell = ShapedNumberCell(row, col, number, shape, Book.Date1904, Sep);
        } else {
            Fail(Name, QStringLiteral("%1: unknown cell type \"%2\"").arg(where(), type.toString()));
        }
        return cell;
    }

    QString Name;
    QString PartName;
    const QStringList& Strings;
    TBookContext& Book;
    QChar Sep;
    bool Shared = false; // the cell just built shows a shared string
};

QString FindRelation(const QHash<QString, TRelation>& rels, QLatin1String typeEnd)
{
    for (const auto& r : rels)
        if (r.Type.endsWith(typeEnd))
            return r.Target;
    return {};
}

} // namespace

TWorkbook ReadXlsx(const QByteArray& bytes, QChar decimalSep, const QString& name, const TWorkbookLimits& limits)
{
    TXlsxArchive zip(bytes, name);

    QString workbookPart = FindRelation(ReadRelations(zip, name, QString()), QLatin1String("/officeDocument"));
    if (workbookPart.isEmpty())
        workbookPart = QStringLiteral("xl/workbook.xml");
    const auto rels = ReadRelations(zip, name, workbookPart);

    struct TSheetEntry {
        QString Name;
        QString Part;
    };
    std::vector<TSheetEntry> entries;
    TWorkbook book;
    TBookContext context(limits, name);
    int activeTab = 0;
    {
        TPartXml partXml(zip.Part(workbookPart));
        QXmlStreamReader& xml = partXml.Reader();
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("workbookView") && a.hasAttribute(QLatin1String("activeTab"))) {
                activeTab = a.value(QLatin1String("activeTab")).toInt();
            } else if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = a.value(QLatin1String("date1904"));
                context.Date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const auto& attr : a)
                    if (attr.name() == QLatin1String("id") && !attr.prefix().isEmpty())
                        id = attr.value().toString();
                const QString sheetName = a.value(QLatin1String("name")).toString();
                if (!rels.contains(id))
                    Fail(name, QStringLiteral("sheet \"%1\" has no part in the archive").arg(sheetName));
                context.Budget.AddSheets(1);
                entries.push_back({sheetName, rels.value(id).Target});
            }
        }
        CheckXml(xml, name, workbookPart);
    }
    if (entries.empty())
        Fail(name, QStringLiteral("the workbook has no sheets"));

    const QString sharedPart = FindRelation(rels, QLatin1String("/sharedStrings"));
    if (!sharedPart.isEmpty())
        context.Strings = ReadSharedStrings(zip, name, sharedPart, context.Budget);
    const QString stylesPart = FindRelation(rels, QLatin1String("/styles"));
    if (!stylesPart.isEmpty() && zip.Has(stylesPart))
        context.StyleShapes = ReadStyleShapes(zip, name, stylesPart);

    // Each part is unpacked and parsed once: a second sheet naming it shows the same cells, which
    // count again against the book's limit (their texts are shared).
    QHash<QString, size_t> parsed;
    for (const auto& entry : entries) {
        TWorkbookSheet sheet;
        sheet.Name = entry.Name;
        const QString key = entry.Part.toLower(); // parts are found case-blind
        if (const auto seen = parsed.constFind(key); seen != parsed.constEnd()) {
            ShowSameCells(book.Sheets[*seen], sheet, context.Budget);
        } else {
            TSheetReader(name, entry.Part, context, decimalSep).Read(zip.Part(entry.Part), sheet);
            FinishSheet(sheet);
            parsed.insert(key, book.Sheets.size());
        }
        book.Sheets.push_back(std::move(sheet));
    }
    book.ActiveSheet = activeTab >= 0 && activeTab < int(book.Sheets.size()) ? activeTab : 0;
    return book;
}

} // namespace platform::workbook_parts
