#pragma once

#include "core/insight/BalanceTable.h"
#include "core/stack/LayerStack.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>

#include <cstddef>
#include <unordered_set>

namespace tacticon {

// One balance table as a Qt table: the name and section of each item, then the table's columns.
// A cell whose value another layer than the edited one sets is drawn in the link colour with the
// tree's "set by ..." tooltip. An edit typed into a cell is held as pending (drawn in italics on
// the highlight colour, with a tooltip that says so) until the window applies or drops it; a
// pending edit belongs to its key, so every cell showing that key shows it.
class BalanceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1, // a number for a numeric cell, else the text in lower case
        PendingRole,                 // whether the cell holds an edit not yet applied
    };
    static constexpr int kLeadingColumns = 2; // Name, Section

    explicit BalanceModel(QObject* parent = nullptr);

    // Takes a new table over `stack` (which must outlive the model or the next SetTable); the
    // pending edits stay.
    void SetTable(BalanceTable table, const LayerStack* stack, std::size_t editedLayer);
    const BalanceTable& Table() const { return m_table; }
    // The cell under an index; nullptr for Name and Section.
    const BalanceCell* CellAt(const QModelIndex& index) const;

    // Pending edits, by the section and key they change.
    bool HasPending(const QModelIndex& index) const;
    bool AnyPending() const { return !m_pending.isEmpty(); }
    QString PendingValue(const QModelIndex& index) const;
    void DropPending(const QModelIndex& index);
    void DropAllPending();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Holds the text as a pending edit of the cell's key (dropped when it equals the value).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void PendingChanged();

private:
    static QString PendingKey(const BalanceCell& cell);
    void CellsOfKeyChanged(const QString& key);

    BalanceTable m_table;
    const LayerStack* m_stack = nullptr;
    std::size_t m_editedLayer = 0;
    QHash<QString, QString> m_pending; // "section\nkey" in lower case -> the typed text
};

// The rows the filter box leaves, in the order the user sorted them: numbers as numbers, empty
// cells last either way.
class BalanceProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BalanceProxy(QObject* parent = nullptr);
    // The sections (lower case) to show; all when `all`.
    void SetVisibleSections(std::unordered_set<std::string> sections, bool all);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    std::unordered_set<std::string> m_sections;
    bool m_all = true;
};

} // namespace tacticon
