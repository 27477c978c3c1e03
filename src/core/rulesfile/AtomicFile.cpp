// The POSIX side of whole-file reads and replaces.
#ifndef _WIN32

#include "core/rulesfile/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tacticon {

namespace {

constexpr std::string_view kTempMark = ".tacticon-";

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

// Removes temporary files of this name whose writer process no longer exists.
void RemoveDebris(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = "." + name + std::string(kTempMark);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate.substr(0, prefix.size()) != prefix)
            continue;
        const std::string rest(candidate.substr(prefix.size()));
        char* endPtr = nullptr;
        const long pid = std::strtol(rest.c_str(), &endPtr, 10);
        if (pid <= 0 || endPtr == nullptr || *endPtr != '-')
            continue;
        if (static_cast<pid_t>(pid) != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH)
            unlink((folder + "/" + std::string(candidate)).c_str());
    }
    closedir(dir);
}

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

int ReadWholeFile(const std::string& path, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        return error;
    }
    text.clear();
    if (st.st_size > 0)
        text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            return error;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 0;
}

int ReplaceFile(const std::string& path, const std::string& text, bool flush) {
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return EISDIR;
        // A file nobody may write stays as it is, even for a user the system would let replace it.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return EACCES;
        if (access(target.c_str(), W_OK) != 0)
            return errno;
    } else if (errno != ENOENT) {
        return errno;
    }

    RemoveDebris(folder, name);
    std::string temp =
        folder + "/." + name + std::string(kTempMark) + std::to_string(getpid()) + "-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    auto fail = [&](int error) {
        close(fd);
        unlink(temp.c_str());
        return error;
    };
    if (const int error = WriteAll(fd, text); error != 0)
        return fail(error);
    const mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    if (fchmod(fd, mode) != 0)
        return fail(errno);
    if (exists && geteuid() == 0)
        (void)fchown(fd, old.st_uid, old.st_gid);
    if (flush && fsync(fd) != 0)
        return fail(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return error;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return error;
    }
    if (flush) {
        const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            fsync(dirFd);
            close(dirFd);
        }
    }
    return 0;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

} // namespace tacticon

#endif // !_WIN32
