/*
 * Runs the built executable through the shell in a temporary folder of its own and hands back its
 * exit status and what it wrote. The constructor makes the folder, run() sends both outputs to
 * files there and reads them back, and the destructor deletes it all, so files must be examined
 * while the object lives. A second run in the same folder overwrites .stderr.
 */
#include "run_kalvix.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/file_contents.h"

namespace {
std::string quoted(const std::string& word) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

KalvixFolder::KalvixFolder() {
    static int serial = 0;
    // The process number keeps test programs running side by side apart, and the serial separates
    // folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("kalvix_app_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
}

KalvixFolder::~KalvixFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

KalvixRun KalvixFolder::run(const std::vector<std::string>& args, const std::string& stdout_to) const {
    std::string command = "cd " + quoted(path_.string()) + " && " + quoted(KALVIX_BINARY);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(stdout_to) + " 2>.stderr </dev/null";
    const int raw = std::system(command.c_str());
    KalvixRun run;
    // -1 marks a command that did not exit normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read back only from a file (reading /dev/full would never end).
    if (std::filesystem::is_regular_file(path_ / stdout_to)) run.out = file_text(stdout_to);
    run.err = file_text(".stderr");
    return run;
}

std::string KalvixFolder::file_text(const std::string& name) const { return file_contents(path_ / name); }

void KalvixFolder::write_file(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}
