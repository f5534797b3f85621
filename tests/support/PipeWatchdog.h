#pragma once
// A pipe that a test makes: should the code under test open it after all and wait for a writer
// or a reader, the watchdog lets every reader and writer go after a while (what is written is
// drained), so the test ends, and Stop() says it had to.
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

// Frees a reader stuck on a pipe: should an operation open the pipe, the test still ends,
// and says so.
class PipeWatchdog {
public:
    explicit PipeWatchdog(QString pipe) : pipe_(std::move(pipe))
    {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; }))
                return;
            fired_ = true;
            // Every reader and writer the pipe holds is let go, until the test is through; the
            // drain stays open, so that a writer let go is never killed by a pipe with no reader.
            const int drain = ::open(QFile::encodeName(pipe_).constData(), O_RDONLY | O_NONBLOCK);
            do {
                const int fd = ::open(QFile::encodeName(pipe_).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                char bytes[4096];
                while (drain >= 0 && ::read(drain, bytes, sizeof bytes) > 0) {
                }
            } while (!done_.wait_for(lock, std::chrono::milliseconds(100), [this] { return finished_; }));
            if (drain >= 0)
                ::close(drain);
        });
    }
    ~PipeWatchdog() { Stop(); }
    bool Stop()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return fired_;
    }

private:
    QString pipe_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
};

} // namespace testsupport
