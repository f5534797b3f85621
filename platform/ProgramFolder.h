#pragma once
#include <QString>

namespace platform {

// The program folder is the folder of the executable: default.prj, "Language file/",
// "user manual/" and ports.map live there.
QString ProgramFolder();

// A path inside the program folder.
QString ProgramPath(const QString& relative);

// Tests give the program a temporary folder through this setter; an empty text restores the
// executable's folder.
void SetProgramFolderForTests(const QString& folder);

} // namespace platform
