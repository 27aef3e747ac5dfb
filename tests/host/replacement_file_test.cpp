// A temporary file that is to replace another: refused when its name is
// taken, its lost writes told under the name it replaces; and the lock
// beside a file that two runs may rewrite at once.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/scratch_path.h"
#include "host/dos_files.h"
#include "host/file_lock.h"
#include "host/output_loss.h"

namespace {

struct Folder {
    Folder() : path(scratch_path("replacement")) { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

TEST(ReplacementFile, ItsLostWritesAreToldUnderTheNameItReplaces) {
    Folder folder;
    OutputLoss loss;
    const DosFiles files({}, folder.path.string(), &loss);
    std::FILE* temp = files.open_replacement("kq123456", "kalvix.sig");
    ASSERT_NE(temp, nullptr);
    // A file size limit makes the host refuse the write, as a full disk would.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string text(4096, 'x');
    std::fwrite(text.data(), 1, text.size(), temp);
    std::fclose(temp);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_EQ(loss.outputs().size(), 1u);
    EXPECT_EQ(loss.outputs()[0], (folder.path / "kalvix.sig").string());
}

TEST(ReplacementFile, ANameThatIsTakenIsRefused) {
    Folder folder;
    const DosFiles files({}, folder.path.string());
    std::FILE* existing = std::fopen((folder.path / "kq123456").c_str(), "w");
    ASSERT_NE(existing, nullptr);
    std::fputs("someone else's", existing);
    std::fclose(existing);
    EXPECT_EQ(files.open_replacement("kq123456", "kalvix.sig"), nullptr);
    std::FILE* kept = std::fopen((folder.path / "kq123456").c_str(), "r");
    ASSERT_NE(kept, nullptr);
    char text[32] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, kept), 14u);
    std::fclose(kept);
}

// flock's locks belong to the open file, so two holders in one process
// shut each other out as two runs do.
TEST(FileLockTest, ASecondHolderIsShutOutUntilTheFirstLetsGo) {
    Folder folder;
    const std::string lock_path = (folder.path / "kalvix.sig.lock").string();
    FileLock first, second;
    ASSERT_TRUE(first.acquire(lock_path, 1000));
    EXPECT_FALSE(second.acquire(lock_path, 0)) << "taken while the first holds it";
    first.release();
    EXPECT_TRUE(second.acquire(lock_path, 1000));
    EXPECT_TRUE(std::filesystem::exists(lock_path)) << "the lock file stays for the next run";
}

TEST(FileLockTest, ALockBesideAFolderThatCannotBeReachedIsRefused) {
    FileLock lock;
    EXPECT_FALSE(lock.acquire("/no/such/folder/kalvix.sig.lock", 0));
    EXPECT_FALSE(lock.held());
}

}  // namespace
