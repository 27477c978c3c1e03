#include "core/rulesfile/OpenCheck.h"

#include "core/Text.h"
#include "core/rulesfile/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tacticon {

namespace {

// How much of a file is looked at, at most.
constexpr std::size_t kLookLength = 64 * 1024;

bool LooksBinary(std::string_view text) {
    const std::string_view head = text.substr(0, kLookLength);
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            return true;
    }
    return false;
}

// A line whose first non-blank character is "[" within the first kLookLength bytes: what the game
// and the reader take for a section header.
bool HasSectionHeader(std::string_view text) {
    text = text.substr(0, kLookLength);
    bool lineStart = true;
    for (const char c : text) {
        if (c == '\n') {
            lineStart = true;
        } else if (lineStart && (c == ' ' || c == '\t')) {
            continue;
        } else if (lineStart && c == '[') {
            return true;
        } else {
            lineStart = false;
        }
    }
    return false;
}

bool StartsWithUtf16Mark(std::string_view text) {
    return text.size() >= 2 &&
           ((text[0] == '\xff' && text[1] == '\xfe') || (text[0] == '\xfe' && text[1] == '\xff'));
}

} // namespace

OpenCheck CheckFileForOpening(const std::string& path) {
    // Only the start: a rules file shows its first header within a few lines, and the whole of a
    // large one would be read for nothing (the window reads it anyway once opened).
    std::string text;
    const int error = ReadFileStart(path, text, [](std::string_view start) {
        return start.size() >= kLookLength || HasSectionHeader(start);
    });
    if (error == ENOENT)
        return {};
    if (error != 0) {
        // The reader's own refusals (a folder, a device, too large, UTF-16) have their messages.
        if (!FileRefusalText(error, path).empty())
            return {};
        return {OpenVerdict::Unreadable, error};
    }
    if (text.empty() || StartsWithUtf16Mark(text))
        return {};
    if (LooksBinary(text) || !HasSectionHeader(text))
        return {OpenVerdict::NotRulesFile, 0};
    return {};
}

std::string UnreadableFileText(const std::string& path, int error) {
    std::string reason = std::strerror(error);
    // "Permission denied" reads as the second half of a sentence.
    if (!reason.empty())
        reason[0] = LowerAscii(reason[0]);
    return "Unable To Open File - " + path + ": " + reason;
}

} // namespace tacticon
