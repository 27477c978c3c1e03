#include "ui/UsedByList.h"

#include "core/insight/TreeInsight.h"
#include "ui/RulesTreeView.h"
#include "ui/TextBridge.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// Beside the entry's item (Qt::UserRole), the key of the item that names the selected one.
constexpr int kKeyRole = Qt::UserRole + 1;

} // namespace

UsedByList::UsedByList(QWidget* parent) : QWidget(parent), m_list(new QListWidget(this)) {
    setObjectName("usedByList");
    auto* caption = new QLabel("Used by:", this);
    caption->setObjectName("usedByCaptionLabel");
    m_list->setObjectName("usedByListWidget");
    m_list->setUniformItemSizes(true);
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 8);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this, &UsedByList::Choose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(m_list);
    hide();
}

void UsedByList::ShowUsersOf(const TreeInsight* insight, NodeId node) {
    m_list->clear();
    if (insight != nullptr && node != kNoNode) {
        const UsedBy& users = insight->Users();
        for (const UsedByEntry& entry : users.Find(node)) {
            auto* item = new QListWidgetItem(FromText(users.EntryText(entry)), m_list);
            item->setData(Qt::UserRole, entry.item);
            item->setData(kKeyRole, entry.key);
        }
    }
    setVisible(m_list->count() > 0);
}

void UsedByList::Choose(const QListWidgetItem* item) {
    const bool focused = m_list->hasFocus();
    const QVariant key = item->data(kKeyRole);
    emit NodeChosen(key.isValid() ? key.toInt() : item->data(Qt::UserRole).toInt());
    // The list may be gone from under the focus: the way on is the tree, at the key.
    if (focused) {
        if (auto* tree = window()->findChild<RulesTreeView*>())
            tree->setFocus(Qt::OtherFocusReason);
    }
}

bool UsedByList::eventFilter(QObject* watched, QEvent* event) {
    // Enter jumps to the entry; it does not close the window.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem* item = m_list->currentItem())
                Choose(item);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tacticon
