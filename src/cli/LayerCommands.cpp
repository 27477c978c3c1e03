/*
 * Answers `effective`: opens the --layer files as a LayerStack, asks EffectiveInGame about the
 * section and key, and prints the value the game reads with the file that sets it. StackPaths and
 * OpenLayers, declared in Commands.h, turn command-line files into a stack, and the other stack
 * commands use them too.
 */
#include "cli/Commands.h"

#include "core/catalogue/Catalogue.h"
#include "core/stack/LayerStack.h"

#include <algorithm>

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace tacticon {

namespace {

struct EffectiveArgs {
    std::vector<std::string> layers;
    std::string section;
    std::string key;
    bool all = false;
};

void RunEffective(const EffectiveArgs& args, CliStreams& streams) {
    const auto stack = OpenLayers(args.layers, streams);
    if (!stack) {
        return;
    }
    const SectionKinds kinds(Catalogue::Instance());
    const GameEffective game = stack->EffectiveInGame(args.section, args.key, kinds);
    if (game.builtIn) {
        // A layer's section put the game's built-in value back over the setters below it.
        if (args.all) {
            // With --all, each layer's setting that the built-in value overrides is listed first,
            // bottom to top.
            for (const LayerValue& setter : stack->Setters(args.section, args.key)) {
                streams.out << setter.value << '\t' << stack->At(setter.layer).path << '\n';
            }
        }
        streams.out << game.value << "\tbuilt-in (" << game.resetReason << ")\n";
        streams.exitCode = 0;
        return;
    }
    std::vector<LayerValue> setters = stack->Setters(args.section, args.key);
    if (!game.unread.empty()) {
        // The game does not read these layers' copies of a start-up section.
        std::erase_if(setters, [&game](const LayerValue& setter) {
            return std::find(game.unread.begin(), game.unread.end(), setter.layer) !=
                   game.unread.end();
        });
        streams.err << game.cause << '\n';
    }
    // For example, a key set only in layers listed in game.unread leaves no setter and exits
    // kExitNotFound (1).
    if (setters.empty()) {
        streams.err << "[" << args.section << "] " << args.key << " is set by no layer\n";
        streams.exitCode = kExitNotFound;
        return;
    }
    // The value in effect is the topmost setter's; --all lists the ones below it first.
    const std::size_t first = args.all ? 0 : setters.size() - 1;
    // setters is not empty here, so first is valid: with three setters, first is 2 without --all
    // and one line prints, and 0 with it and all three print.
    for (std::size_t i = first; i < setters.size(); ++i) {
        streams.out << setters[i].value << '\t' << stack->At(setters[i].layer).path << '\n';
    }
    streams.exitCode = 0;
}

} // namespace

// For example, FILE a.ini with --layer b.ini --layer c.ini gives a.ini, b.ini, c.ini; an empty
// FILE is left out, so --layer alone makes the stack.
std::vector<std::string> StackPaths(const std::string& file,
                                    const std::vector<std::string>& layers) {
    std::vector<std::string> paths;
    if (!file.empty()) {
        paths.push_back(file);
    }
    paths.insert(paths.end(), layers.begin(), layers.end());
    return paths;
}

std::optional<LayerStack> OpenLayers(const std::vector<std::string>& paths, CliStreams& streams) {
    LayerStack stack;
    std::string failed;
    // Open names the path it failed on in failed, so the report points at that file and sets
    // kExitRefused.
    if (const int error = stack.Open(paths, &failed); error != 0) {
        ReportUnreadable(error, failed, streams);
        return std::nullopt;
    }
    return stack;
}

void AddLayerCommands(CLI::App& app, CliStreams& streams) {
    auto args = std::make_shared<EffectiveArgs>();
    CLI::App* effective = app.add_subcommand(
        "effective", "Print the value in effect over the layers and the layer that sets it");
    // There is no FILE argument here; the bottom layer is the first --layer.
    effective
        ->add_option("--layer", args->layers,
                     "A rules file of the stack, bottom (RULES.INI) to top; repeat for each")
        ->required();
    effective->add_option("SECTION", args->section, "Section")->required();
    effective->add_option("KEY", args->key, "Key")->required();
    effective->add_flag("--all", args->all,
                        "Every layer that sets the key, bottom to top (the last one is in effect)");
    effective->callback([args, &streams] { RunEffective(*args, streams); });
}

} // namespace tacticon
