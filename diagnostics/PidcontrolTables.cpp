// The PID window's per-series tables: parameter numbers and register addresses of the PID
// parameters, and which block diagram each series shows.
#include "diagnostics/Pidcontrol.h"

#include <initializer_list>

namespace {

// One series' parameters as two parallel lists: the n-th number in prNo belongs to the n-th
// address in registers. Both lists must have the same length, because BuildTables takes the row
// count from prNo alone.
struct PidSeriesTable {
    int series;
    std::initializer_list<const char*> prNo;
    std::initializer_list<const char*> registers;
};

// Every Harrow number is the decimal value of its register, the last row's as well (0086h).
const PidSeriesTable kPidSeries[] = {
    {0,
     {"116", "117", "118", "119", "120", "121", "122", "128", "129", "130", "131", "132", "133",
      "134"},
     {"0074", "0075", "0076", "0077", "0078", "0079", "007A", "0080", "0081", "0082", "0083",
      "0084", "0085", "0086"}},
    {1,
     {"10-00", "10-01", "10-02", "10-03", "10-04", "10-05", "10-06", "10-07"},
     {"0A00", "0A01", "0A02", "0A03", "0A04", "0A05", "0A06", "0A07"}},
    {2,
     {"10-00", "10-01", "10-02", "10-03", "10-04", "10-05", "10-06", "10-07"},
     {"0A00", "0A01", "0A02", "0A03", "0A04", "0A05", "0A06", "0A07"}},
    {4,
     {"08-00", "08-01", "08-02", "08-03", "08-04", "08-05", "08-06", "08-07", "08-08", "08-09"},
     {"0800", "0801", "0802", "0803", "0804", "0805", "0806", "0807", "0808", "0809"}},
    {5,
     {"0A-01", "0A-02", "0A-03", "0A-04", "0A-05", "0A-06", "0A-07", "01-07", "01-08"},
     {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "0107", "0108"}},
    {6,
     {"10-01", "10-02", "10-03", "10-04", "10-05", "10-06", "10-07", "10-10"},
     {"0A01", "0A02", "0A03", "0A04", "0A05", "0A06", "0A07", "0A0A"}},
    {8,
     {"10-01", "10-02", "10-03", "10-04", "10-05", "10-06", "10-07", "10-10"},
     {"0A01", "0A02", "0A03", "0A04", "0A05", "0A06", "0A07", "0A0A"}},
};

// Series with a diagram of their own; any other shows Quill's.
struct PidPicture {
    int series;
    // A pointer to member, as the table is built without any form; PIDPictureOf applies it to its
    // own form.
    QLabel* TPIDForm::*picture;
};
const PidPicture kPidPictures[] = {
    {0, &TPIDForm::PIDPictureHarrow}, {1, &TPIDForm::PIDPictureWicket},
    {2, &TPIDForm::PIDPictureQuill},  {4, &TPIDForm::PIDPictureCorvel},
    {5, &TPIDForm::PIDPicturePennon}, {6, &TPIDForm::PIDPictureRook},
    {8, &TPIDForm::PIDPictureRooklet},
};

int CopyPidTexts(std::initializer_list<const char*> texts, QString* into, int size)
{
    int i = 0;
    for (const char* text : texts) {
        // Checked before the write, so a list longer than size is cut there and into[size] is not
        // touched.
        if (i == size)
            break;
        into[i++] = QString::fromLatin1(text);
    }
    return i;
}

} // namespace

// Fills the per-series arrays that PrepareForSeries shows in the grid. Series 5 has nine numbers,
// so ParaCount[5] becomes 9 (if TableEntries is at least that) and the grid gets ten rows with its
// heading. The table has no entry for 3 or 7, so nothing is written for them.
void TPIDForm::BuildTables()
{
    for (const PidSeriesTable& t : kPidSeries) {
        ParaCount[t.series] = quint8(CopyPidTexts(t.prNo, PrNoTable[t.series], TableEntries));
        CopyPidTexts(t.registers, RegisterTable[t.series], TableEntries);
    }
}

// Falls back to Quill's label for a series without an entry, such as 3, since PrepareForSeries
// takes the pixmap from the result directly.
QLabel* TPIDForm::PIDPictureOf(int series) const
{
    for (const PidPicture& p : kPidPictures)
        if (p.series == series)
            return this->*(p.picture);
    return PIDPictureQuill;
}
