// The host's copy of the console (standard output): code page 437 turned
// into UTF-8 for a terminal, and kept readable where the program writes
// positioned text. Full-screen texts (the status box, the menus) set the
// cursor and then write each field; on the screen they stand on their own
// rows, in the copy they would run on in one line. So the copy starts a new
// line whenever a write begins on another row than the previous write ended
// on (and the copy is not at the start of a line already). A copy is its
// own record: the files the program writes keep the program's own bytes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

// What a platform hands its console copy: the program's bytes and whether
// they begin on another screen row than the previous console output ended on.
using ConsoleSink = std::function<void(const char* bytes, size_t count, bool on_another_row)>;

class OutputLoss;

class ConsoleCopy {
public:
    // `flush_each`: flush after every write (a terminal beside a live board).
    // A write that `out` does not take (standard output on a full disk) is
    // told to `loss`, when given, as "standard output".
    explicit ConsoleCopy(std::FILE* out, bool flush_each = false, OutputLoss* loss = nullptr)
        : out_(out), flush_each_(flush_each), loss_(loss) {}

    void write(const char* bytes, size_t count, bool on_another_row);
    // The end of the run: what is still buffered written out, and checked.
    void finish();
    // A sink for a platform; the copy must outlive it.
    ConsoleSink sink() {
        return [this](const char* bytes, size_t count, bool on_another_row) { write(bytes, count, on_another_row); };
    }

private:
    void check(bool written);

    std::FILE* out_;
    bool flush_each_;
    OutputLoss* loss_;
    bool at_line_start_ = true;
};

// Follows the BIOS cursor row across console writes for a platform.
class ConsoleRows {
public:
    // `row_before`: the cursor row as a write begins; returns whether it is
    // another row than the last write ended on.
    bool begins_on_another_row(int row_before) const { return last_row_ >= 0 && row_before != last_row_; }
    void ended_on(int row_after) { last_row_ = row_after; }

private:
    int last_row_ = -1;
};
