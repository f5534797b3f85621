/*
 * Keeps the settings, columns, selection and navigation of a file list and turns user input into
 * folder changes. Setting the folder, mask, attribute set or folder display stores the new value
 * and then calls UpdateFileList; an unchanged value returns early and costs no listing. The rows
 * live in records_, where itemCount_ bounds the records and listCount_ the rows on show. A left
 * click or a released Up or Down key goes through Click, which publishes the path of the selected
 * row. A double click goes through DblClick, and from there OpenItem or OneLevelUp changes the
 * folder and brings the linked tree and combo along.
 */
#include "components/files/Riredavevirazu28.h"

#include "components/files/Fbtheme.h"
#include "components/files/Riredavevirazu28ListPopUp.h"
#include "components/files/Riredavevirazu28Model.h"
#include "components/files/Riredavevirazu28Routines.h"
#include "components/files/Riredavevirazu28Support.h"
#include "platform/FormatSettings.h"
#include "platform/ShellInfo.h"
#include "platform/SystemPalette.h"
#include "platform/Volumes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

const QString TFbFilelistView28::MyComputer = QStringLiteral("My Computer");

namespace {

// Indexed directly by TDtFormat, so the order must follow that enum: df_yyyyMMdd is 6 and picks
// "yyyy-MM-dd". A new format needs its entry here at the same position, ahead of df_Customize,
// which has no entry and takes the locale's date format.
constexpr const char* kDateFormats[] = {"MM/dd/yyyy", "MM/dd/yy", "dd/MM/yyyy", "dd/MM/yy",
                                        "dd.MM.yy",   "dd-MM-yy", "yyyy-MM-dd", "yy-MM-dd"};

// The locale's time pattern up to its am/pm marker, then " AM/PM".
QString CustomTimeFormat()
{
    const QString time = platform::DefaultFormatSettings().LongTimeFormat;
    qsizetype cut = -1;
    // The earliest marker in the text decides the cut, whichever of the three it is. Without a
    // marker cut stays -1 and the whole pattern is kept, so "HH:mm:ss" becomes "HH:mm:ss AM/PM".
    for (const char* marker : {"AMPM", "AM/PM", "A/P"}) {
        const qsizetype at = time.indexOf(QLatin1String(marker), 0, Qt::CaseInsensitive);
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    return (cut >= 0 ? time.left(cut) : time) + QStringLiteral(" AM/PM");
}

} // namespace

// The model is created before records_ and columns_ are constructed, because model_ is declared
// ahead of them; its constructor may keep the list's pointer but must not read those members.
// SetLanguage has to come before CreateFileColumns, which takes its captions from language_. At
// that point popUp_ is null and columns_ is empty, so SetLanguage skips both and they are built
// afterwards.
TFbFilelistView28::TFbFilelistView28(QWidget* parent)
    : QTreeView(parent), model_(new TFbFileListModel(this))
{
    setModel(model_);
    // Rows are drawn in fixed colours (the window text, or one of the attributes' colours):
    // they lie on the fixed window colour.
    platform::SetColourPair(this, QPalette::Base, platform::ToQColor(platform::clWindow),
                            QPalette::Text, platform::ToQColor(platform::clWindowText));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);  // MultiSelect true
    setIconSize(QSize(16, 16));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // OnColumnClick is tested at each click, so a handler may be assigned or removed at any time.
    // While one is set, ColumnClick does not run unless the handler calls it.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnColumnClick)
            OnColumnClick(this, column);
        else
            ColumnClick(column);
    });
    parentImageIndex_ = SharedParentImageIndex();
    SetDaTeFormat(df_Customize);
    SetTimeFormat(tfShortFormat);
    SetLanguage(lnEnglish);
    CreateFileColumns();
    popUp_ = new TFbFilelistView28PopUp(this);
    popUp_->BuildItems();
    popUp_->SetFileListView(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // F2 and new folders start editing
    WatchOwner();
}

void TFbFilelistView28::SetPopUpMenuEnabled(bool Value)
{
    popUpMenuEnabled_ = Value;
}

// The constructor's call of WatchOwner knew only the first parent, so it is repeated whenever the
// list is given another one.
void TFbFilelistView28::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        WatchOwner();
}

void TFbFilelistView28::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    // With any other hint editingRow_ is left alone here, so IsEditing keeps its answer.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        editingRow_ = -1;  // Escape: the name stays
}

TFbFilelistView28::~TFbFilelistView28() = default;

// ---- properties ----

void TFbFilelistView28::SetColWidth(int index, int width)
{
    // The width is stored even while the drive columns are shown and takes effect when
    // CreateFileColumns next runs. index must be 0 to 4, as it is not checked against colWidths_.
    colWidths_[index] = width;
    if (fileColumnsShown_ && index < int(columns_.size())) {
        columns_[size_t(index)].Width = width;
        header()->resizeSection(index, width);
    }
}

void TFbFilelistView28::SetDaTeFormat(TDtFormat Value)
{
    dateFormat_ = Value;
    dateFormatText_ = Value < df_Customize ? QString::fromLatin1(kDateFormats[Value])
                                           : platform::DefaultFormatSettings().ShortDateFormat;
}

void TFbFilelistView28::SetTimeFormat(TTmFormat Value)
{
    timeFormat_ = Value;
    const auto& fs = platform::DefaultFormatSettings();
    switch (Value) {
    case tfLongFormat: timeFormatText_ = fs.LongTimeFormat; break;
    case tfShortFormat: timeFormatText_ = fs.ShortTimeFormat; break;
    case tfCustomize: timeFormatText_ = CustomTimeFormat(); break;
    }
}

// A value that is neither the pseudo-folder nor an existing folder is ignored: the old folder and
// its rows stay. The comparison is by exact text, so the same folder with and without a closing
// slash counts as a change and is listed again.
void TFbFilelistView28::SetDirectory(const QString& Value)
{
    // Folder names differ by case on this system; only the pseudo-folder ignores it.
    if (Value == directory_ || (IsMyComputer(Value) && IsMyComputer(directory_)))
        return;
    if (IsMyComputer(Value)) {
        directory_ = Value;
        UpdateFileList();
    } else if (QFileInfo(Value).isDir()) {
        directory_ = Value;  // the process's own current folder stays as it is
        UpdateFileList();
    }
}

// Swaps one partner for another and tells both sides. The old partner is released first, and the
// link is filled before the new one hears of the list, so a partner that answers by linking itself
// again meets the equality test and stops there. The cast gives the QObject whose deletion the
// QPointer notices; after that Get() returns null instead of a dangling interface.
void TFbFilelistView28::LinkPartner(PartnerLink& link, TFbFileListPartner* partner)
{
    if (partner == link.Get())
        return;
    if (TFbFileListPartner* old = link.Get())
        old->SetFileList(nullptr);
    link.iface = partner;
    link.object = dynamic_cast<QObject*>(partner);
    if (partner)
        partner->SetFileList(this);
}

void TFbFilelistView28::SetDirTree(TFbFileListPartner* Tree)
{
    LinkPartner(dirTree_, Tree);
}

void TFbFilelistView28::SetDirTreeCombo(TFbFileListPartner* Combo)
{
    LinkPartner(dirTreeCombo_, Combo);
}

qint64 TFbFilelistView28::DriveFreeSpace() const
{
    return GetFreeDiskSize(platform::VolumeOf(directory_).root);
}

void TFbFilelistView28::SetFileType(TFileType Value)
{
    if (Value == fileType_)
        return;
    fileType_ = Value;
    UpdateFileList();
}

void TFbFilelistView28::SetLanguage(TLanguage Value)
{
    // The value is resolved before it is compared, so asking for the system default while that
    // same language is in use changes nothing. language_ must be set before the columns are
    // rebuilt, since they read their captions through it.
    const TLanguage resolved = ResolveLanguage(Value);
    if (resolved == language_)
        return;
    language_ = resolved;
    LoadFileListTexts(language_);
    if (popUp_)
        popUp_->BuildItems();
    // The captions follow the language at once; the drive view keeps its own columns.
    if (!columns_.empty()) {
        if (fileColumnsShown_)
            CreateFileColumns();
        else
            CreateDriveColumns();
    }
}

void TFbFilelistView28::SetMask(const QString& Value)
{
    if (Value == mask_)
        return;
    mask_ = Value;
    UpdateFileList();
}

void TFbFilelistView28::SetParentDirCaption(const QString& Value)
{
    // The caption is stored with exactly one leading blank, so "Up" becomes " Up". A value that
    // differs only in case or outer blanks is not taken over. DblClick and OpenItem recognise the
    // parent row by comparing its caption with this text.
    const QString trimmed = Value.trimmed();
    if (trimmed.compare(parentDirCaption_.trimmed(), Qt::CaseInsensitive) != 0)
        parentDirCaption_ = u' ' + trimmed;
}

void TFbFilelistView28::SetSelectedItem(const QString& Value)
{
    if (Value != selectedItem_)
        selectedItem_ = Value;
}

int TFbFilelistView28::SelectedNumber() const
{
    // With nothing selected the count is that of all rows shown, whereas SelectedSize gives 0 in
    // that case.
    const int selected = int(SelectedRows().size());
    return selected > 0 ? selected : listCount_;
}

qint64 TFbFilelistView28::SelectedSize() const
{
    // Size is in bytes for files but in KB for volumes, so the unit of the sum depends on what is
    // listed.
    qint64 sum = 0;
    for (int row : SelectedRows())
        if (const TFileInfo* r = Record(row))
            sum += r->Size;
    return sum;
}

void TFbFilelistView28::SetShowFolders(bool Value)
{
    if (Value == showFolders_)
        return;
    showFolders_ = Value;
    UpdateFileList();
}

bool TFbFilelistView28::MultiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TFbFilelistView28::SetMultiSelect(bool Value)
{
    setSelectionMode(Value ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
}

void TFbFilelistView28::Loaded()
{
    loading_ = false;
    UpdateFileList();
}

// ---- columns ----

void TFbFilelistView28::CreateFileColumns()
{
    using M = TFbMsgId;
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight;
    // The widths come from colWidths_, so they survive a visit to the drive view.
    columns_ = {{LoadFbString(language_, M::ColIdName), colWidths_[0], L},
                {LoadFbString(language_, M::ColIdSize), colWidths_[1], R},
                {LoadFbString(language_, M::ColIdType), colWidths_[2], L},
                {LoadFbString(language_, M::ColIdDate), colWidths_[3], L},
                {LoadFbString(language_, M::ColIdAttr), colWidths_[4], L}};
    fileColumnsShown_ = true;
    ApplyColumns();
}

void TFbFilelistView28::CreateDriveColumns()
{
    using M = TFbMsgId;
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight;
    // These widths are fixed; SetColWidth does not reach them while fileColumnsShown_ is false.
    columns_ = {{LoadFbString(language_, M::ColIdName), 160, L},
                {LoadFbString(language_, M::ColIdType), 110, L},
                {LoadFbString(language_, M::ColIdHdSize), 90, R},
                {LoadFbString(language_, M::ColIdFSpace), 90, R},
                {LoadFbString(language_, M::ColIdAttr), 40, L}};
    fileColumnsShown_ = false;
    ApplyColumns();
}

void TFbFilelistView28::ApplyColumns()
{
    // The reset must come first: the header can only resize sections it has, and it learns of the
    // new columns from the model.
    model_->Reset();
    for (int i = 0; i < int(columns_.size()); ++i)
        header()->resizeSection(i, columns_[size_t(i)].Width);
}

QString TFbFilelistView28::ColumnCaption(int Column) const
{
    return Column >= 0 && Column < ColumnCount() ? columns_[size_t(Column)].Caption : QString();
}

int TFbFilelistView28::ColumnWidth(int Column) const
{
    // Read from the header, so a width the user has dragged is reported, which may differ from the
    // one stored in colWidths_.
    return Column >= 0 && Column < ColumnCount() ? header()->sectionSize(Column) : 0;
}

void TFbFilelistView28::UpdateHeaderArrows()
{
    // Each branch switches the other's arrow off, so a change of theme never leaves two arrows in
    // the header.
    if (ThemesEnabled()) {
        model_->SetHeaderPicture(-1, {});
        header()->setSortIndicatorShown(true);
        // Qt's header draws its "down" arrow for Qt::AscendingOrder; a descending list shows
        // the down arrow, as the earlier header did.
        header()->setSortIndicator(clickedColumn_,
                                   sortDescending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else {
        header()->setSortIndicatorShown(false);
        model_->SetHeaderPicture(clickedColumn_, QIcon(ArrowPicture(sortDescending_)));
    }
}

// ---- rows ----

void TFbFilelistView28::ResetRows()
{
    model_->Reset();
}

const TFileInfo* TFbFilelistView28::Record(int Index) const
{
    // The pointer leads into records_ and is good only until the next listing or sort changes that
    // vector.
    return Index >= 0 && Index < itemCount_ ? &records_[size_t(Index)] : nullptr;
}

TFbListItem TFbFilelistView28::Items(int Index)
{
    TFbListItem item;
    if (Index >= listCount_ || !OwnerDataFetch(Index, item))
        return {};
    return item;
}

std::vector<int> TFbFilelistView28::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.push_back(i.row());
    // Qt promises no order for the selected rows; ItemIndex relies on the lowest being first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TFbFilelistView28::ItemIndex() const
{
    const auto rows = SelectedRows();
    // With rows 7 and 3 selected this gives 3, so Click and OpenItem act on row 3 even when row 7
    // was clicked last.
    return rows.empty() ? -1 : rows.front();
}

void TFbFilelistView28::SetItemFocused(int Index)
{
    if (Index < 0 || Index >= listCount_)
        return;
    const QModelIndex i = model_->index(Index, 0);
    // Replaces the whole selection but does not call Click, so selectedItem_ keeps its old path
    // until the caller does so.
    selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

// ---- user actions ----

void TFbFilelistView28::Click()
{
    if (OnClick)
        OnClick(this);
    // The row is looked up after OnClick has run, since the handler may have changed the selection
    // or the folder. During OnClick itself SelectedItem() still gives the previous path, and with
    // no row selected it keeps that path.
    const TFileInfo* r = Record(ItemIndex());
    if (!r)
        return;
    SetSelectedItem(r->FullPath);
    if (OnItemChange)
        OnItemChange(this, selectedItem_);
}

void TFbFilelistView28::DblClick()
{
    const int row = ItemIndex();
    if (row < 0 || Items(row).Caption.isEmpty())
        return;
    // OnDblClick is reached only with OpenByDblClick off and on a row other than the parent row.
    if (OpenByDblClick)
        OpenItem();
    else if (Items(row).Caption == parentDirCaption_)
        OneLevelUp();
    else if (OnDblClick)
        OnDblClick(this);
}

void TFbFilelistView28::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so that Click reads the selection this event leaves behind.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Click();
}

void TFbFilelistView28::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        DblClick();
}

void TFbFilelistView28::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        Click();
}

void TFbFilelistView28::OpenItem()
{
    const int row = ItemIndex();
    const TFileInfo* r = Record(row);
    if (!r)
        return;
    WaitCursor wait;
    // The parent row is recognised by its caption before Kind is looked at, because OneLevelUp
    // also selects the folder just left, which opening it as a plain folder would not.
    if (Items(row).Caption == parentDirCaption_) {
        OneLevelUp();
    } else if (r->Kind == u"dir" || r->Kind == u"drv") {
        const QString p = AddSlash(r->FullPath);
        // Only a removable drive is asked for its disk. Without one the method ends here, before
        // the list or its partners have moved.
        if (r->Kind == u"drv" && platform::VolumeOf(p).type == platform::DriveType::Removable
            && !DiskinDrive(p, 1))
            return;
        SetDirectory(p);
        for (PartnerLink* link : {&dirTree_, &dirTreeCombo_})
            if (TFbFileListPartner* partner = link->Get())
                partner->OpenPath(p);
    } else if (r->Kind == u"file") {
        const QFileInfo fi(r->FullPath);
        ExecuteFile(QStringLiteral("Open"), fi.fileName(), QString(), AddSlash(fi.path()), 5);
    }
}

void TFbFilelistView28::OneLevelUp()
{
    if (IsMyComputer(directory_))
        return;
    // Kept for the search at the end, where each row's path is brought to the same slash form
    // before comparing.
    const QString old = AddSlash(directory_);
    // A partner with its selection at level 0 stops the move before anything has changed; -1, no
    // selection, does not.
    for (PartnerLink* link : {&dirTreeCombo_, &dirTree_})
        if (TFbFileListPartner* partner = link->Get(); partner && partner->SelectedLevel() == 0)
            return;
    directory_ = AddSlash(directory_);
    if (platform::IsVolumeRoot(directory_)) {
        for (PartnerLink* link : {&dirTreeCombo_, &dirTree_})
            if (TFbFileListPartner* partner = link->Get())
                partner->ShowMyComputer();
        SetDirectory(MyComputer);
        return;
    }
    // The closing slash has to go first: QFileInfo takes the path of "/data/in/" to be "/data/in",
    // the same folder, while "/data/in" gives "/data".
    const QString parentFolder = AddSlash(QFileInfo(DelSlash(directory_)).path());
    SetDirectory(parentFolder);
    directory_ = parentFolder;
    for (PartnerLink* link : {&dirTree_, &dirTreeCombo_}) {
        if (TFbFileListPartner* partner = link->Get()) {
            partner->OpenPath(parentFolder);
            // The level is read after OpenPath, so it belongs to the node selected by then and not
            // to the folder just left.
            if (partner->SelectedLevel() == 1)
                partner->CollapseSelected();
        }
    }
    // Selects the folder the user came from, and Click then publishes its path. If that folder is
    // not among the new records, the selection is left as the listing made it.
    for (int i = 0; i < itemCount_; ++i) {
        if (AddSlash(records_[size_t(i)].FullPath) == old) {
            SetItemFocused(i);
            Click();
            break;
        }
    }
}
