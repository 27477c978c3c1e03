/*
 * Shows a RulesTree to Qt views as a one-column tree model; each index carries its NodeId as its
 * internal id, so index, parent and rowCount ask the tree directly. data joins a node's label and
 * pictures with the optional KeyMarks, the pending node and the layer Editor to give tooltips,
 * icons, fonts and colours. None of the three pointers is owned: a rebuilt tree must come in
 * through SetTree, which resets the model. Icons are made once for each pair of picture numbers
 * and kept in m_icons.
 */
#include "ui/RulesTreeModel.h"

#include "core/editor/Editor.h"
#include "ui/Legibility.h"
#include "ui/PictureSource.h"
#include "ui/TextBridge.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace tacticon {

namespace {

// A node's two pictures as one icon: the view draws a selected item's icon in Selected mode.
class NodeIconEngine : public QIconEngine {
public:
    NodeIconEngine(QIcon normal, QIcon selected)
        : m_normal(std::move(normal)), m_selected(std::move(selected)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    // A selected row gets the selected picture drawn in Normal mode, so Qt does not tint it again;
    // every other mode uses the normal picture in that mode.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Selected)
            return m_selected.pixmap(size, QIcon::Normal, state);
        return m_normal.pixmap(size, mode, state);
    }
    // Sizes come from the normal picture alone.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_normal.actualSize(size, mode, state);
    }
    // A copy is a new engine over the same two icons.
    QIconEngine* clone() const override { return new NodeIconEngine(m_normal, m_selected); }

private:
    QIcon m_normal;
    QIcon m_selected;
};

// The builder gives a key the closed and the open folder (3 and 4), as its groups have; a key is
// the one of them without children.
bool IsKeyRow(const TreeNode& node) {
    // A group with children keeps its folder pictures; a childless node with pictures 3 and 4 gets
    // KeyRowImage instead.
    return node.children.empty() && node.image == 3 && node.selectedImage == 4;
}

} // namespace

RulesTreeModel::RulesTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void RulesTreeModel::SetTree(const RulesTree* tree) {
    // Views drop every index here, since their ids are node numbers of the old tree; the pending
    // node is cleared for the same reason.
    beginResetModel();
    m_tree = tree;
    m_pending = kNoNode;
    endResetModel();
}

void RulesTreeModel::SetMarks(const KeyMarks* marks) {
    m_marks = marks;
    // Only the top-level rows are named in the range, from row 0 to rowCount() - 1.
    if (m_tree != nullptr && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void RulesTreeModel::SetPending(NodeId node) {
    // Setting the same node again does nothing. Otherwise both rows repaint: pending 7 then 12
    // sends NodesChanged({7, 12}), and a node the tree does not contain is skipped there.
    if (node == m_pending)
        return;
    const NodeId before = m_pending;
    m_pending = node;
    NodesChanged({before, node});
}

void RulesTreeModel::SetLayers(const Editor* editor) {
    m_stackEditor = editor;
    if (m_tree != nullptr && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// A name comes back only for a key whose value comes from a layer other than the edited one; no
// stack editor, no source, or the edited layer give an empty string.
QString RulesTreeModel::LayerSource(NodeId node) const {
    if (m_stackEditor == nullptr)
        return {};
    const std::optional<std::size_t> source = m_stackEditor->KeySource(node);
    if (!source || *source == m_stackEditor->Layers().EditedLayer())
        return {};
    return FromPath(m_stackEditor->Layers().At(*source).name);
}

// Only the roles that the marks and the pending state change are named, so the view redraws just
// those.
void RulesTreeModel::NodesChanged(const std::vector<NodeId>& nodes) {
    for (NodeId node : nodes) {
        const QModelIndex at = IndexOf(node);
        if (at.isValid())
            emit dataChanged(at, at,
                             {Qt::DisplayRole, Qt::ToolTipRole, Qt::FontRole, Qt::ForegroundRole,
                              Qt::DecorationRole, PendingRole});
    }
}

QModelIndex RulesTreeModel::IndexOf(NodeId node) const {
    if (m_tree == nullptr || !m_tree->Contains(node))
        return {};
    return createIndex(m_tree->Row(node), 0, static_cast<quintptr>(node));
}

// An index of another model, or any index with no tree set, gives kNoNode; the root (an invalid
// index) gives kNoNode too, which index and rowCount pass to the tree's Children for the top
// level.
NodeId RulesTreeModel::NodeOf(const QModelIndex& index) const {
    if (m_tree == nullptr || !index.isValid() || index.model() != this)
        return kNoNode;
    return static_cast<NodeId>(index.internalId());
}

// Only column 0, and only rows inside the parent's children, make an index; anything else gives an
// invalid one.
QModelIndex RulesTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (m_tree == nullptr || column != 0 || row < 0)
        return {};
    if (parent.isValid() && parent.column() != 0)
        return {};
    const std::vector<NodeId>& children = m_tree->Children(NodeOf(parent));
    if (static_cast<std::size_t>(row) >= children.size())
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

// The parent's row comes from IndexOf, so it is the parent's place among its own siblings.
QModelIndex RulesTreeModel::parent(const QModelIndex& child) const {
    const NodeId node = NodeOf(child);
    if (node == kNoNode)
        return {};
    return IndexOf(m_tree->Parent(node));
}

int RulesTreeModel::rowCount(const QModelIndex& parent) const {
    if (m_tree == nullptr || (parent.isValid() && parent.column() != 0))
        return 0;
    return static_cast<int>(m_tree->Children(NodeOf(parent)).size());
}

int RulesTreeModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool RulesTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant RulesTreeModel::data(const QModelIndex& index, int role) const {
    const NodeId node = NodeOf(index);
    if (node == kNoNode)
        return {};
    const TreeNode& n = m_tree->Node(node);
    // Without marks every flag test below sees kMarkNone.
    const unsigned marks = m_marks != nullptr ? m_marks->Flags(node) : kMarkNone;
    switch (role) {
    case Qt::DisplayRole:
        return FromText(n.label);
    // The tooltip grows line by line: label, pending note, the marks' reason, the setting layers
    // (only over a stack of two or more, for a key some layer sets), and a note for a line the
    // catalogue does not describe.
    case Qt::ToolTipRole: {
        QString tip = FromText(n.label);
        if (node == m_pending)
            tip += "\nEdited, not applied yet: Apply writes it.";
        if (m_marks != nullptr) {
            const std::string why = m_marks->ToolTip(node);
            if (!why.empty())
                tip += '\n' + FromText(why);
        }
        // Which file sets a key says something only where there are several.
        if (m_stackEditor != nullptr && m_stackEditor->Layers().Size() > 1 &&
            !m_stackEditor->KeyLayers(node).empty())
            tip += '\n' + FromText(m_stackEditor->KeyLayerText(node));
        if (n.kind != NodeKind::Catalogue)
            tip += "\nThe file's own line: the editor does not describe it.";
        return tip;
    }
    // Checked in order: a pending key shows the key picture even when it also has a problem; then
    // problem, spelling, plain key, and last the cached pair of pictures.
    case Qt::DecorationRole:
        if (node == m_pending)
            return KeyRowImage(true);
        if ((marks & kMarkProblem) != 0)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if ((marks & kMarkSpelling) != 0) // the tooltip names the spelling the game reads
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        if (IsKeyRow(n))
            return KeyRowImage(false);
        return IconFor(n.image, n.selectedImage);
    // With none of the four marks the font stays unset, so the view uses its own. Changed outranks
    // Unset: such a key is bold, not italic, and strike-out is added on its own.
    case Qt::FontRole: {
        if ((marks & (kMarkChanged | kMarkHoldsChanged | kMarkUnset | kMarkNotRead)) == 0)
            return {};
        QFont font;
        if ((marks & (kMarkChanged | kMarkHoldsChanged)) != 0)
            font.setBold(true);
        else if ((marks & kMarkUnset) != 0)
            font.setItalic(true);
        // Struck through as well as greyed: a line the game never reads does nothing.
        font.setStrikeOut((marks & kMarkNotRead) != 0);
        return font;
    }
    // Checked in order: not read, unset, set by another layer, not in the catalogue. Each wanted
    // colour goes to ReadableOn together with the base and text colours.
    case Qt::ForegroundRole:
        if ((marks & kMarkNotRead) != 0) {
            // Greyed: the game never reads the key for this item (the tooltip says why).
            const QPalette palette = QApplication::palette();
            return QBrush(ReadableOn(palette.color(QPalette::Disabled, QPalette::Text),
                                     palette.color(QPalette::Base), palette.color(QPalette::Text)));
        }
        if ((marks & kMarkUnset) != 0) {
            const QPalette palette = QApplication::palette();
            return QBrush(ReadableOn(palette.color(QPalette::PlaceholderText),
                                     palette.color(QPalette::Base), palette.color(QPalette::Text)));
        }
        if (!LayerSource(node).isEmpty())
            return QApplication::palette().brush(QPalette::Link); // set by another layer
        if (n.kind != NodeKind::Catalogue) {
            // A line the catalogue does not describe ("Other keys", "Other sections").
            const QPalette palette = QApplication::palette();
            return QBrush(ReadableOn(palette.color(QPalette::LinkVisited),
                                     palette.color(QPalette::Base), palette.color(QPalette::Text)));
        }
        return {};
    case NodeRole:
        return node;
    case PendingRole:
        return node == m_pending;
    // An empty name gives a null QVariant, so a caller can test isValid.
    case LayerSourceRole: {
        const QString source = LayerSource(node);
        return source.isEmpty() ? QVariant() : QVariant(source);
    }
    default:
        return {};
    }
}

// The root gets no flags; rows without children are marked as never having them.
Qt::ItemFlags RulesTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!hasChildren(index))
        result |= Qt::ItemNeverHasChildren;
    return result;
}

const QIcon& RulesTreeModel::IconFor(int image, int selectedImage) const {
    // Pictures 3 and 4 give 3 * 64 + 4 = 196; pairs stay apart only while selectedImage lies in
    // 0..63.
    const int key = image * 64 + selectedImage;
    for (const auto& [k, icon] : m_icons)
        if (k == key)
            return icon;
    QIcon icon = TreeImage(image);
    // Only a different selected picture needs the engine; a null normal picture stays as it is.
    if (selectedImage != image && !icon.isNull())
        icon = QIcon(new NodeIconEngine(icon, TreeImage(selectedImage)));
    m_icons.emplace_back(key, icon);
    // The reference points into m_icons, and a later emplace_back may move the vector's elements,
    // so callers must copy the icon, as data does when it returns a QVariant.
    return m_icons.back().second;
}

} // namespace tacticon
