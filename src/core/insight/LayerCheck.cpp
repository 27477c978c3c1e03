#include "core/insight/LayerCheck.h"

#include "core/catalogue/CatalogueSections.h"
#include "core/editor/EditorText.h"

#include <algorithm>
#include <set>
#include <string>

namespace tacticon {

namespace {

bool HasExpansion(const LayerStack& stack) {
    for (std::size_t i = 0; i < stack.Size(); ++i) {
        if (stack.At(i).role == LayerRole::Expansion) {
            return true;
        }
    }
    return false;
}

// Why the game does not read a layer in `mode`.
std::string NotReadReason(GameMode mode) {
    return mode == GameMode::Single ? "which the game does not read in single-player games"
                                    : "which the game reads only with the expansion "
                                      "(AFTRMATH.INI)";
}

// The lower-case names of the expansion's sections.
std::set<std::string> ExpansionSections(const Catalogue& catalogue) {
    std::set<std::string> names;
    for (const ItemRange& range : kExpansionItemRanges) {
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
            if (const auto item = entry ? ParseItemEntry(*entry) : std::nullopt) {
                names.insert(ToLowerAscii(item->section));
            }
        }
    }
    for (const FlatSection& flat : kExpansionFlatSections) {
        if (const auto entry = catalogue.LoadEntry(flat.sectionId)) {
            names.insert(ToLowerAscii(EntryName(*entry)));
        }
    }
    return names;
}

// The value the game reads: the topmost setter among the layers it reads.
std::optional<LayerValue> GameValue(const LayerStack& stack, GameMode mode,
                                    std::string_view section, std::string_view key) {
    const std::vector<LayerValue> setters = stack.Setters(section, key);
    for (auto it = setters.rbegin(); it != setters.rend(); ++it) {
        if (GameReadsLayer(stack, it->layer, mode)) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace

const char* GameModeName(GameMode mode) {
    return mode == GameMode::Single ? "single" : "multi";
}

std::optional<GameMode> GameModeFromName(std::string_view name) {
    if (name == "single") {
        return GameMode::Single;
    }
    if (name == "multi") {
        return GameMode::Multi;
    }
    return std::nullopt;
}

bool GameReadsLayer(const LayerStack& stack, std::size_t index, GameMode mode) {
    if (index >= stack.Size()) {
        return false;
    }
    if (stack.At(index).role != LayerRole::Multiplayer) {
        return true;
    }
    return mode == GameMode::Multi && HasExpansion(stack);
}

std::vector<LayerFinding> CheckLayers(const LayerStack& stack, GameMode mode,
                                      const Catalogue& catalogue) {
    std::vector<LayerFinding> findings;
    const bool expansion = HasExpansion(stack);
    const Validator validator(catalogue, expansion);
    const std::set<std::string> expansionSections =
        expansion ? std::set<std::string>() : ExpansionSections(catalogue);
    for (std::size_t i = 0; i < stack.Size(); ++i) {
        const LayerStack::Layer& layer = stack.At(i);
        const auto add = [&findings, i](const RulesFile::Entry& entry, FindingKind kind,
                                        std::string message) {
            findings.push_back({i,
                                {entry.line, kind, std::string(entry.section),
                                 std::string(entry.key), std::move(message)}});
        };
        if (!GameReadsLayer(stack, i, mode)) {
            for (const RulesFile::Entry& entry : layer.file.Entries()) {
                const auto shown = stack.Effective(entry.section, entry.key);
                if (!shown || shown->layer != i) {
                    continue; // a layer above decides the value anyway
                }
                const auto read = GameValue(stack, mode, entry.section, entry.key);
                if (read && read->value == shown->value) {
                    continue;
                }
                add(entry, FindingKind::NotRead,
                    "[" + std::string(entry.section) + "] " + std::string(entry.key) + " = " +
                        shown->value + " is set in " + layer.name + ", " + NotReadReason(mode) +
                        (read ? ": it reads " + read->value + " from " + stack.At(read->layer).name
                              : std::string(": no layer it reads sets the key")));
            }
            continue;
        }
        const std::size_t first = findings.size();
        for (Finding& finding : validator.Check(layer.file.Text())) {
            if (layer.role == LayerRole::Scenario && finding.kind == FindingKind::UnknownKey) {
                continue;
            }
            findings.push_back({i, std::move(finding)});
        }
        std::set<std::string> reported;
        for (const RulesFile::Entry& entry : layer.file.Entries()) {
            const std::string section = ToLowerAscii(entry.section);
            if (expansionSections.count(section) != 0 && reported.insert(section).second) {
                add(entry, FindingKind::NeedsExpansion,
                    "[" + std::string(entry.section) +
                        "] is one of the expansion's sections: without AFTRMATH.INI the game "
                        "does not read it");
            }
        }
        std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(first), findings.end(),
                         [](const LayerFinding& a, const LayerFinding& b) {
                             return a.finding.line < b.finding.line;
                         });
    }
    return findings;
}

} // namespace tacticon
