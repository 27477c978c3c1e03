// The parts of whole-file writes that are the same on every system.
#include "core/rulesfile/AtomicFile.h"

#include <cerrno>

namespace tacticon {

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

int EditFile(const std::string& path,
             const std::function<int(std::string& text, bool exists)>& edit, bool flush) {
    FileChange change;
    int error = change.Begin(path, flush);
    while (error == 0) {
        std::string text;
        if (error = change.Read(text); error != 0)
            return error;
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
