#pragma once
// The process out of file descriptors for a while, as a burst of connections to its socket
// leaves it: the soft limit lowered to a few above the descriptors open now and every one left
// below it taken, so that any open, socket or pipe fails with EMFILE until this object goes (it
// closes what it took and gives the limit back). Root is held by the limit as anyone is.
#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class NoDescriptorsLeft {
public:
    NoDescriptorsLeft()
    {
        if (::getrlimit(RLIMIT_NOFILE, &FGiven) != 0)
            return;
        const auto open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
        const rlimit low {rlim_t(open + 16), FGiven.rlim_max};
        if (low.rlim_cur > FGiven.rlim_cur || ::setrlimit(RLIMIT_NOFILE, &low) != 0)
            return;
        FLowered = true;
        for (;;) {
            const int fd = ::open("/", O_PATH | O_CLOEXEC);
            if (fd < 0) {
                FExhausted = errno == EMFILE;
                break;
            }
            FTaken.push_back(fd);
        }
    }
    ~NoDescriptorsLeft()
    {
        for (int fd : FTaken)
            ::close(fd);
        if (FLowered)
            ::setrlimit(RLIMIT_NOFILE, &FGiven);
    }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

    // Whether the next open fails for want of a descriptor.
    bool Exhausted() const { return FExhausted; }

private:
    rlimit FGiven {};
    bool FLowered = false;
    bool FExhausted = false;
    std::vector<int> FTaken;
};

} // namespace testsupport
