/*
 * Checks a layer stack as the game reads it in a given mode. Each layer the game reads goes
 * through the Validator, then, above the bottom layer, through the game's rules for re-read
 * sections, and, without an expansion layer, a test for expansion sections; each layer's findings
 * are then sorted by line. A layer the game does not read only reports keys whose shown value
 * differs from what the game reads. GameReadsLayer decides which layers count, and GameValue and
 * ValueBelow search the stack downward over read layers only.
 */
#include "core/insight/LayerCheck.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/KeyLabel.h"
#include "core/game/GameReads.h"
#include "core/rulesfile/RulesFile.h"

#include <algorithm>
#include <set>
#include <string>

namespace tacticon {

namespace {

// Decides both whether a multiplayer layer is read and whether the Validator knows the expansion's
// sections.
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
    // Only a Multiplayer layer is ever unread, so two reasons cover every case: in Single it is
    // never read, and in Multi only when there is no expansion.
    return mode == GameMode::Single ? "which the game does not read in single-player games"
                                    : "which the game reads only with the expansion "
                                      "(AFTRMATH.INI)";
}

// The lower-case names of the expansion's sections.
std::set<std::string> ExpansionSections(const Catalogue& catalogue) {
    // Names come from the catalogue's entries for the expansion's item ranges, both ends
    // inclusive, and its flat sections. An id without an entry, or an entry that does not parse as
    // an item, is skipped.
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
    // Walking the setters in reverse takes the topmost one on a layer the game reads; gives
    // nullopt when only unread layers set the key.
    const std::vector<LayerValue> setters = stack.Setters(section, key);
    for (auto it = setters.rbegin(); it != setters.rend(); ++it) {
        if (GameReadsLayer(stack, it->layer, mode)) {
            return *it;
        }
    }
    return std::nullopt;
}

struct SectionHeader {
    std::string name;
    std::size_t line = 0; // 1-based
};

// The first header of each section name in a layer's text, in file order.
std::vector<SectionHeader> SectionHeaders(std::string_view text) {
    // Every line is counted, header or not, so each header keeps its 1-based line; a repeated
    // section name, letter case aside, keeps only its first header.
    std::vector<SectionHeader> headers;
    std::set<std::string> seen;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        // A last line without a line break empties the view and ends the loop.
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // The reader's grammar: "[E2" without "]" is no header.
        if (RulesFile::KindOfLine(line, true) != RulesFile::LineKind::Section) {
            continue;
        }
        const std::string name(RulesFile::NameOfLine(line, RulesFile::LineKind::Section));
        if (seen.insert(ToLowerAscii(name)).second) {
            headers.push_back({name, number});
        }
    }
    return headers;
}

// The topmost value the game reads for a key from the layers below `layer`.
std::optional<LayerValue> ValueBelow(const LayerStack& stack, GameMode mode, SectionKind kind,
                                     std::size_t layer, std::string_view section,
                                     std::string_view key) {
    // The j-- > 0 form walks from layer-1 down to 0 without wrapping the unsigned index; for layer
    // 0 the loop does not run.
    for (std::size_t j = layer; j-- > 0;) {
        // Layers the game does not read, or that may not hold this kind of section, are passed
        // over as if absent.
        if (!GameReadsLayer(stack, j, mode) || !LayerReadsSection(kind, j, stack.At(j).name)) {
            continue;
        }
        const auto raw = stack.At(j).file.Lookup(section, key);
        if (raw && LayerStack::Sets(*raw)) {
            return LayerValue{j, ValueTextFromFile(*raw)};
        }
        if (stack.At(j).file.HasSection(section)) {
            return std::nullopt; // that layer already put the built-in value back
        }
    }
    return std::nullopt;
}

// The game's own reading rules over a read layer above the bottom one: a start-up section it does
// not read there, and the keys its section puts back to their built-in values.
void CheckGameReading(const LayerStack& stack, GameMode mode, std::size_t i,
                      const SectionKinds& kinds, std::vector<LayerFinding>& findings) {
    const LayerStack::Layer& layer = stack.At(i);
    for (const SectionHeader& header : SectionHeaders(layer.file.Text())) {
        // Sections the catalogue gives no kind for are skipped, since they have no known reading
        // rules.
        const auto kind = kinds.Of(header.name);
        if (!kind) {
            continue;
        }
        // Each key finding copies this base, which carries the header's line and name and the
        // Reset kind, and then sets its own key.
        const Finding base{header.line, FindingKind::Reset, header.name, "", ""};
        // A section this layer may not hold is reported once, and its keys are not examined.
        if (!LayerReadsSection(*kind, i, layer.name)) {
            Finding finding = base;
            finding.kind = FindingKind::NotRead;
            finding.message = "[" + header.name + "] in " + layer.name +
                              " is not read: the game reads it only from RULES.INI and "
                              "AFTRMATH.INI at start-up";
            findings.push_back({i, std::move(finding)});
            continue;
        }
        for (const std::span<const GameKey> part : GameSectionOf(*kind).parts) {
            for (const GameKey& key : part) {
                if (!key.resets) {
                    continue;
                }
                const auto raw = layer.file.Lookup(header.name, key.name);
                // A layer that sets the key itself keeps its own value, so nothing is put back.
                if (raw && LayerStack::Sets(*raw)) {
                    continue;
                }
                const auto below = ValueBelow(stack, mode, *kind, i, header.name, key.name);
                // Reported only when a lower read layer gives a value other than the built-in one;
                // for example, a lower 5 against a built-in 5 changes nothing and is skipped.
                if (!below || below->value == key.builtIn) {
                    continue;
                }
                Finding finding = base;
                finding.key = std::string(key.name);
                finding.message = "[" + header.name + "] in " + layer.name + " has no " +
                                  std::string(key.name) + ": the game puts back its built-in " +
                                  std::string(key.builtIn) + " over " + below->value + " from " +
                                  stack.At(below->layer).name;
                findings.push_back({i, std::move(finding)});
            }
        }
    }
}

} // namespace

const char* GameModeName(GameMode mode) {
    return mode == GameMode::Single ? "single" : "multi";
}

// Only the exact lower-case names match; any other text, including "Single", gives nullopt.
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
    // An index past the end of the stack is never read.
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
    // Computed once: it sets what the Validator knows, and when it is true the expansion section
    // set stays empty, so no NeedsExpansion finding can arise.
    const bool expansion = HasExpansion(stack);
    const Validator validator(catalogue, expansion);
    const SectionKinds kinds(catalogue);
    const std::set<std::string> expansionSections =
        expansion ? std::set<std::string>() : ExpansionSections(catalogue);
    for (std::size_t i = 0; i < stack.Size(); ++i) {
        const LayerStack::Layer& layer = stack.At(i);
        // Turns a file entry into a finding of layer i with the entry's line, section and key.
        const auto add = [&findings, i](const RulesFile::Entry& entry, FindingKind kind,
                                        std::string message) {
            findings.push_back({i,
                                {entry.line, kind, std::string(entry.section),
                                 std::string(entry.key), std::move(message)}});
        };
        // An unread layer is not validated; only entries whose value it supplies in effect are
        // checked.
        if (!GameReadsLayer(stack, i, mode)) {
            for (const RulesFile::Entry& entry : layer.file.Entries()) {
                const auto shown = stack.Effective(entry.section, entry.key);
                if (!shown || shown->layer != i) {
                    continue; // a layer above decides the value anyway
                }
                const auto read = GameValue(stack, mode, entry.section, entry.key);
                // When a read layer gives the same value the game ends up with what is shown, so
                // nothing is reported; for example, an unread 10 over a read 10 stays quiet.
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
        // Marks where this layer's findings begin, so the sort below reorders only them and
        // earlier layers keep their order.
        const std::size_t first = findings.size();
        for (Finding& finding : validator.Check(layer.file.Text())) {
            if (layer.role == LayerRole::Scenario && finding.kind == FindingKind::UnknownKey) {
                continue;
            }
            findings.push_back({i, std::move(finding)});
        }
        if (i > 0) {
            CheckGameReading(stack, mode, i, kinds, findings);
        }
        // Keeps each expansion section to one finding per layer, placed on its first entry.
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
        // Validator findings are added first, then the game-reading ones, then the expansion ones;
        // the stable sort orders them by line and keeps that order among findings on the same
        // line.
        std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(first), findings.end(),
                         [](const LayerFinding& a, const LayerFinding& b) {
                             return a.finding.line < b.finding.line;
                         });
    }
    return findings;
}

} // namespace tacticon
