/*
 * Handles paths for Windows and POSIX styles, chosen by PathStyle rather than by the build
 * platform. It covers root length, the full-path test, splitting off the folder, joining,
 * separator conversion and comparison. PathRootLength underlies both the comparison form and the
 * root checks. SplitGameCommand splits a stored game command into its program and arguments. It
 * probes growing prefixes of the line with a file test, then hands the remainder to
 * SplitArgumentText, which applies backslash-and-quote rules.
 */
#include "core/shell/PathRules.h"

#include "core/Text.h"

#include <filesystem>
#include <system_error>

namespace tacticon {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Only Windows style knows drive letters; in POSIX style "C:" is an ordinary name.
bool HasDrive(const std::string& path, PathStyle style) {
    return style == PathStyle::Windows && path.size() >= 2 && IsAsciiLetter(path[0]) &&
           path[1] == ':';
}

// Two leading separators of either kind, "\\server" or "//server".
bool IsNetworkPath(const std::string& path, PathStyle style) {
    return style == PathStyle::Windows && path.size() >= 2 && IsPathSeparator(path[0], style) &&
           IsPathSeparator(path[1], style);
}

bool EndsWithExe(const std::string& name) {
    if (name.size() < 4)
        return false;
    return EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".exe");
}

// A Windows path in one written form: "\" separators, lower-case letters, no doubled separator
// (past a network path's opening pair) and no trailing one past the root.
std::string ComparableWindowsPath(const std::string& path) {
    const std::size_t root = PathRootLength(path, PathStyle::Windows);
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool separator = IsPathSeparator(path[i], PathStyle::Windows);
        // The i >= 2 test lets a network path's opening pair stay doubled while later repeats
        // collapse: "\\srv\\a//b" becomes "\\srv\a\b".
        if (separator && i >= 2 && !out.empty() && out.back() == '\\')
            continue;
        out += separator ? '\\' : LowerAscii(path[i]);
    }
    // Trailing separators go, but never into the root: "C:\" stays "c:\", while "C:\Games\"
    // becomes "c:\games".
    while (out.size() > root && out.size() > 1 && out.back() == '\\')
        out.pop_back();
    return out;
}

} // namespace

char PreferredSeparator(PathStyle style) {
    return style == PathStyle::Windows ? '\\' : '/';
}

bool IsPathSeparator(char c, PathStyle style) {
    return c == '/' || (style == PathStyle::Windows && c == '\\');
}

std::size_t PathRootLength(const std::string& path, PathStyle style) {
    if (IsNetworkPath(path, style)) {
        // "\\server\share\": the server's name, then the share's, each up to a separator.
        std::size_t at = 2;
        for (int part = 0; part < 2; ++part) {
            while (at < path.size() && !IsPathSeparator(path[at], style))
                ++at;
            if (at < path.size())
                ++at;
        }
        return at;
    }
    if (HasDrive(path, style))
        return path.size() >= 3 && IsPathSeparator(path[2], style) ? 3 : 2;
    return !path.empty() && IsPathSeparator(path[0], style) ? 1 : 0;
}

bool IsFullPath(const std::string& path, PathStyle style) {
    if (style == PathStyle::Posix)
        return !path.empty() && path[0] == '/';
    if (IsNetworkPath(path, style))
        return true;
    // In Windows style "C:x" and "\x" are not full paths; only a drive with a separator or a
    // network path counts.
    return HasDrive(path, style) && path.size() >= 3 && IsPathSeparator(path[2], style);
}

std::string FolderOfPath(const std::string& path, PathStyle style) {
    // Returns everything before the last separator, so "/a" gives the empty text, as does a path
    // with no separator at all.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1], style))
            return path.substr(0, i - 1);
    }
    return {};
}

std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style) {
    if (folder.empty())
        return name;
    if (IsPathSeparator(folder.back(), style))
        return folder + name;
    return folder + PreferredSeparator(style) + name;
}

std::string WithNativeSeparators(const std::string& path, PathStyle style) {
    if (style == PathStyle::Posix)
        return path;
    std::string out = path;
    for (char& c : out) {
        if (c == '/')
            c = '\\';
    }
    return out;
}

bool SamePath(const std::string& a, const std::string& b, PathStyle style) {
    if (style == PathStyle::Posix)
        return a == b;
    // POSIX compares bytes exactly; Windows ignores ASCII letter case, the kind of separator, and
    // doubled or trailing separators.
    return ComparableWindowsPath(a) == ComparableWindowsPath(b);
}

std::vector<std::string> SplitArgumentText(const std::string& text) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsIniBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        std::string argument;
        bool quoted = false;
        while (i < text.size()) {
            std::size_t backslashes = 0;
            // Before a quote, each pair of backslashes gives one backslash and an odd one makes
            // the quote literal: three backslashes and a quote give a backslash and a quote.
            while (i < text.size() && text[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                    ++i;
                } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    // "" inside quotes is one quote.
                    argument += '"';
                    i += 2;
                } else {
                    // The quote itself is dropped: "a b"c gives the single argument a bc.
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            // Backslashes not followed by a quote are kept as written, so "C:\dir\x" passes
            // through unchanged.
            argument.append(backslashes, '\\');
            if (i >= text.size() || (IsIniBlank(text[i]) && !quoted))
                break;
            argument += text[i++];
        }
        // A lone "" still yields one empty argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

GameCommand SplitGameCommand(const std::string& text,
                             const std::function<bool(const std::string&)>& isFile) {
    const std::string line(TrimIniBlanks(text));
    GameCommand command;
    std::size_t rest = line.size();
    if (!line.empty() && line[0] == '"') {
        // An unclosed quote makes the rest of the line the program and leaves no argument text.
        const std::size_t close = line.find('"', 1);
        command.program =
            line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? line.size() : close + 1;
    } else {
        // Each blank ends a candidate; the whole line is the last one.
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A candidate ends at the first blank of each run of blanks, and the whole line is the
            // last candidate.
            if (IsIniBlank(line[i]) && i > 0 && !IsIniBlank(line[i - 1]))
                ends.push_back(i);
        }
        ends.push_back(line.size());
        std::size_t chosen = std::string::npos;
        for (const std::size_t end : ends) {
            // Shortest prefix first, so the first one the probe accepts wins.
            if (isFile && isFile(line.substr(0, end))) {
                chosen = end;
                break;
            }
        }
        // Fallback: the shortest candidate ending in ".exe"; the loop stops once one is chosen.
        for (std::size_t k = 0; chosen == std::string::npos && k < ends.size(); ++k) {
            if (EndsWithExe(line.substr(0, ends[k])))
                chosen = ends[k];
        }
        // With neither test met, the program runs up to the first blank.
        rest = chosen != std::string::npos ? chosen : ends.front();
        command.program = line.substr(0, rest);
    }
    command.argumentText = TrimIniBlanks(std::string_view(line).substr(rest));
    command.arguments = SplitArgumentText(command.argumentText);
    return command;
}

GameCommand SplitGameCommand(const std::string& text) {
    return SplitGameCommand(text, [](const std::string& candidate) {
        // A failed status query counts as no file.
        std::error_code error;
        return std::filesystem::is_regular_file(candidate, error);
    });
}

} // namespace tacticon
