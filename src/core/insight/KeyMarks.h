#pragma once

#include "core/editor/RulesTree.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/ValueCheck.h"

#include <string>
#include <vector>

namespace tacticon {

// The marks of a node, or-ed together.
enum KeyMark : unsigned {
    kMarkNone = 0,
    kMarkChanged = 1,       // a key whose value differs from the factory default
    kMarkProblem = 2,       // a key whose value breaks the catalogue's bounds or lists
    kMarkUnset = 4,         // a key the file does not set (a bare label)
    kMarkHoldsChanged = 8,  // a node above at least one changed key
    kMarkHoldsProblem = 16, // a node above at least one key with a problem
};

// The marks the tree shows beside the labels: which keys the file changes from the factory
// defaults, which break the catalogue's bounds or lists (and why), which the file leaves unset,
// and which items, groups and sections hold changed keys. Everything comes from the labels and
// the catalogue; nothing reads the file. The marks follow the labels only through Update.
class KeyMarks {
public:
    KeyMarks(const TreeKeys& keys, const ValueCheck& check);

    // Recomputes the marks of the given nodes after their labels changed (an edit, an undo);
    // nodes that are not keys are ignored. Gives the nodes whose marks or tooltips may have
    // changed: those keys and every ancestor whose marks flipped, for the view to repaint.
    std::vector<NodeId> Update(const std::vector<NodeId>& nodes);

    unsigned Flags(NodeId node) const;
    bool Has(NodeId node, KeyMark mark) const { return (Flags(node) & mark) != 0; }

    // A key's factory default in the file's form; empty for other nodes or an unknown default.
    const std::string& DefaultText(NodeId node) const;
    // Why a key's value breaks the bounds or lists ("above 32767"); empty when it does not.
    const std::string& ProblemText(NodeId node) const;
    // The tooltip of a node: the problem, the factory default of a changed key, the note on an
    // unset key, the count of changed keys below a node; empty when there is nothing to say.
    std::string ToolTip(NodeId node) const;

    // Changed keys, and keys with problems, in the whole tree.
    int ChangedCount() const { return m_changedTotal; }
    int ProblemCount() const { return m_problemTotal; }

private:
    struct KeyState {
        std::string problem;
    };
    unsigned Compute(const TreeKey& key, KeyState& state) const;
    const KeyState* StateOf(NodeId node) const;

    const TreeKeys& m_keys;
    const ValueCheck& m_check;
    std::vector<KeyState> m_states;                   // per key, in the order of m_keys.Keys()
    std::vector<unsigned> m_flags;                    // per node
    std::vector<int> m_changedBelow, m_problemsBelow; // per node
    int m_changedTotal = 0;
    int m_problemTotal = 0;
};

} // namespace tacticon
