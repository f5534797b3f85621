/*
 * Answers a Qt table view from the list's own records, storing no rows itself. Row and column
 * counts, alignment and colour come straight from list_, while cell text and icons go through
 * Fetch, which keeps one filled record keyed by row number alone. Reset therefore has to follow a
 * change of the records, or the old row would still be shown. Edits run the other way: flags opens
 * the row under rename, and setData queues the new name to the list.
 */
#include "components/files/Riredavevirazu28Model.h"
#include "components/files/ShownName.h"

#include "platform/Colors.h"
#include <QColor>

#include "platform/ShellInfo.h"

TFbFileListModel::TFbFileListModel(TFbFilelistView28* list)
    : QAbstractTableModel(list), list_(list)
{
}

int TFbFileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : list_->listCount_;
}

int TFbFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(list_->columns_.size());
}

const TFbListItem* TFbFileListModel::Fetch(int row) const
{
    if (row != cachedRow_) {
        cached_ = TFbListItem{};
        if (!list_->OwnerDataFetch(row, cached_))
            return nullptr;
        cachedRow_ = row;
    }
    return &cached_;
}

QVariant TFbFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Alignment and colour are answered before Fetch, so they cost no record.
    if (role == Qt::TextAlignmentRole && column < columnCount())
        return QVariant::fromValue(list_->columns_[size_t(column)].Align | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole)
        return platform::ToQColor(list_->RowColor(index.row()));
    // The editor thus opens with the same text as the cell shows.
    if (role == Qt::EditRole && column == 0)
        role = Qt::DisplayRole;
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ToolTipRole)
        return {};
    const TFbListItem* item = Fetch(index.row());
    if (!item)
        return {};
    if (role == Qt::DecorationRole)
        return column == 0 ? QVariant(platform::SystemIcon(item->ImageIndex)) : QVariant();
    if (role == Qt::ToolTipRole)
        return {};
    // Column 0 is the caption, so column 3 reads SubItems 2; value() gives an empty text past the
    // end.
    return ShownName(column == 0 ? item->Caption : item->SubItems.value(column - 1));
}

QVariant TFbFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const auto& c = list_->columns_[size_t(section)];
    switch (role) {
    case Qt::DisplayRole: return c.Caption;
    case Qt::TextAlignmentRole: return QVariant::fromValue(c.Align | Qt::AlignVCenter);
    case Qt::DecorationRole: return section == pictureColumn_ ? QVariant(picture_) : QVariant();
    default: return {};
    }
}

void TFbFileListModel::Reset()
{
    beginResetModel();
    // Dropped before endResetModel, because views may ask for rows again as soon as that signals.
    cachedRow_ = -1;
    endResetModel();
}

void TFbFileListModel::HeaderChanged()
{
    // Without columns the last section would be -1.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TFbFileListModel::SetHeaderPicture(int column, const QIcon& picture)
{
    pictureColumn_ = column;
    picture_ = picture;
    HeaderChanged();
}

Qt::ItemFlags TFbFileListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && index.row() == list_->EditingRow())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TFbFileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0)
        return false;
    // The rename reads the folder again, which resets this model: it runs once the editor has
    // closed.
    const int row = index.row();
    const QString text = value.toString();
    // The row and text are copied, since the index would not outlive the reset. With list_ as
    // context, the call is dropped if the list is destroyed first.
    QMetaObject::invokeMethod(list_, [list = list_, row, text] { list->Edit(row, text); },
                              Qt::QueuedConnection);
    return false;
}
