// What is at a path decides how a launcher's file gets there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/scratch_path.h"
#include "output_target.h"

namespace {

namespace fs = std::filesystem;
using app::OutputTargetKind;

TEST(OutputTarget, FollowsLinksAndTellsFilesFromStreams) {
    const fs::path dir = scratch_path("output-target");
    fs::create_directories(dir);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // anything looks at the file.
    std::ofstream(dir / "file") << "x";
    fs::create_directory(dir / "folder");
    // A relative link target is resolved from the folder that holds the link, so this one leads to
    // dir/file whatever the working directory is. The next link holds a path built from dir
    // instead, which covers both forms.
    fs::create_symlink("file", dir / "link");
    fs::create_symlink(dir / "link", dir / "link_to_link");
    fs::create_symlink("not_there_yet", dir / "dangling");
    // Each link names the other, so following either never reaches a file.
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    struct Case {
        const char* title;
        std::string path;
        OutputTargetKind kind;
        // Left empty in the Refused rows, where only the kind is compared.
        std::string written;  // the file written, or the descriptor's number
    };
    const std::string d = dir.string();
    const Case cases[] = {
        {"a regular file", d + "/file", OutputTargetKind::Replace, d + "/file"},
        {"a new path", d + "/new", OutputTargetKind::Replace, d + "/new"},
        {"a symlink", d + "/link", OutputTargetKind::Replace, d + "/file"},
        {"a symlink to a symlink", d + "/link_to_link", OutputTargetKind::Replace, d + "/file"},
        {"a symlink to nothing yet", d + "/dangling", OutputTargetKind::Replace, d + "/not_there_yet"},
        {"a directory", d + "/folder", OutputTargetKind::Refused, ""},
        {"a symlink loop", d + "/loop_a", OutputTargetKind::Refused, ""},
        {"a character device", "/dev/null", OutputTargetKind::Stream, "/dev/null"},
        {"an open descriptor", "/dev/fd/5", OutputTargetKind::Descriptor, "5"},
        {"standard error by name", "/dev/stderr", OutputTargetKind::Descriptor, "2"},
        {"not a descriptor number", "/dev/fd/x", OutputTargetKind::Replace, "/dev/fd/x"},
    };
    for (const Case& c : cases) {
        const app::OutputTarget target = app::output_target(c.path);
        EXPECT_EQ(target.kind, c.kind) << c.title;
        // A descriptor is known by its number and not by a path: /dev/fd/5 must give 5, and
        // /dev/stderr must give 2.
        if (c.kind == OutputTargetKind::Descriptor) {
            EXPECT_EQ(std::to_string(target.descriptor), c.written) << c.title;
        } else if (c.kind != OutputTargetKind::Refused) {
            // Normalizing only tidies the spelling, such as "." parts, and does not follow links.
            // A result that still named the link instead of its file would fail here.
            EXPECT_EQ(fs::path(target.path).lexically_normal(), fs::path(c.written)) << c.title;
        }
    }
    fs::remove_all(dir);
}

TEST(OutputTarget, AReplacedFileIsWrittenWholeAndALinkStaysALink) {
    const fs::path dir = scratch_path("output-target-write");
    fs::create_directories(dir);
    std::ofstream(dir / "target") << "old";
    fs::create_symlink("target", dir / "link");
    std::string error;
    ASSERT_TRUE(app::write_output_file((dir / "link").string(), "new text\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    // Reads the target by its own name, so the text must have gone through the link to the file
    // behind it.
    std::ifstream in(dir / "target");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "new text\n");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
    // The two entries are target and link.
    EXPECT_EQ(files, 2u) << "no temporary file left";
    // Descriptor 999 is expected not to be open in the test process, so the write must fail and
    // give the path with the system's reason.
    EXPECT_FALSE(app::write_output_file("/dev/fd/999", "x", error));
    EXPECT_EQ(error, "/dev/fd/999: Bad file descriptor");
    fs::remove_all(dir);
}

}  // namespace
