#include "core/insight/TreeFilter.h"

#include "core/Blanks.h"
#include "core/editor/EditorText.h"

#include <algorithm>

namespace tacticon {

namespace {

constexpr std::size_t kMaxTerms = 32;

} // namespace

TreeFilter::TreeFilter(const RulesTree& tree, const Catalogue& catalogue)
    : m_tree(tree), m_texts(tree.Size()), m_extras(tree.Size()), m_state(tree.Size(), kVisible) {
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        const auto at = static_cast<std::size_t>(node);
        // Section and item nodes carry the entry naming their section; key nodes of an item carry
        // their help entry there instead, which names nothing worth finding.
        const bool itemKey = !tree.HasChildren(node) && tree.Parent(node) != kNoNode &&
                             tree.Data(tree.Parent(node)).nameId != 0;
        const EntryId nameId = tree.Data(node).nameId;
        if (nameId != 0 && !itemKey) {
            if (const auto entry = catalogue.LoadEntry(nameId)) {
                m_extras[at] = ToLowerAscii(EntryName(*entry));
            }
        }
        m_texts[at] = ToLowerAscii(tree.Label(node));
        if (!m_extras[at].empty()) {
            m_texts[at] += '\n';
            m_texts[at] += m_extras[at];
        }
    }
    m_visibleCount = tree.Size();
}

void TreeFilter::Relabel(const std::vector<NodeId>& nodes) {
    for (NodeId node : nodes) {
        if (!m_tree.Contains(node)) {
            continue;
        }
        const auto at = static_cast<std::size_t>(node);
        m_texts[at] = ToLowerAscii(m_tree.Label(node));
        if (!m_extras[at].empty()) {
            m_texts[at] += '\n';
            m_texts[at] += m_extras[at];
        }
    }
}

void TreeFilter::SetQuery(std::string_view query) {
    m_query = std::string(query);
    m_terms.clear();
    const std::string lower = ToLowerAscii(query);
    std::string_view rest = lower;
    while (!rest.empty() && m_terms.size() < kMaxTerms) {
        rest = TrimLeadingBlanks(rest);
        std::size_t end = 0;
        while (end < rest.size() && !IsTrimBlank(rest[end])) {
            ++end;
        }
        if (end > 0) {
            m_terms.emplace_back(rest.substr(0, end));
        }
        rest = rest.substr(end);
    }
    Apply();
}

void TreeFilter::Apply() {
    m_matches.clear();
    if (m_terms.empty()) {
        std::fill(m_state.begin(), m_state.end(), kVisible);
        m_visibleCount = m_state.size();
        return;
    }
    std::fill(m_state.begin(), m_state.end(), kHidden);
    m_visibleCount = 0;
    for (NodeId root : m_tree.Children(kNoNode)) {
        Visit(root, 0, false);
    }
}

bool TreeFilter::Visit(NodeId node, std::uint32_t inherited, bool insideMatch) {
    const auto at = static_cast<std::size_t>(node);
    const std::string& text = m_texts[at];
    std::uint32_t own = 0;
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        if (text.find(m_terms[i]) != std::string::npos) {
            own |= std::uint32_t{1} << i;
        }
    }
    const std::uint32_t all =
        m_terms.size() == kMaxTerms ? ~std::uint32_t{0} : (std::uint32_t{1} << m_terms.size()) - 1;
    const bool match = own != 0 && (own | inherited) == all;
    if (match) {
        m_matches.push_back(node);
    }
    bool below = false;
    for (NodeId child : m_tree.Children(node)) {
        below = Visit(child, own | inherited, insideMatch || match) || below;
    }
    if (match || below || insideMatch) {
        m_state[at] = match ? kMatch : kVisible;
        ++m_visibleCount;
    }
    return match || below;
}

bool TreeFilter::IsVisible(NodeId node) const {
    return m_tree.Contains(node) && m_state[static_cast<std::size_t>(node)] != kHidden;
}

bool TreeFilter::IsMatch(NodeId node) const {
    return m_tree.Contains(node) && m_state[static_cast<std::size_t>(node)] == kMatch;
}

} // namespace tacticon
