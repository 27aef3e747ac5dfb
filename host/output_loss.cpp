/*
 * Drops a repeat by searching the paths already told, so a second failure of the same path stays
 * silent even when its reason differs.
 */
#include "host/output_loss.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void OutputLoss::report(const std::string& path, const std::string& reason) {
    if (std::find(told_.begin(), told_.end(), path) != told_.end()) return;
    told_.push_back(path);
    std::fprintf(stderr, "kalvix: output lost: %s: %s\n", path.c_str(), reason.c_str());
    std::fflush(stderr);
}

void OutputLoss::report_errno(const std::string& path, int error) { report(path, std::strerror(error)); }
