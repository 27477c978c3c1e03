/*
 * Registers `validate` and `diff`, whose callbacks both read one InsightArgs that CLI11 fills from
 * the command line. `validate` either checks a stack of layers with CheckLayers or reads one file,
 * letting UTF-16 text through so the Validator can report it. It prints each finding as PATH:LINE:
 * KIND: MESSAGE and exits 1 when there are any. `diff` builds a rules tree from each file's text
 * and compares its keys with the factory defaults or with OTHER's keys, printing a diff or an INI
 * fragment.
 */
#include "cli/Commands.h"

#include "core/catalogue/Catalogue.h"
#include "core/editor/LabelRefresh.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/Diff.h"
#include "core/insight/LayerCheck.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/Validator.h"
#include "core/insight/ValueCheck.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/RulesFile.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace tacticon {

namespace {

struct InsightArgs {
    std::string file;
    std::string other;
    bool ini = false;
    std::vector<std::string> layers;
    // The IsMember check on --mode lets only single or multi reach the callback, so
    // RunValidateLayers dereferences GameModeFromName's result without a test.
    std::string mode = "multi";
};

// `validate` reads a UTF-16 file to report it as a finding; the others refuse it here.
bool ReadFile(const std::string& path, std::string& text, CliStreams& streams,
              bool takeUtf16 = false) {
    int error = ReadWholeFile(path, text);
    // Text that was read without error but holds UTF-16 becomes the kUtf16File error and is
    // reported like any unreadable file, unless the caller takes it.
    if (error == 0 && !takeUtf16 && IsUtf16Text(text)) {
        error = kUtf16File;
    }
    if (error != 0) {
        ReportUnreadable(error, path, streams);
        return false;
    }
    return true;
}

// The tree of a file's text, each key read from one parse of it.
void BuildTreeOf(RulesTree& tree, std::string text) {
    // The text is moved into the reader, and the TreeBuilder lives only for this statement; the
    // filled tree is what remains.
    TreeBuilder(tree, Catalogue::Instance(), RulesTextReader(std::move(text))).BuildTree();
}

void RunValidateLayers(const InsightArgs& args, CliStreams& streams) {
    const auto stack = OpenLayers(StackPaths(args.file, args.layers), streams);
    if (!stack) {
        return;
    }
    const std::vector<LayerFinding> findings =
        CheckLayers(*stack, *GameModeFromName(args.mode), Catalogue::Instance());
    for (const LayerFinding& found : findings) {
        streams.out << stack->At(found.layer).path << ":" << found.finding.line << ": "
                    << FindingKindName(found.finding.kind) << ": " << found.finding.message << "\n";
    }
    streams.exitCode = findings.empty() ? 0 : kExitFindings;
}

void RunValidate(const InsightArgs& args, CliStreams& streams) {
    // --layer wins over the single-file check: FILE, when given, becomes the bottom layer of the
    // stack instead.
    if (!args.layers.empty()) {
        RunValidateLayers(args, streams);
        return;
    }
    if (args.file.empty()) {
        streams.err << "validate: give a rules file or --layer\n";
        streams.exitCode = kExitUsage;
        return;
    }
    std::string text;
    if (!ReadFile(args.file, text, streams, true)) {
        return;
    }
    const std::vector<Finding> findings = Validator(Catalogue::Instance()).Check(text);
    for (const Finding& finding : findings) {
        streams.out << args.file << ":" << finding.line << ": " << FindingKindName(finding.kind)
                    << ": " << finding.message << "\n";
    }
    streams.exitCode = findings.empty() ? 0 : kExitFindings;
}

void RunDiff(const InsightArgs& args, CliStreams& streams) {
    std::string text;
    std::string otherText;
    // OTHER is read only when FILE was read and OTHER was given; either failure has already been
    // reported with kExitRefused.
    if (!ReadFile(args.file, text, streams) ||
        (!args.other.empty() && !ReadFile(args.other, otherText, streams))) {
        return;
    }
    const Catalogue& catalogue = Catalogue::Instance();
    const ValueCheck check(catalogue);
    RulesTree tree;
    BuildTreeOf(tree, std::move(text));
    const TreeKeys keys(tree, catalogue);
    std::vector<DiffEntry> entries;
    if (args.other.empty()) {
        entries = DiffAgainstDefaults(keys, check);
    } else {
        RulesTree otherTree;
        BuildTreeOf(otherTree, std::move(otherText));
        // otherTree lives in this branch, long enough for the TreeKeys built over it to be
        // compared.
        entries = DiffTrees(keys, TreeKeys(otherTree, catalogue), check);
    }
    streams.out << (args.ini ? FormatIniFragment(entries) : FormatDiff(entries));
    // Differences do not change the exit code, unlike validate's findings.
    streams.exitCode = 0;
}

} // namespace

void AddInsightCommands(CLI::App& app, CliStreams& streams) {
    // One args object serves both subcommands, and each callback keeps a shared_ptr to it so it
    // outlives this function; streams is captured by reference and must outlive the app.
    auto args = std::make_shared<InsightArgs>();

    CLI::App* validate = app.add_subcommand(
        "validate", "Check a rules file, or a stack of layers, as the game reads it; exit 1 "
                    "when there are findings");
    validate->add_option("FILE", args->file, "Rules file (the bottom layer)");
    validate->add_option("--layer", args->layers,
                         "A rules file over the ones before it, bottom to top; repeat for each");
    validate
        ->add_option("--mode", args->mode,
                     "How the game reads the layers: single (MPLAYER.INI is not read) or multi "
                     "(MPLAYER.INI is read with the expansion)")
        ->check(CLI::IsMember({"single", "multi"}))
        ->capture_default_str();
    validate->callback([args, &streams] { RunValidate(*args, streams); });

    CLI::App* diff = app.add_subcommand(
        "diff", "Print each key whose value differs from the factory default, or from OTHER");
    diff->add_option("FILE", args->file, "Rules file")->required();
    diff->add_option("OTHER", args->other, "Rules file to compare with instead of the defaults");
    diff->add_flag("--ini", args->ini, "Print the differences as an INI fragment");
    diff->callback([args, &streams] { RunDiff(*args, streams); });
}

} // namespace tacticon
