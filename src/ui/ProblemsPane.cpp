/*
 * Fills a flat three-column list from the validator's findings and keeps the count caption in
 * step. Each row carries its finding's section, key and line as item data on its first column, so
 * Choose emits FindingChosen from the row alone; the findings vector itself is not kept.
 */
#include "ui/ProblemsPane.h"

#include "ui/TextBridge.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// Roles from Qt::UserRole up hold data the view does not show; these three keep a finding's place
// on the first column of its row.
constexpr int kSectionRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kLineRole = Qt::UserRole + 2;

} // namespace

ProblemsPane::ProblemsPane(QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_list(new QTreeWidget(this)) {
    setObjectName("problemsPane");
    m_caption->setObjectName("problemsCountLabel");
    m_list->setObjectName("problemsList");
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({"Line", "Kind", "Message"});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    // itemActivated comes from a double click or Enter on a row.
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { Choose(item); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_list);
    m_caption->setText(CountText(0));
}

QString ProblemsPane::CountText(int count) {
    if (count == 0) {
        return "No problems";
    }
    return count == 1 ? QString("1 problem") : QString("%1 problems").arg(count);
}

void ProblemsPane::ShowFindings(const std::vector<Finding>& findings) {
    // Each call replaces the whole list; the rows are built first and added in one call, in the
    // findings' order.
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(findings.size()));
    for (const Finding& finding : findings) {
        auto* item =
            new QTreeWidgetItem({QString::number(finding.line), FindingKindName(finding.kind),
                                 FromText(finding.message)});
        item->setData(0, kSectionRole, FromText(finding.section));
        item->setData(0, kKeyRole, FromText(finding.key));
        item->setData(0, kLineRole, static_cast<int>(finding.line));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // Line and Kind shrink to their contents and Message takes the rest, as the last section
    // stretches.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_count = static_cast<int>(findings.size());
    m_caption->setText(CountText(m_count));
    emit CountChanged(m_count);
}

void ProblemsPane::Choose(const QTreeWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    emit FindingChosen(item->data(0, kSectionRole).toString(), item->data(0, kKeyRole).toString(),
                       item->data(0, kLineRole).toInt());
}

} // namespace tacticon
