// Runs the real kalvix binary in a scratch folder and collects what it
// printed and its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct KalvixRun {
    int status = -1;
    std::string out;  // standard output (UTF-8)
    std::string err;  // standard error
};

class KalvixFolder {
public:
    KalvixFolder();
    ~KalvixFolder();
    KalvixFolder(const KalvixFolder&) = delete;
    KalvixFolder& operator=(const KalvixFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Standard output goes to `stdout_to` (a path; relative to the folder),
    // and is read back into `out` from there.
    KalvixRun run(const std::vector<std::string>& args, const std::string& stdout_to = ".stdout") const;
    std::string file_text(const std::string& name) const;
    void write_file(const std::string& name, const std::string& text) const;
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};
