#include "core/rulesfile/Profile.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <unordered_map>

namespace tacticon {

namespace {

// The parsed files, each with the stamp of the bytes it was parsed from. A stamp that differs from
// the file's current one (another program wrote it) means the file is read and parsed again.
struct CachedFile {
    FileStamp stamp;
    RulesFile file;
    std::chrono::steady_clock::time_point checkedAt;
};

// Asking the file system for the stamp costs a system call, which is most of the cost of a read.
// The tree's build reads thousands of keys within milliseconds, so a read re-uses a stamp checked
// this recently; a write always checks. File times are no finer than this on most systems anyway.
constexpr auto kRecheckAfter = std::chrono::milliseconds(10);

std::mutex g_cacheMutex;
bool g_flush = true;
std::unordered_map<std::string, CachedFile> g_cache;

// The current parse of `path`, or nullptr with `error` set when it cannot be read.
const RulesFile* Current(const std::string& path, int& error, bool forceCheck) {
    const auto now = std::chrono::steady_clock::now();
    auto it = g_cache.find(path);
    if (it != g_cache.end() && !forceCheck && now - it->second.checkedAt < kRecheckAfter) {
        error = 0;
        return &it->second.file;
    }
    const FileStamp stamp = StampOf(path);
    if (it != g_cache.end() && stamp.exists && it->second.stamp == stamp) {
        it->second.checkedAt = now;
        error = 0;
        return &it->second.file;
    }
    std::string text;
    error = ReadWholeFile(path, text);
    if (error != 0) {
        if (it != g_cache.end())
            g_cache.erase(it);
        return nullptr;
    }
    // The stamp taken before the read goes with the text: a change during or after the read
    // leaves the file with another stamp, so the next use reads it again. (A stamp taken after the
    // read would pass a change made in between for the text that was read.)
    CachedFile& cached = g_cache[path];
    cached.stamp = stamp;
    cached.file = RulesFile(std::move(text));
    cached.checkedAt = now;
    return &cached.file;
}

// Applies `change` to the current parse of the file in place and writes the result. `change`
// gives 0 or an error number; a change that leaves the text as it was writes nothing.
template <typename Change> int ChangeFile(const std::string& path, Change change) {
    std::lock_guard lock(g_cacheMutex);
    int error = 0;
    const RulesFile* current = Current(path, error, true);
    if (current == nullptr && error != ENOENT)
        return error;
    CachedFile& cached = g_cache[path];
    if (current == nullptr)
        cached = CachedFile{}; // a missing file is written as a new one
    std::string oldText = cached.file.Text();
    const int verdict = change(cached.file);
    const bool unchanged = cached.file.Text() == oldText;
    if (verdict != 0 || unchanged) {
        if (current == nullptr)
            g_cache.erase(path);
        else if (!unchanged)
            cached.file = RulesFile(std::move(oldText));
        return verdict;
    }
    error = ReplaceFile(path, cached.file.Text(), g_flush);
    if (error != 0) {
        g_cache.erase(path); // the next use reads the file as it is on disk
        return error;
    }
    cached.stamp = StampOf(path);
    cached.checkedAt = std::chrono::steady_clock::now();
    return 0;
}

} // namespace

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, const std::string& path) {
    std::lock_guard lock(g_cacheMutex);
    int error = 0;
    const RulesFile* file = Current(path, error, false);
    if (file == nullptr)
        return std::string(fallback);
    const auto value = file->Lookup(section, key);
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

void SetProfileWriteFlush(bool flush) {
    std::lock_guard lock(g_cacheMutex);
    g_flush = flush;
}

} // namespace tacticon
