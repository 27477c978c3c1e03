#include "cli/Cli.h"

#include "cli/Commands.h"
#include "core/rulesfile/AtomicFile.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

namespace {

// The subcommands whose last word is a free value, and the words before it.
struct FreeValue {
    std::string_view subcommand;
    int wordsBefore;
};
constexpr FreeValue kFreeValues[] = {{"set", 3}, {"apply", 2}};

bool IsOptionLike(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

// A free value may begin with "-" ("set F E1 Ammo -h" writes -h, "-5" is a number): the words
// get a "--" before such a value, so that the parser takes it as the value and not an option.
std::vector<std::string> MarkFreeValues(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (IsOptionLike(words[i]))
            continue;
        for (const FreeValue& free : kFreeValues) {
            if (words[i] != free.subcommand)
                continue;
            int seen = 0;
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                if (words[j] == "--")
                    break;
                if (!IsOptionLike(words[j])) {
                    ++seen;
                } else if (seen == free.wordsBefore) {
                    words.insert(words.begin() + static_cast<std::ptrdiff_t>(j), "--");
                    break;
                }
            }
        }
        break; // only the first word that is no option names the subcommand
    }
    return words;
}

} // namespace

std::string ReadErrorText(int error, const std::string& path) {
    if (std::string refusal = FileRefusalText(error, path); !refusal.empty())
        return refusal;
    return "tacticon-cli: cannot read " + path + ": " + std::strerror(error);
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"tacticon-cli: read, write and inspect Red Alert rules files"};
    app.require_subcommand(1);
    CliStreams streams{out, err};
    AddProfileCommands(app, streams);
    AddCatalogueCommands(app, streams);
    AddEditorCommands(app, streams);
    AddInsightCommands(app, streams);
    AddLayerCommands(app, streams);
    std::vector<std::string> words = MarkFreeValues(argc, argv);
    std::vector<char*> marked;
    for (std::string& word : words)
        marked.push_back(word.data());
    try {
        app.parse(static_cast<int>(marked.size()), marked.data());
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    return streams.exitCode;
}

} // namespace tacticon
