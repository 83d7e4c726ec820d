#pragma once
// A FIFO for tests of code that must refuse one without waiting. Opening a FIFO for reading
// waits until another program opens it for writing: should the code under test do that, the
// guard opens the other end after a few seconds, so that the test goes on and fails instead of
// hanging.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testfifo {

class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path path) : path_(std::move(path))
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~FifoGuard() { ::unlink(path_.c_str()); }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool Made() const { return made_; }
    const std::filesystem::path& Path() const { return path_; }

    // Runs `action`; false when it was still waiting on the FIFO after `patience`.
    template <typename Action>
    bool RunsWithoutWaiting(Action action, std::chrono::seconds patience = std::chrono::seconds(5))
    {
        bool done = false;
        bool rescued = false;
        std::mutex mutex;
        std::condition_variable finished;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, patience, [&] { return done; }))
                return;
            // A writer that comes and goes: the waiting reader wakes and reads the end.
            while (!done) {
                lock.unlock();
                const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) {
                    ::close(writer);
                    rescued = true;
                }
                lock.lock();
                finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
            }
        });
        action();
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_all();
        watchdog.join();
        return !rescued;
    }

private:
    std::filesystem::path path_;
    bool made_ = false;
};

} // namespace testfifo

#endif
