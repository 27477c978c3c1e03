/*
 * Stores the rules tree as a flat vector of nodes addressed by index, with the root level held
 * apart in m_roots. Each node keeps its parent, its ordered children and its row among them.
 * Insertion only appends, so handles stay fixed. SortChildren reorders one sibling list and
 * renumbers rows, so that Row stays consistent with Children. FindPath and GetNodePath convert
 * between a node and its backslash-joined path text.
 */
#include "core/editor/RulesTree.h"

#include "core/Text.h"

#include <algorithm>

namespace tacticon {

void RulesTree::Clear() {
    m_nodes.clear();
    m_roots.clear();
}

NodeId RulesTree::InsertNode(NodeId parent, std::string label, int image, int selectedImage) {
    // The handle is the vector's current size, so handles run 0, 1, 2 in insertion order.
    const auto id = static_cast<NodeId>(m_nodes.size());
    // siblings points into m_nodes, so it is used before m_nodes.push_back, which may move every
    // node; parent is not checked.
    std::vector<NodeId>& siblings = parent == kNoNode ? m_roots : m_nodes[parent].children;
    TreeNode node;
    node.label = std::move(label);
    node.image = image;
    node.selectedImage = selectedImage;
    node.parent = parent;
    // The row is the position among siblings: the third child gets row 2.
    node.row = static_cast<int>(siblings.size());
    siblings.push_back(id);
    m_nodes.push_back(std::move(node));
    return id;
}

void RulesTree::SetNodeData(NodeId node, NodeData data) {
    m_nodes[static_cast<std::size_t>(node)].data = data;
}

void RulesTree::SetLabel(NodeId node, std::string label) {
    m_nodes[static_cast<std::size_t>(node)].label = std::move(label);
}

void RulesTree::SetKind(NodeId node, NodeKind kind) {
    m_nodes[static_cast<std::size_t>(node)].kind = kind;
}

void RulesTree::SetSpelling(NodeId node, std::string spelling) {
    m_nodes[static_cast<std::size_t>(node)].spelling = std::move(spelling);
}

const std::vector<NodeId>& RulesTree::Children(NodeId parent) const {
    return parent == kNoNode ? m_roots : Node(parent).children;
}

void RulesTree::SortChildren(NodeId parent) {
    std::vector<NodeId>& children =
        parent == kNoNode ? m_roots : m_nodes[static_cast<std::size_t>(parent)].children;
    std::stable_sort(children.begin(), children.end(),
                     [this](NodeId a, NodeId b) { return LessNoCase(Label(a), Label(b)); });
    // Rows are renumbered after the sort, so Row(node) again equals the node's index in
    // Children(parent).
    for (std::size_t i = 0; i < children.size(); ++i) {
        m_nodes[static_cast<std::size_t>(children[i])].row = static_cast<int>(i);
    }
}

// Exact, case-sensitive compare of the whole label, including the value part of a key label.
NodeId RulesTree::FindChild(NodeId parent, std::string_view label) const {
    for (NodeId child : Children(parent)) {
        if (Label(child) == label) {
            return child;
        }
    }
    return kNoNode;
}

static std::string_view PathComponentOf(std::string_view label) {
    // A key label "Strength = 5" gives "Strength".
    return TrimBlanks(BeforeFirst(label, '='));
}

NodeId RulesTree::FindPath(std::string_view path) const {
    NodeId node = kNoNode;
    std::string_view rest = path;
    // Each pass matches one component among the current node's children, starting at the roots.
    // The first matching child is taken, so duplicate labels resolve to the earlier one.
    while (true) {
        const std::size_t slash = rest.find('\\');
        const std::string_view component = TrimBlanks(rest.substr(0, slash));
        NodeId found = kNoNode;
        for (NodeId child : Children(node)) {
            if (PathComponentOf(Label(child)) == component) {
                found = child;
                break;
            }
        }
        if (found == kNoNode) {
            return kNoNode;
        }
        node = found;
        if (slash == std::string_view::npos) {
            return node;
        }
        rest = rest.substr(slash + 1);
    }
}

// Key "Strength = 5" under "Attack dog" under "Infantry" gives "Infantry\Attack dog\Strength ".
std::string GetNodePath(const RulesTree& tree, NodeId node) {
    std::string path = tree.Label(node);
    for (NodeId up = tree.Parent(node); up != kNoNode; up = tree.Parent(up)) {
        // The cut happens only once a parent exists, so a root node's path keeps its whole label,
        // "=" included.
        if (const std::size_t eq = path.find('='); eq != std::string::npos) {
            path.resize(eq);
        }
        const std::string& label = tree.Label(up);
        // A parent label that already ends in "\" is joined without adding a second one.
        if (!label.empty() && label.back() == '\\') {
            path = label + path;
        } else {
            path = label + "\\" + path;
        }
    }
    return path;
}

} // namespace tacticon
