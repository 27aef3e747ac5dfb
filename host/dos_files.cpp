#include "host/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "host/checked_file.h"
#include "host/output_loss.h"
#include "platform/ascii_case.h"

DosFiles::DosFiles(const DevicePaths& devices, std::string current_directory, OutputLoss* output_loss)
    : devices_(devices), current_directory_(std::move(current_directory)), output_loss_(output_loss) {
    for (size_t i = 0; i < devices_.com.size(); ++i) {
        if (devices_.com[i].empty()) devices_.com[i] = "COM" + std::to_string(i + 1);
    }
    for (size_t i = 0; i < devices_.lpt.size(); ++i) {
        if (devices_.lpt[i].empty()) devices_.lpt[i] = "LPT" + std::to_string(i + 1);
    }
}

std::optional<std::string> DosFiles::device_name(std::string_view name) {
    if (name.size() == 5 && name[4] == ':') name.remove_suffix(1);
    if (name.size() != 4) return std::nullopt;
    const std::string upper = ascii_upper(name);
    const char digit = upper[3];
    if (upper.starts_with("COM") && digit >= '1' && digit <= '4') return upper;
    if (upper.starts_with("LPT") && digit >= '1' && digit <= '3') return upper;
    return std::nullopt;
}

std::string DosFiles::host_path(std::string_view dos_name) const {
    std::string path(dos_name);
    if (const auto device = device_name(dos_name)) {
        const size_t index = static_cast<size_t>((*device)[3] - '1');
        path = device->starts_with("COM") ? devices_.com[index] : devices_.lpt[index];
    }
    if (current_directory_.empty() || path.empty() || path[0] == '/') return path;
    return current_directory_ + "/" + path;
}

std::FILE* DosFiles::open(const char* name, const char* mode) const {
    if (name == nullptr || mode == nullptr || *name == '\0') return failed(name, "", "no file name");
    const std::string path = host_path(name);
    std::FILE* stream = mode[0] == 'r' ? open_for_reading(path, mode) : open_checked_file(path, mode, output_loss_);
    return stream != nullptr ? stream : failed(name, path, std::strerror(errno));
}

// What the program reads (a script, a reference file) must be a regular
// file: a directory would read as nothing, a FIFO block, a device such as
// /dev/zero never end. Opened without blocking so that a FIFO is refused,
// not waited on.
std::FILE* DosFiles::open_for_reading(const std::string& path, const char* mode) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
        return nullptr;
    }
    // "r+" writes as well: checked like any file opened for writing.
    if (std::strchr(mode, '+') != nullptr) {
        ::close(fd);
        return open_checked_file(path, mode, output_loss_);
    }
    std::FILE* stream = ::fdopen(fd, mode);
    if (stream == nullptr) ::close(fd);
    return stream;
}

namespace {
// A FIFO opened for writing with no reader fails with ENXIO, whose text
// ("No such device or address") would not tell what is missing.
bool is_fifo(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}
}  // namespace

std::FILE* DosFiles::failed(const char* name, const std::string& path, const std::string& reason) const {
    const int error = errno;
    failed_name_ = name != nullptr ? name : "";
    failed_text_ = (path.empty() ? failed_name_ : path) + ": " +
                   (error == ENOTSUP                       ? std::string("not a regular file")
                    : error == ENXIO && is_fifo(path) ? std::string("a FIFO that nothing reads from")
                                                           : reason);
    errno = error;
    return nullptr;
}

std::string DosFiles::open_failure(const char* name) const {
    return name != nullptr && failed_name_ == name ? failed_text_ : std::string();
}

void DosFiles::explain_open_failure(const char* name) const {
    const std::string why = open_failure(name);
    if (why.empty()) return;
    std::fflush(stdout);  // after the program's own message
    std::fprintf(stderr, "kalvix: cannot open %s\n", why.c_str());
}

void DosFiles::note_lost(const char* name, const std::string& reason) const {
    if (output_loss_ != nullptr && name != nullptr) output_loss_->report(host_path(name), reason);
}

std::FILE* DosFiles::open_replacement(const char* name, const char* target) const {
    if (name == nullptr || target == nullptr || *name == '\0') return failed(name, "", "no file name");
    const std::string path = host_path(name);
    std::FILE* stream = open_checked_file(path, "wx", output_loss_, host_path(target));
    return stream != nullptr ? stream : failed(name, path, std::strerror(errno));
}

namespace {
// A lock held this long is held by a run that hangs: the rewrite gives up
// rather than wait for ever.
constexpr int LOCK_WAIT_LIMIT_MS = 60'000;
}  // namespace

bool DosFiles::lock(const char* name) const {
    if (name == nullptr || *name == '\0') {
        errno = EINVAL;
        return false;
    }
    const std::string path = host_path(name);
    FileLock lock;
    if (!lock.acquire(path + ".lock", LOCK_WAIT_LIMIT_MS)) return false;
    locks_[path] = std::move(lock);
    return true;
}

void DosFiles::unlock(const char* name) const {
    if (name != nullptr) locks_.erase(host_path(name));
}

int DosFiles::rename(const char* from, const char* to) const {
    if (from == nullptr || to == nullptr) return -1;
    const std::string target = host_path(to);
    // DOS refuses to rename onto an existing file; the host would replace it.
    if (std::FILE* existing = std::fopen(target.c_str(), "rb")) {
        std::fclose(existing);
        return -1;
    }
    return std::rename(host_path(from).c_str(), target.c_str());
}

int DosFiles::replace(const char* from, const char* to) const {
    if (from == nullptr || to == nullptr || *from == '\0' || *to == '\0') return -1;
    return std::rename(host_path(from).c_str(), host_path(to).c_str());
}

int DosFiles::remove(const char* name) const {
    if (name == nullptr) return -1;
    return std::remove(host_path(name).c_str());
}

