// Listing a folder by mask, or the volumes under "My Computer", and fetching rows on demand.
#include "components/files/Riredavevirazu28.h"

#include "platform/FileMask.h"
#include "components/files/Riredavevirazu28Model.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "platform/DialogService.h"
#include "platform/DirectoryReader.h"
#include "platform/NumberFormat.h"
#include "platform/ShellInfo.h"
#include "platform/Volumes.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr quint32 kDirBit = platform::faDirectory;
// Attributes that keep an entry out unless the mask allows them. Archive is not among them, so it
// never hides a file.
constexpr quint32 kFilterBits = platform::faReadOnly | platform::faHidden | platform::faSystem;

// The letters come in the fixed order A, R, H, S: a hidden read-only file gives "RH", and one with
// none of these bits an empty text. RenameFile tests this text, so it is more than display.
QString AttrTextOf(quint32 attr)
{
    QString t;
    if (attr & platform::faArchive)
        t += u'A';
    if (attr & platform::faReadOnly)
        t += u'R';
    if (attr & platform::faHidden)
        t += u'H';
    if (attr & platform::faSystem)
        t += u'S';
    return t;
}

// The class library's messages show "Error" over an error box.
int ShowError(const QString& text)
{
    return platform::DialogService::MessageDlg(text, QStringLiteral("Error"),
                                               platform::MsgDlgType::mtError, platform::mbOK);
}

} // namespace

// Throws away all records and reads the folder or the volumes again, so a TFileInfo pointer or
// reference taken earlier is no longer valid afterwards. While loading_ is set it returns at once
// and the old rows stay.
void TFbFilelistView28::UpdateFileList()
{
    if (loading_)
        return;
    records_.clear();
    itemCount_ = 0;
    listCount_ = 0;
    // Date texts are made later, row by row, from these copies. A format changed in between
    // therefore cannot mix two styles in one listing; it shows after the next update.
    listedDateFormat_ = dateFormatText_;
    listedTimeFormat_ = timeFormatText_;
    {
        WaitCursor wait;
        if (!IsMyComputer(directory_)) {
            if (!fileColumnsShown_)
                CreateFileColumns();
            ListFolder();
        } else {
            CreateDriveColumns();
            AddDrives();
        }
        sortDescending_ = true;
        if (listCount_ > 0 && ColumnCount() > 0) {
            // A handler replaces the built-in ColumnClick entirely, so sorting is then its
            // business.
            if (OnColumnClick)
                OnColumnClick(this, 0);
            else
                ColumnClick(0);
        }
        // Also needed when nothing was listed, so that the view drops the rows of the previous
        // folder.
        ResetRows();
    }
    // NoUpdate makes the first row current without selecting it. KeyDown offers its item
    // shortcuts, paste and new folder included, only when ItemIndex() is at least 0.
    if (listCount_ > 0 && ItemIndex() < 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

// The returned reference holds only until the next call, which may move the array. listCount_ is
// left to the caller, which sets it once its pass is done.
TFileInfo& TFbFilelistView28::NewRecord()
{
    // The array grows geometrically (a fixed step would move every record once per step, so a
    // large folder would cost the square of its entries); the listing reserves what it knows.
    records_.emplace_back();
    itemCount_ = int(records_.size());
    return records_.back();
}

void TFbFilelistView28::ListFolder()
{
    sortEnabled_ = true;
    quint32 attrMask = 0;
    if (fileType_.Contains(ftReadOnly))
        attrMask |= platform::faReadOnly;
    if (fileType_.Contains(ftHidden))
        attrMask |= platform::faHidden;
    if (fileType_.Contains(ftSystem))
        attrMask |= platform::faSystem;
    // The directory bit separates the passes: with it AddFiles takes folders only, without it
    // files only.
    const quint32 folderMask = attrMask | kDirBit;
    // A volume root has no parent row, as a drive root had none.
    const bool parentRow = ParentDirEnabled && !platform::IsVolumeRoot(directory_);
    const std::vector<platform::FilePattern> patterns = platform::ParseFileMask(mask_);

    // One read of the folder serves every pass; names that no pass can take are not looked at.
    std::vector<platform::DirEntry> entries;
    QString error;
    const bool read = platform::ReadDirectory(
        directory_, entries,
        [&](const QString& name, platform::EntryHint hint) {
            // This runs on the name and a hint alone. Anything not known to be a file is kept when
            // folders are shown, and AddFiles decides later by its real attributes. With the mask
            // *.txt, a file a.doc is dropped here while a folder src is kept.
            if (name == u".")
                return false;
            if (name == u"..")
                return parentRow;
            if (showFolders_ && hint != platform::EntryHint::File)
                return true;
            return std::any_of(patterns.begin(), patterns.end(),
                               [&](const platform::FilePattern& w) { return w.Matches(name); });
        },
        &error);
    // The records were cleared by UpdateFileList, so after the message the list is simply empty.
    if (!read) {
        ReportUnreadableFolder(error, !QFileInfo::exists(directory_));
        return;
    }

    const QString folder = AddSlash(directory_);
    // Every pass together takes at most each entry once per pass; one pass is the usual case.
    records_.reserve(entries.size());
    // One find pass: the entries that match pattern and pass the attribute mask.
    const auto AddFiles = [&](const platform::FilePattern& pattern, quint32 mask) {
        for (const platform::DirEntry& e : entries) {
            // The mask permits attributes, it does not require them. With only ftHidden set, plain
            // and hidden files pass, but a hidden read-only file is skipped because its read-only
            // bit is outside the mask.
            if ((e.attributes & kDirBit) != (mask & kDirBit) || (e.attributes & kFilterBits & ~mask))
                continue;
            if (!pattern.Matches(e.name))
                continue;
            TFileInfo& r = NewRecord();
            r.Name = e.name;
            r.FullPath = folder + e.name;
            r.Kind = (e.attributes & kDirBit) ? QStringLiteral("dir") : QStringLiteral("file");
            r.Attributes = e.attributes;
            r.AttrText = AttrTextOf(e.attributes);
            r.Size = e.size;
            r.LastWrite = e.lastWrite;
        }
        listCount_ = itemCount_;
    };
    // Folders are added first and matched against *.* instead of mask_, so the user's mask narrows
    // files only. The ".." row, when wanted, comes from this pass too.
    if (showFolders_)
        AddFiles(platform::FilePattern(QStringLiteral("*.*")), folderMask);
    // A file matching two patterns gets a row from each, as a.txt does with *.txt and a*.
    for (const platform::FilePattern& pattern : patterns)
        AddFiles(pattern, attrMask);
}

// The reason is shown only for a folder that exists but cannot be read. The result is false in
// both cases.
bool TFbFilelistView28::ReportUnreadableFolder(const QString& reason, bool missing)
{
    const QString folder = LoadFbString(language_, TFbMsgId::ewFolder);
    if (missing)
        ShowError(LoadFbString(language_, TFbMsgId::ewError) + folder + directory_ + u'"' + u' '
                  + LoadFbString(language_, TFbMsgId::esNotFound));
    else
        ShowError(esCannot + QStringLiteral("Open ") + folder + directory_ + u'"'
                  + QStringLiteral(" (") + reason + u')');
    return false;
}

void TFbFilelistView28::AddDrives()
{
    // ListFolder switches sorting on again.
    sortEnabled_ = false;
    driveTypeTexts_.clear();
    // Relies on seven consecutive message ids from DrvTypeStr0 in the order of DriveType, whose
    // value is the index below. A type beyond them gets an empty text.
    for (int i = 0; i < 7; ++i)
        driveTypeTexts_ << LoadFbString(language_, TFbMsgId(int(TFbMsgId::DrvTypeStr0) + i));
    for (const platform::Volume& v : platform::MountedVolumes()) {
        TFileInfo& r = NewRecord();
        r.Kind = QStringLiteral("drv");
        // Icon and type text are filled in right here, so no shell lookup is due.
        r.InfoLoaded = true;
        r.ImageIndex = platform::DriveIconIndex(v.type);
        r.TypeName = driveTypeTexts_.value(int(v.type));
        // A display text, not a path: root "/" with the name Data gives " (/)  Data". FullPath
        // holds the root to open.
        r.Name = QStringLiteral(" (") + v.root + QStringLiteral(")  ") + v.name;
        r.FullPath = v.root;
        // Removable media are not touched just to show the list.
        if (v.type != platform::DriveType::Removable && v.type != platform::DriveType::CdRom) {
            r.Size = GetDiskSize(v.root);
            r.FreeSpace = GetFreeDiskSize(v.root);
        }
    }
    listCount_ = itemCount_;
}

// Called when a row is first fetched, which spares the listing a shell lookup per entry. The
// result stays in the record until the next listing.
void TFbFilelistView28::LoadShellInfo(TFileInfo& r)
{
    const platform::ShellFileInfo info = platform::ShellInfoOf(r.FullPath, r.Kind == u"dir");
    r.ImageIndex = info.iconIndex;
    r.TypeName = info.typeName;
    r.InfoLoaded = true;
}

void TFbFilelistView28::LoadDateTexts(TFileInfo& r)
{
    // A filled DateText marks both texts as done. DateKey keeps the raw time as text, independent
    // of the display format.
    if (!r.DateText.isEmpty())
        return;
    r.DateText = FileTimeToDateTimeStr(r.LastWrite, listedDateFormat_, listedTimeFormat_);
    r.DateKey = platform::FloatToStr(double(r.LastWrite));
}

// Fills Item for one row and completes the record on the way. An index out of range gives false
// and leaves Item untouched. File rows get seven sub-items: size, type, date, attributes, full
// path, kind and date key; drive rows get four.
bool TFbFilelistView28::OwnerDataFetch(int Index, TFbListItem& Item)
{
    if (Index < 0 || Index >= itemCount_)
        return false;
    TFileInfo& r = records_[size_t(Index)];
    Item.SubItems.clear();
    if (r.Kind == u"drv") {
        Item.Caption = r.Name;
        Item.ImageIndex = r.ImageIndex;
        // Drive sizes are divided by 1024 to give Mb, so a Size of 2048 shows as 2 Mb.
        Item.SubItems << r.TypeName
                      << platform::FormatFloat(QStringLiteral("#,##0 Mb"), double(r.Size) / 1024)
                      << platform::FormatFloat(QStringLiteral("#,##0 Mb"), double(r.FreeSpace) / 1024)
                      << QStringLiteral(" ");
        return true;
    }
    if (!r.InfoLoaded)
        LoadShellInfo(r);
    LoadDateTexts(r);
    const bool up = r.Name == u"..";
    if (up) {
        Item.Caption = parentDirCaption_;
        Item.ImageIndex = parentImageIndex_;
    } else {
        Item.Caption = r.Name;
        // Only the caption is shortened, a.txt to "a"; the record keeps the whole name, and
        // renaming starts from FullPath.
        if (HideFileExt)
            Item.Caption.chop(ExtractFileExt(r.Name).size());
        Item.ImageIndex = r.ImageIndex;
    }
    if (FileSize == fsKB)
        Item.SubItems << ConvertSize(r.Size, r.Kind);
    else
        Item.SubItems << (r.Kind == u"dir" ? QStringLiteral(" ") : QString::number(r.Size));
    // Blanks hold the places of type, date and attributes, so path, kind and date key keep
    // positions 4 to 6, counted from 0, in the parent row too.
    if (up)
        Item.SubItems << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
    else
        Item.SubItems << r.TypeName << r.DateText << r.AttrText;
    Item.SubItems << r.FullPath << r.Kind << r.DateKey;
    return true;
}
