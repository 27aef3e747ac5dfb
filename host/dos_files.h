// DOS file services on the host's file system, and the character devices
// COM1-COM4 and LPT1-LPT3, which write into host files the launcher chose
// (by default a file named after the device, e.g. "COM1", in the working
// directory). Device names are matched as DOS does: letter case ignored,
// an optional trailing ':' allowed ("lpt1:"). Every other name is a host
// path. Relative paths are taken from the DOS current directory, which is
// the host's working directory unless one is given.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/file_lock.h"
#include "platform/device_paths.h"

class OutputLoss;

class DosFiles {
public:
    // Empty entries keep the default path of that device. Files opened for
    // writing report what the host does not take to `output_loss` (when
    // given; it must outlive the files).
    explicit DosFiles(const DevicePaths& devices, std::string current_directory = "",
                      OutputLoss* output_loss = nullptr);

    // The host path a DOS name opens: a device's file, or the name itself.
    std::string host_path(std::string_view dos_name) const;
    // The device a name means ("COM2", "LPT1"), or nothing for a file.
    static std::optional<std::string> device_name(std::string_view dos_name);

    // Opening for reading ("r", "r+", "rb") takes regular files only.
    // Writes and the close of a file opened for writing are checked.
    std::FILE* open(const char* name, const char* mode) const;
    // Why the last open of `name` failed: "host path: reason" (empty when
    // the last failed open was of another name).
    std::string open_failure(const char* name) const;
    // That reason as a line on standard error ("kalvix: cannot open ...").
    void explain_open_failure(const char* name) const;
    // The program could not write `name` whole: told to the OutputLoss
    // (when there is one) under its host path.
    void note_lost(const char* name, const std::string& reason) const;
    // A new file `name` (refused when it exists) that is to replace
    // `target`: what it loses is told under target's host path.
    std::FILE* open_replacement(const char* name, const char* target) const;
    // The lock beside `name` (its host path and ".lock"), held until
    // unlock; false with errno set when it could not be had.
    bool lock(const char* name) const;
    void unlock(const char* name) const;
    int rename(const char* from, const char* to) const;
    // Onto an existing file as well, atomically (the host's rename).
    int replace(const char* from, const char* to) const;
    int remove(const char* name) const;

private:
    std::FILE* open_for_reading(const std::string& path, const char* mode) const;
    std::FILE* failed(const char* name, const std::string& path, const std::string& reason) const;

    DevicePaths devices_;
    std::string current_directory_;
    OutputLoss* output_loss_;
    mutable std::string failed_name_, failed_text_;  // the last failed open
    mutable std::map<std::string, FileLock> locks_;  // by host path of the file locked
};

