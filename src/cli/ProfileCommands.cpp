/*
 * Handles `get`, `set` and `unset` on one key of one rules file. `get` and `unset` both go through
 * ReadValue, which reads the whole file and looks the key up without building an index. `set`
 * first tests the section, key and value with RulesFile::IsAcceptable and then writes with
 * WriteProfileString. Failed writes go through ReportWriteError, so `set` and `unset` report them
 * the same way with kExitRefused.
 */
#include "cli/Commands.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

namespace tacticon {

namespace {

struct ProfileArgs {
    // FILE, SECTION and KEY serve all three subcommands; only set fills value.
    std::string file, section, key, value;
};

// The key's value as the file holds it; reports a file that cannot be read (kExitRefused) or a
// missing key (kExitNotFound) and gives nullopt.
std::optional<std::string> ReadValue(const ProfileArgs& args, CliStreams& streams) {
    std::string text;
    int error = ReadWholeFile(args.file, text);
    // UTF-16 text is refused as unreadable rather than searched.
    if (error == 0 && IsUtf16Text(text))
        error = kUtf16File;
    if (error != 0) {
        ReportUnreadable(error, args.file, streams);
        return std::nullopt;
    }
    // One key is read: no index is built. The value found is a view into the text.
    const RulesFile file(std::move(text), RulesFile::Indexing::Later);
    const auto value = file.Lookup(args.section, args.key);
    if (!value) {
        streams.err << "tacticon-cli: " << args.file << " has no key " << args.key
                    << " in section [" << args.section << "]\n";
        streams.exitCode = kExitNotFound;
        return std::nullopt;
    }
    // The value is copied out because the view points into text owned by file, which is destroyed
    // when this function returns.
    return std::string(*value);
}

void RunGet(const ProfileArgs& args, CliStreams& streams) {
    if (const auto value = ReadValue(args, streams)) {
        // A value of kProfileBufferSize characters or more prints only its first
        // kProfileBufferSize - 1; a shorter one prints whole.
        streams.out << value->substr(0, kProfileBufferSize - 1) << "\n";
    }
}

// Why the file cannot hold these names and this value, or empty when it can.
std::string NameRefusal(const ProfileArgs& args) {
    if (RulesFile::IsAcceptable(args.section, args.key, args.value))
        return {};
    return "the file cannot hold it: a section or key name must not be empty or hold a line end, "
           "a section name \"]\", a key name \"=\" or begin with \"[\" or \";\", and a value no "
           "line end";
}

// Reports a failed write: a file refused as a whole by its refusal, else what was written where
// and why, in words with the error number.
void ReportWriteError(const char* doing, const char* preposition, const ProfileArgs& args,
                      int error, CliStreams& streams) {
    // A non-empty FileRefusalText means the file as a whole was refused, and that line is reported
    // alone; otherwise the line reads like "tacticon-cli: cannot write [S]K to F: WORDS (error
    // N)".
    if (const std::string refusal = FileRefusalText(error, args.file); !refusal.empty()) {
        streams.err << refusal << "\n";
    } else {
        streams.err << "tacticon-cli: cannot " << doing << " [" << args.section << "]" << args.key
                    << " " << preposition << " " << args.file << ": " << ErrorWords(error)
                    << " (error " << error << ")\n";
    }
    streams.exitCode = kExitRefused;
}

void RunSet(const ProfileArgs& args, CliStreams& streams) {
    // The names are checked before the file is touched, so a refusal writes nothing.
    if (const std::string refusal = NameRefusal(args); !refusal.empty()) {
        streams.err << "tacticon-cli: cannot write [" << args.section << "]" << args.key << " to "
                    << args.file << ": " << refusal << "\n";
        streams.exitCode = kExitRefused;
        return;
    }
    // On success exitCode is left as it was, and nothing is printed.
    if (const int error = WriteProfileString(args.section, args.key, args.value, args.file);
        error != 0)
        ReportWriteError("write", "to", args, error, streams);
}

void RunUnset(const ProfileArgs& args, CliStreams& streams) {
    // ReadValue runs first, so a missing key exits kExitNotFound (1), as the unset help promises,
    // and an unreadable file exits kExitRefused, before DeleteProfileKey reads the file again.
    if (!ReadValue(args, streams)) {
        return;
    }
    if (const int error = DeleteProfileKey(args.section, args.key, args.file); error != 0)
        ReportWriteError("remove", "from", args, error, streams);
}

} // namespace

void AddProfileCommands(CLI::App& app, CliStreams& streams) {
    // One args object, kept alive by each callback's shared_ptr, holds the words of whichever
    // subcommand the line names.
    auto args = std::make_shared<ProfileArgs>();

    CLI::App* get = app.add_subcommand("get", "Print a key's value as the game's editor reads it");
    get->add_option("FILE", args->file, "Rules file")->required();
    get->add_option("SECTION", args->section, "Section name")->required();
    get->add_option("KEY", args->key, "Key name")->required();
    get->callback([args, &streams] { RunGet(*args, streams); });

    CLI::App* set = app.add_subcommand("set", "Write a key, keeping every other byte of the file");
    set->add_option("FILE", args->file, "Rules file")->required();
    set->add_option("SECTION", args->section, "Section name")->required();
    set->add_option("KEY", args->key, "Key name")->required();
    set->add_option("VALUE", args->value, "Value text")->required();
    set->callback([args, &streams] { RunSet(*args, streams); });

    CLI::App* unset = app.add_subcommand(
        "unset", "Remove a key's line, so the game uses its built-in value; exit 1 when missing");
    unset->add_option("FILE", args->file, "Rules file")->required();
    unset->add_option("SECTION", args->section, "Section name")->required();
    unset->add_option("KEY", args->key, "Key name")->required();
    unset->callback([args, &streams] { RunUnset(*args, streams); });
}

} // namespace tacticon
