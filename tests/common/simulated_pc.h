// SimulatedPc: one simulated PC with a KT board, installed as the program's
// platform for the lifetime of the object. For in-process tests of the
// program and of the simulation:
//
//   SimulatedPc pc({.model = "KT-201", .memory_kb = 512, .keys = "Down Enter"});
//   program_main(...);                      // or any code using platform.h
//   EXPECT_THAT(pc.console(), HasSubstr("..."));
//
// Options left at their defaults take the preset's values. The PC's DOS
// current directory is a scratch folder of this object (removed with it):
// the report file, COM and LPT output and every other relative file name
// land there, read back with file_text(). The constructor throws
// std::invalid_argument for an unknown model, a malformed fault or a bad
// key script. The program's TestSession is not touched.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine.h"
#include "platform/platform.h"
#include "sim_platform.h"

struct SimulatedPcOptions {
    std::string model = "KT-50X";            // a preset name (sim/board)
    uint32_t memory_kb = 0;                  // 0: the preset's
    std::vector<std::string> faults;         // --fault text forms
    std::optional<bool> mouse_driver;        // unset: the preset's
    bool mono_adapter = false;
    bool vorsat_bios = false;
    std::optional<uint16_t> bios_version;    // unset: the preset's
    std::string keys;                        // --keys script text (or "@file")
    int64_t clock_start_epoch = sim::MachineOptions{}.clock_start_epoch;
};

class SimulatedPc {
public:
    explicit SimulatedPc(const SimulatedPcOptions& options = {});
    ~SimulatedPc();
    SimulatedPc(const SimulatedPc&) = delete;
    SimulatedPc& operator=(const SimulatedPc&) = delete;

    sim::Machine& machine() { return *machine_; }
    sim::SimPlatform& platform() { return *platform_; }

    // Everything written to the console so far: the raw CP437 bytes, and the
    // same as UTF-8.
    const std::string& console() const { return console_; }
    std::string console_utf8() const;
    void clear_console() { console_.clear(); }

    // Tones the speaker has finished sounding.
    const std::vector<sim::Tone>& tones() { return machine_->speaker().tones(); }
    // The operator waits seen so far, as "name|context".
    const std::vector<std::string>& waits() const { return waits_; }

    // A file in the scratch folder ("~video.rpt", and "COM1".."COM4",
    // "LPT1".."LPT3" for the devices); empty when there is none.
    std::string file_text(const std::string& name) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<sim::Machine> machine_;
    std::unique_ptr<sim::SimPlatform> platform_;
    std::optional<ScopedPlatform> installed_;
    std::string console_;
    std::vector<std::string> waits_;
};
