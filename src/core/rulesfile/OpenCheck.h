#pragma once

#include <string>

namespace tacticon {

// What a look at a file says before the editor opens it for writing.
enum class OpenVerdict {
    Fine,         // a rules file, an empty file, or one the reader refuses with a reason of its own
    Unreadable,   // it cannot be read at all (no permission, a loop of links ...): `error` says why
    NotRulesFile, // binary bytes, or no section header in its first 64 KiB: ask before opening
};

struct OpenCheck {
    OpenVerdict verdict = OpenVerdict::Fine;
    int error = 0; // Unreadable: the error number
};

// Looks at the start of the file at `path` as the editor is about to open it: its first 64 KiB at
// most, less when a read that gives less already holds a section header. A missing file is Fine
// (the first write creates it), and so is a file the reader already refuses with its own message (a
// folder, a device, UTF-16). A file is NotRulesFile when the bytes read hold a NUL byte or a
// control character other than tab, carriage return, line feed and form feed, or when its first 64
// KiB hold no section header.
OpenCheck CheckFileForOpening(const std::string& path);

// "Unable To Open File - PATH: permission denied": the refusal of an unreadable file, the error
// in words.
std::string UnreadableFileText(const std::string& path, int error);

} // namespace tacticon
