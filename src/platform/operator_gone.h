// Thrown by a platform when nobody will ever answer what the program waits
// for: a key script or piped keys used up, the monitor window closed, the
// run interrupted by a signal. The program ends the run as the operator's
// abort (files closed, start-up mode restored, abnormal end, status 3), as
// if the operator had pressed Esc.
#pragma once

#include <stdexcept>
#include <string>

class OperatorGone : public std::runtime_error {
public:
    // The input is used up while the program waits at `wait_name` (with
    // `context`, what is on the screen, possibly empty); `advice`, when
    // given, follows: how the platform would let an operator answer.
    OperatorGone(const std::string& wait_name, const std::string& context, const std::string& advice = {});
    // Any other reason; `why` is the whole message.
    explicit OperatorGone(const std::string& why);

    // Empty unless the input was used up.
    const std::string& wait_name() const { return wait_name_; }
    const std::string& context() const { return context_; }

private:
    std::string wait_name_;
    std::string context_;
};

// While one lives, a platform throws no OperatorGone for what it only
// observed in passing (a signal, a closed window, a vanished terminal): it
// comes at the first call after the last hold ends. Destructors that put
// the board back hold one, since an exception out of a destructor ends the
// process, and so does the abort, which must run to its end once begun.
class OperatorGoneHeld {
public:
    OperatorGoneHeld();
    ~OperatorGoneHeld();
    OperatorGoneHeld(const OperatorGoneHeld&) = delete;
    OperatorGoneHeld& operator=(const OperatorGoneHeld&) = delete;
};
bool operator_gone_held();

// The host's line for it: standard output flushed first, then
// "kalvix: <why>" on standard error.
void report_operator_gone(const OperatorGone& gone);
