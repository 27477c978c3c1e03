// The Windows side of whole-file reads and replaces. Paths are narrow strings in the system's
// ANSI code page, as the windows hand them over, so the "A" functions take them as they are.
#ifdef _WIN32

#include "core/rulesfile/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <windows.h> maps ReplaceFile to its ANSI or wide function; ours keeps its own name.
#undef ReplaceFile

namespace tacticon {

namespace {

constexpr std::string_view kTempMark = ".tacticon-";

// The error number of the calling thread's last Windows error.
int LastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

std::string FolderOf(const std::string& path) {
    const auto separator = LastSeparator(path);
    if (separator == std::string::npos)
        return ".";
    // "C:\rules.ini" lives in "C:\", not in "C:".
    if (separator == 0 || (separator == 2 && path[1] == ':'))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string NameOf(const std::string& path) {
    const auto separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + name;
    return folder + "\\" + name;
}

// True when no process with this id is running any more.
bool ProcessIsGone(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return gone;
}

// Removes temporary files of this name whose writer process no longer exists.
void RemoveDebris(const std::string& folder, const std::string& name) {
    const std::string prefix = "." + name + std::string(kTempMark);
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(Join(folder, prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string candidate(found.cFileName);
        if (candidate.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = candidate.substr(prefix.size());
        char* endPtr = nullptr;
        const unsigned long pid = std::strtoul(rest.c_str(), &endPtr, 10);
        if (pid == 0 || endPtr == nullptr || *endPtr != '-')
            continue;
        if (pid != GetCurrentProcessId() && ProcessIsGone(pid))
            DeleteFileA(Join(folder, candidate).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

int WriteAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr))
            return LastError();
        done += written;
    }
    return 0;
}

} // namespace

int ReadWholeFile(const std::string& path, std::string& text) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    // Other programs (the game, a text editor) may hold the file open, even to replace it.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastError();
    text.clear();
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        text.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            const int error = LastError();
            CloseHandle(file);
            return error;
        }
        if (n == 0)
            break;
        text.append(buffer, n);
    }
    CloseHandle(file);
    return 0;
}

int ReplaceFile(const std::string& path, const std::string& text, bool flush) {
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);

    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return EISDIR;
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return EACCES;
    } else if (const int error = LastError(); error != ENOENT) {
        return error;
    }

    RemoveDebris(folder, name);
    static std::atomic<unsigned> s_counter{0};
    std::string temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = Join(folder, "." + name + std::string(kTempMark) +
                                std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(GetTickCount64() & 0xFFFFFF) + "-" +
                                std::to_string(s_counter++));
        file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return LastError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return EEXIST;
    auto fail = [&](int error) {
        CloseHandle(file);
        DeleteFileA(temp.c_str());
        return error;
    };
    if (const int error = WriteAll(file, text); error != 0)
        return fail(error);
    if (flush && !FlushFileBuffers(file))
        return fail(LastError());
    CloseHandle(file);
    // The old file's attributes (hidden, archive) go with the new one.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(temp.c_str(), attributes);
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (flush ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExA(temp.c_str(), path.c_str(), flags)) {
        const int error = LastError();
        DeleteFileA(temp.c_str());
        return error;
    }
    return 0;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    // No access rights asked: only the file's information is read, whoever holds it open.
    HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!ok)
        return stamp;
    auto join = [](DWORD high, DWORD low) {
        return (static_cast<unsigned long long>(high) << 32) | low;
    };
    // File times count 100-nanosecond steps.
    auto nanoseconds = [&](const FILETIME& time) {
        return static_cast<long long>(join(time.dwHighDateTime, time.dwLowDateTime)) * 100;
    };
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = join(info.nFileIndexHigh, info.nFileIndexLow);
    stamp.size = join(info.nFileSizeHigh, info.nFileSizeLow);
    stamp.mtimeNs = nanoseconds(info.ftLastWriteTime);
    stamp.ctimeNs = nanoseconds(info.ftCreationTime);
    return stamp;
}

} // namespace tacticon

#endif // _WIN32
