// A host file opened for writing as a stdio stream whose every write and
// whose close are checked: what the host does not take is reported to an
// OutputLoss (once per file), instead of vanishing while the run reports
// success. The stream fails the write too (ferror), as a plain one would.
#pragma once

#include <cstdio>
#include <string>

class OutputLoss;

// `mode` as for fopen ("w", "a", "wb", "wx", "r+", "w+", ...). Returns nullptr,
// with errno set, when the file cannot be opened. `loss` may be null:
// failures are then only seen through the stream. A loss is told under
// `told_as` when given (a temporary file under the name it will replace).
std::FILE* open_checked_file(const std::string& path, const char* mode, OutputLoss* loss,
                             const std::string& told_as = "");
