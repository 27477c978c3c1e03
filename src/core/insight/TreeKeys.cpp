/*
 * Indexes the childless nodes of a rules tree that sit below a node naming an INI section, with
 * each one's section, key name and descriptor. The constructor walks nodes in id order and works
 * out the section once per run of nodes sharing a parent. Find maps a node through a per-node
 * index. FindNode looks up a case-folded section and key in a map built on its first call. Value
 * re-reads the label on every call, so edits show without a rebuild.
 */
#include "core/insight/TreeKeys.h"

#include "core/Text.h"
#include "core/editor/KeyLabel.h"

namespace tacticon {

namespace {

// Both names are trimmed and lower-cased, then joined by a newline, so "E1 "/"Strength" and
// "e1"/"STRENGTH" give the same map key.
std::string NameKey(std::string_view section, std::string_view key) {
    std::string joined = ToLowerAscii(TrimBlanks(section));
    joined += '\n';
    joined += ToLowerAscii(TrimBlanks(key));
    return joined;
}

} // namespace

std::string KeySectionOf(const RulesTree& tree, const Catalogue& catalogue, NodeId node,
                         NodeId* sectionNode) {
    // Starts at the parent, so the node's own nameId never counts. The first ancestor with a
    // nonzero nameId decides, even when its entry fails to load; that case gives an empty name.
    for (NodeId up = tree.Parent(node); up != kNoNode; up = tree.Parent(up)) {
        const EntryId nameId = tree.Data(up).nameId;
        if (nameId == 0) {
            continue;
        }
        if (sectionNode != nullptr) {
            *sectionNode = up;
        }
        const auto entry = catalogue.LoadEntry(nameId);
        return entry ? EntryName(*entry) : std::string();
    }
    if (sectionNode != nullptr) {
        *sectionNode = kNoNode;
    }
    return {};
}

TreeKeys::TreeKeys(const RulesTree& tree, const Catalogue& catalogue)
    : m_tree(tree), m_keyOfNode(tree.Size(), -1) {
    m_keys.reserve(tree.Size());
    // Every key of one section node shares its section, so the walk up is done once per parent.
    NodeId lastParent = kNoNode;
    NodeId lastSectionNode = kNoNode;
    std::string lastSection;
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        if (tree.HasChildren(node) || tree.Parent(node) == kNoNode) {
            continue;
        }
        // Only the previous node's parent is compared, so each change of parent costs one walk up.
        if (tree.Parent(node) != lastParent) {
            lastParent = tree.Parent(node);
            lastSection = KeySectionOf(tree, catalogue, node, &lastSectionNode);
        }
        // Nodes outside any named section, or under a section whose name is empty, get no TreeKey
        // and keep -1 in m_keyOfNode.
        if (lastSectionNode == kNoNode || lastSection.empty()) {
            continue;
        }
        m_keyOfNode[static_cast<std::size_t>(node)] = static_cast<int>(m_keys.size());
        TreeKey& key = m_keys.emplace_back();
        key.node = node;
        key.sectionNode = lastSectionNode;
        key.section = lastSection;
        key.name = LabelKey(tree.Label(node));
        key.descriptorId = tree.Data(node).infoId;
    }
}

const TreeKey* TreeKeys::Find(NodeId node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= m_keyOfNode.size()) {
        return nullptr;
    }
    const int index = m_keyOfNode[static_cast<std::size_t>(node)];
    return index < 0 ? nullptr : &m_keys[static_cast<std::size_t>(index)];
}

NodeId TreeKeys::FindNode(std::string_view section, std::string_view key) const {
    // Filled on the first call. try_emplace keeps the first node when two keys share a section and
    // a name.
    if (m_byName.empty()) {
        for (const TreeKey& known : m_keys) {
            m_byName.try_emplace(NameKey(known.section, known.name), known.node);
        }
    }
    const auto it = m_byName.find(NameKey(section, key));
    return it == m_byName.end() ? kNoNode : it->second;
}

std::optional<std::string_view> TreeKeys::Value(const TreeKey& key) const {
    const std::string_view label = m_tree.Label(key.node);
    // Everything after the first '=' is the value, so "Name = a=b" gives "a=b".
    const std::size_t eq = label.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimBlanks(label.substr(eq + 1));
}

} // namespace tacticon
