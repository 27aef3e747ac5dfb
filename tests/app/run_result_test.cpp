// --result: the JSON document of a run, for every way a run ends, and a
// document that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_kalvix.h"

namespace {

using nlohmann::json;

const std::vector<std::string> FIXED = {"--clock", "2026-01-05T08:00:00", "--result", "run.json"};

std::vector<std::string> args(std::vector<std::string> launcher, std::vector<std::string> program) {
    std::vector<std::string> all = launcher;
    all.insert(all.end(), FIXED.begin(), FIXED.end());
    all.insert(all.end(), program.begin(), program.end());
    return all;
}

struct EndCase {
    const char* title;
    std::vector<std::string> launcher;
    std::vector<std::string> program;
    const char* end;
    int status;
};

const EndCase END_CASES[] = {
    {"a clean run", {"--board", "KT-101"}, {"/x", "/t"}, "normal", 0},
    {"the error limit", {"--board", "KT-101", "--fault", "AR10.0=0"}, {"/x", "/t"}, "error_limit_reached", 0},
    {"a command-line error", {"--board", "KT-101"}, {"/k"}, "command_line_error", 3},
    {"the refused BIOS", {"--board", "KT-102", "--vorsat-bios"}, {"/x", "/t"}, "refused_bios", 0},
    {"input that never comes", {"--board", "KT-101"}, {"/m"}, "operator_abort", 3},
    {"a refused launcher option", {"--board", "KT-999"}, {"/x"}, "launcher_error", 2},
    {"a screenshot folder that is a file", {"--screenshots", "/dev/null"}, {"/x"}, "launcher_error", 2},
};

TEST(RunResult, NamesHowTheRunEnded) {
    for (const EndCase& c : END_CASES) {
        SCOPED_TRACE(c.title);
        KalvixFolder folder;
        const KalvixRun run = folder.run(args(c.launcher, c.program));
        EXPECT_EQ(run.status, c.status) << run.err;
        const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << folder.file_text("run.json");
        EXPECT_EQ(doc["end"], c.end);
        EXPECT_EQ(doc["exit_status"], c.status);
    }
}

TEST(RunResult, ListsEachTestWithWhatItAddedAndItsReport) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(args({"--board", "KT-205", "--memory", "512K", "--fault", "CR09.7=0"},
                                          {"/x", "/t", "/e9", "/f"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const json doc = json::parse(folder.file_text("run.json"));
    EXPECT_EQ(doc["board"]["model"], "KT-205");
    EXPECT_EQ(doc["board"]["family_code"], 5);
    EXPECT_EQ(doc["board"]["faults"], json::array({"CR09.7=0"}));
    EXPECT_EQ(doc["options"]["program"], json::array({"/x", "/t", "/e9", "/f"}));
    int failed = 0;
    for (const json& test : doc["tests"]) {
        if (test["result"] != "fail") {
            EXPECT_EQ(test["added"]["total_failures"], 0) << test["name"];
            continue;
        }
        ++failed;
        EXPECT_EQ(test["name"], "CRTC Registers");
        EXPECT_EQ(test["added"]["register_compare_errors"], 128);
        EXPECT_EQ(test["added"]["failed_registers"], 1);
        EXPECT_NE(test["report"].get<std::string>().find("Bit 7 stuck low(0)"), std::string::npos);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(doc["summary"]["total_failures"], 128);
    EXPECT_EQ(doc["summary"]["error_limit_reached"], false);
    ASSERT_EQ(doc["files_written"].size(), 1u);
    EXPECT_NE(doc["files_written"][0].get<std::string>().find("~video.rpt"), std::string::npos);
}

// A script line that names no test is skipped as the program always did,
// but the document says which; blank lines are layout and are not told.
TEST(RunResult, NamesTheScriptLinesThatNamedNoTest) {
    KalvixFolder folder;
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
    KalvixFolder folder;
    const KalvixRun built_in = folder.run(args({"--board", "KT-205"}, {"/s", "/t"}));
    ASSERT_EQ(built_in.status, 0) << built_in.err;
    const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["board"]["signature_baseline"],
              json::parse(R"([{"slot": 8, "mode": "07h", "bit": 3}, {"slot": 8, "mode": "07h", "bit": 4}])"));
    const std::string mismatch = "SIGNATURE MISMATCH FOUND ON PIXEL DATA BIT ";
    std::vector<std::string> bits;
    for (size_t at = built_in.out.find(mismatch); at != std::string::npos; at = built_in.out.find(mismatch, at + 1))
        bits.push_back(built_in.out.substr(at + mismatch.size(), 1));
    EXPECT_EQ(bits, (std::vector<std::string>{"3", "4"})) << built_in.out;

    const KalvixRun capture = folder.run({"--board", "KT-205", "--keys", "Enter Right Down*19 Enter", "/m", "/t"});
    ASSERT_TRUE(folder.exists("kalvix.sig")) << capture.err;
    const KalvixRun own = folder.run(args({"--board", "KT-205"}, {"/s", "/t"}));
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.find(mismatch), std::string::npos) << own.out;
    EXPECT_TRUE(json::parse(folder.file_text("run.json"))["board"]["signature_baseline"].is_null());
}

TEST(RunResult, NoSignatureBaselineWithoutASignatureGenerator) {
    KalvixFolder folder;
    ASSERT_EQ(folder.run(args({"--board", "KT-201"}, {"/x", "/t"})).status, 0);
    EXPECT_TRUE(json::parse(folder.file_text("run.json"))["board"]["signature_baseline"].is_null());
}

TEST(RunResult, GoesToStandardErrorForADash) {
    KalvixFolder folder;
    const KalvixRun run =
        folder.run({"--board", "KT-101", "--clock", "2026-01-05T08:00:00", "--result", "-", "/x", "/t"});
    EXPECT_EQ(run.status, 0);
    const json doc = json::parse(run.err, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << run.err;
    EXPECT_EQ(doc["end"], "normal");
}

TEST(RunResult, ADocumentThatCannotBeWrittenIsNotASuccess) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(
        {"--board", "KT-101", "--clock", "2026-01-05T08:00:00", "--result", "no/such/folder/run.json", "/x", "/t"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("the run result was not written: no/such/folder/run.json"), std::string::npos) << run.err;
}

TEST(RunResult, NamesTheOutputsThatWereLost) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(args({"--board", "KT-101", "--com1", "/dev/full"}, {"/c1", "/x", "/t"}));
    EXPECT_EQ(run.status, 4) << run.err;
    const json doc = json::parse(folder.file_text("run.json"), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["end"], "normal");
    EXPECT_EQ(doc["exit_status"], 4);
    EXPECT_EQ(doc["outputs_lost"], json::array({"/dev/full"}));
}

TEST(RunResult, AnEmptyFileNameIsRefused) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({"--result", "", "/x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--result"), std::string::npos) << run.err;
}

}  // namespace
