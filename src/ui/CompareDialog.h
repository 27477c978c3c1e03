#pragma once

#include "core/insight/Diff.h"
#include "ui/ApplyWrites.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tacticon {

// File > Compare With...: the keys whose values differ between the open file and another (the
// factory file, or a file the user picks), one row each: section, key, this file's value and the
// other's. "Take" on a row writes the other's value to this file, "Take all" every row not yet
// taken, each as one step through the ApplyWrites the window gives. A row taken is greyed and its
// button disabled. A key the other file does not set has nothing to take: its button is disabled
// (Default or Remove puts such a key back). A failed write leaves the rows as they were and shows
// the message under the list.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(ApplyWrites apply, QWidget* parent = nullptr);

    // The differences to show (DiffTrees(file, other) or DiffAgainstDefaults: `before` is the
    // other file's value, `after` this file's); `otherName` heads the other file's column.
    void SetEntries(std::vector<DiffEntry> entries, const QString& otherName);

    int RowCount() const { return static_cast<int>(m_entries.size()); }
    bool IsTaken(int row) const;
    // What the Take button of `row` and "Take all" do; true when something was written.
    bool TakeRow(int row);
    bool TakeAll();

signals:
    // After a write that went in: how many keys it took.
    void Taken(int count);

private:
    bool Write(const std::vector<int>& rows);

    ApplyWrites m_apply;
    QTreeWidget* m_list;
    QLabel* m_message;
    QPushButton* m_takeAll;
    std::vector<DiffEntry> m_entries;
    std::vector<bool> m_taken;
    std::vector<QPushButton*> m_buttons;
};

} // namespace tacticon
