#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tacticon {

// How the paths of a system are written. Every rule below takes the style as an argument, so the
// Windows rules are tested on Linux too; kNativePathStyle is the one of the running system.
//
// The Windows rules, each with its example:
// 1. "\" and "/" both separate the parts of a path: "C:\Games/ra\RA95.EXE".
// 2. A drive letter and ":" open a path: "C:\Games" is full, "C:Games" is relative to the current
//    folder of drive C: and "\Games" to the root of the current drive; neither of these is full.
// 3. "\\server\share" opens a network path, whose root is the share: "\\server\share\ra" is full.
// 4. Letters compare without case and separators compare alike, so "c:/games/RA\rules.ini" and
//    "C:\Games\ra\RULES.INI" name one file; a doubled separator and a trailing one count once.
// Elsewhere only "/" separates, a full path starts with "/", and paths compare byte for byte.
enum class PathStyle { Posix, Windows };

#ifdef _WIN32
inline constexpr PathStyle kNativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::Posix;
#endif

// The separator the style writes: "\" or "/".
char PreferredSeparator(PathStyle style);

bool IsPathSeparator(char c, PathStyle style);

// The length of the path's root: "C:\" 3, "C:" 2, "\\server\share\" all of it (without its last
// separator when there is none: "\\server\share" 14), "\" or "/" 1, a relative path 0. Posix
// roots are "/" alone.
std::size_t PathRootLength(const std::string& path, PathStyle style);

// Whether the path names the same place whatever the current folder is (rules 2 and 3).
bool IsFullPath(const std::string& path, PathStyle style);

// The folder part of a path: everything before its last separator. A program in a drive's root
// gives the drive without its separator ("C:\RA95.EXE" gives "C:", as the game's own folder then
// is "C:" and its rules file "C:\rules.ini"); a name without a separator gives "".
std::string FolderOfPath(const std::string& path, PathStyle style);

// Joins a folder and a name with the style's separator, unless the folder ends with one already.
// A bare drive is its root, as the editor keeps a drive's root folder without its separator: "C:"
// and "rules.ini" give "C:\rules.ini". An empty folder gives the name.
std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style);

// The path with every separator written the style's way: "C:/Games/ra" gives "C:\Games\ra" on
// Windows; a Posix path is unchanged.
std::string WithNativeSeparators(const std::string& path, PathStyle style);

// Whether two paths, as written, name the same file by rule 4; no file is looked at. Posix paths
// are equal byte for byte.
bool SamePath(const std::string& a, const std::string& b, PathStyle style);

// The game's command line as the "Game" setting holds it: the program, and the arguments passed
// to it as they are written.
struct GameCommand {
    std::string program;
    // The text after the program, blanks around it trimmed: Windows hands it to the program
    // unchanged.
    std::string argumentText;
    // The same text split as the Windows C runtime splits a command line, for systems that pass
    // a list (Wine on Linux): blanks separate, double quotes group and are removed, "\"" is a
    // quote, backslashes are plain unless a quote follows them.
    std::vector<std::string> arguments;

    friend bool operator==(const GameCommand&, const GameCommand&) = default;
};

// Reads the "Game" setting as a command line. The program is the first word; a program whose path
// holds blanks is written in double quotes ("\"C:\Red Alert\RA95.EXE\" -nocd"). As Windows does
// with a command line, a path with blanks left unquoted is still found: each blank in turn ends a
// candidate program, shortest first, and the first candidate that `isFile` confirms is the
// program. When none is confirmed, the first candidate ending in ".exe" (any case) is, else the
// first word; so "C:\Westwood\Red Alert\RA95.exe" stays one program whether or not it exists.
GameCommand SplitGameCommand(const std::string& text,
                             const std::function<bool(const std::string&)>& isFile);

// SplitGameCommand with the file system's own answer: an entry that is a regular file.
GameCommand SplitGameCommand(const std::string& text);

// The C runtime's split of an argument text (see GameCommand::arguments).
std::vector<std::string> SplitArgumentText(const std::string& text);

} // namespace tacticon
