#include "cli/Commands.h"

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/EditorText.h"
#include "core/editor/FactoryRules.h"
#include "core/editor/PanelEntry.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

namespace {

struct EditorArgs {
    std::string file;
    std::string path;
    std::string value;
    std::vector<std::string> layers;
};

// Each label on a line of its own, indented by its depth; over layers, a key whose value comes
// from a layer above the bottom one is followed by that layer's file name in parentheses.
void PrintTree(const Editor& editor, NodeId parent, int depth, std::ostream& out) {
    const RulesTree& tree = editor.Tree();
    for (NodeId node : tree.Children(parent)) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << tree.Label(node);
        if (const auto source = editor.KeySource(node); source && *source > 0) {
            out << "  (" << editor.Layers().At(*source).name << ')';
        }
        out << '\n';
        PrintTree(editor, node, depth + 1, out);
    }
}

// The file's bytes are Windows-1252 text; JSON holds UTF-8.
std::string Text(const std::string& bytes) {
    return Utf8FromWindows1252(bytes);
}

std::vector<std::string> Texts(const std::vector<std::string>& bytes) {
    std::vector<std::string> texts;
    texts.reserve(bytes.size());
    for (const std::string& each : bytes) {
        texts.push_back(Text(each));
    }
    return texts;
}

std::unique_ptr<Editor> OpenEditor(const EditorArgs& args, CliStreams& streams);

void RunTree(const EditorArgs& args, CliStreams& streams) {
    if (args.file.empty() && args.layers.empty()) {
        streams.err << "tree: give a rules file or --layer\n";
        streams.exitCode = kExitUsage;
        return;
    }
    if (const auto editor = OpenEditor(args, streams)) {
        editor->BuildTree();
        PrintTree(*editor, kNoNode, 0, streams.out);
    }
}

nlohmann::ordered_json PanelJson(const PanelState& p) {
    nlohmann::ordered_json j;
    j["path"] = Text(p.path);
    j["description"] = Text(p.description);
    j["default"] = Text(p.defaultText);
    j["typeCode"] = Text(p.typeCode);
    j["editor"] = EditorKindName(p.editor);
    j["number"] = Text(p.number);
    j["checked"] = p.checked;
    j["checkCaption"] = Text(p.checkCaption);
    j["percent"] = Text(p.percent);
    j["sliderPosition"] = p.sliderPosition;
    j["chance"] = Text(p.chance);
    j["animation"] = Text(p.animation);
    j["option"] = Text(p.option);
    j["optionLabel"] = Text(p.optionLabel);
    j["optionShown"] = p.optionShown;
    j["versesNone"] = Text(p.versesNone);
    j["versesWood"] = Text(p.versesWood);
    j["versesLight"] = Text(p.versesLight);
    j["versesHeavy"] = Text(p.versesHeavy);
    j["versesConcrete"] = Text(p.versesConcrete);
    j["versesPositions"] = p.versesPositions;
    j["choice"] = Text(p.choice);
    j["choices"] = Texts(p.choices);
    j["selected"] = p.selected;
    if (p.range) {
        j["range"] = {p.range->low, p.range->high};
    }
    j["pictureId"] = p.pictureId;
    j["applyEnabled"] = p.applyEnabled;
    j["defaultEnabled"] = p.defaultEnabled;
    j["matchEnabled"] = p.matchEnabled;
    return j;
}

// Whether the file can be opened as a rules file; reports and gives false when it cannot be read
// for any reason (missing, no permission, a loop of links, no regular file, too large, UTF-16).
bool CanOpen(const std::string& file, CliStreams& streams) {
    const int error = CheckProfileFile(file);
    if (error == 0) {
        return true;
    }
    if (error == ENOENT) {
        streams.err << "File Not Found - " << file << '\n';
        streams.exitCode = kExitRefused;
    } else {
        ReportUnreadable(error, file, streams);
    }
    return false;
}

// The editor on the file alone, or on the stack of the file and the --layer files over it, where,
// as in the window, the top layer is the one edited; null (reported) when a file cannot be read.
std::unique_ptr<Editor> OpenEditor(const EditorArgs& args, CliStreams& streams) {
    if (args.layers.empty()) {
        if (!CanOpen(args.file, streams)) {
            return nullptr;
        }
        return std::make_unique<Editor>(Catalogue::Instance(), args.file);
    }
    auto stack = OpenLayers(StackPaths(args.file, args.layers), streams);
    if (!stack) {
        return nullptr;
    }
    return std::make_unique<Editor>(Catalogue::Instance(), std::move(*stack));
}

// Builds the tree and selects the node at the path; reports and gives false when the node is
// missing.
bool OpenAndSelect(Editor& editor, const EditorArgs& args, CliStreams& streams) {
    editor.BuildTree();
    const NodeId node = editor.Tree().FindPath(args.path);
    if (node == kNoNode) {
        streams.err << "No node at " << args.path << '\n';
        streams.exitCode = kExitNotFound;
        return false;
    }
    editor.Select(node);
    return true;
}

bool SelectKey(Editor& editor, const EditorArgs& args, CliStreams& streams) {
    if (!OpenAndSelect(editor, args, streams)) {
        return false;
    }
    if (editor.Panel().editor == EditorKind::None) {
        streams.err << args.path << " is not a key\n";
        streams.exitCode = kExitRefused;
        return false;
    }
    return true;
}

// The error number a failed write's message gives ("..., Error NUmber: 13 \n[E1]Strength"), or 0.
int MessageErrorNumber(std::string_view message) {
    constexpr std::string_view kMark = "Error NUmber: ";
    const std::size_t at = message.find(kMark);
    if (at == std::string_view::npos) {
        return 0;
    }
    int number = 0;
    for (std::size_t i = at + kMark.size();
         i < message.size() && message[i] >= '0' && message[i] <= '9' && number < 1000000; ++i) {
        number = number * 10 + (message[i] - '0');
    }
    return number;
}

void Report(const EditResult& result, CliStreams& streams) {
    // Over layers: which value the game reads after the write, when another layer gives it.
    for (const std::string& note : result.notes) {
        streams.out << note << '\n';
    }
    // The window's message as modders know it, and after it what the number means.
    for (const std::string& message : result.messages) {
        streams.err << message << '\n';
        if (const int error = MessageErrorNumber(message); error != 0) {
            streams.err << "tacticon-cli: error " << error << ": " << ErrorWords(error) << '\n';
        }
    }
    streams.exitCode = result.messages.empty() ? kExitDone : kExitRefused;
}

// Puts VALUE into the selected key's editor as a user would; false (reported) when it cannot.
bool EnterValue(Editor& editor, const std::string& value, CliStreams& streams) {
    if (const std::optional<std::string> refusal = EnterPanelValue(editor, value)) {
        streams.err << *refusal << '\n';
        streams.exitCode = kExitRefused;
        return false;
    }
    return true;
}

// --layer FILE, once a layer: the stack over the rules file, bottom to top. Commands that write
// write to the top layer.
void AddLayerOption(CLI::App& command, EditorArgs& args, bool writes = true) {
    std::string help = "A rules file over the ones before it, bottom to top; repeat for each";
    if (writes) {
        help += ". The write goes to the top layer";
    }
    command.add_option("--layer", args.layers, help);
}

} // namespace

void AddEditorCommands(CLI::App& app, CliStreams& streams) {
    auto args = std::make_shared<EditorArgs>();

    CLI::App* create = app.add_subcommand("new", "Write the game's factory rules file");
    create->add_option("file", args->file, "Rules file to write")->required();
    create->callback([&streams, args] {
        const int error = WriteFactoryRules(args->file);
        if (const std::string refusal = FileRefusalText(error, args->file); !refusal.empty()) {
            streams.err << refusal << '\n';
            streams.exitCode = kExitRefused;
        } else if (error != 0) {
            streams.err << "Unable To Open File " << args->file << ": " << ErrorWords(error)
                        << '\n';
            streams.exitCode = kExitRefused;
        }
    });

    CLI::App* tree = app.add_subcommand(
        "tree", "Print the rules tree of a file, or the tree in effect over layers");
    tree->add_option("file", args->file, "Rules file (the bottom layer)");
    AddLayerOption(*tree, *args, false);
    tree->callback([&streams, args] { RunTree(*args, streams); });

    CLI::App* show = app.add_subcommand("show", "Print the editor panel of a node as JSON");
    show->add_option("file", args->file, "Rules file")->required();
    show->add_option("path", args->path, "Node path, labels joined by \\")->required();
    AddLayerOption(*show, *args, false);
    show->callback([&streams, args] {
        const auto editor = OpenEditor(*args, streams);
        if (editor && OpenAndSelect(*editor, *args, streams)) {
            // The texts are UTF-8 already; the handler only keeps any slip from aborting.
            streams.out << PanelJson(editor->Panel())
                               .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                        << '\n';
        }
    });

    CLI::App* apply = app.add_subcommand("apply", "Enter a value into a key's editor and Apply");
    apply->add_option("file", args->file, "Rules file")->required();
    apply->add_option("path", args->path, "Key path")->required();
    apply->add_option("value", args->value, "Value as the editor takes it")->required();
    AddLayerOption(*apply, *args);
    apply->callback([&streams, args] {
        const auto editor = OpenEditor(*args, streams);
        if (editor && SelectKey(*editor, *args, streams) &&
            EnterValue(*editor, args->value, streams)) {
            Report(editor->Apply(), streams);
        }
    });

    CLI::App* reset =
        app.add_subcommand("default", "Put a key back as the factory file has it, or remove it");
    reset->add_option("file", args->file, "Rules file")->required();
    reset->add_option("path", args->path, "Key path")->required();
    AddLayerOption(*reset, *args);
    reset->callback([&streams, args] {
        const auto editor = OpenEditor(*args, streams);
        if (editor && SelectKey(*editor, *args, streams)) {
            Report(editor->Default(), streams);
        }
    });

    CLI::App* match = app.add_subcommand("match", "Copy a key's value to its group's sections");
    match->add_option("file", args->file, "Rules file")->required();
    match->add_option("path", args->path, "Key path")->required();
    AddLayerOption(*match, *args);
    match->callback([&streams, args] {
        const auto editor = OpenEditor(*args, streams);
        if (editor && SelectKey(*editor, *args, streams)) {
            Report(editor->MatchAllInSection(), streams);
        }
    });
}

} // namespace tacticon
