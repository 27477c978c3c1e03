#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// What the fuzz targets share: a property check that ends the run with a message (libFuzzer then
// keeps the input), a scratch folder for the targets that go through files, and small text helpers
// the properties are written with.

namespace tacticon::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

// A folder of this process for files under test: under $TACTICON_FUZZ_SCRATCH when set (the fuzz
// script points it at a memory file system), else under the system's temporary folder. Removed at
// a normal exit.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const char* base = std::getenv("TACTICON_FUZZ_SCRATCH");
        std::string pattern = (base != nullptr && *base != '\0')
                                  ? std::string(base)
                                  : std::filesystem::temp_directory_path().string();
        pattern += "/tacticon-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return pattern;
    }();
    static const bool removeAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return true;
    }();
    (void)removeAtExit;
    return folder;
}

inline bool WriteFileBytes(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0;
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text cut after each line feed; the last piece may lack one. The pieces joined give the text.
inline std::vector<std::string_view> SplitAfterLineFeeds(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        const std::size_t length = feed == std::string_view::npos ? text.size() : feed + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

} // namespace tacticon::fuzz

#define TACTICON_FUZZ_CHECK(condition)                                                             \
    ((condition) ? static_cast<void>(0) : ::tacticon::fuzz::Fail(#condition, __FILE__, __LINE__))
