// A modder's working day in the main window, each case as the user meets it: an edit not applied
// is shown and asked about, File > New leaves the open file alone, a launch checks the program
// first, the tree and the boxes can be read, the keyboard reaches everything, and the value
// checks treat every key alike. Message boxes are answered through the dialog seam.

#include "core/insight/KeyMarks.h"
#include "core/insight/TreeInsight.h"
#include "ui/DialogSeam.h"
#include "ui/GameCommands.h"
#include "ui/Legibility.h"
#include "ui/MainWindow.h"
#include "ui/RulesTreeModel.h"

#include "UiTestSupport.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace tacticon;
using namespace tacticon::test;

class WorkdayWindowTest : public QObject {
    Q_OBJECT

private:
    QString RulesPath() const { return m_files.RulesPath(); }
    template <typename T> T* Find(MainWindow& window, const char* name) const {
        return FindNamed<T>(window, name);
    }
    void TypeNumber(MainWindow& window, const QString& text) {
        TypeOver(Find<QLineEdit>(window, "numberLineEdit"), text);
    }
    NodeId Node(MainWindow& window, const QString& path) const {
        return window.GetEditor()->Tree().FindPath(path.toStdString());
    }
    QModelIndex Index(MainWindow& window, const QString& path) const {
        return window.Model()->IndexOf(Node(window, path));
    }

    WindowTestFiles m_files;
    std::unique_ptr<QTemporaryDir>& m_dir = m_files.dir;
    std::unique_ptr<ScriptedDialogSeam>& m_seam = m_files.seam;
    QByteArray& m_factory = m_files.factory;

private slots:
    void init() { QVERIFY(m_files.SetUp()); }
    void cleanup() { m_files.TearDown(); }

    void pendingEditIsShownAndAskedAboutBeforeTheSelectionMoves();
    void newOffersAFreshNameAndKeepsTheOpenFileAndItsUndo();
    void launchChecksTheProgramBeforeCopyingAndTellsWhyWineGaveUp();
    void treeAndMessagesCanBeRead();
    void keyboardReachesEveryFieldAndButton();
    void valueChecksTreatEveryKeyAlike();
};

void WorkdayWindowTest::pendingEditIsShownAndAskedAboutBeforeTheSelectionMoves() {
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);
    const QString tanya = "Units\\Infantry\\Tanya\\Strength";
    const QString sight = "Units\\Infantry\\Tanya\\Sight";
    auto* apply = Find<QPushButton>(*window, "applyButton");
    auto* ok = Find<QPushButton>(*window, "okButton");
    ClickNode(*window, tanya);
    QVERIFY(!window->windowTitle().startsWith('*'));
    QVERIFY(ok->isDefault() && !apply->isDefault());

    // The edit shows: a "*" in the title, Apply the default button in bold, a mark on the row.
    TypeNumber(*window, "150");
    QCOMPARE(window->windowTitle(), "*Tacticon - " + RulesPath());
    QVERIFY(apply->isDefault() && !ok->isDefault());
    QVERIFY(apply->font().bold());
    QVERIFY(Index(*window, tanya).data(RulesTreeModel::PendingRole).toBool());

    // Another key: asked first, before the tree moves. Cancel keeps the key, its edit and the
    // file; the tree never showed another row, by click or by arrow key.
    QSignalSpy moves(window->Tree()->selectionModel(), &QItemSelectionModel::currentChanged);
    m_seam->m_messageAnswers = {QMessageBox::Cancel, QMessageBox::Cancel};
    QTest::keyClick(window->Tree(), Qt::Key_Down);
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    ClickNode(*window, sight);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(m_seam->m_messages.size(), std::size_t{2});
    m_seam->m_messages.erase(m_seam->m_messages.begin());
    QCOMPARE(m_seam->m_messages.back().text, QString("Apply your change to Strength?"));
    QCOMPARE(m_seam->m_messages.back().caption, QString("Tacticon"));
    QCOMPARE(m_seam->m_messages.back().defaultButton, QMessageBox::Apply);
    QCOMPARE(window->Tree()->currentIndex(), Index(*window, tanya));
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("150"));
    QCOMPARE(ReadBytes(RulesPath()), m_factory);

    // Discard drops it with a word: the selection moves and the file stays.
    m_seam->m_messageAnswers = {QMessageBox::Discard};
    ClickNode(*window, sight);
    QCOMPARE(m_seam->m_messages.size(), std::size_t{2});
    QCOMPARE(window->Tree()->currentIndex(), Index(*window, sight));
    QVERIFY(!Index(*window, tanya).data(RulesTreeModel::PendingRole).toBool());
    QVERIFY(!window->windowTitle().startsWith('*'));
    QCOMPARE(ReadBytes(RulesPath()), m_factory);

    // Apply writes it, then the selection moves.
    ClickNode(*window, tanya);
    TypeNumber(*window, "150");
    m_seam->m_messageAnswers = {QMessageBox::Apply};
    ClickNode(*window, sight);
    QCOMPARE(window->Tree()->currentIndex(), Index(*window, sight));
    const QByteArray written = WithLine(m_factory, "E7", "Strength=100", "Strength=150");
    QVERIFY(!written.isEmpty());
    QCOMPARE(ReadBytes(RulesPath()), written);

    // File > Open asks too; Cancel keeps the file open and the edit.
    ClickNode(*window, tanya);
    TypeNumber(*window, "175");
    m_seam->m_messageAnswers = {QMessageBox::Cancel};
    m_seam->m_openFileAnswers = {m_dir->filePath("other.ini")};
    Find<QAction>(*window, "openAction")->trigger();
    QCOMPARE(m_seam->m_messages.back().text, QString("Apply your change to Strength?"));
    QVERIFY(m_seam->m_fileCalls.empty());
    QCOMPARE(Find<QLineEdit>(*window, "numberLineEdit")->text(), QString("175"));
}

void WorkdayWindowTest::newOffersAFreshNameAndKeepsTheOpenFileAndItsUndo() {
    const QString work = m_dir->filePath("work");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(WriteBytes(work + "/rules-new.ini", "taken"));
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);
    window->Game().m_workDir = work;
    ClickNode(*window, kRifleStrength);
    TypeNumber(*window, "45");
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    const QByteArray edited = ReadBytes(RulesPath());

    // The name offered is new, in the work folder. Choosing the open file asks, with its name,
    // and No leaves it as it is.
    m_seam->m_saveFileAnswers = {RulesPath()};
    m_seam->m_messageAnswers = {QMessageBox::No};
    Find<QAction>(*window, "newAction")->trigger();
    QCOMPARE(m_seam->m_fileCalls.back().directory, work + "/rules-new-2.ini");
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QVERIFY(m_seam->m_messages.back().text.startsWith("Replace rules.ini?"));
    QVERIFY(m_seam->m_messages.back().text.contains("cannot be undone"));
    QCOMPARE(m_seam->m_messages.back().defaultButton, QMessageBox::No);
    QCOMPARE(ReadBytes(RulesPath()), edited);
    QCOMPARE(window->Document().BottomPath(), RulesPath());

    // A new file is written and opened; the open file's undo steps wait for it.
    const QString fresh = work + "/rules-new-2.ini";
    m_seam->m_saveFileAnswers = {fresh};
    Find<QAction>(*window, "newAction")->trigger();
    QCOMPARE(window->Document().BottomPath(), fresh);
    QCOMPARE(ReadBytes(fresh), m_factory);
    QVERIFY(Find<QLabel>(*window, "statusLabel")->text().contains("undo steps of rules.ini"));
    QVERIFY(!Find<QAction>(*window, "undoAction")->isEnabled());

    m_seam->m_openFileAnswers = {RulesPath()};
    Find<QAction>(*window, "openAction")->trigger();
    QVERIFY(Find<QAction>(*window, "undoAction")->isEnabled());
    Find<QAction>(*window, "undoAction")->trigger();
    QCOMPARE(ReadBytes(RulesPath()), m_factory);

    // Written over with Yes, the open file starts again without its steps, and says so.
    Find<QAction>(*window, "redoAction")->trigger();
    m_seam->m_saveFileAnswers = {RulesPath()};
    m_seam->m_messageAnswers = {QMessageBox::Yes};
    Find<QAction>(*window, "newAction")->trigger();
    QCOMPARE(ReadBytes(RulesPath()), m_factory);
    QVERIFY(!Find<QAction>(*window, "undoAction")->isEnabled());
    QVERIFY(!Find<QAction>(*window, "redoAction")->isEnabled());
    QVERIFY(Find<QLabel>(*window, "statusLabel")->text().contains("cleared"));
}

void WorkdayWindowTest::launchChecksTheProgramBeforeCopyingAndTellsWhyWineGaveUp() {
    const QString game = m_dir->filePath("game");
    QVERIFY(QDir().mkpath(game));
    const QByteArray gameRules = "the game's own\r\n";
    QVERIFY(WriteBytes(game + "/rules.ini", gameRules));
    // A text file named like the game's program is no Windows program.
    QVERIFY(WriteBytes(game + "/RA95.EXE", "not a program\r\n"));
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);
    window->Game().m_gameDir = game;
    window->Game().m_gameExe = game + "/RA95.EXE";

    Find<QAction>(*window, "launchWithFileAction")->trigger();
    QCOMPARE(m_seam->m_messages.size(), std::size_t{1});
    QCOMPARE(m_seam->m_messages.back().text, "File Not An EXE -" + game + "/RA95.EXE");
    QCOMPARE(m_seam->m_messages.back().caption, QString("Tacticon"));
    QCOMPARE(ReadBytes(game + "/rules.ini"), gameRules);
    QVERIFY(!QFile::exists(game + "/rules.ini.bak"));

    // A program typed into Program Location: the game folder follows it, and the launch names
    // the missing program, not the old game folder.
    const QString missing = m_dir->filePath("path/missing.exe");
    OnNextModal([&missing](QWidget* modal) {
        auto* program = modal->findChild<QLineEdit*>("gameProgramLineEdit");
        program->setFocus();
        program->selectAll();
        QTest::keyClicks(program, missing);
        modal->findChild<QLineEdit*>("workFolderLineEdit")->setText(QDir::currentPath());
        QTest::mouseClick(modal->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    QVERIFY(window->OnProgramLocation());
    QCOMPARE(window->Game().m_gameDir, m_dir->filePath("path"));
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Find<QAction>(*window, "launchWithFileAction")->trigger();
    QCOMPARE(m_seam->m_messages.back().text, "Path Not Found -" + missing);

    // A Windows program that Wine cannot load: Wine's own words, moments after the start.
    QVERIFY(WriteBytes(game + "/RA95.EXE", QByteArray("MZ\x90\0", 4) + "rest of the program"));
    const QString bin = m_dir->filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(WriteBytes(bin + "/wine",
                       "#!/bin/sh\necho \"wine: Bad EXE format for $1.\" >&2\nexit 1\n"));
    QVERIFY(QFile::setPermissions(bin + "/wine", QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ":" + path);
    window->Game().m_gameDir = game;
    window->Game().m_gameExe = game + "/RA95.EXE";
    const std::size_t before = m_seam->m_messages.size();
    Find<QAction>(*window, "launchAction")->trigger();
    // The start is told at once: under Wine the game takes a while to show.
    QVERIFY(Find<QLabel>(*window, "statusLabel")->text().startsWith("Starting the game"));
    QTRY_COMPARE(m_seam->m_messages.size(), before + 1);
    qputenv("PATH", path);
    QCOMPARE(m_seam->m_messages.back().text, "Unable To Launch -" + game +
                                                 "/RA95.EXE\nwine: Bad EXE format for " + game +
                                                 "/RA95.EXE.");
}

void WorkdayWindowTest::treeAndMessagesCanBeRead() {
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);
    RulesTreeView* tree = window->Tree();

    // A key the file does not set: italic, in a colour that stands out from the base.
    const NodeId unset = window->Insight()->Keys().FindNode("E1", "Ammo");
    QVERIFY(unset != kNoNode);
    QVERIFY(window->Insight()->Marks().Has(unset, kMarkUnset));
    const QModelIndex bare = window->Model()->IndexOf(unset);
    QVERIFY(bare.data(Qt::FontRole).value<QFont>().italic());
    const QColor ink = bare.data(Qt::ForegroundRole).value<QBrush>().color();
    QVERIFY2(ContrastRatio(ink, tree->palette().color(QPalette::Base)) >= 4.5,
             qPrintable(ink.name()));
    // A key row draws a glyph of its own; its group keeps the folder.
    const QModelIndex key = Index(*window, kRifleStrength);
    const QImage keyGlyph = key.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 15).toImage();
    const QImage folder = Index(*window, "Units\\Infantry")
                              .data(Qt::DecorationRole)
                              .value<QIcon>()
                              .pixmap(16, 15)
                              .toImage();
    QVERIFY(keyGlyph != folder);

    // The tree takes the room a wider window gives and keeps its width in a narrow one.
    auto* splitter = Find<QSplitter>(*window, "mainSplitter");
    const int treeWidth = splitter->sizes().at(0);
    window->resize(window->width() + 200, window->height());
    QTRY_COMPARE(splitter->sizes().at(0), treeWidth + 200);
    window->resize(100, window->height());
    QTRY_VERIFY(splitter->sizes().at(0) >= window->fontMetrics().averageCharWidth() * 30);

    // A filter scrolls to its first match; clearing it puts the groups back as they were, with
    // the selected key in view.
    window->resize(window->width(), 400);
    ClickNode(*window, kRifleStrength);
    auto* filter = Find<QLineEdit>(*window, "filterLineEdit");
    filter->setText("tesla");
    const NodeId first = window->Insight()->Filter().Matches().front();
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(window->Model()->IndexOf(first))));
    filter->clear();
    QVERIFY(tree->isExpanded(Index(*window, "Units\\Infantry")));
    QVERIFY(!tree->isExpanded(Index(*window, "Weapon Types")));
    const QRect shown = tree->visualRect(key);
    QVERIFY(shown.top() >= 0 && shown.bottom() <= tree->viewport()->height());
    Find<QAction>(*window, "collapseAllAction")->trigger();
    QVERIFY(!tree->isExpanded(Index(*window, "Units")));
    Find<QAction>(*window, "expandAllAction")->trigger();
    QVERIFY(tree->isExpanded(Index(*window, "Weapon Types")));

    // A real message box is as wide as its caption and its longest word need.
    m_seam.reset();
    const auto boxWidths = [&window](const QString& text, const QString& caption) {
        QPair<int, int> widths;
        OnNextModal([&widths](QWidget* modal) {
            widths.first = modal->width();
            if (auto* label = modal->findChild<QLabel*>("qt_msgbox_label"))
                widths.second = label->width();
            qobject_cast<QMessageBox*>(modal)->accept();
        });
        DialogSeam::Current().Message(window.get(), text, caption, QMessageBox::NoIcon,
                                      QMessageBox::Ok);
        return widths;
    };
    const QString caption = "Unable To Create Work Directory";
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    QVERIFY(boxWidths("Working Directory Is Invalid", caption).first >
            title.horizontalAdvance(caption) + 100);
    const QString longPath = "/" + QString(25, 'x') + "/" + QString(25, 'y') + "/rules.ini";
    QVERIFY(boxWidths("Unable To Save File " + longPath, "Tacticon").second >=
            window->fontMetrics().horizontalAdvance(longPath));
}

void WorkdayWindowTest::keyboardReachesEveryFieldAndButton() {
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);
    QCOMPARE(Find<QPushButton>(*window, "applyButton")->text(), QString("&Apply"));
    QCOMPARE(Find<QPushButton>(*window, "defaultButton")->text(), QString("&Default"));
    QCOMPARE(Find<QPushButton>(*window, "matchAllButton")->text(),
             QString("&Match All In Section"));

    // The window opens with the tree in hand. Tab: the tree, the value, then Apply (once there is
    // an edit to apply), Default, Match, OK and Cancel.
    QCOMPARE(QApplication::focusWidget(), window->Tree());
    ClickNode(*window, kRifleStrength);
    TypeNumber(*window, "45");
    window->Tree()->setFocus();
    const QStringList order = {"numberSpinBox",  "applyButton", "defaultButton",
                               "matchAllButton", "okButton",    "cancelButton"};
    for (const QString& name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        const QString focused = focus->objectName() == "numberLineEdit"
                                    ? focus->parentWidget()->objectName()
                                    : focus->objectName();
        QCOMPARE(focused, name);
    }

    // Ctrl+Z in the field takes back the typing, not the file.
    TypeNumber(*window, "45");
    auto* edit = Find<QLineEdit>(*window, "numberLineEdit");
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
    TypeNumber(*window, "46");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString("45"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->text(), QString("46"));
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));

    // Alt+A is Apply; outside a field Ctrl+Z undoes the file.
    QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
    // A mnemonic presses its button as a click would, in a moment.
    QTRY_COMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=46"));
    window->Tree()->setFocus();
    QTest::keyClick(window->Tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ReadBytes(RulesPath()), WithLine(m_factory, "E1", "Strength=50", "Strength=45"));
}

void WorkdayWindowTest::valueChecksTreatEveryKeyAlike() {
    QByteArray start = WithLine(m_factory, "E1", "Owner=allies,soviet", "Owner=soviet,allies");
    QVERIFY(!start.isEmpty());
    QVERIFY(WriteBytes(RulesPath(), start));
    auto window = OpenEditorWindow(RulesPath());
    QVERIFY(window);

    // A real number the game reads only in part is marked as it is typed, and in the tree.
    const QString rate = "General\\Repairing \\RepairRate";
    ClickNode(*window, rate);
    TypeNumber(*window, "3,5x");
    auto* problem = Find<QLabel>(*window, "valueProblemLabel");
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), QString("not a number: 3,5x (the game reads 3)"));
    m_seam->m_messageAnswers = {QMessageBox::Yes}; // Write it anyway
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(window->Insight()->Marks().Has(Node(*window, rate), kMarkProblem));
    TypeNumber(*window, ".02");
    QVERIFY(!problem->isVisible());
    QTest::keyClick(Find<QLineEdit>(*window, "numberLineEdit"), Qt::Key_Return);
    QVERIFY(!window->Insight()->Marks().Has(Node(*window, rate), kMarkProblem));

    // The owners in another order pick the entry listing both, and Apply keeps their order.
    ClickNode(*window, "Units\\Infantry\\Rifle soldier\\Owner");
    auto* combo = Find<QComboBox>(*window, "choiceComboBox");
    QVERIFY(combo->currentText().startsWith("Allies,Soviet"));
    const int both = combo->currentIndex();
    emit combo->activated(both);
    QTest::mouseClick(Find<QPushButton>(*window, "applyButton"), Qt::LeftButton);
    QVERIFY(ReadBytes(RulesPath()).contains("\r\nOwner=soviet,allies\r\n"));
}

QTEST_MAIN(WorkdayWindowTest)
#include "WorkdayWindowTest.moc"
