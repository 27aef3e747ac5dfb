// Plays a key script into the keyboard and the mouse, one input at a time:
// each release applies the pauses, lock toggles and pointer moves that come
// first, then one key or click (the input a wait consumes).
#pragma once

#include <cstddef>
#include <utility>

#include "input/key_script.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"
#include "pc/virtual_clock.h"

namespace sim {

class InputFeeder {
public:
    InputFeeder(KeyScript script, Keyboard& keyboard, MouseDriver& mouse, VirtualClock& clock)
        : script_(std::move(script)), keyboard_(keyboard), mouse_(mouse), clock_(clock) {}

    // Releases the next input. Returns the event released, or nullptr when
    // the script had no input left (any trailing pauses and toggles have
    // then been applied).
    const ScriptEvent* release_next();
    bool exhausted() const { return next_ >= script_.events.size(); }
    size_t position() const { return next_; }

private:
    void apply(const ScriptEvent& e);

    KeyScript script_;
    Keyboard& keyboard_;
    MouseDriver& mouse_;
    VirtualClock& clock_;
    size_t next_ = 0;
};

}  // namespace sim
