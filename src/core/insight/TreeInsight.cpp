/*
 * Builds the marks, filter and used-by lists of one tree and refreshes them after relabels.
 */
#include "core/insight/TreeInsight.h"

namespace tacticon {

// Marks and used-by read m_keys, which the member declaration order builds before them.
TreeInsight::TreeInsight(const RulesTree& tree, const Catalogue& catalogue, const ValueCheck& check)
    : m_check(check), m_keys(tree, catalogue), m_marks(m_keys, m_check, catalogue),
      m_filter(tree, catalogue), m_usedBy(m_keys, catalogue) {}

std::vector<NodeId> TreeInsight::Relabelled(const std::vector<NodeId>& nodes) {
    m_filter.Relabel(nodes);
    return m_marks.Update(nodes);
}

} // namespace tacticon
