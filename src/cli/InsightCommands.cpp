#include "cli/Commands.h"

#include "core/catalogue/Catalogue.h"
#include "core/editor/LabelRefresh.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/Diff.h"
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
};

// Exit codes: 0 clean, 1 findings, 2 a file could not be read.
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

// `validate` reads a UTF-16 file to report it as a finding; the others refuse it here.
bool ReadFile(const std::string& path, std::string& text, CliStreams& streams,
              bool takeUtf16 = false) {
    int error = ReadWholeFile(path, text);
    if (error == 0 && !takeUtf16 && IsUtf16Text(text)) {
        error = kUtf16File;
    }
    if (error != 0) {
        streams.err << ReadErrorText(error, path) << "\n";
        streams.exitCode = kUnreadable;
        return false;
    }
    return true;
}

// The tree of a file's text, each key read from one parse of it.
void BuildTreeOf(RulesTree& tree, std::string text) {
    TreeBuilder(tree, Catalogue::Instance(), RulesTextReader(std::move(text))).BuildTree();
}

void RunValidate(const InsightArgs& args, CliStreams& streams) {
    std::string text;
    if (!ReadFile(args.file, text, streams, true)) {
        return;
    }
    const std::vector<Finding> findings = Validator(Catalogue::Instance()).Check(text);
    for (const Finding& finding : findings) {
        streams.out << args.file << ":" << finding.line << ": " << FindingKindName(finding.kind)
                    << ": " << finding.message << "\n";
    }
    streams.exitCode = findings.empty() ? 0 : kFindings;
}

void RunDiff(const InsightArgs& args, CliStreams& streams) {
    std::string text;
    std::string otherText;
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
        entries = DiffTrees(keys, TreeKeys(otherTree, catalogue), check);
    }
    streams.out << (args.ini ? FormatIniFragment(entries) : FormatDiff(entries));
    streams.exitCode = 0;
}

} // namespace

void AddInsightCommands(CLI::App& app, CliStreams& streams) {
    auto args = std::make_shared<InsightArgs>();

    CLI::App* validate = app.add_subcommand(
        "validate", "Check a rules file as the game reads it; exit 1 when there are findings");
    validate->add_option("FILE", args->file, "Rules file")->required();
    validate->callback([args, &streams] { RunValidate(*args, streams); });

    CLI::App* diff = app.add_subcommand(
        "diff", "Print each key whose value differs from the factory default, or from OTHER");
    diff->add_option("FILE", args->file, "Rules file")->required();
    diff->add_option("OTHER", args->other, "Rules file to compare with instead of the defaults");
    diff->add_flag("--ini", args->ini, "Print the differences as an INI fragment");
    diff->callback([args, &streams] { RunDiff(*args, streams); });
}

} // namespace tacticon
