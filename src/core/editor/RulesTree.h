#pragma once

#include "core/catalogue/Catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// A stable handle of a tree node: its index in the tree's node vector. Handles stay valid for the
// life of the tree (nodes are never removed one by one; Clear() drops them all).
using NodeId = std::int32_t;
inline constexpr NodeId kNoNode = -1;

// The 32-bit value every node carries: nameId in the upper 16 bits (the entry that names the
// node's INI section, or the key of an item's key node), infoId in the lower 16 bits (the entry
// shown when the node is selected). 0 means none.
struct NodeData {
    EntryId nameId = 0;
    EntryId infoId = 0;

    std::uint32_t Packed() const { return (std::uint32_t{nameId} << 16) | infoId; }
    static NodeData FromPacked(std::uint32_t value) {
        return {static_cast<EntryId>(value >> 16), static_cast<EntryId>(value & 0xFFFFu)};
    }
    friend bool operator==(const NodeData&, const NodeData&) = default;
};

// What a node stands for. Every node the catalogue gives is a Catalogue node; the file's own lines
// the catalogue does not describe come after them: an item's or section's keys the catalogue does
// not know, in a group "Other keys" below it, and the sections it does not know, each below the
// category "Other sections" with its keys. A view draws the other kinds apart, and the panel
// offers a plain text editor for an OtherKey.
enum class NodeKind : std::uint8_t {
    Catalogue,
    OtherKeys,     // the group "Other keys" of an item or section
    OtherSections, // the category "Other sections" at the root level
    OtherSection,  // one section the catalogue does not know; its label is the section's name
    OtherKey,      // a key of the file the catalogue does not describe
};

struct TreeNode {
    std::string label;
    int image = 3;
    int selectedImage = 3;
    NodeData data;
    NodeId parent = kNoNode; // kNoNode for a node at the root level
    std::vector<NodeId> children;
    int row = 0; // index among the parent's children (or among the roots)
    NodeKind kind = NodeKind::Catalogue;
    // A key node's name as the file writes it, where that differs from the label's name (letter
    // case included: the game tells "FirePower" from "Firepower"); empty otherwise.
    std::string spelling;
};

// The rules tree: categories, sections, items and keys, each with a label. After the build the
// key labels are the program's in-memory model of the current values; only Apply, Default and
// Match All In Section change a label afterwards, and nothing changes the shape. The root level is
// the children of kNoNode. A Qt model adapter maps (parent, row) to NodeId through Children() and
// a NodeId back to its row through Row().
class RulesTree {
public:
    void Clear();
    // Makes room for `count` nodes without moving the ones there (a hint; no effect on the tree).
    void Reserve(std::size_t count) { m_nodes.reserve(count); }

    // Adds a node as the last child of `parent` (kNoNode: the root level); gives its handle.
    NodeId InsertNode(NodeId parent, std::string label, int image, int selectedImage);
    void SetNodeData(NodeId node, NodeData data);
    void SetLabel(NodeId node, std::string label);
    void SetKind(NodeId node, NodeKind kind);
    void SetSpelling(NodeId node, std::string spelling);

    // Orders the direct children of `parent` (kNoNode: the roots) by label without regard to
    // ASCII letter case (lower-cased byte order), keeping the order of equal labels. Not recursive.
    void SortChildren(NodeId parent);

    std::size_t Size() const { return m_nodes.size(); }
    bool Contains(NodeId node) const {
        return node >= 0 && static_cast<std::size_t>(node) < m_nodes.size();
    }
    const TreeNode& Node(NodeId node) const { return m_nodes[static_cast<std::size_t>(node)]; }
    const std::string& Label(NodeId node) const { return Node(node).label; }
    NodeData Data(NodeId node) const { return Node(node).data; }
    NodeKind Kind(NodeId node) const { return Node(node).kind; }
    const std::string& Spelling(NodeId node) const { return Node(node).spelling; }
    NodeId Parent(NodeId node) const { return Node(node).parent; }
    int Row(NodeId node) const { return Node(node).row; }
    bool HasChildren(NodeId node) const { return !Node(node).children.empty(); }
    // The children of `parent`, in display order; kNoNode gives the root nodes.
    const std::vector<NodeId>& Children(NodeId parent) const;

    // The first child of `parent` (kNoNode: the roots) whose label equals `label`; kNoNode if none.
    NodeId FindChild(NodeId parent, std::string_view label) const;

    // The node at a path of the GetNodePath form: labels joined by "\", each key label taken
    // before its "=". Every component is compared with trailing blanks removed on both sides, so
    // "General\Repairing\RefundPercent" and "Units\Infantry\Attack dog\Strength " both resolve.
    // kNoNode when no node has that path.
    NodeId FindPath(std::string_view path) const;

private:
    std::vector<TreeNode> m_nodes;
    std::vector<NodeId> m_roots;
};

// The path text of a node: the labels from the root down joined by "\", the node's own label cut
// before its first "=" (so a key's path ends with the blank before " = "). A top-level node's path
// is its own label.
std::string GetNodePath(const RulesTree& tree, NodeId node);

} // namespace tacticon
