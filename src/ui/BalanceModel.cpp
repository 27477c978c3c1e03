/*
 * Turns a BalanceTable into a Qt table model: two leading columns, Name and Section, followed by
 * the table's own columns, each cell read through CellAt. Edits typed into cells are held in a
 * hash keyed by lower-cased section and key, so every cell with the same key shows the same
 * pending text. setData, DropPending and DropAllPending report the cells they change through
 * dataChanged and then emit PendingChanged. data picks its colours, font and tooltip from three
 * things: whether an edit is pending, whether the cell is numeric, and which layer sets the value.
 * BalanceProxy filters rows by the section in column 1 and sorts by SortRole.
 */
#include "ui/BalanceModel.h"

#include "core/Text.h"
#include "ui/TextBridge.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPalette>

namespace tacticon {

BalanceModel::BalanceModel(QObject* parent) : QAbstractTableModel(parent) {}

// The reset surrounds the whole swap so views never see a half-replaced table. m_pending is left
// alone, so an edit survives a rebuild and reappears on any cell with the same section and key.
void BalanceModel::SetTable(BalanceTable table, const LayerStack* stack, std::size_t editedLayer) {
    beginResetModel();
    m_table = std::move(table);
    m_stack = stack;
    m_editedLayer = editedLayer;
    endResetModel();
}

const BalanceCell* BalanceModel::CellAt(const QModelIndex& index) const {
    // Name and Section have no cell. A row whose cells vector is shorter than the column list also
    // yields nullptr for the missing columns.
    if (!index.isValid() || index.column() < kLeadingColumns ||
        index.row() >= static_cast<int>(m_table.rows.size())) {
        return nullptr;
    }
    const auto& cells = m_table.rows[static_cast<std::size_t>(index.row())].cells;
    const auto column = static_cast<std::size_t>(index.column() - kLeadingColumns);
    return column < cells.size() ? &cells[column] : nullptr;
}

QString BalanceModel::PendingKey(const BalanceCell& cell) {
    // Lower-casing makes section "Tank" with key "Cost" and "tank" with "cost" the same key,
    // "tank\ncost". The newline keeps pairs such as ("ab", "c") and ("a", "bc") apart, as long as
    // neither part holds a newline.
    return FromText(ToLowerAscii(cell.section + "\n" + cell.key));
}

bool BalanceModel::HasPending(const QModelIndex& index) const {
    const BalanceCell* cell = CellAt(index);
    // Cells worked out from other columns are not editable, so they never report a pending edit
    // even if their key matched one.
    return cell != nullptr && cell->Editable() && m_pending.contains(PendingKey(*cell));
}

QString BalanceModel::PendingValue(const QModelIndex& index) const {
    const BalanceCell* cell = CellAt(index);
    // QHash::value yields an empty string when nothing is pending for the key.
    return cell != nullptr ? m_pending.value(PendingKey(*cell)) : QString();
}

void BalanceModel::DropPending(const QModelIndex& index) {
    const BalanceCell* cell = CellAt(index);
    if (cell == nullptr || !cell->Editable()) {
        return;
    }
    const QString key = PendingKey(*cell);
    // remove returns how many entries went, so nothing is signalled when the cell had no pending
    // edit.
    if (m_pending.remove(key) > 0) {
        CellsOfKeyChanged(key);
        emit PendingChanged();
    }
}

void BalanceModel::DropAllPending() {
    if (m_pending.isEmpty()) {
        return;
    }
    m_pending.clear();
    // A single dataChanged covers the whole table, because a dropped edit could have been shown in
    // any cell. An empty table is skipped, since index(-1, ...) would not be valid.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    emit PendingChanged();
}

void BalanceModel::CellsOfKeyChanged(const QString& key) {
    // Every cell is visited, rows times columns, because the same section and key can appear in
    // several rows and columns.
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = kLeadingColumns; column < columnCount(); ++column) {
            const BalanceCell* cell = CellAt(index(row, column));
            if (cell != nullptr && cell->Editable() && PendingKey(*cell) == key) {
                emit dataChanged(index(row, column), index(row, column));
            }
        }
    }
}

int BalanceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int BalanceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLeadingColumns + static_cast<int>(m_table.columns.size());
}

QVariant BalanceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const BalanceRow& row = m_table.rows[static_cast<std::size_t>(index.row())];
    if (index.column() < kLeadingColumns) {
        // Column 0 shows the item name and column 1 its section; SortRole lower-cases the text so
        // sorting ignores case.
        const QString text = FromText(index.column() == 0 ? row.name : row.section);
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            return text;
        }
        if (role == SortRole) {
            return text.toLower();
        }
        return {};
    }
    const BalanceCell* cell = CellAt(index);
    if (cell == nullptr) {
        return {};
    }
    const bool pending = HasPending(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The pending text replaces the file value for both display and editing, so reopening the
        // editor continues the edit rather than starting from the file's value.
        return pending ? m_pending.value(PendingKey(*cell)) : FromText(cell->value);
    case SortRole:
        if (cell->number) {
            // Numbers go out as doubles; BalanceProxy::lessThan recognises numeric cells by that
            // type.
            return *cell->number;
        }
        return FromText(cell->value).toLower();
    case PendingRole:
        return pending;
    case Qt::TextAlignmentRole:
        if (cell->number) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    case Qt::FontRole:
        if (pending) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        if (pending) {
            // lighter(170) brightens the highlight colour by 70%, a pale shade behind the italic
            // text.
            return QApplication::palette().brush(QPalette::Highlight).color().lighter(170);
        }
        return {};
    case Qt::ForegroundRole:
        // Only a cell with a known layer other than the edited one is coloured; a cell with no
        // layer, such as a built-in value, keeps the default colour.
        if (cell->layer && *cell->layer != m_editedLayer) {
            return QApplication::palette().brush(QPalette::Link); // set by another layer
        }
        return {};
    case Qt::ToolTipRole: {
        QString tip;
        if (!cell->Editable()) {
            tip = QStringLiteral("Worked out from the other columns; not a key of the file.");
        } else {
            tip = FromText("[" + cell->section + "] " + cell->key);
            // The line saying which layer sets the key is added only when the stack has more than
            // one layer.
            if (m_stack != nullptr && m_stack->Size() > 1) {
                tip += '\n' + FromText(m_stack->SetByText(cell->section, cell->key));
            }
            if (cell->builtIn) {
                tip += QStringLiteral("\nNo layer sets it: the game uses its built-in ") +
                       FromText(cell->value);
            }
        }
        if (pending) {
            tip += QStringLiteral("\nEdited, not applied yet: Enter applies it, Escape drops it.");
        }
        return tip;
    }
    default:
        return {};
    }
}

QVariant BalanceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Vertical headers and every role except display fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return QStringLiteral("Name");
    }
    if (section == 1) {
        return QStringLiteral("Section");
    }
    const auto column = static_cast<std::size_t>(section - kLeadingColumns);
    // A section past the last column gets a null variant rather than a heading.
    return column < m_table.columns.size() ? FromText(m_table.columns[column].heading) : QVariant();
}

Qt::ItemFlags BalanceModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const BalanceCell* cell = CellAt(index);
    if (cell != nullptr && cell->Editable()) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool BalanceModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const BalanceCell* cell = CellAt(index);
    if (role != Qt::EditRole || cell == nullptr || !cell->Editable()) {
        return false;
    }
    const QString key = PendingKey(*cell);
    const QString text = value.toString();
    // Typing the file's own value back removes the pending edit instead of storing one equal to
    // the file.
    if (text == FromText(cell->value)) {
        m_pending.remove(key);
    } else {
        m_pending.insert(key, text);
    }
    // Runs for every accepted edit, including one that left the hash unchanged, and setData
    // returns true for any editable cell.
    CellsOfKeyChanged(key);
    emit PendingChanged();
    return true;
}

BalanceProxy::BalanceProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    // Sorting reads SortRole, so numeric cells compare as numbers, not as text.
    setSortRole(BalanceModel::SortRole);
}

void BalanceProxy::SetVisibleSections(std::unordered_set<std::string> sections, bool all) {
    m_sections = std::move(sections);
    m_all = all;
    // invalidateFilter runs filterAcceptsRow again over every source row.
    invalidateFilter();
}

bool BalanceProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_all) {
        return true;
    }
    const QModelIndex at = sourceModel()->index(sourceRow, 1, sourceParent);
    // Reads the Section column's text and lower-cases it to compare with the lower-case names the
    // caller supplied.
    return m_sections.count(ToLowerAscii(ToText(at.data().toString()))) > 0;
}

bool BalanceProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // SortRole gives a double for a numeric cell and a string for any other, so the variant's type
    // tells them apart.
    const bool aNumber = a.typeId() == QMetaType::Double;
    const bool bNumber = b.typeId() == QMetaType::Double;
    const bool aEmpty = !aNumber && a.toString().isEmpty();
    const bool bEmpty = !bNumber && b.toString().isEmpty();
    if (aEmpty != bEmpty) {
        // Empty cells go last whichever way the column is sorted.
        return sortOrder() == Qt::AscendingOrder ? bEmpty : aEmpty;
    }
    if (aNumber && bNumber) {
        return a.toDouble() < b.toDouble();
    }
    if (aNumber != bNumber) {
        return aNumber; // numbers before words
    }
    // Both strings are already lower case from SortRole, so this compares them case-blind, by
    // UTF-16 code unit.
    return a.toString() < b.toString();
}

} // namespace tacticon
