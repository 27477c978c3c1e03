#pragma once

#include <string>

namespace tacticon {

// What a look at a file says before the editor opens it for writing.
enum class OpenVerdict {
    Fine,         // a rules file, an empty file, or one the reader refuses with a reason of its own
    Unreadable,   // it cannot be read at all (no permission, a loop of links ...): `error` says why
    NotRulesFile, // it reads, but holds binary bytes or no section header: ask before opening
};

struct OpenCheck {
    OpenVerdict verdict = OpenVerdict::Fine;
    int error = 0; // Unreadable: the error number
};

// Looks at the file at `path` as the editor is about to open it. A missing file is Fine (the
// first write creates it), and so is a file the reader already refuses with its own message
// (a folder, a device, UTF-16). A file is taken for binary when its first 64 KiB hold a NUL
// byte or a control character other than tab, carriage return, line feed and form feed.
OpenCheck CheckFileForOpening(const std::string& path);

// "Unable To Open File - PATH: permission denied": the refusal of an unreadable file, the error
// in words.
std::string UnreadableFileText(const std::string& path, int error);

} // namespace tacticon
