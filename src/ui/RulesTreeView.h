#pragma once

#include "core/editor/RulesTree.h"

#include <QTreeView>

#include <functional>
#include <vector>

class QLineEdit;
class QTimer;

namespace tacticon {

class RulesTreeModel;
class TreeFilter;

// The view of the rules tree: one column without a header, one selected node, no editing. The
// text of its filter box is the query of the tree's filter: the view hides the rows the filter
// leaves out, remembering which rows it hid so that a new query touches only the rows that
// change, opens the way to the first matches and scrolls to the first of them. What is typed
// into the box is applied once typing pauses for kTypeAheadDelay, so that a large file does not
// hold up every keystroke; text set otherwise (a clear, Escape) is applied at once. The groups
// open before a filter are open again when it is cleared, with the selected node in view.
// Ctrl+F in the window goes to the filter box; Enter there applies the query at once, selects
// the first match (unless the selected node is one) and comes back to the tree. A node is
// selected by its id.
class RulesTreeView : public QTreeView {
    Q_OBJECT
public:
    // The pause in typing after which the filter box's text is applied.
    // Short enough that, with the work of a query on a large file, the tree answers within 100 ms
    // of the last keystroke; long enough that a burst of keys is applied once.
    static constexpr int kTypeAheadDelay = 60; // milliseconds

    explicit RulesTreeView(RulesTreeModel* model, QWidget* parent = nullptr);

    // The box whose text is the filter's query (not owned).
    void SetFilterBox(QLineEdit* box);
    // The tree the model shows after a build and the filter over it (neither owned; nullptr for
    // none): every row is shown, then the box's query applied.
    void SetTree(const RulesTree* tree, TreeFilter* filter);
    // Clears the filter box; false when it was empty already.
    bool ClearFilter();
    // Makes `node` the current and selected row, scrolled into view; a filter that hides the node
    // is cleared first.
    void SelectNode(NodeId node);
    // Asked before a click or a key that moves up, down, a page or to an end makes another node
    // the current one; false (the user stays) leaves the tree as it is. Other moves are not asked.
    void SetMoveGate(std::function<bool()> gate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The box's text changed: shows only the matching nodes and their ancestors.
    void ApplyQuery(const QString& text);
    // Applies the box's text now if typing left it waiting.
    void ApplyPendingQuery();
    // Enter in the filter box: the query applied, the first match selected, the tree focused.
    void GoToMatches();
    // Whether `node` or one of its ancestors is hidden.
    bool Hides(NodeId node) const;
    // The open groups, taken before a filter narrows the tree and put back when it is cleared.
    void RememberExpansion();
    void RestoreExpansion();
    // Whether the current row may move to `target`: the gate's answer when it is another row.
    bool MayMoveTo(const QModelIndex& target) const;

    RulesTreeModel* m_model;
    QLineEdit* m_filterBox = nullptr;
    const RulesTree* m_tree = nullptr;
    TreeFilter* m_filter = nullptr;
    std::vector<char> m_hidden;           // per node: whether the view hides its row
    std::vector<NodeId> m_expandedBefore; // the open groups before the filter
    std::function<bool()> m_moveGate;
    QTimer* m_typeAhead = nullptr; // runs while typed text waits to be applied
    bool m_typed = false;          // the next text change comes from typing
};

} // namespace tacticon
