// The program's Platform on the simulated PC: every operation of the seam
// carried out on a Machine.
//
// Console: each byte goes through the BIOS teletype onto the board's screen
// as DOS would put it there (dos_console_output), and the raw bytes also go
// to the console sink (the launcher copies them to the host's standard
// output).
//
// A SIGINT, SIGTERM or SIGHUP caught by an InterruptionWatch, or a live
// monitor whose operator went away, ends the run at the next call as
// OperatorGone (the program's operator abort) - unless an OperatorGoneHeld
// lives, when it waits for the first call after.
//
// Idle polls (key_pending, int 16h status, mouse status, clock reads)
// advance the clock by bus_cost::IDLE_POLL_NS so that waits finish.
//
// Scripted input is released at operator waits: each operator_wait releases
// the script's next input (after the pauses and toggles before it);
// read_key with nothing pending releases inputs until a key arrives. When
// the program keeps polling for a minute of virtual time after the last
// wait (or console output) without getting anything, the next input is
// released anyway, or, if the script is used up, OperatorGone is
// thrown naming the wait - unless a live operator is there (a live window
// feeds the keyboard and mouse from its idle hook), where waits simply go
// on until the operator answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machine.h"
#include "host/console_copy.h"
#include "platform/platform.h"
#include "platform/read_key_split.h"

namespace sim {

class SimPlatform : public Platform {
public:
    // How long the program may poll without input before the script moves
    // on (or, used up, ends the run).
    static constexpr uint64_t INPUT_IDLE_LIMIT_NS = 60'000'000'000;

    explicit SimPlatform(Machine& machine);

    Machine& machine() { return machine_; }

    void set_console_sink(ConsoleSink sink) { console_sink_ = std::move(sink); }
    // Called at each operator wait before any scripted input is released
    // (screenshots, a live window).
    void set_wait_hook(std::function<void(const char* wait, const ScreenLabel& screen)> hook) {
        wait_hook_ = std::move(hook);
    }
    // Called when a wait that knows how it ended says so.
    void set_wait_end_hook(std::function<void(WaitEnd how)> hook) { wait_end_hook_ = std::move(hook); }
    // Called before every video mode set (int 10h AH=00h or AX=4F02h): the
    // screen the program leaves can be kept.
    void set_mode_set_hook(std::function<void()> hook) { mode_set_hook_ = std::move(hook); }
    // Called at every idle poll (a live window pumps its events here).
    void set_idle_hook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
    // Whether the program is in an operator wait (announced, no port written
    // since), and what the last wait was about (a test, a screen, a menu item).
    bool in_operator_wait() const { return in_wait_; }
    const std::string& wait_context() const { return wait_context_; }
    // An operator at a live window may still type: a used-up script then
    // ends nothing, and a blocking key read polls (through the idle hook)
    // until a key comes.
    void set_live_operator(bool live) { live_operator_ = live; }
    // Added to the message of a run that ends for want of input: how the
    // host would let an operator answer (the launcher's display options).
    void set_used_up_advice(std::string advice) { used_up_advice_ = std::move(advice); }

    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;

    uint8_t peek_byte(uint16_t segment, uint16_t offset) override;
    void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t peek_word(uint16_t segment, uint16_t offset) override;
    void poke_word(uint16_t segment, uint16_t offset, uint16_t value) override;
    uint16_t alloc_conventional(uint32_t bytes) override;

    void bios_video(REGS& regs) override;
    void bios_keyboard(REGS& regs) override;
    void mouse_call(REGS& regs) override;

    bool key_pending() override;
    int read_key() override;

    uint32_t time_seconds() override;
    uint32_t time_ms() override;
    void local_time_text(char out[25]) override;

    void console_write(const char* bytes, size_t count) override;

    std::FILE* open_file(const char* name, const char* mode) override;
    // Host paths of the files the program opened for writing (or renamed a
    // file to), each once, in the order of their first write.
    const std::vector<std::string>& files_written() const { return files_written_; }
    int rename_file(const char* from, const char* to) override;
    int replace_file(const char* from, const char* to) override;
    void explain_open_failure(const char* name) override;
    void output_lost(const char* name, const char* reason) override;
    int remove_file(const char* name) override;
    std::FILE* open_replacement_file(const char* name, const char* target) override;
    bool lock_file(const char* name) override;
    void unlock_file(const char* name) override;

    void operator_wait(const char* wait_name, const char* context) override;
    void operator_wait_on(const char* wait_name, const ScreenLabel& screen) override;
    void operator_wait_over(WaitEnd how) override;

private:
    void note_file_written(const char* dos_name);
    void idle_poll();
    // A clock read. Inside an announced operator wait it is an idle poll
    // like any other; once the program drives the board again (a port
    // write) it only lets time pass: a test that paces itself on the clock
    // for more than the limit (a pattern a second for over a minute) is no
    // wait, and its key and mouse polls at each step are what count.
    void clock_poll();
    // Releases scripted input until the keyboard holds a key; throws when
    // the script is used up first.
    void wait_for_key(const char* wait_name);
    void teletype(uint8_t byte);
    // The BIOS cursor of the active page: row high byte, column low byte.
    uint16_t cursor_position();
    int cursor_row() { return cursor_position() >> 8; }
    int cursor_column() { return cursor_position() & 0xFF; }

    Machine& machine_;
    ConsoleSink console_sink_;
    std::function<void(const char*, const ScreenLabel&)> wait_hook_;
    std::function<void(WaitEnd)> wait_end_hook_;
    std::function<void()> mode_set_hook_;
    std::function<void()> idle_hook_;
    bool live_operator_ = false;
    std::string used_up_advice_;

    ReadKeySplit key_split_;
    ConsoleRows rows_;
    uint64_t idle_ns_ = 0;       // idle polling since the last wait or input
    bool in_wait_ = false;       // an operator wait was announced and no port written since
    std::string wait_name_ = "input poll";
    std::string wait_context_;
    std::vector<std::string> files_written_;
};

}  // namespace sim
