#pragma once
// Every test program runs with a program folder of its own, never in the build's bin/ folder,
// which is the user's program folder: there the program saves the user's settings (default.prj,
// default.cml) and scripts/run binds COM1 to its live simulated drive (ports.map, sim-com1).
//
// The program folder is the executable's folder (platform::ProgramFolder, also after a test
// hands SetProgramFolderForTests an empty text back), so the test program is started again from
// a folder of its own: a sibling of bin/ ("<build>/test-program-<pid>", so that the galleries'
// "../gallery" stay the build's) holding the shipped resources copied fresh from the source tree,
// a hard link to the test program and to the programs tests start beside it (torquin-sim), and a
// link to the manual the build wrote. The programs a test starts from there share the folder; the
// test program that made it removes it at its end, and a folder whose test program was killed is
// removed by the next test program that starts.
namespace testsupport {

// Called first in main. Returns true where the caller goes on in its own program folder (made
// before the call started this process again, or shared with the test program that started this
// one); false, having said why on standard error, where none could be made.
bool EnterOwnProgramFolder(char** argv);

// Removes the program folder where this process made it.
void LeaveOwnProgramFolder();

} // namespace testsupport
