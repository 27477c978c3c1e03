#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/RulesTree.h"
#include "core/insight/KeyMarks.h"
#include "core/insight/TreeFilter.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/UsedBy.h"
#include "core/insight/ValueCheck.h"

#include <vector>

namespace tacticon {

// What the main window shows beside one built rules tree: the marks, the filter and the "used by"
// lists, all worked out from the labels and the catalogue. Made after each BuildTree (the tree's
// shape is then fixed) and told of every relabelled node. It refers to the tree, the catalogue and
// the value check, which must outlive it; one ValueCheck serves every tree of a run and keeps
// what it learns of the catalogue, so a rebuilt tree's marks cost less.
class TreeInsight {
public:
    TreeInsight(const RulesTree& tree, const Catalogue& catalogue, const ValueCheck& check);
    TreeInsight(const TreeInsight&) = delete;
    TreeInsight& operator=(const TreeInsight&) = delete;

    const ValueCheck& Check() const { return m_check; }
    const TreeKeys& Keys() const { return m_keys; }
    const KeyMarks& Marks() const { return m_marks; }
    TreeFilter& Filter() { return m_filter; }
    const TreeFilter& Filter() const { return m_filter; }
    const UsedBy& Users() const { return m_usedBy; }

    // After labels changed (an edit's EditResult::changedNodes, an undo or redo): updates the
    // marks and the filter. Gives the nodes whose marks may have changed (the relabelled keys and
    // the ancestors whose aggregate marks flipped), for the view to repaint.
    std::vector<NodeId> Relabelled(const std::vector<NodeId>& nodes);

private:
    const ValueCheck& m_check;
    TreeKeys m_keys;
    KeyMarks m_marks;
    TreeFilter m_filter;
    UsedBy m_usedBy;
};

} // namespace tacticon
