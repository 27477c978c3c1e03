/*
 * Adds two subcommands to the CLI parser. "catalogue" prints the text of one catalogue entry.
 * "keys" prints one tab-separated line per key that the catalogue lists for a section. Both
 * callbacks read through the shared Catalogue instance and set streams.exitCode: kExitDone on
 * success, or kExitNotFound with a message on err. Each key line comes from a descriptor parsed
 * out of the key's own catalogue entry: its type, bounds derived from f1 and f2, and its default
 * f3, where choice ids are also shown as names.
 */
#include "cli/Commands.h"

#include "core/Text.h"
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>

namespace tacticon {

namespace {

// The widest range of the 16-bit spin control, which a "." bound stands for.
constexpr long kSpinLimit = 32767;

// Returns the printed name of a key type; None and any value outside the listed cases print as
// "-".
std::string TypeName(KeyType type) {
    switch (type) {
    case KeyType::Integer:
        return "Integer";
    case KeyType::Real:
        return "Real";
    case KeyType::Percent:
        return "Percent";
    case KeyType::YesNo:
        return "YesNo";
    case KeyType::TrueFalse:
        return "TrueFalse";
    case KeyType::Choice:
        return "Choice";
    case KeyType::MultiChoice:
        return "MultiChoice";
    case KeyType::Powerup:
        return "Powerup";
    case KeyType::Verses:
        return "Verses";
    case KeyType::None:
        break;
    }
    return "-";
}

// A "." field stands for the spin control's limit on that side, so with f1 "." and f2 "10" an
// Integer key shows -32767..10.
long Bound(const std::string& field, long wide) {
    return field == "." ? wide : ReadNumber(field);
}

std::string Bounds(const Catalogue& catalogue, const KeyDescriptor& descriptor) {
    switch (descriptor.type) {
    case KeyType::Integer:
    case KeyType::Powerup:
        return std::to_string(Bound(descriptor.f1, -kSpinLimit)) + ".." +
               std::to_string(Bound(descriptor.f2, kSpinLimit));
    case KeyType::Percent:
        return "0..100";
    case KeyType::Choice:
    case KeyType::MultiChoice: {
        // Choice bounds are the first and last id that ChoiceIds gives for f1 and f2; an empty
        // list shows "-".
        const auto ids = catalogue.ChoiceIds(descriptor.f1, descriptor.f2);
        if (ids.empty())
            return "-";
        return std::to_string(ids.front()) + ".." + std::to_string(ids.back());
    }
    default:
        return "-";
    }
}

// The NAMEs that a choice default's ids stand for, joined by ",".
std::string ChoiceNames(const Catalogue& catalogue, const std::string& ids) {
    std::string names;
    for (const std::string_view piece : SplitAtCommas(ids)) {
        const long id = ReadNumber(piece);
        // An id outside 0..65535 is never looked up and, like an id with no entry, shows as "?",
        // so the names keep one place per id.
        const auto entry =
            id >= 0 && id <= 65535 ? catalogue.LoadEntry(static_cast<EntryId>(id)) : std::nullopt;
        if (!names.empty())
            names += ',';
        names += entry ? ChoiceName(*entry) : "?";
    }
    return names;
}

void PrintKey(std::ostream& out, const Catalogue& catalogue, const SectionKey& key) {
    out << key.name;
    // A descriptor id of 0 means the key has no descriptor; a missing or fieldless descriptor
    // prints "-" for type, bounds and default so every line keeps its four columns.
    const auto text = key.descriptorId != 0 ? catalogue.LoadEntry(key.descriptorId) : std::nullopt;
    const KeyDescriptor descriptor = text ? ParseKeyDescriptor(*text) : KeyDescriptor{};
    if (!descriptor.hasFields) {
        out << "\t-\t-\t-\n";
        return;
    }
    out << '\t' << TypeName(descriptor.type) << '\t' << Bounds(catalogue, descriptor) << "\t\""
        << descriptor.f3 << '"';
    const bool isChoice =
        descriptor.type == KeyType::Choice || descriptor.type == KeyType::MultiChoice;
    // Only choice keys with a default get their names appended, after the quoted ids.
    if (isChoice && !descriptor.f3.empty())
        out << ' ' << ChoiceNames(catalogue, descriptor.f3);
    out << '\n';
}

} // namespace

void AddCatalogueCommands(CLI::App& app, CliStreams& streams) {
    // The parser writes the option into this shared storage and the callback, which holds a copy
    // of the pointer, reads it after this function has returned.
    auto entryId = std::make_shared<int>(0);
    CLI::App* entry = app.add_subcommand("catalogue", "Print the text of a catalogue entry");
    entry->add_option("id", *entryId, "Entry id")->required()->check(CLI::Range(0, 65535));
    entry->callback([&streams, entryId] {
        const auto text = Catalogue::Instance().LoadEntry(static_cast<EntryId>(*entryId));
        if (!text) {
            streams.err << "No catalogue entry " << *entryId << '\n';
            streams.exitCode = kExitNotFound;
            return;
        }
        streams.out << *text;
        // The entry text is written as stored, with a line end added only when it lacks one.
        if (text->back() != '\n')
            streams.out << '\n';
        streams.exitCode = kExitDone;
    });

    auto section = std::make_shared<std::string>();
    CLI::App* keys = app.add_subcommand(
        "keys", "List the keys the catalogue knows for an INI section: name, type, bounds and "
                "default, tab-separated");
    keys->add_option("section", *section, "INI section name")->required();
    keys->callback([&streams, section] {
        const Catalogue& catalogue = Catalogue::Instance();
        const auto found = FindSectionKeys(catalogue, *section);
        // An unknown section is an error, but a known section with no keys prints nothing and
        // still ends with kExitDone.
        if (!found) {
            streams.err << "The catalogue knows no section [" << *section << "]\n";
            streams.exitCode = kExitNotFound;
            return;
        }
        for (const SectionKey& key : *found)
            PrintKey(streams.out, catalogue, key);
        streams.exitCode = kExitDone;
    });
}

} // namespace tacticon
