#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"
#include "core/stack/ValueReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// A reader over the rules file at `path`, through the profile read.
ValueReader ProfileValueReader(std::string path);

// The fixed section entry ids of the section nodes (60000 + n).
inline constexpr EntryId kGeneralSectionId = 60000;
inline constexpr EntryId kPowerupsSectionId = 60001;
inline constexpr EntryId kHardSectionId = 60016; // labelled "Hard", names the section "Difficult"

// Builds the rules tree from the catalogue and one read per key node. The shape, order and sorting
// are fixed here; everything below the fixed nodes comes from the catalogue. The expansion's items
// and its [Aftermath] section are added only when the file holds one of their keys, so a tree of a
// file without them is the base tree. Key nodes of a
// section node read their values from the section its section entry names (the "Hard" node reads
// [Difficult]); every other section node's entry names the section of its label.
class TreeBuilder {
public:
    TreeBuilder(RulesTree& tree, const Catalogue& catalogue, ValueReader reader);

    // Clears the tree and builds it whole, roots in their fixed order.
    void BuildTree();

    // The General node and its ten groups with their keys, under the section `section`.
    NodeId InsertGeneralGroups(std::string_view section);
    // A section node at the root level, last, and its keys (not sorted).
    NodeId InsertSection(std::string_view name, EntryId infoId, EntryId nameId, EntryId keyListId,
                         int image);
    // The same under `parent`.
    NodeId InsertChildSection(NodeId parent, std::string_view name, EntryId infoId, EntryId nameId,
                              EntryId keyListId, int image);
    // The keys of one key list under `node`, in list order, values read from `section`.
    void InsertKeyList(std::string_view section, NodeId node, EntryId keyListId);
    // The items of an item entry id range (absent and non-item ids skipped) under `parent`; the
    // caller sorts.
    void InsertItemGroup(NodeId parent, EntryId firstId, EntryId lastId);
    // The keys of one item's key run under its node, then sorts them.
    void InsertItemKeys(NodeId item, std::string_view section, EntryId firstDescriptorId);
    // The expansion's items of the group labelled `group` under `parent`, each only when the file
    // sets one of its keys; the caller sorts.
    void InsertExpansionItems(NodeId parent, std::string_view group);

private:
    std::optional<ItemEntry> ItemAt(EntryId id) const;
    void InsertItem(NodeId parent, EntryId id, const ItemEntry& item);
    std::vector<std::string> RunKeys(EntryId firstDescriptorId) const;
    std::vector<std::string> KeyListKeys(EntryId keyListId) const;
    // Whether the file holds any of `keys` in `section` (a value, empty or not).
    bool SetsAnyKey(std::string_view section, const std::vector<std::string>& keys) const;
    // The section a section node's keys live in: the name its section entry gives, else `label`.
    std::string SectionNameOf(EntryId nameId, std::string_view label) const;
    std::string ReadValue(std::string_view section, std::string_view key) const;

    RulesTree& m_tree;
    const Catalogue& m_catalogue;
    ValueReader m_reader;
};

// Builds `tree` from `catalogue` and the rules file at `rulesPath`.
void BuildTree(RulesTree& tree, const Catalogue& catalogue, const std::string& rulesPath);

} // namespace tacticon
