#pragma once
// TFbFilelistView28: a folder's entries by mask (or the machine's volumes under the
// pseudo-folder "My Computer") in five columns, sortable by each, with the full path of the row
// last clicked for the window that places it.
#include "components/files/Fbconsts.h"
#include "components/files/Riredavevirazu28ShortCuts.h"
#include "platform/Object.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <vector>

class QPixmap;
class TFbFileListModel;
class TFbFilelistView28;
class TFbFilelistView28PopUp;

// What a drag from a file list or folder tree does: 0 copy, 2 move. What a paste does is each
// control's own (its ClipOperation, set by its own Cut or Copy with what it took), so a cut in
// one control never turns another control's copy into a move.
extern int DragOperation;

enum TFileSize { fsKB, fsByte };
enum TDtFormat {
    df_MMddyyyy, df_MMddyy, df_ddMMyyyy, df_ddMMyy_GB, df_ddMMyy_DE, df_ddMMyy_IT, df_yyyyMMdd,
    df_yyMMdd, df_Customize
};
enum TTmFormat { tfLongFormat, tfShortFormat, tfCustomize };
enum TFileAttr { ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal };
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// A set of TFileAttr.
class TFileType {
public:
    constexpr TFileType() = default;
    constexpr TFileType(std::initializer_list<TFileAttr> members)
    {
        for (TFileAttr m : members)
            bits_ |= quint8(1u << m);
    }
    constexpr bool Contains(TFileAttr a) const { return bits_ & (1u << a); }
    constexpr bool operator==(const TFileType&) const = default;

private:
    quint8 bits_ = 0;
};

using TSelItemChangeEvent = std::function<void(QObject* Sender, const QString& SelectedItem)>;
using TColumnClickEvent = std::function<void(QObject* Sender, int Column)>;

// One row of the list.
struct TFileInfo {
    QString Name;        // as found (".." included); for a volume its display text
    QString FullPath;    // folder + "/" + Name; for a volume its mount root with "/"
    QString AttrText;    // "A", "R", "H", "S" in that order
    QString DateText;    // last-write time; made on first fetch with the formats of the listing
    QString Kind;        // "dir", "file" or "drv"
    qint64 Size = 0;     // bytes; for a volume its size in KB
    qint64 FreeSpace = 0;  // volumes only, in KB
    QString DateKey;     // the file time as a float text (made on first fetch)
    qint64 LastWrite = 0;  // file time: 100-ns steps since 1601, the sort key of the date column
    quint32 Attributes = 0;
    bool InfoLoaded = false;
    int ImageIndex = -1;
    QString TypeName;
};

using TFlieInfoArr = std::vector<TFileInfo>;

// What a row shows: caption, picture and sub-items (size, type, date, attributes, then the
// hidden full path, kind and date key of a file row).
struct TFbListItem {
    QString Caption;
    int ImageIndex = -1;
    QStringList SubItems;
};

// What the list needs of the folder tree and of the folder combo it is linked with; they
// implement it and are QObjects.
class TFbFileListPartner {
public:
    virtual ~TFbFileListPartner() = default;
    virtual void SetFileList(TFbFilelistView28* list) = 0;
    virtual void OpenPath(const QString& Path) = 0;
    virtual int SelectedLevel() const = 0;       // level of the selected node, -1 for none
    virtual void CollapseSelected() = 0;         // collapses the selected node when expanded
    virtual void ShowMyComputer() = 0;           // collapse, select node 0, show "My Computer"
    // What the list's refresh after a change and its keys call.
    virtual void ReLoad() {}                     // rebuilds the nodes from the disk
    virtual QString SelectedPath() const { return {}; }
};

class TFbFilelistView28 : public QTreeView {
    Q_OBJECT
public:
    static const QString MyComputer;  // "My Computer"

    explicit TFbFilelistView28(QWidget* parent = nullptr);
    ~TFbFilelistView28() override;

    // ---- properties ----
    QString About() const { return QStringLiteral("Version 2.8.8.6"); }
    void SetAbout(const QString&) {}
    int ColWidth_Name() const { return colWidths_[0]; }
    int ColWidth_Size() const { return colWidths_[1]; }
    int ColWidth_Type() const { return colWidths_[2]; }
    int ColWidth_Mod() const { return colWidths_[3]; }
    int ColWidth_Attr() const { return colWidths_[4]; }
    void SetColWidth_Name(int w) { SetColWidth(0, w); }
    void SetColWidth_Size(int w) { SetColWidth(1, w); }
    void SetColWidth_Type(int w) { SetColWidth(2, w); }
    void SetColWidth_Mod(int w) { SetColWidth(3, w); }
    void SetColWidth_Attr(int w) { SetColWidth(4, w); }
    TDtFormat DateFormat() const { return dateFormat_; }
    virtual void SetDaTeFormat(TDtFormat Value);
    TTmFormat TimeFormat() const { return timeFormat_; }
    virtual void SetTimeFormat(TTmFormat Value);
    QString Directory() const { return directory_; }
    QString GetDirectory() const { return directory_; }
    void SetDirectory(const QString& Value);
    TFbFileListPartner* DirTree() const { return dirTree_.iface; }
    TFbFileListPartner* DirTreeCombo() const { return dirTreeCombo_.iface; }
    void SetDirTree(TFbFileListPartner* Tree);
    void SetDirTreeCombo(TFbFileListPartner* Combo);
    qint64 DriveFreeSpace() const;
    bool OpenByDblClick = true;
    bool OpenByEnter = true;
    TFileType FileType() const { return fileType_; }
    void SetFileType(TFileType Value);
    TFileSize FileSize = fsKB;
    bool HideFileExt = false;
    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage Value);
    QString Mask() const { return mask_; }
    void SetMask(const QString& Value);
    bool ParentDirEnabled = true;
    QString ParentDirCaption() const { return parentDirCaption_; }
    void SetParentDirCaption(const QString& Value);
    bool PopUpMenuEnabled() const { return popUpMenuEnabled_; }
    void SetPopUpMenuEnabled(bool Value);
    QString SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(const QString& Value);
    QString GetSelectedItem() const { return selectedItem_; }
    int SelectedNumber() const;
    qint64 SelectedSize() const;
    bool ShowFolders() const { return showFolders_; }
    void SetShowFolders(bool Value);
    bool MultiSelect() const;
    void SetMultiSelect(bool Value);
    TViewStyle ViewStyle() const { return vsReport; }

    TSelItemChangeEvent OnItemChange;
    platform::TNotifyEvent OnClick;
    platform::TNotifyEvent OnDblClick;
    // The list's own sorting handler; a handler assigned here replaces it.
    TColumnClickEvent OnColumnClick;

    // ---- operations ----
    void UpdateFileList();
    void OneLevelUp();
    void OpenItem();
    // Runs UpdateFileList once a window has set all properties (the end of its design).
    virtual void Loaded();
    void SetLoading(bool Loading) { loading_ = Loading; }
    bool IsLoading() const { return loading_; }

    // ---- rows ----
    int ItemCount() const { return itemCount_; }      // records listed
    int Count() const { return listCount_; }          // rows the list shows
    // Fills Item for row Index; false when Index is not a listed row.
    virtual bool OwnerDataFetch(int Index, TFbListItem& Item);
    TFbListItem Items(int Index);                     // the row as shown (empty when none)
    const TFileInfo* Record(int Index) const;
    int ItemIndex() const;                            // the selected row (lowest), -1 for none
    void SetItemFocused(int Index);                   // focuses and selects one row
    std::vector<int> SelectedRows() const;
    int ColumnCount() const { return int(columns_.size()); }
    QString ColumnCaption(int Column) const;
    int ColumnWidth(int Column) const;
    bool FileColumnsShown() const { return fileColumnsShown_; }
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }
    int ClickedColumn() const { return clickedColumn_; }
    bool SortEnabled() const { return sortEnabled_; }
    int ParentImageIndex() const { return parentImageIndex_; }
    QString DateFormatText() const { return dateFormatText_; }
    QString TimeFormatText() const { return timeFormatText_; }

    // Handlers, callable as the user's actions call them.
    void ColumnClick(int Column);  // a click on a column header
    virtual void Click();
    virtual void DblClick();

    // ---- file operations (Riredavevirazu28ListOps.cpp) ----
    bool ReadOnly = false;
    bool LItemColorByATTR = true;
    TFbFileListShortCuts& ShortCuts() { return shortCuts_; }
    void SetShortCuts(const TFbFileListShortCuts& Value) { shortCuts_.Assign(Value); }
    const TListItemColors& ItemColors() const { return itemColors_; }
    void SetItemColors(const TListItemColors& Value) { itemColors_ = Value; }
    QStringList FileClipboard() const { return fileClipboard_; }
    int ClipOperation() const { return clipOperation_; }  // 0 copy, 2 cut, -1 none
    QString EditPath() const { return editPath_; }
    void NewFolder();
    void RenameFile();
    bool CanEdit(int Row);
    void Edit(int Row, const QString& Text);   // the end of in-place editing
    bool IsEditing() const { return editingRow_ >= 0; }
    int EditingRow() const { return editingRow_; }
    void DeleteItems();
    void DeleteForGood();                      // Shift+Del
    void CutCopy(int Mode);
    void CopyToClipboard(const QStringList& Paths);
    void PasteFromClipboard();
    void Paste();
    void ViewFile();
    void FindFile();
    void ShowFileProperties();
    // Whether a file extension (".txt", any case) is one the View command opens; Contents: one
    // that "Clipboard as Contents" can carry.
    static bool IsViewable(const QString& Ext);
    static bool IsContentsViewable(const QString& Ext);
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Files dropped from another program onto the owner window: always copied into Directory.
    void DropFiles(const QStringList& Paths);
    // The font colour of a row (0x00BBGGRR), by its attributes.
    quint32 RowColor(int Row) const;
    // Select every row.
    void SelectAllRows();
    // The partners' refresh after a change on disk: the combo first, else the tree.
    void RefreshPartners(const QString& Path);

    // ---- context menu and Send To (Riredavevirazu28ListPopUp.cpp, Riredavevirazu28SendTo.cpp) ----
    TFbFilelistView28PopUp* PopUpMenu() const { return popUp_; }
    void SendTo(int Index);
    void SendTo2(const QString& Entry);
    bool SendToPath(const QString& Path);
    bool SendToDrive(const QString& Drive);
    void CreateShortCut();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TFbFileListModel;
    struct Column {
        QString Caption;
        int Width;
        Qt::Alignment Align;
    };
    struct PartnerLink {
        QPointer<QObject> object;
        TFbFileListPartner* iface = nullptr;
        TFbFileListPartner* Get() const { return object ? iface : nullptr; }
    };

    friend class TFbFilelistView28PopUp;
    void SetColWidth(int index, int width);
    bool DirectoryUsable() const;
    QStringList SelectedPaths(bool skipParent);
    void StartEditing(int row);
    void WatchOwner();
    void CreateFileColumns();
    void CreateDriveColumns();
    void ApplyColumns();
    void UpdateHeaderArrows();
    void ResetRows();
    void LinkPartner(PartnerLink& link, TFbFileListPartner* partner);

    // Listing (Riredavevirazu28Listing.cpp).
    void ListFolder();
    void AddDrives();
    TFileInfo& NewRecord();
    bool ReportUnreadableFolder(const QString& reason, bool missing);

    // Sorting (Riredavevirazu28Sort.cpp).
    void SortRecords();
    void LoadTypeNames();

    // Fetching.
    void LoadShellInfo(TFileInfo& r);
    void LoadDateTexts(TFileInfo& r);

    // Pictures (Riredavevirazu28Pictures.cpp), drawn in code.
    static QPixmap ArrowPicture(bool descending);
    static int SharedParentImageIndex();

    TFbFileListModel* model_;
    PartnerLink dirTree_;
    PartnerLink dirTreeCombo_;
    QString directory_ = MyComputer;
    QString selectedItem_;
    TFileType fileType_{ftReadOnly, ftHidden, ftSystem, ftArchive};
    QString mask_ = QStringLiteral("*.*");
    bool showFolders_ = true;
    int sortColumn_ = 0;
    bool sortDescending_ = true;
    TDtFormat dateFormat_ = df_Customize;
    TTmFormat timeFormat_ = tfShortFormat;
    QString dateFormatText_;
    QString timeFormatText_;
    // The formats in effect when the rows were listed: a row's date text keeps them until the
    // next listing, however late it is first shown.
    QString listedDateFormat_;
    QString listedTimeFormat_;
    int parentImageIndex_ = -1;
    bool fileColumnsShown_ = false;
    QString parentDirCaption_ = QStringLiteral(" Up one level");
    bool sortEnabled_ = true;
    int clickedColumn_ = 0;
    TLanguage language_ = lnSysDefault;
    QStringList driveTypeTexts_;
    TFlieInfoArr records_;
    int itemCount_ = 0;
    int listCount_ = 0;
    bool popUpMenuEnabled_ = true;
    bool loading_ = false;
    int colWidths_[5] = {165, 75, 95, 125, 40};
    TFbFileListShortCuts shortCuts_;
    TListItemColors itemColors_;
    QStringList fileClipboard_;
    int clipOperation_ = 0;
    QString editPath_;
    int editingRow_ = -1;
    TFbFilelistView28PopUp* popUp_ = nullptr;
    QPointer<QWidget> dragWindow_;
    QPoint pressPos_;
    bool dragArmed_ = false;
    std::vector<Column> columns_;
};
