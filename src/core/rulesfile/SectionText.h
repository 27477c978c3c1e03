#pragma once

#include "core/rulesfile/RulesFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace tacticon {

// Whole sections as text: Copy Section and Paste As New Section.

// The lines of the section the reader finds for `name` (the first of its name, letter case aside),
// as the file has them with their line ends: its header, then every line up to the next section's
// header, less the blank lines and comments at its end (those stand before the next section). A
// last line without a line end is given as it is. nullopt when the file has no such section.
std::optional<std::string> SectionText(const RulesFile& file, std::string_view name);

// What a paste gives: the bytes to append at the end of the file, or why there are none.
struct SectionPaste {
    std::string append;  // empty when refused
    std::string problem; // why it is refused; empty when it is not
};

// The bytes that append `text` (a section's lines, as SectionText gives them, or key lines alone)
// to `file` as a new section `newName`: a line end for a last line without one, a blank line, the
// header "[newName]", and the text's lines after its own header (lines before that header are
// left out), each ended with the file's own line end (RulesFile rule 11). Refused when the name
// is empty or would break the format (a "]" or a line end), when the file already has a section
// of that name (letter case aside), or when the text holds another section's header.
SectionPaste PasteSectionText(const RulesFile& file, std::string_view text,
                              std::string_view newName);

// What AppendSection did: 0, or the error number of the read or write (AtomicFile.h); a refusal
// of the paste leaves the file as it was and sets `problem`.
struct AppendResult {
    int error = 0;
    std::string problem;
    bool Ok() const { return error == 0 && problem.empty(); }
};

// Appends `text` as the new section `newName` at the end of the file at `path` (PasteSectionText),
// through the same locked, atomic replace as every write, the name checked against the file as
// the lock finds it. A missing file gives ENOENT, a UTF-16 file kUtf16File.
AppendResult AppendSection(const std::string& path, std::string_view text,
                           std::string_view newName);

} // namespace tacticon
