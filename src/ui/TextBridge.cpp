/*
 * Converts between QString and the native bytes of paths, and asks the file system about paths by
 * those bytes. On Windows both directions use Qt's own code-page encoding. Elsewhere FromPath runs
 * a strict UTF-8 decoder, SequenceLength, and turns each byte it rejects into one escape unit,
 * which ToPath turns back. FromDialogPath rebuilds a path Qt showed with U+FFFD by listing each
 * folder on the way. The file queries pass std::error_code, so a failure gives false or an empty
 * path instead of an exception.
 */
#include "ui/TextBridge.h"

#include "core/shell/GamePaths.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace tacticon {

#ifdef _WIN32

QString FromPath(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string NativeCurrentFolder() {
    return ToPath(QDir::toNativeSeparators(QDir::currentPath()));
}

// Qt's dialogs give "C:/Users/ann/rules.ini"; the title, the messages and the settings show the
// path the Windows way.
QString FromDialogPath(const QString& shown) {
    return QDir::toNativeSeparators(shown);
}

#else

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when there is none.
std::size_t SequenceLength(const std::string& bytes, std::size_t at) {
    // Reads past the end give 0, and follows also checks the position, so a sequence cut off at
    // the end of the string is rejected rather than read out of range.
    const auto byte = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const unsigned lead = byte(at);
    const auto follows = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        const unsigned b = byte(at + i);
        return at + i < bytes.size() && b >= low && b <= high;
    };
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out: they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        // Example: in "r\xE8gles" the byte 0xE8 opens a three-byte form, but the next byte 'g'
        // (0x67) is outside 0x80 to 0xBF, so the length is 0 and FromPath escapes 0xE8.
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString FromPath(const std::string& bytes) {
    QString path;
    path.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        // A rejected byte takes one escape unit, and decoding starts again at the very next byte,
        // so a byte that only looked like a lead swallows nothing after it.
        if (length == 0) {
            path +=
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        path += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
        at += length;
    }
    return path;
}

std::string ToPath(const QString& path) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // A four-byte sequence decodes to a surrogate pair; both units are encoded together as one
        // code point and both are consumed.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            bytes += path.mid(i, 2).toStdString();
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            // Example: U+DCE8 gives back the single byte 0xE8 that FromPath escaped.
            bytes += static_cast<char>(unit - kEscapeBase);
        } else {
            bytes += QString(QChar(unit)).toStdString();
        }
    }
    return bytes;
}

std::string NativeCurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

QString FromDialogPath(const QString& shown) {
    constexpr QChar kReplaced(0xFFFD);
    // Only an absolute path holding a U+FFFD needs matching; any other is returned as shown.
    if (!shown.contains(kReplaced) || !shown.startsWith('/'))
        return shown;
    std::string bytes;
    // Rebuilds the path in native bytes one part at a time, so each listing below is of the folder
    // built so far; empty parts from doubled slashes are dropped.
    for (const QString& part : shown.split('/', Qt::SkipEmptyParts)) {
        std::string name = QFile::encodeName(part).toStdString();
        if (part.contains(kReplaced)) {
            std::string found;
            int matches = 0;
            std::error_code error;
            // The first part is looked for in "/". A folder that cannot be listed ends the loop
            // with no match.
            std::filesystem::directory_iterator entry(bytes.empty() ? "/" : bytes, error);
            for (; !error && entry != std::filesystem::directory_iterator();
                 entry.increment(error)) {
                const std::string candidate = entry->path().filename().string();
                // Each entry is decoded the way Qt shows it, so its odd bytes become the same
                // U+FFFD as in the part.
                if (QFile::decodeName(QByteArray::fromStdString(candidate)) == part) {
                    found = candidate;
                    ++matches;
                }
            }
            // No match, or several entries that Qt shows alike, returns the whole path as it was
            // shown.
            if (matches != 1)
                return shown;
            name = found;
        }
        bytes += '/' + name;
    }
    return FromPath(bytes);
}

#endif

bool QtReachesPath(const QString& path) {
    // On Windows ToPath is Qt's encoding, so this holds there; elsewhere a name with an escape
    // unit such as U+DCE8 differs, since ToPath gives the byte 0xE8.
    return QFile::encodeName(path).toStdString() == ToPath(path);
}

bool IsFolder(const QString& path) {
    std::error_code error;
    return !path.isEmpty() && std::filesystem::is_directory(ToPath(path), error);
}

bool IsFile(const QString& path) {
    std::error_code error;
    return !path.isEmpty() && std::filesystem::is_regular_file(ToPath(path), error);
}

bool PathExists(const QString& path) {
    std::error_code error;
    return !path.isEmpty() && std::filesystem::exists(ToPath(path), error);
}

QString CanonicalPath(const QString& path) {
    std::error_code error;
    const std::filesystem::path canonical =
        path.isEmpty() ? std::filesystem::path() : std::filesystem::canonical(ToPath(path), error);
    return error || canonical.empty() ? QString() : FromPath(canonical.string());
}

bool IsUtf8(std::string_view text) {
    // Decoding turns malformed bytes into U+FFFD, so the re-encoded bytes equal the input only
    // when it was well-formed.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
           QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

QString AbsolutePath(const QString& path) {
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    std::string folder = NativeCurrentFolder();
    // Example: "/home/ann" becomes "/home/ann/", while "/" is left alone, so no separator is
    // doubled.
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    // The folder goes through FromPath so its own bytes survive; only the relative part's
    // separators are made native.
    return FromPath(folder) + QDir::toNativeSeparators(path);
}

std::vector<std::string> NativeArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace tacticon
