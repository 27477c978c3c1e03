#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// Reads and writes whole rules files: only regular files, never a torn one, and no writer's
// change lost to another writer.
//
//  1. Only regular files are read or written. A folder gives EISDIR; a device, a pipe or a socket
//     gives kNotRegularFile, without a wait (a pipe is never read) and without an open that a
//     device could act on. A file over kMaxFileSize gives kFileTooLarge.
//  2. A write replaces the file whole: the new text goes to a temporary file in the same folder,
//     is flushed to disk, gets the old file's mode, owner (for root) and extended attributes (and
//     with them its ACLs) and is renamed over the old file. A new file gets the mode the umask
//     leaves of 0666. A write that fails removes its temporary file and leaves the old file as it
//     was. A symbolic link is followed: its target is replaced (outside Windows).
//  3. Where a rename would lose something, the text is written into the file itself instead (over
//     its old bytes, then cut to length and flushed): when the file has more than one hard link,
//     or when its folder cannot be written but the file can. A crash during that write may leave
//     the file torn; nothing else can.
//  4. Writers exclude each other: a write holds an advisory lock on the file (flock on the file
//     itself, or on its folder while the file does not exist; on Windows a named mutex of the
//     file's path) from the read it edits to the rename, waiting up to kLockWait for another
//     writer. A writer that takes no lock (a text editor, a shell) is caught by the file's stamp,
//     checked just before the rename, and outside Windows by two looks after it, as late as the
//     write allows: the old file's size and time (a shell that opened it before the rename may
//     write to it after), and the file at the name (another program may rename its own over the
//     new one). On a change the write gives kFileChanged and the edit is made again: on the new
//     text, or on the old file's text joined with what was added to the new file meanwhile. Such
//     a change is lost only when it comes after the last look through a handle opened before it.
//  5. Temporary files are named ".tacticon-" and six letters or digits, short enough for any name
//     of the rules file, and are locked by their writer. One older than kDebrisAge whose lock is
//     free is what a killed writer left; the next write in that folder removes it.
//  6. A file nobody may write (on Windows: one with the read-only attribute) is refused with
//     EACCES, even for a user the system would let replace it.

// Our own refusals, next to the system's error numbers.
inline constexpr int kNotRegularFile = 1001; // a device, a pipe, a socket
inline constexpr int kFileTooLarge = 1002;   // over kMaxFileSize
inline constexpr int kUtf16File = 1003;      // refused for writing: the game reads 8-bit text
inline constexpr int kFileChanged = 1004;    // changed by another program: read and edit again

// What a UTF-16 file is told, on reading and on a refused write.
inline constexpr const char* kUtf16Message =
    "UTF-16 files are not read by the game; save it as plain text";

inline constexpr std::uint64_t kMaxFileSize = 256u << 20;
inline constexpr std::chrono::seconds kLockWait{10};
inline constexpr std::chrono::seconds kDebrisAge{60};

// The message of one of the refusals above (EISDIR counts as one), followed by " - " and the
// path: "Not a regular file - PATH". Empty for any other error number.
std::string FileRefusalText(int error, const std::string& path);

// What an error number of these reads and writes means, in words a user can act on: our own
// refusals ("not a regular file", "larger than 256 MB"), the lock's time-out ("another program
// holds the file: tried for 10 s"), a file size limit, else the system's own text
// ("Permission denied"). Never "Unknown error".
std::string ErrorWords(int error);

// The identity and state of a file (device, file number, size, modification and change times, or
// on Windows the volume, file index, size, write and creation times), to tell whether it changed.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtimeNs = 0, ctimeNs = 0;
    bool exists = false;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// The whole file into `text`, and the stamp of the bytes read into `stamp` when given; 0 on
// success, else the error number (rule 1).
int ReadWholeFile(const std::string& path, std::string& text, FileStamp* stamp = nullptr);

// The start of a file ReadWholeFile would read: blocks of 64 KiB are added to `text` until
// `enough` says so (given the text read so far) or the file ends. 0, or the error (rule 1).
int ReadFileStart(const std::string& path, std::string& text,
                  const std::function<bool(std::string_view)>& enough);

// Whether `path` names a file ReadWholeFile would read: 0, or its error, without reading it.
int CheckRegularFile(const std::string& path);

// One change of a file under the writers' lock (rule 4): Begin takes the lock, Read gives the
// text, Commit puts the new text in place. The lock goes with the object.
class FileChange {
public:
    FileChange() = default;
    ~FileChange();
    FileChange(const FileChange&) = delete;
    FileChange& operator=(const FileChange&) = delete;

    // Takes the lock of `path`; 0, or the error (rule 1, EAGAIN when another writer holds the
    // lock for longer than kLockWait). `flush` off skips the flushes to disk (benchmarks only).
    int Begin(const std::string& path, bool flush = true);
    // The file as the lock found it; `exists` is false for a file still to be made.
    const FileStamp& Stamp() const { return m_stamp; }
    // The file's text; 0 or the error (rule 1). A file still to be made reads as empty.
    int Read(std::string& text);
    // Puts `text` in place of the file (rules 2 and 3). With `check`, first checks that the file
    // is still as Stamp() says; when it is not, the lock is taken again and kFileChanged comes
    // back: read and edit again. kFileChanged also comes when the old file changed after the
    // check, in time to be lost by the rename: the text is in place then, and the next Read gives
    // the old file's new text, followed by what another program added to the new file since, to
    // edit again. It comes too when another program's file took the name after the rename: read
    // and edit that. After kLockWait of such changes it gives EAGAIN.
    int Commit(const std::string& text, bool check = true);

private:
    int Lock();
    void Unlock();
    // After the file moved under this writer: the lock taken again, and kFileChanged.
    int Relock();
    // The file changed before the rename: kFileChanged with the late parts kept while the file
    // locked is still at the name, else Relock().
    int Changed();
    int ReadLate(std::string& text);
    int WriteInPlace(const std::string& text, bool check);

    std::string m_path;       // the file written: a symbolic link's target
    std::string m_folder;     // its folder
    std::string m_name;       // its name in the folder
    std::intptr_t m_dir = -1; // the folder, held open (outside Windows)
    std::intptr_t m_lock = -1;
    // After the file replaced by a rename changed in time to be lost by it (outside Windows):
    // the files whose bytes the next Read joins, each from an offset to its end, before the
    // locked file's own bytes from m_lateFrom on (what another program added to it).
    struct LatePart {
        std::intptr_t fd = -1;
        std::uint64_t from = 0, end = 0;
    };
    std::vector<LatePart> m_lateParts;
    std::uint64_t m_lateFrom = 0;
    std::uint64_t m_links = 0;
    unsigned m_mode = 0;
    unsigned m_owner = 0, m_group = 0;
    FileStamp m_stamp;
    bool m_flush = true;
    std::chrono::steady_clock::time_point m_began;
};

// Tests only: called right before the rename that puts a new file in place, after the last look
// at the old one, to stand for another program's change in that moment. Empty: none.
void SetBeforeRenameHook(std::function<void()> hook);
// Tests only: called right after that rename, before the looks that follow it, to stand for
// another program's change of the old file (through a handle it opened before the rename) or of
// the new one in that moment. Empty: none.
void SetAfterRenameHook(std::function<void()> hook);

// Edits a file under the writers' lock: gives `edit` its text (empty for a missing file, and
// `exists` false) to change in place, and writes the result, reading and editing again when
// another program changed the file in between. `edit` gives 0 or an error number (then nothing
// is written); a text left as it was writes nothing. 0 on success, else the error number.
int EditFile(const std::string& path,
             const std::function<int(std::string& text, bool exists)>& edit, bool flush = true);

// Replaces a file's whole text under the writers' lock (rules 2 to 4). 0 on success, else the
// error number. `flush` off skips the flushes to disk (benchmarks only).
int ReplaceFile(const std::string& path, const std::string& text, bool flush = true);

} // namespace tacticon
