#pragma once
// A list of cell changes of one grid that can be stepped back and forth. Whoever edits cells
// registers the change; Undo and Redo write the texts back through the grid's cell setter.
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class TBaseGrid;

struct TUndoRedoItem {
    int Row = 0;
    int Col = 0;
    QString Value;     // text after the change
    QString OrigValue; // text before the change
};

class TProGridUndoRedo : public QObject {
public:
    explicit TProGridUndoRedo(QObject* owner = nullptr) : QObject(owner) {}

    void RegisterChange(int ACol, int ARow, const QString& OrigValue, const QString& Value);
    void Undo();
    void Redo();

    int Level() const { return FLevel; }
    int MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(int value) { FMaxLevel = value; }
    const std::vector<TUndoRedoItem>& Items() const { return FItems; }
    TBaseGrid* Grid() const { return FGrid.data(); }
    // Set by TBaseGrid::SetUndoRedo; the link clears itself when the grid goes away.
    void SetGrid(TBaseGrid* grid);

private:
    void Apply(const TUndoRedoItem& item, const QString& text);

    std::vector<TUndoRedoItem> FItems;
    QPointer<TBaseGrid> FGrid;
    int FLevel = 0;
    int FMaxLevel = 0;
};
