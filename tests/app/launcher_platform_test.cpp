// The launcher's choice of platform.
#include <gtest/gtest.h>

#include <vector>

#include "launcher_options.h"

namespace {

struct Parsed {
    app::LauncherDecision decision;
    app::LauncherOptions options;
};

Parsed parse(std::vector<const char*> words) {
    // The parser gets an argv-shaped list, so the program's name has to come first. It comes back
    // as the first entry of program_words, as the hardware case below expects.
    words.insert(words.begin(), "kalvix");
    Parsed p;
    p.decision = app::parse_launcher_options(static_cast<int>(words.size()), words.data(), p.options);
    return p;
}

TEST(LauncherPlatform, SimulatedUnlessHardwareIsAsked) {
    EXPECT_EQ(parse({"/x"}).options.platform, app::PlatformChoice::Simulated);
    const Parsed p = parse({"--platform", "hardware", "--com1", "/dev/ttyS0", "/x", "/t"});
    // A refused command line stops the test here and prints the refusal's text, before any option
    // is looked at.
    ASSERT_TRUE(p.decision.run_program) << p.decision.text;
    EXPECT_EQ(p.options.platform, app::PlatformChoice::Hardware);
    EXPECT_EQ(p.options.devices.com[0], "/dev/ttyS0");
    EXPECT_EQ(p.options.program_words, (std::vector<std::string>{"kalvix", "/x", "/t"}));
}

struct Refused {
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    std::vector<const char*> words;
    const char* message_part;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class LauncherPlatformRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(LauncherPlatformRefuses, WithStatus2AndAMessage) {
    const Parsed p = parse(GetParam().words);
    EXPECT_FALSE(p.decision.run_program);
    EXPECT_EQ(p.decision.exit_status, 2);
    EXPECT_NE(p.decision.text.find(GetParam().message_part), std::string::npos) << p.decision.text;
}

// FaultOnHardware gives --fault ahead of --platform=hardware, and the other two mixed rows give
// the platform first, so the refusal has to hold in either order. The long message is matched in
// full for --board only; the --fault and --keys rows match just its opening words.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherPlatformRefuses,
    ::testing::Values(Refused{"UnknownPlatform", {"--platform", "real", "/x"}, "--platform"},
                      Refused{"BoardOnHardware",
                              {"--platform", "hardware", "--board", "KT-205", "/x"},
                              "--board describes the simulated PC; it has no meaning with --platform hardware"},
                      Refused{"FaultOnHardware", {"--fault", "x", "--platform=hardware"}, "--fault describes"},
                      Refused{"KeysOnHardware", {"--platform", "hardware", "--keys", "Esc"}, "--keys describes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
