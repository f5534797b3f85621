// "Read File": a parameter table or a comparison read from a text, CSV or workbook file. The
// whole file is parsed first; only a file accepted whole reaches the window, so a damaged one
// leaves the tables, labels, tree and file name as they were and says what is wrong and where.
#include "parameters/Parameter.h"
#include "parameters/ParameterFileFormat.h"
#include "parameters/ParameterWorkbook.h"

#include "app/texts/EnglishTexts.h"
#include "app/texts/Logo.h"
#include "components/files/Riredavevirazu28.h"
#include "platform/AtomicFile.h"
#include "platform/DialogService.h"
#include "platform/FileDialogs.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <new>

using platform::DialogService;

namespace {

enum class FileKind { Text, Csv, Workbook, Unknown };

// The extension decides, compared with case as the earlier program did: ".Txt" is refused.
FileKind KindOf(const QString& path)
{
    static const struct {
        const char* extension;
        FileKind kind;
    } kKinds[] = {{".txt", FileKind::Text},      {".TXT", FileKind::Text},
                  {".csv", FileKind::Csv},       {".CSV", FileKind::Csv},
                  {".xls", FileKind::Workbook},  {".XLS", FileKind::Workbook},
                  {".xlsx", FileKind::Workbook}, {".XLSX", FileKind::Workbook}};
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot < slash)
        return FileKind::Unknown;
    const QString extension = path.mid(dot);
    for (const auto& k : kKinds)
        if (extension == QLatin1String(k.extension))
            return k.kind;
    return FileKind::Unknown;
}

QString NotSupportedText()
{
    if (LogoForm && !LogoForm->MsgStr[11].isEmpty())
        return LogoForm->MsgStr[11];
    return EnglishDesignTexts().MsgStr[11];
}

// The most a parameter table or comparison in text or CSV is read from: 128 MB. A drive's table
// is some thousand lines of under 100 bytes; a million such lines still read (in a few seconds,
// at some six times their text), a file of gigabytes is refused before a byte of it is read.
constexpr qint64 MaxTableFileBytes = 128ll * 1024 * 1024;

// The file's text whole: a quoted field may hold a line break, so the parser splits it itself.
// False when it cannot be read; *tooLarge then says whether its size was the reason.
bool ReadWholeText(const QString& path, QString* text, QString* tooLarge)
{
    QByteArray bytes;
    QString why;
    int error = 0;
    if (!platform::ReadRegularFile(path, &bytes, &why, MaxTableFileBytes, &error)) {
        if (error == EFBIG || error == ENOMEM)
            *tooLarge = path + QStringLiteral(": ") + why;
        return false;
    }
    *text = platform::DecodeText(bytes, platform::TextLanguage());
    return true;
}

void Warn(const QString& detail)
{
    DialogService::MessageBox(NotSupportedText() + (detail.isEmpty() ? QString() : u'\n' + detail),
                              QStringLiteral("Warning"), platform::MB_OK | platform::MB_ICONWARNING);
}

} // namespace

void TParameterForm::ReadFileTransparentButtonClick(QObject*)
{
    QString path;
    if (OpenFromFolderList == 1) {
        path = FbFilelistView ? FbFilelistView->GetSelectedItem() : QString();
    } else {
        platform::TFileDialog dialog(platform::TFileDialog::Kind::Open, this);
        dialog.Filter = QStringLiteral("Text Files(*.txt)|*.txt|CSV Files(*.csv)|*.csv|"
                                       "Microsoft Excel Files(*.xls *.xlsx)|*.xls;*.xlsx");
        if (!dialog.Execute())
            return;
        path = dialog.FileName;
    }
    if (path.isEmpty())
        return;
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Unknown) {
        Warn(QString());
        return;
    }
    const QString decimalSep = LogoForm ? LogoForm->DecimalSep : QStringLiteral(".");
    paramfile::TParsedFile parsed;
    // Every reader is bounded; should memory run out all the same, the file is refused like any
    // other and the window goes on as it was.
    try {
        if (kind == FileKind::Workbook) {
            parsed = paramfile::ReadWorkbookFile(path, decimalSep);
        } else {
            QString text;
            QString tooLarge;
            if (ReadWholeText(path, &text, &tooLarge))
                parsed = paramfile::ParseText(text, kind == FileKind::Csv, decimalSep);
            else if (!tooLarge.isEmpty())
                parsed.Error = tooLarge;
            else
                parsed.Unreadable = true;
        }
    } catch (const std::bad_alloc&) {
        parsed = {};
        parsed.Error = path + QStringLiteral(": too large: not enough memory");
    }
    if (parsed.Unreadable) {
        DialogService::MessageBox(QStringLiteral("Can't open the file !"), QStringLiteral("Error"),
                                  platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (!parsed.Error.isEmpty()) {
        Warn(parsed.Error);
        return;
    }
    if (parsed.Comparison)
        ApplyComparisonTable(*parsed.Comparison);
    else if (parsed.Parameters)
        ApplyParameterTable(*parsed.Parameters, path);
}
