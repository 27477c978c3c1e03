#include "core/insight/TreeFilter.h"

#include "core/Blanks.h"
#include "core/Text.h"

#include <algorithm>

namespace tacticon {

namespace {

constexpr std::size_t kMaxTerms = 32;

// One bit for each character of a text, by its value modulo 64: a text can hold a word only when
// it has every bit of the word's.
std::uint64_t CharacterBits(std::string_view text) {
    std::uint64_t bits = 0;
    for (const char c : text) {
        bits |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63u);
    }
    return bits;
}

} // namespace

TreeFilter::TreeFilter(const RulesTree& tree, const Catalogue& catalogue)
    : m_tree(tree), m_texts(tree.Size()), m_extras(tree.Size()), m_characters(tree.Size(), 0),
      m_own(tree.Size(), 0), m_state(tree.Size(), kVisible) {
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
        SetText(at);
    }
    m_visibleCount = tree.Size();
}

void TreeFilter::SetText(std::size_t node) {
    std::string& text = m_texts[node];
    text = ToLowerAscii(m_tree.Label(static_cast<NodeId>(node)));
    if (!m_extras[node].empty()) {
        text += '\n';
        text += m_extras[node];
    }
    m_characters[node] = CharacterBits(text);
    // The last query's words were not searched in the new text: no narrowing from it.
    m_own[node] = ~std::uint32_t{0};
}

void TreeFilter::Relabel(const std::vector<NodeId>& nodes) {
    for (NodeId node : nodes) {
        if (!m_tree.Contains(node)) {
            continue;
        }
        SetText(static_cast<std::size_t>(node));
    }
}

void TreeFilter::SetQuery(std::string_view query) {
    m_query = std::string(query);
    const std::vector<std::string> previous = std::move(m_terms);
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
    Apply(previous);
}

void TreeFilter::Apply(const std::vector<std::string>& previousTerms) {
    m_matches.clear();
    m_termCharacters.clear();
    for (const std::string& term : m_terms) {
        m_termCharacters.push_back(CharacterBits(term));
    }
    if (m_terms.empty()) {
        std::fill(m_state.begin(), m_state.end(), kVisible);
        // Every text holds the empty word: the next query searches them all.
        std::fill(m_own.begin(), m_own.end(), ~std::uint32_t{0});
        m_visibleCount = m_state.size();
        return;
    }
    // A word that holds the previous query's word in its place is found only where that was.
    std::uint32_t narrowed = 0;
    for (std::size_t i = 0; i < m_terms.size() && i < previousTerms.size(); ++i) {
        if (m_terms[i].find(previousTerms[i]) != std::string::npos) {
            narrowed |= std::uint32_t{1} << i;
        }
    }
    std::fill(m_state.begin(), m_state.end(), kHidden);
    m_visibleCount = 0;
    m_narrowed = narrowed;
    m_all =
        m_terms.size() == kMaxTerms ? ~std::uint32_t{0} : (std::uint32_t{1} << m_terms.size()) - 1;
    for (NodeId root : m_tree.Children(kNoNode)) {
        Visit(root, 0, false);
    }
}

std::uint32_t TreeFilter::OwnTerms(std::size_t node) const {
    const std::string& text = m_texts[node];
    const std::uint64_t characters = m_characters[node];
    const std::uint32_t before = m_own[node];
    std::uint32_t own = 0;
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        const std::uint32_t bit = std::uint32_t{1} << i;
        if ((m_narrowed & bit) != 0 && (before & bit) == 0) {
            continue;
        }
        if ((characters & m_termCharacters[i]) != m_termCharacters[i]) {
            continue;
        }
        if (text.find(m_terms[i]) != std::string::npos) {
            own |= bit;
        }
    }
    return own;
}

bool TreeFilter::Visit(NodeId node, std::uint32_t inherited, bool insideMatch) {
    const auto at = static_cast<std::size_t>(node);
    const std::uint32_t own = OwnTerms(at);
    m_own[at] = own;
    const bool match = own != 0 && (own | inherited) == m_all;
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
