/*
 * Ties a filter box to a TreeFilter and shows the filter's result by hiding rows of the rules
 * tree. Typed text waits on a single-shot timer, while text set by the program goes to ApplyQuery
 * at once. ApplyPendingQuery flushes a waiting query before any step that depends on the box's
 * text. ApplyQuery sets the query and updates only the rows whose visibility changed, using the
 * per-node m_hidden flags. It also opens the ancestors of the first matches, and saves or restores
 * the open groups as the filter turns on or off. Nothing is filtered until SetTree has supplied
 * both a tree and a filter, and mouse and key moves ask the move gate first.
 */
#include "ui/RulesTreeView.h"

#include "core/insight/TreeFilter.h"
#include "ui/RulesTreeModel.h"

#include "ui/TextBridge.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace tacticon {

RulesTreeView::RulesTreeView(RulesTreeModel* model, QWidget* parent)
    : QTreeView(parent), m_model(model) {
    setObjectName("rulesTreeView");
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAnimated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    m_typeAhead = new QTimer(this);
    m_typeAhead->setObjectName("filterTypeAheadTimer");
    m_typeAhead->setSingleShot(true);
    m_typeAhead->setInterval(kTypeAheadDelay);
    // A timeout applies whatever the box holds at that moment, so a burst of keys costs one query.
    connect(m_typeAhead, &QTimer::timeout, this, [this] {
        if (m_filterBox != nullptr)
            ApplyQuery(m_filterBox->text());
    });
}

void RulesTreeView::SetFilterBox(QLineEdit* box) {
    m_filterBox = box;
    // A keystroke emits textEdited, then textChanged; a text set by the program only the latter.
    connect(box, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        m_typeAhead->start();
    });
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        // std::exchange clears the flag and returns its old value: a typed change is left to the
        // timer, and the flag is ready for the next change.
        if (std::exchange(m_typed, false))
            return;
        // Text set by the program overrides any typed text still waiting.
        m_typeAhead->stop();
        ApplyQuery(text);
    });
    box->installEventFilter(this);
    // Parented to the window, so the shortcut works wherever the focus is within that window.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), box->window());
    connect(find, &QShortcut::activated, box, [box] {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    });
}

void RulesTreeView::SetTree(const RulesTree* tree, TreeFilter* filter) {
    m_tree = tree;
    m_filter = filter;
    // All zero counts every row as shown, so the query below hides only the rows it leaves out.
    m_hidden.assign(tree != nullptr ? tree->Size() : 0, 0);
    // A query typed against the old tree is dropped, and the box's current text is applied at once
    // instead.
    m_typeAhead->stop();
    if (m_filterBox != nullptr)
        ApplyQuery(m_filterBox->text());
}

bool RulesTreeView::ClearFilter() {
    if (m_filterBox == nullptr)
        return false;
    if (m_typeAhead->isActive()) {
        m_typeAhead->stop();
        // The box was typed empty, and the tree still shows the last query.
        if (m_filterBox->text().isEmpty()) {
            ApplyQuery(QString());
            // True, because the tree changed even though the box's text did not.
            return true;
        }
    }
    if (m_filterBox->text().isEmpty())
        return false;
    // Clearing emits textChanged without textEdited, so the handler in SetFilterBox applies the
    // empty query at once.
    m_filterBox->clear();
    return true;
}

void RulesTreeView::ApplyPendingQuery() {
    if (m_filterBox != nullptr && m_typeAhead->isActive()) {
        m_typeAhead->stop();
        ApplyQuery(m_filterBox->text());
    }
}

void RulesTreeView::GoToMatches() {
    ApplyPendingQuery();
    if (m_filter != nullptr && m_filter->Active() && !m_filter->Matches().empty()) {
        const NodeId current = m_model->NodeOf(currentIndex());
        // When the current row is no node or is not a match, the first match is taken; otherwise
        // the selection stays where it is.
        if (current == kNoNode || !m_filter->IsMatch(current)) {
            const QModelIndex first = m_model->IndexOf(m_filter->Matches().front());
            // A refusing gate leaves the current row in place, but the focus still goes to the
            // tree.
            if (MayMoveTo(first)) {
                scrollTo(first);
                setCurrentIndex(first);
            }
        }
    }
    setFocus(Qt::ShortcutFocusReason);
}

void RulesTreeView::SetMoveGate(std::function<bool()> gate) {
    m_moveGate = std::move(gate);
}

bool RulesTreeView::MayMoveTo(const QModelIndex& target) const {
    // An invalid target or the current row itself is no move, and with no gate every move is
    // allowed.
    if (!m_moveGate || !target.isValid() || target == currentIndex())
        return true;
    return m_moveGate();
}

void RulesTreeView::mousePressEvent(QMouseEvent* event) {
    // A click left of the row's text (its branch arrow) opens or closes the group and selects
    // nothing.
    const QPoint at = event->position().toPoint();
    const QModelIndex target = indexAt(at);
    // Only a click on the row itself is put to the gate; on a refusal the event is accepted, so
    // the base class neither selects nor moves.
    if (target.isValid() && at.x() >= visualRect(target).left() && !MayMoveTo(target)) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void RulesTreeView::keyPressEvent(QKeyEvent* event) {
    // Only these moves are worked out ahead: left and right also open and close groups.
    static const std::pair<int, CursorAction> kMoves[] = {
        {Qt::Key_Up, MoveUp},         {Qt::Key_Down, MoveDown},
        {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
        {Qt::Key_Home, MoveHome},     {Qt::Key_End, MoveEnd}};
    // Only keys without modifiers, the keypad flag aside, are checked: keypad arrows are asked
    // too, while Shift or Ctrl moves go straight to the base class.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        for (const auto& [key, action] : kMoves) {
            // moveCursor only works out the target row; nothing moves until the base handler runs.
            if (event->key() == key && !MayMoveTo(moveCursor(action, event->modifiers()))) {
                event->accept();
                return;
            }
        }
    }
    QTreeView::keyPressEvent(event);
}

bool RulesTreeView::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the filter box goes on to the tree of matches; it does not close the window.
    if (watched == m_filterBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToMatches();
            // Returning true consumes the key, so the box never receives it.
            return true;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void RulesTreeView::ApplyQuery(const QString& text) {
    if (m_tree == nullptr || m_filter == nullptr)
        return;
    const bool wasActive = m_filter->Active();
    // Expansion is saved only when the filter turns on, so groups the filter opens are never taken
    // for the user's.
    if (!wasActive)
        RememberExpansion();
    m_filter->SetQuery(ToText(text));
    const TreeFilter& filter = *m_filter;
    const RulesTree& tree = *m_tree;
    // Updates stay off while rows are hidden and groups opened, so the view repaints once.
    setUpdatesEnabled(false);
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        // Below a hidden row nothing shows: its rows are set once it is shown again, so a narrow
        // query touches few rows.
        const NodeId parent = tree.Parent(node);
        // The parent's visibility comes from the filter, not from m_hidden, so the order in which
        // nodes are visited does not matter here.
        if (parent != kNoNode && !filter.IsVisible(parent))
            continue;
        const char hide = filter.IsVisible(node) ? 0 : 1;
        char& hidden = m_hidden[static_cast<std::size_t>(node)];
        if (hide == hidden)
            continue;
        hidden = hide;
        setRowHidden(tree.Row(node), m_model->IndexOf(tree.Parent(node)), hide != 0);
    }
    if (filter.Active()) {
        // Opens the way to the first matches; a broad query would open the whole tree.
        constexpr std::size_t kMaxOpened = 200;
        std::vector<char> opened(tree.Size(), 0);
        const std::vector<NodeId>& matches = filter.Matches();
        for (std::size_t i = 0; i < matches.size() && i < kMaxOpened; ++i) {
            // The climb stops at an ancestor already opened, so matches sharing a group open it
            // once. Example: matches A1 and A2 under group A under root R; A1 opens A and R, and
            // A2 stops at A.
            for (NodeId up = tree.Parent(matches[i]); up != kNoNode; up = tree.Parent(up)) {
                if (opened[static_cast<std::size_t>(up)] != 0)
                    break;
                opened[static_cast<std::size_t>(up)] = 1;
                expand(m_model->IndexOf(up));
            }
        }
    }
    if (!filter.Active() && wasActive)
        RestoreExpansion();
    setUpdatesEnabled(true);
    if (filter.Active() && !filter.Matches().empty()) {
        scrollTo(m_model->IndexOf(filter.Matches().front()), QAbstractItemView::PositionAtTop);
    } else if (currentIndex().isValid()) {
        // The selected node in view, even inside a group that was closed before the filter.
        for (QModelIndex up = currentIndex().parent(); up.isValid(); up = up.parent())
            expand(up);
        // The row is centred when a filter was active before this query, since the rows around it
        // have shifted; otherwise it is only brought into view.
        scrollTo(currentIndex(), wasActive ? QAbstractItemView::PositionAtCenter
                                           : QAbstractItemView::EnsureVisible);
    }
}

void RulesTreeView::RememberExpansion() {
    m_expandedBefore.clear();
    // Only nodes with children can be open; the list is rebuilt from scratch each time.
    for (NodeId node = 0; static_cast<std::size_t>(node) < m_tree->Size(); ++node) {
        if (m_tree->HasChildren(node) && isExpanded(m_model->IndexOf(node)))
            m_expandedBefore.push_back(node);
    }
}

void RulesTreeView::RestoreExpansion() {
    // Every group is collapsed first, so the groups the filter opened do not stay open.
    collapseAll();
    for (NodeId node : m_expandedBefore)
        expand(m_model->IndexOf(node));
}

bool RulesTreeView::Hides(NodeId node) const {
    // A node outside the tree is never reported as hidden.
    if (m_tree == nullptr || !m_tree->Contains(node))
        return false;
    // A node's own flag may be clear while an ancestor hides it, so the walk checks every level up
    // to the root.
    for (NodeId up = node; up != kNoNode; up = m_tree->Parent(up)) {
        if (m_hidden[static_cast<std::size_t>(up)] != 0)
            return true;
    }
    return false;
}

void RulesTreeView::SelectNode(NodeId node) {
    // The waiting query is applied first, so Hides judges by the text actually in the box.
    ApplyPendingQuery();
    if (Hides(node))
        ClearFilter();
    const QModelIndex index = m_model->IndexOf(node);
    scrollTo(index);
    // The move gate is not asked here.
    setCurrentIndex(index);
}

} // namespace tacticon
