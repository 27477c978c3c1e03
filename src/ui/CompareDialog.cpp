/*
 * Lists the keys that differ between this file and another, one row per DiffEntry, each with its
 * own Take button, plus a Take all button. SetEntries fills the table and clears any earlier taken
 * marks. TakeRow and TakeAll pick rows whose other-file value is set and not yet taken, and Write
 * passes them as one batch to the ApplyWrites callback given at construction. Rows are marked
 * taken, greyed and counted in the Taken signal only when that callback returns true.
 */
#include "ui/CompareDialog.h"

#include "ui/TextBridge.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tacticon {

namespace {

// The fifth column, after Section, Key, This file and the other file's value, holds the buttons;
// only the columns before it are sized to contents and greyed.
constexpr int kButtonColumn = 4;

// An unset value shows as "(not set)", so a key missing from a file is not mistaken for an empty
// value.
QString ValueText(const std::optional<std::string>& value) {
    return value ? FromText(*value) : QString("(not set)");
}

} // namespace

CompareDialog::CompareDialog(ApplyWrites apply, QWidget* parent)
    : QDialog(parent), m_apply(std::move(apply)), m_list(new QTreeWidget(this)),
      m_message(new QLabel(this)), m_takeAll(new QPushButton("Take all", this)) {
    setObjectName("compareDialog");
    setWindowTitle("Compare");
    m_list->setObjectName("compareList");
    m_list->setColumnCount(5);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_message->setObjectName("compareMessageLabel");
    m_message->setWordWrap(true);
    m_takeAll->setObjectName("takeAllButton");
    connect(m_takeAll, &QPushButton::clicked, this, [this] { TakeAll(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_takeAll, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    resize(720, 420);
    // With no entries the table still gets its headers, Take all is disabled and the message reads
    // "No differences".
    SetEntries({}, "Other file");
}

void CompareDialog::SetEntries(std::vector<DiffEntry> entries, const QString& otherName) {
    m_entries = std::move(entries);
    // m_taken and m_buttons are rebuilt in step with m_entries, so one row index reaches all
    // three.
    m_taken.assign(m_entries.size(), false);
    m_buttons.clear();
    m_list->clear();
    m_list->setHeaderLabels({"Section", "Key", "This file", otherName, ""});
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const DiffEntry& entry = m_entries[i];
        auto* item = new QTreeWidgetItem(m_list, {FromText(entry.section), FromText(entry.key),
                                                  ValueText(entry.after), ValueText(entry.before)});
        auto* button = new QPushButton("Take", m_list);
        button->setObjectName(QString("takeButton%1").arg(i));
        // before holds the other file's value; when it is absent there is nothing to write.
        if (!entry.before) {
            button->setEnabled(false);
            button->setToolTip("The other file does not set this key: nothing to take");
        }
        const int row = static_cast<int>(i);
        // The row is captured by value, so each button takes its own entry; it equals the item's
        // top-level index.
        connect(button, &QPushButton::clicked, this, [this, row] { TakeRow(row); });
        m_list->setItemWidget(item, kButtonColumn, button);
        m_buttons.push_back(button);
    }
    for (int column = 0; column < kButtonColumn; ++column) {
        m_list->resizeColumnToContents(column);
    }
    m_takeAll->setEnabled(std::any_of(m_entries.begin(), m_entries.end(),
                                      [](const DiffEntry& e) { return e.before.has_value(); }));
    m_message->setText(m_entries.empty() ? QString("No differences")
                                         : QString("%1 keys differ").arg(m_entries.size()));
}

bool CompareDialog::IsTaken(int row) const {
    // Any int may be passed: a row out of range counts as not taken.
    return row >= 0 && static_cast<std::size_t>(row) < m_taken.size() &&
           m_taken[static_cast<std::size_t>(row)];
}

bool CompareDialog::TakeRow(int row) {
    // A row out of range, already taken or without another value returns false and never calls the
    // callback.
    if (row < 0 || static_cast<std::size_t>(row) >= m_entries.size() || IsTaken(row) ||
        !m_entries[static_cast<std::size_t>(row)].before) {
        return false;
    }
    return Write({row});
}

bool CompareDialog::TakeAll() {
    std::vector<int> rows;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_taken[i] && m_entries[i].before) {
            rows.push_back(static_cast<int>(i));
        }
    }
    // With no rows left the callback is not called and the message is left as it was.
    return !rows.empty() && Write(rows);
}

bool CompareDialog::Write(const std::vector<int>& rows) {
    KeyValueWrites writes;
    for (const int row : rows) {
        const DiffEntry& entry = m_entries[static_cast<std::size_t>(row)];
        writes.emplace_back(entry.section, entry.key, *entry.before);
    }
    std::string message;
    // A missing callback or a false result leaves every row of the batch untaken; the callback's
    // message is shown, or a fallback when it gave none.
    if (!m_apply || !m_apply(writes, &message)) {
        m_message->setText(message.empty() ? QString("Nothing was written") : FromText(message));
        return false;
    }
    for (const int row : rows) {
        const auto index = static_cast<std::size_t>(row);
        m_taken[index] = true;
        m_buttons[index]->setEnabled(false);
        m_buttons[index]->setText("Taken");
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        // Column 2 is "This file": a taken row changes it, for example, from "(not set)" to the
        // other file's value.
        item->setText(2, ValueText(m_entries[index].before));
        for (int column = 0; column < kButtonColumn; ++column) {
            item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        }
    }
    m_takeAll->setEnabled(std::any_of(m_entries.begin(), m_entries.end(), [&](const DiffEntry& e) {
        // The pointer difference from data() recovers e's index, so m_taken can be looked up
        // inside any_of.
        return e.before && !m_taken[static_cast<std::size_t>(&e - m_entries.data())];
    }));
    // TakeAll writing three rows, for example, shows "Took 3 keys" and emits Taken(3).
    m_message->setText(rows.size() == 1 ? QString("Took 1 key")
                                        : QString("Took %1 keys").arg(rows.size()));
    emit Taken(static_cast<int>(rows.size()));
    return true;
}

} // namespace tacticon
