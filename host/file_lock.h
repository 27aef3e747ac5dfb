// An advisory lock (flock) on a lock file beside a file that several runs
// may rewrite at once, such as the reference signature file: a run holds
// it from reading the file to replacing it, so that no run's rewrite drops
// what another run wrote in the meantime.
#pragma once

#include <string>

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `lock_path` (created when missing, and left in
    // place: removing it would let two runs lock two different files).
    // Waits while another holder has it, for at most `wait_limit_ms` of
    // host time, which only a holder that hangs uses up. False, with errno
    // set, when the lock could not be had.
    bool acquire(const std::string& lock_path, int wait_limit_ms);
    void release() noexcept;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
