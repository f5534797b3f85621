/*
 * Loads an ini file whole into an ordered list of sections, answers reads and writes from memory
 * and puts the whole list back on disk. The typed accessors go through ReadString and WriteString,
 * and names are compared without regard to case. Changes set FModified, which the destructor
 * checks, so a file that was only read is left untouched. TIniSettings::Handle checks its names,
 * opens a temporary file object on Path() and passes it to the handler; the end of that object
 * does the saving.
 */
#include "components/gauges/base/_gclassIni.h"

#include "components/gauges/base/_gaproc.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

#include <QFileInfo>

TGaIniFile::TGaIniFile(const QString& FileName) : FFileName(FileName)
{
    // As a text editor may have saved it: behind a byte-order mark, with any line ends.
    QStringList lines;
    // A file that can't be read leaves the object empty and unmodified, so reads give their
    // defaults.
    if (!platform::ReadTextLines(FileName, platform::TextLanguage(), &lines))
        return;
    Section* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // A repeated header continues the earlier section of that name. Obtain may move the
            // vector's elements, so current is good only until the next header, where it is
            // replaced.
            current = &Obtain(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines before the first header, without '=' or with nothing before it are dropped. "A =
        // 5" is stored as key "A" and value " 5", since only the key is trimmed again.
        if (current && eq > 0)
            current->Entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

TGaIniFile::~TGaIniFile()
{
    if (FModified)
        UpdateFile();
}

const TGaIniFile::Section* TGaIniFile::Find(const QString& Name) const
{
    for (const Section& s : FSections)
        if (s.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

TGaIniFile::Section& TGaIniFile::Obtain(const QString& Name)
{
    // FModified is left alone here, since the constructor comes this way too and loading mustn't
    // count as a change.
    if (const Section* s = Find(Name))
        return const_cast<Section&>(*s);
    FSections.push_back({Name, {}});
    return FSections.back();
}

QString TGaIniFile::ReadString(const QString& SectionName, const QString& Ident, const QString& Default) const
{
    // With duplicate keys the first one wins, the same one that WriteString replaces and DeleteKey
    // removes.
    if (const Section* s = Find(SectionName))
        for (const Entry& e : s->Entries)
            if (e.Key.compare(Ident, Qt::CaseInsensitive) == 0)
                return e.Value;
    return Default;
}

void TGaIniFile::WriteString(const QString& SectionName, const QString& Ident, const QString& Value)
{
    Section& s = Obtain(SectionName);
    FModified = true;
    for (Entry& e : s.Entries) {
        if (e.Key.compare(Ident, Qt::CaseInsensitive) == 0) {
            e.Value = Value;
            return;
        }
    }
    s.Entries.push_back({Ident, Value});
}

int TGaIniFile::ReadInteger(const QString& SectionName, const QString& Ident, int Default) const
{
    bool ok = false;
    // "0x1F" gives 31. The empty default makes a missing key fail the conversion, just like plain
    // text or a number too big for int, so all of these return Default.
    const QString text = ReadString(SectionName, Ident, QString()).trimmed();
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                 : text.toInt(&ok);
    return ok ? value : Default;
}

void TGaIniFile::WriteInteger(const QString& SectionName, const QString& Ident, int Value)
{
    WriteString(SectionName, Ident, QString::number(Value));
}

bool TGaIniFile::ReadBool(const QString& SectionName, const QString& Ident, bool Default) const
{
    return ReadInteger(SectionName, Ident, Default ? 1 : 0) != 0;
}

void TGaIniFile::WriteBool(const QString& SectionName, const QString& Ident, bool Value)
{
    WriteString(SectionName, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TGaIniFile::SectionExists(const QString& SectionName) const
{
    return Find(SectionName) != nullptr;
}

bool TGaIniFile::ValueExists(const QString& SectionName, const QString& Ident) const
{
    return ReadSection(SectionName).contains(Ident, Qt::CaseInsensitive);
}

QStringList TGaIniFile::ReadSection(const QString& SectionName) const
{
    QStringList keys;
    if (const Section* s = Find(SectionName))
        for (const Entry& e : s->Entries)
            keys << e.Key;
    return keys;
}

void TGaIniFile::EraseSection(const QString& SectionName)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it) {
        if (it->Name.compare(SectionName, Qt::CaseInsensitive) == 0) {
            FSections.erase(it);
            FModified = true;
            return;
        }
    }
}

void TGaIniFile::DeleteKey(const QString& SectionName, const QString& Ident)
{
    // Obtain would create a missing section, so its presence is checked first.
    if (!Find(SectionName))
        return;
    auto& entries = Obtain(SectionName).Entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->Key.compare(Ident, Qt::CaseInsensitive) == 0) {
            entries.erase(it);
            FModified = true;
            return;
        }
    }
}

bool TGaIniFile::UpdateFile()
{
    QByteArray data;
    for (const Section& s : FSections) {
        data += '[' + s.Name.toUtf8() + "]\r\n";
        for (const Entry& e : s.Entries)
            data += e.Key.toUtf8() + '=' + e.Value.toUtf8() + "\r\n";
        data += "\r\n";
    }
    FLastError.clear();
    if (!platform::WriteFileAtomically(FFileName, data, &FLastError))
        return false;
    // Cleared only after success, so that the destructor tries again after a failed write.
    FModified = false;
    return true;
}

QString TIniSettings::Path() const
{
    return UseAppDir ? AppPath() + QFileInfo(FileName).fileName() : FileName;
}

void TIniSettings::Handle(bool Read)
{
    FError = false;
    FErrorText.clear();
    if (FileName.isEmpty()) {
        FError = true;
        FErrorText = QStringLiteral("Invalid FileName");
    }
    if (Section.isEmpty()) {
        FError = true;
        FErrorText = QStringLiteral("Invalid SectionName");
    }
    if (FError)
        return;
    // What the handler writes reaches the disk when ini goes out of scope at the end of this
    // function, so the handler mustn't keep the pointer.
    TGaIniFile ini(Path());
    if (OnHandleIniEvent)
        OnHandleIniEvent(&ini, Read);
}

void TIniSettings::AutoHandle(bool Read)
{
    if (AutoLoadSave)
        Handle(Read);
}
