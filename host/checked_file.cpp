#include "host/checked_file.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/output_loss.h"

namespace {

struct CheckedFile {
    int fd;
    std::string path;
    OutputLoss* loss;
};

void lost(CheckedFile& file, int error) {
    if (file.loss != nullptr) file.loss->report_errno(file.path, error);
}

ssize_t checked_read(void* cookie, char* buffer, size_t size) {
    auto& file = *static_cast<CheckedFile*>(cookie);
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// All of it or an error: a short write is retried until the host refuses.
ssize_t checked_write(void* cookie, const char* buffer, size_t size) {
    auto& file = *static_cast<CheckedFile*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(file.fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            lost(file, n < 0 ? errno : ENOSPC);
            return 0;  // stdio's sign of a failed write
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(size);
}

int checked_seek(void* cookie, off64_t* offset, int whence) {
    auto& file = *static_cast<CheckedFile*>(cookie);
    const off64_t at = ::lseek64(file.fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

// A close can fail too (a network share writes back only now); EINTR
// leaves the descriptor closed on Linux.
int checked_close(void* cookie) {
    auto* file = static_cast<CheckedFile*>(cookie);
    const bool failed = ::close(file->fd) != 0 && errno != EINTR;
    if (failed) lost(*file, errno);
    delete file;
    return failed ? -1 : 0;
}

// fopen's modes: r, w, a, each with "+" (update), "b" (no meaning here)
// and "x" (w only: fail when the file exists).
int open_flags(const char* mode) {
    const bool update = std::strchr(mode, '+') != nullptr;
    const int exclusive = std::strchr(mode, 'x') != nullptr ? O_EXCL : 0;
    switch (mode[0]) {
        case 'r': return update ? O_RDWR : O_RDONLY;
        case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | exclusive;
        case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default: return -1;
    }
}

}  // namespace

std::FILE* open_checked_file(const std::string& path, const char* mode, OutputLoss* loss, const std::string& told_as) {
    const int flags = mode != nullptr ? open_flags(mode) : -1;
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    // Opened without blocking: a FIFO nothing reads from is refused (ENXIO)
    // instead of waited on for ever, and a serial line does not wait for its
    // carrier. Writes block again afterwards, as on any file.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return nullptr;
    if (const int status = ::fcntl(fd, F_GETFL); status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    auto* file = new CheckedFile{fd, told_as.empty() ? path : told_as, loss};
    const cookie_io_functions_t functions{checked_read, checked_write, checked_seek, checked_close};
    std::FILE* stream = ::fopencookie(file, mode, functions);
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        delete file;
        errno = error;
    }
    return stream;
}
