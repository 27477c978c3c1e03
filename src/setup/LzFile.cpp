/*
 * Expands SZDD-packed files with libmspack and puts each result in place atomically. LzOpenFile
 * opens a source for reading, or for a destination creates an exclusive temporary file beside it;
 * LzInit marks that destination ready, and LzCopy runs the decompressor over the two open handles
 * through a custom mspack_system table, setting m_whole only on full success. LzClose then renames
 * the temporary into place when whole and deletes it otherwise. LzRemoveDebris deletes temporaries
 * of earlier runs that no writer still holds.
 */
#include "setup/LzFile.h"

#include <mspack.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tacticon {

namespace {

// libmspack reads and writes through a table of functions; ours routes its two "file names" to
// the two handles already open, so the library never opens anything by itself, and counts what
// it writes so a destination can never grow past the length its header promised.
struct LzStream;

struct LzSystem {
    mspack_system table; // first member: the library hands this pointer back to open()
    LzStream* source;
    LzStream* destination;
};

// Per-handle state LzCopy reads back after extraction: the error flags, and for the destination
// the byte limit from the header and the count written so far.
struct LzStream {
    std::FILE* file = nullptr;
    bool readError = false;
    bool writeError = false;
    bool overflow = false;
    std::uint64_t limit = 0;
    std::uint64_t written = 0;
};

constexpr const char* kSourceName = "source";
constexpr const char* kDestinationName = "destination";

// Valid because SysOpen hands out LzStream pointers as mspack_file pointers; the library never
// sees a real mspack_file.
LzStream* StreamOf(mspack_file* file) {
    return reinterpret_cast<LzStream*>(file);
}

mspack_file* SysOpen(mspack_system* self, const char* filename, int mode) {
    auto* system = reinterpret_cast<LzSystem*>(self);
    // Only the two fixed names in their matching modes open; the destination opens only once
    // LzCopy has set it after reading the header, so an earlier write open fails.
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(filename, kSourceName) == 0) {
        return reinterpret_cast<mspack_file*>(system->source);
    }
    if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(filename, kDestinationName) == 0 &&
        system->destination != nullptr) {
        return reinterpret_cast<mspack_file*>(system->destination);
    }
    return nullptr;
}

void SysClose(mspack_file* /*file*/) {} // the handles outlive the library's use of them

// A short read without ferror is end of file and returns the smaller count; a negative count is
// refused.
int SysRead(mspack_file* file, void* buffer, int bytes) {
    LzStream* stream = StreamOf(file);
    if (bytes < 0) {
        return -1;
    }
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(bytes), stream->file);
    if (got < static_cast<std::size_t>(bytes) && std::ferror(stream->file)) {
        stream->readError = true;
        return -1;
    }
    return static_cast<int>(got);
}

int SysWrite(mspack_file* file, void* buffer, int bytes) {
    LzStream* stream = StreamOf(file);
    if (bytes < 0) {
        return -1;
    }
    const auto count = static_cast<std::uint64_t>(bytes);
    // Example: with limit 1000 and 900 written, a 200-byte write is refused whole and flags
    // overflow, which LzCopy reports as Corrupt.
    if (stream->written + count > stream->limit) {
        stream->overflow = true;
        return -1;
    }
    if (std::fwrite(buffer, 1, count, stream->file) != count) {
        stream->writeError = true;
        return -1;
    }
    stream->written += count;
    return bytes;
}

// mspack's seek modes map to stdio's; any mode other than CUR or END seeks from the start.
int SysSeek(mspack_file* file, off_t offset, int mode) {
    int whence = SEEK_SET;
    if (mode == MSPACK_SYS_SEEK_CUR) {
        whence = SEEK_CUR;
    } else if (mode == MSPACK_SYS_SEEK_END) {
        whence = SEEK_END;
    }
#ifdef _WIN32
    return _fseeki64(StreamOf(file)->file, offset, whence) == 0 ? 0 : -1;
#else
    return fseeko(StreamOf(file)->file, offset, whence) == 0 ? 0 : -1;
#endif
}

off_t SysTell(mspack_file* file) {
#ifdef _WIN32
    return static_cast<off_t>(_ftelli64(StreamOf(file)->file));
#else
    return ftello(StreamOf(file)->file);
#endif
}

void SysMessage(mspack_file* /*file*/, const char* /*format*/, ...) {}

void* SysAlloc(mspack_system* /*self*/, std::size_t bytes) {
    return std::malloc(bytes);
}

void SysFree(void* pointer) {
    std::free(pointer);
}

// The table's copy takes the source first while memmove takes the destination first, hence the
// swapped arguments.
void SysCopy(void* from, void* to, std::size_t bytes) {
    std::memmove(to, from, bytes);
}

constexpr const char* kTempMark = ".setup-";
constexpr std::size_t kTempLetters = 8;
constexpr const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Eight picks from 36 characters; the generator is seeded once per process from random_device and
// shared by every call.
std::string TempNameBeside(const std::string& path) {
    static std::mt19937 generator{std::random_device{}()};
    // 0 to 35 index the 36 digits and letters of kDigits, never its terminator.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string suffix;
    for (std::size_t i = 0; i < kTempLetters; ++i) {
        suffix += kDigits[pick(generator)];
    }
    return path + kTempMark + suffix;
}

// Whether `name` is `destination` followed by the mark and the letters of a temporary name.
bool IsTempNameOf(const std::string& name, const std::string& destination) {
    // Example: for "a.exe" a match is "a.exe.setup-" followed by exactly eight characters from
    // kDigits; an uppercase letter or a ninth character fails.
    const std::string prefix = destination + kTempMark;
    if (name.size() != prefix.size() + kTempLetters ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return name.find_first_not_of(kDigits, prefix.size()) == std::string::npos;
}

// Whether an existing `path` is something other than a regular file.
bool IsOtherThanRegularFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A status error or a missing path answers false, so only something that exists and is not
    // regular is refused.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// Opens a regular file for reading without waiting: the name is looked at first, so no device is
// opened, and the file opened is checked again.
std::FILE* OpenRegularForReading(const std::string& path, bool& notRegular) {
    notRegular = IsOtherThanRegularFile(path);
    if (notRegular) {
        return nullptr;
    }
#ifdef _WIN32
    return std::fopen(path.c_str(), "rb");
#else
    // O_NONBLOCK keeps a FIFO put at the name after the check from blocking the open; fstat then
    // checks the descriptor itself, and the status flags are cleared back to blocking before
    // fdopen.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    notRegular = fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
    std::FILE* file = notRegular || fcntl(fd, F_SETFL, 0) != 0 ? nullptr : fdopen(fd, "rb");
    // On any failure after open the descriptor is closed here; once fdopen succeeds the FILE owns
    // it.
    if (file == nullptr) {
        close(fd);
    }
    return file;
#endif
}

// Locks a temporary file for as long as its writer holds it open (on Windows, holding it open
// is enough: nobody can delete it meanwhile).
void LockWhileOpen([[maybe_unused]] std::FILE* file) {
#ifndef _WIN32
    (void)flock(fileno(file), LOCK_EX | LOCK_NB);
#endif
}

// fflush moves stdio's buffer to the system and _commit or fsync moves it to the disk; Commit
// renames only after this succeeds, so the final name never holds unflushed data.
bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Execute bits follow read bits: owner always, group and others only where they can read. Example:
// rw-r----- becomes rwxr-x---.
void AddExecutePermission(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::perms current = fs::status(path, error).permissions();
    if (error) {
        return;
    }
    fs::perms extra = fs::perms::owner_exec;
    if ((current & fs::perms::group_read) != fs::perms::none) {
        extra |= fs::perms::group_exec;
    }
    if ((current & fs::perms::others_read) != fs::perms::none) {
        extra |= fs::perms::others_exec;
    }
    fs::permissions(path, extra, fs::perm_options::add, error);
}

} // namespace

LzFile::LzFile(LzMode mode, std::string path, std::string tempPath, std::FILE* file)
    : m_mode(mode), m_path(std::move(path)), m_tempPath(std::move(tempPath)), m_file(file) {}

// A created file that LzClose did not commit is discarded here, deleting its temporary; after
// Commit m_file is null and the temporary path empty, so Discard does nothing.
LzFile::~LzFile() {
    if (m_mode == LzMode::Create) {
        Discard();
    } else if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

// Steps in order: flush and close (both must succeed), add execute bits if asked, rename over
// m_path; any failure removes the temporary, so the destination is never left half written.
bool LzFile::Commit() {
    bool kept = FlushToDisk(m_file);
    // fclose runs even when the flush failed, so the handle is closed either way.
    kept = std::fclose(m_file) == 0 && kept;
    m_file = nullptr;
    if (kept && m_executable) {
        AddExecutePermission(m_tempPath);
    }
    if (kept) {
        std::error_code error;
        std::filesystem::rename(m_tempPath, m_path, error);
        kept = !error;
    }
    if (!kept) {
        std::error_code ignored;
        std::filesystem::remove(m_tempPath, ignored);
    }
    m_tempPath.clear();
    return kept;
}

void LzFile::Discard() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_tempPath, ignored);
        m_tempPath.clear();
    }
}

bool LzSelfTest() {
    int result = MSPACK_ERR_OK;
    // The macro writes its verdict into result, which stays MSPACK_ERR_OK only when the library's
    // build matches this program's.
    MSPACK_SYS_SELFTEST(result);
    return result == MSPACK_ERR_OK;
}

// notRegular, if given, is set on every path: true only when the name exists and is not a regular
// file.
LzHandle LzOpenFile(const std::string& path, LzMode mode, bool* notRegular) {
    bool refused = false;
    if (notRegular != nullptr) {
        *notRegular = false;
    }
    if (mode == LzMode::Read) {
        std::FILE* file = OpenRegularForReading(path, refused);
        if (notRegular != nullptr) {
            *notRegular = refused;
        }
        if (file == nullptr) {
            return nullptr;
        }
        return LzHandle(new LzFile(mode, path, std::string(), file));
    }
    // The name would be given to the expansion: a folder, a device or a pipe of that name stays.
    if (IsOtherThanRegularFile(path)) {
        if (notRegular != nullptr) {
            *notRegular = true;
        }
        return nullptr;
    }
    // A fresh name each time ("x": fail if it exists), so a leftover of a killed run or another
    // user's file is never overwritten.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Up to 16 random names are tried; only EEXIST retries, and any other fopen error gives up
        // at once.
        std::string tempPath = TempNameBeside(path);
        std::FILE* file = std::fopen(tempPath.c_str(), "wbx");
        if (file != nullptr) {
            // The lock lets LzRemoveDebris in another run tell a temporary still being written
            // from a leftover.
            LockWhileOpen(file);
            return LzHandle(new LzFile(mode, path, std::move(tempPath), file));
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

// Must run before LzCopy, which refuses a destination not initialised; clearing m_whole means
// LzClose discards until a copy succeeds.
bool LzInit(LzFile& destination) {
    if (destination.m_mode != LzMode::Create || destination.m_file == nullptr) {
        return false;
    }
    destination.m_initialised = true;
    destination.m_whole = false;
    return true;
}

LzStatus LzCopy(LzFile& source, LzFile& destination) {
    if (source.m_mode != LzMode::Read || source.m_file == nullptr ||
        destination.m_mode != LzMode::Create || destination.m_file == nullptr ||
        !destination.m_initialised) {
        return LzStatus::NotOpen;
    }
    // m_whole is cleared first so any early return leaves the destination to be discarded.
    destination.m_whole = false;
    // Rewinding lets the same source be copied more than once.
    if (std::fseek(source.m_file, 0, SEEK_SET) != 0) {
        return LzStatus::ReadFailed;
    }

    LzStream in;
    in.file = source.m_file;
    LzStream out;
    out.file = destination.m_file;
    LzSystem system{};
    system.table.open = SysOpen;
    system.table.close = SysClose;
    system.table.read = SysRead;
    system.table.write = SysWrite;
    system.table.seek = SysSeek;
    system.table.tell = SysTell;
    system.table.message = SysMessage;
    system.table.alloc = SysAlloc;
    system.table.free = SysFree;
    system.table.copy = SysCopy;
    system.table.null_ptr = nullptr;
    system.source = &in;
    system.destination = nullptr; // not writable until the header has been read

    msszdd_decompressor* expander = mspack_create_szdd_decompressor(&system.table);
    if (expander == nullptr) {
        return LzStatus::ReadFailed;
    }
    LzStatus status = LzStatus::Ok;
    msszddd_header* header = expander->open(expander, kSourceName);
    if (header == nullptr) {
        // A null header without a read error means the source is not in this format.
        status = in.readError ? LzStatus::ReadFailed : LzStatus::NotCompressed;
    } else if (header->format != MSSZDD_FMT_NORMAL) {
        // The QBasic variant is not what the compress tool writes.
        status = LzStatus::NotCompressed;
    } else if ((static_cast<std::uint64_t>(header->length) & 0xFFFFFFFFu) == 0) {
        // A header length of zero in its low 32 bits is reported as Empty and nothing is
        // extracted.
        status = LzStatus::Empty;
    } else {
        // The header's length caps what SysWrite lets through, so data expanding past it ends in
        // overflow.
        out.limit = static_cast<std::uint64_t>(header->length) & 0xFFFFFFFFu;
        system.destination = &out;
        const int error = expander->extract(expander, header, kDestinationName);
        // Causes are checked in this order (source read error, overflow, write or open failure,
        // any other library error), so one status wins when several flags are set.
        if (in.readError) {
            status = LzStatus::ReadFailed;
        } else if (out.overflow) {
            status = LzStatus::Corrupt;
        } else if (out.writeError || error == MSPACK_ERR_WRITE || error == MSPACK_ERR_OPEN) {
            status = LzStatus::WriteFailed;
        } else if (error != MSPACK_ERR_OK) {
            status = LzStatus::Corrupt;
        } else if (out.written < out.limit) {
            // The library stops quietly where the data ends; the header says how much to expect.
            status = LzStatus::Truncated;
        }
    }
    // close must release the header before the decompressor is destroyed.
    if (header != nullptr) {
        expander->close(expander, header);
    }
    mspack_destroy_szdd_decompressor(expander);
    // Only Ok marks the destination whole for LzClose to commit.
    destination.m_whole = status == LzStatus::Ok;
    return status;
}

// Removes only regular, non-symlink files named like a temporary of one of names; on POSIX a file
// is unlinked only when an exclusive lock can be taken, so a temporary whose writer still holds
// its lock stays.
void LzRemoveDebris(const std::string& folder, const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        bool ours = false;
        for (const std::string& destination : names) {
            ours = ours || IsTempNameOf(name, destination);
        }
        if (!ours || !it->is_regular_file(error) || it->is_symlink(error)) {
            continue;
        }
        const std::string path = it->path().string();
#ifdef _WIN32
        std::error_code ignored;
        fs::remove(path, ignored); // fails while its writer holds it open
#else
        // O_NOFOLLOW refuses a symlink put at the name after the check.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                unlink(path.c_str());
            }
            close(fd);
        }
#endif
    }
}

// Takes ownership: a null handle and a read handle give true at once. A created file is committed
// only when the last LzCopy marked it whole; otherwise its temporary is deleted and the answer is
// still true.
bool LzClose(LzHandle file) {
    if (!file) {
        return true;
    }
    if (file->m_mode == LzMode::Read) {
        return true; // the destructor closes it
    }
    if (file->m_whole) {
        return file->Commit();
    }
    file->Discard();
    return true;
}

} // namespace tacticon
