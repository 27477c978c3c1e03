#pragma once

// Helpers of the tests that use the balance window's tables as a user would: find a unit's row
// and a heading's column, read a cell, type into one.

#include "ui/BalanceWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace tacticon::test {

// The table of a kind ("vehicles"), made the current tab; nullptr when there is none.
inline QTableView* Table(BalanceWindow& window, const char* kind) {
    auto* view = window.findChild<QTableView*>(QString::fromLatin1(kind) + "Table");
    if (view != nullptr)
        window.findChild<QTabWidget*>("balanceTabs")->setCurrentWidget(view);
    return view;
}

// The shown row of a section in a table; -1 when it is not shown.
inline int RowOf(QTableView* view, const QString& section) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 1).data().toString() == section)
            return row;
    }
    return -1;
}

inline int ColumnOf(QTableView* view, const QString& heading) {
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (view->model()->headerData(column, Qt::Horizontal).toString() == heading)
            return column;
    }
    return -1;
}

// The text of a section's cell under a heading; "<none>" when the row or the column is missing.
inline QString Cell(QTableView* view, const QString& section, const QString& heading) {
    const int row = RowOf(view, section);
    const int column = ColumnOf(view, heading);
    if (row < 0 || column < 0)
        return QStringLiteral("<none>");
    return view->model()->index(row, column).data().toString();
}

// Types `text` over a cell, then presses `finalKey` (0: leaves the cell by moving the current
// cell instead).
inline void TypeIntoCell(QTableView* view, const QString& section, const QString& heading,
                         const QString& text, int finalKey) {
    const QModelIndex at = view->model()->index(RowOf(view, section), ColumnOf(view, heading));
    view->setCurrentIndex(at);
    view->edit(at);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(at));
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    if (finalKey != 0) {
        QTest::keyClick(editor, static_cast<Qt::Key>(finalKey));
    } else {
        // Leaving the editor another way: the view commits it when the current cell moves.
        view->setCurrentIndex(view->model()->index(0, 0));
    }
    QApplication::processEvents();
}

} // namespace tacticon::test
