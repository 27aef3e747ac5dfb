// Where a file the launcher writes really goes, from what is at its path:
// a regular file or a new path is replaced in one step (a temporary file
// beside it, then a rename), a symlink is followed to its target, and a
// FIFO, a character device or an open descriptor (/dev/fd/N) is written
// straight, so that no file of the user's is replaced by ours.
#pragma once

#include <string>

namespace app {

enum class OutputTargetKind {
    Replace,     // a regular file, or nothing there yet
    Stream,      // a FIFO, a character device, a socket: opened and written
    Descriptor,  // /dev/fd/N, /dev/stdout, /dev/stderr: descriptor N of this process
    Refused,     // a directory or a block device: nothing of ours goes there
};

struct OutputTarget {
    OutputTargetKind kind = OutputTargetKind::Replace;
    std::string path;  // the file written: the symlink's final target
    int descriptor = -1;
    std::string why_refused;
};

OutputTarget output_target(const std::string& path);

// The refusal of `path` before the run, or "" when it can be written.
std::string output_path_refusal(const std::string& path);

// Writes `bytes` whole to `path` as output_target says. False with the
// reason in `error` ("path: reason"); a replaced file is then left as it was.
bool write_output_file(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace app
