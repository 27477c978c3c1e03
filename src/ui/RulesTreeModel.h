#pragma once

#include "core/editor/RulesTree.h"
#include "core/insight/KeyMarks.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace tacticon {

class Editor;

// A read-only Qt item model over the core's rules tree: one column, the node's label as its
// text, its image as the icon (the selected image as the icon's selected mode) and its NodeId
// under NodeRole. A key row draws the key glyph in place of the folder the strip gives keys, and
// the pending glyph while its edit is not applied. The tree's shape never changes after a build;
// SetTree swaps in a rebuilt tree with a model reset, and NodesChanged reports labels rewritten
// in place. With marks set, the labels' text stays as it is and the marks show beside it: bold
// for a changed key and for the nodes above one, a warning icon for a key breaking its bounds or
// lists, italic in the palette's placeholder colour (made to stand out from the base by 4.5:1)
// for a key the file does not set, greyed and struck through for a key the game never reads for
// that item, an information icon for a key the game reads under another spelling, and the reasons
// in the tooltip.
class RulesTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The NodeId of an index's node (int).
    static constexpr int NodeRole = Qt::UserRole + 1;
    // Over layers: the file name of the layer whose value a key shows, when that is not the
    // edited layer (QString); nothing otherwise.
    static constexpr int LayerSourceRole = Qt::UserRole + 2;
    // Whether the row's key has an edit not yet applied (bool).
    static constexpr int PendingRole = Qt::UserRole + 3;

    explicit RulesTreeModel(QObject* parent = nullptr);

    // Shows `tree` (not owned; nullptr shows nothing). Resets the model.
    void SetTree(const RulesTree* tree);
    // The marks of the shown tree (not owned; nullptr shows none). Call after SetTree.
    void SetMarks(const KeyMarks* marks);
    // The editor of a stack of layers (not owned; nullptr for none): a key whose value comes from
    // a layer other than the edited one shows in another colour, its layers in the tooltip
    // ("set by AFTRMATH.INI: 60; RULES.INI: 50"). Call after SetTree and after the edited
    // layer changes.
    void SetLayers(const Editor* editor);

    // The key whose edit is not applied yet, kNoNode for none: its row shows the pending mark.
    void SetPending(NodeId node);
    NodeId Pending() const { return m_pending; }

    // The labels of `nodes` changed: emits dataChanged for each.
    void NodesChanged(const std::vector<NodeId>& nodes);

    QModelIndex IndexOf(NodeId node) const;
    NodeId NodeOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const QIcon& IconFor(int image, int selectedImage) const;
    // The name of the layer a key's value comes from, when not the edited one; else empty.
    QString LayerSource(NodeId node) const;

    const RulesTree* m_tree = nullptr;
    const KeyMarks* m_marks = nullptr;
    NodeId m_pending = kNoNode;
    const Editor* m_stackEditor = nullptr;
    // One icon per (image, selected image) pair met so far; the tree uses a handful.
    mutable std::vector<std::pair<int, QIcon>> m_icons;
};

} // namespace tacticon
