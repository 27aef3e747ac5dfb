/*
 * Spawns one child process per fault, keeps a limited number going at once, and turns exit
 * statuses and JSON results into verdicts. run_matrix drives it all from a single thread: it makes
 * the folders, fills free slots through start, polls the children with waitpid and hands ended
 * ones to read_verdict. The fault's index ties the pieces together, since it names the result
 * file, the working folder and the slot in the returned list.
 */
#include "matrix_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

extern char** environ;

namespace matrix {

namespace {

struct Running {
    pid_t pid = -1;
    size_t index = 0;
    std::chrono::steady_clock::time_point started;
    bool killed = false;
};

std::string result_path(const RunnerOptions& options, size_t index) {
    return (std::filesystem::path(options.scratch_dir) / ("run-" + std::to_string(index) + ".json")).string();
}

std::string run_folder(const RunnerOptions& options, size_t index) {
    return (std::filesystem::path(options.scratch_dir) / ("dir-" + std::to_string(index))).string();
}

void make_folder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing plain file at the path must count as a failure even if create_directories
    // reports none.
    if (!error && !std::filesystem::is_directory(folder, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) throw std::runtime_error("cannot create the folder " + folder + ": " + error.message());
}

pid_t start(const RunnerOptions& options, const MatrixFault& fault, size_t index) {
    std::vector<std::string> words = matrix_command(fault, result_path(options, index));
    words.insert(words.begin(), options.kalvix);
    std::vector<char*> argv;
    // argv points into the strings in words, so the executable is inserted before the pointers are
    // taken, and words must stay unchanged until posix_spawn returns.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's console and messages are not needed: the document has them.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Each run in its own folder (made by run_matrix): the report file and
    // the ports land there.
    const std::string folder = run_folder(options, index);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // posix_spawn returns an error number on failure; it is folded into -1, which run_matrix
    // records as a run that could not start.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

MatrixVerdict read_verdict(const RunnerOptions& options, size_t index, int status, bool killed) {
    MatrixVerdict v;
    // Only a normal exit carries a status; a child ended by a signal gets -1.
    v.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Checked before the file is opened, so a killed run is a timeout even if it left a document.
    if (killed) {
        v.problem = "timed out";
        return v;
    }
    std::ifstream in(result_path(options, index));
    if (!in) {
        v.problem = "no result document (exit status " + std::to_string(v.exit_status) + ")";
        return v;
    }
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // the next check reports as a problem.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("tests")) {
        v.problem = "unreadable result document";
        return v;
    }
    v.ran = true;
    v.end = doc.value("end", "");
    for (const auto& test : doc["tests"]) {
        if (test.value("result", "") != "fail") continue;
        const std::string name = test.value("name", "");
        // Failures named A, B, A give A, B: the first occurrence sets the order.
        if (std::find(v.caught_by.begin(), v.caught_by.end(), name) == v.caught_by.end()) v.caught_by.push_back(name);
    }
    return v;
}

}  // namespace

std::vector<std::string> matrix_command(const MatrixFault& fault, const std::string& result) {
    // Self-checks only, waits ending by themselves, and an error limit no
    // run reaches, so that every test that can catch the fault runs.
    return {"--board",  fault.board,  "--memory", fault.memory, "--fault", fault.fault,
            "--clock",  "2026-01-05T08:00:00", "--result", result, "/x", "/t", "/e65535"};
}

std::vector<MatrixVerdict> run_matrix(const std::vector<MatrixFault>& faults, const RunnerOptions& options) {
    make_folder(options.scratch_dir);
    for (size_t i = 0; i < faults.size(); ++i) make_folder(run_folder(options, i));
    std::vector<MatrixVerdict> verdicts(faults.size());
    std::vector<Running> running;
    size_t next = 0, finished = 0;
    // Zero or negative jobs become 1; otherwise nothing would ever start and the outer loop would
    // not end.
    const int jobs = std::max(options.jobs, 1);
    while (next < faults.size() || !running.empty()) {
        while (next < faults.size() && static_cast<int>(running.size()) < jobs) {
            const pid_t pid = start(options, faults[next], next);
            if (pid < 0) {
                verdicts[next].problem = "could not start " + options.kalvix;
                // A run that could not start counts as finished too, so that progress still
                // reaches the total.
                if (options.progress) options.progress(++finished, faults.size());
            } else {
                running.push_back({pid, next, std::chrono::steady_clock::now()});
            }
            ++next;
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
            if (done == it->pid) {
                verdicts[it->index] = read_verdict(options, it->index, status, it->killed);
                it = running.erase(it);
                reaped = true;
                if (options.progress) options.progress(++finished, faults.size());
                continue;
            }
            if (!it->killed && std::chrono::steady_clock::now() - it->started > std::chrono::seconds(options.timeout_seconds)) {
                ::kill(it->pid, SIGKILL);
                // The entry stays in the list, because a later pass must still reap the child. The
                // flag prevents a second kill and makes read_verdict report the timeout.
                it->killed = true;
            }
            ++it;
        }
        // Sleeps only when no run ended in this pass; after a reap the loop goes straight back to
        // fill the free slots.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return verdicts;
}

}  // namespace matrix
