// Thrown when a run without an operator waits for input that its key script
// no longer holds. The launcher ends the program as an operator abort.
#pragma once

#include <stdexcept>
#include <string>

namespace sim {

class InputExhausted : public std::runtime_error {
public:
    InputExhausted(const std::string& wait_name, const std::string& context)
        : std::runtime_error(describe(wait_name, context)), wait_name_(wait_name), context_(context) {}

    const std::string& wait_name() const { return wait_name_; }
    const std::string& context() const { return context_; }

private:
    static std::string describe(const std::string& wait_name, const std::string& context) {
        std::string text = "no more scripted input: the program is waiting at " + wait_name;
        if (!context.empty()) text += " (" + context + ")";
        return text;
    }

    std::string wait_name_;
    std::string context_;
};

}  // namespace sim
