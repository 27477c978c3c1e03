#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tacticon {

// One key node of a built rules tree: where its value lives in the file and what the catalogue
// says about it. The value itself stays in the node's label.
struct TreeKey {
    NodeId node = kNoNode;
    NodeId sectionNode = kNoNode; // the item or section node the key's section comes from
    std::string section;          // the INI section, as the catalogue names it
    std::string name;             // the key name, as the label shows it
    EntryId descriptorId = 0;     // 0 for a key list line without a descriptor
};

// The key nodes of one rules tree, found once after the build. The tree's shape never changes
// after the build, so the index stays valid until the next build; values are read from the
// labels each time, so relabelled keys need no update here. A key node is a node without children
// below a node that names an INI section, the nodes Apply and Default write.
class TreeKeys {
public:
    TreeKeys(const RulesTree& tree, const Catalogue& catalogue);

    const RulesTree& Tree() const { return m_tree; }
    const std::vector<TreeKey>& Keys() const { return m_keys; }

    // The key of a node, or nullptr when the node is not a key node.
    const TreeKey* Find(NodeId node) const;

    // The key node of a section and key, names compared without regard to letter case as the
    // editor finds them; kNoNode when the tree shows no such key.
    NodeId FindNode(std::string_view section, std::string_view key) const;

    // The value a key's label shows, blanks trimmed; nullopt for a bare label (the file does not
    // set the key). The text lives in the label: it stays valid until the label changes.
    std::optional<std::string_view> Value(const TreeKey& key) const;

private:
    const RulesTree& m_tree;
    std::vector<TreeKey> m_keys;
    std::vector<int> m_keyOfNode; // node -> index in m_keys, -1 for other nodes
    // "section\nkey", lower case -> first node; made at the first FindNode.
    mutable std::unordered_map<std::string, NodeId> m_byName;
};

// The INI section the key nodes below `node` live in: the name of the nearest ancestor's (the node
// itself excluded) section or item entry; empty when there is none. `sectionNode` receives that
// ancestor.
std::string KeySectionOf(const RulesTree& tree, const Catalogue& catalogue, NodeId node,
                         NodeId* sectionNode = nullptr);

} // namespace tacticon
