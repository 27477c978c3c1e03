#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tacticon {

// File and folder names between the system and the windows. On Linux a name is bytes, and not
// every name is UTF-8 ("r\xE8gles.ini" of a Latin-1 system); Qt's own decoding turns the odd
// bytes into U+FFFD and loses the name. Here UTF-8 decodes as usual and each byte that is no part
// of UTF-8 becomes a lone low surrogate (U+DC80 to U+DCFF), which encodes back to that byte, so
// every name goes to a QString and back unchanged. Such a QString is for showing and keeping; the
// file system is reached with the bytes again, through the core. On Windows the names are the
// system's 8-bit code page, as Qt encodes it.
QString PathFromNative(const std::string& bytes);
std::string NativeFromPath(const QString& path);

// The command line's arguments as the system gave them, the program's name excluded.
std::vector<std::string> NativeArguments(int argc, char** argv);

// The current folder as the system names it.
std::string NativeCurrentFolder();

} // namespace tacticon
