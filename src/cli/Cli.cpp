#include "cli/Cli.h"

#include "cli/Commands.h"
#include "core/Version.h"
#include "core/rulesfile/AtomicFile.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

namespace {

// How many words a subcommand's positionals take for sure: FILE (or the first positional) and
// the required ones after it. Positionals that may be left out (diff's OTHER) are not counted.
struct Grammar {
    std::string_view subcommand;
    int positionals;
};
constexpr Grammar kGrammars[] = {
    {"get", 3},  {"set", 4},      {"unset", 3},   {"new", 1},       {"tree", 1},
    {"show", 2}, {"apply", 3},    {"default", 2}, {"match", 2},     {"catalogue", 1},
    {"keys", 1}, {"validate", 1}, {"diff", 1},    {"effective", 2}, {"table", 1},
};

// The options that take the next word as their value.
constexpr std::string_view kValueOptions[] = {"--layer", "--mode", "--kind", "--format",
                                              "--against"};

bool IsOptionLike(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

// Puts the words of a subcommand in the order the parser reads without guessing: its options
// first, then "--", then its positionals. Once the first positional (FILE) is seen, the words that
// fill the required positionals after it are positionals whatever they begin with, so that a
// section "-b", a key "-h" or a value "-5" needs no "--"; options may still follow them
// ("tree FILE --layer MAP"). Before FILE, and after the required positionals, a word that begins
// with "-" is an option. "--" ends the options wherever it stands.
std::vector<std::string> OrderWords(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    std::size_t at = 1;
    while (at < words.size() && IsOptionLike(words[at]))
        ++at; // the program's own options
    if (at >= words.size())
        return words;
    const Grammar* grammar = nullptr;
    for (const Grammar& each : kGrammars) {
        if (words[at] == each.subcommand)
            grammar = &each;
    }
    if (grammar == nullptr)
        return words;
    std::vector<std::string> ordered(words.begin(),
                                     words.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    std::vector<std::string> positionals;
    bool ended = false;
    for (std::size_t i = at + 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const int seen = static_cast<int>(positionals.size());
        if (!ended && word == "--") {
            ended = true;
        } else if (ended || (seen >= 1 && seen < grammar->positionals)) {
            positionals.push_back(word);
        } else if (IsOptionLike(word)) {
            ordered.push_back(word);
            for (const std::string_view option : kValueOptions) {
                if (word == option && i + 1 < words.size())
                    ordered.push_back(words[++i]);
            }
        } else {
            positionals.push_back(word);
        }
    }
    if (!positionals.empty()) {
        ordered.emplace_back("--");
        ordered.insert(ordered.end(), positionals.begin(), positionals.end());
    }
    return ordered;
}

} // namespace

std::string ReadErrorText(int error, const std::string& path) {
    if (std::string refusal = FileRefusalText(error, path); !refusal.empty())
        return refusal;
    return "tacticon-cli: cannot read " + path + ": " + ErrorWords(error);
}

void ReportUnreadable(int error, const std::string& path, CliStreams& streams) {
    streams.err << ReadErrorText(error, path) << '\n';
    streams.exitCode = kExitRefused;
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"tacticon-cli: read, write and inspect Red Alert rules files"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("tacticon-cli ") + kVersion);
    CliStreams streams{out, err};
    AddProfileCommands(app, streams);
    AddCatalogueCommands(app, streams);
    AddEditorCommands(app, streams);
    AddInsightCommands(app, streams);
    AddLayerCommands(app, streams);
    AddTableCommands(app, streams);
    for (int i = 1; i < argc; ++i) {
        if (IsOptionLike(argv[i]))
            continue;
        const std::string word = argv[i];
        if (app.get_subcommands([&word](CLI::App* sub) { return sub->check_name(word); }).empty()) {
            err << "tacticon-cli: no command named " << argv[i]
                << "; run with --help for the list\n";
            return kExitUsage;
        }
        break;
    }
    std::vector<std::string> words = OrderWords(argc, argv);
    std::vector<char*> marked;
    for (std::string& word : words)
        marked.push_back(word.data());
    try {
        app.parse(static_cast<int>(marked.size()), marked.data());
    } catch (const CLI::ParseError& e) {
        // Help is asked for and given; any other slip of the words is a usage error.
        const int code = app.exit(e, out, err);
        return code == 0 ? kExitDone : kExitUsage;
    }
    return streams.exitCode;
}

} // namespace tacticon
