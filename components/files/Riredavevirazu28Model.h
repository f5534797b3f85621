#pragma once
// The rows of TFbFilelistView28 as Qt's view asks for them: fetched on demand from the list's
// records, so that a folder of many thousands of files costs only the rows on screen.
#include "components/files/Riredavevirazu28.h"

#include <QAbstractTableModel>
#include <QIcon>

class TFbFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFbFileListModel(TFbFilelistView28* list);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The end of in-place editing: handed to the list's rename, never stored here.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The rows or the columns changed: everything is fetched again.
    void Reset();
    // Only the header pictures changed.
    void HeaderChanged();
    void SetHeaderPicture(int column, const QIcon& picture);

private:
    const TFbListItem* Fetch(int row) const;

    TFbFilelistView28* list_;
    // The last row fetched: a view asks for one row's columns and roles in a burst.
    mutable int cachedRow_ = -1;
    mutable TFbListItem cached_;
    int pictureColumn_ = -1;
    QIcon picture_;
};
