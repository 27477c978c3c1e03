/*
 * Drives the main editor window over a temporary copy of the factory rules file and checks what
 * the tree shows and how it reacts: bold, warning and grey marks, undo and redo restoring the file
 * byte for byte, the filter's typing pause and keyboard handling, writes, replacements and
 * removals by another program, and the Used-by list. Each case opens a fresh window through
 * OpenWindow after init has prepared m_files, and works on the file at RulesPath. The private
 * helpers turn a tree path or a section and key pair into a NodeId, then into the model index the
 * assertions read. Expected file contents are built from m_factory with WithLine, so each
 * comparison is against exact bytes.
 */
#include "core/insight/TreeInsight.h"
#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"
#include "ui/RulesTreeModel.h"
#include "ui/StatusLine.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace tacticon;
using namespace tacticon::test;

// Test fixture. Each slot runs between init and cleanup, so every case starts from the untouched
// factory bytes with a new window.
class InsightWindowTest : public QObject {
    Q_OBJECT

private:
    QString RulesPath() const { return m_files.RulesPath(); }
    // Opens a window on RulesPath; a null result means the window could not start, and every case
    // checks it with QVERIFY before use.
    std::unique_ptr<MainWindow> OpenWindow();
    // Looks a node up by its backslash-separated tree path; gives kNoNode when no node has that
    // path, as the expansion test relies on before the unit exists.
    NodeId Node(MainWindow& window, const QString& path) const;
    // Looks a key up by the section and key names the file uses, through the window's insight
    // index rather than the tree's display names.
    NodeId KeyNode(MainWindow& window, const char* section, const char* key) const;
    QModelIndex Index(MainWindow& window, NodeId node) const;
    void Click(MainWindow& window, const QString& path);
    void TypeNumber(MainWindow& window, const QString& text);
    void ApplyNumber(MainWindow& window, const QString& text);
    // True only when neither the node nor any of its ancestors is a hidden row, since a row under
    // a hidden parent is not on screen even if its own row is not hidden.
    bool IsShown(MainWindow& window, NodeId node) const;

    // Declared before the two references so it is constructed first; SetUp and TearDown in init
    // and cleanup create and remove its files, seam and factory bytes.
    WindowTestFiles m_files;
    // Alias for the seam held by m_files; cases read its m_messages to check that no message box
    // was asked for.
    std::unique_ptr<ScriptedDialogSeam>& m_seam = m_files.seam;
    // Alias for the factory bytes kept by m_files, the base every expected file content is built
    // from.
    QByteArray& m_factory = m_files.factory;

private slots:
    void init();
    void cleanup();

    void marksShowChangedProblemAndUnsetKeysWithoutTouchingLabels();
    void marksFollowAnApply();
    void undoOfEachCommandRestoresTheExactBytes();
    void undoAndRedoAnswerTheirShortcuts();
    void filterKeepsAncestorsAndEscapeClearsIt();
    void filterWaitsForAPauseInTypingAndEnterGoesToTheFirstMatch();
    void changeByAnotherProgramRefreshesLabelsAndKeepsThePendingEdit();
    void fileReplacedByAnotherProgramIsReadAgain();
    void expansionItemAddedByAnotherProgramBuildsTheTreeAgain();
    void changeNotYetReadBackIsTakenInBeforeAnEditOrAnUndo();
    void undoClearsThePendingEditAndMessagesGo();
    void usedByListsTheUsersAndJumpsToOne();
};

void InsightWindowTest::init() {
    QVERIFY(m_files.SetUp());
}

void InsightWindowTest::cleanup() {
    m_files.TearDown();
}

std::unique_ptr<MainWindow> InsightWindowTest::OpenWindow() {
    return OpenEditorWindow(RulesPath());
}

NodeId InsightWindowTest::Node(MainWindow& window, const QString& path) const {
    return window.GetEditor()->Tree().FindPath(path.toStdString());
}

NodeId InsightWindowTest::KeyNode(MainWindow& window, const char* section, const char* key) const {
    return window.Insight()->Keys().FindNode(section, key);
}

QModelIndex InsightWindowTest::Index(MainWindow& window, NodeId node) const {
    return window.Model()->IndexOf(node);
}

void InsightWindowTest::Click(MainWindow& window, const QString& path) {
    ChooseNode(window, path);
}

void InsightWindowTest::TypeNumber(MainWindow& window, const QString& text) {
    TypeOver(window.findChild<QLineEdit*>("numberLineEdit"), text);
}

void InsightWindowTest::ApplyNumber(MainWindow& window, const QString& text) {
    TypeNumber(window, text);
    QTest::mouseClick(window.findChild<QPushButton*>("applyButton"), Qt::LeftButton);
}

// Walks from the node to the top through Parent, checking at each step the row under its parent's
// index.
bool InsightWindowTest::IsShown(MainWindow& window, NodeId node) const {
    const RulesTree& tree = window.GetEditor()->Tree();
    for (NodeId at = node; at != kNoNode; at = tree.Parent(at)) {
        if (window.Tree()->isRowHidden(tree.Row(at), Index(window, tree.Parent(at))))
            return false;
    }
    return true;
}

// Writes two edits before opening: E1 Strength becomes 45, a changed key, and E2 Strength becomes
// 40000, above the 32767 the tooltip names as a limit; E3 stays at the factory value and serves as
// the plain key to compare against.
void InsightWindowTest::marksShowChangedProblemAndUnsetKeysWithoutTouchingLabels() {
    QByteArray text = WithLine(m_factory, "E1", "Strength=50", "Strength=45");
    text = WithLine(text, "E2", "Strength=50", "Strength=40000");
    QVERIFY(WriteBytes(RulesPath(), text));
    auto window = OpenWindow();
    QVERIFY(window);

    const QModelIndex changed = Index(*window, Node(*window, kRifleStrength));
    QCOMPARE(changed.data().toString(), QString("Strength = 45"));
    QVERIFY(changed.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(changed.data(Qt::ToolTipRole).toString().contains("Factory default: 50"));
    const QModelIndex item = Index(*window, Node(*window, "Units\\Infantry\\Rifle soldier"));
    // Bold spreads upward: the unit holding the changed key and the group above it are bold as
    // well.
    QVERIFY(item.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(item.parent().data(Qt::FontRole).value<QFont>().bold());

    const QModelIndex problem = Index(*window, KeyNode(*window, "E2", "Strength"));
    QVERIFY(problem.data(Qt::ToolTipRole).toString().contains("above 32767"));
    const QModelIndex plain = Index(*window, KeyNode(*window, "E3", "Strength"));
    QVERIFY(!plain.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!plain.data(Qt::ToolTipRole).toString().contains("above"));
    // The problem key's icon differs from the plain key's, compared by cache key since two QIcons
    // cannot be compared directly.
    QVERIFY(problem.data(Qt::DecorationRole).value<QIcon>().cacheKey() !=
            plain.data(Qt::DecorationRole).value<QIcon>().cacheKey());

    // A key the file leaves unset is greyed; a set one is not.
    const KeyMarks& marks = window->Insight()->Marks();
    // Takes the first key marked unset; the case fails unless the factory file leaves at least one
    // known key out.
    NodeId unset = kNoNode;
    for (const TreeKey& key : window->Insight()->Keys().Keys()) {
        if (marks.Has(key.node, kMarkUnset)) {
            unset = key.node;
            break;
        }
    }
    QVERIFY(unset != kNoNode);
    QVERIFY(Index(*window, unset).data(Qt::ForegroundRole).isValid());
    QVERIFY(!plain.data(Qt::ForegroundRole).isValid());
}

// Apply makes the key and its unit bold; Default then writes the factory value back, so both lose
// bold again.
void InsightWindowTest::marksFollowAnApply() {
    auto window = OpenWindow();
    QVERIFY(window);
    const QModelIndex key = Index(*window, Node(*window, kRifleStrength));
    const QModelIndex item = key.parent();
    QVERIFY(!key.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!item.data(Qt::FontRole).value<QFont>().bold());

    Click(*window, kRifleStrength);
    ApplyNumber(*window, "45");
    QCOMPARE(key.data().toString(), QString("Strength = 45"));
    QVERIFY(key.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(item.data(Qt::FontRole).value<QFont>().bold());

    QTest::mouseClick(window->findChild<QPushButton*>("defaultButton"), Qt::LeftButton);
    QVERIFY(!key.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!item.data(Qt::FontRole).value<QFont>().bold());
}

// Undo and redo must give back the exact bytes. Trace: Apply 45 gives applied; Undo gives factory;
// Redo gives applied; Match All gives a third content; Undo gives applied; Default gives factory;
// then two Undos give applied and factory, and Undo is disabled. Only two steps remain because
// recording Default dropped the Match All step that had been undone.
void InsightWindowTest::undoOfEachCommandRestoresTheExactBytes() {
    auto window = OpenWindow();
    QVERIFY(window);
    auto* undo = window->findChild<QAction*>("undoAction");
    auto* redo = window->findChild<QAction*>("redoAction");
    QVERIFY(!undo->isEnabled());
    const QModelIndex key = Index(*window, Node(*window, kRifleStrength));

    Click(*window, kRifleStrength);
    ApplyNumber(*window, "45");
    const QByteArray applied = ReadBytes(RulesPath());
    QCOMPARE(applied, WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    QCOMPARE(key.data().toString(), QString("Strength = 50"));
    QVERIFY(!key.data(Qt::FontRole).value<QFont>().bold());
    // Undo also puts the restored value back into the panel's editor, not only into the file and
    // the tree.
    QCOMPARE(window->findChild<QLineEdit*>("numberLineEdit")->text(), QString("50"));
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(ReadBytes(RulesPath()), applied);
    QCOMPARE(key.data().toString(), QString("Strength = 45"));

    // Match All In Section is one step, however many keys it wrote.
    window->findChild<QAction*>("matchAllAction")->trigger();
    QVERIFY(ReadBytes(RulesPath()) != applied);
    const QModelIndex other = Index(*window, KeyNode(*window, "E2", "Strength"));
    QCOMPARE(other.data().toString(), QString("Strength = 45"));
    undo->trigger();
    QCOMPARE(ReadBytes(RulesPath()), applied);
    QCOMPARE(other.data().toString(), QString("Strength = 50"));

    // Default back to the factory value, then its undo.
    QTest::mouseClick(window->findChild<QPushButton*>("defaultButton"), Qt::LeftButton);
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    undo->trigger();
    QCOMPARE(ReadBytes(RulesPath()), applied);
    undo->trigger();
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    QVERIFY(!undo->isEnabled());
    QVERIFY(m_seam->m_messages.empty());
}

// Ctrl+Z and Ctrl+Y pressed with the tree focused must reach Undo and Redo.
void InsightWindowTest::undoAndRedoAnswerTheirShortcuts() {
    auto window = OpenWindow();
    QVERIFY(window);
    Click(*window, kRifleStrength);
    ApplyNumber(*window, "45");
    const QByteArray applied = ReadBytes(RulesPath());
    window->Tree()->setFocus();
    QTest::keyClick(window->Tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    QTest::keyClick(window->Tree(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ReadBytes(RulesPath()), applied);
}

void InsightWindowTest::filterKeepsAncestorsAndEscapeClearsIt() {
    auto window = OpenWindow();
    QVERIFY(window);
    auto* filter = window->findChild<QLineEdit*>("filterLineEdit");
    QVERIFY(filter != nullptr && filter->isVisible());
    window->Tree()->setFocus();
    // Ctrl+F from the tree moves the focus to the filter field.
    QTest::keyClick(window->Tree(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(filter->hasFocus());

    const NodeId coil = KeyNode(*window, "TSLA", "Primary");
    const NodeId rifle = Node(*window, kRifleStrength);
    QVERIFY(coil != kNoNode && rifle != kNoNode);
    // The query matches the Tesla coil's Primary key and not the rifle soldier's Strength.
    QTest::keyClicks(filter, "teslazap");
    // Typed text is applied once typing pauses.
    QTRY_VERIFY(!IsShown(*window, rifle));
    QVERIFY(IsShown(*window, coil));
    // The ancestors of a match stay, and the view opens the way to it.
    const RulesTree& tree = window->GetEditor()->Tree();
    // The parent of the match is expanded as well as kept visible.
    QVERIFY(window->Tree()->isExpanded(Index(*window, tree.Parent(coil))));
    // A key's own name narrows to the keys.
    filter->setText("e1 strength");
    QVERIFY(IsShown(*window, rifle));
    QVERIFY(!IsShown(*window, KeyNode(*window, "E2", "Strength")));
    // Enter goes on to the matches; it is not the window's OK.
    QTest::keyClick(filter, Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(window->Tree()->hasFocus());
    QCOMPARE(filter->text(), QString("e1 strength"));

    // Escape in the filter clears it, shows every row again and leaves the window open.
    QTest::keyClick(filter, Qt::Key_Escape);
    QVERIFY(filter->text().isEmpty());
    QVERIFY(window->isVisible());
    QVERIFY(IsShown(*window, rifle));
    QVERIFY(IsShown(*window, KeyNode(*window, "E2", "Strength")));

    // From the tree too: the first Escape clears the filter, the next one closes the window.
    filter->setText("tesla");
    window->Tree()->setFocus();
    QTest::keyClick(window->Tree(), Qt::Key_Escape);
    QVERIFY(filter->text().isEmpty());
    QVERIFY(window->isVisible());
    QTest::keyClick(window->Tree(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// Starts with a crate key selected so that Enter is seen to move the selection to the first match.
void InsightWindowTest::filterWaitsForAPauseInTypingAndEnterGoesToTheFirstMatch() {
    auto window = OpenWindow();
    QVERIFY(window);
    auto* filter = window->findChild<QLineEdit*>("filterLineEdit");
    const NodeId rifle = Node(*window, kRifleStrength);
    const NodeId grenadier = KeyNode(*window, "E2", "Strength");
    Click(*window, "General\\Crates\\CrateMinimum");
    filter->setFocus();

    // Each keystroke waits for the next one: nothing is hidden while typing goes on.
    QTest::keyClicks(filter, "e1 str");
    // Checked right after typing, before the pause has passed: the grenadier, which "e1 str" will
    // hide, is still shown.
    QVERIFY(IsShown(*window, grenadier));
    QTRY_VERIFY(!IsShown(*window, grenadier));
    QVERIFY(IsShown(*window, rifle));

    // Enter does not wait: the query is applied, its first match selected and shown in the
    // panel, and the tree has the focus.
    QTest::keyClicks(filter, "ength");
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(window->Insight()->Filter().Query(), std::string("e1 strength"));
    QCOMPARE(window->Model()->NodeOf(window->Tree()->currentIndex()), rifle);
    QCOMPARE(window->GetEditor()->Panel().selectedNode, rifle);
    QVERIFY(window->Tree()->hasFocus());

    // A selected node that matches stays selected.
    filter->setFocus();
    filter->selectAll();
    // With all text selected, typing replaces the query. Every Strength key matches, so the first
    // match is some other key, yet the rifle soldier stays current because it matches too.
    QTest::keyClicks(filter, "strength");
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(window->Insight()->Filter().Query(), std::string("strength"));
    QVERIFY(window->Insight()->Filter().Matches().front() != rifle);
    QCOMPARE(window->Model()->NodeOf(window->Tree()->currentIndex()), rifle);
}

// Another program's write reaches the window through the file watcher, so the checks wait with
// QTRY. E2 goes to 60 while E1 keeps the applied 45.
void InsightWindowTest::changeByAnotherProgramRefreshesLabelsAndKeepsThePendingEdit() {
    auto window = OpenWindow();
    QVERIFY(window);
    const QModelIndex rifle = Index(*window, Node(*window, kRifleStrength));
    const QModelIndex grenadier = Index(*window, KeyNode(*window, "E2", "Strength"));
    Click(*window, kRifleStrength);
    ApplyNumber(*window, "45");

    // The other program's write: the labels follow, the selection stays, undo is dropped.
    QByteArray text = WithLine(ReadBytes(RulesPath()), "E2", "Strength=50", "Strength=60");
    QVERIFY(WriteBytes(RulesPath(), text));
    QTRY_COMPARE(grenadier.data().toString(), QString("Strength = 60"));
    QCOMPARE(rifle.data().toString(), QString("Strength = 45"));
    // E2 at 60 differs from the factory 50, so it is bold after the reload.
    QVERIFY(grenadier.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(window->Tree()->currentIndex(), rifle);
    // Undo is dropped after the outside write, so no undo step can write old bytes over it.
    QVERIFY(!window->findChild<QAction*>("undoAction")->isEnabled());

    // An edit not yet applied is kept, and the user is told.
    TypeNumber(*window, "30");
    // With 30 typed but not applied, the outside write sets E1 to 70; the tree shows 70 while the
    // field keeps 30.
    text = WithLine(text, "E1", "Strength=45", "Strength=70");
    QVERIFY(WriteBytes(RulesPath(), text));
    QTRY_COMPARE(rifle.data().toString(), QString("Strength = 70"));
    QCOMPARE(window->findChild<QLineEdit*>("numberLineEdit")->text(), QString("30"));
    auto* status = window->findChild<QLabel*>("statusLabel");
    QVERIFY(status->isVisible());
    QVERIFY(status->text().contains("Your edit is kept"));
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    // Apply then writes 30 over the outside 70, leaving the rest of the other program's text
    // unchanged.
    QCOMPARE(ReadBytes(RulesPath()), WithLine(text, "E1", "Strength=70", "Strength=30"));
    QVERIFY(m_seam->m_messages.empty());
}

// Tests an outside write that adds a section the tree did not have, so the tree is built again,
// not only relabelled.
void InsightWindowTest::expansionItemAddedByAnotherProgramBuildsTheTreeAgain() {
    auto window = OpenWindow();
    QVERIFY(window);
    const QString phase = "Units\\Land Vehicles\\Phase transport\\Strength";
    QCOMPARE(Node(*window, phase), kNoNode);
    Click(*window, kRifleStrength);
    TypeNumber(*window, "30");

    // Another program adds one of the expansion's units, and changes a key: the tree gains the
    // unit, every label follows, and the selection and the edit not yet applied stay.
    QByteArray text = WithLine(ReadBytes(RulesPath()), "E2", "Strength=50", "Strength=60");
    // Appends an STNK section, which the tree shows as the Phase transport unit.
    text += "[STNK]\r\nStrength=250\r\n";
    QVERIFY(WriteBytes(RulesPath(), text));
    QTRY_VERIFY(Node(*window, phase) != kNoNode);
    QCOMPARE(Index(*window, Node(*window, phase)).data().toString(), QString("Strength = 250"));
    QCOMPARE(Index(*window, KeyNode(*window, "E2", "Strength")).data().toString(),
             QString("Strength = 60"));
    QCOMPARE(window->Tree()->currentIndex(), Index(*window, Node(*window, kRifleStrength)));
    QCOMPARE(window->findChild<QLineEdit*>("numberLineEdit")->text(), QString("30"));
    QVERIFY(window->GetEditor()->HasPendingEdit());
    // The title's leading star marks the edit not yet applied.
    QVERIFY(window->windowTitle().startsWith('*'));
    QVERIFY(window->findChild<QLabel*>("statusLabel")->text().contains("Your edit is kept"));
    QTest::mouseClick(window->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
    // The pending 30 replaces the factory 50 of E1 in the new text, keeping both the added section
    // and E2 at 60.
    QCOMPARE(ReadBytes(RulesPath()), WithLine(text, "E1", "Strength=50", "Strength=30"));
    QVERIFY(m_seam->m_messages.empty());
}

void InsightWindowTest::fileReplacedByAnotherProgramIsReadAgain() {
    auto window = OpenWindow();
    QVERIFY(window);
    const QModelIndex rifle = Index(*window, Node(*window, kRifleStrength));
    // Removed, then written anew a moment later, as some editors save.
    QVERIFY(QFile::remove(RulesPath()));
    // Leaves a gap between removal and recreation so the watcher sees the file gone before the new
    // one exists.
    QTest::qWait(200);
    QVERIFY(WriteBytes(RulesPath(), WithLine(m_factory, "E1", "Strength=50", "Strength=60")));
    QTRY_COMPARE(rifle.data().toString(), QString("Strength = 60"));
    // And the new file is watched in turn.
    QVERIFY(WriteBytes(RulesPath(), WithLine(m_factory, "E1", "Strength=50", "Strength=70")));
    QTRY_COMPARE(rifle.data().toString(), QString("Strength = 70"));
}

// Calls OnApply and OnUndo directly, without letting the event loop run first, so the watcher's
// refresh has not yet happened when they start.
void InsightWindowTest::changeNotYetReadBackIsTakenInBeforeAnEditOrAnUndo() {
    auto window = OpenWindow();
    QVERIFY(window);
    const QModelIndex grenadier = Index(*window, KeyNode(*window, "E2", "Strength"));
    auto* undo = window->findChild<QAction*>("undoAction");
    Click(*window, kRifleStrength);
    ApplyNumber(*window, "45");

    // Another program writes, and the user applies before the watcher's refresh has run: the
    // change is read back first, and the steps before it are dropped.
    const QByteArray outside = WithLine(ReadBytes(RulesPath()), "E2", "Strength=50", "Strength=60");
    QVERIFY(WriteBytes(RulesPath(), outside));
    window->OnApply(); // the panel still holds 45: nothing to write, nothing recorded
    // No waiting here: OnApply itself must have read the outside change first, and that read
    // dropped the undo history.
    QCOMPARE(grenadier.data().toString(), QString("Strength = 60"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(ReadBytes(RulesPath()), outside);

    // A file removed by another program: the user is told, and no undo writes a file of its
    // keys alone.
    ApplyNumber(*window, "40");
    QVERIFY(undo->isEnabled());
    QVERIFY(QFile::remove(RulesPath()));
    window->OnUndo();
    // Undo with the file gone does not create a file, and its history is cleared.
    QVERIFY(!QFile::exists(RulesPath()));
    QVERIFY(!undo->isEnabled());
    auto* status = window->findChild<QLabel*>("statusLabel");
    QVERIFY(status->isVisible());
    QVERIFY(status->text().contains("removed by another program"));
    QVERIFY(m_seam->m_messages.empty());
}

// Applies 75, then types 80 without applying, so the key is pending on top of a recorded step.
void InsightWindowTest::undoClearsThePendingEditAndMessagesGo() {
    auto window = OpenWindow();
    QVERIFY(window);
    auto* edit = window->findChild<QLineEdit*>("numberLineEdit");
    auto* status = window->findChild<QLabel*>("statusLabel");
    const QModelIndex rifle = Index(*window, Node(*window, kRifleStrength));
    Click(*window, kRifleStrength);
    ApplyNumber(*window, "75");
    TypeNumber(*window, "80");
    QVERIFY(rifle.data(RulesTreeModel::PendingRole).toBool());

    // Edit > Undo: the file, the tree and the panel all go back to 50; nothing is pending.
    window->findChild<QAction*>("undoAction")->trigger();
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    QCOMPARE(rifle.data().toString(), QString("Strength = 50"));
    QCOMPARE(edit->text(), QString("50"));
    QVERIFY(!rifle.data(RulesTreeModel::PendingRole).toBool());
    QVERIFY(!window->windowTitle().startsWith('*'));
    QVERIFY(!status->isVisible());

    // A message in the status line goes with the next selection, or after ten seconds.
    const QByteArray changed = WithLine(m_factory, "E2", "Strength=50", "Strength=55");
    QVERIFY(WriteBytes(RulesPath(), changed));
    // Called directly so the status message appears without waiting for the watcher.
    window->OnRulesFileChanged();
    QVERIFY(status->isVisible());
    // Selecting another node hides the message at once.
    Click(*window, "Units\\Infantry\\Grenadier\\Strength");
    QVERIFY(!status->isVisible());
    QVERIFY(WriteBytes(RulesPath(), m_factory));
    window->OnRulesFileChanged();
    QVERIFY(status->isVisible());
    // The second message is left alone; the timeout allows a second more than the time it is
    // shown.
    QTRY_VERIFY_WITH_TIMEOUT(!status->isVisible(), StatusLine::kShownMs + 1000);
}

// The Used-by list of a weapon lists the sections whose keys name it; each entry stores the user's
// NodeId under Qt::UserRole.
void InsightWindowTest::usedByListsTheUsersAndJumpsToOne() {
    auto window = OpenWindow();
    QVERIFY(window);
    const RulesTree& tree = window->GetEditor()->Tree();
    // Takes the section node that holds the TeslaZap Damage key, and below the section node that
    // holds the TSLA Primary key, as the weapon and its user.
    const NodeId weapon =
        window->Insight()->Keys().Find(KeyNode(*window, "TeslaZap", "Damage"))->sectionNode;
    const NodeId coil =
        window->Insight()->Keys().Find(KeyNode(*window, "TSLA", "Primary"))->sectionNode;
    QVERIFY(weapon != kNoNode && coil != kNoNode);
    Click(*window, QString::fromStdString(GetNodePath(tree, weapon)));

    auto* list = window->findChild<QListWidget*>("usedByListWidget");
    QVERIFY(list->isVisible());
    // The list is filled anew at every selection: its entry for the coil, looked up each time.
    const auto coilEntry = [&]() -> QListWidgetItem* {
        for (int row = 0; row < list->count(); ++row) {
            // The stored role is read as an int and compared with the NodeId of the coil's
            // section.
            if (list->item(row)->data(Qt::UserRole).toInt() == coil)
                return list->item(row);
        }
        return nullptr;
    };
    QVERIFY(coilEntry() != nullptr);
    QVERIFY(coilEntry()->text().contains("Primary"));
    // From the keyboard: Enter on an entry jumps to the key naming the weapon, leaves the window
    // open and hands the focus to the tree.
    const NodeId coilPrimary = KeyNode(*window, "TSLA", "Primary");
    list->setFocus();
    list->setCurrentItem(coilEntry());
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Model()->NodeOf(window->Tree()->currentIndex()), coilPrimary);
    QCOMPARE(window->GetEditor()->Panel().selectedNode, coilPrimary);
    QVERIFY(window->Tree()->hasFocus());

    // Selects the weapon again so the list is filled once more before the mouse path is tried.
    Click(*window, QString::fromStdString(GetNodePath(tree, weapon)));
    QListWidgetItem* entry = coilEntry();
    QVERIFY(entry != nullptr);
    list->scrollToItem(entry);
    const QPoint at = list->visualItemRect(entry).center();
    // A single click selects the entry first, then the double-click at the same point jumps.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(window->Model()->NodeOf(window->Tree()->currentIndex()), coilPrimary);
    QCOMPARE(window->GetEditor()->Panel().selectedNode, coilPrimary);
    // After a jump by mouse the focus is not left in the filter field.
    QVERIFY(!window->findChild<QLineEdit*>("filterLineEdit")->hasFocus());

    // A rifle soldier's key has no users: the list hides.
    Click(*window, kRifleStrength);
    QVERIFY(!list->isVisible());
}

QTEST_MAIN(InsightWindowTest)
#include "InsightWindowTest.moc"
