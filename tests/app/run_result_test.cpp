// --result: the JSON document of a run, for every way a run ends, and a
// document that cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_kalvix.h"

namespace {

using nlohmann::json;

// Goes into each command line built by args(): a pinned clock, and a result document named
// relative to the scratch folder, which the tests read back as run.json. Tests that send the
// document elsewhere call folder.run() directly, as these options would add a second --result.
const std::vector<std::string> FIXED = {"--clock", "2026-01-05T08:00:00", "--result", "run.json"};

// Joins the three parts in a fixed order, launcher options, then FIXED, then the program's own
// slash switches. Either argument may be empty. With {"--board", "KT-101"} and {"/x", "/t"} the
// result is eight arguments: two, the four of FIXED, and two.
std::vector<std::string> args(std::vector<std::string> launcher, std::vector<std::string> program) {
    std::vector<std::string> all = launcher;
    all.insert(all.end(), FIXED.begin(), FIXED.end());
    all.insert(all.end(), program.begin(), program.end());
    return all;
}

// One way for a run to end. launcher and program are placed on either side of FIXED; status is
// checked twice, against the process's exit status and against the document's own exit_status.
struct EndCase {
    const char* title;
    std::vector<std::string> launcher;
    std::vector<std::string> program;
    const char* end;
    const char* verdict;
    int status;
};

// How a run ended, its verdict and its exit status are three separate answers. The second and
// third cases share one fault: without /e9 the failure reaches the limit, with it the run ends
// normally, and both have verdict fail with status 0. With /r0 the end is normal too, yet nothing
// was tested.
const EndCase END_CASES[] = {
    {"a clean run", {"--board", "KT-101"}, {"/x", "/t"}, "normal", "pass", 0},
    {"the error limit", {"--board", "KT-101", "--fault", "AR10.0=0"}, {"/x", "/t"}, "error_limit_reached", "fail", 0},
    {"a failure under the limit", {"--board", "KT-101", "--fault", "AR10.0=0"}, {"/x", "/t", "/e9"}, "normal", "fail", 0},
    {"a command-line error", {"--board", "KT-101"}, {"/k"}, "command_line_error", "not_tested", 3},
    {"the refused BIOS", {"--board", "KT-102", "--vorsat-bios"}, {"/x", "/t"}, "refused_bios", "not_tested", 0},
    {"input that never comes", {"--board", "KT-101"}, {"/m"}, "operator_abort", "aborted", 3},
    {"a refused launcher option", {"--board", "KT-999"}, {"/x"}, "launcher_error", "not_tested", 2},
    {"a screenshot folder that is a file", {"--screenshots", "/dev/null"}, {"/x"}, "launcher_error", "not_tested", 2},
    {"a report file that cannot be opened", {"--board", "KT-101"}, {"/x", "/t", "/f", "no/such/dir/x.rpt"},
     "output_not_opened", "not_tested", 0},
    {"a script that is a device", {"--board", "KT-101"}, {"/u/dev/zero", "/t"}, "output_not_opened", "not_tested", 0},
    {"no pass at all", {"--board", "KT-101"}, {"/x", "/t", "/r0"}, "normal", "not_tested", 0},
};

// Runs each case in a folder of its own, so a document left by one case cannot be taken for the
// next one's. The document is expected even when the launcher refused its options and the program
// never ran.
TEST(RunResult, NamesHowTheRunEndedAndItsVerdict) {
    for (const EndCase& c : END_CASES) {
        // Adds the case's title to a failure message, which otherwise would show just the shared
        // line in the loop.
        SCOPED_TRACE(c.title);
        KalvixFolder folder;
        const KalvixRun run = folder.run(args(c.launcher, c.program));
        EXPECT_EQ(run.status, c.status) << run.err;
        // With exceptions turned off, bad JSON gives a discarded value instead of throwing, so the
        // assertion below can show the raw text. That assertion must come before any key is looked
        // up, and when it fails it ends the whole test, later cases included.
        const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << folder.file_text("run.json");
        EXPECT_EQ(doc["end"], c.end);
        EXPECT_EQ(doc["verdict"], c.verdict);
        EXPECT_EQ(doc["exit_status"], c.status);
    }
}

// The folder starts without no/such/dir, so the report file named after /f cannot be opened. The
// reason goes into end_detail, in the program's own words.
TEST(RunResult, AnOutputThatCouldNotBeOpenedIsTheEndsDetail) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(args({"--board", "KT-101"}, {"/x", "/t", "/f", "no/such/dir/x.rpt"}));
    const json doc = json::parse(folder.file_text("run.json"));
    EXPECT_EQ(doc["end_detail"], "Could not open message file, aborting...");
    // The list is there but empty: the run stopped before its first test, and a reader of the
    // document can still loop over it.
    EXPECT_EQ(doc["tests"], json::array());
}

// The retrace test runs before the memory test but hands over after it:
// its failure is its own entry's, not the memory test's.
TEST(RunResult, EachEntryCarriesWhatItsOwnTestAdded) {
    KalvixFolder folder;
    // The higher limit of /e9 matters here. At the default limit the early retrace failure would
    // end testing, and the memory test would have no entry to compare with.
    const KalvixRun run = folder.run(args({"--fault", "STATUS.3=0"}, {"/x", "/t", "/e9"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    // Guards the two indexed reads below, since indexing a constant JSON array past its end is
    // undefined. Later entries are left unchecked, so more tests may follow.
    ASSERT_GE(doc["tests"].size(), 2u);
    EXPECT_EQ(doc["tests"][0]["name"], "Memory Test1, Write Mode 2, Read Mode 1");
    EXPECT_EQ(doc["tests"][0]["result"], "pass");
    EXPECT_EQ(doc["tests"][0]["added"]["total_failures"], 0);
    EXPECT_EQ(doc["tests"][1]["name"], "Input Status Register 1");
    EXPECT_EQ(doc["tests"][1]["result"], "fail");
    // Together with the zero in the entry before, this shows that a count belongs to the entry
    // whose test failed, even though the failure happened before the memory test ran.
    EXPECT_EQ(doc["tests"][1]["added"]["total_failures"], 1);
    EXPECT_EQ(doc["tests"][1]["added"]["failed_registers"], 1);
    EXPECT_EQ(doc["verdict"], "fail");
}

// Signature mismatches count in none of the program's counters; the
// document lists each, and they make the run fail.
TEST(RunResult, ListsEachSignatureMismatch) {
    KalvixFolder folder;
    // Holds one bit of video memory at 1, which changes the picture and so the signature read from
    // it. The memory self-checks are not asked for, as /n and /s stand in the place of /x.
    const KalvixRun run = folder.run(args({"--fault", "VRAM[0].plane0.0=1"}, {"/n", "/t", "/s"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    // One comparing pass gives one entry, and the assertion has to hold before entry 0 is bound to
    // a reference.
    ASSERT_EQ(doc["signature_passes"].size(), 1u);
    const json& pass = doc["signature_passes"][0];
    EXPECT_EQ(pass["kind"], "compare");
    EXPECT_EQ(pass["slots_used"], 33);
    EXPECT_EQ(pass["generator_stalled"], false);
    // Must stop the test when the list is empty, because the next line takes a reference to its
    // first element.
    ASSERT_FALSE(pass["mismatches"].empty());
    const json& first = pass["mismatches"][0];
    EXPECT_EQ(first["slot"], 0);
    EXPECT_EQ(first["mode"], "03h");
    EXPECT_EQ(first["bit"], 0);
    EXPECT_EQ(first["expected"], "A38Dh");  // slot 0 of the built-in tables
    // The value read is only required to differ from the expected one, so the test does not pin
    // the exact signature this fault produces.
    EXPECT_NE(first["read"], "A38Dh");
    // The counter stays at zero while the verdict below is fail, so the verdict cannot be worked
    // out from total_failures alone.
    EXPECT_EQ(doc["summary"]["total_failures"], 0);
    EXPECT_EQ(doc["verdict"], "fail");
}

// The two mode 7 mismatches of a good simulated board are its baseline:
// listed, but no failure.
TEST(RunResult, TheSignatureBaselineAloneIsAPass) {
    KalvixFolder folder;
    // No launcher options, so this is the default board without a fault. It is the counterpart of
    // the test above: there a faulty board's mismatch fails the run, here two listed mismatches
    // leave it a pass.
    const KalvixRun run = folder.run(args({}, {"/n", "/t", "/s"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    ASSERT_EQ(doc["signature_passes"].size(), 1u);
    EXPECT_EQ(doc["signature_passes"][0]["mismatches"].size(), 2u);
    EXPECT_EQ(doc["verdict"], "pass");
}

// Drives the menu by scripted keys under /m. The quoted 13 is typed as text, and it comes back in
// the document as mode 13h.
TEST(RunResult, GivesTheDacComprehensiveTestsVerdictAndErrorCount) {
    KalvixFolder folder;
    // The title screen takes the first key; Up wraps to the last item.
    const KalvixRun run = folder.run(
        args({"--fault", "DAC[5].red.2=1", "--keys", "Space Up Enter \"13\" Enter Enter"}, {"/m", "/t"}));
    const json doc = json::parse(folder.file_text("run.json"));
    ASSERT_EQ(doc["dac_comprehensive"].size(), 1u) << run.err;
    EXPECT_EQ(doc["dac_comprehensive"][0]["mode"], "13h");
    EXPECT_EQ(doc["dac_comprehensive"][0]["result"], "fail");
    // Any count above zero will do: the test ties the result to the presence of errors, not to how
    // many reads the stuck palette bit spoils.
    EXPECT_GT(doc["dac_comprehensive"][0]["errors"], 0);
    EXPECT_EQ(doc["verdict"], "fail");
}

// The keys of the main menu that start "Capture New Reference Signature".
const char CAPTURE_KEYS[] = "Right Right Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down "
                            "Down Down Down Down Enter Enter";

// Captures through the menu, then checks that the document names the file as it finally stands in
// the folder.
TEST(RunResult, NamesTheReferenceFileItWroteNotItsTemporaryName) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(args({"--keys", CAPTURE_KEYS}, {"/m", "/t"}));
    // Checked first, because a key sequence that missed the menu item would leave no file, and the
    // program's output then tells where the keys went.
    ASSERT_TRUE(folder.exists("kalvix.sig")) << run.out;
    const json doc = json::parse(folder.file_text("run.json"));
    // Comparing with the whole array rules out an extra entry as well as a wrong one, so a
    // temporary name listed beside the final one would also fail.
    EXPECT_EQ(doc["files_written"], json::array({"kalvix.sig"}));
    ASSERT_EQ(doc["signature_passes"].size(), 1u);
    EXPECT_EQ(doc["signature_passes"][0]["kind"], "capture");
    EXPECT_EQ(doc["signature_passes"][0]["reference"], "stored");
}

// Two runs capturing for different chips in one folder at once: the lock
// beside the file keeps both sections.
TEST(RunResult, TwoCapturesAtOnceKeepBothSections) {
    KalvixFolder folder;
    // The macro holds the path of the binary under test. It is needed here because
    // KalvixFolder::run() starts one process and waits for it, while this test needs two at once.
    const std::string binary = KALVIX_BINARY;
    // The single quotes keep the key list one argument for the shell. No --result is given, so the
    // two processes share kalvix.sig but do not compete for a result document.
    const std::string capture = " --clock 2026-01-05T08:00:00 --keys '" + std::string(CAPTURE_KEYS) + "' /m /t";
    // Both processes run in the background of one subshell, each with its own output files, and
    // wait holds that subshell until both are done. Without it the signature file could be read
    // before either capture was finished.
    const std::string command = "cd '" + folder.path().string() + "' && ('" + binary + "' --board KT-303" + capture +
                                " >a.out 2>a.err & '" + binary + "' --board KT-50X" + capture +
                                " >b.out 2>b.err & wait)";
    // Shows only that a shell could be started, as wait without arguments does not hand on the
    // processes' statuses. The proof is in the two sections looked for below.
    ASSERT_NE(std::system(command.c_str()), -1);
    const std::string file = folder.file_text("kalvix.sig");
    // If both processes read the old file and then wrote their own version, the later one would
    // drop the earlier one's section, and one of these two searches would fail.
    EXPECT_NE(file.find("[KT-303]\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[KT-50X]\n"), std::string::npos) << file;
}

// Follows one stuck register bit through the whole document: the board's settings, the options
// given, the failing test's counts and report, the summary and the report file's name.
TEST(RunResult, ListsEachTestWithWhatItAddedAndItsReport) {
    KalvixFolder folder;
    // One test fails here, and /e9 leaves room for more, so the run goes through all its tests and
    // the passing entries can be checked as well.
    const KalvixRun run = folder.run(args({"--board", "KT-205", "--memory", "512K", "--fault", "CR09.7=0"},
                                          {"/x", "/t", "/e9", "/f"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    EXPECT_EQ(doc["board"]["model"], "KT-205");
    EXPECT_EQ(doc["board"]["family_code"], 5);
    EXPECT_EQ(doc["board"]["faults"], json::array({"CR09.7=0"}));
    // Only the program's own switches are listed, in the order given. The launcher's options and
    // those of FIXED do not appear.
    EXPECT_EQ(doc["options"]["program"], json::array({"/x", "/t", "/e9", "/f"}));
    // Counts the failing entries, as the loop alone would also succeed on an empty list or one in
    // which nothing failed.
    int failed = 0;
    for (const json& test : doc["tests"]) {
        if (test["result"] != "fail") {
            // A passing entry must have added no failure of its own. This would catch the failing
            // test's 128 being carried over into the entries after it.
            EXPECT_EQ(test["added"]["total_failures"], 0) << test["name"];
            continue;
        }
        ++failed;
        EXPECT_EQ(test["name"], "CRTC Registers");
        // 128 of the 256 values of a byte have bit 7 set, and those are the ones a bit stuck at 0
        // cannot give back. They count as 128 compare errors but one failed register.
        EXPECT_EQ(test["added"]["register_compare_errors"], 128);
        EXPECT_EQ(test["added"]["failed_registers"], 1);
        EXPECT_NE(test["report"].get<std::string>().find("Bit 7 stuck low(0)"), std::string::npos);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(doc["summary"]["total_failures"], 128);
    // The limit is not reached although 128 errors were counted under /e9, so single compare
    // errors are not what the limit is measured in.
    EXPECT_EQ(doc["summary"]["error_limit_reached"], false);
    ASSERT_EQ(doc["files_written"].size(), 1u);
    // /f came without a name, so the report goes to ~video.rpt. The search is for a part of the
    // entry, which leaves room for a path in front of the name.
    EXPECT_NE(doc["files_written"][0].get<std::string>().find("~video.rpt"), std::string::npos);
}

// A script line that names no test is skipped as the program always did,
// but the document says which; blank lines are layout and are not told.
TEST(RunResult, NamesTheScriptLinesThatNamedNoTest) {
    KalvixFolder folder;
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end. It adds up as 19 + 1 + 19 + 14 + 9 = 62 bytes, the last nine being the line with the
    // zero byte.
    folder.write_file("run.scr", std::string("Sequencer Reg Test\n\nSequencer Reg Tset\nCRTC Reg Test\nbad\0line\n", 62));
    const KalvixRun run = folder.run(args({"--board", "KT-101"}, {"/urun.scr", "/t"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    EXPECT_EQ(doc["script_lines_skipped"],
              json::parse(R"([{"line": 3, "text": "Sequencer Reg Tset"}, {"line": 5, "text": ""}])"));
    EXPECT_EQ(doc["tests"].size(), 2u) << doc["tests"].dump();
}

// The simulated BIOS's known signature baseline: a good board's /s run
// shows exactly the mismatches the board's entry lists, and none once a
// reference of the board itself has been captured.
TEST(RunResult, NamesTheSignatureBaselineOfTheSimulatedBios) {
    // Three runs share this folder, and their order matters: the first compares with the built-in
    // signatures, the second stores the board's own in kalvix.sig, and the third repeats the first
    // command with that file present.
    KalvixFolder folder;
    const KalvixRun built_in = folder.run(args({"--board", "KT-205"}, {"/s", "/t"}));
    ASSERT_EQ(built_in.status, 0) << built_in.err;
    const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["board"]["signature_baseline"],
              json::parse(R"([{"slot": 8, "mode": "07h", "bit": 3}, {"slot": 8, "mode": "07h", "bit": 4}])"));
    const std::string mismatch = "SIGNATURE MISMATCH FOUND ON PIXEL DATA BIT ";
    std::vector<std::string> bits;
    // Picks the one character after each mismatch message, which is enough for a single-digit bit
    // number. Starting the next search at at + 1 keeps the loop moving forward. The bits 3 and 4
    // are the same two that the baseline lists.
    for (size_t at = built_in.out.find(mismatch); at != std::string::npos; at = built_in.out.find(mismatch, at + 1))
        bits.push_back(built_in.out.substr(at + mismatch.size(), 1));
    EXPECT_EQ(bits, (std::vector<std::string>{"3", "4"})) << built_in.out;

    // Called without args(), so this run leaves run.json alone. Down*19 stands for nineteen
    // presses of the key.
    const KalvixRun capture = folder.run({"--board", "KT-205", "--keys", "Enter Right Down*19 Enter", "/m", "/t"});
    ASSERT_TRUE(folder.exists("kalvix.sig")) << capture.err;
    const KalvixRun own = folder.run(args({"--board", "KT-205"}, {"/s", "/t"}));
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.find(mismatch), std::string::npos) << own.out;
    // With a reference of its own the board has no baseline to allow for, and the document then
    // gives null instead of an empty list.
    EXPECT_TRUE(json::parse(folder.file_text("run.json"))["board"]["signature_baseline"].is_null());
}

// Checks that signature_baseline is present as null for such a board, the same value as after a
// capture, so a reader must accept null as well as an array.
TEST(RunResult, NoSignatureBaselineWithoutASignatureGenerator) {
    KalvixFolder folder;
    ASSERT_EQ(folder.run(args({"--board", "KT-201"}, {"/x", "/t"})).status, 0);
    EXPECT_TRUE(json::parse(folder.file_text("run.json"))["board"]["signature_baseline"].is_null());
}

// Spells out its options instead of using args(), whose FIXED part would send the document to
// run.json.
TEST(RunResult, GoesToStandardErrorForADash) {
    KalvixFolder folder;
    const KalvixRun run =
        folder.run({"--board", "KT-101", "--clock", "2026-01-05T08:00:00", "--result", "-", "/x", "/t"});
    EXPECT_EQ(run.status, 0);
    // The whole of standard error is parsed as one document, so any other message printed there
    // would make this fail.
    const json doc = json::parse(run.err, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.err;
    EXPECT_EQ(doc["end"], "normal");
}

// The folders in the path do not exist. A passing board would otherwise give status 0, so 4 must
// come from the document alone, and the message repeats the path as it was given.
TEST(RunResult, ADocumentThatCannotBeWrittenIsNotASuccess) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(
        {"--board", "KT-101", "--clock", "2026-01-05T08:00:00", "--result", "no/such/folder/run.json", "/x", "/t"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("the run result was not written: no/such/folder/run.json"), std::string::npos) << run.err;
}

TEST(RunResult, NamesTheOutputsThatWereLost) {
    KalvixFolder folder;
    // On Linux /dev/full opens normally and fails each write as if the disk were full. The port is
    // therefore accepted at the start and its output is lost during the run.
    const KalvixRun run = folder.run(args({"--board", "KT-101", "--com1", "/dev/full"}, {"/c1", "/x", "/t"}));
    EXPECT_EQ(run.status, 4) << run.err;
    const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["end"], "normal");
    // The testing itself ended normally, but the document already carries status 4, so the loss
    // has to be known before the document is written.
    EXPECT_EQ(doc["exit_status"], 4);
    EXPECT_EQ(doc["outputs_lost"], json::array({"/dev/full"}));
}

// What is at the path decides how the document gets there: a regular file
// is replaced in one step, a symlink's target, a FIFO or an open
// descriptor is written through, and a directory is refused before the run.
TEST(RunResult, ArrivesWholeThroughASymlinkAFifoAndADescriptor) {
    // Uses the shell instead of folder.run(), because one case needs an extra descriptor opened
    // for the process.
    KalvixFolder folder;
    const std::string binary = KALVIX_BINARY;
    const std::string dir = folder.path().string();
    // Runs the binary in the folder and returns its exit status. The redirect goes last in the
    // command and is resolved after the cd, so a relative name in it lands in the folder.
    const auto run_to = [&](const std::string& result, const std::string& redirect) {
        const std::string command = "cd '" + dir + "' && '" + binary +
                                    "' --board KT-101 --clock 2026-01-05T08:00:00 --result '" + result +
                                    "' /x /t >/dev/null 2>err.txt </dev/null " + redirect;
        const int raw = std::system(command.c_str());
        // std::system() returns a wait status, not the exit status itself. A process that did not
        // exit by itself gives -1, which matches none of the expected values.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // A document cut short does not parse, and the verdict is looked up only once parsing has
    // succeeded.
    const auto whole = [](const std::string& text) {
        const json doc = json::parse(text, nullptr, false);
        return !doc.is_discarded() && doc["verdict"] == "pass";
    };

    // The old text is not JSON, so the check on target.json fails if the target was left alone or
    // if the document was merely added to it.
    folder.write_file("target.json", "old");
    ASSERT_EQ(::symlink("target.json", (folder.path() / "link.json").c_str()), 0);
    EXPECT_EQ(run_to("link.json", ""), 0) << folder.file_text("err.txt");
    // Replacing the path in one step would turn the link into a regular file and leave its target
    // old, so both the link and the target are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.json"));
    EXPECT_TRUE(whole(folder.file_text("target.json")));

    // The shell opens fd3.json as descriptor 3, and the binary reaches it through /dev/fd/3.
    EXPECT_EQ(run_to("/dev/fd/3", "3>fd3.json"), 0) << folder.file_text("err.txt");
    EXPECT_TRUE(whole(folder.file_text("fd3.json")));

    // The reader is there before the run ends: the pipe holds the document
    // until it is read.
    const std::string fifo = (folder.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer, which is started only later by this
    // same thread, and the test would hang.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run_to("fifo", ""), 0) << folder.file_text("err.txt");
    std::string got;
    char buffer[4096];
    // read() gives 0 once the pipe is empty and the writer has closed it, which ends the loop. The
    // writer has exited by now, since run_to() waits for it.
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    ::close(reader);
    EXPECT_TRUE(whole(got)) << got;
    // The pipe must still be a pipe afterwards: the document went through it, and no file took its
    // place.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Covers the result document and two port options alike. Status 2 is the one that the refused
// launcher options of END_CASES give.
TEST(RunResult, ADirectoryIsRefusedBeforeTheRun) {
    struct Case {
        const char* option;
        const char* told;
    };
    const Case cases[] = {{"--result", "kalvix: --result folder: a directory"},
                          {"--com1", "kalvix: --com1 folder: a directory"},
                          {"--lpt2", "kalvix: --lpt2 folder: a directory"}};
    for (const Case& c : cases) {
        KalvixFolder folder;
        std::filesystem::create_directory(folder.path() / "folder");
        const KalvixRun run = folder.run({c.option, "folder", "/x", "/t"});
        EXPECT_EQ(run.status, 2) << c.option;
        // Compares the whole of standard error, so the refusal has to be this one line and nothing
        // more.
        EXPECT_EQ(run.err, std::string(c.told) + "\n") << c.option;
        EXPECT_EQ(run.out, "") << c.option << ": nothing ran";
    }
}

// The empty string is passed on as an argument of its own, so /x is not taken for the missing file
// name.
TEST(RunResult, AnEmptyFileNameIsRefused) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({"--result", "", "/x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--result"), std::string::npos) << run.err;
}

}  // namespace
