// Names compared as the launcher, the key scripts and the key names take
// them: letter case ignored.
#pragma once

#include <string_view>

bool same_ignoring_case(std::string_view a, std::string_view b);
