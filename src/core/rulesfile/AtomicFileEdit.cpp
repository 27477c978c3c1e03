// The parts of whole-file writes that are the same on every system.
#include "core/rulesfile/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tacticon {

// Only the four refusals get a message, so an empty result tells the caller the error is not one
// of them; EISDIR shares the device text because a folder is refused the same way.
std::string FileRefusalText(int error, const std::string& path) {
    switch (error) {
    case EISDIR:
    case kNotRegularFile:
        return "Not a regular file - " + path;
    case kFileTooLarge:
        return "File larger than 256 MB - " + path;
    case kUtf16File:
        return std::string(kUtf16Message) + " - " + path;
    default:
        return {};
    }
}

std::string ErrorWords(int error) {
    switch (error) {
    case kNotRegularFile:
        return "not a regular file (a device, a pipe or a socket)";
    case EISDIR:
        return "a folder, not a regular file";
    case kFileTooLarge:
        return "larger than 256 MB";
    case kUtf16File:
        return kUtf16Message;
    case kFileChanged:
        return "another program kept changing the file while it was written";
    case EAGAIN:
        return "another program holds the file: tried for " + std::to_string(kLockWait.count()) +
               " s";
    case EFBIG:
        return "the file would pass the size this program may write (a file size limit)";
    case ENOSPC:
        return "the disk is full";
    case ELOOP:
        return "too many symbolic links (a loop of links)";
    case ENAMETOOLONG:
        return "the path is too long";
    default:
        break;
    }
    // Numbers from 1000 up are this program's own, so strerror is asked only below that; its
    // "Unknown error" text, or any number not above zero, becomes the bare number, e.g. -5 gives
    // "error -5".
    const char* text = error > 0 && error < 1000 ? std::strerror(error) : nullptr;
    if (text == nullptr || std::string_view(text).starts_with("Unknown error"))
        return "error " + std::to_string(error);
    return text;
}

int EditFile(const std::string& path,
             const std::function<int(std::string& text, bool exists)>& edit, bool flush) {
    FileChange change;
    int error = change.Begin(path, flush);
    // Each pass that ends in kFileChanged finds the lock taken again by Commit, so the file is
    // read and edited afresh; EAGAIN after kLockWait ends the loop.
    while (error == 0) {
        std::string text;
        if (error = change.Read(text); error != 0)
            return error;
        // A copy to spot an edit that changed nothing: then nothing is written.
        const std::string before = text;
        if (error = edit(text, change.Stamp().exists); error != 0)
            return error;
        if (text == before)
            return 0;
        error = change.Commit(text);
        if (error != kFileChanged)
            return error;
        error = 0;
    }
    // Reached only when Begin failed.
    return error;
}

int ReplaceFile(const std::string& path, const std::string& text, bool flush) {
    FileChange change;
    int error = change.Begin(path, flush);
    while (error == 0) {
        // The old text does not matter here; only a file made while this one was (its name
        // taken in between) is worth another look.
        error = change.Commit(text, false);
        if (error != kFileChanged)
            return error;
        error = 0;
    }
    return error;
}

} // namespace tacticon
