// A platform that passes every call on to another one (usually the
// simulated PC) and installs itself for its lifetime: tests derive from it
// and override the few calls they watch or make fail.
#pragma once

#include "platform/platform.h"

// Keeps a reference to the inner platform and hands arguments and results through unchanged. A
// derived class overrides the calls it wants to watch or fail and reaches the inner behaviour
// through inner(). The inner platform is not owned, so it must outlive this object. Calls the
// inner platform makes on itself do not come back through the overrides here.
class ForwardingPlatform : public Platform {
public:
    // While this base is being constructed, calls land on the plain forwards below: a derived
    // class's overrides take effect only once its own construction begins.
    explicit ForwardingPlatform(Platform& inner) : inner_(inner), installed_(*this) {}
    ForwardingPlatform(const ForwardingPlatform&) = delete;
    ForwardingPlatform& operator=(const ForwardingPlatform&) = delete;

    uint8_t port_in(uint16_t port) override { return inner_.port_in(port); }
    void port_out(uint16_t port, uint8_t value) override { inner_.port_out(port, value); }
    // A word write goes on as one call, not as two byte writes, so an override of port_out alone
    // misses it.
    void port_out_word(uint16_t port, uint16_t value) override { inner_.port_out_word(port, value); }
    uint8_t peek_byte(uint16_t s, uint16_t o) override { return inner_.peek_byte(s, o); }
    void poke_byte(uint16_t s, uint16_t o, uint8_t v) override { inner_.poke_byte(s, o, v); }
    uint16_t peek_word(uint16_t s, uint16_t o) override { return inner_.peek_word(s, o); }
    void poke_word(uint16_t s, uint16_t o, uint16_t v) override { inner_.poke_word(s, o, v); }
    uint16_t alloc_conventional(uint32_t bytes) override { return inner_.alloc_conventional(bytes); }
    void bios_video(REGS& regs) override { inner_.bios_video(regs); }
    void bios_keyboard(REGS& regs) override { inner_.bios_keyboard(regs); }
    void mouse_call(REGS& regs) override { inner_.mouse_call(regs); }
    bool key_pending() override { return inner_.key_pending(); }
    int read_key() override { return inner_.read_key(); }
    uint32_t time_seconds() override { return inner_.time_seconds(); }
    uint32_t time_ms() override { return inner_.time_ms(); }
    // The 25 is not enforced, as an array parameter is a pointer: the caller's buffer goes through
    // as it is.
    void local_time_text(char out[25]) override { inner_.local_time_text(out); }
    void console_write(const char* bytes, size_t count) override { inner_.console_write(bytes, count); }
    std::FILE* open_file(const char* name, const char* mode) override { return inner_.open_file(name, mode); }
    int rename_file(const char* from, const char* to) override { return inner_.rename_file(from, to); }
    int replace_file(const char* from, const char* to) override { return inner_.replace_file(from, to); }
    int remove_file(const char* name) override { return inner_.remove_file(name); }
    void output_lost(const char* name, const char* reason) override { inner_.output_lost(name, reason); }
    std::FILE* open_replacement_file(const char* name, const char* target) override {
        return inner_.open_replacement_file(name, target);
    }
    bool lock_file(const char* name) override { return inner_.lock_file(name); }
    void unlock_file(const char* name) override { inner_.unlock_file(name); }
    void operator_wait(const char* wait, const char* context) override { inner_.operator_wait(wait, context); }
    void operator_wait_over(WaitEnd how) override { inner_.operator_wait_over(how); }

protected:
    // An override passes its call on through this; calling its own name instead would recurse.
    Platform& inner() { return inner_; }

private:
    Platform& inner_;
    // Declared after inner_, so the reference is bound before this object is installed.
    ScopedPlatform installed_;
};
