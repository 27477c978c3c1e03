/*
 * Checks ProblemsPane through its public calls and the child widgets it names. ShowFindings fills
 * the tree "problemsList" with one row per finding, showing line, kind and message, and sets the
 * text of "problemsCountLabel". A double click or Return on a row emits FindingChosen with
 * section, key and line, and each ShowFindings emits CountChanged. The tests look up children by
 * object name, so renaming those objects breaks them.
 */
#include "ui/ProblemsPane.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace tacticon;

class ProblemsPaneTest : public QObject {
    Q_OBJECT

private slots:
    void listsEachFindingWithItsLineAndMessage();
    void aDoubleClickOrEnterGivesTheKey();
    void countsFollowEachShow();
};

namespace {

std::vector<Finding> ThreeFindings() {
    return {
        {12, FindingKind::EmptyValue, "HOSP", "Owner",
         "[HOSP] Owner has no value: the game skips the line"},
        {40, FindingKind::UnknownKey, "CYCL", "Repariable",
         "[CYCL] Repariable: no such key in [CYCL], the game ignores it"},
        {77, FindingKind::NoFinalLineEnd, "BARB", "",
         "the last line has no line end: the game drops it"},
    };
}

} // namespace

void ProblemsPaneTest::listsEachFindingWithItsLineAndMessage() {
    ProblemsPane pane;
    pane.ShowFindings(ThreeFindings());
    auto* list = pane.findChild<QTreeWidget*>("problemsList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->topLevelItemCount(), 3);
    // Row 1 is the unknown-key finding: column 0 holds the line as text, column 1 the kind's
    // wording, column 2 the message as given.
    QCOMPARE(list->topLevelItem(1)->text(0), QString("40"));
    QCOMPARE(list->topLevelItem(1)->text(1), QString("unknown key"));
    QCOMPARE(list->topLevelItem(1)->text(2),
             QString("[CYCL] Repariable: no such key in [CYCL], the game ignores it"));
    QCOMPARE(pane.findChild<QLabel*>("problemsCountLabel")->text(), QString("3 problems"));
}

void ProblemsPaneTest::aDoubleClickOrEnterGivesTheKey() {
    ProblemsPane pane;
    // The pane must be sized, shown and exposed before visualItemRect gives real coordinates that
    // mouse events can hit.
    pane.resize(600, 300);
    pane.ShowFindings(ThreeFindings());
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    auto* list = pane.findChild<QTreeWidget*>("problemsList");
    QSignalSpy chosen(&pane, &ProblemsPane::FindingChosen);

    // Item views take mouse input on their viewport, so the clicks go there at the centre of row
    // 1, the line-40 finding.
    const QRect rect = list->visualItemRect(list->topLevelItem(1));
    // As a user double-clicks: a click, then the second press that makes it a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(chosen.count(), 0); // one click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QString("CYCL"));
    QCOMPARE(chosen.at(0).at(1).toString(), QString("Repariable"));
    QCOMPARE(chosen.at(0).at(2).toInt(), 40);

    // Return acts on the current item only while the list has focus; row 2 is the finding with an
    // empty key.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(2));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).toString(), QString("BARB"));
    QCOMPARE(chosen.at(1).at(1).toString(), QString());
    QCOMPARE(chosen.at(1).at(2).toInt(), 77);
}

void ProblemsPaneTest::countsFollowEachShow() {
    ProblemsPane pane;
    // The spy is attached before the first ShowFindings, so the three recorded counts 3, 1 and 0
    // come from the three calls in order.
    QSignalSpy counted(&pane, &ProblemsPane::CountChanged);
    QCOMPARE(pane.Count(), 0);
    QCOMPARE(pane.findChild<QLabel*>("problemsCountLabel")->text(), QString("No problems"));
    pane.ShowFindings(ThreeFindings());
    QCOMPARE(pane.Count(), 3);
    std::vector<Finding> one = ThreeFindings();
    one.resize(1);
    pane.ShowFindings(one);
    QCOMPARE(pane.Count(), 1);
    QCOMPARE(pane.findChild<QLabel*>("problemsCountLabel")->text(), QString("1 problem"));
    pane.ShowFindings({});
    QCOMPARE(counted.count(), 3);
    QCOMPARE(counted.at(0).at(0).toInt(), 3);
    QCOMPARE(counted.at(1).at(0).toInt(), 1);
    QCOMPARE(counted.at(2).at(0).toInt(), 0);
    QCOMPARE(pane.findChild<QTreeWidget*>("problemsList")->topLevelItemCount(), 0);
}

QTEST_MAIN(ProblemsPaneTest)
#include "ProblemsPaneTest.moc"
