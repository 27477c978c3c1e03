/*
 * Answers `table`: builds a BalanceTable of one kind over the stack of FILE and the --layer files,
 * with the values the game reads, and prints it as TSV, CSV or JSON. With --against, a second
 * table is built from that file alone, and CompareBalance pairs the two tables under the same
 * headings. The JSON forms are built here; TSV and CSV come from BalanceTsv, BalanceCsv and the
 * Comparison formatters.
 */
#include "cli/Commands.h"

#include "core/catalogue/Catalogue.h"
#include "core/insight/BalanceTable.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

namespace tacticon {

namespace {

struct TableArgs {
    std::string file;
    std::vector<std::string> layers;
    // These are the defaults a bare `table` uses, and capture_default_str shows them in the help.
    std::string kind = "vehicles";
    std::string format = "tsv";
    std::string against;
};

// Each row's cells are read by column index, one per column, and keyed in the JSON by the column's
// heading, in column order because the object is ordered.
nlohmann::ordered_json TableJson(const BalanceTable& table, const LayerStack& stack) {
    nlohmann::ordered_json j;
    j["kind"] = BalanceKindName(table.kind);
    j["columns"] = nlohmann::ordered_json::array();
    for (const BalanceColumn& column : table.columns) {
        j["columns"].push_back(column.heading);
    }
    j["rows"] = nlohmann::ordered_json::array();
    for (const BalanceRow& row : table.rows) {
        nlohmann::ordered_json r;
        r["section"] = row.section;
        r["name"] = row.name;
        nlohmann::ordered_json cells = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            const BalanceCell& cell = row.cells[i];
            nlohmann::ordered_json c;
            c["value"] = cell.value;
            // number is set only when the cell holds one, and section and key only when the cell
            // can be edited.
            if (cell.number) {
                c["number"] = *cell.number;
            }
            if (cell.Editable()) {
                c["section"] = cell.section;
                c["key"] = cell.key;
            }
            // The file whose value is in effect; null for the game's built-in value or nothing.
            c["layer"] = cell.layer ? nlohmann::ordered_json(stack.At(*cell.layer).path)
                                    : nlohmann::ordered_json(nullptr);
            // When layer is null, builtIn tells the game's built-in value apart from no value at
            // all.
            c["builtIn"] = cell.builtIn;
            cells[table.columns[i].heading] = std::move(c);
        }
        r["cells"] = std::move(cells);
        j["rows"].push_back(std::move(r));
    }
    return j;
}

// Same shape as TableJson, but each cell carries this table's value, the other table's value and
// whether they differ; differs[i] is cast so the JSON holds true or false.
nlohmann::ordered_json ComparisonJson(const BalanceComparison& comparison) {
    nlohmann::ordered_json j;
    j["kind"] = BalanceKindName(comparison.kind);
    j["columns"] = nlohmann::ordered_json::array();
    for (const BalanceColumn& column : comparison.columns) {
        j["columns"].push_back(column.heading);
    }
    j["rows"] = nlohmann::ordered_json::array();
    for (const BalanceComparison::Row& row : comparison.rows) {
        nlohmann::ordered_json r;
        r["section"] = row.section;
        r["name"] = row.name;
        nlohmann::ordered_json cells = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < comparison.columns.size(); ++i) {
            cells[comparison.columns[i].heading] = {{"value", row.values[i]},
                                                    {"other", row.otherValues[i]},
                                                    {"differs", static_cast<bool>(row.differs[i])}};
        }
        r["cells"] = std::move(cells);
        j["rows"].push_back(std::move(r));
    }
    return j;
}

// The output is indented by two spaces and ends with a newline.
std::string Dump(const nlohmann::ordered_json& j) {
    // Rules files are Latin-1: a byte that is not UTF-8 is replaced rather than refused.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void RunTable(const TableArgs& args, CliStreams& streams) {
    // FILE and --layer are each optional, but one is needed; without either the command exits
    // kExitUsage (64).
    if (args.file.empty() && args.layers.empty()) {
        streams.err << "table: give a rules file or --layer\n";
        streams.exitCode = kExitUsage;
        return;
    }
    const auto stack = OpenLayers(StackPaths(args.file, args.layers), streams);
    if (!stack) {
        return;
    }
    // --kind passes IsMember, so only a listed name reaches here and the result is dereferenced
    // without a test.
    const BalanceKind kind = *BalanceKindFromName(args.kind);
    const Catalogue& catalogue = Catalogue::Instance();
    const SectionKinds kinds(catalogue);
    const BalanceTable table = BuildBalanceTable(*stack, kind, catalogue, kinds);
    if (args.against.empty()) {
        if (args.format == "json") {
            streams.out << Dump(TableJson(table, *stack));
        } else {
            // Only csv and tsv remain once json is taken, so anything but csv prints TSV.
            streams.out << (args.format == "csv" ? BalanceCsv(table) : BalanceTsv(table));
        }
        streams.exitCode = kExitDone;
        return;
    }
    // --against is one file opened as a one-layer stack; an unreadable one is reported with
    // kExitRefused, even though the first stack was already built.
    const auto other = OpenLayers({args.against}, streams);
    if (!other) {
        return;
    }
    // This table is the first argument, so its values appear as value in the JSON and the
    // --against table's values as other.
    const BalanceComparison comparison =
        CompareBalance(table, BuildBalanceTable(*other, kind, catalogue, kinds));
    if (args.format == "json") {
        streams.out << Dump(ComparisonJson(comparison));
    } else {
        streams.out << (args.format == "csv" ? ComparisonCsv(comparison)
                                             : ComparisonTsv(comparison));
    }
    streams.exitCode = kExitDone;
}

} // namespace

void AddTableCommands(CLI::App& app, CliStreams& streams) {
    auto args = std::make_shared<TableArgs>();
    CLI::App* table = app.add_subcommand(
        "table", "Print the units, buildings, weapons or warheads of a kind side by side, with "
                 "the values the game reads");
    table->add_option("FILE", args->file, "Rules file (the bottom layer)");
    table->add_option("--layer", args->layers,
                      "A rules file over the ones before it, bottom to top; repeat for each");
    table
        ->add_option("--kind", args->kind,
                     "infantry, vehicles, ships, aircraft, buildings, weapons or warheads")
        ->check(CLI::IsMember(
            {"infantry", "vehicles", "ships", "aircraft", "buildings", "weapons", "warheads"}))
        ->capture_default_str();
    table->add_option("--format", args->format, "tsv, csv or json")
        ->check(CLI::IsMember({"tsv", "csv", "json"}))
        ->capture_default_str();
    // Only a single file is taken here; it is not stacked with layers.
    table->add_option("--against", args->against,
                      "Another rules file: two columns per value, this file's and its, and the "
                      "headings that differ");
    table->callback([args, &streams] { RunTable(*args, streams); });
}

} // namespace tacticon
