// The second file list: initialisation, properties, reading the folder, the rows as the view
// asks for them, selection and rename.
#include "components/files/Kfiledir.h"
#include "components/files/ShownName.h"

#include "components/files/Fbconsts.h"
#include "platform/DialogService.h"

#include "platform/FileMask.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "platform/DirectoryReader.h"
#include "platform/FilterComboBox.h"
#include "platform/ShellInfo.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kColumnWidth = 150;
const QString kShortcutExt = QStringLiteral(".lnk");

// The shortcut overlay: a small curved arrow in a white box at the icon's lower left.
QIcon WithShortcutOverlay(const QIcon& icon)
{
    // An icon with no picture yields a null pixmap, which cannot be painted on; a transparent one
    // of the same size lets the arrow be drawn alone.
    QPixmap pm = icon.pixmap(16, 16);
    if (pm.isNull()) {
        pm = QPixmap(16, 16);
        pm.fill(Qt::transparent);
    }
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 8, 8, 8), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    // One less than the filled box each way, since a pen of width 1 adds to the size of a stroked
    // rectangle.
    p.drawRect(QRect(0, 8, 7, 7));
    QPainterPath arrow;
    arrow.moveTo(2, 14);
    arrow.quadTo(2, 10, 6, 10);
    p.drawPath(arrow);
    p.drawLine(QPointF(4.5, 9), QPointF(6, 10));
    p.drawLine(QPointF(4.5, 11.5), QPointF(6, 10));
    return QIcon(pm);
}

} // namespace

// The rows as the view asks for them: a row's icon and size are read when it is first shown.
class TFileListModel : public QAbstractTableModel {
public:
    explicit TFileListModel(TFileListView* list) : QAbstractTableModel(list), list_(list) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The list is flat: the invisible root has the rows, and a row, being a valid parent, has
        // no children.
        return parent.isValid() ? 0 : int(list_->files_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("File") : QStringLiteral("Size");
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row();
        if (!index.isValid() || row >= rowCount())
            return {};
        if (index.column() == 0) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return ShownName(list_->Caption(row));
            if (role == Qt::DecorationRole)
                return list_->IconOf(row);
            return {};
        }
        if (role == Qt::DisplayRole && list_->showColumnFileSize_) {
            // The size is looked up only now, as the view asks for the cell. FillRow keeps the
            // text in the record, so later paints of the row reuse it.
            list_->FillRow(row);
            return list_->files_[row].SizeText;
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Editing belongs to the name column alone; setData refuses the other column as well.
        return index.column() == 0 ? f | Qt::ItemIsEditable : f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != 0)
            return false;
        // The editor holds the shown form of the name, so it is turned back with the old caption
        // at hand. The result is true only after the rename on disk succeeded.
        return list_->Edited(index.row(),
                             NameFromShown(value.toString(), list_->Caption(index.row())));
    }

    void Reset()
    {
        // Called after files_ has been replaced as a whole. The reset drops the view's current
        // index and selection, so a caller that wants them must restore them afterwards.
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, 1)); }

private:
    TFileListView* list_;
};

// ---- construction ----

TFileListView::TFileListView(QWidget* parent) : QTreeView(parent)
{
    model_ = new TFileListModel(this);
    setModel(model_);
    setRootIsDecorated(false);
    // With equal heights the view need not measure each row, so rows out of sight are not asked
    // for their icons and the reading on demand pays off.
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(16, 16));
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int c) { ColClick(c); });
    refreshTimer_.setParent(this);  // one of the list's timers, as a window's timers are
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { RefreshPendingNow(); });
    // A list nobody sees reads nothing again: the change it heard of is read when it shows.
    platform::HoldWhileHidden(&refreshTimer_, this);
    // Events sent while the base class is being built cannot reach this class's event(), so a
    // parent passed here is handled directly.
    if (parent)
        InitAtFirstParent();
}

TFileListView::~TFileListView()
{
    // Set before anything is torn down: RefreshView returns at once from here on, so a late call
    // cannot fill the list again.
    destroying_ = true;
    refreshTimer_.stop();
    files_.clear();
    RemoveAllThreads();
}

bool TFileListView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget())
        InitAtFirstParent();
    return QTreeView::event(event);
}

void TFileListView::InitAtFirstParent()
{
    // Runs once. Moving the list to another parent later keeps the column widths and flags it has
    // by then.
    if (parentSet_)
        return;
    edited_ = false;
    doNotRefresh_ = false;
    destroying_ = false;
    virtual_ = true;
    header()->resizeSection(0, kColumnWidth);
    SetShowColumnFileSize(true);
    parentSet_ = true;
}

// ---- properties ----

void TFileListView::SetMask(const QString& Value)
{
    mask_ = Value;
    RefreshView();
}

// Virtual rows get their icon and size when first shown; with false, RefreshView fills every row
// before it returns. Like the mask and attribute setters, this reads the folder again at once, so
// setting these before SetDirectory saves readings.
void TFileListView::SetVirtual(bool Value)
{
    virtual_ = Value;
    RefreshView();
}

void TFileListView::SetSearchAttr(int Value)
{
    searchAttr_ = Value;
    RefreshView();
}

void TFileListView::SetShowColumnFileSize(bool Value)
{
    // While this is false, neither data() nor FillRow looks up a size. Showing the column again
    // puts its width back to kColumnWidth.
    showColumnFileSize_ = Value;
    setColumnHidden(1, !Value);
    if (Value)
        header()->resizeSection(1, kColumnWidth);
}

void TFileListView::SetFilterComboBox(TFilterComboBox* Value)
{
    // The previous combo box must let go of this list, or its changes would go on setting the mask
    // here. Passing null only detaches: the last mask stays in force.
    if (filterCombo_)
        filterCombo_->OnChange = nullptr;
    filterCombo_ = Value;
    if (!filterCombo_)
        return;
    filterCombo_->OnChange = [this](QObject*) { ApplyComboMask(); };
    ApplyComboMask();
}

void TFileListView::ApplyComboMask()
{
    if (filterCombo_)
        SetMask(filterCombo_->Mask());
}

// ---- the folder ----

void TFileListView::SetDirectory(const QString& Path)
{
    const bool exists = !Path.isEmpty() && QFileInfo(Path).isDir();
    // Kept with its closing slash, as full paths are made by plain directory_ + name. A path that
    // is not a folder leaves this empty, and the refresh then shows no rows.
    directory_ = exists ? AddSlash(Path) : QString();
    // The old folder's watcher stops first: nothing of the old folder calls back.
    if (!exists)
        RemoveAllThreads();
    RefreshView();
    if (exists)
        RecreateThread(directory_);
}

void TFileListView::RefreshView()
{
    if (destroying_)
        return;
    // A reading a watcher asked for is done by this one; its folder is watched again first.
    if (platform::ShotPending(&refreshTimer_)) {
        platform::StopShot(&refreshTimer_);
        if (!directory_.isEmpty())
            RecreateThread(directory_);
    }
    QElapsedTimer took;
    took.start();
    // Taken before files_ is cleared, because Caption reads from it and returns an empty string
    // for a row out of range.
    const QString keep = currentIndex().isValid() ? Caption(currentIndex().row()) : QString();
    files_.clear();
    if (!directory_.isEmpty()) {
        const std::vector<platform::FilePattern> patterns = platform::ParseFileMask(mask_);
        // An attribute missing from searchAttr_ shuts out the entries that carry it. With
        // searchAttr_ at 0 all three are excluded; with only faHidden set, system entries and
        // folders still are.
        const quint32 excluded = quint32(~searchAttr_)
                                 & (platform::faHidden | platform::faSystem | platform::faDirectory);
        std::vector<platform::DirEntry> entries;
        platform::ReadDirectory(directory_, entries, [&](const QString& name, platform::EntryHint hint) {
            if (name == u"." || name == u"..")
                return false;
            if (hint == platform::EntryHint::Folder && (excluded & platform::faDirectory))
                return false;
            return platform::MatchesAnyPattern(patterns, name);
        });
        files_.reserve(entries.size());
        for (const platform::DirEntry& e : entries) {
            // The hint above can only turn away folders early; hidden and system entries are told
            // by their full attributes here.
            if (e.attributes & excluded)
                continue;
            TFileRecord r;
            r.Name = e.name;
            r.Folder = e.attributes & platform::faDirectory;
            files_.push_back(std::move(r));
            if (OnFileAdd)
                OnFileAdd(this, int(files_.size()) - 1, e);
        }
    }
    SortFiles();
    if (!virtual_)
        for (int i = 0; i < int(files_.size()); ++i)
            FillRow(i);
    model_->Reset();
    // Puts the current row back by caption, as its number may have changed. If the entry is gone,
    // no row becomes current.
    for (int i = 0; i < int(files_.size()); ++i)
        if (!keep.isEmpty() && Caption(i) == keep) {
            setCurrentIndex(model_->index(i, 0));
            break;
        }
    lastRefreshMs_ = took.elapsed();
}

// ---- rows ----

void TFileListView::ResetRows()
{
    model_->Reset();
}

QModelIndex TFileListView::RowIndex(int Row) const
{
    return model_->index(Row, 0);
}

bool TFileListView::IsShortcut(int Row) const
{
    const QString& name = files_[Row].Name;
    // The name must be longer than the extension: "a.lnk" (5 characters against 4) is a shortcut
    // with the caption "a", while a file named just ".lnk" is not and keeps its whole name.
    return name.size() > kShortcutExt.size() && name.endsWith(kShortcutExt, Qt::CaseInsensitive);
}

QString TFileListView::Caption(int Row) const
{
    if (Row < 0 || Row >= int(files_.size()))
        return {};
    const QString& name = files_[Row].Name;
    return IsShortcut(Row) ? name.left(name.size() - kShortcutExt.size()) : name;
}

QIcon TFileListView::IconOf(int Row)
{
    TFileRecord& r = files_[Row];
    // A negative index means not looked up yet. The result stays in the record until RefreshView
    // builds new ones.
    if (r.IconIndex < 0)
        r.IconIndex = platform::SystemIconIndex(directory_ + r.Name, r.Folder);
    if (!IsShortcut(Row))
        return platform::SystemIcon(r.IconIndex);
    // Shared by all lists and keyed by system icon index, so the arrow is painted once for each
    // icon, not for each row.
    static QHash<int, QIcon> overlaid;
    auto it = overlaid.find(r.IconIndex);
    if (it == overlaid.end())
        it = overlaid.insert(r.IconIndex, WithShortcutOverlay(platform::SystemIcon(r.IconIndex)));
    return *it;
}

void TFileListView::FillRow(int Row)
{
    TFileRecord& r = files_[Row];
    if (r.IconIndex < 0)
        r.IconIndex = platform::SystemIconIndex(directory_ + r.Name, r.Folder);
    // An empty SizeText marks work still to do, so a file whose size could not be read is tried
    // again at the next call.
    if (!showColumnFileSize_ || r.Folder || !r.SizeText.isEmpty())
        return;
    if (r.Size == TFileRecord::UnknownSize)
        r.Size = CalculateFileSize(directory_ + r.Name);
    // A size that cannot be read stays unknown and shows nothing.
    if (r.Size != TFileRecord::UnknownSize)
        r.SizeText = CalculateSize(r.Size);
}

void TFileListView::GetSizesOfAllFiles()
{
    // Fetches the numbers only; FillRow later makes the text from them without asking for the size
    // again.
    for (TFileRecord& r : files_)
        if (!r.Folder && r.Size == TFileRecord::UnknownSize)
            r.Size = CalculateFileSize(directory_ + r.Name);
}

// ---- selection ----

QString TFileListView::GetSelectedFile() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    // The selection model promises no row order, so with several rows selected this need not be
    // the topmost. The result is a bare name, whereas GetSelectedFiles returns full paths.
    const int row = rows.first().row();
    return files_[row].Name;  // the caption with ".lnk" back
}

QStringList TFileListView::GetSelectedFiles() const
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // Puts the paths in the order the rows are shown, whatever order they were selected in.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() < b.row();
    });
    QStringList out;
    for (const QModelIndex& i : rows)
        out << directory_ + files_[i.row()].Name;
    return out;
}

// ---- rename ----

bool TFileListView::Edited(int Row, const QString& Text)
{
    if (Row < 0 || Row >= int(files_.size()) || Text.isEmpty())
        return false;
    // A name, never a path: "dir/a.txt" or "../a.txt" would move the file away.
    if (Text.contains(u'/')) {
        QApplication::beep();
        platform::DialogService::MessageDlg(LoadFbString(FbTreeLanguage, TFbMsgId::esInvalidDirName)
                                                + QStringLiteral("\r") + Text,
                                            QStringLiteral("Error"),
                                            platform::MsgDlgType::mtError, platform::mbOK);
        return false;
    }
    // Set before the attempt, so a rename that fails or is cancelled also leads to a fresh reading
    // at the next mouse move.
    edited_ = true;
    // The user edits a caption without its extension, so it is put back: "Notes.lnk" is shown as
    // "Notes", and typing "Plan" renames it to "Plan.lnk".
    const QString suffix = IsShortcut(Row) ? kShortcutExt : QString();
    const QString oldName = directory_ + files_[Row].Name;
    const QString newName = directory_ + Text + suffix;
    bool aborted = false;
    if (!DoSHFileOp(this, FO_RENAME, oldName, newName, aborted) || aborted)
        return false;  // the old caption stays
    // Changed only once the disk agrees, since paths for icons, sizes and the selection are built
    // from this name. The row keeps its place until the list is read and sorted again.
    files_[Row].Name = Text + suffix;
    model_->RowChanged(Row);
    return true;
}

void TFileListView::mouseMoveEvent(QMouseEvent* event)
{
    if (edited_) {
        // Cleared first, so one edit causes one reading and not one for each mouse move.
        edited_ = false;
        RefreshView();
    }
    QTreeView::mouseMoveEvent(event);
}
