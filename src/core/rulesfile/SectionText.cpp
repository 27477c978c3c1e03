/*
 * Copies a section out of a rules file's raw text, and builds the bytes that append pasted lines
 * as a new section. Both work on the text line by line instead of through RulesFile's index.
 * SplitLines cuts the text into lines with and without their line ends, and HeaderName, Trim and
 * SameName follow the reader's header and name rules, so SectionText picks the section Lookup
 * would read. PasteSectionText checks the new name against the file and returns the bytes or a
 * problem. AppendSection runs that check inside EditFile on the text as read under the lock, then
 * appends whatever the paste gave.
 */
#include "core/rulesfile/SectionText.h"

#include "core/rulesfile/AtomicFile.h"

#include <cerrno>
#include <vector>

namespace tacticon {

namespace {

// Both views point into the text that was split, so they live only as long as it does.
struct TextLine {
    std::string_view text;  // without its line end
    std::string_view whole; // with it
};

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        // The end > pos test keeps an empty line (an LF right at pos) from reading a byte of the
        // line before it, or a byte before the text at pos 0; a CR not followed by LF stays in the
        // text.
        if (lf != std::string_view::npos && end > pos && text[end - 1] == '\r') {
            --end;
        }
        // "a\r\nb" gives {"a", "a\r\n"} and {"b", "b"}; a final LF gives no empty last line, and
        // an empty text gives no lines.
        lines.push_back({text.substr(pos, end - pos), text.substr(pos, next - pos)});
        pos = next;
    }
    return lines;
}

// Only spaces and tabs are trimmed; a CR at an end stays part of the text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The name of a section header line (RulesFile rule 3); nullopt for another line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    const std::string_view body = Trim(line);
    if (body.empty() || body.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = body.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // The first "]" closes the name: "[ E1 ] x" gives "E1", while "[]" gives an empty name that
    // still counts as a header.
    return Trim(body.substr(1, close - 1));
}

// Only ASCII letters are folded, after the sizes match; other bytes, UTF-8 included, must be
// equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsBlankOrComment(std::string_view line) {
    const std::string_view body = Trim(line);
    return body.empty() || body.front() == ';';
}

// The file's own line end: the first one found, CR LF for a file without one.
std::string LineEndOf(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
        return "\r\n";
    }
    // Only the first LF decides: "a\nb\r\n" gives "\n".
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace

std::optional<std::string> SectionText(const RulesFile& file, std::string_view name) {
    std::string_view text = file.Text();
    // Without this, the first line would begin with the mark's bytes and its "[" would not be the
    // first byte, so a first section could never be found.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::vector<TextLine> lines = SplitLines(text);
    std::size_t first = lines.size();
    // The first header of the name wins (rule 7); the name is trimmed just as the header's is.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto header = HeaderName(lines[i].text);
            header && SameName(*header, Trim(name))) {
            first = i;
            break;
        }
    }
    if (first == lines.size()) {
        return std::nullopt;
    }
    std::size_t end = first + 1;
    // A "[" line without "]" is no header, so it stays inside this section, as the reader treats
    // it.
    while (end < lines.size() && !HeaderName(lines[end].text)) {
        ++end;
    }
    // Trailing blank and comment lines are dropped, but never the header: "[A]\r\nx=1\r\n\r\n;
    // B\r\n[B]" gives "[A]\r\nx=1\r\n".
    while (end > first + 1 && IsBlankOrComment(lines[end - 1].text)) {
        --end;
    }
    std::string section;
    for (std::size_t i = first; i < end; ++i) {
        section += lines[i].whole;
    }
    return section;
}

SectionPaste PasteSectionText(const RulesFile& file, std::string_view text,
                              std::string_view newName) {
    SectionPaste paste;
    const std::string_view name = Trim(newName);
    // The checks run on the trimmed name while the message quotes it as given; "=" is allowed in a
    // section name.
    if (name.empty() || name.find(']') != std::string_view::npos ||
        name.find_first_of("\r\n") != std::string_view::npos) {
        paste.problem = "\"" + std::string(newName) + "\" cannot be a section name";
        return paste;
    }
    if (file.HasSection(name)) {
        paste.problem = "the file already has a section [" + std::string(name) + "]";
        return paste;
    }
    std::vector<TextLine> lines = SplitLines(text);
    // Lines before the first header are skipped. A text with no header keeps start at 0, so all of
    // its lines become keys of the new section.
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (HeaderName(lines[i].text)) {
            start = i + 1;
            break;
        }
    }
    for (std::size_t i = start; i < lines.size(); ++i) {
        if (HeaderName(lines[i].text)) {
            paste.problem = "the text holds more than one section";
            return paste;
        }
    }
    // Only blank lines are dropped here; a comment at the end is kept, and nothing before start is
    // popped.
    while (lines.size() > start && Trim(lines.back().text).empty()) {
        lines.pop_back();
    }
    const std::string& current = file.Text();
    const std::string eol = LineEndOf(current);
    std::string append;
    const bool hasBom = current.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // A file holding nothing or only a byte-order mark gets no separating blank line, so the
    // header comes first.
    const bool empty = current.size() == (hasBom ? 3u : 0u);
    if (!empty) {
        // An unterminated last line is ended first, then one more line end makes the blank line:
        // "x=1" (no LF, so CR LF) gets "\r\n\r\n[N]\r\n".
        if (current.back() != '\n') {
            append += eol;
        }
        append += eol;
    }
    append += "[" + std::string(name) + "]" + eol;
    for (std::size_t i = start; i < lines.size(); ++i) {
        // Every line takes the file's line end, whatever the pasted text used: "a=1\nb=2" pasted
        // into a CR LF file gives "a=1\r\nb=2\r\n".
        append += std::string(lines[i].text) + eol;
    }
    paste.append = std::move(append);
    return paste;
}

AppendResult AppendSection(const std::string& path, std::string_view text,
                           std::string_view newName) {
    AppendResult result;
    result.error = EditFile(path, [&](std::string& current, bool exists) {
        if (!exists) {
            return ENOENT;
        }
        if (IsUtf16Text(current)) {
            return kUtf16File;
        }
        SectionPaste paste =
            PasteSectionText(RulesFile(current, RulesFile::Indexing::Later), text, newName);
        result.problem = std::move(paste.problem);
        // On a refusal append is empty, so the text is unchanged and the callback still returns 0;
        // the refusal shows only through result.problem.
        current += paste.append;
        return 0;
    });
    return result;
}

} // namespace tacticon
