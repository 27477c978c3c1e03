#include "core/rulesfile/Profile.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tacticon {

namespace {

// The parsed files, each with the stamp of the bytes it was parsed from. A stamp that differs from
// the file's current one (another program wrote it) means the file is read and parsed again. A
// UTF-16 file is kept as an empty parse, marked: reads find nothing in it and writes refuse it.
struct CachedFile {
    FileStamp stamp;
    RulesFile file;
    bool utf16 = false;
    std::chrono::steady_clock::time_point checkedAt;
};

// Asking the file system for the stamp costs a system call, which is most of the cost of a read.
// The tree's build reads thousands of keys within milliseconds, so a read re-uses a stamp checked
// this recently; a write always checks. File times are no finer than this on most systems anyway.
constexpr auto kRecheckAfter = std::chrono::milliseconds(10);

std::mutex g_cacheMutex;
bool g_flush = true;
std::unordered_map<std::string, CachedFile> g_cache;

// A file read for one write or one check is not indexed; the first read of a key indexes it
// (RulesFile's Indexing).
CachedFile& CacheText(const std::string& path, std::string text, const FileStamp& stamp) {
    CachedFile& cached = g_cache[path];
    cached.stamp = stamp;
    cached.utf16 = IsUtf16Text(text);
    cached.file = RulesFile();
    if (!cached.utf16)
        cached.file = RulesFile(std::move(text), RulesFile::Indexing::Later);
    cached.checkedAt = std::chrono::steady_clock::now();
    return cached;
}

// The current parse of `path`, or nullptr with `error` set when it cannot be read.
CachedFile* Current(const std::string& path, int& error, bool forceCheck) {
    const auto now = std::chrono::steady_clock::now();
    auto it = g_cache.find(path);
    if (it != g_cache.end() && !forceCheck && now - it->second.checkedAt < kRecheckAfter) {
        error = 0;
        return &it->second;
    }
    const FileStamp stamp = StampOf(path);
    if (it != g_cache.end() && stamp.exists && it->second.stamp == stamp) {
        it->second.checkedAt = now;
        error = 0;
        return &it->second;
    }
    // The stamp of the file opened goes with its text: a change during or after the read leaves
    // the file with another stamp, so the next use reads it again.
    std::string text;
    FileStamp readStamp;
    error = ReadWholeFile(path, text, &readStamp);
    if (error != 0) {
        if (it != g_cache.end())
            g_cache.erase(it);
        return nullptr;
    }
    return &CacheText(path, std::move(text), readStamp);
}

// Applies `change` to the current parse of the file and writes the result, all under the
// writers' lock; when another program changed the file before the write, the change is made again
// on its new text. `change` gives 0 or an error number; a change that leaves the text as it was
// writes nothing.
template <typename Change> int ChangeFile(const std::string& path, Change change) {
    std::lock_guard lock(g_cacheMutex);
    FileChange file;
    int error = file.Begin(path, g_flush);
    while (error == 0) {
        auto it = g_cache.find(path);
        if (!file.Stamp().exists) {
            it = g_cache.insert_or_assign(path, CachedFile{}).first; // written as a new file
        } else if (it == g_cache.end() || !(it->second.stamp == file.Stamp())) {
            std::string text;
            if (error = file.Read(text); error != 0)
                break;
            CacheText(path, std::move(text), file.Stamp());
            it = g_cache.find(path);
        }
        CachedFile& cached = it->second;
        if (cached.utf16)
            return kUtf16File;
        // A change refused leaves the text as it was (RulesFile), so no copy of it is kept.
        const std::uint64_t revision = cached.file.Revision();
        const int verdict = change(cached.file);
        const bool unchanged = cached.file.Revision() == revision;
        if (verdict != 0 || unchanged) {
            if (!file.Stamp().exists)
                g_cache.erase(it);
            return verdict;
        }
        error = file.Commit(cached.file.Text());
        if (error == 0) {
            cached.stamp = file.Stamp();
            cached.checkedAt = std::chrono::steady_clock::now();
            return 0;
        }
        g_cache.erase(path);
        if (error == kFileChanged)
            error = 0; // read and edit again
    }
    g_cache.erase(path); // the next use reads the file as it is on disk
    return error;
}

} // namespace

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, const std::string& path) {
    std::lock_guard lock(g_cacheMutex);
    int error = 0;
    CachedFile* cached = Current(path, error, false);
    if (cached == nullptr)
        return std::string(fallback);
    cached->file.Index(); // the tree's build reads thousands of keys
    const auto value = cached->file.Lookup(section, key);
    if (!value)
        return std::string(fallback);
    return std::string(value->substr(0, kProfileBufferSize - 1));
}

int WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                       const std::string& path) {
    return ChangeFile(
        path, [&](RulesFile& file) { return file.SetValue(section, key, value) ? 0 : EINVAL; });
}

int DeleteProfileKey(std::string_view section, std::string_view key, const std::string& path) {
    return ChangeFile(path, [&](RulesFile& file) {
        file.RemoveKey(section, key);
        return 0;
    });
}

int CheckProfileFile(const std::string& path) {
    std::lock_guard lock(g_cacheMutex);
    int error = 0;
    const CachedFile* cached = Current(path, error, true);
    return cached != nullptr && cached->utf16 ? kUtf16File : error;
}

bool ProfileWriteFlush() {
    std::lock_guard lock(g_cacheMutex);
    return g_flush;
}

void SetProfileWriteFlush(bool flush) {
    std::lock_guard lock(g_cacheMutex);
    g_flush = flush;
}

} // namespace tacticon
