#pragma once
// The model catalogue: rated voltage, rated current and power ("kW ( Hp )") per series and model
// code. Built once with the decimal separator of the settings object; never changed afterwards.
#include <QString>
#include <QStringList>
#include <array>

struct TModelRating {
    QString Voltage;
    QString Current;
    QString Power;
};

class TModelCatalogue {
public:
    // Fills every catalogued entry, joining the number pieces with `decimalSep`.
    void Build(const QString& decimalSep);

    // The number of model codes of a series (0 for a series without a catalogue).
    static int EntryCount(int series);
    // The texts of (series, code); empty texts for an unfilled code, a code beyond the series'
    // entries or a series without a catalogue.
    TModelRating Lookup(int series, int code) const;

    // The three arrays of each series, indexed by model code (series 7 and above 9: empty).
    std::array<QStringList, 10> ModelVoltageTexts;
    std::array<QStringList, 10> ModelCurrentTexts;
    std::array<QStringList, 10> ModelPowerTexts;
};
