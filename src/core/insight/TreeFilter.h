#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// Which nodes of the rules tree the filter box leaves visible. A node matches when its own text
// holds at least one of the query's words and its text and its ancestors' together hold all of
// them, letters compared without regard to case. A node's text is its label (a key's name and
// value, an item's display name) and, for an item or section node, the INI section it names:
// "strength" finds every Strength key, "tesla" the Tesla Zap weapon and every key naming
// TeslaZap, "e1 strength" only the rifle soldier's Strength. Visible are the matches, their
// ancestors and everything below a match (the keys of a matching item). An empty query shows
// every node.
//
// A query runs over texts lower-cased once, at the build or a relabel, and allocates nothing per
// node: a node whose text lacks one of a word's characters is passed over without a search, and
// a query that only lengthens the words of the one before (each keystroke of typing) searches
// only the nodes that held the shorter words.
class TreeFilter {
public:
    TreeFilter(const RulesTree& tree, const Catalogue& catalogue);

    // Takes the new labels of relabelled nodes. What is visible stays until the next SetQuery, so
    // a key being edited does not vanish from under the user.
    void Relabel(const std::vector<NodeId>& nodes);

    // Sets the query (words separated by blanks) and works out the visible nodes.
    void SetQuery(std::string_view query);
    const std::string& Query() const { return m_query; }
    bool Active() const { return !m_terms.empty(); }

    bool IsVisible(NodeId node) const;
    // Whether the node matched the query itself (not only as an ancestor or a descendant).
    bool IsMatch(NodeId node) const;
    // The matching nodes in the order the tree shows them (the view expands their ancestors).
    const std::vector<NodeId>& Matches() const { return m_matches; }
    std::size_t VisibleCount() const { return m_visibleCount; }

private:
    // Gives whether anything in the subtree of `node` matched.
    bool Visit(NodeId node, std::uint32_t inherited, bool insideMatch);
    void Apply(const std::vector<std::string>& previousTerms);
    // The words of the query `node`'s text holds, one bit each.
    std::uint32_t OwnTerms(std::size_t node) const;
    void SetText(std::size_t node);

    enum : std::uint8_t { kHidden = 0, kVisible = 1, kMatch = 2 };

    const RulesTree& m_tree;
    std::vector<std::string> m_texts;        // per node, lower case
    std::vector<std::string> m_extras;       // per node: the section an item or section node names
    std::vector<std::uint64_t> m_characters; // per node: CharacterBits of its text
    std::vector<std::uint32_t> m_own;        // per node: OwnTerms of the last query
    std::vector<std::uint64_t> m_termCharacters; // per word: CharacterBits
    // The words that hold the last query's word in their place: searched only where it was found.
    std::uint32_t m_narrowed = 0;
    std::uint32_t m_all = 0; // a bit for every word of the query
    std::string m_query;
    std::vector<std::string> m_terms;  // lower case, at most 32
    std::vector<std::uint8_t> m_state; // per node
    std::vector<NodeId> m_matches;
    std::size_t m_visibleCount = 0;
};

} // namespace tacticon
