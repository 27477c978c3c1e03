#pragma once

// Helpers shared by Setup's test programs: temporary folders, whole-file reads and writes, and
// compressed files made by the compress tool the distribution uses (mscompress).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace tacticon::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tacticon-setup-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Whether two files' bytes are the same; on a difference, the sizes and the first differing
// offset rather than a dump of megabytes.
inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, first difference at offset " << at;
}

// Names in a folder (not recursive); empty when the folder does not exist.
inline std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        names.insert(it->path().filename().string());
    }
    return names;
}

// Bytes that look like a program: no long runs, every byte value, fixed by the seed.
inline std::string PseudoRandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

// Compresses bytes with mscompress into folder/compressedName; the original goes through a scratch
// name beside it, which is removed again. mscompress mangles inputs shorter than 16 bytes.
inline void WriteCompressed(const fs::path& folder, const std::string& compressedName,
                            const std::string& bytes) {
    // mscompress ignores names that already end with an underscore.
    const fs::path scratch = folder / (".plain-" + compressedName + ".bin");
    WriteBytes(scratch, bytes);
    const std::string command =
        std::string("'") + TACTICON_MSCOMPRESS + "' '" + scratch.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    fs::remove(scratch);
    const fs::path made = scratch.string() + "_";
    if (status != 0 || !fs::exists(made)) {
        throw std::runtime_error("mscompress failed on " + compressedName);
    }
    fs::rename(made, folder / compressedName);
}

// The factory rules file of the game, as the tests' stand-in for a shipped rules file.
inline std::string FactoryRules() {
    return ReadBytes(fs::path(TACTICON_DATA_DIR) / "factory-rules.ini");
}

} // namespace tacticon::testing
