// The file list's Send To targets: any folder (with its own small dialog), the clipboard as the
// file's contents or as file names, and a desktop shortcut, which this system does not make.
#include "components/files/Riredavevirazu28.h"

#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "platform/DialogService.h"
#include "platform/TextFile.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include <sys/stat.h>

using platform::DialogService;
using platform::MsgDlgType;

namespace {

// The result with which Browse ends the form. It has to differ from mrOk and mrCancel, as the loop
// in AskAnyFolder tells the three apart by it.
constexpr int kBrowseResult = 10;

// what begins the sentence shown, so callers pass it with a capital.
void NotSupported(const QString& what)
{
    DialogService::MessageDlg(what + QStringLiteral(" is not supported on this system."),
                              QStringLiteral("Error"), MsgDlgType::mtError, platform::mbOK);
}

// The code page tried for a text file that does not decode as UTF-8, chosen by the list's
// language; languages not named here fall to CP1252.
QByteArray CodePageOf(TLanguage language)
{
    switch (language) {
    case lnChinese_Tra: return "CP950";
    case lnChinese_Sim: return "CP936";
    case lnJapanese: return "CP932";
    case lnKorean: return "CP949";
    default: return "CP1252";
    }
}

// The any-folder dialog: one edit for a path, OK, Cancel and Browse. Returns the path chosen,
// empty on Cancel.
QString AskAnyFolder(QString path, TLanguage language)
{
    // A pass builds a fresh form and path carries the folder from one pass to the next. Browse
    // ends the form instead of opening a dialog over it, and the loop goes round until OK or
    // Cancel.
    for (;;) {
        QDialog form;
        form.setObjectName(QStringLiteral("SendToFolderDlg"));
        form.setWindowTitle(LoadFbString(language, TFbMsgId::esSendToFolder));
        form.resize(333, 135);
        QFont font(QStringLiteral("Liberation Sans"));  // "MS Sans Serif" 8
        font.setPointSize(8);
        form.setFont(font);
        auto* label = new QLabel(LoadFbString(language, TFbMsgId::esSendToPath), &form);
        auto* edit = new QLineEdit(path, &form);
        edit->setObjectName(QStringLiteral("PathEdit"));
        edit->setMaxLength(285);
        edit->setMinimumWidth(293);
        edit->selectAll();
        auto* ok = new QPushButton(QStringLiteral("OK"), &form);
        auto* cancel = new QPushButton(LoadFbString(language, TFbMsgId::ewCancel), &form);
        auto* browse = new QPushButton(LoadFbString(language, TFbMsgId::ewBrowse), &form);
        ok->setObjectName(QStringLiteral("OKBtn"));
        cancel->setObjectName(QStringLiteral("CancelBtn"));
        browse->setObjectName(QStringLiteral("BrowseBtn"));
        for (QPushButton* b : {ok, cancel, browse})
            b->setMinimumSize(75, 25);
        ok->setDefault(true);
        auto* grid = new QGridLayout(&form);
        grid->setContentsMargins(20, 12, 20, 12);
        grid->addWidget(label, 0, 0);
        grid->addWidget(edit, 1, 0);
        grid->setRowMinimumHeight(2, 16);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(17, 0, 17, 0);
        buttons->setSpacing(17);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        buttons->addWidget(browse);
        grid->addLayout(buttons, 3, 0);
        QObject::connect(ok, &QPushButton::clicked, &form, [&] { form.done(platform::mrOk); });
        QObject::connect(cancel, &QPushButton::clicked, &form, [&] { form.done(platform::mrCancel); });
        QObject::connect(browse, &QPushButton::clicked, &form, [&] { form.done(kBrowseResult); });
        const int result = DialogService::ShowModal(&form);
        if (result == kBrowseResult) {
            QString chosen;
            // Root 1 is the desktop; false leaves files out.
            if (BrowseForFolder(QApplication::activeWindow(), chosen, 1, false))
                path = chosen;
            continue;  // shown again, with the folder chosen when there is one
        }
        // OK on an empty field gives the same empty text as Cancel, so the caller does nothing in
        // both cases. The edit is read here while the form still exists.
        return result == platform::mrOk ? edit->text() : QString();
    }
}

} // namespace

// Index picks the target: 0 a folder asked for, 1 the file's contents, 2 the file names, 3 a
// shortcut; other values do nothing. Cases 1 and 3 work on the record at ItemIndex, which may be
// null, while 0 and 2 work on the selected rows.
void TFbFilelistView28::SendTo(int Index)
{
    const TFileInfo* r = Record(ItemIndex());
    switch (Index) {
    case 0: {
        const QString path = AskAnyFolder(QString(), language_);
        if (!path.isEmpty())
            SendToPath(path);
        break;
    }
    case 1: {
        if (!r)
            return;
        // Contents are read only from a regular file: a pipe named "x.txt" would hold the
        // program until some program wrote to it.
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file passes. A file that has gone
        // since the folder was read fails here and leaves the clipboard as it was.
        if (::stat(QFile::encodeName(r->FullPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return;
        WaitCursor wait;
        const QString ext = ExtractFileExt(r->FullPath).toUpper();
        QClipboard* cb = QGuiApplication::clipboard();
        // Tried before the extension is looked at: whatever Qt can read as a picture goes out as
        // one, and a null image sends the file on to the tests below.
        const QImage image = QImageReader(r->FullPath).read();
        if (!image.isNull()) {
            cb->setImage(image);
        } else if (ext == u".RTF") {
            QFile f(r->FullPath);
            if (f.open(QIODevice::ReadOnly)) {
                // The clipboard takes ownership in setMimeData, so the object is made only once
                // the file is open.
                auto* mime = new QMimeData;
                mime->setData(QStringLiteral("text/rtf"), f.readAll());
                cb->setMimeData(mime);
            }
        } else if (ext == u".DOC" || ext == u".WRI" || ext == u".WMF") {
            NotSupported(QStringLiteral("Sending this kind of document to the clipboard"));
        } else {
            QFile f(r->FullPath);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = f.readAll();
                // fromUtf8 does not fail on bad bytes but puts U+FFFD in their place, so that
                // character is the sign of another encoding. A CP1252 "é", the single byte E9
                // before a space, is such a case, and the same bytes are then decoded again by
                // code page.
                QString text = QString::fromUtf8(bytes);
                if (text.contains(QChar::ReplacementCharacter))
                    text = platform::DecodeCodePage(bytes, CodePageOf(language_));
                cb->setText(text);
            }
        }
        break;
    }
    case 2: {
        QStringList lines;
        // The ".." row stands for the parent folder, not for a file chosen, and is left out, as is
        // a row without a record.
        for (int row : SelectedRows())
            if (const TFileInfo* s = Record(row); s && s->Name != u"..")
                lines << s->FullPath;
        QGuiApplication::clipboard()->setText(lines.join(u'\n'));
        break;
    }
    case 3:
        // Without a record this stays silent, whereas CreateShortCut called directly reports that
        // no file is selected.
        if (r)
            CreateShortCut();
        break;
    default: break;
    }
}

// Copies the selected items into the folder Path under their own names: "/home/u/a.txt" sent to
// "/mnt/x" becomes "/mnt/x/a.txt". The result is true when no copy failed, which includes an empty
// selection.
bool TFbFilelistView28::SendToPath(const QString& Path)
{
    if (!DirectoryUsable())
        return false;
    WaitCursor wait;
    // fileClipboard_ holds the sources only while the copies run; what it held before is replaced,
    // and it is empty afterwards.
    fileClipboard_ = SelectedPaths(true);
    bool all = true;
    for (const QString& source : fileClipboard_) {
        bool aborted = false;
        // A folder typed without its trailing "/" is a folder all the same.
        const QString target = SlashSep(AddSlash(Path), QFileInfo(source).fileName());
        // The call stands left of && so that it runs even after an earlier failure; the other way
        // round, the first failure would skip the remaining copies. The added NULs end the path
        // lists that DoSHFileOp takes.
        all = DoSHFileOp(this, FO_COPY, AddNullToStr(source), AddNullToStr(target), aborted) && all;
    }
    fileClipboard_.clear();
    return all;
}

bool TFbFilelistView28::SendToDrive(const QString& Drive)
{
    WaitCursor wait;
    // The 1 asks for a warning when the volume cannot be read, so the user hears why nothing was
    // copied.
    if (!DiskinDrive(Drive, 1))
        return false;
    return SendToPath(Drive);
}

// Sends the selection to the folder named by Entry. The extension is tested before the kind of
// entry, so even a folder called "x.lnk" is refused; an entry that is neither a link nor a folder
// does nothing.
void TFbFilelistView28::SendTo2(const QString& Entry)
{
    if (ItemIndex() < 0)
        return;
    if (ExtractFileExt(Entry).toUpper() == u".LNK") {
        NotSupported(QStringLiteral("Following a shell link"));
        return;
    }
    if (QFileInfo(Entry).isDir()) {
        // A removable volume may have no medium in it, so it goes through SendToDrive, which
        // checks that before copying.
        if (platform::VolumeOf(Entry).type == platform::DriveType::Removable)
            SendToDrive(Entry);
        else
            SendToPath(Entry);
    }
}

void TFbFilelistView28::CreateShortCut()
{
    // Tested first, so that a missing selection is reported as such and not as an unsupported
    // operation.
    if (ItemIndex() < 0) {
        DialogService::MessageDlg(LoadFbString(language_, TFbMsgId::esNoFileSelected),
                                  QStringLiteral("Error"), MsgDlgType::mtError, platform::mbOK);
        return;
    }
    NotSupported(QStringLiteral("Making a desktop shortcut"));
}
