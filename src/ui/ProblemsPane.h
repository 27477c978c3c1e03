#pragma once

#include "core/insight/Validator.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tacticon {

// What the validator reports for the open file or stack, one row a finding: its line, its kind
// and its message, in the order given. A double click or Enter on a row emits FindingChosen with
// its section, key (empty for a finding about a section or a line) and line. The caption counts
// the findings ("3 problems"), and CountChanged tells the count after each ShowFindings.
class ProblemsPane : public QWidget {
    Q_OBJECT
public:
    explicit ProblemsPane(QWidget* parent = nullptr);

    void ShowFindings(const std::vector<Finding>& findings);
    int Count() const { return m_count; }

    // "No problems", "1 problem", "N problems".
    static QString CountText(int count);

signals:
    void FindingChosen(const QString& section, const QString& key, int line);
    void CountChanged(int count);

private:
    void Choose(const QTreeWidgetItem* item);

    QLabel* m_caption;
    QTreeWidget* m_list;
    int m_count = 0;
};

} // namespace tacticon
