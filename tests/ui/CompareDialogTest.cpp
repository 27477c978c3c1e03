/*
 * Drives the compare dialog. The dialog lists the keys whose values differ between the edited
 * rules file and another file, and lets one row, or all rows left at once, take the other file's
 * value back. The dialog writes through the ApplyWrites callback it is built with. One test wires
 * that callback to WriteProfileString on a real copy of the factory file. The other tests use a
 * Recorder that keeps each call and answers as told. SetEntries fills the list before any take,
 * Taken reports how many keys one action took, and compareMessageLabel shows the outcome or the
 * callback's message.
 */
#include "ui/CompareDialog.h"

#include "UiTestSupport.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/TreeBuilder.h"
#include "core/rulesfile/Profile.h"
#include "ui/TextBridge.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tacticon;

class CompareDialogTest : public QObject {
    Q_OBJECT

private slots:
    void threeEditsListThreeKeysAndTakeRestoresTheLine();
    void takeAllIsOneWriteOfTheRowsLeft();
    void aFailedWriteKeepsTheRowsAndShowsWhy();
    void aKeyTheOtherFileLacksHasNothingToTake();
};

namespace {

// Write callback for dialogs that must not touch a file. Each call's writes are kept in order in
// calls, and the call returns answer, filling in message when answer is false.
struct Recorder {
    std::vector<KeyValueWrites> calls;
    bool answer = true;
    std::string message;
    ApplyWrites Callback() {
        // The lambda captures this, so the Recorder must outlive the dialog holding the callback.
        // Each test declares the Recorder before the dialog, so it is destroyed after it.
        return [this](const KeyValueWrites& writes, std::string* out) {
            calls.push_back(writes);
            // A refused write only reports why when the dialog passes somewhere to put the reason.
            if (!answer && out != nullptr)
                *out = message;
            return answer;
        };
    }
};

// Each row's third field is the other file's value, which a take writes back. The fourth is the
// edited value. For example, Gravity is 4 in the edit and 3 in the other file.
std::vector<DiffEntry> ThreeEntries() {
    return {{"General", "Gravity", "3", "4", "3"},
            {"1TNK", "Cost", "700", "750", "700"},
            {"E1", "Strength", "50", "60", "50"}};
}

// Per-row buttons are found by object name plus row index, so row 2 is "takeButton2".
QPushButton* TakeButton(CompareDialog& dialog, int row) {
    return dialog.findChild<QPushButton*>(QString("takeButton%1").arg(row));
}

using Write = std::tuple<std::string, std::string, std::string>;

} // namespace

void CompareDialogTest::threeEditsListThreeKeysAndTakeRestoresTheLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath("RULES.INI");
    // The factory bytes are kept so the expected file can be built from them after the take.
    const QByteArray factory = test::ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
    QVERIFY(test::WriteBytes(path, factory));
    const std::string file = ToPath(path);
    // These calls return 0 on success. Three keys are edited, so the diff below has exactly three
    // rows.
    QCOMPARE(WriteProfileString("General", "Gravity", "4", file), 0);
    QCOMPARE(WriteProfileString("1TNK", "Cost", "750", file), 0);
    QCOMPARE(WriteProfileString("E1", "Strength", "60", file), 0);

    const Catalogue& catalogue = Catalogue::Instance();
    RulesTree edited, original;
    // Both trees come from real files and are diffed key by key against the untouched factory
    // file.
    BuildTree(edited, catalogue, file);
    BuildTree(original, catalogue, std::string(TACTICON_DATA_DIR) + "/factory-rules.ini");
    const ValueCheck check(catalogue);
    const std::vector<DiffEntry> entries =
        DiffTrees(TreeKeys(edited, catalogue), TreeKeys(original, catalogue), check);

    // Writes each triple to the file in order and stops at the first nonzero result, so later
    // writes in the batch are not made.
    CompareDialog dialog([&](const KeyValueWrites& writes, std::string*) {
        for (const auto& [section, key, value] : writes) {
            if (WriteProfileString(section, key, value, file) != 0)
                return false;
        }
        return true;
    });
    dialog.SetEntries(entries, "factory-rules.ini");
    auto* list = dialog.findChild<QTreeWidget*>("compareList");
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->headerItem()->text(3), QString("factory-rules.ini"));
    // No row order is assumed from DiffTrees, so the E1 row is found by its section column.
    int strength = -1;
    for (int row = 0; row < 3; ++row) {
        if (list->topLevelItem(row)->text(0) == "E1")
            strength = row;
    }
    QVERIFY(strength >= 0);
    QCOMPARE(list->topLevelItem(strength)->text(1), QString("Strength"));
    QCOMPARE(list->topLevelItem(strength)->text(2), QString("60"));
    QCOMPARE(list->topLevelItem(strength)->text(3), QString("50"));

    // The spy is attached before the click so that the Taken emission is counted.
    QSignalSpy taken(&dialog, &CompareDialog::Taken);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(TakeButton(dialog, strength), Qt::LeftButton);
    QCOMPARE(taken.count(), 1);
    QVERIFY(dialog.IsTaken(strength));
    // A taken row's button is disabled and column 2 now shows the restored 50, so the same take is
    // not offered twice.
    QVERIFY(!TakeButton(dialog, strength)->isEnabled());
    QCOMPARE(list->topLevelItem(strength)->text(2), QString("50"));
    // The line is the factory line again, byte for byte; the other two edits stay.
    QByteArray expected = test::WithLine(factory, "General", "Gravity=3", "Gravity=4");
    expected = test::WithLine(expected, "1TNK", "Cost=700", "Cost=750");
    QCOMPARE(test::ReadBytes(path), expected);
}

void CompareDialogTest::takeAllIsOneWriteOfTheRowsLeft() {
    Recorder recorder;
    CompareDialog dialog(recorder.Callback());
    dialog.SetEntries(ThreeEntries(), "Other");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Row 1 (1TNK) is taken alone and before the spy exists, so it becomes the first recorded call
    // and is not counted by the spy.
    QTest::mouseClick(TakeButton(dialog, 1), Qt::LeftButton);
    QSignalSpy taken(&dialog, &CompareDialog::Taken);
    auto* takeAll = dialog.findChild<QPushButton*>("takeAllButton");
    // Take All sends the two untaken rows as one call, in list order: General before E1, skipping
    // the taken 1TNK.
    QTest::mouseClick(takeAll, Qt::LeftButton);
    QCOMPARE(recorder.calls.size(), std::size_t{2});
    QCOMPARE(recorder.calls[0], (KeyValueWrites{Write{"1TNK", "Cost", "700"}}));
    QCOMPARE(recorder.calls[1],
             (KeyValueWrites{Write{"General", "Gravity", "3"}, Write{"E1", "Strength", "50"}}));
    QCOMPARE(taken.count(), 1);
    // Taken carries the count for this action only: 2, not 3.
    QCOMPARE(taken.at(0).at(0).toInt(), 2);
    QVERIFY(!takeAll->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>("compareMessageLabel")->text(), QString("Took 2 keys"));
    // Nothing is left to take.
    QVERIFY(!dialog.TakeAll());
    QCOMPARE(recorder.calls.size(), std::size_t{2});
}

void CompareDialogTest::aFailedWriteKeepsTheRowsAndShowsWhy() {
    Recorder recorder;
    recorder.answer = false;
    recorder.message = "Unable To Save Changes, Error NUmber: 13 \n[E1]Strength";
    CompareDialog dialog(recorder.Callback());
    dialog.SetEntries(ThreeEntries(), "Other");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(TakeButton(dialog, 2), Qt::LeftButton);
    QCOMPARE(recorder.calls.size(), std::size_t{1});
    // A refused write leaves the row untaken and its button enabled, so the take can be tried
    // again. The label shows the callback's message verbatim, newline included.
    QVERIFY(!dialog.IsTaken(2));
    QVERIFY(TakeButton(dialog, 2)->isEnabled());
    QCOMPARE(dialog.findChild<QLabel*>("compareMessageLabel")->text(),
             QString::fromStdString(recorder.message));
}

void CompareDialogTest::aKeyTheOtherFileLacksHasNothingToTake() {
    Recorder recorder;
    CompareDialog dialog(recorder.Callback());
    // The other file has no value for this key (nullopt), so there is nothing to write back. The
    // row shows "(not set)", both buttons are disabled, and TakeRow refuses without calling the
    // callback.
    dialog.SetEntries({{"E1", "Colour", std::nullopt, "red", ""}}, "Other");
    auto* list = dialog.findChild<QTreeWidget*>("compareList");
    QCOMPARE(list->topLevelItem(0)->text(3), QString("(not set)"));
    QVERIFY(!TakeButton(dialog, 0)->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>("takeAllButton")->isEnabled());
    QVERIFY(!dialog.TakeRow(0));
    QVERIFY(recorder.calls.empty());
}

// QTEST_MAIN creates a full application, since these tests show windows.
QTEST_MAIN(CompareDialogTest)
#include "CompareDialogTest.moc"
