#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tacticon {

// Expansion of files in the LZ format of the Windows compress tool: a 14-byte header ("SZDD",
// four magic bytes, the mode letter 'A', the missing last character of the name, the expanded
// length as 32 bits little-endian), then LZSS data. It goes in four steps, like the platform
// library it stands in for: open the source and create the destination, initialise the
// destination, copy (expand) the source into it, close both.
//
// What stays true:
// - A destination is written under a temporary name in its own folder and takes its real name
//   only when it is closed after a whole, checked expansion; closed in any other state it is
//   removed, so a failed expansion never leaves a partial or empty file behind, and an older
//   file of that name stays as it was.
// - A source must carry the SZDD header, and its data must expand to exactly the length the
//   header gives; anything else is refused with a status, never a crash. A header that gives the
//   length 0 is refused too: no file of a distribution is empty, so such a source is broken.
// - Names come from the caller only; the missing character in the header is ignored.
// - Only regular files are read or replaced: a source or a destination that is a folder, a device
//   or a pipe is refused (without waiting on the pipe or opening the device).
// - A temporary name is locked by its writer while it is written; one whose lock is free is what
//   a killed run left, and LzRemoveDebris removes it.

enum class LzMode {
    Read,   // an existing compressed file
    Create, // a new file, written under a temporary name until closed
};

enum class LzStatus {
    Ok,
    NotOpen,       // a handle was not open in the mode the step needs
    NotCompressed, // the source has no SZDD header
    Truncated,     // the source's data ends before the length its header gives
    Empty,         // the header gives the length 0: nothing to install
    Corrupt,       // the data expands past that length or cannot be decoded
    ReadFailed,    // the system could not read the source
    WriteFailed,   // the destination could not take the bytes (a full disk, ...)
};

// One open file of an expansion. Made by LzOpenFile, ended by LzClose (or its destructor, which
// closes without keeping anything).
class LzFile {
public:
    ~LzFile();
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;

    LzMode Mode() const { return m_mode; }
    const std::string& Path() const { return m_path; }
    // The temporary name a destination is written under; empty for a source.
    const std::string& TempPath() const { return m_tempPath; }
    // Whether a destination gets the execute permission (where read is allowed) when kept.
    void SetExecutable(bool executable) { m_executable = executable; }

private:
    LzFile(LzMode mode, std::string path, std::string tempPath, std::FILE* file);
    bool Commit();
    void Discard();

    LzMode m_mode;
    std::string m_path;
    std::string m_tempPath;
    std::FILE* m_file;
    bool m_initialised = false;
    bool m_whole = false;
    bool m_executable = false;

    friend std::unique_ptr<LzFile> LzOpenFile(const std::string&, LzMode, bool*);
    friend bool LzInit(LzFile&);
    friend LzStatus LzCopy(LzFile&, LzFile&);
    friend bool LzClose(std::unique_ptr<LzFile>);
};

using LzHandle = std::unique_ptr<LzFile>;

// The expansion library's own self-test: false when the library was built with another size of
// a file offset than this program uses, so that expansion would go wrong. Run it at start-up.
bool LzSelfTest();

// Opens a compressed source for reading, or creates a destination at a fresh temporary name
// beside path. Null when the file cannot be opened or created (missing, a folder, no rights);
// `notRegular`, when given, tells whether that was because path names no regular file.
LzHandle LzOpenFile(const std::string& path, LzMode mode, bool* notRegular = nullptr);

// Readies a destination for the copy; false when the handle is not an open destination.
bool LzInit(LzFile& destination);

// Expands the whole source into the destination and checks its length against the header.
LzStatus LzCopy(LzFile& source, LzFile& destination);

// Removes from `folder` the temporary files that destinations named `names` were written under
// and that no writer holds any more: what a killed run left.
void LzRemoveDebris(const std::string& folder, const std::vector<std::string>& names);

// Closes a handle. A destination that received a whole expansion is flushed to disk and renamed
// over its real name; false when that fails, and then nothing of it is left. Any other
// destination is removed, and closing it returns true.
bool LzClose(LzHandle file);

} // namespace tacticon
