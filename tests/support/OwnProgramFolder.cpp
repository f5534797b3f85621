#include "support/OwnProgramFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#ifndef TORQUIN_SHIPPED_RESOURCES
#error "TORQUIN_SHIPPED_RESOURCES names the source tree's resources folder"
#endif

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// The folder this process runs in and the process that made it, for the programs it starts.
constexpr char kFolderVariable[] = "TORQUIN_TEST_PROGRAM_FOLDER";
constexpr char kMakerVariable[] = "TORQUIN_TEST_PROGRAM_FOLDER_MAKER";
constexpr char kPrefix[] = "test-program-";

// Programs of the build that tests start from beside themselves.
const char* const kProgramsBeside[] = {"torquin-sim"};
// What the build writes into its program folder and tests read from there (the Help menu's
// manual): linked, so that it is the build's own file.
const char* const kBuiltFolders[] = {"user manual"};

bool Fail(const char* what, const fs::path& path, const std::error_code& error)
{
    std::fprintf(stderr, "no program folder of its own for the test program: %s %s: %s\n", what,
                 path.c_str(), error.message().c_str());
    return false;
}

// A process with this id runs (perhaps another user's).
bool Runs(long pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Removes the folders of test programs that ended without removing theirs (killed at a time-out).
void RemoveLeftFolders(const fs::path& parent)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix))
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + sizeof kPrefix - 1, &end, 10);
        if (end && *end == '\0' && !Runs(pid)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

// A hard link where the file system allows one, else a copy.
bool PlaceProgram(const fs::path& program, const fs::path& target)
{
    std::error_code error;
    fs::create_hard_link(program, target, error);
    if (error && !fs::copy_file(program, target, error))
        return Fail("cannot place", target, error);
    return true;
}

bool MakeFolder(const fs::path& folder, const fs::path& program)
{
    std::error_code error;
    fs::remove_all(folder, error); // left by an earlier process of this id
    if (!fs::create_directory(folder, error))
        return Fail("cannot make", folder, error);
    fs::copy(TORQUIN_SHIPPED_RESOURCES, folder, fs::copy_options::recursive, error);
    if (error)
        return Fail("cannot copy the shipped resources into", folder, error);
    if (!PlaceProgram(program, folder / program.filename()))
        return false;
    const fs::path build = program.parent_path();
    for (const char* name : kProgramsBeside)
        if (fs::is_regular_file(build / name, error) && !PlaceProgram(build / name, folder / name))
            return false;
    for (const char* name : kBuiltFolders) {
        if (!fs::is_directory(build / name, error))
            continue;
        fs::create_directory_symlink(build / name, folder / name, error);
        if (error)
            return Fail("cannot link", folder / name, error);
    }
    return true;
}

} // namespace

bool EnterOwnProgramFolder(char** argv)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return Fail("cannot read", "/proc/self/exe", error);
    const char* own = std::getenv(kFolderVariable);
    if (own && program.parent_path() == fs::path(own))
        return true; // made for this process before it started again, or by its starter
    const fs::path parent = program.parent_path().parent_path();
    RemoveLeftFolders(parent);
    const fs::path folder = parent / (kPrefix + std::to_string(::getpid()));
    if (!MakeFolder(folder, program)) {
        fs::remove_all(folder, error);
        return false;
    }
    const std::string started = (folder / program.filename()).string();
    ::setenv(kFolderVariable, folder.c_str(), 1);
    ::setenv(kMakerVariable, std::to_string(::getpid()).c_str(), 1);
    // Started again with the same id from its own folder; GoogleTest's death tests start the
    // program named by argv[0], so they run there too.
    argv[0] = const_cast<char*>(started.c_str());
    ::execv(started.c_str(), argv);
    const std::error_code failed(errno, std::generic_category());
    fs::remove_all(folder, error);
    return Fail("cannot start the test program from", folder, failed);
}

void LeaveOwnProgramFolder()
{
    const char* own = std::getenv(kFolderVariable);
    const char* maker = std::getenv(kMakerVariable);
    if (!own || !maker || std::to_string(::getpid()) != maker)
        return;
    std::error_code error;
    fs::remove_all(own, error);
}

} // namespace testsupport
