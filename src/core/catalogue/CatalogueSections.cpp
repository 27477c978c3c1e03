/*
 * Finds the keys the catalogue lists for one INI section by searching four tables in turn: base
 * flat sections, base items, then the expansion's of each. Flat sections yield their key list
 * lines. Items yield the named members of their key run. The first match wins.
 */
#include "core/catalogue/CatalogueSections.h"

#include "core/Text.h"

#include <algorithm>
#include <span>

namespace tacticon {

namespace {

std::optional<std::vector<SectionKey>> FlatSectionKeys(const Catalogue& catalogue,
                                                       std::span<const FlatSection> sections,
                                                       std::string_view section) {
    for (const FlatSection& flat : sections) {
        // A section entry that fails to load is skipped rather than ending the search.
        const auto entry = catalogue.LoadEntry(flat.sectionId);
        if (!entry || !EqualsNoCase(EntryName(*entry), section))
            continue;
        std::vector<SectionKey> keys;
        for (const EntryId listId : flat.keyLists) {
            // keyLists is zero-padded, so {315} stops after one list. Lists that fail to load are
            // skipped, so a matched section may return an empty vector.
            if (listId == 0)
                break;
            if (const auto list = catalogue.LoadEntry(listId))
                for (KeyListLine& line : SplitKeyList(*list))
                    keys.push_back({std::move(line.key), line.descriptorId});
        }
        return keys;
    }
    return std::nullopt;
}

std::optional<std::vector<SectionKey>>
ItemKeys(const Catalogue& catalogue, std::span<const ItemRange> ranges, std::string_view section) {
    for (const ItemRange& range : ranges) {
        // Ranges are inclusive, so {3308, 3308} checks one id.
        for (EntryId id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(id);
            if (!entry)
                continue;
            const auto item = ParseItemEntry(*entry);
            if (!item || !EqualsNoCase(item->section, section))
                continue;
            std::vector<SectionKey> keys;
            // Descriptors in the run without a key name are dropped.
            for (const EntryId descriptorId : catalogue.KeyRun(item->firstDescriptorId))
                if (auto key = catalogue.RunKeyName(descriptorId))
                    keys.push_back({std::move(key->name), descriptorId});
            return keys;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<SectionKey>> FindSectionKeys(const Catalogue& catalogue,
                                                       std::string_view section) {
    // Because of this order, a base section hides an expansion one of the same name.
    if (auto keys = FlatSectionKeys(catalogue, kFlatSections, section))
        return keys;
    if (auto keys = ItemKeys(catalogue, kItemRanges, section))
        return keys;
    if (auto keys = FlatSectionKeys(catalogue, kExpansionFlatSections, section))
        return keys;
    return ItemKeys(catalogue, kExpansionItemRanges, section);
}

} // namespace tacticon
