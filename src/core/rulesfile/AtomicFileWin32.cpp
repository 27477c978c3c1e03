// The Windows side of whole-file reads and writes. Paths are narrow strings in the system's
// ANSI code page, as the windows hand them over, so the "A" functions take them as they are.
#ifdef _WIN32

#include "core/rulesfile/AtomicFile.h"

#include "core/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// <windows.h> maps ReplaceFile to its ANSI or wide function; ours keeps its own name, and the
// system's is called by its ANSI name.
#undef ReplaceFile

namespace tacticon {

namespace {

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

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + name;
    return folder + "\\" + name;
}

constexpr std::string_view kTempPrefix = ".tacticon-";
constexpr std::size_t kTempLetters = 6;

// The name of the writers' lock of a file: a named mutex of the session, after a hash of the
// file's full path in lower case (Windows names ignore letter case). A file cannot be replaced on
// Windows while another program holds it open, so the file itself cannot carry the lock; a mutex
// leaves nothing behind, and the system hands on the mutex of a killed writer.
std::string LockName(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    const std::string name = length > 0 && length < sizeof full ? std::string(full, length) : path;
    unsigned long long hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ULL;
    }
    char text[40] = {};
    std::snprintf(text, sizeof text, "Local\\tacticon-%016llx", hash);
    return text;
}

unsigned long long Join64(DWORD high, DWORD low) {
    return (static_cast<unsigned long long>(high) << 32) | low;
}

// File times count 100-nanosecond steps.
long long Nanoseconds(const FILETIME& time) {
    return static_cast<long long>(Join64(time.dwHighDateTime, time.dwLowDateTime)) * 100;
}

FileStamp StampFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = Join64(info.nFileIndexHigh, info.nFileIndexLow);
    stamp.size = Join64(info.nFileSizeHigh, info.nFileSizeLow);
    stamp.mtimeNs = Nanoseconds(info.ftLastWriteTime);
    stamp.ctimeNs = Nanoseconds(info.ftCreationTime);
    return stamp;
}

// Opens a regular file for `access`, shared with every other program (the game, a text editor
// may hold it open, even to replace it). A folder, a device or a pipe is refused.
int OpenRegular(const std::string& path, DWORD access, HANDLE& file) {
    file = INVALID_HANDLE_VALUE;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    HANDLE opened =
        CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return LastError();
    LARGE_INTEGER size{};
    int refusal = 0;
    if (GetFileType(opened) != FILE_TYPE_DISK)
        refusal = kNotRegularFile;
    else if (GetFileSizeEx(opened, &size) &&
             static_cast<std::uint64_t>(size.QuadPart) > kMaxFileSize)
        refusal = kFileTooLarge;
    if (refusal != 0) {
        CloseHandle(opened);
        return refusal;
    }
    file = opened;
    return 0;
}

int ReadAll(HANDLE file, std::string& text) {
    text.clear();
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
        text.reserve(static_cast<std::size_t>(size.QuadPart));
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return LastError();
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr))
            return LastError();
        if (n == 0)
            return 0;
        text.append(buffer, n);
        if (text.size() > kMaxFileSize)
            return kFileTooLarge;
    }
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

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".tacticon-XXXXXX", or ".NAME.tacticon-PID-..." of the versions before.
bool IsTemporaryName(std::string_view name) {
    if (name.starts_with(kTempPrefix)) {
        const std::string_view rest = name.substr(kTempPrefix.size());
        return rest.size() == kTempLetters &&
               std::all_of(rest.begin(), rest.end(), IsLetterOrDigit);
    }
    const std::size_t mark = name.rfind(kTempPrefix);
    return !name.empty() && name[0] == '.' && mark != std::string_view::npos && mark >= 2 &&
           mark + kTempPrefix.size() < name.size() && name[mark + kTempPrefix.size()] >= '0' &&
           name[mark + kTempPrefix.size()] <= '9';
}

std::string TempLetters() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned long long> s_state{0};
    unsigned long long state = s_state.fetch_add(0x9E3779B97F4A7C15ULL) ^
                               (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                               GetTickCount64();
    std::string letters;
    for (std::size_t i = 0; i < kTempLetters; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        letters += kLetters[(state >> 33) % (sizeof kLetters - 1)];
    }
    return letters;
}

// Removes the temporary files a killed writer left: over a minute old, and no longer held open
// (a writer holds its temporary file open without sharing its deletion, so the delete fails).
void RemoveDebris(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(Join(folder, ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            !IsTemporaryName(found.cFileName))
            continue;
        const long long age = Nanoseconds(now) - Nanoseconds(found.ftLastWriteTime);
        if (age >= std::chrono::nanoseconds(kDebrisAge).count())
            DeleteFileA(Join(folder, found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

int ReadWholeFile(const std::string& path, std::string& text, FileStamp* stamp) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int error = OpenRegular(path, GENERIC_READ, file); error != 0)
        return error;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    const int error = ReadAll(file, text);
    CloseHandle(file);
    if (stamp != nullptr)
        *stamp = known ? StampFrom(info) : FileStamp{};
    return error;
}

int ReadFileStart(const std::string& path, std::string& text,
                  const std::function<bool(std::string_view)>& enough) {
    text.clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int error = OpenRegular(path, GENERIC_READ, file); error != 0)
        return error;
    char buffer[65536];
    int error = 0;
    while (!enough(text)) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            error = LastError();
            break;
        }
        if (n == 0)
            break;
        text.append(buffer, n);
        if (text.size() > kMaxFileSize) {
            error = kFileTooLarge;
            break;
        }
    }
    CloseHandle(file);
    return error;
}

int CheckRegularFile(const std::string& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    const int error = OpenRegular(path, GENERIC_READ, file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return error;
}

FileStamp StampOf(const std::string& path) {
    // No access rights asked: only the file's information is read, whoever holds it open.
    HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileStamp{};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return ok ? StampFrom(info) : FileStamp{};
}

namespace {

std::function<void()>& BeforeRenameHook() {
    static std::function<void()> s_hook;
    return s_hook;
}

std::function<void()>& AfterRenameHook() {
    static std::function<void()> s_hook;
    return s_hook;
}

} // namespace

void SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRenameHook() = std::move(hook);
}

void SetAfterRenameHook(std::function<void()> hook) {
    AfterRenameHook() = std::move(hook);
}

FileChange::~FileChange() {
    Unlock();
}

int FileChange::Begin(const std::string& path, bool flush) {
    Unlock();
    m_path = path;
    m_folder = FolderOf(path);
    m_flush = flush;
    m_began = std::chrono::steady_clock::now();
    return Lock();
}

void FileChange::Unlock() {
    if (m_lock != -1) {
        ReleaseMutex(reinterpret_cast<HANDLE>(m_lock));
        CloseHandle(reinterpret_cast<HANDLE>(m_lock));
    }
    m_lock = -1;
}

int FileChange::Lock() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, LockName(m_path).c_str());
    if (mutex == nullptr)
        return LastError();
    const DWORD waited = WaitForSingleObject(
        mutex, static_cast<DWORD>(std::chrono::milliseconds(kLockWait).count()));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return EAGAIN;
    }
    m_lock = reinterpret_cast<std::intptr_t>(mutex);
    m_stamp = FileStamp{};
    m_links = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    int error = OpenRegular(m_path, GENERIC_READ, file);
    if (error == EACCES)
        error = OpenRegular(m_path, 0, file);
    if (error == ENOENT) {
        const DWORD folder = GetFileAttributesA(m_folder.c_str());
        if (folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return 0; // a file still to be made
    }
    if (error != 0) {
        Unlock();
        return error;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        m_stamp = StampFrom(info);
        m_links = info.nNumberOfLinks;
        m_mode = info.dwFileAttributes;
    }
    CloseHandle(file);
    return 0;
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
    if (!m_stamp.exists)
        return 0;
    return ReadWholeFile(m_path, text);
}

int FileChange::Commit(const std::string& text, bool check) {
    if (m_stamp.exists) {
        if ((m_mode & FILE_ATTRIBUTE_READONLY) != 0)
            return EACCES;
        if (m_links > 1) // a rename would part the file from its other names
            return WriteInPlace(text, check);
    }

    RemoveDebris(m_folder);
    std::string temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = Join(m_folder, std::string(kTempPrefix) + TempLetters());
        // No sharing: while this writer holds it, nobody deletes it as debris.
        file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        const int error = LastError();
        if (m_stamp.exists && error == EACCES)
            return WriteInPlace(text, check); // a folder this user may not write
        return error;
    }
    const auto fail = [&](int error) {
        CloseHandle(file);
        DeleteFileA(temp.c_str());
        return error;
    };
    if (const int error = WriteAll(file, text); error != 0)
        return fail(error);
    if (m_flush && !FlushFileBuffers(file))
        return fail(LastError());
    if (check && !(StampOf(m_path) == m_stamp)) {
        fail(0);
        return Relock();
    }
    CloseHandle(file);
    if (BeforeRenameHook())
        BeforeRenameHook()();
    if (m_stamp.exists) // hidden, archive: the old file's attributes go with the new one
        SetFileAttributesA(temp.c_str(), m_mode);
    const DWORD flags = m_flush ? MOVEFILE_WRITE_THROUGH : 0;
    bool moved = false;
    if (m_stamp.exists) {
        // The system's own replace keeps the old file's attributes, ACLs and named streams; a
        // file system without it takes a plain move.
        moved = ReplaceFileA(m_path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr) ||
                MoveFileExA(temp.c_str(), m_path.c_str(), flags | MOVEFILE_REPLACE_EXISTING);
    } else {
        moved = MoveFileExA(temp.c_str(), m_path.c_str(), flags);
    }
    if (!moved) {
        const DWORD code = GetLastError();
        const int error = LastError();
        DeleteFileA(temp.c_str());
        if (!m_stamp.exists && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS))
            return Relock(); // made by another program meanwhile
        return error;
    }
    if (AfterRenameHook())
        AfterRenameHook()();
    m_stamp = StampOf(m_path);
    return 0;
}

int FileChange::WriteInPlace(const std::string& text, bool check) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const int error = OpenRegular(m_path, GENERIC_WRITE, file); error != 0)
        return error;
    if (check && !(StampOf(m_path) == m_stamp)) {
        CloseHandle(file);
        return Relock();
    }
    // The new text first, whole and flushed, in a file of its own: a full disk stops the write
    // here, before a byte of the file changes. Then the old bytes, kept until the new text is in
    // place: in a backup beside the file where the folder can be written, else in memory.
    std::string newPath, backupPath, oldText;
    const auto cleanUp = [&](bool keepBackup) {
        if (!newPath.empty())
            DeleteFileA(newPath.c_str());
        if (!backupPath.empty() && !keepBackup)
            DeleteFileA(backupPath.c_str());
    };
    newPath = Join(m_folder, std::string(kTempPrefix) + TempLetters());
    HANDLE fresh = CreateFileA(newPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fresh == INVALID_HANDLE_VALUE) {
        newPath.clear();
    } else {
        int error = WriteAll(fresh, text);
        if (error == 0 && m_flush && !FlushFileBuffers(fresh))
            error = LastError();
        CloseHandle(fresh);
        if (error != 0) {
            CloseHandle(file);
            cleanUp(false);
            return error;
        }
    }
    backupPath = Join(m_folder, ".tacticon-backup-" + TempLetters());
    if (!CopyFileA(m_path.c_str(), backupPath.c_str(), TRUE)) {
        backupPath.clear();
        if (const int error = ReadWholeFile(m_path, oldText); error != 0) {
            CloseHandle(file);
            cleanUp(false);
            return error;
        }
    }
    int error = WriteAll(file, text);
    if (error == 0 && !SetEndOfFile(file))
        error = LastError();
    if (error == 0 && m_flush && !FlushFileBuffers(file))
        error = LastError();
    if (error != 0) {
        // The way back: the old bytes over the new ones. Should that fail too, the backup stays.
        bool restored = false;
        if (!backupPath.empty()) {
            CloseHandle(file);
            file = INVALID_HANDLE_VALUE;
            restored = CopyFileA(backupPath.c_str(), m_path.c_str(), FALSE) != 0;
        } else {
            LARGE_INTEGER start{};
            restored = SetFilePointerEx(file, start, nullptr, FILE_BEGIN) &&
                       WriteAll(file, oldText) == 0 && SetEndOfFile(file);
        }
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        cleanUp(!restored);
        return error;
    }
    CloseHandle(file);
    cleanUp(false);
    m_stamp = StampOf(m_path);
    return 0;
}

} // namespace tacticon

#endif // _WIN32
