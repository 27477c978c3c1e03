/*
 * Checks RulesTreeModel, the item model over a RulesTree, using one tree built from the factory
 * rules file through the catalogue. Each test hands the model a tree pointer with SetTree, then
 * inspects rows, labels, roles, icons and signals. Where attached, QAbstractItemModelTester checks
 * every index and signal against the model contract and fails the test on any breach. Tests that
 * only read share the tree; the one that relabels works on a copy.
 */
#include "ui/RulesTreeModel.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/TreeBuilder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tacticon;

namespace {
constexpr const char* kRifleStrengthPath = "Units\\Infantry\\Rifle soldier\\Strength";
} // namespace

class RulesTreeModelTest : public QObject {
    Q_OBJECT

private:
    // Built once in initTestCase and shared by every test; a test that changes labels copies it
    // first.
    RulesTree m_tree;

private slots:
    void initTestCase();
    void passesTheModelTesterOverTheWholeFactoryTree();
    void mapsNodesToIndexesAndBack();
    void relabelledNodesReportTheirChange();
    void theFilesOwnLinesAreDrawnApart();
    void aRebuiltTreeResetsTheModel();
};

void RulesTreeModelTest::initTestCase() {
    // The size check stops the run early when the build gives an empty or cut-short tree, before
    // any test relies on it.
    BuildTree(m_tree, Catalogue::Instance(), std::string(TACTICON_DATA_DIR) + "/factory-rules.ini");
    QVERIFY(m_tree.Size() > 5000);
}

void RulesTreeModelTest::passesTheModelTesterOverTheWholeFactoryTree() {
    RulesTreeModel model;
    // The tester is attached before SetTree, so it also checks the reset that SetTree emits.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetTree(&m_tree);
    // The seventeen roots of the catalogue, then the file's own sections it does not describe.
    QCOMPARE(model.rowCount(), 18);
    QCOMPARE(model.index(0, 0).data().toString(), QString("General"));
    QCOMPARE(model.index(14, 0).data().toString(), QString("Powerups"));
    QCOMPARE(model.index(15, 0).data().toString(), QString("Maximums"));
    QCOMPARE(model.index(16, 0).data().toString(), QString("ThemeControl"));
    QCOMPARE(model.index(17, 0).data().toString(), QString("Other sections"));
    // Walk every node once: the tester checks each index the walk creates.
    int visited = 0;
    // The lambda calls itself through the std::function it is stored in. Every child's parent must
    // map back to the index it was reached from, and the final count must equal the tree's size,
    // so no node is skipped or reached twice.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex child = model.index(row, 0, parent);
            QCOMPARE(model.parent(child), parent);
            ++visited;
            walk(child);
        }
    };
    walk({});
    QCOMPARE(visited, static_cast<int>(m_tree.Size()));
}

void RulesTreeModelTest::mapsNodesToIndexesAndBack() {
    RulesTreeModel model;
    model.SetTree(&m_tree);
    // The same path as kRifleStrengthPath, written out.
    const NodeId strength = m_tree.FindPath("Units\\Infantry\\Rifle soldier\\Strength");
    QVERIFY(strength != kNoNode);
    const QModelIndex index = model.IndexOf(strength);
    QCOMPARE(index.data().toString(), QString("Strength = 50"));
    QCOMPARE(index.data(RulesTreeModel::NodeRole).toInt(), strength);
    QCOMPARE(model.NodeOf(index), strength);
    QCOMPARE(index.parent().data().toString(), QString("Rifle soldier"));
    // Three parents up: Rifle soldier, then Infantry, then Units at the top level.
    QCOMPARE(index.parent().parent().parent().data().toString(), QString("Units"));
    QVERIFY(model.flags(index).testFlag(Qt::ItemNeverHasChildren));
    QVERIFY(!model.flags(index.parent()).testFlag(Qt::ItemNeverHasChildren));
    // A key row draws a glyph of its own, not the folder its group draws; the group shows the
    // open folder while it is selected.
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // Two levels up is the Infantry group.
    const QIcon group = index.parent().parent().data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // Icons are compared by their rendered 16-pixel images.
    QVERIFY(icon.pixmap(16, 16).toImage() != group.pixmap(16, 16).toImage());
    QVERIFY(group.pixmap(16, 16, QIcon::Normal).toImage() !=
            group.pixmap(16, 16, QIcon::Selected).toImage());
}

void RulesTreeModelTest::relabelledNodesReportTheirChange() {
    // A copy, so SetLabel leaves the shared tree unchanged for the other tests.
    RulesTree tree = m_tree;
    RulesTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetTree(&tree);
    const NodeId strength = tree.FindPath("Units\\Infantry\\Rifle soldier\\Strength");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    tree.SetLabel(strength, "Strength = 45");
    // After changing the tree, the caller reports the node through NodesChanged; exactly one
    // dataChanged follows, and its first index is that node's.
    model.NodesChanged({strength});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.front().at(0).value<QModelIndex>(), model.IndexOf(strength));
    QCOMPARE(model.IndexOf(strength).data().toString(), QString("Strength = 45"));
}

void RulesTreeModelTest::theFilesOwnLinesAreDrawnApart() {
    RulesTreeModel model;
    model.SetTree(&m_tree);
    const NodeId other =
        m_tree.FindPath("Structures\\Others\\Chain Link Fence\\Other keys\\Repariable");
    QVERIFY(other != kNoNode);
    const QModelIndex index = model.IndexOf(other);
    QCOMPARE(index.data().toString(), QString("Repariable = false"));
    QVERIFY(index.data(Qt::ForegroundRole).isValid());
    QVERIFY(index.data(Qt::ToolTipRole).toString().contains("the editor does not describe it"));
    const QModelIndex known = model.IndexOf(m_tree.FindPath(kRifleStrengthPath));
    // A catalogue key leaves ForegroundRole empty, so only the file's own keys get a colour of
    // their own.
    QVERIFY(!known.data(Qt::ForegroundRole).isValid());
}

void RulesTreeModelTest::aRebuiltTreeResetsTheModel() {
    RulesTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetTree(&m_tree);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // A null tree empties the model: no rows, and IndexOf gives an invalid index even for node 0.
    model.SetTree(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.IndexOf(0), QModelIndex());
    model.SetTree(&m_tree);
    // The spy starts after the first SetTree, so the two resets counted are the clearing one and
    // the one for the new tree.
    QCOMPARE(reset.size(), 2);
    QCOMPARE(model.rowCount(), 18);
}

QTEST_MAIN(RulesTreeModelTest)
#include "RulesTreeModelTest.moc"
