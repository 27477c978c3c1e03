// The tools wired into the main window, used as a modder would through its menus: the file's
// text beside the tree, a key of the file's own edited in the panel, the file's problems, a
// comparison with the factory file, a find and replace over the vehicles, a whole section pasted
// under a new name and an edit in the balance table, each checked on disk and undone byte for
// byte.

#include "ui/ToolViews.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/UndoStack.h"
#include "ui/BalanceCharts.h"
#include "ui/BalanceWindow.h"
#include "ui/FileTextPane.h"
#include "ui/MainWindow.h"
#include "ui/ProblemsPane.h"
#include "ui/TextBridge.h"

#include "BalanceTestSupport.h"
#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

using namespace tacticon;
using namespace tacticon::test;

namespace {

const QString kRepariable = "Structures\\Others\\Chain Link Fence\\Other keys\\Repariable";
const QString kMammothCost = "Units\\Land Vehicles\\Mammoth tank\\Cost";
const QString kMediumTankCost = "Units\\Land Vehicles\\Medium tank\\Cost";

// The first row of a list whose column `column` reads `text`; nullptr when none does.
QTreeWidgetItem* RowWith(QTreeWidget* list, int column, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(column) == text)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// Answers the name box of Paste As New Section with `name`, typed and confirmed.
void AnswerSectionName(const QString& name) {
    QTimer::singleShot(0, [name] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        box->setTextValue(name);
        box->accept();
    });
}

// Types a number into the panel's editor and clicks Apply.
void ApplyNumber(MainWindow& window, const QString& text) {
    TypeOver(window.findChild<QLineEdit*>("numberLineEdit"), text);
    QTest::mouseClick(window.findChild<QPushButton*>("applyButton"), Qt::LeftButton);
}

} // namespace

class ToolViewsTest : public QObject {
    Q_OBJECT

private:
    WindowTestFiles m_files;

private slots:
    void init() { QVERIFY(m_files.SetUp()); }
    void cleanup() { m_files.TearDown(); }

    void fileOwnKeyIsShownEditedAndUndone();
    void copiedSectionPastesUnderANewName();
    void pastedSectionIsOneUndoStepOfTheViews();
    void problemsListTheFactoryFindingsAndGoToTheKey();
    void compareAfterThreeEditsListsThemAndTakeRestoresALine();
    void findAndReplaceRaisesTheVehiclesCostsAndOneUndoRestores();
    void balanceTableEditWritesOneLineMovesTheChartAndUndoes();
    void balanceEditNotAppliedOutlivesAnApplyInThePanel();
};

void ToolViewsTest::fileOwnKeyIsShownEditedAndUndone() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());

    window->findChild<QAction*>("fileTextAction")->trigger();
    window->findChild<QAction*>("problemsAction")->trigger();
    auto* text = window->findChild<FileTextPane*>("fileTextPane");
    QVERIFY(text != nullptr && text->isVisible());
    QVERIFY(text->toPlainText().contains("Repariable"));

    // The factory file's misspelt key is reachable in the tree, and the text pane shows its line.
    ChooseNode(*window, kRepariable);
    const QString line =
        text->document()->findBlockByNumber(static_cast<int>(text->HighlightedLine()) - 1).text();
    QVERIFY2(line.startsWith("Repariable"), qPrintable(line));

    auto* edit = window->findChild<QLineEdit*>("plainTextEdit");
    QVERIFY(edit != nullptr && edit->isVisible());
    TypeOver(edit, "true");
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    const QByteArray written = ReadBytes(m_files.RulesPath());
    QCOMPARE(written.size(), factory.size() - 1); // "false" became "true" on one line
    // ...under the spelling the game reads.
    QVERIFY(text->toPlainText().contains("Repairable=true"));

    window->findChild<QAction*>("undoAction")->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
}

void ToolViewsTest::copiedSectionPastesUnderANewName() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    ChooseNode(*window, "Units\\Infantry\\Rifle soldier");
    window->findChild<QAction*>("copySectionAction")->trigger();
    QVERIFY(QApplication::clipboard()->text().startsWith("[E1]"));

    // The name is asked for in a box: typed and confirmed as a user would.
    AnswerSectionName("E1X");
    window->findChild<QAction*>("pasteSectionAction")->trigger();
    const QByteArray pasted = ReadBytes(m_files.RulesPath());
    QVERIFY(pasted.startsWith(factory));
    QVERIFY2(pasted.mid(factory.size()).contains("[E1X]\r\n"), pasted.mid(factory.size()).data());
    QVERIFY(window->GetEditor()->Tree().FindPath("Other sections\\E1X") != kNoNode);

    // One Undo takes exactly the appended bytes away; Redo puts them back.
    auto* undo = window->findChild<QAction*>("undoAction");
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
    QVERIFY(window->GetEditor()->Tree().FindPath("Other sections\\E1X") == kNoNode);
    window->findChild<QAction*>("redoAction")->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), pasted);
}

void ToolViewsTest::pastedSectionIsOneUndoStepOfTheViews() {
    // The views over an editor of their own, with a record hook that keeps the steps as the main
    // window's undo does.
    QWidget window;
    Editor editor(Catalogue::Instance(), ToPath(m_files.RulesPath()));
    editor.BuildTree();
    UndoStack steps;
    int rebuilds = 0;
    QStringList messages;
    ToolViews::Hooks hooks;
    hooks.editor = [&editor] { return &editor; };
    hooks.write = [](const KeyValueWrites&, const char*, std::string*) { return false; };
    hooks.select = [](NodeId) {};
    hooks.rebuild = [&rebuilds] { ++rebuilds; };
    hooks.status = [](const QString&) {};
    hooks.fileMessage = [&messages](const QString& text) { messages << text; };
    hooks.record = [&](const EditResult& result, const char* name) {
        steps.Record(editor, result, name);
        editor.BuildTree();
    };
    ToolViews views(&window, hooks);
    QMenu file, edit, view;
    views.AddCommands(&file, &edit, &view);
    QAction* paste = nullptr;
    for (QAction* action : edit.actions()) {
        if (action->objectName() == "pasteSectionAction")
            paste = action;
    }
    QVERIFY(paste != nullptr);

    const QByteArray factory = ReadBytes(m_files.RulesPath());
    QApplication::clipboard()->setText(
        "[E1]\r\nStrength=50 ; tough\r\n; a comment\r\nCost=100\r\n");
    AnswerSectionName("E1X");
    paste->trigger();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    const QByteArray appended = "\r\n[E1X]\r\nStrength=50 ; tough\r\n; a comment\r\nCost=100\r\n";
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory + appended);
    QVERIFY(editor.Tree().FindPath("Other sections\\E1X") != kNoNode);
    QCOMPARE(steps.UndoSteps().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(steps.UndoName()), QString("Paste As New Section"));
    QCOMPARE(rebuilds, 0); // the record hook builds the tree around the new section

    QVERIFY(steps.Undo(editor).messages.empty());
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
    QVERIFY(steps.Redo(editor).messages.empty());
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory + appended);

    // A name the file has is refused with the reason; nothing is written or recorded.
    AnswerSectionName("e1");
    paste->trigger();
    QCOMPARE(messages, QStringList{"the file already has a section [e1]"});
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory + appended);
    QCOMPARE(steps.UndoSteps().size(), std::size_t{1});
}

void ToolViewsTest::problemsListTheFactoryFindingsAndGoToTheKey() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    window->findChild<QAction*>("problemsAction")->trigger();
    auto* pane = window->findChild<ProblemsPane*>("problemsPane");
    QVERIFY(pane != nullptr && pane->isVisible());
    auto* list = pane->findChild<QTreeWidget*>("problemsList");
    // The factory file's findings, as `tacticon-cli validate` lists them: 60, among them these.
    QCOMPARE(list->topLevelItemCount(), 60);
    QCOMPARE(pane->findChild<QLabel*>("problemsCountLabel")->text(), QString("60 problems"));
    const QTreeWidgetItem* speed = RowWith(list, 0, "113");
    QVERIFY(speed != nullptr);
    QCOMPARE(speed->text(2),
             QString("[General] GameSpeeBias: the game reads GameSpeedBias, never GameSpeeBias"));
    QTreeWidgetItem* fence = RowWith(list, 0, "1720");
    QVERIFY(fence != nullptr);
    QCOMPARE(fence->text(2),
             QString("[CYCL] Repariable: the game reads Repairable, never Repariable"));

    // A double click on the fence's row selects its key in the tree.
    list->scrollToItem(fence);
    const QPoint at = list->visualItemRect(fence).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(window->Tree()->currentIndex(), RevealNode(*window, kRepariable));
}

void ToolViewsTest::compareAfterThreeEditsListsThemAndTakeRestoresALine() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    ChooseNode(*window, kRifleStrength);
    ApplyNumber(*window, "60");
    ChooseNode(*window, kMammothCost);
    ApplyNumber(*window, "1800");
    ChooseNode(*window, kMediumTankCost);
    ApplyNumber(*window, "900");
    QByteArray edited = WithLine(factory, "E1", "Strength=50", "Strength=60");
    edited = WithLine(edited, "4TNK", "Cost=1700", "Cost=1800");
    edited = WithLine(edited, "2TNK", "Cost=800", "Cost=900");
    QCOMPARE(ReadBytes(m_files.RulesPath()), edited);

    QStringList rows;
    bool took = false;
    OnNextModal([&](QWidget* modal) {
        auto* list = modal->findChild<QTreeWidget*>("compareList");
        QVERIFY(list != nullptr);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(
                " ");
        }
        // Take on the mammoth tank's row writes the factory value back.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == "4TNK") {
                auto* take = modal->findChild<QPushButton*>(QString("takeButton%1").arg(i));
                QVERIFY(take != nullptr && take->isEnabled());
                QTest::mouseClick(take, Qt::LeftButton);
                took = !take->isEnabled();
            }
        }
        qobject_cast<QDialog*>(modal)->reject();
    });
    window->findChild<QAction*>("compareFactoryAction")->trigger();
    rows.sort();
    QCOMPARE(rows, (QStringList{"2TNK Cost 900 800", "4TNK Cost 1800 1700", "E1 Strength 60 50"}));
    QVERIFY(took);
    // That line is the factory's again, byte for byte; the other two edits stay.
    QByteArray expected = WithLine(factory, "E1", "Strength=50", "Strength=60");
    expected = WithLine(expected, "2TNK", "Cost=800", "Cost=900");
    QCOMPARE(ReadBytes(m_files.RulesPath()), expected);
    // The take is an undo step of its own.
    window->findChild<QAction*>("undoAction")->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), edited);
}

void ToolViewsTest::findAndReplaceRaisesTheVehiclesCostsAndOneUndoRestores() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    ChooseNode(*window, "Units\\Land Vehicles");

    QStringList preview;
    QString message;
    OnNextModal([&](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>("findEdit"), R"(Cost=(\d+))");
        QTest::mouseClick(modal->findChild<QCheckBox*>("regexCheck"), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QCheckBox*>("inKeysCheck"), Qt::LeftButton);
        auto* within = modal->findChild<QRadioButton*>("withinSelectionRadio");
        QCOMPARE(within->text(), QString("Within Land Vehicles"));
        QTest::mouseClick(within, Qt::LeftButton);
        QTest::keyClicks(modal->findChild<QLineEdit*>("replaceEdit"), "Cost=${$1*1.1}");
        auto* list = modal->findChild<QTreeWidget*>("findPreviewList");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            preview << QStringList{item->text(0), item->text(3), item->text(4)}.join(" ");
        }
        QTest::mouseClick(modal->findChild<QPushButton*>("replaceAllButton"), Qt::LeftButton);
        message = modal->findChild<QLabel*>("findMessageLabel")->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    auto* find = window->findChild<QAction*>("findReplaceAction");
    QVERIFY(!find->shortcut().isEmpty()); // Ctrl+H where the platform names no Replace key
    find->trigger();

    preview.sort();
    QCOMPARE(preview, (QStringList{"1TNK 700 770", "2TNK 800 880", "3TNK 950 1045",
                                   "4TNK 1700 1870", "APC 800 880", "ARTY 600 660",
                                   "HARV 1400 1540", "JEEP 600 660", "MCV 2500 2750", "MGG 600 660",
                                   "MNLY 800 880", "MRJ 600 660", "TRUK 500 550", "V2RL 700 770"}));
    QCOMPARE(message, QString("Replaced 14 keys"));
    // Each line written once: the factory file with these 14 lines changed, every other byte kept.
    const struct {
        const char* section;
        const char* before;
        const char* after;
    } kCosts[] = {{"V2RL", "700", "770"},  {"1TNK", "700", "770"},   {"3TNK", "950", "1045"},
                  {"2TNK", "800", "880"},  {"4TNK", "1700", "1870"}, {"MRJ", "600", "660"},
                  {"MGG", "600", "660"},   {"ARTY", "600", "660"},   {"HARV", "1400", "1540"},
                  {"MCV", "2500", "2750"}, {"JEEP", "600", "660"},   {"APC", "800", "880"},
                  {"MNLY", "800", "880"},  {"TRUK", "500", "550"}};
    QByteArray expected = factory;
    for (const auto& cost : kCosts)
        expected = WithLine(expected, cost.section, QByteArray("Cost=") + cost.before,
                            QByteArray("Cost=") + cost.after);
    QCOMPARE(ReadBytes(m_files.RulesPath()), expected);

    // One Undo, through the Edit menu, restores the file's bytes.
    auto* undo = window->findChild<QAction*>("undoAction");
    QCOMPARE(undo->text(), QString("&Undo Replace All"));
    undo->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
}

void ToolViewsTest::balanceTableEditWritesOneLineMovesTheChartAndUndoes() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    window->findChild<QAction*>("balanceAction")->trigger();
    auto* balance = window->findChild<BalanceWindow*>();
    QVERIFY(balance != nullptr && balance->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(balance));
    auto* charts = balance->findChild<BalanceChartsPanel*>("chartsPanel");
    QTableView* vehicles = Table(*balance, "vehicles");
    QVERIFY(vehicles != nullptr);
    if (BalanceWindow::HasCharts())
        QCOMPARE(charts->PointOf("Medium tank", 0), std::optional<QPointF>(QPointF(800, 400)));

    TypeIntoCell(vehicles, "2TNK", "Cost", "850", Qt::Key_Return);
    QCOMPARE(ReadBytes(m_files.RulesPath()), WithLine(factory, "2TNK", "Cost=800", "Cost=850"));
    QCOMPARE(Cell(vehicles, "2TNK", "Cost"), QString("850"));
    if (BalanceWindow::HasCharts())
        QCOMPARE(charts->PointOf("Medium tank", 0), std::optional<QPointF>(QPointF(850, 400)));
    // The tree shows the new value too: the edit was the main window's Apply.
    const RulesTree& tree = window->GetEditor()->Tree();
    QCOMPARE(QString::fromStdString(tree.Label(tree.FindPath(kMediumTankCost.toStdString()))),
             QString("Cost = 850"));

    auto* undo = window->findChild<QAction*>("undoAction");
    QCOMPARE(undo->text(), QString("&Undo Apply"));
    undo->trigger();
    QCOMPARE(ReadBytes(m_files.RulesPath()), factory);
    QCOMPARE(Cell(vehicles, "2TNK", "Cost"), QString("800"));
    if (BalanceWindow::HasCharts())
        QCOMPARE(charts->PointOf("Medium tank", 0), std::optional<QPointF>(QPointF(800, 400)));
}

void ToolViewsTest::balanceEditNotAppliedOutlivesAnApplyInThePanel() {
    auto window = OpenEditorWindow(m_files.RulesPath());
    QVERIFY(window);
    const QByteArray factory = ReadBytes(m_files.RulesPath());
    window->findChild<QAction*>("balanceAction")->trigger();
    auto* balance = window->findChild<BalanceWindow*>();
    QVERIFY(balance != nullptr);
    QTableView* vehicles = Table(*balance, "vehicles");
    TypeIntoCell(vehicles, "2TNK", "Cost", "850", 0); // left without Enter: pending
    QVERIFY(balance->HasPendingEdit());

    // Another key applied in the main window's panel: the table reads the file again, and the
    // cell's edit stays pending, neither written nor dropped.
    ChooseNode(*window, kRifleStrength);
    ApplyNumber(*window, "60");
    QCOMPARE(ReadBytes(m_files.RulesPath()), WithLine(factory, "E1", "Strength=50", "Strength=60"));
    QCOMPARE(Cell(Table(*balance, "infantry"), "E1", "Strength"), QString("60"));
    QVERIFY(balance->HasPendingEdit());
}

QTEST_MAIN(ToolViewsTest)
#include "ToolViewsTest.moc"
