// The POSIX side of whole-file reads and writes.
#ifndef _WIN32

#include "core/rulesfile/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#ifdef __linux__
#include <sys/random.h>
#include <sys/xattr.h>
#endif

namespace tacticon {

namespace {

constexpr std::string_view kTempPrefix = ".tacticon-";
// The old bytes of a file written in place, until the new ones are: not debris, since a crash in
// the middle leaves them as the way back.
constexpr std::string_view kBackupPrefix = ".tacticon-backup-";
constexpr std::size_t kTempLetters = 6;
// The name of a temporary file of the versions before these (".NAME.tacticon-PID-XXXXXX").
constexpr std::string_view kOldTempMark = ".tacticon-";

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder is held open by a handle that needs no right to list it, and every name in it is
// opened relative to that handle: a path near the system's limit still leaves room for the
// temporary file's name beside it.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// A size limit (ulimit -f) would end the process with SIGXFSZ at the first byte past it; ignored,
// the write fails with EFBIG like any failed write instead.
void IgnoreFileSizeSignal() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

std::function<void()>& BeforeRenameHook() {
    static std::function<void()> s_hook;
    return s_hook;
}

std::function<void()>& AfterRenameHook() {
    static std::function<void()> s_hook;
    return s_hook;
}

// Follows symbolic links so that the link stays and its target is replaced.
std::string ResolveTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 32; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n < 0)
            return current;
        std::string target(buffer, static_cast<std::size_t>(n));
        if (target.empty() || target[0] != '/')
            target = FolderOf(current) + "/" + target;
        current = target;
    }
    return current;
}

FileStamp StampFrom(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

int Refusal(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return kNotRegularFile;
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileSize)
        return kFileTooLarge;
    return 0;
}

// Opens a regular file (`name` relative to the folder `dir`, or AT_FDCWD). The name is looked at
// before the open, so that no device is opened (an open alone may act on one), and the file
// opened is checked again, since the name may have been given to another in between; the open
// does not wait, so a pipe swapped in never blocks it.
int OpenRegularAt(int dir, const char* name, int flags, int& fd, struct stat& st) {
    fd = -1;
    if (fstatat(dir, name, &st, 0) != 0)
        return errno;
    if (const int refusal = Refusal(st); refusal != 0)
        return refusal;
    const int opened = openat(dir, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0)
        return errno == ENXIO ? kNotRegularFile : errno; // a pipe without a reader
    int refusal = fstat(opened, &st) == 0 ? Refusal(st) : errno;
    if (refusal == 0 && fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0)
        refusal = errno;
    if (refusal != 0) {
        close(opened);
        return refusal;
    }
    fd = opened;
    return 0;
}

int OpenRegular(const std::string& path, int flags, int& fd, struct stat& st) {
    return OpenRegularAt(AT_FDCWD, path.c_str(), flags, fd, st);
}

FileStamp StampAt(int dir, const std::string& name) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, 0) != 0)
        return FileStamp{};
    return StampFrom(st);
}

constexpr std::size_t kEditRoom = 64 << 10;

// The whole file from its first byte, at most kMaxFileSize bytes (it may grow while it is read).
int ReadAll(int fd, std::string& text) {
    text.clear();
    struct stat st {};
    // Room for the file and a little more: an edit that makes it longer then needs no second
    // copy of the whole text.
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size) + kEditRoom);
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > kMaxFileSize)
            return kFileTooLarge;
    }
}

// Appends the bytes of the file from `from` to its end to `text`; `end` becomes the offset after
// the last byte read.
int ReadFrom(int fd, std::uint64_t from, std::string& text, std::uint64_t& end) {
    char buffer[65536];
    for (end = from;;) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(end));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        text.append(buffer, static_cast<std::size_t>(n));
        end += static_cast<std::uint64_t>(n);
        if (text.size() > kMaxFileSize)
            return kFileTooLarge;
    }
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool EndsInLetters(std::string_view rest) {
    if (rest.size() != kTempLetters)
        return false;
    for (const char c : rest) {
        if (!IsLetterOrDigit(c))
            return false;
    }
    return true;
}

// ".tacticon-XXXXXX", or ".NAME.tacticon-PID-XXXXXX" of the versions before.
bool IsTemporaryName(std::string_view name) {
    if (name.starts_with(kTempPrefix))
        return EndsInLetters(name.substr(kTempPrefix.size()));
    const std::size_t mark = name.rfind(kOldTempMark);
    if (name.empty() || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return false;
    std::string_view rest = name.substr(mark + kOldTempMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return false;
    }
    return EndsInLetters(rest.substr(dash + 1));
}

std::string TempLetters() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[kTempLetters] = {};
#ifdef __linux__
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
#endif
    {
        // Each process its own sequence: children of one parent must not try the same names.
        static unsigned long long s_state = 0;
        s_state = s_state * 6364136223846793005ULL + static_cast<unsigned long long>(getpid()) +
                  static_cast<unsigned long long>(std::clock()) + 1442695040888963407ULL;
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(s_state >> (8 * i + 16));
    }
    std::string letters;
    for (const unsigned char byte : bytes)
        letters += kLetters[byte % (sizeof kLetters - 1)];
    return letters;
}

// Removes the temporary files a killed writer left in the folder `folder` (rule 5).
void RemoveDebris(int folder) {
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (fstatat(listing, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || now - st.st_mtim.tv_sec < kDebrisAge.count())
            continue;
        const int fd =
            openat(listing, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
            opened.st_ino == st.st_ino && opened.st_dev == st.st_dev)
            unlinkat(listing, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// Copies the extended attributes, and with them the ACLs, that the system lets this user set.
void CopyAttributes([[maybe_unused]] int from, [[maybe_unused]] int to) {
#ifdef __linux__
    const ssize_t size = flistxattr(from, nullptr, 0);
    if (size <= 0)
        return;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = flistxattr(from, names.data(), names.size());
    if (listed <= 0)
        return;
    names.resize(static_cast<std::size_t>(listed));
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        const ssize_t length = fgetxattr(from, name.c_str(), nullptr, 0);
        if (length < 0)
            continue;
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t got = fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got >= 0)
            (void)fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
    }
#endif
}

// Gives `from` the name `to` in the folder `dir` only when no file has it.
int RenameNoReplace(int dir, const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // Without it a hard link does the same; a file system without them takes a plain rename.
    if (linkat(dir, from.c_str(), dir, to.c_str(), 0) == 0) {
        unlinkat(dir, from.c_str(), 0);
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    return renameat(dir, from.c_str(), dir, to.c_str()) == 0 ? 0 : errno;
}

// Puts `from` in the place of `to` and, where the system can, `to` in the place of `from` in the
// same step: then the file replaced stays at hand under the name `from`. `exchanged` tells which.
int RenameOver(int dir, const std::string& from, const std::string& to, bool& exchanged) {
    exchanged = false;
#ifdef RENAME_EXCHANGE
    if (renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_EXCHANGE) == 0) {
        exchanged = true;
        return 0;
    }
#endif
    return renameat(dir, from.c_str(), dir, to.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(int folder) {
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Makes a fresh file named `prefix` and six letters in the folder `dir`, open for reading and
// writing and locked; -1 with errno set when it cannot be made.
int MakeTemporary(int dir, std::string_view prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(prefix) + TempLetters();
        const int fd =
            openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            (void)flock(fd, LOCK_EX | LOCK_NB); // a fresh file: the lock is free
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Copies `size` bytes from the start of `from` over the start of `to`; 0 or the error.
int CopyBytes(int from, int to, std::uint64_t size) {
    std::string buffer(std::min<std::uint64_t>(size, 1u << 20), '\0');
    for (std::uint64_t at = 0; at < size;) {
        const ssize_t n =
            pread(from, buffer.data(),
                  static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - at)),
                  static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? EIO : errno;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done),
                                     static_cast<off_t>(at) + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return errno;
            done += w;
        }
        at += static_cast<std::uint64_t>(n);
    }
    return 0;
}

} // namespace

int ReadWholeFile(const std::string& path, std::string& text, FileStamp* stamp) {
    int fd = -1;
    struct stat st {};
    if (const int error = OpenRegular(path, O_RDONLY, fd, st); error != 0)
        return error;
    const int error = ReadAll(fd, text);
    close(fd);
    if (stamp != nullptr)
        *stamp = StampFrom(st);
    return error;
}

int ReadFileStart(const std::string& path, std::string& text,
                  const std::function<bool(std::string_view)>& enough) {
    text.clear();
    int fd = -1;
    struct stat st {};
    if (const int error = OpenRegular(path, O_RDONLY, fd, st); error != 0)
        return error;
    char buffer[65536];
    int error = 0;
    for (off_t at = 0; !enough(text);) {
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > kMaxFileSize) {
            error = kFileTooLarge;
            break;
        }
    }
    close(fd);
    return error;
}

int CheckRegularFile(const std::string& path) {
    int fd = -1;
    struct stat st {};
    const int error = OpenRegular(path, O_RDONLY, fd, st);
    if (fd >= 0)
        close(fd);
    return error;
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return FileStamp{};
    return StampFrom(st);
}

void SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRenameHook() = std::move(hook);
}

void SetAfterRenameHook(std::function<void()> hook) {
    AfterRenameHook() = std::move(hook);
}

FileChange::~FileChange() {
    Unlock();
    if (m_dir >= 0)
        close(static_cast<int>(m_dir));
}

int FileChange::Begin(const std::string& path, bool flush) {
    Unlock();
    if (m_dir >= 0)
        close(static_cast<int>(m_dir));
    m_dir = -1;
    IgnoreFileSizeSignal();
    m_path = ResolveTarget(path);
    m_folder = FolderOf(m_path);
    m_name = NameOf(m_path);
    m_flush = flush;
    m_began = std::chrono::steady_clock::now();
    if (m_name.empty() || m_name == "." || m_name == "..")
        return EISDIR;
    const int dir = open(m_folder.c_str(), kFolderFlags);
    if (dir < 0)
        return errno;
    m_dir = dir;
    return Lock();
}

void FileChange::Unlock() {
    if (m_lock >= 0)
        close(static_cast<int>(m_lock));
    for (const LatePart& part : m_lateParts)
        close(static_cast<int>(part.fd));
    m_lateParts.clear();
    m_lateFrom = 0;
    m_lock = -1;
}

int FileChange::Lock() {
    const int dir = static_cast<int>(m_dir);
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        int fd = -1;
        struct stat st {};
        int error = OpenRegularAt(dir, m_name.c_str(), O_RDONLY, fd, st);
        if (error == EACCES) // a file this user may write but not read
            error = OpenRegularAt(dir, m_name.c_str(), O_WRONLY, fd, st);
        const bool exists = error != ENOENT;
        if (!exists) {
            // No file yet: its folder is locked instead. A folder this user may not read is
            // locked by nobody; the rename that makes the file then refuses to replace one made
            // in the meantime.
            error = 0;
            fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 && errno != EACCES)
                return errno;
        }
        if (error != 0)
            return error;
        while (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                break; // a file system without locks: the stamp still guards the write
            if (std::chrono::steady_clock::now() >= deadline) {
                close(fd);
                return EAGAIN;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(2000));
        }
        // While this writer waited, the name may have been given to another file.
        struct stat current {};
        const bool existsNow = fstatat(dir, m_name.c_str(), &current, 0) == 0;
        const int statError = errno;
        if (!existsNow && statError != ENOENT) {
            if (fd >= 0)
                close(fd);
            return statError;
        }
        if (existsNow == exists &&
            (!exists || (current.st_dev == st.st_dev && current.st_ino == st.st_ino))) {
            m_lock = fd;
            m_stamp = exists ? StampFrom(current) : FileStamp{};
            m_links = exists ? current.st_nlink : 0;
            m_mode = exists ? current.st_mode & 07777 : 0;
            m_owner = exists ? current.st_uid : 0;
            m_group = exists ? current.st_gid : 0;
            return 0;
        }
        if (fd >= 0)
            close(fd);
        if (std::chrono::steady_clock::now() >= deadline)
            return EAGAIN;
    }
}

int FileChange::Relock() {
    Unlock();
    if (std::chrono::steady_clock::now() - m_began > kLockWait)
        return EAGAIN;
    const int error = Lock();
    return error != 0 ? error : kFileChanged;
}

int FileChange::Changed() {
    if (!m_lateParts.empty() && std::chrono::steady_clock::now() - m_began <= kLockWait) {
        struct stat atName {
        }, locked{};
        if (fstatat(static_cast<int>(m_dir), m_name.c_str(), &atName, 0) == 0 &&
            fstat(static_cast<int>(m_lock), &locked) == 0 && SameFile(atName, locked))
            return kFileChanged;
    }
    return Relock();
}

int FileChange::ReadLate(std::string& text) {
    const int fd = static_cast<int>(m_lock);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return errno;
    m_stamp = StampFrom(st);
    if (static_cast<std::uint64_t>(st.st_size) < m_lateFrom) {
        // The file was written over rather than added to: its text stands alone.
        for (const LatePart& part : m_lateParts)
            close(static_cast<int>(part.fd));
        m_lateParts.clear();
        m_lateFrom = 0;
        return ReadAll(fd, text);
    }
    for (LatePart& part : m_lateParts) {
        if (const int error = ReadFrom(static_cast<int>(part.fd), part.from, text, part.end);
            error != 0)
            return error;
    }
    std::uint64_t end = 0;
    return ReadFrom(fd, m_lateFrom, text, end);
}

int FileChange::Read(std::string& text) {
    text.clear();
    if (!m_lateParts.empty())
        return ReadLate(text);
    if (!m_stamp.exists)
        return 0;
    const int fd = static_cast<int>(m_lock);
    if ((fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY)
        return EACCES;
    return ReadAll(fd, text);
}

int FileChange::Commit(const std::string& text, bool check) {
    const int dir = static_cast<int>(m_dir);
    if (m_stamp.exists) {
        if ((m_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return EACCES;
        if (faccessat(dir, m_name.c_str(), W_OK, 0) != 0)
            return errno;
        if (m_links > 1) // a rename would part the file from its other names
            return WriteInPlace(text, check);
    }

    RemoveDebris(dir);
    // The new file starts private to its owner's class and gets the old mode once written; a new
    // file gets what the umask leaves.
    const mode_t mode = m_stamp.exists ? (m_mode & 0777) : 0666;
    std::string temp;
    const int fd = MakeTemporary(dir, kTempPrefix, mode, temp);
    if (fd < 0) {
        const int error = errno;
        if (m_stamp.exists && (error == EACCES || error == EPERM))
            return WriteInPlace(text, check); // a folder this user may not write
        return error;
    }
    const auto fail = [&](int error) {
        close(fd);
        unlinkat(dir, temp.c_str(), 0);
        return error;
    };
    if (m_stamp.exists) {
        // A new file belongs to its writer: one that cannot be given the old file's owner and
        // group (another user's file this user may write) would take the file from its owner,
        // so the text goes into the file itself instead.
        struct stat made {};
        if (fstat(fd, &made) != 0)
            return fail(errno);
        if ((made.st_uid != m_owner || made.st_gid != m_group) &&
            fchown(fd, m_owner, m_group) != 0) {
            fail(0);
            return WriteInPlace(text, check);
        }
    }
    if (const int error = WriteAll(fd, text); error != 0)
        return fail(error);
    if (m_stamp.exists) {
        if (fchmod(fd, m_mode) != 0)
            return fail(errno);
        CopyAttributes(static_cast<int>(m_lock), fd);
    }
    if (m_flush && fsync(fd) != 0)
        return fail(errno);
    // The last look at the file before it is replaced: its size and time as the lock found them.
    if (check && !(StampAt(dir, m_name) == m_stamp)) {
        fail(0);
        return Changed();
    }
    struct stat written {};
    if (fstat(fd, &written) != 0)
        return fail(errno);
    if (BeforeRenameHook())
        BeforeRenameHook()();
    bool exchanged = false;
    const int renamed = m_stamp.exists ? RenameOver(dir, temp, m_name, exchanged)
                                       : RenameNoReplace(dir, temp, m_name);
    if (renamed != 0) {
        fail(0);
        return renamed == EEXIST && !m_stamp.exists ? Relock() : renamed;
    }
    // The file replaced, when the exchange kept it at hand: another program's file put at the
    // name after the last look is read and edited again; the old file itself goes.
    int displaced = -1;
    if (exchanged) {
        struct stat put {};
        if (fstatat(dir, temp.c_str(), &put, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(put.st_mode) &&
            (put.st_dev != m_stamp.device || put.st_ino != m_stamp.inode)) {
            // It goes back to the name at once, before another program reads the new file there
            // and builds on it without that program's change, and is edited like any file.
            bool exchangedBack = false;
            (void)RenameOver(dir, temp, m_name, exchangedBack);
            struct stat back {};
            if (exchangedBack && fstatat(dir, temp.c_str(), &back, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFile(back, written)) {
                fail(0);
                return Relock();
            }
            if (exchangedBack) // yet another file took the name meanwhile: as it was, then
                (void)RenameOver(dir, temp, m_name, exchangedBack);
            displaced = openat(dir, temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }
        unlinkat(dir, temp.c_str(), 0);
    }
    if (m_flush)
        SyncFolder(dir);
    if (AfterRenameHook())
        AfterRenameHook()();
    // The look after the rename, as late as it can be: a writer without the lock may have written
    // to the old file after the last look, or through a handle it opened before the rename (and
    // so may have written to a file replaced before it). Its text is then joined and edited again.
    bool changed = false;
    if (check && m_stamp.exists) {
        struct stat old {};
        changed = fstat(static_cast<int>(m_lock), &old) == 0 &&
                  (static_cast<unsigned long long>(old.st_size) != m_stamp.size ||
                   StampFrom(old).mtimeNs != m_stamp.mtimeNs);
        for (const LatePart& part : m_lateParts) {
            struct stat st {};
            if (fstat(static_cast<int>(part.fd), &st) == 0 &&
                static_cast<std::uint64_t>(st.st_size) != part.end)
                changed = true;
        }
    }
    const bool late = displaced >= 0 || changed;
    // The new file is the one locked now: the temporary file's lock came with it.
    if (displaced >= 0) {
        Unlock();
        m_lateParts.push_back(LatePart{displaced, 0, 0});
    } else if (changed) {
        m_lateParts.push_back(LatePart{m_lock, m_lateFrom, 0});
    } else {
        Unlock();
    }
    m_lock = fd;
    m_lateFrom = late ? text.size() : 0;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        m_stamp = StampFrom(st);
        // Another program added to the new file already: a stamp the file no longer has, so
        // that a text kept of this write is not taken for the file's.
        if (st.st_size != written.st_size || StampFrom(st).mtimeNs != StampFrom(written).mtimeNs) {
            m_stamp.size = static_cast<unsigned long long>(written.st_size);
            m_stamp.mtimeNs = StampFrom(written).mtimeNs - 1;
        }
        m_links = st.st_nlink;
        m_mode = st.st_mode & 07777;
        m_owner = st.st_uid;
        m_group = st.st_gid;
    }
    if (late)
        return kFileChanged;
    // Another program's file renamed over this one after the rename (sed -i that read the old
    // text): the edit is made again on it; where its text has the edit already, nothing changes.
    struct stat atName {};
    if (check && fstatat(dir, m_name.c_str(), &atName, 0) == 0 && !SameFile(atName, st))
        return Relock();
    return 0;
}

int FileChange::WriteInPlace(const std::string& text, bool check) {
    const int dir = static_cast<int>(m_dir);
    int fd = -1;
    struct stat st {};
    int error = OpenRegularAt(dir, m_name.c_str(), O_RDWR, fd, st);
    const bool readable = error != EACCES;
    if (!readable) // a file this user may write but not read: nothing to keep a copy of
        error = OpenRegularAt(dir, m_name.c_str(), O_WRONLY, fd, st);
    if (error != 0)
        return error;
    if (st.st_dev != m_stamp.device || st.st_ino != m_stamp.inode ||
        (check && !(StampAt(dir, m_name) == m_stamp))) {
        close(fd);
        return Relock();
    }
    const auto oldSize = static_cast<std::uint64_t>(st.st_size);
    std::string newName, backupName, oldText;
    int newFd = -1, backupFd = -1;
    const auto done = [&](int result) {
        for (auto* each : {&newFd, &backupFd}) {
            if (*each >= 0)
                close(*each);
        }
        if (newFd >= 0)
            unlinkat(dir, newName.c_str(), 0);
        if (backupFd >= 0 && result != EIO)
            unlinkat(dir, backupName.c_str(), 0);
        close(fd);
        return result;
    };
    // The new text first, whole and flushed, in a file of its own: a size limit or a full disk
    // stops the write here, before a byte of the file changes.
    newFd = MakeTemporary(dir, kTempPrefix, 0600, newName);
    if (newFd >= 0) {
        if (const int failed = WriteAll(newFd, text); failed != 0)
            return done(failed);
        if (m_flush && fsync(newFd) != 0)
            return done(errno);
    }
    // Then the old bytes, kept until the new text is in place: beside the file where the folder
    // can be written (left there by a crash, ".tacticon-backup-" and six letters), else in memory.
    if (readable) {
        backupFd = MakeTemporary(dir, kBackupPrefix, 0600, backupName);
        if (backupFd >= 0) {
            if (const int failed = CopyBytes(fd, backupFd, oldSize); failed != 0)
                return done(failed);
            if (m_flush && fsync(backupFd) != 0)
                return done(errno);
        } else if (const int failed = ReadAll(fd, oldText); failed != 0) {
            return done(failed);
        }
    }
#ifdef __linux__
    // The room for a longer text first: a full disk then fails before a byte changes.
    if (text.size() > oldSize &&
        fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
        (errno == ENOSPC || errno == EFBIG))
        return done(errno);
#endif
    error = WriteAll(fd, text);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        error = errno;
    if (error == 0 && m_flush && fsync(fd) != 0)
        error = errno;
    if (error != 0) {
        // The way back: the old bytes over the new ones. Should that fail too, the backup stays.
        int restored = EIO;
        if (backupFd >= 0)
            restored = CopyBytes(backupFd, fd, oldSize);
        else if (readable)
            restored = WriteAll(fd, oldText);
        if (restored == 0 && ftruncate(fd, static_cast<off_t>(oldSize)) == 0 &&
            (!m_flush || fsync(fd) == 0))
            return done(error);
        done(EIO);
        return error;
    }
    if (fstat(fd, &st) == 0)
        m_stamp = StampFrom(st);
    return done(0);
}

} // namespace tacticon

#endif // !_WIN32
