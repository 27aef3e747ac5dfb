// The SimulatedPc fixture itself: a board it cannot build is an error, never
// a silently different board, and it leaves the platform as it found it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/simulated_pc.h"

namespace {

TEST(SimulatedPcFixture, RefusesWhatItCannotBuild) {
    struct Case {
        SimulatedPcOptions options;
        const char* message_part;
    };
    const Case cases[] = {
        {{.model = "KT-999"}, "KT-999"},
        {{.faults = {"CR09.9=0"}}, "CR09.9=0"},
        {{.keys = "Down Dwn"}, "Dwn"},
    };
    for (const Case& c : cases) {
        try {
            SimulatedPc pc(c.options);
            ADD_FAILURE() << "built a board for " << c.message_part;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
        }
    }
}

TEST(SimulatedPcFixture, OptionsOverrideThePreset) {
    SimulatedPc pc({.model = "KT-201", .memory_kb = 1024, .mouse_driver = false, .mono_adapter = true});
    EXPECT_EQ(pc.machine().board().model, "KT-201");
    EXPECT_EQ(pc.machine().board().memory_kb, 1024u);
    EXPECT_FALSE(pc.machine().board().mouse_driver);
    EXPECT_TRUE(pc.machine().board().mono_adapter);
}

TEST(SimulatedPcFixture, NestedPcsInstallAndRestoreInTurn) {
    SimulatedPc outer;
    {
        SimulatedPc inner({.model = "KT-205"});
        EXPECT_EQ(&platform(), &inner.platform());
    }
    EXPECT_EQ(&platform(), &outer.platform());
}

}  // namespace
