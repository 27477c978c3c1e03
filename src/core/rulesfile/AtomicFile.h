#pragma once

#include <string>

namespace tacticon {

// Reads and replaces whole files without ever leaving a torn one behind.
//
// ReplaceFile writes the new text to a temporary file in the same folder, flushes it to disk,
// gives it the old file's permissions and renames it over the old file. A write that fails at any
// step removes its temporary file and leaves the old file as it was. Temporary files are named
// ".NAME.tacticon-PID-XXXXXX"; those left behind by a killed writer (its process is gone) are
// removed by the next replace of the same file. A file nobody may write (on Windows: with the
// read-only attribute) is refused with EACCES.

// The whole file into `text`; 0 on success, else the error number.
int ReadWholeFile(const std::string& path, std::string& text);

// 0 on success, else the error number. A symbolic link is followed: its target is replaced
// (outside Windows).
// `flush` off skips the flushes to disk (benchmarks only).
int ReplaceFile(const std::string& path, const std::string& text, bool flush = true);

// The identity and state of a file (device, file number, size, modification and change times, or
// on Windows the volume, file index, size, write and creation times), to tell whether it changed.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtimeNs = 0, ctimeNs = 0;
    bool exists = false;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

} // namespace tacticon
