/*
 * Test helpers for file work. TempFolder makes a new, uniquely named folder under the system
 * temporary folder and removes it with its contents when destroyed. The free functions read and
 * write whole files as raw bytes and give the paths of the factory rules files. Tests make a
 * TempFolder, build paths with File, write input with WriteBytes and compare ReadBytes with the
 * expected bytes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tacticon::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    // On Windows, random names are tried until create_directory reports a folder it made itself.
    // Elsewhere mkdtemp makes the folder and writes its name into the writable pattern.
    TempFolder() {
#ifdef _WIN32
        std::random_device random;
        for (;;) {
            m_path =
                std::filesystem::temp_directory_path() / ("tacticon-" + std::to_string(random()));
            if (std::filesystem::create_directory(m_path))
                break;
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "tacticon-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
#endif
    }
    ~TempFolder() {
        std::error_code ec;
        // Owner rights are added first so that a test that took rights away can still be cleaned
        // up; the error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted because two copies would both remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const {
        return m_path;
    }
    std::string File(const std::string& name) const {
        return (m_path / name).string();
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps CR LF and every other byte as stored, which the byte-for-byte tests depend
    // on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const std::string& path, const std::string& text) {
    // trunc replaces any earlier content, so the file holds exactly the given bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string FactoryRulesPath() {
    return std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";
}

// The expansion's factory file, AFTRMATH.INI as the game ships it.
inline std::string ExpansionRulesPath() {
    return std::string(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini";
}

} // namespace tacticon::test
