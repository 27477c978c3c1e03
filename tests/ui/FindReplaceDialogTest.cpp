/*
 * Drives the find and replace dialog against a copy of the factory rules file, which init rewrites
 * before each test. The dialog is given a preview source and a write callback. Here the preview
 * source rereads the file at each call and runs PreviewReplace on it. A selection from the rules
 * tree can narrow the search to the sections below one node. The tests check the preview rows, the
 * counts in findMessageLabel, the bytes on disk after Replace All, and that a broken expression or
 * a refused write leaves the file as it was.
 */
#include "ui/FindReplaceDialog.h"

#include "UiTestSupport.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/TreeBuilder.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "ui/TextBridge.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>

using namespace tacticon;

class FindReplaceDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aTenthMoreOnTheLandVehiclesCostsWritesEachLineOnce();
    void aBrokenExpressionSaysSoAndReplacesNothing();
    void aFailedWriteShowsWhy();

private:
    // One directory serves every test. init rewrites RULES.INI each time, so one test's
    // replacements never reach the next.
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_factory;
};

namespace {

// The path is captured by value, and the file is reread at every call, so a preview made after a
// write shows the written values.
PreviewSource FileSource(const std::string& path) {
    return [path](const FindQuery& query, const std::string& replacement) {
        std::string text;
        ReadWholeFile(path, text);
        return PreviewReplace(RulesFile(std::move(text)), query, replacement);
    };
}

// A missing widget stops the whole run with its name, instead of failing later on a null pointer.
template <typename T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    if (child == nullptr)
        qFatal("no child %s", name);
    return child;
}

} // namespace

void FindReplaceDialogTest::init() {
    m_path = m_dir.filePath("RULES.INI");
    m_factory = test::ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
    QVERIFY(test::WriteBytes(m_path, m_factory));
}

void FindReplaceDialogTest::aTenthMoreOnTheLandVehiclesCostsWritesEachLineOnce() {
    const std::string file = ToPath(m_path);
    std::vector<KeyValueWrites> calls;
    // Each batch is recorded, then written key by key; the callback stops at the first failed
    // write.
    FindReplaceDialog dialog(FileSource(file), [&](const KeyValueWrites& writes, std::string*) {
        calls.push_back(writes);
        for (const auto& [section, key, value] : writes) {
            if (WriteProfileString(section, key, value, file) != 0)
                return false;
        }
        return true;
    });
    RulesTree tree;
    BuildTree(tree, Catalogue::Instance(), file);
    const NodeId vehicles = tree.FindPath("Units\\Land Vehicles");
    QVERIFY(vehicles != kNoNode);
    // The search is limited to the sections below "Units\Land Vehicles". The label passed here
    // becomes the radio text "Within Land Vehicles".
    dialog.SetSelection(SectionsBelow(tree, Catalogue::Instance(), vehicles), "Land Vehicles");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The group captures the number, and the replacement computes from it. For example, 700
    // becomes 770 and 950 becomes 1045.
    QTest::keyClicks(Child<QLineEdit>(dialog, "findEdit"), R"(Cost=(\d+))");
    QTest::mouseClick(Child<QCheckBox>(dialog, "regexCheck"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>(dialog, "inKeysCheck"), Qt::LeftButton);
    auto* within = Child<QRadioButton>(dialog, "withinSelectionRadio");
    QCOMPARE(within->text(), QString("Within Land Vehicles"));
    QTest::mouseClick(within, Qt::LeftButton);
    QTest::keyClicks(Child<QLineEdit>(dialog, "replaceEdit"), "Cost=${$1*1.1}");

    auto* list = Child<QTreeWidget>(dialog, "findPreviewList");
    // Fourteen land vehicle sections have a Cost line.
    QCOMPARE(list->topLevelItemCount(), 14);
    std::map<QString, QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // Rows are keyed by section (column 0). Columns 1, 3 and 4 are the key, old value and new
        // value; column 5 is empty in every row checked here.
        rows[item->text(0)] = {item->text(1), item->text(3), item->text(4), item->text(5)};
    }
    QCOMPARE(rows["1TNK"], (QStringList{"Cost", "700", "770", ""}));
    QCOMPARE(rows["3TNK"], (QStringList{"Cost", "950", "1045", ""}));
    QCOMPARE(rows["MCV"], (QStringList{"Cost", "2500", "2750", ""}));
    QCOMPARE(rows.count("E1"), std::size_t{0}); // infantry is not a land vehicle
    QCOMPARE(Child<QLabel>(dialog, "findMessageLabel")->text(),
             QString("14 keys match, 14 would change"));

    QSignalSpy replaced(&dialog, &FindReplaceDialog::Replaced);
    auto* replaceAll = Child<QPushButton>(dialog, "replaceAllButton");
    QVERIFY(replaceAll->isEnabled());
    QTest::mouseClick(replaceAll, Qt::LeftButton);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0).at(0).toInt(), 14);
    QCOMPARE(calls.size(), std::size_t{1});
    // One call carries all fourteen writes, each to a different section, so no line is written
    // twice.
    QCOMPARE(calls[0].size(), std::size_t{14});
    std::set<std::string> sections;
    for (const auto& write : calls[0])
        sections.insert(std::get<0>(write));
    QCOMPARE(sections.size(), std::size_t{14}); // each line once

    // Every other byte stays: the file is the factory file with these 14 lines changed.
    const struct {
        const char* section;
        const char* before;
        const char* after;
    } kCosts[] = {{"V2RL", "700", "770"},  {"1TNK", "700", "770"},   {"3TNK", "950", "1045"},
                  {"2TNK", "800", "880"},  {"4TNK", "1700", "1870"}, {"MRJ", "600", "660"},
                  {"MGG", "600", "660"},   {"ARTY", "600", "660"},   {"HARV", "1400", "1540"},
                  {"MCV", "2500", "2750"}, {"JEEP", "600", "660"},   {"APC", "800", "880"},
                  {"MNLY", "800", "880"},  {"TRUK", "500", "550"}};
    QByteArray expected = m_factory;
    for (const auto& cost : kCosts) {
        expected = test::WithLine(expected, cost.section, QByteArray("Cost=") + cost.before,
                                  QByteArray("Cost=") + cost.after);
        // If WithLine yields no bytes, the failure names the section.
        QVERIFY2(!expected.isEmpty(), cost.section);
    }
    QCOMPARE(test::ReadBytes(m_path), expected);
    QCOMPARE(Child<QLabel>(dialog, "findMessageLabel")->text(), QString("Replaced 14 keys"));
    // The preview follows the file: the costs are the new ones now.
    QCOMPARE(list->topLevelItemCount(), 14);
}

void FindReplaceDialogTest::aBrokenExpressionSaysSoAndReplacesNothing() {
    int calls = 0;
    FindReplaceDialog dialog(FileSource(ToPath(m_path)), [&](const KeyValueWrites&, std::string*) {
        ++calls;
        return true;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(Child<QCheckBox>(dialog, "regexCheck"), Qt::LeftButton);
    // An unbalanced parenthesis. Typing alone updates the message; no button is pressed.
    QTest::keyClicks(Child<QLineEdit>(dialog, "findEdit"), "Cost=(");
    QVERIFY(
        Child<QLabel>(dialog, "findMessageLabel")->text().startsWith("not a regular expression"));
    QCOMPARE(Child<QTreeWidget>(dialog, "findPreviewList")->topLevelItemCount(), 0);
    QVERIFY(!Child<QPushButton>(dialog, "replaceAllButton")->isEnabled());
    // ReplaceAll refuses without calling the write callback.
    QVERIFY(!dialog.ReplaceAll());
    QCOMPARE(calls, 0);
    // Without a selection the search is the whole file.
    QVERIFY(!Child<QRadioButton>(dialog, "withinSelectionRadio")->isEnabled());
    // An empty sections list is how the whole file is expressed.
    QVERIFY(dialog.Query().sections.empty());
}

void FindReplaceDialogTest::aFailedWriteShowsWhy() {
    FindReplaceDialog dialog(
        FileSource(ToPath(m_path)), [&](const KeyValueWrites&, std::string* message) {
            *message = "Unable To Save Changes, Error NUmber: 13 \n[E1]Strength";
            return false;
        });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The regex box is left unticked, so "75mm" is matched as literal text.
    QTest::keyClicks(Child<QLineEdit>(dialog, "findEdit"), "75mm");
    QTest::keyClicks(Child<QLineEdit>(dialog, "replaceEdit"), "90mm");
    QVERIFY(Child<QTreeWidget>(dialog, "findPreviewList")->topLevelItemCount() > 0);
    QTest::mouseClick(Child<QPushButton>(dialog, "replaceAllButton"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(dialog, "findMessageLabel")->text(),
             QString("Unable To Save Changes, Error NUmber: 13 \n[E1]Strength"));
    // The callback wrote nothing, so the file is still the factory file byte for byte.
    QCOMPARE(test::ReadBytes(m_path), m_factory);
}

QTEST_MAIN(FindReplaceDialogTest)
#include "FindReplaceDialogTest.moc"
