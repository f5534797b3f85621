#pragma once
// A file made for another drive. Another series keeps other parameters at the same addresses, and
// another version may too, so a file's values are written to the connected drive only when the
// file names that drive, or when the user says so. Both places that write a file's values (the
// parameter window and the quick-setup wizard) compare and ask here, with the same question:
// "Different types !!", the two drives' names, each after its label ("File:", and the main
// window's drive caption), and the write question, all in the language shown. Callers rely on a true
// result meaning "write" and on a false one having shown the question and been answered No.
#include <QString>

class QWidget;

// What a file says it was made for, or what is connected.
struct TDriveIdentity {
    int Series = -1;  // -1: the file names no series the program knows
    QString Name;     // as the main window's Drive label shows it
    QString Version;
};

// Series, name and version alike (names and versions without surrounding blanks).
bool SameDrive(const TDriveIdentity& file, const TDriveIdentity& connected);

// True at once for the same drive; else the question, true only on Yes.
bool FileFitsDriveOrConfirmed(const TDriveIdentity& file, const TDriveIdentity& connected,
                              QWidget* owner = nullptr);
