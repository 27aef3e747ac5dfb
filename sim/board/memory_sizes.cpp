/*
 * Decides which memory sizes a chip family may carry. The family's upper limit filters the one
 * shared size list, and the text for the user is built through the same check, so the sizes
 * offered and the sizes accepted cannot drift apart.
 */
#include "board/memory_sizes.h"

#include <algorithm>
#include <iterator>

namespace sim {

namespace {

std::string size_text(uint32_t kb) { return kb < 1024 ? std::to_string(kb) + "K" : std::to_string(kb / 1024) + "M"; }

}  // namespace

uint32_t largest_memory_kb(ChipFamily family) {
    switch (family) {
        case ChipFamily::Kt101:
            return 256;
        case ChipFamily::Kt102:
        case ChipFamily::Kt201:
        case ChipFamily::Kt202:
        case ChipFamily::Kt204:
            return 1024;
        case ChipFamily::Kt205:
        case ChipFamily::Kt206:
        case ChipFamily::Kt207:
        case ChipFamily::Kt301:
        case ChipFamily::Kt30x:
        case ChipFamily::Kt304:
        case ChipFamily::Kt60x:
        case ChipFamily::Kt50x:
            return 4096;
    }
    // Reached only by a value outside the listed families; it gets the smallest limit.
    return 256;
}

// Being under the limit is not enough: 768 is refused for every family because it is not in the
// list.
bool memory_size_fits(ChipFamily family, uint32_t memory_kb) {
    return std::find(std::begin(MEMORY_SIZES_KB), std::end(MEMORY_SIZES_KB), memory_kb) != std::end(MEMORY_SIZES_KB) &&
           memory_kb <= largest_memory_kb(family);
}

std::string memory_sizes_text(ChipFamily family) {
    std::vector<std::string> sizes;
    for (const uint32_t kb : MEMORY_SIZES_KB)
        if (memory_size_fits(family, kb)) sizes.push_back(size_text(kb));
    std::string text;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The last size is joined with "or", the earlier ones with commas; a single size, as on
        // the KT-101, gets neither.
        if (i > 0) text += i + 1 == sizes.size() ? " or " : ", ";
        text += sizes[i];
    }
    return text;
}

}  // namespace sim
