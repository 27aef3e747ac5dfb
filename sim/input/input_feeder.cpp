/*
 * Hands script events to the clock, keyboard and mouse: release_next() walks on from next_ and
 * passes each event to apply() until one is a key or a click.
 */
#include "input/input_feeder.h"

namespace sim {

void InputFeeder::apply(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Pause:
            clock_.advance_ns(e.pause_ns);
            break;
        case ScriptEvent::Kind::ToggleLock:
            keyboard_.toggle(e.lock_bit);
            break;
        case ScriptEvent::Kind::Move:
            mouse_.move_to(e.x, e.y);
            break;
        case ScriptEvent::Kind::Click:
            if (e.has_position) mouse_.move_to(e.x, e.y);
            mouse_.click(e.button);
            break;
        case ScriptEvent::Kind::Key:
            keyboard_.press(e.key);
            break;
    }
}

const ScriptEvent* InputFeeder::release_next() {
    while (next_ < script_.events.size()) {
        // next_ moves on before the event is applied, so no event plays twice; the pointer
        // returned points into script_.
        const ScriptEvent& e = script_.events[next_++];
        apply(e);
        if (e.is_input()) return &e;
    }
    return nullptr;
}

}  // namespace sim
