#include "ui/UsedByList.h"

#include "core/insight/TreeInsight.h"
#include "ui/TextBridge.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tacticon {

UsedByList::UsedByList(QWidget* parent) : QWidget(parent), m_list(new QListWidget(this)) {
    setObjectName("usedByList");
    auto* caption = new QLabel("Used by:", this);
    caption->setObjectName("usedByCaptionLabel");
    m_list->setObjectName("usedByListWidget");
    m_list->setUniformItemSizes(true);
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 8);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit NodeChosen(item->data(Qt::UserRole).toInt()); });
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
        }
    }
    setVisible(m_list->count() > 0);
}

bool UsedByList::eventFilter(QObject* watched, QEvent* event) {
    // Enter jumps to the entry; it does not close the window.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem* item = m_list->currentItem())
                emit NodeChosen(item->data(Qt::UserRole).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tacticon
