// The POSIX side of whole-file reads and writes.
#ifndef _WIN32

#include "core/rulesfile/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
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
constexpr std::size_t kTempLetters = 6;
// The name of a temporary file of the versions before these (".NAME.tacticon-PID-XXXXXX").
constexpr std::string_view kOldTempMark = ".tacticon-";

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

// Opens a regular file. The name is looked at before the open, so that no device is opened (an
// open alone may act on one), and the file opened is checked again, since the name may have been
// given to another in between; the open does not wait, so a pipe swapped in never blocks it.
int OpenRegular(const std::string& path, int flags, int& fd, struct stat& st) {
    fd = -1;
    if (stat(path.c_str(), &st) != 0)
        return errno;
    if (const int refusal = Refusal(st); refusal != 0)
        return refusal;
    const int opened = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

// The whole file from its first byte, at most kMaxFileSize bytes (it may grow while it is read).
int ReadAll(int fd, std::string& text) {
    text.clear();
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size));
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

// Removes the temporary files a killed writer left in `folder` (rule 5).
void RemoveDebris(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            now - st.st_mtim.tv_sec < kDebrisAge.count())
            continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
            opened.st_ino == st.st_ino && opened.st_dev == st.st_dev)
            unlink(path.c_str());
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

// Gives `from` the name `to` only when no file has it.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // Without it a hard link does the same; a file system without them takes a plain rename.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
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

FileChange::~FileChange() {
    Unlock();
}

int FileChange::Begin(const std::string& path, bool flush) {
    Unlock();
    m_path = ResolveTarget(path);
    m_folder = FolderOf(m_path);
    m_flush = flush;
    m_began = std::chrono::steady_clock::now();
    return Lock();
}

void FileChange::Unlock() {
    if (m_lock >= 0)
        close(static_cast<int>(m_lock));
    if (m_late >= 0)
        close(static_cast<int>(m_late));
    m_lock = m_late = -1;
}

int FileChange::Lock() {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        int fd = -1;
        struct stat st {};
        int error = OpenRegular(m_path, O_RDONLY, fd, st);
        if (error == EACCES) // a file this user may write but not read
            error = OpenRegular(m_path, O_WRONLY, fd, st);
        const bool exists = error != ENOENT;
        if (!exists) {
            // No file yet: its folder is locked instead. A folder this user may not read is
            // locked by nobody; the rename that makes the file then refuses to replace one made
            // in the meantime.
            error = 0;
            fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        const bool existsNow = stat(m_path.c_str(), &current) == 0;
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

int FileChange::Read(std::string& text) {
    text.clear();
    if (m_late >= 0) {
        const int error = ReadAll(static_cast<int>(m_late), text);
        close(static_cast<int>(m_late));
        m_late = -1;
        return error;
    }
    if (!m_stamp.exists)
        return 0;
    const int fd = static_cast<int>(m_lock);
    if ((fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY)
        return EACCES;
    return ReadAll(fd, text);
}

int FileChange::Commit(const std::string& text, bool check) {
    if (m_stamp.exists) {
        if ((m_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return EACCES;
        if (access(m_path.c_str(), W_OK) != 0)
            return errno;
        if (m_links > 1) // a rename would part the file from its other names
            return WriteInPlace(text, check);
    }

    RemoveDebris(m_folder);
    // The new file starts private to its owner's class and gets the old mode once written; a new
    // file gets what the umask leaves.
    const mode_t mode = m_stamp.exists ? (m_mode & 0777) : 0666;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = m_folder + "/" + std::string(kTempPrefix) + TempLetters();
        fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (m_stamp.exists && (error == EACCES || error == EPERM))
            return WriteInPlace(text, check); // a folder this user may not write
        return error;
    }
    (void)flock(fd, LOCK_EX | LOCK_NB); // a fresh file: the lock is free
    const auto fail = [&](int error) {
        close(fd);
        unlink(temp.c_str());
        return error;
    };
    if (const int error = WriteAll(fd, text); error != 0)
        return fail(error);
    if (m_stamp.exists) {
        if (geteuid() == 0)
            (void)fchown(fd, m_owner, m_group);
        if (fchmod(fd, m_mode) != 0)
            return fail(errno);
        CopyAttributes(static_cast<int>(m_lock), fd);
    }
    if (m_flush && fsync(fd) != 0)
        return fail(errno);
    if (check && !(StampOf(m_path) == m_stamp)) {
        fail(0);
        return Relock();
    }
    const int renamed = m_stamp.exists ? (rename(temp.c_str(), m_path.c_str()) == 0 ? 0 : errno)
                                       : RenameNoReplace(temp, m_path);
    if (renamed != 0) {
        fail(0);
        return renamed == EEXIST && !m_stamp.exists ? Relock() : renamed;
    }
    if (m_flush)
        SyncFolder(m_folder);
    // A writer without the lock may have written to the old file after the check, or through a
    // handle it opened before the rename: then its text is read and edited again.
    struct stat old {};
    const bool late = check && m_stamp.exists && fstat(static_cast<int>(m_lock), &old) == 0 &&
                      (static_cast<unsigned long long>(old.st_size) != m_stamp.size ||
                       StampFrom(old).mtimeNs != m_stamp.mtimeNs);
    // The new file is the one locked now: the temporary file's lock came with it.
    if (late)
        m_late = m_lock;
    else
        Unlock();
    m_lock = fd;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        m_stamp = StampFrom(st);
        m_links = st.st_nlink;
        m_mode = st.st_mode & 07777;
    }
    return late ? kFileChanged : 0;
}

int FileChange::WriteInPlace(const std::string& text, bool check) {
    int fd = -1;
    struct stat st {};
    if (const int error = OpenRegular(m_path, O_WRONLY, fd, st); error != 0)
        return error;
    if (st.st_dev != m_stamp.device || st.st_ino != m_stamp.inode ||
        (check && !(StampOf(m_path) == m_stamp))) {
        close(fd);
        return Relock();
    }
    const auto done = [&](int error) {
        close(fd);
        return error;
    };
#ifdef __linux__
    // The room for a longer text first: a full disk then fails before a byte changes.
    if (text.size() > static_cast<std::size_t>(st.st_size) &&
        fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
        (errno == ENOSPC || errno == EFBIG))
        return done(errno);
#endif
    if (const int error = WriteAll(fd, text); error != 0)
        return done(error);
    if (ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        return done(errno);
    if (m_flush && fsync(fd) != 0)
        return done(errno);
    if (fstat(fd, &st) == 0)
        m_stamp = StampFrom(st);
    return done(0);
}

} // namespace tacticon

#endif // !_WIN32
