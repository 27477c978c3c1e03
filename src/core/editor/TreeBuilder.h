#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"
#include "core/game/GameReads.h"
#include "core/stack/ValueReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tacticon {

class RulesFile;

// A section of a file and its keys as the reader finds them (the first section of a name, the
// first key of a name in it), names as the file spells them, in file order.
struct FileSection {
    std::string name;
    std::vector<std::string> keys;
};

// Adds the sections and keys of `file` to `sections`: a section or key already there (letter case
// aside) is not added again, so the layers of a stack added bottom first give every name once.
void AddFileSections(std::vector<FileSection>& sections, const RulesFile& file);

// The labels of the groups of the file's own lines.
inline constexpr const char* kOtherKeysLabel = "Other keys";
inline constexpr const char* kOtherSectionsLabel = "Other sections";

// Where an OtherKey node's value lives.
struct KeyPlace {
    std::string section;
    std::string key;
    friend bool operator==(const KeyPlace&, const KeyPlace&) = default;
};

// The section and key of an OtherKey node (the section of the item or section above its "Other
// keys" group, or of its OtherSection); nullopt for every other node.
std::optional<KeyPlace> OtherKeyPlace(const RulesTree& tree, const Catalogue& catalogue,
                                      NodeId node);

// The OtherKey node of a section and key, names compared without regard to letter case; kNoNode
// when the tree has none (a key the catalogue describes is found through TreeKeys).
NodeId FindOtherKey(const RulesTree& tree, const Catalogue& catalogue, std::string_view section,
                    std::string_view key);

// The OtherSection node of a section, letter case aside; kNoNode when the tree has none.
NodeId FindOtherSection(const RulesTree& tree, std::string_view section);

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
//
// Given the file's sections (SetFileSections), the build then adds what the catalogue does not
// describe, after every node above: below each item or section node whose section holds keys the
// node does not show, a group "Other keys" with those keys in file order; and when the file has
// sections no node reads, a last root "Other sections" with one node for each (in file order) and
// its keys below it. Their NodeKind tells them apart; their NodeData is zero.
class TreeBuilder {
public:
    TreeBuilder(RulesTree& tree, const Catalogue& catalogue, ValueReader reader);

    // The sections and keys the file holds (AddFileSections); without them the build adds no
    // "Other" groups.
    void SetFileSections(std::vector<FileSection> sections);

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
    // The node reading a section, and the keys (lower case) it shows.
    struct SectionPlace {
        NodeId node = kNoNode;
        std::vector<std::string> keys;
    };
    // Notes that `node` reads `section` (the first node of a section keeps it).
    void NoteSection(std::string_view section, NodeId node);
    void NoteKey(std::string_view section, std::string_view key);
    // The "Other keys" groups and the "Other sections" category.
    void InsertFileLines();
    std::optional<ItemEntry> ItemAt(EntryId id) const;
    void InsertItem(NodeId parent, EntryId id, const ItemEntry& item);
    std::vector<std::string> RunKeys(EntryId firstDescriptorId) const;
    std::vector<std::string> KeyListKeys(EntryId keyListId) const;
    // Whether the file holds any of `keys` in `section` (a value, empty or not).
    bool SetsAnyKey(std::string_view section, const std::vector<std::string>& keys) const;
    // The section a section node's keys live in: the name its section entry gives, else `label`.
    std::string SectionNameOf(EntryId nameId, std::string_view label) const;
    std::string ReadValue(std::string_view section, std::string_view key) const;
    // The label of a key node: KEY = VALUE, or the bare KEY when the file lacks the key.
    std::string LabelOf(std::string_view section, std::string_view key) const;
    // Notes on a key node the file's spelling of its key, when it differs from `key`.
    void NoteSpelling(NodeId node, std::string_view section, std::string_view key);

    RulesTree& m_tree;
    const Catalogue& m_catalogue;
    ValueReader m_reader;
    SectionKinds m_kinds; // which items read a Name
    std::optional<std::vector<FileSection>> m_fileSections;
    // "section\nkey", lower case -> the key as the file spells it, of m_fileSections.
    std::unordered_map<std::string, std::string> m_fileKeys;
    std::unordered_map<std::string, SectionPlace> m_places; // lower-case section name -> place
    std::vector<std::string> m_placeOrder; // the sections of m_places, in the order noted
};

// Builds `tree` from `catalogue` and the rules file at `rulesPath`, with the file's own lines the
// catalogue does not describe.
void BuildTree(RulesTree& tree, const Catalogue& catalogue, const std::string& rulesPath);

} // namespace tacticon
