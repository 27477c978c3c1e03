/*
 * Applies a batch of section, key and value writes through an Editor, and finds for each write the
 * tree node that shows the key so that its label is updated. The tree's leaf nodes are indexed
 * once by their lower-cased section and key. The writes then go through Editor::WriteKeyValue in
 * order, and every outcome is collected in one EditResult.
 */
#include "core/editor/KeyValueWrites.h"

#include "core/Text.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/TreeBuilder.h"

#include <algorithm>
#include <unordered_map>

namespace tacticon {

namespace {

std::string NameKey(std::string_view section, std::string_view key) {
    // Both parts are trimmed and lower-cased, so " Speed" in [easy] and "speed" in [Easy] give the
    // same key, "easy\nspeed".
    std::string joined = ToLowerAscii(TrimBlanks(section));
    joined += '\n';
    joined += ToLowerAscii(TrimBlanks(key));
    return joined;
}

// "section\nkey" in lower case -> the first key node that shows it.
std::unordered_map<std::string, NodeId> KeyNodes(const Editor& editor) {
    const RulesTree& tree = editor.Tree();
    std::unordered_map<std::string, NodeId> nodes;
    NodeId lastParent = kNoNode;
    std::string lastSection;
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        // Only leaves that have a parent count as key nodes; nodes with children are skipped.
        if (tree.HasChildren(node) || tree.Parent(node) == kNoNode) {
            continue;
        }
        // The section is worked out again only when the parent changes, so consecutive siblings
        // reuse it.
        if (tree.Parent(node) != lastParent) {
            lastParent = tree.Parent(node);
            // When OtherKeyPlace gives a place, its section is used; otherwise the name of the
            // nearest ancestor with a nameId is used. No section at all leaves the node out of the
            // index.
            if (const auto place = OtherKeyPlace(tree, editor.GetCatalogue(), node)) {
                lastSection = place->section;
            } else {
                const NodeId section = editor.SectionNodeOf(node);
                lastSection = section == kNoNode ? std::string() : editor.SectionName(section);
            }
        }
        if (!lastSection.empty()) {
            // try_emplace keeps the first node for a name, so a later node that shows the same key
            // is not the one relabelled.
            nodes.try_emplace(NameKey(lastSection, LabelKey(tree.Label(node))), node);
        }
    }
    return nodes;
}

} // namespace

EditResult WriteKeyValues(Editor& editor, const std::vector<KeyValue>& writes) {
    EditResult result;
    if (writes.empty()) {
        return result;
    }
    const std::unordered_map<std::string, NodeId> nodes = KeyNodes(editor);
    for (const auto& [section, key, value] : writes) {
        const auto found = nodes.find(NameKey(section, key));
        const NodeId node = found == nodes.end() ? kNoNode : found->second;
        // A key that no node shows is still written, with kNoNode. Only a successful write that
        // has a node adds to changedNodes, and each node appears there once however many writes
        // reach it.
        if (!editor.WriteKeyValue(node, section, key, value, result) || node == kNoNode) {
            continue;
        }
        if (std::find(result.changedNodes.begin(), result.changedNodes.end(), node) ==
            result.changedNodes.end()) {
            result.changedNodes.push_back(node);
        }
    }
    return result;
}

} // namespace tacticon
