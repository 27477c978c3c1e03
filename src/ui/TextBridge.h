#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// Every crossing between the core's byte strings (std::string) and Qt's QString and QByteArray
// goes through here; scripts/format.sh --check refuses Qt's own crossings (toStdString,
// fromStdString, encodeName, decodeName) anywhere else in src/. Three kinds:
//  - A path is the file system's own bytes. On Linux a name is bytes, and not every name is UTF-8
//    ("r\xE8gles.ini" of a Latin-1 system); Qt's own decoding turns the odd bytes into U+FFFD and
//    loses the name. Here UTF-8 decodes as usual and each byte that is no part of UTF-8 becomes a
//    lone low surrogate (U+DC80 to U+DCFF), which encodes back to that byte, so every name goes
//    to a QString and back unchanged. Such a QString is for showing and keeping; the file system
//    is reached with the bytes again, through the core. On Windows the names are the system's
//    8-bit code page, as Qt encodes it.
//  - A text of the rules file or the catalogue is 8-bit; Latin-1 carries every byte of it to one
//    character and back unchanged.
//  - A message, a setting or another text of the program itself is UTF-8 (FromUtf8, ToUtf8);
//    bytes that are no text at all cross as they are (ToByteArray, FromByteArray).

std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// A path as Qt's file dialogs (or QDir::homePath, QStorageInfo) give it back, made a path of the
// kind above. They show a name that is no UTF-8 with U+FFFD for its odd bytes; each such part is
// matched back to the one entry of its folder that Qt shows so. A part that matches no entry, or
// several, stays as it was shown. On Windows the path comes with "\" separators, as the system
// writes it.
QString FromDialogPath(const QString& shown);

// Whether Qt's own file functions (QFile, QFileInfo, QFileSystemWatcher) reach the file of `path`:
// they take the name as Qt encodes it, which differs from its own bytes for a name that is no
// UTF-8. Where they do not, ask the core with ToPath(path).
bool QtReachesPath(const QString& path);

// What QFileInfo's isDir, isFile, exists and canonicalFilePath answer, asked by the path's own
// bytes. CanonicalPath is empty for a path that does not exist, as Qt's is.
bool IsFolder(const QString& path);
bool IsFile(const QString& path);
bool PathExists(const QString& path);
QString CanonicalPath(const QString& path);

// The command line's arguments as the system gave them, the program's name excluded.
std::vector<std::string> NativeArguments(int argc, char** argv);

// The current folder as the system names it.
std::string NativeCurrentFolder();

// A path made absolute against the current folder, by the folder's own bytes. Program Location
// changes the current folder, and a relative path kept by a window would then name another file.
QString AbsolutePath(const QString& path);

inline QString FromText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Whether `text` is well-formed UTF-8, so FromUtf8 and ToUtf8 give it back unchanged.
bool IsUtf8(std::string_view text);

inline QByteArray ToByteArray(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string FromByteArray(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QStringList FromTexts(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list.append(FromText(text));
    return list;
}

} // namespace tacticon
