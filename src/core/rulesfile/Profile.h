#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tacticon {

// The profile read's result buffer: values come back cut to kProfileBufferSize - 1 characters.
inline constexpr std::size_t kProfileBufferSize = 512;

// Reads one key of an INI file, as the game's editor always has: the text after the key's "=",
// blanks trimmed at both ends, an inline comment kept, cut to 511 characters. Gives `fallback`
// when the file, the section or the key is missing. Section and key match without regard to ASCII
// letter case. The file is parsed once and re-used while its size, times and identity are
// unchanged; a read within 10 ms of the last check of the same file re-uses it without a check.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, const std::string& path);

// Writes one key: replaces its value, or adds the key to its section, or adds the section at the
// end. Every other byte of the file stays as it was; the new file replaces the old one atomically,
// under the writers' lock, and a change another program made meanwhile is kept (AtomicFile.h).
// Gives 0 on success, else the platform's error number or one of AtomicFile.h's refusals
// (kUtf16File for a UTF-16 file); the file is then untouched.
int WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                       const std::string& path);

// Removes one key line (the CLI's unset). 0 on success or when the
// key is absent, else the error number.
int DeleteProfileKey(std::string_view section, std::string_view key, const std::string& path);

// Whether the file reads as a rules file: 0, or why its reads give their fallbacks (ENOENT,
// EACCES, EISDIR, kNotRegularFile, kFileTooLarge, kUtf16File).
int CheckProfileFile(const std::string& path);

// Whether writes flush the new file to disk before the rename (on by default; benchmarks turn it
// off to measure the work of the writer alone).
void SetProfileWriteFlush(bool flush);
bool ProfileWriteFlush();

} // namespace tacticon
