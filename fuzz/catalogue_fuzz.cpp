// The catalogue's grammar on arbitrary text, and a catalogue made of arbitrary rows. Besides never
// crashing:
//  - ReadNumber gives the number of blanks, a sign and digits exactly while it fits, and never
//    overflows past it;
//  - an item entry exists exactly when the text has "="; its section is the entry's name, trimmed,
//    and its label holds no "|";
//  - a key list has one line per line feed, and no key holds a line feed or "|";
//  - a descriptor's type is its first character's, it has fields exactly when "|" follows, and its
//    description carries no blanks at either end;
//  - a catalogue finds the first row of each id; choice lists and key runs are runs of present,
//    consecutive ids that end where the next id is absent (or at the list's last id);
//  - help text is the description itself, or empty, or the tail of the entry it names;
//  - a run key has a name without trailing blanks that its help entry begins with;
//  - the tree built from such a catalogue, and the panel of each of its nodes, keep their lists
//    and positions within range.

#include "FuzzSupport.h"

#include "core/catalogue/Catalogue.h"
#include "core/editor/PanelState.h"
#include "core/editor/RulesTree.h"
#include "core/editor/TreeBuilder.h"
#include "core/editor/ValueForms.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace tacticon;

namespace {

// Ids near those the editor looks up (key lists, items, choice lists, sections, the animation
// list), so rows from the fuzzer land where the tree and the panels read.
constexpr EntryId kIdBases[] = {0,    1,    200,  206,   300,   312,   2100,  2201,  2301,
                                2400, 2999, 3300, 3400,  3700,  3800,  4000,  4101,  8100,
                                9200, 9900, 9915, 10000, 14000, 21240, 60000, 60014, 65520};

void CheckReadNumber(std::string_view text) {
    const long number = ReadNumber(text);
    std::size_t at = 0;
    while (at < text.size() && fuzz::IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long exact = 0;
    bool fits = true;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (exact > (LLONG_MAX - 9) / 10 / 100) {
            fits = false;
            break;
        }
        exact = exact * 10 + (text[at] - '0');
    }
    if (fits)
        TACTICON_FUZZ_CHECK(number == (negative ? -exact : exact));
    else
        TACTICON_FUZZ_CHECK(negative ? number < 0 : number > 0);
}

void CheckGrammar(std::string_view text) {
    CheckReadNumber(text);

    const auto item = ParseItemEntry(text);
    TACTICON_FUZZ_CHECK(item.has_value() == (text.find('=') != std::string_view::npos));
    if (item) {
        TACTICON_FUZZ_CHECK(item->section == EntryName(text));
        TACTICON_FUZZ_CHECK(item->section == fuzz::TrimBlanks(item->section));
        TACTICON_FUZZ_CHECK(item->display.find('|') == std::string::npos);
    }

    const auto lines = SplitKeyList(text);
    TACTICON_FUZZ_CHECK(lines.size() ==
                        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const KeyListLine& line : lines)
        TACTICON_FUZZ_CHECK(line.key.find_first_of("\n|") == std::string::npos);

    const KeyDescriptor descriptor = ParseKeyDescriptor(text);
    if (text.empty()) {
        TACTICON_FUZZ_CHECK(descriptor.type == KeyType::None && !descriptor.hasFields);
    } else {
        TACTICON_FUZZ_CHECK(descriptor.typeCode == text.front());
        TACTICON_FUZZ_CHECK(descriptor.type == KeyTypeFromCode(text.front()));
        TACTICON_FUZZ_CHECK(descriptor.hasFields == (text.find('|', 1) != std::string_view::npos));
    }
    TACTICON_FUZZ_CHECK(descriptor.f1.find('|') == std::string::npos);
    TACTICON_FUZZ_CHECK(descriptor.f2.find('|') == std::string::npos);
    TACTICON_FUZZ_CHECK(descriptor.description == fuzz::TrimBlanks(descriptor.description));

    const std::string node = NodeDescriptionText(text);
    TACTICON_FUZZ_CHECK(text.size() >= node.size() &&
                        text.substr(text.size() - node.size()) == node);
    const std::string name = ChoiceName(text);
    const std::string choice = ChoiceText(text);
    TACTICON_FUZZ_CHECK(name.find_first_of("=|") == std::string::npos);
    TACTICON_FUZZ_CHECK(choice.find('|') == std::string::npos);
}

bool IsRun(const Catalogue& catalogue, const std::vector<EntryId>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!catalogue.Has(ids[i]) || (i > 0 && ids[i] != ids[i - 1] + 1))
            return false;
    }
    return true;
}

void CheckCatalogue(const Catalogue& catalogue,
                    const std::vector<std::pair<EntryId, std::string>>& rows,
                    std::string_view probe) {
    std::map<EntryId, std::string_view> first;
    for (const auto& [id, text] : rows)
        first.try_emplace(id, text);
    for (const auto& [id, text] : first) {
        const auto entry = catalogue.LoadEntry(id);
        TACTICON_FUZZ_CHECK(text.empty() ? !entry.has_value() : entry == text);
    }

    for (const auto& [id, text] : first) {
        const std::vector<EntryId> run = catalogue.KeyRun(id);
        TACTICON_FUZZ_CHECK(IsRun(catalogue, run));
        if (id != 0 && !run.empty())
            TACTICON_FUZZ_CHECK(
                run.front() == id &&
                (run.back() == 0xFFFF || !catalogue.Has(static_cast<EntryId>(run.back() + 1))));

        if (const auto key = catalogue.RunKeyName(id)) {
            TACTICON_FUZZ_CHECK(!key->name.empty() && !fuzz::IsBlank(key->name.back()));
            const auto help = catalogue.LoadEntry(key->helpId);
            TACTICON_FUZZ_CHECK(help && help->substr(0, key->name.size()) == key->name);
        }

        const KeyDescriptor descriptor = ParseKeyDescriptor(text);
        const std::vector<EntryId> choices = catalogue.ChoiceIds(descriptor.f1, descriptor.f2);
        TACTICON_FUZZ_CHECK(IsRun(catalogue, choices));
        const std::string help = catalogue.ResolveHelp(descriptor.description);
        if (descriptor.description.empty() || descriptor.description.front() != '~') {
            TACTICON_FUZZ_CHECK(help == descriptor.description);
        } else if (!help.empty()) {
            // An id outside 0..65535 names entry 0.
            const long namedId = ReadNumber(std::string_view(descriptor.description).substr(1));
            const auto named = catalogue.LoadEntry(
                namedId < 0 || namedId > 0xFFFF ? 0 : static_cast<EntryId>(namedId));
            TACTICON_FUZZ_CHECK(named && named->size() >= help.size() &&
                                named->substr(named->size() - help.size()) == help);
        }
        (void)PanelDefaultText(descriptor, catalogue);
        (void)FileDefaultText(descriptor, catalogue);
    }
    const std::vector<EntryId> toEnd = catalogue.ChoiceIds(probe, ".");
    TACTICON_FUZZ_CHECK(IsRun(catalogue, toEnd));
    if (!toEnd.empty() && toEnd.back() != 0xFFFF)
        TACTICON_FUZZ_CHECK(!catalogue.Has(static_cast<EntryId>(toEnd.back() + 1)));
}

void CheckTree(const Catalogue& catalogue, const std::string& fileValue) {
    RulesTree tree;
    TreeBuilder(tree, catalogue, [&](std::string_view, std::string_view) {
        return fileValue;
    }).BuildTree();
    PanelState panel;
    for (NodeId node = 0; node < static_cast<NodeId>(tree.Size()); ++node) {
        (void)GetNodePath(tree, node);
        panel = BuildPanelState(tree, catalogue, node, panel);
        TACTICON_FUZZ_CHECK(panel.choices.size() == panel.choiceNames.size());
        TACTICON_FUZZ_CHECK(std::is_sorted(panel.selected.begin(), panel.selected.end()));
        for (int index : panel.selected)
            TACTICON_FUZZ_CHECK(index >= 0 &&
                                static_cast<std::size_t>(index) < panel.choices.size());
        TACTICON_FUZZ_CHECK(panel.sliderPosition >= 0 && panel.sliderPosition <= 100);
        for (int position : panel.versesPositions)
            TACTICON_FUZZ_CHECK(position >= 0 && position <= 100);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // A catalogue costs a table of every possible id, so only inputs that ask for one build it;
    // the others go to the grammar alone, many times faster.
    const bool withCatalogue = provider.ConsumeBool();
    const std::string text = provider.ConsumeRandomLengthString(withCatalogue ? 512 : size);
    CheckGrammar(text);
    if (!withCatalogue)
        return 0;

    const std::string fileValue = provider.ConsumeRandomLengthString(64);
    std::vector<std::pair<EntryId, std::string>> rows;
    while (provider.remaining_bytes() > 0 && rows.size() < 64) {
        const EntryId base = provider.PickValueInArray(kIdBases);
        const auto offset = provider.ConsumeIntegralInRange<unsigned>(0, 15);
        rows.emplace_back(static_cast<EntryId>(base + offset),
                          provider.ConsumeRandomLengthString(256));
    }
    std::vector<std::pair<EntryId, std::string_view>> views;
    views.reserve(rows.size());
    for (const auto& [id, rowText] : rows)
        views.emplace_back(id, rowText);
    const Catalogue catalogue(std::move(views));
    CheckCatalogue(catalogue, rows, text);
    CheckTree(catalogue, fileValue);
    return 0;
}
