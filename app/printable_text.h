// Text from the command line or a file, made safe to show in one line of a
// message: every byte outside printable ASCII (control bytes, a newline, a
// byte-order mark, anything non-ASCII) is written as \xHH.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string printable_text(std::string_view text);

}  // namespace app
