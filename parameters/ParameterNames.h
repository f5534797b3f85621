#pragma once
// The parameter window's two built-in name tables: the group names by series (15 a series,
// addressed series * 15 + group, the keypad link's 21 names running on into the unused row 21)
// and the parameter names of the series that report no texts (50 a group, group * 50 + index).
// Callers rely on the bounds: an index outside a table reads as an empty name and a write
// there is dropped, so a drive reporting more groups than the table holds can never write
// into another series' names or past the end.
#include <QString>
#include <array>

class TParameterNames {
public:
    static constexpr int GroupNameCount = 450; // 30 rows of 15
    static constexpr int ParaNameCount = 600;  // 12 rows of 50
    static constexpr int GroupsPerSeries = 15;
    static constexpr int NamesPerGroup = 50;

    // Fills the built-in rows (series 1, 3, 5, 7 and the keypad link) and the parameter names;
    // every other entry becomes empty.
    void FillBuiltIn();

    QString GroupName(int series, int group) const;
    void SetGroupName(int series, int group, const QString& name);
    QString ParaName(int group, int index) const;
    void SetParaName(int group, int index, const QString& name);

private:
    static int GroupEntry(int series, int group);
    static int ParaEntry(int group, int index);

    std::array<QString, GroupNameCount> groupNames_;
    std::array<QString, ParaNameCount> paraNames_;
};
