/*
 * Answers which items name a given item, by scanning every key the tree index holds. KindOf
 * classifies a node by where its nameId falls among the catalogue's item id ranges. Find chooses
 * the key names and holder kinds for the item's kind. It keeps keys whose value names the item's
 * lower-cased section, then sorts the hits by their position in the tree. EntryText turns one hit
 * into the text the panel lists.
 */
#include "core/insight/UsedBy.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/KeyLabel.h"

#include <algorithm>

namespace tacticon {

namespace {

// name arrives lower-cased. A single value is trimmed and compared whole. In a list each
// comma-separated piece is trimmed and compared, so "Pow, Tent" lists "tent".
bool NamesIn(std::string_view list, std::string_view name, bool isList) {
    if (!isList) {
        return ToLowerAscii(TrimBlanks(list)) == name;
    }
    const auto pieces = SplitAtCommas(list, {.trim = true});
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](std::string_view piece) { return ToLowerAscii(piece) == name; });
}

// The position of a node in the order the tree shows it: its rows from the root down.
std::vector<int> DisplayOrder(const RulesTree& tree, NodeId node) {
    // Row indices from the node up to the root, reversed below to run from the root down.
    std::vector<int> rows;
    for (NodeId up = node; up != kNoNode; up = tree.Parent(up)) {
        rows.push_back(tree.Row(up));
    }
    // Compared lexicographically, these vectors order nodes as a depth-first walk shows them: [2]
    // before [2,0] before [3].
    std::reverse(rows.begin(), rows.end());
    return rows;
}

} // namespace

UsedBy::UsedBy(const TreeKeys& keys, const Catalogue& catalogue)
    : m_keys(keys), m_catalogue(catalogue) {}

UsedBy::Kind UsedBy::KindOf(NodeId item) const {
    const RulesTree& tree = m_keys.Tree();
    if (!tree.Contains(item)) {
        return Kind::Other;
    }
    const EntryId id = tree.Data(item).nameId;
    // Base and expansion ranges are searched together, and the first range holding the id decides.
    // An id outside every range is Other.
    std::vector<ItemRange> ranges(kItemRanges.begin(), kItemRanges.end());
    ranges.insert(ranges.end(), kExpansionItemRanges.begin(), kExpansionItemRanges.end());
    for (const ItemRange& range : ranges) {
        if (id < range.first || id > range.last) {
            continue;
        }
        switch (range.category) {
        case ItemCategory::Weapon:
            return Kind::Weapon;
        case ItemCategory::Projectile:
            return Kind::Projectile;
        case ItemCategory::Warhead:
            return Kind::Warhead;
        case ItemCategory::Unit:
            return Kind::Unit;
        case ItemCategory::Building:
            return Kind::Building;
        // Land and mission items are never looked up as users or as used.
        case ItemCategory::Land:
        case ItemCategory::Mission:
            return Kind::Other;
        }
    }
    return Kind::Other;
}

std::vector<UsedByEntry> UsedBy::Find(NodeId item) const {
    std::vector<UsedByEntry> entries;
    const Kind kind = KindOf(item);
    // Units and Other have no key list here, so their result is always empty.
    if (kind == Kind::Other || kind == Kind::Unit) {
        return entries;
    }
    const RulesTree& tree = m_keys.Tree();
    // Only an item's own section node is named; a node in between (none today) would not be.
    const auto entry = m_catalogue.LoadEntry(tree.Data(item).nameId);
    if (!entry) {
        return entries;
    }
    // Lower-cased once here, so NamesIn only has to lower-case each value piece.
    const std::string name = ToLowerAscii(EntryName(*entry));

    // The keys that may name it, and the kinds of item that hold them.
    std::vector<std::string_view> keyNames;
    std::vector<Kind> holders;
    bool isList = false;
    switch (kind) {
    case Kind::Weapon:
        keyNames = {"primary", "secondary"};
        holders = {Kind::Unit, Kind::Building};
        break;
    case Kind::Projectile:
        keyNames = {"projectile"};
        holders = {Kind::Weapon};
        break;
    case Kind::Warhead:
        keyNames = {"warhead"};
        holders = {Kind::Weapon};
        break;
    case Kind::Building:
        keyNames = {"prerequisite"};
        holders = {Kind::Unit, Kind::Building};
        // Only Prerequisite is read as a comma list; the other keys hold one name.
        isList = true;
        break;
    default:
        return entries;
    }

    // One linear pass over every key. The key name is tested first, then the kind of the section
    // node that holds the key, then the value.
    for (const TreeKey& key : m_keys.Keys()) {
        const std::string lowerKey = ToLowerAscii(key.name);
        if (std::find(keyNames.begin(), keyNames.end(), lowerKey) == keyNames.end()) {
            continue;
        }
        if (std::find(holders.begin(), holders.end(), KindOf(key.sectionNode)) == holders.end()) {
            continue;
        }
        // A bare label without '=' has no value, so that key is skipped.
        const auto value = m_keys.Value(key);
        if (value && NamesIn(*value, name, isList)) {
            entries.push_back({key.sectionNode, key.node});
        }
    }
    // stable_sort keeps scan order for equal positions. DisplayOrder is rebuilt for both sides of
    // every comparison.
    std::stable_sort(entries.begin(), entries.end(),
                     [&tree](const UsedByEntry& a, const UsedByEntry& b) {
                         return DisplayOrder(tree, a.key) < DisplayOrder(tree, b.key);
                     });
    return entries;
}

std::string UsedBy::EntryText(const UsedByEntry& entry) const {
    const RulesTree& tree = m_keys.Tree();
    // An entry naming a node the tree does not contain gives empty text.
    if (!tree.Contains(entry.item) || !tree.Contains(entry.key)) {
        return {};
    }
    // The item label without trailing blanks, followed by the key name that LabelKey takes from
    // the key's label, in parentheses.
    return std::string(TrimTrailingBlanks(tree.Label(entry.item))) + " (" +
           LabelKey(tree.Label(entry.key)) + ")";
}

} // namespace tacticon
