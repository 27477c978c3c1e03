#include "core/editor/FactoryRules.h"

#include "core/editor/KeyLabel.h"
#include "core/editor/TreeBuilder.h"
#include "core/editor/ValueForms.h"
#include "core/rulesfile/AtomicFile.h"

#include <unordered_map>
#include <vector>

namespace tacticon {

namespace {

struct SectionText {
    std::string name;
    std::string lines;
};

class FactoryWriter {
public:
    FactoryWriter(const RulesTree& tree, const Catalogue& catalogue)
        : m_tree(tree), m_catalogue(catalogue) {}

    void Visit(NodeId parent) {
        for (NodeId node : m_tree.Children(parent)) {
            if (m_tree.HasChildren(node)) {
                Visit(node);
            } else {
                AddKey(node);
            }
        }
    }

    std::string Text() const {
        std::string text = "; RULES.INI\r\n; Factory values of every key the editor shows.\r\n";
        for (const SectionText& section : m_sections) {
            text += "\r\n[" + section.name + "]\r\n" + section.lines;
        }
        return text;
    }

private:
    // A key node is a leaf below a node that names a section; leaves elsewhere (an item without
    // keys, a section without a key list) write nothing.
    void AddKey(NodeId node) {
        NodeId section = m_tree.Parent(node);
        while (section != kNoNode && m_tree.Data(section).nameId == 0) {
            section = m_tree.Parent(section);
        }
        if (section == kNoNode) {
            return;
        }
        const auto sectionEntry = m_catalogue.LoadEntry(m_tree.Data(section).nameId);
        if (!sectionEntry) {
            return;
        }
        const std::string sectionName = EntryName(*sectionEntry);
        const auto descriptor = m_catalogue.LoadEntry(m_tree.Data(node).infoId);
        const std::string value =
            descriptor ? FileDefaultText(ParseKeyDescriptor(*descriptor), m_catalogue) : "";

        auto [at, added] = m_index.try_emplace(sectionName, m_sections.size());
        if (added) {
            m_sections.push_back({sectionName, {}});
        }
        m_sections[at->second].lines += LabelKey(m_tree.Label(node)) + "=" + value + "\r\n";
    }

    const RulesTree& m_tree;
    const Catalogue& m_catalogue;
    std::vector<SectionText> m_sections;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace

std::string FactoryRulesText(const Catalogue& catalogue) {
    RulesTree tree;
    TreeBuilder(tree, catalogue, [](std::string_view, std::string_view) {
        return std::string("Empty");
    }).BuildTree();
    FactoryWriter writer(tree, catalogue);
    writer.Visit(kNoNode);
    return writer.Text();
}

int WriteFactoryRules(const Catalogue& catalogue, const std::string& path) {
    return ReplaceFile(path, FactoryRulesText(catalogue));
}

} // namespace tacticon
