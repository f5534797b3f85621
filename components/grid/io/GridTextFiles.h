#pragma once
// TGridTextFiles: the grid's text formats besides CSV, on a grid. The grid text file and the
// text stream keep column widths and cell positions and read back into the same cells; the
// fixed-width file writes each saved column at a width from the caller's list (missing widths
// added as the column's longest text + 1) and reads columns between given positions; the ASCII
// file lays out every displayed row and column aligned, multi-line cells on continuation lines.
// Displayed columns are mapped to real ones unless SaveIncludesHidden. Readers parse the whole
// input first and refuse it (EProGridError, nothing changed) when it is no text or asks for a
// grid of no or absurd size; width and cell lines outside the grid are skipped.
#include <QByteArray>
#include <QString>

class QIODevice;
class TIntList;
class TProStringGrid;

class TGridTextFiles {
public:
    explicit TGridTextFiles(TProStringGrid& Grid) : FGrid(Grid) {}
    QByteArray FormatFile();
    QByteArray FormatStream();
    QByteArray FormatFixed(TIntList& Widths);
    QByteArray FormatASCII();
    void SaveToFile(const QString& FileName);
    void LoadFromFile(const QString& FileName);
    void SaveToStream(QIODevice& Stream);
    void LoadFromStream(QIODevice& Stream);
    void SaveToFixed(const QString& FileName, TIntList* Widths);
    void LoadFromFixed(const QString& FileName, TIntList* Positions);
    void SaveToASCII(const QString& FileName);

private:
    // The columns of the save range: first, last and whether the index is a real one.
    int FirstCol() const;
    int LastCol() const;
    int RealCol(int Col) const;
    TProStringGrid& FGrid;
};
