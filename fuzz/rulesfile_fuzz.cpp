// The rules-file layer on any file bytes and any section, key and value. For a write that is
// accepted:
//  - a read of the key gives a text that begins with the written value, blanks around it dropped
//    (the reader trims; what follows a ";" is an inline comment, kept from the old line);
//  - the file differs from the old one in exactly one of three ways, every other line byte for
//    byte as it was: the key's line with its value spliced in (the inline comment kept), one line
//    "KEY=VALUE" inserted, or "[SECTION]" and that line appended after at most one blank line;
//    besides, an old last line without a line end gains one when a value is written on it or a
//    line added after it; new lines use the file's line end;
//  - the same write again changes nothing;
//  - removing the key afterwards takes out exactly one line.
// A refused write changes nothing. One input in two also goes through the profile write on disk,
// which must give the same bytes as the write in memory and read back the same value.

#include "FuzzSupport.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using namespace tacticon;
using fuzz::SplitAfterLineFeeds;
using fuzz::TrimBlanks;

namespace {

std::string FlipCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A name taken from one of the file's own lines, so that writes hit existing sections and keys
// as often as new ones: the text after "[" of a header, or the text before "=" of another line.
std::string NameFromLine(std::string_view text, std::size_t pick, bool header) {
    const auto lines = SplitAfterLineFeeds(text);
    if (lines.empty())
        return "A";
    std::string_view line = lines[pick % lines.size()];
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (header) {
        const std::size_t open = line.find('[');
        if (open == std::string_view::npos)
            return std::string(line);
        line.remove_prefix(open + 1);
        return std::string(line.substr(0, line.find(']')));
    }
    return std::string(line.substr(0, line.find('=')));
}

// The line end new lines must use: the file's first one, CR LF when it has none.
std::string_view ExpectedLineEnd(std::string_view text) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos)
        return "\r\n";
    return feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether `after` is `before` with bytes between its "=" and its line end replaced by `value`,
// the replaced bytes holding no ";" (an inline comment stays as it was).
bool IsValueSplice(std::string_view before, std::string_view after, std::string_view value) {
    if (before.size() + value.size() < after.size())
        return false;
    const std::size_t removed = before.size() + value.size() - after.size();
    const std::size_t equals = before.find('=');
    if (equals == std::string_view::npos)
        return false;
    for (std::size_t at = equals + 1; at + removed <= before.size(); ++at) {
        if (before.substr(0, at) != after.substr(0, at))
            return false;
        if (after.substr(at, value.size()) == value &&
            before.substr(at + removed) == after.substr(at + value.size()) &&
            before.substr(at, removed).find_first_of(";\n") == std::string_view::npos)
            return true;
    }
    return false;
}

void CheckOneChange(std::string_view before, std::string_view after, std::string_view section,
                    std::string_view key, std::string_view value) {
    // A byte-order mark stays in front and is no part of the first line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (before.starts_with(kBom)) {
        TACTICON_FUZZ_CHECK(after.starts_with(kBom));
        before.remove_prefix(kBom.size());
        after.remove_prefix(kBom.size());
    }
    const auto oldLines = SplitAfterLineFeeds(before);
    const auto newLines = SplitAfterLineFeeds(after);
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() &&
           oldLines[prefix] == newLines[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix + prefix < oldLines.size() && suffix + prefix < newLines.size() &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
        ++suffix;
    const std::vector<std::string_view> oldMiddle(oldLines.begin() + prefix,
                                                  oldLines.end() - suffix);
    std::vector<std::string_view> newMiddle(newLines.begin() + prefix, newLines.end() - suffix);
    const std::string_view eol = ExpectedLineEnd(before);

    // The value spliced into its own line.
    if (oldMiddle.size() == 1 && newMiddle.size() == 1 &&
        IsValueSplice(oldMiddle[0], newMiddle[0], value))
        return;

    // A value written on a last line without a line end: the splice, then that line end.
    if (oldMiddle.size() == 1 && newMiddle.size() == 1 && suffix == 0 &&
        prefix + 1 == oldLines.size() && !EndsWith(oldMiddle[0], "\n") &&
        EndsWith(newMiddle[0], eol) &&
        IsValueSplice(oldMiddle[0], newMiddle[0].substr(0, newMiddle[0].size() - eol.size()),
                      value))
        return;

    // An old last line without a line end gains one before anything is added after it.
    std::size_t added = 0;
    if (oldMiddle.size() == 1) {
        TACTICON_FUZZ_CHECK(suffix == 0 && prefix + 1 == oldLines.size());
        TACTICON_FUZZ_CHECK(!EndsWith(oldMiddle[0], "\n"));
        TACTICON_FUZZ_CHECK(!newMiddle.empty() &&
                            newMiddle[0] == std::string(oldMiddle[0]) + std::string(eol));
        added = 1;
    } else {
        TACTICON_FUZZ_CHECK(oldMiddle.empty());
    }
    const std::string keyLine =
        std::string(TrimBlanks(key)) + "=" + std::string(value) + std::string(eol);
    const std::size_t rest = newMiddle.size() - added;
    if (rest == 1) {
        TACTICON_FUZZ_CHECK(newMiddle[added] == keyLine);
        return;
    }
    // A new section at the end of the file.
    TACTICON_FUZZ_CHECK(suffix == 0 && (rest == 2 || rest == 3));
    std::string_view name = section;
    while (!name.empty() && fuzz::IsBlank(name.front()))
        name.remove_prefix(1);
    if (rest == 3)
        TACTICON_FUZZ_CHECK(newMiddle[added] == eol);
    TACTICON_FUZZ_CHECK(newMiddle[newMiddle.size() - 2] ==
                        "[" + std::string(name) + "]" + std::string(eol));
    TACTICON_FUZZ_CHECK(newMiddle.back() == keyLine);
}

void CheckOnDisk(const std::string& text, const std::string& section, const std::string& key,
                 const std::string& value, bool accepted, const RulesFile& expected) {
    static const std::string path = fuzz::ScratchFolder() + "/rules.ini";
    static long long stampCounter = 1000000;
    TACTICON_FUZZ_CHECK(fuzz::WriteFileBytes(path, text));
    // A time of its own for every input, so the reader's cache can never take this file for the
    // one of the input before (two writes within one clock tick can give equal sizes and times).
    const struct timespec times[2] = {{++stampCounter, 0}, {stampCounter, 0}};
    TACTICON_FUZZ_CHECK(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0);

    const int error = WriteProfileString(section, key, value, path);
    if (IsUtf16Text(text)) {
        // A UTF-16 file is refused whole, and left as it was.
        TACTICON_FUZZ_CHECK(error == kUtf16File || error == EINVAL);
        std::string kept;
        TACTICON_FUZZ_CHECK(ReadWholeFile(path, kept) == 0 && kept == text);
        return;
    }
    TACTICON_FUZZ_CHECK(error == (accepted ? 0 : EINVAL));
    std::string onDisk;
    TACTICON_FUZZ_CHECK(ReadWholeFile(path, onDisk) == 0);
    TACTICON_FUZZ_CHECK(onDisk == expected.Text());
    const auto looked = expected.Lookup(section, key);
    const std::string read = GetProfileString(section, key, "\x01missing", path);
    if (looked)
        TACTICON_FUZZ_CHECK(read == looked->substr(0, kProfileBufferSize - 1));
    else
        TACTICON_FUZZ_CHECK(read == "\x01missing");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetProfileWriteFlush(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    const auto pickSection = provider.ConsumeIntegral<std::uint16_t>();
    const auto pickKey = provider.ConsumeIntegral<std::uint16_t>();
    std::string section = provider.ConsumeRandomLengthString(64);
    std::string key = provider.ConsumeRandomLengthString(64);
    const std::string value = provider.ConsumeRandomLengthString(256);
    const std::string text = provider.ConsumeRemainingBytesAsString();
    if (flags & 0x01)
        section = NameFromLine(text, pickSection, true);
    if (flags & 0x02)
        key = NameFromLine(text, pickKey, false);
    if (flags & 0x04)
        section = FlipCase(section);
    if (flags & 0x08)
        key = FlipCase(key);

    RulesFile file(text);
    const bool accepted = file.SetValue(section, key, value);
    TACTICON_FUZZ_CHECK(accepted == RulesFile::IsAcceptable(section, key, value));
    if (flags & 0x10)
        CheckOnDisk(text, section, key, value, accepted, file);
    if (!accepted) {
        TACTICON_FUZZ_CHECK(file.Text() == text);
        return 0;
    }

    const std::string_view written = TrimBlanks(value);
    const auto read = file.Lookup(section, key);
    TACTICON_FUZZ_CHECK(read.has_value());
    TACTICON_FUZZ_CHECK(read->substr(0, written.size()) == written);
    TACTICON_FUZZ_CHECK(RulesFile(file.Text()).Lookup(section, key) == read);
    if (file.Text() != text)
        CheckOneChange(text, file.Text(), section, key, written);

    const std::string once = file.Text();
    TACTICON_FUZZ_CHECK(file.SetValue(section, key, value));
    TACTICON_FUZZ_CHECK(file.Text() == once);

    TACTICON_FUZZ_CHECK(file.RemoveKey(section, key));
    TACTICON_FUZZ_CHECK(SplitAfterLineFeeds(file.Text()).size() + 1 ==
                        SplitAfterLineFeeds(once).size());
    return 0;
}
