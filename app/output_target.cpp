/*
 * Delivers a complete byte string to a path in the way that suits what the path really names. One
 * function follows symbolic links and sorts the end of the chain into a descriptor, a stream, a
 * replaceable file or a refusal. The early check and the write both go through it, so they apply
 * the same rules, but each looks at the file system afresh. Failures come back as text that shows
 * the path as the caller gave it, not the resolved one.
 */
#include "output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int MAX_LINKS = 40;  // as the kernel's own limit on a path's symlinks

// "/dev/fd/3", "/proc/self/fd/3", "/dev/stdout": the descriptor, or -1.
int descriptor_named(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const size_t length = std::strlen(prefix);
        // At most nine digits are accepted, so the number built below stays within an int
        // (999999999 at most).
        if (path.compare(0, length, prefix) != 0 || path.size() == length || path.size() > length + 9) continue;
        int fd = 0;
        for (size_t i = length; i < path.size(); ++i) {
            // A name such as "/dev/fd/3x" is no descriptor and goes on to be treated as an
            // ordinary path.
            if (path[i] < '0' || path[i] > '9') return -1;
            fd = fd * 10 + (path[i] - '0');
        }
        return fd;
    }
    return -1;
}

// Loops because write may take only part: if 4 of 10 bytes go out, the next call starts at offset
// 4 with 6 left. On false, errno holds the cause, so callers must read or save it before another
// call changes it.
bool write_all(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string reason(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool write_stream(const OutputTarget& target, const std::string& shown, const std::string& bytes, std::string& error) {
    // Opened without blocking, so that a FIFO nothing reads from is told
    // (ENXIO) instead of waited on for ever; written blocking.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        error = e == ENXIO ? shown + ": a FIFO that nothing reads from" : reason(shown, e);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Without this, a full pipe would fail with EAGAIN, which write_all counts as an error,
    // instead of waiting for the reader.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const bool whole = write_all(fd, bytes);
    // Saved because close can overwrite the errno of a failed write. If the write was whole, the
    // close itself failed and its errno is the one reported.
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
        error = reason(shown, whole ? errno : saved);
        return false;
    }
    return true;
}

// The descriptor was open before this call and is left open, since other output may still go
// through it.
bool write_descriptor(const OutputTarget& target, const std::string& shown, const std::string& bytes,
                      std::string& error) {
    if (!write_all(target.descriptor, bytes)) {
        error = reason(shown, errno);
        return false;
    }
    return true;
}

// The temporary file is created exclusively beside the target, so the
// rename stays on one file system and replaces the old file in one step.
bool write_replacing(const OutputTarget& target, const std::string& shown, const std::string& bytes,
                     std::string& error) {
    const fs::path file(target.path);
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // For "out.json" the template is "out.json.XXXXXX". mkstemp overwrites the six X's in place,
    // so temp afterwards holds the real name for the rename.
    std::string temp = (dir / (file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = reason(shown, errno);
        return false;
    }
    const bool whole = write_all(fd, bytes);
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
        error = reason(shown, whole ? errno : saved);
        ::unlink(temp.c_str());
        return false;
    }
    ::chmod(temp.c_str(), 0644);
    // Reached only after a whole write and a successful close, so a failure before this point
    // leaves the old file as it was.
    if (std::rename(temp.c_str(), target.path.c_str()) != 0) {
        error = reason(shown, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

OutputTarget output_target(const std::string& path) {
    OutputTarget target;
    target.path = path;
    for (int links = 0;; ++links) {
        // Tested before lstat on each pass, because names like /dev/stdout are usually links
        // themselves. Following them further would lead to the file behind the descriptor and
        // replace it, instead of writing to what is already open.
        if (const int fd = descriptor_named(target.path); fd >= 0) {
            target.kind = OutputTargetKind::Descriptor;
            target.descriptor = fd;
            return target;
        }
        struct stat st {};
        if (::lstat(target.path.c_str(), &st) != 0) {
            target.kind = OutputTargetKind::Replace;  // a new file (or a folder that is not there: told at the write)
            return target;
        }
        if (S_ISLNK(st.st_mode)) {
            // Counts the links already followed: 40 are allowed and the 41st is refused, which
            // also ends a cycle.
            if (links == MAX_LINKS) {
                target.kind = OutputTargetKind::Refused;
                target.why_refused = std::strerror(ELOOP);
                return target;
            }
            std::error_code ec;
            const fs::path link_target = fs::read_symlink(target.path, ec);
            if (ec) {
                target.kind = OutputTargetKind::Refused;
                target.why_refused = ec.message();
                return target;
            }
            const fs::path link(target.path);
            // A relative link counts from its own folder: "out/latest" pointing to "run1.json"
            // becomes "out/run1.json". Resolving to the end lets the later rename replace the
            // final file and keep the link.
            target.path = (link_target.is_absolute() ? link_target : link.parent_path() / link_target).string();
            continue;
        }
        if (S_ISREG(st.st_mode)) {
            target.kind = OutputTargetKind::Replace;
        } else if (S_ISDIR(st.st_mode)) {
            target.kind = OutputTargetKind::Refused;
            target.why_refused = "a directory";
        } else if (S_ISBLK(st.st_mode)) {
            target.kind = OutputTargetKind::Refused;
            target.why_refused = "a block device";
        } else {
            // What remains, such as a FIFO or a character device, must be opened and written in
            // place, as a rename would put a regular file where the node was.
            target.kind = OutputTargetKind::Stream;
        }
        return target;
    }
}

// Only sorts the path and creates nothing, so an empty result does not promise that the write will
// succeed: a missing folder passes here.
std::string output_path_refusal(const std::string& path) {
    const OutputTarget target = output_target(path);
    return target.kind == OutputTargetKind::Refused ? path + ": " + target.why_refused : std::string();
}

bool write_output_file(const std::string& path, const std::string& bytes, std::string& error) {
    const OutputTarget target = output_target(path);
    switch (target.kind) {
        case OutputTargetKind::Refused: error = path + ": " + target.why_refused; return false;
        case OutputTargetKind::Descriptor: return write_descriptor(target, path, bytes, error);
        case OutputTargetKind::Stream: return write_stream(target, path, bytes, error);
        case OutputTargetKind::Replace: return write_replacing(target, path, bytes, error);
    }
    return false;
}

}  // namespace app
