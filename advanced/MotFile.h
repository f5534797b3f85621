#pragma once
// The flasher's reading of a Motorola S-record file: every non-blank line must be "S", the
// record type digit and an even number of hex digits whose first byte counts the bytes after it
// and whose last byte is the record's checksum (a file cut short or damaged in transfer would
// otherwise go to the drive as it stands); blank lines are skipped. Each record
// becomes the text the flasher sends: "53" (the character S) + the type digit's character code
// in hex ("31" for 1) + the record's hex digits. The whole file is checked before anything is
// taken, so a broken file gives no lines at all, only the number of its first bad line.
#include <QStringList>

struct TMotLoad {
    QStringList Lines; // the converted records, in order
    int BadLine = 0;   // 1-based line of the first bad record; 0 when the file is whole
    bool BadSum = false; // that line has the record's form, but its byte count or checksum is wrong
};

TMotLoad ConvertMotLines(const QStringList& fileLines);
