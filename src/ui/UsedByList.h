#pragma once

#include "core/editor/RulesTree.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;

namespace tacticon {

class TreeInsight;

// The "Used by" list under the editor panel: the items whose keys name the selected item (the
// units and buildings that fire a weapon, the weapons that fire a projectile or carry a
// warhead), each a way to the key that names it. It hides when there are none. A double click or
// Enter on an entry emits NodeChosen with that key, then hands the focus to the window's rules
// tree, which shows it (the list itself is filled anew, or hidden, for the key); Enter here does
// not reach the window's default button.
class UsedByList : public QWidget {
    Q_OBJECT
public:
    explicit UsedByList(QWidget* parent = nullptr);

    // Lists the users of `node` by `insight` (none without either) and shows itself when there
    // are some.
    void ShowUsersOf(const TreeInsight* insight, NodeId node);

signals:
    void NodeChosen(NodeId node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(const QListWidgetItem* item);

    QListWidget* m_list;
};

} // namespace tacticon
