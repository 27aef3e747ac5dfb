/*
 * Builds the message carried by the exception that ends an unattended run, and counts the scopes
 * that ask for it to be held back. The count only answers operator_gone_held; whoever throws must
 * ask it first.
 */
#include "platform/operator_gone.h"

#include <cstdio>

namespace {
// A count rather than a flag, so that the end of an inner scope does not release an outer one.
int g_holds = 0;  // OperatorGoneHeld scopes alive

std::string used_up(const std::string& wait_name, const std::string& context, const std::string& advice) {
    std::string text = "no more scripted input: the program is waiting at " + wait_name;
    if (!context.empty()) text += " (" + context + ")";
    if (!advice.empty()) text += "; " + advice;
    return text;
}
}  // namespace

OperatorGone::OperatorGone(const std::string& wait_name, const std::string& context, const std::string& advice)
    : std::runtime_error(used_up(wait_name, context, advice)), wait_name_(wait_name), context_(context) {}

OperatorGone::OperatorGone(const std::string& why) : std::runtime_error(why) {}

OperatorGoneHeld::OperatorGoneHeld() { ++g_holds; }
OperatorGoneHeld::~OperatorGoneHeld() { --g_holds; }
bool operator_gone_held() { return g_holds > 0; }

void report_operator_gone(const OperatorGone& gone) {
    std::fflush(stdout);
    std::fprintf(stderr, "kalvix: %s\n", gone.what());
}
